/*
 * Turns the current page or the whole project into a picture, PDF, BMML or project file and hands
 * it to the photo library or a mail sheet. A menu raises the overlay and remembers what was on
 * screen; its answer is dropped if that has changed. Page exports run straight through, while
 * project zips are built by a job that adds one page per run loop turn. The mail is given bytes,
 * not paths, so the temporary folder can be emptied before the next export. However an export
 * ends, the overlay has to come down again.
 */
#include "app/ExportAndMail.h"

#include <exception>
#include <utility>

#include "app/AppVersion.h"
#include "app/WiremarkViewController.h"
#include "export/BMMLExportManager.h"
#include "export/ExportAppearance.h"
#include "export/FileSafeName.h"
#include "export/QVPDFExporter.h"
#include "export/ZipArchive.h"
#include "model/DataManager.h"
#include "model/ModelAlerts.h"
#include "model/StateManager.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"
#include "platform/services/Analytics.h"
#include "platform/services/MailComposeViewController.h"
#include "platform/services/PhotoAlbum.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Files.h"
#include "platform/storage/Settings.h"
#include "platform/views/ActionSheet.h"
#include "platform/views/ActionSheetDelegate.h"
#include "platform/views/Animation.h"
#include "platform/views/View.h"

namespace wm {

namespace {

constexpr const char* kPageMenuTitle = "Export Page";
constexpr const char* kProjectMenuTitle = "Export Project";
constexpr const char* kStorePageSetting = "storeURL";
constexpr float kJpegQuality = 0.1f;
constexpr float kOverlayAlpha = 0.4f;
constexpr double kOverlaySeconds = 0.2;

// Takes every touch that lands on it, so nothing under the overlay moves while an export runs.
class TouchSink : public ui::View {
  public:
    using ui::View::View;
    void touchesBegan(const ui::TouchSet&, const ui::Event&) override {}
    void touchesMoved(const ui::TouchSet&, const ui::Event&) override {}
    void touchesEnded(const ui::TouchSet&, const ui::Event&) override {}
    void touchesCancelled(const ui::TouchSet&, const ui::Event&) override {}
};

// A canvas view built for one picture is torn down with it; a view the page had is kept.
class CanvasViewForDrawing {
  public:
    explicit CanvasViewForDrawing(Page& page) : page_(page) {
        if (page_.pageView) return;
        built_ = true;
        page_.createPageView(false);
    }
    ~CanvasViewForDrawing() {
        if (built_) page_.destroyPageView();
    }
    // A copy would carry built_ along and tear the same canvas view down twice.
    CanvasViewForDrawing(const CanvasViewForDrawing&) = delete;
    CanvasViewForDrawing& operator=(const CanvasViewForDrawing&) = delete;

  private:
    Page& page_;
    bool built_ = false;
};

std::string temporaryPath(const std::string& fileName) {
    return ui::AppFolders::temporary() + "/" + fileName;
}

// Ids are file names already; one that is not cannot name a file of ours.
bool isPlainFileName(const std::string& name) { return ZipArchive::isPlainEntryName(name); }

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The extension brings its own dot: a safe name of "Shop" with 3 and ".pdf" gives "Shop - Page
// 3.pdf". Only file names go through fileSafeName; mail subjects use the project name as it is.
std::string pageFileName(const std::string& name, int pageNumber, const char* extension) {
    return ui::stringWithFormat("%@ - Page %d", exports::fileSafeName(name), pageNumber) + extension;
}

}  // namespace

// The answer of one menu, told only to the export it was opened for.
class ExportAndMail::MenuAnswer : public ui::ActionSheetDelegate {
  public:
    std::function<void(int)> answered;

    void actionSheetDidDismissWithButtonIndex(ui::ActionSheet*, int buttonIndex) override {
        // This waits for the dismissal, not the tap, so the menu is out of the way before an
        // export presents its mail sheet. The callback is taken out first, so it runs at most
        // once.
        auto run = std::move(answered);
        answered = nullptr;
        if (run) run(buttonIndex);
    }
};

// A project export between its start and its mail. It holds the project it writes.
class ProjectExportJob {
  public:
    ExportAndMail::ExportMethod method = ExportAndMail::NoExport;
    ProjectPtr project;
    std::size_t nextPage = 0;
    // Null for a project PDF, which is written in one step without a zip.
    std::unique_ptr<ZipArchive> zip;
    // One writer for the whole project: its control numbers run on from page to page.
    BMMLExportManager writer;
};

ExportAndMail::ExportAndMail(WiremarkViewController& controller) : vc_(controller) {}

ExportAndMail::~ExportAndMail() {
    // Steps are scheduled with this object as their owner, so cancelAll drops one still waiting.
    // The sheet's delegate is a bare pointer to an answer owned here, and the touch sink, which
    // the root view also holds, would go on swallowing touches if it were left in place.
    ui::RunLoop::main().cancelAll(this);
    if (auto sheet = menuSheet_.lock()) sheet->delegate = nullptr;
    if (touchSink_) touchSink_->removeFromSuperview();
}

// ---- The menus ----

void ExportAndMail::exportPageButtonClicked() {
    // The answer comes back as a position only, so this order must match the cases in
    // pageMenuAnswered.
    openMenu(kPageMenuTitle, {"Save to Photo Library", "Email as PNG", "Email as PDF", "Email as BMML"},
             [](ExportAndMail& self, const MenuContext& context, int index) {
                 self.pageMenuAnswered(context, index);
             });
}

void ExportAndMail::exportProjectButtonClicked() {
    // Order matters here as well: projectMenuAnswered adds one to the position to get the export
    // method.
    openMenu(kProjectMenuTitle, {"Email as JPG", "Email as PDF", "Email as BMML", "Email as Wiremark File"},
             [](ExportAndMail& self, const MenuContext& context, int index) {
                 self.projectMenuAnswered(context, index);
             });
}

void ExportAndMail::openMenu(const std::string& title, const std::vector<std::string>& buttons,
                             std::function<void(ExportAndMail&, const MenuContext&, int)> answered) {
    // Refusing here also protects a running job: answering another menu would empty the temporary
    // folder its pages are being written to.
    if (isExporting() || !vc_.view()) return;
    // A menu still open is answered with Cancel before the new one raises the overlay.
    if (auto open = menuSheet_.lock(); open && open->isVisible())
        open->dismissWithClickedButtonIndex(open->cancelButtonIndex, false);
    vc_.unselectAllControls();
    showLoadingScreen();

    auto answer = std::make_shared<MenuAnswer>();
    // The context is taken now, when the menu opens, so the answer can be compared with what was
    // on screen then. This object is held weakly, so an open menu doesn't keep it alive.
    answer->answered = [weak = weak_from_this(), context = currentContext(), answered](int index) {
        if (auto self = weak.lock()) answered(*self, context, index);
    };
    auto sheet = std::make_shared<ui::ActionSheet>(title, answer.get(), "Cancel", "", buttons);
    menuAnswer_ = answer;
    menuSheet_ = sheet;
    sheet->showInView(vc_.view().get());
}

ExportAndMail::MenuContext ExportAndMail::currentContext() const {
    return {vc_.mode(), vc_.dataMgr ? vc_.dataMgr->currentProject : nullptr, vc_.currentPage()};
}

// True only while mode, project and page are all still the ones the menu was opened for; a project
// or page that has been destroyed also gives false. After a true result the data manager and its
// current project are known to exist, which pageMenuAnswered relies on.
bool ExportAndMail::isCurrent(const MenuContext& context) const {
    const ProjectPtr project = context.project.lock();
    const PagePtr page = context.page.lock();
    return project && page && vc_.mode() == context.mode && vc_.dataMgr &&
           vc_.dataMgr->currentProject == project && vc_.currentPage() == page;
}

void ExportAndMail::pageMenuAnswered(const MenuContext& context, int buttonIndex) {
    if (!isCurrent(context)) {
        ui::log("export: the page menu was answered after its page had gone; nothing exported");
        // The overlay has been up since the menu opened, so it has to be lowered even when nothing
        // is exported.
        hideLoadingScreen();
        return;
    }
    deleteTempFiles();
    switch (buttonIndex) {
        case SaveToPhotoLibrary:
            saveToPhotoLibrary();
            break;
        case EmailPageAsPNG:
            emailCurrentPageAsPNG();
            break;
        case EmailPageAsPDF:
            emailPageAsPDF(vc_.dataMgr->currentProject);
            break;
        case EmailPageAsBMML:
            emailPageAsBMML();
            break;
        default:
            hideLoadingScreen();
    }
}

void ExportAndMail::projectMenuAnswered(const MenuContext& context, int buttonIndex) {
    if (!isCurrent(context)) {
        ui::log("export: the project menu was answered after its project had gone; nothing exported");
        hideLoadingScreen();
        return;
    }
    deleteTempFiles();
    // Positions 0 to 3 become methods 1 to 4, so "Email as BMML" at position 2 gives 3. Anything
    // outside that range becomes NoExport, which only lowers the overlay. The enum has to stay
    // numbered in menu order.
    vc_.exportMethod = buttonIndex >= 0 && buttonIndex <= 3 ? buttonIndex + 1 : NoExport;
    switch (vc_.exportMethod) {
        case JPGZip:
            startJob(JPGZip);
            break;
        case ProjectPDF:
            saveStateAndProject();
            startJob(ProjectPDF);
            break;
        case BMMLZip:
            emailProjectAsBMMLZip();
            break;
        case ProjectFile:
            emailProjectAsWiremark();
            break;
        default:
            hideLoadingScreen();
    }
}

void ExportAndMail::deleteTempFiles() {
    if (!ui::Files::removeContentsOfFolder(ui::AppFolders::temporary()))
        ui::log("export: the temporary folder could not be emptied");
}

// ---- The current page ----

ui::ImagePtr ExportAndMail::exportImage(Page& page) {
    // Without a canvas view there is nothing to draw, and callers treat the null as a failed
    // export. The appearance object has to live until getExportImg has returned, so it is a named
    // local and not a temporary.
    if (!page.pageView) return nullptr;
    ExportAppearance appearance(page);
    return page.getExportImg();
}

void ExportAndMail::saveToPhotoLibrary() {
    PagePtr page = vc_.currentPage();
    ui::ImagePtr image = page ? exportImage(*page) : nullptr;
    if (!image) return failExport("no picture of the page");
    // pagesExported counts saves still waiting for their answer. imageSavedToLibrary takes one off
    // each time and shows its alert at zero: with two saves waiting, the first answer goes from 2
    // to 1 silently and the second, from 1 to 0, shows its message.
    ++vc_.pagesExported;
    // The album answers later; by then the editor may be gone.
    ui::PhotoAlbum::saveImage(image, [weak = weak_from_this()](bool saved, const std::string& error) {
        if (auto self = weak.lock()) self->imageSavedToLibrary(saved, error);
    });
}

void ExportAndMail::imageSavedToLibrary(bool saved, const std::string& error) {
    if (PagePtr page = vc_.currentPage()) page->updatePreviewImg();
    const std::string message =
        saved ? "Page saved." : (error.empty() ? "The page could not be saved." : error);
    hideLoadingScreen();
    if (vc_.pagesExported > 0) --vc_.pagesExported;
    if (vc_.pagesExported == 0) showAlert("Save to Photo Library", message, "OK");
}

void ExportAndMail::emailCurrentPageAsPNG() {
    PagePtr page = vc_.currentPage();
    if (!page) return failExport("no current page");
    {
        ui::ImagePtr image = exportImage(*page);
        if (!image) return failExport("no picture of the page");
        emailAsPNG(image);
    }
    page->updatePreviewImg();
}

void ExportAndMail::emailAsPNG(const ui::ImagePtr& image) {
    ProjectPtr project = vc_.dataMgr ? vc_.dataMgr->currentProject : nullptr;
    if (!project || !vc_.stateMgr) return failExport("no current project");
    if (!canMail()) return;
    const std::vector<std::uint8_t> png = image ? image->pngData() : std::vector<std::uint8_t>{};
    if (png.empty()) return failExport("the page could not be encoded as PNG");
    // currentPage counts from 0, so 2 is shown as page 3.
    const int number = vc_.stateMgr->currentPage + 1;
    presentMail(ui::stringWithFormat("%@ - Page %d.png", project->name, number), png, "image/png",
                pageFileName(project->name, number, ".png"), "Email Page as PNG");
}

void ExportAndMail::emailPageAsPDF(const ProjectPtr& project) {
    PagePtr page = vc_.currentPage();
    if (!project || !page || !vc_.stateMgr) return failExport("no current page");
    if (!canMail()) return;
    std::optional<std::vector<std::uint8_t>> pdf;
    {
        // The PDF is read back while the exporter that wrote it still exists. A failed write
        // leaves pdf without a value, which the test below treats like an empty file.
        QVPDFExporter writer;
        if (writer.createPagePDFWithProject(*project, page, page))
            pdf = ui::Files::readFile(QVPDFExporter::pdfPath(*project));
    }
    if (!pdf || pdf->empty()) return failExport("the page PDF was not written");
    const int number = vc_.stateMgr->currentPage + 1;
    presentMail("Wiremark PDF File " + quoted(ui::stringWithFormat("%@ - Page %d", project->name, number)),
                *pdf, "application/pdf", pageFileName(project->name, number, ".pdf"), "Email Page as PDF");
}

void ExportAndMail::emailPageAsBMML() {
    // Saving comes first, but its result doesn't decide anything here: the document is built from
    // the page in memory, not from the saved file.
    saveStateAndProject();
    ProjectPtr project = vc_.dataMgr ? vc_.dataMgr->currentProject : nullptr;
    PagePtr page = vc_.currentPage();
    if (!project || !page || !vc_.stateMgr) return failExport("no current page");
    if (!canMail()) return;
    // A writer of its own: a page mailed alone numbers its controls from 0.
    const std::string document = BMMLExportManager().exportToBMML(*page);
    const int number = vc_.stateMgr->currentPage + 1;
    presentMail(ui::stringWithFormat("%@ - Page %d.bmml", project->name, number),
                std::vector<std::uint8_t>(document.begin(), document.end()), "text/plain",
                pageFileName(project->name, number, ".bmml"), "Email Page as BMML");
}

// ---- The project ----

void ExportAndMail::emailProjectAsBMMLZip() {
    saveStateAndProject();
    if (!canMail()) return;
    startJob(BMMLZip);
}

void ExportAndMail::emailProjectAsJPGZip(const std::string& path) {
    ProjectPtr project = vc_.dataMgr ? vc_.dataMgr->currentProject : nullptr;
    if (!project) return failExport("no current project");
    mailZip(JPGZip, project->name, path);
}

void ExportAndMail::mailZip(ExportMethod method, const std::string& name, const std::string& path) {
    // The BMML zip asked before it was written; the JPEG zip is written first, as it always was.
    if (method == JPGZip && !canMail()) return;
    auto zip = ui::Files::readFile(path);
    if (!zip || zip->empty()) return failExport("the zip could not be read");
    const std::string fileName = exports::fileSafeName(name) + ".zip";
    if (method == JPGZip) return presentMail(name, *zip, "application/zip", fileName, "Email Project as JPG");
    presentMail("Wiremark BMML Files " + quoted(name), *zip, "application/zip", fileName,
                "Email Project as BMML");
}

void ExportAndMail::emailProjectAsPDF(const ProjectPtr& project) {
    if (!project) return failExport("no current project");
    // Asked before the PDF is made, so that no drawing is done for a mail that cannot be sent.
    if (!canMail()) return;
    std::optional<std::vector<std::uint8_t>> pdf;
    {
        QVPDFExporter writer;
        if (writer.createPDFWithProject(*project, vc_.currentPage()))
            pdf = ui::Files::readFile(QVPDFExporter::pdfPath(*project));
    }
    if (!pdf || pdf->empty()) return failExport("the project PDF was not written");
    presentMail("Wiremark PDF File " + quoted(project->name), *pdf, "application/pdf",
                exports::fileSafeName(project->name) + ".pdf", "Email Project as PDF");
}

void ExportAndMail::emailProjectAsWiremark() {
    ProjectPtr project = vc_.dataMgr ? vc_.dataMgr->currentProject : nullptr;
    if (!project) return failExport("no current project");
    // The attachment is the file on disk: it must hold the project as it is now.
    if (!saveStateAndProject()) return failExport("the project file could not be saved");
    if (!canMail()) return;
    if (!isPlainFileName(project->projectId)) return failExport("the project id names no file");
    auto file = ui::Files::readFile(ui::AppFolders::documents() + "/" + project->projectId);
    if (!file || file->empty()) return failExport("the project file could not be read");
    presentMail("Wiremark Project File " + quoted(project->name), *file, "application/octet-stream",
                exports::fileSafeName(project->name) + ".Wiremark", "Email Project File as .Wiremark");
}

// Prepares everything in a local job and moves it into job_ only once its zip is open, so a
// failure on the way leaves no half-made job behind. The PDF job has no zip and skips that test.
void ExportAndMail::startJob(ExportMethod method) {
    ProjectPtr project = vc_.dataMgr ? vc_.dataMgr->currentProject : nullptr;
    if (!project) return failExport("no current project");
    auto job = std::make_unique<ProjectExportJob>();
    job->method = method;
    job->project = project;
    if (method == JPGZip) {
        if (!isPlainFileName(project->projectId)) return failExport("the project id names no file");
        job->zip = std::make_unique<ZipArchive>(temporaryPath(project->projectId + ".zip"));
    } else if (method == BMMLZip) {
        job->zip = std::make_unique<ZipArchive>(temporaryPath(exports::fileSafeName(project->name) + ".zip"));
    }
    if (job->zip && !job->zip->isOpen()) return failExport("the zip could not be created");
    job_ = std::move(job);
    // The first page waits a turn, so that the overlay is drawn before the work starts.
    scheduleStep();
}

void ExportAndMail::scheduleStep() {
    // Even with a delay of 0 the step runs on a later turn of the run loop, which lets the
    // interface draw between pages. Passing this object as the owner is what lets the destructor
    // cancel it.
    ui::performAfterDelay(
        0,
        [weak = weak_from_this()] {
            if (auto self = weak.lock()) self->runStep();
        },
        this);
}

namespace {

// One page into the zip: its file written into the temporary folder, then added under the same name.
bool addPageFile(ZipArchive& zip, const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
    const std::string path = temporaryPath(fileName);
    if (!ui::Files::writeAtomically(path, bytes)) {
        ui::logf("export: %@ could not be written", path);
        return false;
    }
    return zip.addFile(path, fileName);
}

bool addJpegPage(ProjectExportJob& job, Page& page, int number) {
    std::vector<std::uint8_t> jpeg;
    {
        // exportImage needs a canvas view, and a page that isn't on screen may have none. Leaving
        // the block releases the picture and then any view built for it before the file is
        // written, so views don't pile up from page to page.
        CanvasViewForDrawing canvas(page);
        ui::ImagePtr image = ExportAndMail::exportImage(page);
        if (!image) return false;
        jpeg = image->jpegData(kJpegQuality);
    }
    return !jpeg.empty() && addPageFile(*job.zip, pageFileName(job.project->name, number, ".jpg"), jpeg);
}

bool addBmmlPage(ProjectExportJob& job, const Page& page, int number) {
    const std::string document = job.writer.exportToBMML(page);
    return addPageFile(*job.zip, pageFileName(job.project->name, number, ".bmml"),
                       std::vector<std::uint8_t>(document.begin(), document.end()));
}

}  // namespace

void ExportAndMail::runStep() {
    if (!job_) return;
    ProjectExportJob& job = *job_;
    if (job.method == ProjectPDF) {
        // The project is copied out first because reset() destroys the job that the reference
        // above points to. The whole PDF is then made in this one step.
        ProjectPtr project = job.project;
        job_.reset();
        return emailProjectAsPDF(project);
    }
    // With three pages, the steps for index 0, 1 and 2 each add one and the fourth step finishes.
    // A project without pages goes straight to finishJob.
    if (job.nextPage >= job.project->pages.size()) return finishJob();
    const PagePtr page = job.project->pages[job.nextPage];
    const int number = static_cast<int>(job.nextPage) + 1;
    bool added = false;
    // A throw, a null page and a failed write all leave added false, so a single bad page ends the
    // whole export instead of producing a zip with a gap.
    try {
        added = page &&
                (job.method == JPGZip ? addJpegPage(job, *page, number) : addBmmlPage(job, *page, number));
    } catch (const std::exception& e) {
        ui::logf("export: page %d could not be exported: %@", number, std::string(e.what()));
    }
    if (!added) return failExport(ui::stringWithFormat("page %d could not be added to the zip", number));
    ++job.nextPage;
    scheduleStep();
}

void ExportAndMail::finishJob() {
    // Taking the job out of job_ ends the export state before mailing, while the local keeps the
    // project and the zip alive for mailZip. The zip has to be closed before it is read, because a
    // zip's directory is written at its end.
    std::unique_ptr<ProjectExportJob> job = std::move(job_);
    if (!job->zip || !job->zip->close()) return failExport("the zip was not written");
    mailZip(job->method, job->project->name, job->zip->path());
}

// ---- Mail ----

std::string ExportAndMail::mailBody() {
    std::string body =
        ui::stringWithFormat("\n\nCreated with Wiremark for iPad %@", std::string(kAppVersion));
    if (auto store = ui::Settings::value(kStorePageSetting))
        body += ui::stringWithFormat("\n\nGet the latest version of Wiremark for iPad here: %@", *store);
    return body;
}

// A state that cannot be saved is only logged; the result speaks for the project alone and is
// false without a data manager.
bool ExportAndMail::saveStateAndProject() {
    if (vc_.stateMgr && !vc_.stateMgr->saveStateInfo()) ui::log("export: the state could not be saved");
    return vc_.dataMgr && vc_.dataMgr->saveCurrentProject();
}

// On refusal it has already lowered the overlay and told the person why, so callers just return.
// It doesn't clear job_, so a project export has to ask before its job starts or after job_ has
// been emptied.
bool ExportAndMail::canMail() {
    if (ui::MailComposeViewController::canSendMail()) return true;
    hideLoadingScreen();
    showAlert("No Email Access", "Please setup your Email first before exporting.", "Ok");
    return false;
}

void ExportAndMail::presentMail(const std::string& subject, const std::vector<std::uint8_t>& data,
                                const std::string& mimeType, const std::string& fileName,
                                const std::string& event) {
    auto sheet = std::make_shared<ui::MailComposeViewController>();
    sheet->mailComposeDelegate = weak_from_this();
    sheet->setSubject(subject);
    sheet->setMessageBody(mailBody(), false);
    sheet->addAttachmentData(data, mimeType, fileName);
    vc_.presentModalViewController(sheet, true);
    ui::Analytics::logEvent(event);
    // Lowered only after the mail sheet has been presented, so the editor stays covered until
    // then.
    hideLoadingScreen();
}

void ExportAndMail::mailComposeControllerDidFinishWithResult(ui::MailComposeViewController* controller,
                                                             ui::MailComposeResult, const std::string&) {
    if (controller) controller->dismissModalViewControllerAnimated(true);
}

// The common end for failures: the reason goes only to the log and the person sees one general
// message. It works with or without a job, so checks made before a job exists can use it too.
void ExportAndMail::failExport(const std::string& why) {
    ui::logf("export: %@", why);
    job_.reset();
    hideLoadingScreen();
    showAlert("Error", "Could not create the export file.", "OK");
}

// ---- The overlay ----

void ExportAndMail::showLoadingScreen() {
    auto root = vc_.view();
    std::shared_ptr<ui::View> overlay = vc_.loadingView;
    if (!root || !overlay) return;
    root->bringSubviewToFront(overlay.get());
    overlay->setAlpha(0);
    overlay->setHidden(false);
    ui::View::animate(kOverlaySeconds, 0, ui::AnimationOptionAllowUserInteraction,
                      [&overlay] { overlay->setAlpha(kOverlayAlpha); });
    if (!touchSink_) {
        touchSink_ = std::make_shared<TouchSink>(root->bounds());
        touchSink_->setBackgroundColor(ui::Color::clear());
        touchSink_->autoresizingMask = ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight;
    }
    // The sink is kept between exports, so its frame is refreshed in case the interface has
    // turned. It is added after the overlay came to the front and therefore lies above it.
    touchSink_->setFrame(root->bounds());
    root->addSubview(touchSink_);
}

void ExportAndMail::hideLoadingScreen() {
    // Touches work again at once, without waiting for the fade, and even when there is no overlay.
    if (touchSink_) touchSink_->removeFromSuperview();
    std::shared_ptr<ui::View> overlay = vc_.loadingView;
    if (!overlay) return;
    // The completion runs after the fade, when this method has returned, so it holds its own
    // reference to the overlay. It doesn't use this object, which may be gone by then.
    ui::View::animate(
        kOverlaySeconds, 0, ui::AnimationOptionAllowUserInteraction, [&overlay] { overlay->setAlpha(0); },
        [overlay](bool) {
            // A menu opened meanwhile has raised it again.
            if (overlay->alpha() > 0.01f) return;
            overlay->setHidden(true);
            if (ui::View* parent = overlay->superview()) parent->sendSubviewToBack(overlay.get());
        });
}

}  // namespace wm
