// The export menus as a person uses them: the toolbar's Tools button, an export button of the
// panel, a choice in the menu, Send in the mail sheet; then the mail in Outbox/ read by Python's
// email package and its attachment opened with the programs that read it (our PNG and JPEG
// decoders, pdfinfo, an XML parser, Python's zipfile, the project reader).

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/ExportAndMail.h"
#include "canvas/PageView.h"
#include "elements/basic/ButtonElem.h"
#include "elements/basic/PageLinkAreaElem.h"
#include "export/FileSafeName.h"
#include "export/ZipArchive.h"
#include "panels/ToolsViewController.h"
#include "platform/services/Analytics.h"
#include "platform/services/MailComposeViewController.h"
#include "platform/testing/ServiceAnswers.h"
#include "platform/views/ImageView.h"
#include "platform/views/PopoverController.h"
#include "tests/app/PageEditingFixture.h"
#include "tests/export/BmmlTestSupport.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/platform/services/MailReader.h"

namespace wm::testing {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr int kPageMenu = 0;
constexpr int kProjectMenu = 1;
constexpr int kCancel = 4;

std::string script() { return (fs::path(WM_TEST_SOURCE_DIR) / "app/read_export.py").string(); }

Bytes readBytes(const std::string& path) { return ui::Files::readFile(path).value_or(Bytes{}); }

std::string text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The page count and page sizes pdfinfo reads.
std::string pdfPages(const std::string& path) {
    const std::string info = runCommand("pdfinfo -f 1 -l 99 '" + path + "'");
    std::smatch pages;
    if (!std::regex_search(info, pages, std::regex(R"(Pages:\s+(\d+))"))) return "pdfinfo: " + info;
    std::string out = pages[1].str() + " pages";
    const std::regex line(R"(Page\s+\d+\s+size:\s+([\d.]+) x ([\d.]+) pts)");
    for (std::sregex_iterator it(info.begin(), info.end(), line), end; it != end; ++it)
        out += " " + (*it)[1].str() + "x" + (*it)[2].str();
    return out;
}

struct Unzipped {
    bool tested = false;
    std::vector<std::string> names;
    std::vector<Bytes> entries;
    bool allUtf8 = true;
};

Unzipped unzip(const std::string& zipPath, const std::string& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    Unzipped out;
    std::istringstream lines(runCommand("python3 '" + script() + "' zip '" + zipPath + "' '" + folder + "'"));
    for (std::string line; std::getline(lines, line);) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const std::string key = line.substr(0, tab), value = line.substr(tab + 1);
        if (key == "testzip") out.tested = value == "ok";
        if (key == "utf8") out.allUtf8 = out.allUtf8 && value == "yes";
        if (key == "entry") {
            out.entries.push_back(readBytes(folder + "/" + std::to_string(out.names.size())));
            out.names.push_back(value);
        }
    }
    return out;
}

// The numbers of the controls of a BMML document, in order.
std::vector<int> controlIds(const Bytes& document) {
    std::vector<int> ids;
    for (const auto& c : parseMockup(text(document)).controls) ids.push_back(std::stoi(c.controlID));
    return ids;
}

bool isWhite(ui::Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }

// Every sampled pixel of the rectangle passes.
bool all(const ui::Image& image, ui::Rect r, bool (*test)(ui::Color)) {
    for (int y = int(r.origin.y); y < int(r.origin.y + r.size.height); y += 4)
        for (int x = int(r.origin.x); x < int(r.origin.x + r.size.width); x += 4)
            if (!test(image.pixelAt(x, y))) return false;
    return true;
}

class ExportAndMailTest : public PageEditingFixture {
  protected:
    std::string projectName() const override { return "Plan"; }
    int pageCount() const override { return 3; }

    Project& project() const { return *store().currentProject; }
    std::string temporary() const { return ui::AppFolders::temporary(); }
    std::string outbox() const { return home() + "/Outbox"; }
    bool overlayShown() const { return !vc().loadingView->hidden() && vc().loadingView->alpha() > 0.3f; }

    // An element on a page that is not shown: only the model holds it.
    template <typename E>
    std::shared_ptr<E> putOffScreen(int pageIndex, ui::Rect r) {
        PagePtr on = project().pages[static_cast<size_t>(pageIndex)];
        auto e = std::make_shared<E>();
        e->position = r.origin;
        e->size = r.size;
        e->mainViewController = &vc();
        e->page = on;
        on->elements.push_back(e);
        return e;
    }
    template <typename E>
    std::shared_ptr<E> putShown(ui::Rect r) {
        auto e = std::make_shared<E>();
        e->position = r.origin;
        e->size = r.size;
        e->mainViewController = &vc();
        e->page = p;
        p->addElementToPage(e, false);
        e->resize();
        return e;
    }

    // Tools, then the panel's export button: the panel closes and the menu shows.
    void openMenu(int menu) {
        tapItem(vc().toolsButton);
        ASSERT_TRUE(vc().genericPopover->isPopoverVisible());
        ASSERT_EQ(vc().genericPopover->contentViewController(), vc().toolsOptionsVC);
        ToolsViewController& tools = *vc().toolsOptionsVC;
        tapView(menu == kProjectMenu ? *tools.exportProjectButton : *tools.exportButton);
        EXPECT_FALSE(vc().genericPopover->isPopoverVisible()) << "the panel closes after its command";
        auto sheet = ui::testing::visibleActionSheet();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->title, menu == kProjectMenu ? "Export Project" : "Export Page");
        EXPECT_TRUE(overlayShown());
    }
    void pick(int index) {
        ASSERT_TRUE(ui::testing::answerActionSheet(index));
        runFor(1);
    }
    // The mail sheet's Send: the path of the mail written, "" when no sheet showed.
    std::string send() {
        auto sheet = ui::testing::visibleMailSheet();
        if (!sheet) return "";
        EXPECT_TRUE(ui::testing::tapMailSend());
        runFor(0.5);
        EXPECT_FALSE(ui::testing::visibleMailSheet()) << "the sheet goes once sent";
        return sheet->sentPath();
    }
    std::string exportBy(int menu, int index) {
        openMenu(menu);
        pick(index);
        return send();
    }
    // The mail's attachment as the recipient saves it.
    Bytes attachmentOf(const std::string& mail) {
        const std::string out = home() + "/attachment.bin";
        fs::remove(out);
        runCommand("python3 '" + script() + "' attachment '" + mail + "' '" + out + "'");
        return readBytes(out);
    }
    std::string saveAttachment(const std::string& mail) {
        const std::string out = home() + "/received.bin";
        const Bytes bytes = attachmentOf(mail);
        std::ofstream(out, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return out;
    }
    int eventsLogged(const std::string& event) const {
        std::ifstream log(ui::Analytics::logPath());
        int count = 0;
        for (std::string line; std::getline(log, line);)
            count += line.find("\"event\":\"" + event + "\"") != std::string::npos;
        return count;
    }
    void expectNothingSent() {
        EXPECT_FALSE(ui::testing::visibleMailSheet());
        EXPECT_TRUE(ui::Files::listDirectory(outbox(), ".eml").empty());
    }
    void leaveInTemporary(const std::string& name) { std::ofstream(temporary() + "/" + name) << "old"; }
    // The alert's one button, as a person closes it before going on.
    void closeAlert() {
        EXPECT_TRUE(ui::testing::answerAlert(0));
        runFor(0.5);
    }
};

// ---- Every export through its menu ----

struct MailCase {
    const char* label;
    int menu;
    int button;
    const char* subject;
    const char* mimeType;
    const char* fileName;
    const char* event;
};

const MailCase kMails[] = {
    {"PagePNG", kPageMenu, 1, "Plan - Page 1.png", "image/png", "Plan - Page 1.png", "Email Page as PNG"},
    {"PagePDF", kPageMenu, 2, "Wiremark PDF File \"Plan - Page 1\"", "application/pdf", "Plan - Page 1.pdf",
     "Email Page as PDF"},
    {"PageBMML", kPageMenu, 3, "Plan - Page 1.bmml", "text/plain", "Plan - Page 1.bmml",
     "Email Page as BMML"},
    {"ProjectJPG", kProjectMenu, 0, "Plan", "application/zip", "Plan.zip", "Email Project as JPG"},
    {"ProjectPDF", kProjectMenu, 1, "Wiremark PDF File \"Plan\"", "application/pdf", "Plan.pdf",
     "Email Project as PDF"},
    {"ProjectBMML", kProjectMenu, 2, "Wiremark BMML Files \"Plan\"", "application/zip", "Plan.zip",
     "Email Project as BMML"},
    {"ProjectFile", kProjectMenu, 3, "Wiremark Project File \"Plan\"", "application/octet-stream",
     "Plan.Wiremark", "Email Project File as .Wiremark"},
};

TEST_F(ExportAndMailTest, EveryExportMailsItsAttachmentUnderItsNameAndType) {
    setenv("WIREMARK_STORE_URL", "https://store.example/wiremark", 1);
    ui::Settings::reset();
    putShown<ButtonElem>({100, 100, 200, 60});
    putShown<ButtonElem>({100, 300, 200, 60});
    putOffScreen<ButtonElem>(1, {400, 400, 150, 50});
    for (const MailCase& c : kMails) {
        SCOPED_TRACE(c.label);
        const std::string mail = exportBy(c.menu, c.button);
        ASSERT_FALSE(mail.empty());
        MailReader reader(mail);
        EXPECT_EQ(reader["defects"], "0");
        EXPECT_EQ(reader["header.Subject"], c.subject);
        EXPECT_EQ(reader["text.type"], "text/plain");
        EXPECT_EQ(
            reader["text.content"],
            "\n\nCreated with Wiremark for iPad v1.3\n\nGet the latest version of Wiremark for iPad here: "
            "https://store.example/wiremark");
        EXPECT_EQ(reader["attachments"], "1");
        EXPECT_EQ(reader["part.0.type"], c.mimeType);
        EXPECT_EQ(reader["part.0.filename"], c.fileName);
        EXPECT_EQ(eventsLogged(c.event), 1);
        EXPECT_FALSE(overlayShown());
        EXPECT_TRUE(raisedAlerts().empty());
        ui::Files::removeFile(mail);
    }
    unsetenv("WIREMARK_STORE_URL");
}

TEST_F(ExportAndMailTest, AttachmentsOpenInTheProgramsThatReadThem) {
    putShown<ButtonElem>({100, 100, 200, 60});
    putShown<ButtonElem>({100, 300, 200, 60});
    putOffScreen<ButtonElem>(1, {400, 400, 150, 50});
    const std::string unpacked = home() + "/unpacked";

    {
        SCOPED_TRACE("page as PNG");
        ui::ImagePtr png = ui::Image::fromPNG(attachmentOf(exportBy(kPageMenu, 1)));
        ASSERT_TRUE(png);
        EXPECT_EQ(png->size(), (ui::Size{1338, 968}));
    }
    {
        SCOPED_TRACE("page as PDF");
        EXPECT_EQ(pdfPages(saveAttachment(exportBy(kPageMenu, 2))), "1 pages 1338x968");
    }
    {
        SCOPED_TRACE("page as BMML: a writer of its own, numbered from 0");
        const Bytes bmml = attachmentOf(exportBy(kPageMenu, 3));
        EXPECT_TRUE(parseMockup(text(bmml)).wellFormed);
        EXPECT_EQ(controlIds(bmml), (std::vector<int>{0, 1}));
    }
    {
        SCOPED_TRACE("project as JPEG zip");
        const Unzipped zip = unzip(saveAttachment(exportBy(kProjectMenu, 0)), unpacked);
        EXPECT_TRUE(zip.tested);
        EXPECT_EQ(zip.names,
                  (std::vector<std::string>{"Plan - Page 1.jpg", "Plan - Page 2.jpg", "Plan - Page 3.jpg"}));
        for (const Bytes& entry : zip.entries) {
            ui::ImagePtr jpeg = ui::Image::fromJPEG(entry);
            ASSERT_TRUE(jpeg);
            EXPECT_EQ(jpeg->size(), (ui::Size{1338, 968}));
        }
        EXPECT_FALSE(project().pages[1]->pageView) << "a page drawn for the zip loses its view again";
    }
    {
        SCOPED_TRACE("project as PDF");
        EXPECT_EQ(pdfPages(saveAttachment(exportBy(kProjectMenu, 1))), "3 pages 1338x968 1338x968 1338x968");
    }
    {
        SCOPED_TRACE("project as BMML zip: one writer, numbers run on across pages");
        const Unzipped zip = unzip(saveAttachment(exportBy(kProjectMenu, 2)), unpacked);
        EXPECT_TRUE(zip.tested);
        EXPECT_EQ(zip.names, (std::vector<std::string>{"Plan - Page 1.bmml", "Plan - Page 2.bmml",
                                                       "Plan - Page 3.bmml"}));
        ASSERT_EQ(zip.entries.size(), 3u);
        EXPECT_EQ(controlIds(zip.entries[0]), (std::vector<int>{0, 1}));
        EXPECT_EQ(controlIds(zip.entries[1]), (std::vector<int>{2}));
        EXPECT_TRUE(parseMockup(text(zip.entries[2])).wellFormed);
    }
    {
        SCOPED_TRACE("project file");
        auto received = ProjectArchive::readProjectFile(saveAttachment(exportBy(kProjectMenu, 3)));
        ASSERT_TRUE(received);
        EXPECT_EQ(received->name, "Plan");
        ASSERT_EQ(received->pages.size(), 3u);
        EXPECT_EQ(received->pages[0]->elements.size(), 2u);
    }
}

TEST_F(ExportAndMailTest, WithoutAStorePageTheBodyEndsAfterTheVersion) {
    MailReader reader(exportBy(kPageMenu, 3));
    EXPECT_EQ(reader["text.content"], "\n\nCreated with Wiremark for iPad v1.3");
}

// ---- The pictures ----

TEST_F(ExportAndMailTest, PicturesShowTheElementsOnWhiteAndThePageLooksAsBeforeAfterwards) {
    auto button = putShown<ButtonElem>({100, 100, 200, 60});
    auto spot = putShown<PageLinkAreaElem>({600, 100, 100, 100});
    ASSERT_TRUE(spot->pageLinkArea());
    const ui::Color tint = spot->pageLinkArea()->backgroundColor();
    const size_t children = p->pageView->subviews().size();

    openMenu(kPageMenu);
    pick(0);
    const auto saved = ui::Files::listDirectory(home() + "/Photos", ".png");
    ASSERT_EQ(saved.size(), 1u);
    ui::ImagePtr picture = ui::Image::fromPNG(readBytes(home() + "/Photos/" + saved[0]));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), (ui::Size{1338, 968}));
    EXPECT_TRUE(all(*picture, {800, 500, 400, 400}, isWhite)) << "no canvas picture";
    EXPECT_TRUE(all(*picture, {610, 110, 80, 80}, isWhite)) << "no page-link hot spot";
    EXPECT_FALSE(all(*picture, {100, 100, 200, 60}, isWhite)) << "the button is drawn";

    EXPECT_EQ(raisedAlerts(), (std::vector<ModelAlert>{{"Save to Photo Library", "Page saved.", "OK"}}));
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(vc().pagesExported, 0);
    EXPECT_EQ(p->pageView->subviews().size(), children) << "the white ground is gone";
    ASSERT_TRUE(p->bgCanvasImageView);
    EXPECT_FALSE(p->bgCanvasImageView->hidden());
    EXPECT_EQ(spot->pageLinkArea()->backgroundColor(), tint) << "hot spots tinted again";
    (void)button;
}

TEST_F(ExportAndMailTest, TheJpegZipShowsEveryPageOnWhite) {
    putOffScreen<PageLinkAreaElem>(2, {600, 100, 100, 100});
    const Unzipped zip = unzip(saveAttachment(exportBy(kProjectMenu, 0)), home() + "/unpacked");
    ASSERT_EQ(zip.entries.size(), 3u);
    ui::ImagePtr third = ui::Image::fromJPEG(zip.entries[2]);
    ASSERT_TRUE(third);
    EXPECT_TRUE(all(*third, {610, 110, 80, 80}, isWhite)) << "no hot spot on a page drawn off screen";
    EXPECT_TRUE(all(*third, {800, 500, 400, 400}, isWhite));
}

TEST_F(ExportAndMailTest, AFailedPhotoSaveSaysWhy) {
    fs::remove_all(home() + "/Photos");
    std::ofstream(home() + "/Photos") << "not a folder";
    openMenu(kPageMenu);
    pick(0);
    ASSERT_EQ(raisedAlerts().size(), 1u);
    EXPECT_EQ(raisedAlerts()[0].title, "Save to Photo Library");
    EXPECT_NE(raisedAlerts()[0].message, "Page saved.");
    EXPECT_FALSE(raisedAlerts()[0].message.empty());
    EXPECT_FALSE(overlayShown());
}

// ---- Cancel, changes under a menu, failures ----

TEST_F(ExportAndMailTest, CancelEmptiesTheTemporaryFolderAndTakesTheOverlayDown) {
    for (int menu : {kPageMenu, kProjectMenu}) {
        SCOPED_TRACE(menu);
        leaveInTemporary("old.zip");
        fs::create_symlink(documents(), temporary() + "/link");
        openMenu(menu);
        pick(kCancel);
        EXPECT_TRUE(fs::is_empty(temporary()));
        EXPECT_TRUE(fs::exists(documentPath("Plan1.Wiremark"))) << "a link is removed, not followed";
        EXPECT_FALSE(overlayShown());
        EXPECT_TRUE(vc().loadingView->hidden());
        expectNothingSent();
        EXPECT_TRUE(raisedAlerts().empty());
    }
    EXPECT_EQ(vc().exportMethod, -1);
}

TEST_F(ExportAndMailTest, AMenuAnsweredAfterItsPageOrProjectChangedDoesNothing) {
    struct Case {
        const char* label;
        int menu;
        int button;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"page", kPageMenu, 1, [&] { state().currentPage = 1; }},
        {"project", kProjectMenu, 0,
         [&] { store().currentProject = ProjectArchive::readProjectFile(documentPath("Plan1.Wiremark")); }},
        {"mode", kPageMenu, 3, [&] { state().appViewState = AppViewState::Presentation; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        leaveInTemporary("old.zip");
        const auto project = store().currentProject;
        openMenu(c.menu);
        c.change();
        pick(c.button);
        expectNothingSent();
        EXPECT_TRUE(fs::exists(temporary() + "/old.zip"));
        EXPECT_FALSE(overlayShown());
        EXPECT_TRUE(raisedAlerts().empty());
        state().currentPage = 0;
        state().appViewState = AppViewState::PageView;
        store().currentProject = project;
    }
}

TEST_F(ExportAndMailTest, AFailedStepShowsTheAlertAndSendsNothing) {
    struct Case {
        const char* label;
        int menu;
        int button;
    };
    // The temporary folder cannot be written: it is a file.
    fs::remove_all(home() + "/tmp");
    std::ofstream(home() + "/tmp") << "not a folder";
    const Case cases[] = {
        {"page PDF", kPageMenu, 2},
        {"JPEG zip", kProjectMenu, 0},
        {"project PDF", kProjectMenu, 1},
        {"BMML zip", kProjectMenu, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        clearRaisedAlerts();
        openMenu(c.menu);
        pick(c.button);
        expectNothingSent();
        EXPECT_EQ(alertTitles(), std::vector<std::string>{"Error"});
        ASSERT_FALSE(raisedAlerts().empty());
        EXPECT_EQ(raisedAlerts()[0].message, "Could not create the export file.");
        EXPECT_EQ(raisedAlerts()[0].button, "OK");
        EXPECT_FALSE(overlayShown());
        EXPECT_FALSE(vc().exports->isExporting());
        closeAlert();
    }
}

TEST_F(ExportAndMailTest, APageThatFailsHalfwayLeavesNoZipAndSendsNothing) {
    for (const char* entry : {"Plan - Page 2.jpg", "Plan - Page 2.bmml"}) {
        SCOPED_TRACE(entry);
        clearRaisedAlerts();
        openMenu(kProjectMenu);
        ASSERT_TRUE(ui::testing::answerActionSheet(std::string(entry).ends_with(".jpg") ? 0 : 2));
        ASSERT_TRUE(vc().exports->isExporting());
        // Page 2's file cannot be written: a folder holds its name.
        fs::create_directory(temporary() + "/" + entry);
        std::ofstream(temporary() + "/" + entry + "/inside") << "x";
        runFor(1);
        expectNothingSent();
        EXPECT_EQ(alertTitles(), std::vector<std::string>{"Error"});
        EXPECT_FALSE(fs::exists(temporary() + "/Plan1.Wiremark.zip"));
        EXPECT_FALSE(fs::exists(temporary() + "/Plan.zip"));
        EXPECT_FALSE(overlayShown());
        closeAlert();
    }
}

TEST_F(ExportAndMailTest, AProjectFileThatCannotBeSavedIsNotMailed) {
    fs::remove(documentPath("Plan1.Wiremark"));
    fs::create_directory(documentPath("Plan1.Wiremark"));
    openMenu(kProjectMenu);
    pick(3);
    expectNothingSent();
    const auto titles = alertTitles();
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Error"), titles.end());
    EXPECT_FALSE(overlayShown());
}

TEST_F(ExportAndMailTest, WithoutMailEveryExportSaysSoAndTheJpegZipIsWrittenFirst) {
    fs::remove_all(outbox());
    std::ofstream(outbox()) << "not a folder";
    for (const MailCase& c : kMails) {
        SCOPED_TRACE(c.label);
        clearRaisedAlerts();
        openMenu(c.menu);
        pick(c.button);
        EXPECT_FALSE(ui::testing::visibleMailSheet());
        EXPECT_EQ(raisedAlerts(),
                  (std::vector<ModelAlert>{
                      {"No Email Access", "Please setup your Email first before exporting.", "Ok"}}));
        EXPECT_FALSE(overlayShown());
        EXPECT_EQ(fs::exists(temporary() + "/Plan1.Wiremark.zip"), c.menu == kProjectMenu && c.button == 0);
        closeAlert();
    }
}

// ---- Names from the project's name ----

TEST_F(ExportAndMailTest, AHostileProjectNameGivesSafeFileAndEntryNames) {
    const std::string hostile = "../Plan/A:\\b\x01." + std::string(300, 'x');
    project().name = hostile;
    const std::string safe = exports::fileSafeName(hostile);
    ASSERT_TRUE(ZipArchive::isPlainEntryName(safe));
    ASSERT_LE(safe.size(), 200u);
    struct Case {
        int menu;
        int button;
        std::string fileName;
    };
    const Case cases[] = {
        {kPageMenu, 1, safe + " - Page 1.png"},  {kPageMenu, 2, safe + " - Page 1.pdf"},
        {kPageMenu, 3, safe + " - Page 1.bmml"}, {kProjectMenu, 0, safe + ".zip"},
        {kProjectMenu, 1, safe + ".pdf"},        {kProjectMenu, 2, safe + ".zip"},
        {kProjectMenu, 3, safe + ".Wiremark"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        const std::string mail = exportBy(c.menu, c.button);
        ASSERT_FALSE(mail.empty());
        MailReader reader(mail);
        EXPECT_EQ(reader["part.0.filename"], c.fileName);
        EXPECT_NE(reader["header.Subject"].find("../Plan/A:\\b"), std::string::npos) << "the name as typed";
        if (c.menu == kProjectMenu && (c.button == 0 || c.button == 2)) {
            const Unzipped zip = unzip(saveAttachment(mail), home() + "/unpacked");
            EXPECT_TRUE(zip.tested);
            ASSERT_EQ(zip.names.size(), 3u);
            for (const auto& name : zip.names) EXPECT_TRUE(ZipArchive::isPlainEntryName(name)) << name;
            EXPECT_EQ(zip.names[0], safe + (c.button == 0 ? " - Page 1.jpg" : " - Page 1.bmml"));
        }
    }
    for (const auto& entry : fs::directory_iterator(temporary()))
        EXPECT_EQ(entry.path().parent_path(), fs::path(temporary())) << entry.path();
    EXPECT_FALSE(fs::exists(home() + "/Plan")) << "nothing written outside the temporary folder";
}

TEST_F(ExportAndMailTest, UnicodeNamesReadBackAsTyped) {
    project().name = "Grüße ✓";
    const Unzipped zip = unzip(saveAttachment(exportBy(kProjectMenu, 2)), home() + "/unpacked");
    EXPECT_EQ(zip.names, (std::vector<std::string>{"Grüße ✓ - Page 1.bmml", "Grüße ✓ - Page 2.bmml",
                                                   "Grüße ✓ - Page 3.bmml"}));
    EXPECT_TRUE(zip.allUtf8);
}

// ---- A large project ----

class LargeProjectExportTest : public ExportAndMailTest {
  protected:
    int pageCount() const override { return 20; }
};

TEST_F(LargeProjectExportTest, TwentyPagesExportInEveryFormWhileTheEditorKeepsTurning) {
    auto button = putShown<ButtonElem>({100, 100, 200, 60});
    for (int i = 1; i < 20; ++i) putOffScreen<ButtonElem>(i, {100, 100, 200, 60});

    openMenu(kProjectMenu);
    ASSERT_TRUE(ui::testing::answerActionSheet(0));
    // The work goes a page a turn: the overlay shows and takes the touches meanwhile.
    EXPECT_TRUE(vc().exports->isExporting());
    EXPECT_TRUE(overlayShown());
    touches().tap(win(middle(*button)));
    EXPECT_FALSE(button->isSelected) << "a touch under the overlay reaches nothing";
    runFor(1);
    EXPECT_FALSE(vc().exports->isExporting());
    Unzipped zip = unzip(saveAttachment(send()), home() + "/unpacked");
    EXPECT_TRUE(zip.tested);
    ASSERT_EQ(zip.names.size(), 20u);
    EXPECT_EQ(zip.names[19], "Plan - Page 20.jpg");
    for (const auto& page : project().pages) EXPECT_EQ(page->pageView != nullptr, page == p);

    EXPECT_EQ(pdfPages(saveAttachment(exportBy(kProjectMenu, 1))).substr(0, 8), "20 pages");

    zip = unzip(saveAttachment(exportBy(kProjectMenu, 2)), home() + "/unpacked");
    ASSERT_EQ(zip.entries.size(), 20u);
    EXPECT_EQ(controlIds(zip.entries[19]), (std::vector<int>{19}));

    auto received = ProjectArchive::readProjectFile(saveAttachment(exportBy(kProjectMenu, 3)));
    ASSERT_TRUE(received);
    EXPECT_EQ(received->pages.size(), 20u);
}

}  // namespace
}  // namespace wm::testing
