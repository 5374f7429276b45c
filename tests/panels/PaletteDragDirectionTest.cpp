// The palette's buttons under a finger and to the eye. Which way a drag that starts on a palette button goes
// decides what it does: mostly sideways towards the page it takes the control, however steeply it also moves
// up or down; mostly up or down it scrolls the column. The finger moves at once, as a quick person's does,
// and also after a hold.

#include <string>
#include <vector>

#include "panels/ElementPalette.h"
#include "panels/ElementPaletteButton.h"
#include "panels/ElementPaletteCategoryView.h"
#include "platform/views/Label.h"
#include "platform/views/ScrollView.h"
#include "tests/app/AppFixture.h"

namespace wm::testing {
namespace {

class PaletteDragDirectionTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        startOnSavedPage("Directions", 1);
        ASSERT_TRUE(page() && page()->pageView);
    }

    // The first button whose middle shows below this height of the window.
    std::shared_ptr<ElementPaletteButton> buttonBelow(float y) const {
        for (const auto& b : vc().elementPalette->category(PaletteCategory::All)->buttons()) {
            if (b->convertPointTo({40, b->bounds().size.height / 2}, nullptr).y > y) return b;
        }
        return nullptr;
    }
    ui::ScrollView& column() const {
        return *vc().elementPalette->category(PaletteCategory::All)->categoryScrollView;
    }
};

TEST_F(PaletteDragDirectionTest, SidewaysTakesTheControlAndUpOrDownScrolls) {
    struct Case {
        const char* what;
        float dx, dy;
        double hold;
        bool creates;
    };
    const std::vector<Case> cases = {
        {"straight to the page", -300, 0, 0, true},
        {"to the page and down", -300, 200, 0, true},
        {"to the page and steeply down", -300, 280, 0, true},
        {"to the page and steeply up", -300, -250, 0, true},
        {"down, then along to the page", -300, 280, 0.2, true},
        {"straight down", 0, 250, 0, false},
        {"mostly down", -80, 250, 0, false},
        {"mostly up", -60, -250, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The column scrolled part way, so that it can go either way.
        column().setContentOffset({0, 400}, false);
        auto b = buttonBelow(380);
        ASSERT_TRUE(b);
        const std::size_t before = page()->elements.size();
        const float offset = column().contentOffset().y;
        const ui::Point from = b->convertPointTo({40, b->bounds().size.height / 2}, nullptr);
        touches().down(0, from);
        if (c.hold > 0) touches().wait(c.hold);
        const int steps = 16;
        for (int i = 1; i <= steps; ++i) {
            touches().move(0, {from.x + c.dx * i / steps, from.y + c.dy * i / steps});
            touches().wait(touches().stepInterval);
        }
        touches().up(0, {from.x + c.dx, from.y + c.dy});
        runFor(1.5);
        EXPECT_EQ(page()->elements.size() > before, c.creates);
        EXPECT_EQ(column().contentOffset().y != offset, !c.creates);
    }
}

// Look-alike pictures are told apart by the name under each, which stays in the gap above the
// next button and takes no touches.
TEST_F(PaletteDragDirectionTest, EveryPaletteButtonShowsItsControlsNameUnderItsPicture) {
    for (const auto& category : vc().elementPalette->categoryViews) {
        const auto buttons = category->buttons();
        ASSERT_FALSE(buttons.empty());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const ElementPaletteButton& b = *buttons[i];
            SCOPED_TRACE(b.theElement->name);
            ASSERT_TRUE(b.nameLabel);
            EXPECT_FALSE(b.nameLabel->text().empty());
            EXPECT_EQ(b.nameLabel->text(), b.theElement->name);
            EXPECT_FALSE(b.nameLabel->hidden());
            EXPECT_FALSE(b.nameLabel->userInteractionEnabled);
            const ui::Rect name =
                b.nameLabel->convertRectTo(b.nameLabel->bounds(), category->categoryScrollView.get());
            EXPECT_GE(name.minY(), b.frame().maxY());
            if (i + 1 < buttons.size()) {
                EXPECT_LE(name.maxY(), buttons[i + 1]->frame().minY());
            }
        }
    }
}

}  // namespace
}  // namespace wm::testing
