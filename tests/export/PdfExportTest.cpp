// PDF files of a page and of a project, read back with poppler's pdfinfo and pdftoppm, and the
// editor's pages as they are after each export.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../app/AppFixture.h"
#include "../model/ModelTestSupport.h"
#include "../model/TestElements.h"
#include "canvas/ElementView.h"
#include "canvas/PageView.h"
#include "elements/basic/ButtonElem.h"
#include "export/QVPDFExporter.h"
#include "model/GroupedElement.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/views/ImageView.h"

namespace wm {
namespace {

namespace fs = std::filesystem;

// The colour of a hot spot's area in the editor. Over white it gives about (0.8, 1, 0.8), which is
// neither white nor dark for the pixel tests below.
const ui::Color kHotSpotTint = ui::Color::rgba(0, 1, 0, 0.2f);
// Where putHotSpots puts the grouped hot spot's area, in page points.
const ui::Rect kGroupedSpot{588, 388, 100, 100};

// The page sizes pdfinfo reads, in page order, in whole points.
std::vector<ui::Size> pdfPageSizes(const std::string& path) {
    const std::string info = testing::runCommand("pdfinfo '" + path + "'");
    std::smatch m;
    // ASSERT macros need a void function, so a missing page count is recorded as a failure and an
    // empty list goes back to the caller.
    if (!std::regex_search(info, m, std::regex(R"(Pages:\s+(\d+))"))) {
        ADD_FAILURE() << "pdfinfo: " << info;
        return {};
    }
    const int pages = std::stoi(m[1]);
    if (pages == 0) return {};
    // Given a page range, pdfinfo prints a numbered size line for each page, which the pattern
    // below matches; without a range it prints a single size. That is why the page count is read
    // first.
    const std::string sizes =
        testing::runCommand("pdfinfo -f 1 -l " + std::to_string(pages) + " '" + path + "'");
    std::vector<ui::Size> found;
    const std::regex line(R"(Page\s+\d+\s+size:\s+([\d.]+) x ([\d.]+) pts)");
    for (std::sregex_iterator it(sizes.begin(), sizes.end(), line), end; it != end; ++it)
        found.push_back({std::stof((*it)[1]), std::stof((*it)[2])});
    // Catches size lines the pattern did not match, such as two sizes found for three pages.
    EXPECT_EQ(int(found.size()), pages) << sizes;
    return found;
}

// With 8-bit channels, 0.99 lets through values from 253 up, so slight rounding in the renderer
// still counts as white.
bool isWhite(ui::Color c) { return c.r > 0.99f && c.g > 0.99f && c.b > 0.99f; }
bool isDark(ui::Color c) { return c.r + c.g + c.b < 1.2f; }

// The rectangle is taken in pixels, so page points fit only an image with one pixel per point.
// Right and bottom edges are left out: {98, 98, 204, 64} covers x 98 to 301 and y 98 to 161.
int countPixels(const ui::Image& image, ui::Rect r, bool (*test)(ui::Color)) {
    int count = 0;
    for (int y = int(r.origin.y); y < int(r.origin.y + r.size.height); ++y)
        for (int x = int(r.origin.x); x < int(r.origin.x + r.size.width); ++x)
            count += test(image.pixelAt(x, y));
    return count;
}
// Agrees with the number of pixels countPixels visits when the origin is whole. A fractional
// origin can add a row or column: from 0.5 with width 1.5, countPixels visits two columns and this
// gives one.
int pixelsIn(ui::Rect r) { return int(r.size.width) * int(r.size.height); }

// Sets up an edited project, places elements on its pages, and inspects both the written PDF and
// the live page. startEditing comes first in a test, because page(), project() and pdfPath() work
// on the project it opens.
class PdfExportTest : public testing::AppFixture {
  protected:
    // The editor on page 1 of a project of `pages` pages; the others have no canvas view.
    void startEditing(int pages) {
        startOnSavedPage("Deck", pages);
        ASSERT_EQ(state().appViewState, AppViewState::PageView);
        ASSERT_TRUE(page() && page()->pageView);
    }

    Project& project() const { return *store().currentProject; }
    std::string pdfPath() const { return QVPDFExporter::pdfPath(project()); }

    // Controller and page are set before the element joins the page, so both are there while it is
    // being added. resize comes last, when size and page are known. The typed pointer is returned
    // so that callers can create and place in one expression.
    template <typename E>
    std::shared_ptr<E> put(const PagePtr& on, std::shared_ptr<E> element, ui::Rect r) {
        element->position = r.origin;
        element->size = r.size;
        element->mainViewController = &vc();
        element->page = on;
        on->addElementToPage(element, false);
        element->resize();
        return element;
    }

    std::shared_ptr<ButtonElem> putButton(const PagePtr& on, ui::Rect r) {
        return put(on, std::make_shared<ButtonElem>(), r);
    }

    // A hot spot at the top level and one two groups deep.
    struct HotSpots {
        std::shared_ptr<testing::HotSpotElem> top, grouped;
    };
    // The grouped spot lies at (12, 12) in inner, which lies at (12, 12) in outer. It ends up at
    // kGroupedSpot, 600 - 12 = 588 and 400 - 12 = 388, so the nesting adds no offset of its own.
    HotSpots putHotSpots(const PagePtr& on) {
        HotSpots spots{std::make_shared<testing::HotSpotElem>(), std::make_shared<testing::HotSpotElem>()};
        put(on, spots.top, {600, 100, 100, 100});
        spots.grouped->position = {12, 12};
        spots.grouped->size = {100, 100};
        auto inner = std::make_shared<GroupedElement>();
        inner->position = {12, 12};
        inner->size = {100, 100};
        inner->elementsInGroup = {spots.grouped};
        auto outer = std::make_shared<GroupedElement>();
        outer->elementsInGroup = {inner};
        put(on, outer, {600, 400, 100, 100});
        // Runs after both spots have been placed. On a page without a canvas view the areas still
        // stay null afterwards.
        on->showAllPageLinkControls();
        return spots;
    }

    // A hot spot's area in page points.
    static ui::Rect onPage(const testing::HotSpotElem& spot, const Page& page) {
        // Needs a page with a canvas view, since both the spot's area and pageView are used; pages
        // without one are checked against kGroupedSpot.
        return spot.area->convertRectTo(spot.area->bounds(), page.pageView.get());
    }

    // One page of the written file at 72 dpi, one pixel per point.
    ui::ImagePtr renderPdfPage(int number) {
        // With -singlefile, pdftoppm adds only ".png" to the prefix and no page number, so each
        // call overwrites the picture of the one before.
        const std::string prefix = home() + "/rendered";
        const std::string out =
            testing::runCommand("pdftoppm -png -r 72 -singlefile -f " + std::to_string(number) + " -l " +
                                std::to_string(number) + " '" + pdfPath() + "' '" + prefix + "'");
        ui::ImagePtr image = ui::Image::fromFile(prefix + ".png");
        EXPECT_TRUE(image) << out;
        // When WM_SHOT_DIR is set, the picture is also copied there for viewing; the test result
        // does not depend on it.
        if (const char* dir = std::getenv("WM_SHOT_DIR"); dir && image)
            fs::copy_file(prefix + ".png", std::string(dir) + "/pdf_page.png",
                          fs::copy_options::overwrite_existing);
        return image;
    }

    // The live page as the editor shows it: canvas picture behind every element, hot spots tinted.
    static void expectEditorLook(const Page& page, const HotSpots& spots) {
        ASSERT_TRUE(page.pageView && page.bgCanvasImageView);
        EXPECT_FALSE(page.bgCanvasImageView->hidden());
        EXPECT_EQ(page.pageView->subviews().front(), page.bgCanvasImageView) << "a view is left behind it";
        // One subview for each top-level element plus the canvas picture, so two elements make
        // three. A backdrop or other view left over from the export would raise the count. Members
        // of a group are not counted here.
        EXPECT_EQ(page.pageView->subviews().size(), page.elements.size() + 1);
        EXPECT_EQ(spots.top->area->backgroundColor(), kHotSpotTint);
        EXPECT_EQ(spots.grouped->area->backgroundColor(), kHotSpotTint);
    }

    // Inside the 1338 by 968 page and clear of the elements these tests place, so whatever is
    // drawn here comes from the page itself. It holds 300 * 200 = 60000 pixels.
    static ui::Rect blankArea() { return {900, 700, 300, 200}; }
};

TEST_F(PdfExportTest, ProjectGivesOnePdfPagePerPageAtItsCanvasSizeInOrder) {
    startEditing(3);
    // Page one keeps its 1338 by 968, so all three sizes differ and a wrong order or a shared size
    // would show in the list.
    project().pages[1]->canvasSize = {800, 600};
    project().pages[2]->canvasSize = {1024, 1366};
    const auto liveView = page()->pageView;

    QVPDFExporter exporter;
    ASSERT_TRUE(exporter.createPDFWithProject(project(), page()));
    EXPECT_EQ(fs::path(pdfPath()).parent_path(), fs::path(ui::AppFolders::temporary()));
    EXPECT_EQ(fs::path(pdfPath()).filename(), project().projectId + ".pdf");
    EXPECT_EQ(pdfPageSizes(pdfPath()), (std::vector<ui::Size>{{1338, 968}, {800, 600}, {1024, 1366}}));
    // The page on screen keeps its view; the others hold none, as before.
    EXPECT_EQ(page()->pageView, liveView);
    EXPECT_EQ(project().pages[1]->pageView, nullptr);
    EXPECT_EQ(project().pages[2]->pageView, nullptr);

    // A second export under the same id replaces the file.
    ASSERT_TRUE(exporter.createPagePDFWithProject(project(), project().pages[1], page()));
    // The file held three pages before, so a single size proves that it was replaced and not
    // appended to.
    EXPECT_EQ(pdfPageSizes(pdfPath()), (std::vector<ui::Size>{{800, 600}}));
}

// The editor's own picture is taken first, to prove that grid and tint are visible there. Without
// that, white pixels in the PDF would say nothing about the export having hidden them.
TEST_F(PdfExportTest, PageIsDrawnOnWhiteWithoutCanvasPictureOrHotSpotsAndLooksAsBeforeAfterwards) {
    startEditing(1);
    auto button = putButton(page(), {100, 100, 200, 60});
    const HotSpots spots = putHotSpots(page());
    const ui::Rect top = onPage(*spots.top, *page());
    const ui::Rect grouped = onPage(*spots.grouped, *page());
    // Members at (12, 12) lie where their group lies.
    ASSERT_NEAR(grouped.origin.x, kGroupedSpot.origin.x, 0.01);
    ASSERT_NEAR(grouped.origin.y, kGroupedSpot.origin.y, 0.01);
    // What the editor's own rendering shows there: grid lines and the green tint.
    const ui::ImagePtr before = page()->getExportImg();
    ASSERT_TRUE(before);
    ASSERT_GT(countPixels(*before, blankArea(), [](ui::Color c) { return !isWhite(c); }), 1000);
    // The inset keeps edge pixels out, as they can blend with what lies outside the spot.
    ASSERT_EQ(countPixels(*before, grouped.inset(2, 2), isWhite), 0);

    ASSERT_TRUE(QVPDFExporter().createPagePDFWithProject(project(), page(), page()));
    expectEditorLook(*page(), spots);

    const ui::ImagePtr pdf = renderPdfPage(1);
    ASSERT_TRUE(pdf);
    // Confirms one pixel per point, which the rectangles below rely on as they are given in page
    // points.
    ASSERT_EQ(pdf->pixelWidth(), 1338);
    ASSERT_EQ(pdf->pixelHeight(), 968);
    EXPECT_EQ(countPixels(*pdf, blankArea(), isWhite), pixelsIn(blankArea())) << "canvas picture in the PDF";
    EXPECT_EQ(countPixels(*pdf, {0, 0, 40, 40}, isWhite), 1600);
    EXPECT_EQ(countPixels(*pdf, top.inset(2, 2), isWhite), pixelsIn(top.inset(2, 2))) << "hot spot tinted";
    EXPECT_EQ(countPixels(*pdf, grouped.inset(2, 2), isWhite), pixelsIn(grouped.inset(2, 2)))
        << "grouped hot spot tinted";
    // The button's outline and caption.
    EXPECT_GT(countPixels(*pdf, {98, 98, 204, 64}, isDark), 200);
}

TEST_F(PdfExportTest, PageWithoutCanvasViewIsDrawnOnATemporaryOneThatGoesAgain) {
    startEditing(2);
    const PagePtr other = project().pages[1];
    putButton(other, {50, 50, 200, 60});
    const HotSpots spots = putHotSpots(other);
    ASSERT_EQ(other->pageView, nullptr);
    // No area exists yet, so the views needed for drawing have to be made during the export. The
    // same null afterwards shows that they were taken down again.
    ASSERT_EQ(spots.top->area, nullptr);

    ASSERT_TRUE(QVPDFExporter().createPagePDFWithProject(project(), other, page()));
    EXPECT_EQ(other->pageView, nullptr);
    EXPECT_EQ(other->bgCanvasImageView, nullptr);
    EXPECT_EQ(spots.top->area, nullptr) << "the element views were not torn down";
    // The element keeps its elementView object, but that view must no longer hang in the temporary
    // canvas.
    EXPECT_EQ(spots.top->elementView->superview(), nullptr);

    const ui::ImagePtr pdf = renderPdfPage(1);
    ASSERT_TRUE(pdf);
    EXPECT_GT(countPixels(*pdf, {48, 48, 204, 64}, isDark), 200);
    EXPECT_EQ(countPixels(*pdf, blankArea(), isWhite), pixelsIn(blankArea()));
    // onPage cannot be used here because the page has no canvas view any more, hence the fixed
    // rectangle.
    EXPECT_EQ(countPixels(*pdf, kGroupedSpot.inset(2, 2), isWhite), pixelsIn(kGroupedSpot.inset(2, 2)))
        << "grouped hot spot tinted";
}

// Takes the two cases where having a view and being the current page part ways. In both, the
// export has to leave pageView as it found it: the same view for the previewed page, null for the
// current page that lost its own.
TEST_F(PdfExportTest, AViewThePageHasDecidesNotWhetherItIsTheCurrentPage) {
    startEditing(2);
    const PagePtr other = project().pages[1];
    struct Case {
        const char* what;
        PagePtr page;
        PagePtr current;
        bool hasView;
    };
    // The second page shown in a preview (a view, not current); the first page named current with
    // its view gone.
    for (const Case& c :
         {Case{"previewed page", other, page(), true}, Case{"current page", page(), page(), false}}) {
        SCOPED_TRACE(c.what);
        if (c.hasView) {
            c.page->createPageView(false);
        } else {
            // The view leaves its parent first, while the page can still reach it.
            c.page->pageView->removeFromSuperview();
            c.page->destroyPageView();
        }
        const auto viewBefore = c.page->pageView;
        ASSERT_TRUE(QVPDFExporter().createPagePDFWithProject(project(), c.page, c.current));
        EXPECT_EQ(c.page->pageView, viewBefore);
        EXPECT_EQ(pdfPageSizes(pdfPath()).size(), 1u);
    }
}

TEST_F(PdfExportTest, RepairAlertOfATemporaryViewIsRaisedOutsideTheExportLook) {
    startEditing(2);
    const HotSpots spots = putHotSpots(page());
    const PagePtr other = project().pages[1];
    auto bad = std::make_shared<testing::ProbeElem>();
    bad->text = "bad";
    // Pushed straight into elements instead of going through put, so the bad element first matters
    // when the export builds a view for this page.
    other->elements.push_back(bad);
    putButton(other, {50, 50, 200, 60});

    // Each alert is shown as the editor shows it; what the live page looks like is noted then.
    std::vector<bool> liveLookAtAlert;
    // Notes at the moment of the alert whether the canvas picture is shown, whether it is rearmost
    // and whether the tint is on. Looking only after the export would miss an alert raised while
    // the live page was still changed for drawing.
    setAlertPresenter([&](const ModelAlert& a) {
        liveLookAtAlert.push_back(!page()->bgCanvasImageView->hidden() &&
                                  page()->pageView->subviews().front() == page()->bgCanvasImageView &&
                                  spots.top->area->backgroundColor() == kHotSpotTint);
        std::make_shared<ui::AlertView>(a.title, a.message, nullptr, a.button)->show();
    });
    // Kept in a variable and asserted later: a failing ASSERT here would leave the test before the
    // presenter is replaced.
    const bool written = QVPDFExporter().createPDFWithProject(project(), page());
    // The presenter above refers to locals of this test, so it has to be replaced before they go
    // out of scope.
    setAlertPresenter([](const ModelAlert& a) {
        std::make_shared<ui::AlertView>(a.title, a.message, nullptr, a.button)->show();
    });

    ASSERT_TRUE(written);
    EXPECT_EQ(alertTitles(), (std::vector<std::string>{"Error Loading Page"}));
    // A single true means one alert, raised while the live page had its editor look.
    EXPECT_EQ(liveLookAtAlert, (std::vector<bool>{true}));
    ASSERT_TRUE(ui::AlertView::visibleAlert());
    EXPECT_EQ(ui::AlertView::visibleAlert()->title, "Error Loading Page");
    EXPECT_EQ(other->elements.size(), 1u);  // repaired as opening the page repairs it
    EXPECT_EQ(pdfPageSizes(pdfPath()).size(), 2u);
    expectEditorLook(*page(), spots);
}

TEST_F(PdfExportTest, FailuresAnswerFalseLeaveNoFileAndTheLivePageAsItWas) {
    startEditing(2);
    const HotSpots spots = putHotSpots(page());
    const std::string tmp = ui::AppFolders::temporary();
    // Each case breaks one thing, tries both exports, then undoes it and exports again. The
    // lambdas call pdfPath() when they run, so they follow the project id of that moment.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<void()> undo;
    };
    // Lives outside the case list because undo must remove the same element that arrange created.
    std::shared_ptr<testing::ProbeElem> unDrawable;
    const std::string id = project().projectId;
    const std::vector<Case> cases{
        {"a folder where the file goes", [&] { fs::create_directories(pdfPath()); },
         [&] { fs::remove_all(pdfPath()); }},
        {"the temporary folder is a file",
         [&] {
             fs::remove_all(tmp);
             std::ofstream(tmp) << "not a folder";
         },
         [&] { fs::remove(tmp); }},
        {"an element that cannot be drawn",
         [&] {
             unDrawable = std::make_shared<testing::ProbeElem>();
             unDrawable->text = "draw";
             put(page(), unDrawable, {10, 10, 50, 50});
         },
         [&] { page()->removeElementFromPage(unDrawable); }},
        {"an id that is no file name", [&] { project().projectId = "../Deck1.Wiremark"; },
         [&] { project().projectId = id; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        EXPECT_FALSE(QVPDFExporter().createPDFWithProject(project(), page()));
        EXPECT_FALSE(QVPDFExporter().createPagePDFWithProject(project(), page(), page()));
        // Asks for a regular file, not mere existence, because in the first case a folder stands
        // at that path.
        EXPECT_FALSE(fs::is_regular_file(pdfPath()));
        EXPECT_EQ(ui::currentContext(), nullptr) << "a drawing context was left open";
        // In the case with the extra element, page.elements has grown as well, so the subview
        // count still has to match.
        expectEditorLook(*page(), spots);
        EXPECT_EQ(project().pages[1]->pageView, nullptr);
        c.undo();
        // The same export works again once the cause is gone.
        EXPECT_TRUE(QVPDFExporter().createPDFWithProject(project(), page()));
    }
    // Joined to the temporary folder, the id "../Deck1.Wiremark" would lead to its parent, so that
    // is where a stray file would turn up.
    EXPECT_FALSE(fs::exists(fs::path(tmp).parent_path() / "Deck1.Wiremark.pdf"));
}

TEST_F(PdfExportTest, NothingToDrawGivesNoFile) {
    // A PDF needs a page: the drawing layer would add a blank letter-size one.
    startEditing(1);
    Project empty;
    empty.projectId = "Empty1.Wiremark";
    // An older file is put there first, so its absence afterwards shows that a failed export
    // removes what was at the path, beyond writing nothing new.
    ASSERT_TRUE(ui::Files::writeAtomically(QVPDFExporter::pdfPath(empty), std::string("older export")));
    EXPECT_FALSE(QVPDFExporter().createPDFWithProject(empty, nullptr));
    EXPECT_FALSE(fs::exists(QVPDFExporter::pdfPath(empty)));

    // Plays the part of the older file for the null page: this export writes it and the next one
    // must remove it.
    ASSERT_TRUE(QVPDFExporter().createPDFWithProject(project(), page()));
    EXPECT_FALSE(QVPDFExporter().createPagePDFWithProject(project(), nullptr, page()));
    EXPECT_FALSE(fs::exists(pdfPath()));
}

}  // namespace
}  // namespace wm
