// A button put on the current page, as the window shows it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "../app/AppFixture.h"
#include "canvas/ElementView.h"
#include "elements/basic/ButtonElem.h"
#include "model/ElementColorTable.h"
#include "platform/graphics/Image.h"

namespace wm {
namespace {

class ButtonOnPageTest : public testing::AppFixture {
  protected:
    // The editor opened on the first page of a saved project, the splash already seen.
    void startEditing() {
        startOnSavedPage("Shot", 1);
        ASSERT_EQ(state().appViewState, AppViewState::PageView);
    }

    std::shared_ptr<ButtonElem> putButton(ui::Point at) {
        auto button = std::make_shared<ButtonElem>();
        button->position = at;
        button->size = {160, 52};
        button->fontSize = 30;
        button->mainViewController = &vc();
        button->page = page();
        page()->addElementToPage(button, false);
        button->resize();
        return button;
    }

    // The element's rectangle in window pixels (scale 1).
    ui::Rect onScreen(const ButtonElem& e) const {
        return e.elementView->convertRectTo({12, 12, e.size.width, e.size.height}, nullptr);
    }

    static bool near(ui::Color a, ui::Color b, float tolerance = 0.12f) {
        return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
               std::fabs(a.b - b.b) <= tolerance;
    }

    static bool dark(ui::Color c) { return c.r + c.g + c.b < 1.2f; }

    // How many pixels of a region are dark.
    static int darkPixels(const ui::Image& image, ui::Rect r) {
        int count = 0;
        for (int y = int(r.origin.y); y < int(r.origin.y + r.size.height); ++y)
            for (int x = int(r.origin.x); x < int(r.origin.x + r.size.width); ++x)
                count += dark(image.pixelAt(x, y));
        return count;
    }
};

TEST_F(ButtonOnPageTest, DrawsItsBorderAreaAndCentredCaption) {
    startEditing();
    auto button = putButton({200, 150});
    const ui::Rect r = onScreen(*button);
    ASSERT_GT(r.size.width, 20);
    auto shot = window()->renderToImage(1);
    ASSERT_TRUE(shot);
    if (const char* dir = std::getenv("WM_SHOT_DIR")) {
        const auto png = shot->pngData();
        std::ofstream(std::string(dir) + "/button_on_page.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }

    const float s = r.size.width / button->size.width;  // the page's zoom
    const int midY = int(r.origin.y + r.size.height / 2);
    // The outline: dark on the left edge and the top edge.
    EXPECT_TRUE(dark(shot->pixelAt(int(r.origin.x + 1 * s), midY)));
    EXPECT_TRUE(dark(shot->pixelAt(int(r.origin.x + r.size.width / 4), int(r.origin.y + 1 * s))));
    // The grey area inside the outline, left of the caption.
    const ui::Color inside = shot->pixelAt(int(r.origin.x + 8 * s), int(r.origin.y + 8 * s));
    EXPECT_FALSE(dark(inside));
    EXPECT_LT(inside.r, 0.97f) << "the button's area is grey, not white";
    // The caption: ink in the middle band, none in the margins beside it.
    const ui::Rect middle{r.origin.x + r.size.width * 0.25f, r.origin.y + r.size.height * 0.3f,
                          r.size.width * 0.5f, r.size.height * 0.4f};
    EXPECT_GT(darkPixels(*shot, middle), 20);
    const ui::Rect margin{r.origin.x + 5 * s, r.origin.y + 5 * s, 6 * s, r.size.height - 10 * s};
    EXPECT_EQ(darkPixels(*shot, margin), 0);
}

TEST_F(ButtonOnPageTest, ColoursShowAndAFontSizeOfZeroDrawsNoCaption) {
    startEditing();
    auto button = putButton({200, 150});
    button->bgColor = 8;
    button->fontSize = 0;
    button->resize();
    const ui::Rect r = onScreen(*button);
    auto shot = window()->renderToImage(1);
    ASSERT_TRUE(shot);
    const float s = r.size.width / button->size.width;
    const ui::Color inside = shot->pixelAt(int(r.origin.x + 8 * s), int(r.origin.y + 8 * s));
    EXPECT_TRUE(near(inside, ElementColorTable::colorAt(8), 0.2f));
    const ui::Rect middle{r.origin.x + r.size.width * 0.25f, r.origin.y + r.size.height * 0.3f,
                          r.size.width * 0.5f, r.size.height * 0.4f};
    const ui::Color ground = shot->pixelAt(int(middle.origin.x), int(middle.origin.y));
    int ink = 0;
    for (int y = int(middle.origin.y); y < int(middle.origin.y + middle.size.height); ++y)
        for (int x = int(middle.origin.x); x < int(middle.origin.x + middle.size.width); ++x)
            ink += !near(shot->pixelAt(x, y), ground, 0.05f);
    EXPECT_EQ(ink, 0);
}

}  // namespace
}  // namespace wm
