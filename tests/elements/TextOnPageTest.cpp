// A sticky note and a paragraph put on the current page, as the window shows them.

#include <gtest/gtest.h>

#include "../app/AppFixture.h"
#include "canvas/ElementView.h"
#include "elements/basic/ParagraphElem.h"
#include "elements/basic/StickyNoteElem.h"
#include "platform/graphics/Image.h"

namespace wm {
namespace {

// Draws a sticky note and a paragraph on a page of the running app and judges the result by
// pixels. put() attaches an element to the page and lays it out, the window is rendered to an
// image, and onScreen() tells where in that image each element ended up. Areas are then given as
// fractions of those rectangles, so the checks hold at whatever scale the page is shown.
class TextOnPageTest : public testing::AppFixture {
  protected:
    void startEditing() {
        startOnSavedPage("Text", 1);
        ASSERT_EQ(state().appViewState, AppViewState::PageView);
    }

    // The controller and page are set before the element joins the page, and resize() comes last
    // so that the pieces take the size and font given here.
    void put(const ElementPtr& e, ui::Point at, ui::Size size) {
        e->position = at;
        e->size = size;
        e->fontSize = 30;
        e->mainViewController = &vc();
        e->page = page();
        page()->addElementToPage(e, false);
        e->resize();
    }

    // The content starts at (12, 12) inside the element view, past its margin.
    static ui::Rect onScreen(const Element& e) {
        return e.elementView->convertRectTo({12, 12, e.size.width, e.size.height}, nullptr);
    }

    // The channels add up to 3 for white, so 1.2 means an average below 0.4.
    static bool dark(ui::Color c) { return c.r + c.g + c.b < 1.2f; }

    // Edges are cut to whole pixels and the far ones are left out; the rectangle must lie inside
    // the image.
    static int darkPixels(const ui::Image& image, ui::Rect r) {
        int count = 0;
        for (int y = int(r.origin.y); y < int(r.origin.y + r.size.height); ++y)
            for (int x = int(r.origin.x); x < int(r.origin.x + r.size.width); ++x)
                count += dark(image.pixelAt(x, y));
        return count;
    }
};

TEST_F(TextOnPageTest, StickyNoteAndParagraphDrawTheirTextOnThePage) {
    startEditing();
    auto note = std::make_shared<StickyNoteElem>();
    note->text = "Hello note";
    put(note, {250, 150}, {150, 150});
    auto paragraph = std::make_shared<ParagraphElem>();
    paragraph->text = "Some words here";
    put(paragraph, {500, 150}, {240, 120});
    auto shot = window()->renderToImage(1);
    ASSERT_TRUE(shot);

    const ui::Rect n = onScreen(*note);
    ASSERT_GT(n.size.width, 20);
    // Screen pixels per element point, so 20 * s stays 20 points in from the note's edge.
    const float s = n.size.width / note->size.width;
    // The note's yellow paper, below the text near the left edge.
    const ui::Color paper = shot->pixelAt(int(n.origin.x + 20 * s), int(n.origin.y + n.size.height * 0.75f));
    EXPECT_GT(paper.r, 0.85f);
    EXPECT_LT(paper.b, paper.r - 0.2f) << "the note is yellow";
    // Its handwriting in the upper band.
    const ui::Rect noteText{n.origin.x + n.size.width * 0.15f, n.origin.y, n.size.width * 0.8f,
                            n.size.height * 0.5f};
    EXPECT_GT(darkPixels(*shot, noteText), 20);

    const ui::Rect p = onScreen(*paragraph);
    const ui::Rect paragraphText{p.origin.x, p.origin.y, p.size.width, p.size.height * 0.5f};
    EXPECT_GT(darkPixels(*shot, paragraphText), 20);
    // A clear ground: the page shows through below the one line of text.
    const ui::Color below =
        shot->pixelAt(int(p.origin.x + p.size.width / 2), int(p.origin.y + p.size.height * 0.9f));
    EXPECT_FALSE(dark(below));
    // For a 120 point height this covers 84 to 114, clear of the single line at the top and of the
    // bottom edge.
    const ui::Rect lower{p.origin.x, p.origin.y + p.size.height * 0.7f, p.size.width, p.size.height * 0.25f};
    EXPECT_EQ(darkPixels(*shot, lower), 0);
}

}  // namespace
}  // namespace wm
