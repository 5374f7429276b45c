/*
 * Checks a Page's element list against the canvas view built from it: defaults, thumbnail size,
 * subview order, adding, removing and reordering elements, page link colours, rendered images and
 * teardown. A page starts with a thumbnail but no canvas view; createPageView builds the view, and
 * destroyPageView or the end of the page takes it down. Tests that look at subviews, markers or
 * rendered images therefore call createPageView first. The fixture gives them a controller holding
 * only a state manager, whose theme index decides the canvas picture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "canvas/ElementView.h"
#include "canvas/PageView.h"
#include "platform/views/ImageView.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/model/TestElements.h"

namespace wm::testing {
namespace {

class PageTest : public ModelTest {
  protected:
    void SetUp() override {
        // The base set-up must come first: it makes the delegate that controller() dereferences.
        ModelTest::SetUp();
        controller().stateMgr = std::make_shared<StateManager>();
    }

    // The text steers the outcome: an element with the text "bad" fails to build its view, while
    // one with an empty text builds normally.
    static std::shared_ptr<ProbeElem> probe(const std::string& text) {
        auto e = std::make_shared<ProbeElem>();
        e->text = text;
        return e;
    }
};

// Raw pointers make the comparison one of identity, not of content. They own nothing, so the
// elements must outlive the returned list.
std::vector<Element*> order(const Page& page) {
    std::vector<Element*> out;
    for (const auto& e : page.elements) out.push_back(e.get());
    return out;
}

TEST_F(PageTest, NewPageHasItsDefaultsAndAThumbnail) {
    Page page;
    EXPECT_EQ(page.name, "Page Name");
    EXPECT_EQ(page.canvasSize, (ui::Size{1338, 968}));
    EXPECT_EQ(page.pageScale, 0.75f);
    EXPECT_EQ(page.position, (ui::Point{10, 38}));
    EXPECT_TRUE(page.elements.empty());
    EXPECT_EQ(page.pageView, nullptr);
    EXPECT_EQ(page.bgCanvasImageView, nullptr);
    EXPECT_TRUE(page.hasThumbnail);
    ASSERT_TRUE(page.thumbnail);
    EXPECT_EQ(page.thumbnail->size(), (ui::Size{107, 81}));
}

TEST_F(PageTest, ThumbnailSqueezesAnyCanvasInto102By76) {
    // One very wide, one very tall and the default canvas all end as a 102 by 76 picture in the
    // corner of a 107 by 81 image. Pixel (100, 74) is still inside and opaque; (105, 40) lies
    // right of the picture and (50, 79) below it, so both are transparent.
    for (ui::Size canvas : {ui::Size{4000, 100}, ui::Size{100, 4000}, ui::Size{1338, 968}}) {
        Page page;
        page.host = &controller();
        page.canvasSize = canvas;
        page.createPageView(false);
        ASSERT_TRUE(page.thumbnail);
        EXPECT_EQ(page.thumbnail->size(), (ui::Size{107, 81}));
        EXPECT_GT(page.thumbnail->pixelAt(1, 1).a, 0.9f) << canvas.width;
        EXPECT_GT(page.thumbnail->pixelAt(100, 74).a, 0.9f) << canvas.width;
        EXPECT_LT(page.thumbnail->pixelAt(105, 40).a, 0.01f) << canvas.width;
        EXPECT_LT(page.thumbnail->pixelAt(50, 79).a, 0.01f) << canvas.width;
    }
}

TEST_F(PageTest, CanvasViewShowsTheThemeCanvasBehindTheElementsInOrder) {
    for (int theme : {0, 1}) {
        // Set before createPageView, since the canvas picture is chosen while the view is built.
        controller().stateMgr->themeIndex = theme;
        // Held by a shared pointer because the canvas view refers back to its page weakly, and
        // that reference can only be locked while a shared owner exists.
        auto owner = std::make_shared<Page>();
        Page& page = *owner;
        page.host = &controller();
        page.position = {5, 6};
        auto a = plain("ButtonElem");
        auto b = plain("LineElem");
        page.elements = {a, b};
        page.createPageView(true);
        ASSERT_TRUE(page.pageView);
        EXPECT_EQ(page.pageView->frame(), (ui::Rect{5, 6, 1338, 968}));
        EXPECT_TRUE(page.pageView->clipsToBounds());
        EXPECT_EQ(page.pageView->parentPage.lock().get(), &page);
        const auto& subviews = page.pageView->subviews();
        ASSERT_EQ(subviews.size(), 3u);
        EXPECT_EQ(subviews[0], page.bgCanvasImageView);
        EXPECT_EQ(page.bgCanvasImageView->image(),
                  ui::Image::named(theme == 0 ? "canvas_riridu.png" : "canvas.png"));
        EXPECT_EQ(subviews[1], a->elementView);
        EXPECT_EQ(subviews[2], b->elementView);
        EXPECT_EQ(a->resizerMarkerViews.size(), 8u);

        page.destroyPageView();
        EXPECT_EQ(page.pageView, nullptr);
        EXPECT_EQ(page.bgCanvasImageView, nullptr);
        EXPECT_TRUE(a->resizerMarkerViews.empty());
    }
}

TEST_F(PageTest, ElementsThatFailToBuildAreRemovedWithOneAlert) {
    Page page;
    auto good1 = probe("");
    auto good2 = probe("");
    // Bad elements stand first, between the good ones and last, so a removal that skips a
    // neighbour or stops early would show. The whole alert list is compared below, which proves
    // that three failures raise a single alert.
    page.elements = {probe("bad"), good1, probe("bad"), good2, probe("bad")};
    page.createPageView(true);
    EXPECT_EQ(
        raisedAlerts(),
        (std::vector<ModelAlert>{alert("Error Loading Page",
                                       "This page contains one or more corrupted elements.  These elements "
                                       "have been deleted and the page has been repaired.")}));
    EXPECT_EQ(order(page), (std::vector<Element*>{good1.get(), good2.get()}));
    // The canvas picture plus the two surviving elements, so element views start at index 1.
    ASSERT_EQ(page.pageView->subviews().size(), 3u);
    EXPECT_EQ(page.pageView->subviews()[1], good1->elementView);
    EXPECT_EQ(page.pageView->subviews()[2], good2->elementView);
}

TEST_F(PageTest, AddingAndRemovingElements) {
    Page page;
    auto shown = plain("ButtonElem");
    page.addElementToPage(shown, false);  // no canvas view: only the list
    EXPECT_TRUE(shown->resizerMarkerViews.empty());
    EXPECT_EQ(shown->elementView->superview(), nullptr);

    page.createPageView(false);
    auto added = plain("ButtonElem");
    page.addElementToPage(added, false);
    // The last subview is drawn on top, matching the new element's place at the end of the list.
    EXPECT_EQ(page.pageView->subviews().back(), added->elementView);
    EXPECT_EQ(added->resizerMarkerViews.size(), 8u);
    EXPECT_EQ(order(page), (std::vector<Element*>{shown.get(), added.get()}));

    page.removeElementFromPage(added);
    EXPECT_EQ(order(page), (std::vector<Element*>{shown.get()}));
    EXPECT_EQ(added->elementView->superview(), nullptr);
    EXPECT_TRUE(added->resizerMarkerViews.empty());
    page.removeElementFromPage(added);  // not on the page any more: nothing
    page.removeElementFromPage(nullptr);
    EXPECT_EQ(page.elements.size(), 1u);
}

TEST_F(PageTest, ZOrderOperations) {
    struct Case {
        const char* name;
        // A member pointer lets one table drive all the operations. The number moved is an index
        // into the starting order, with -1 for an element that is not on the page; expected gives
        // starting indices in their new order. Sending 2 to the back gives {2, 0, 1}, as the front
        // of the list is the bottom of the stack.
        void (Page::*op)(const ElementPtr&);
        int moved;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"down", &Page::sendElementOneLevelDown, 1, {1, 0, 2}},
        {"down first", &Page::sendElementOneLevelDown, 0, {0, 1, 2}},
        {"up", &Page::bringElementOneLevelUp, 1, {0, 2, 1}},
        {"up last", &Page::bringElementOneLevelUp, 2, {0, 1, 2}},
        {"back", &Page::sendElementToBack, 2, {2, 0, 1}},
        {"front", &Page::bringElementToFront, 0, {1, 2, 0}},
        {"stranger", &Page::bringElementToFront, -1, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        Page page(Page::FromArchive{});
        std::vector<ElementPtr> e = {plain("A"), plain("B"), plain("C")};
        // The page gets a copy of the list, so e keeps the starting order and the expected indices
        // still resolve after the move.
        page.elements = e;
        (page.*c.op)(c.moved < 0 ? plain("X") : e[static_cast<std::size_t>(c.moved)]);
        std::vector<Element*> expected;
        for (int i : c.expected) expected.push_back(e[static_cast<std::size_t>(i)].get());
        EXPECT_EQ(order(page), expected) << c.name;
    }
}

TEST_F(PageTest, PageLinkHotSpotsShowAndHideInGroupsToo) {
    Page page;
    auto top = std::make_shared<HotSpotElem>();
    auto deep = std::make_shared<HotSpotElem>();
    auto inner = std::make_shared<GroupedElement>();
    // The hot spot sits two groups deep, so colouring has to recurse through nested groups to
    // reach it.
    inner->elementsInGroup = {deep};
    auto outer = std::make_shared<GroupedElement>();
    outer->elementsInGroup = {plain("ButtonElem"), inner};
    page.elements = {top, outer};
    page.createPageView(false);
    ASSERT_TRUE(top->area && deep->area);

    page.hideAllPageLinkControls();
    EXPECT_EQ(top->area->backgroundColor(), ui::Color::clear());
    EXPECT_EQ(deep->area->backgroundColor(), ui::Color::clear());
    page.showAllPageLinkControls();
    EXPECT_EQ(deep->area->backgroundColor(), ui::Color::rgba(0, 1, 0, 0.2f));
    EXPECT_EQ(top->area->backgroundColor(), ui::Color::rgba(0, 1, 0, 0.2f));
    page.destroyPageView();
    page.showAllPageLinkControls();  // no hot spot views: nothing to colour
}

TEST_F(PageTest, RenderedImagesAndTheExternalDisplayScale) {
    Page page;
    EXPECT_EQ(page.getPreviewImg(), nullptr);
    EXPECT_EQ(page.getExportImg(), nullptr);
    EXPECT_EQ(page.getVGAOutImage({1024, 768}), nullptr);
    page.createPageView(false);
    // A tenth of 1338 is 133.8, rounded up to whole pixels.
    EXPECT_EQ(page.getPreviewImg()->pixelWidth(), 134);
    EXPECT_EQ(page.getExportImg()->size(), (ui::Size{1338, 968}));
    auto small = page.getVGAOutImage({1024, 768});
    ASSERT_TRUE(small);
    EXPECT_EQ(small->pixelWidth(), 1024);  // scaled by 1024 / 1338, the smaller ratio
    // The width ratio is about 0.765 and the height ratio 768 / 968 about 0.793, so width decides
    // and the height comes to about 741; the tolerance of 1 allows for rounding.
    EXPECT_NEAR(small->pixelHeight(), 968.0f * 1024 / 1338, 1);
    // Both ratios exceed 1 here, about 1.53 and 1.59, so the scale stays at 1.
    auto large = page.getVGAOutImage({2048, 1536});
    EXPECT_EQ(large->pixelWidth(), 1338);  // never enlarged
}

TEST_F(PageTest, GoingPageTakesItsShownCanvasOffScreen) {
    auto screen = std::make_shared<ui::View>();
    std::weak_ptr<PageView> view;
    {
        auto page = std::make_shared<Page>();
        page->createPageView(false);
        // The screen now shares ownership of the canvas view, so the page's end must detach it or
        // it would live on there.
        screen->addSubview(page->pageView);
        // Watched weakly, so the test itself does not keep the view alive.
        view = page->pageView;
    }
    EXPECT_TRUE(screen->subviews().empty());
    EXPECT_TRUE(view.expired());
}

}  // namespace
}  // namespace wm::testing
