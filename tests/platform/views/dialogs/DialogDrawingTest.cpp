/*
 * Checks what the dialogs actually paint, not just their view state. Each test puts one dialog
 * over a white background, renders the window through shot(), hands the picture to keep(), then
 * reads brightness at points worked out from the dialog's own frame. Frames are read after shot(),
 * because that call lays the window out first. The thresholds are loose bounds on dark and light,
 * so a change of shade passes as long as the contrast stays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "DialogFixture.h"
#include "platform/graphics/Image.h"
#include "platform/views/ActionSheet.h"
#include "platform/views/AlertView.h"
#include "platform/views/Application.h"
#include "platform/views/MenuController.h"
#include "platform/views/PopoverController.h"

using ui::Color;
using ui::Rect;

namespace {

// Plain mean of the three channels with alpha ignored, so white gives 1 and black 0.
float brightness(Color c) { return (c.r + c.g + c.b) / 3; }

// How many pixels of a region are darker than `below`: text and lines show up as such.
int darkPixels(const ui::Image& image, Rect r, float below) {
    int n = 0;
    // Edges are cut to whole pixels and the far ones left out: {10, 10, 5, 5} covers columns and
    // rows 10 to 14, 25 pixels. The region is not clipped to the picture here.
    for (int y = static_cast<int>(r.minY()); y < static_cast<int>(r.maxY()); ++y) {
        for (int x = static_cast<int>(r.minX()); x < static_cast<int>(r.maxX()); ++x) {
            if (brightness(image.pixelAt(x, y)) < below) ++n;
        }
    }
    return n;
}

// WIREMARK_DIALOG_SHOTS=folder keeps the pictures for a look.
void keep(const ui::Image& image, const char* name) {
    const char* folder = std::getenv("WIREMARK_DIALOG_SHOTS");
    if (!folder) return;
    auto png = image.pngData();
    // The folder has to exist already, since ofstream creates none; a failed write does not fail
    // the test.
    std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// Says yes to becoming first responder and to every action, so the menu has no reason to leave an
// item out.
struct Editor : ui::View {
    bool canBecomeFirstResponder() const override { return true; }
    bool canPerformAction(const std::string&, const void*) const override { return true; }
    bool performAction(const std::string&, const void*) override { return true; }
};

class DialogDrawing : public dialogs_test::DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        // A white ground makes dimming measurable: a darker pixel beside a dialog must come from
        // something laid over it.
        background->setBackgroundColor(Color::whiteColor());
    }
    ui::ImagePtr shot() {
        // Layout runs before rendering so that the picture and the frames read afterwards agree.
        window->layoutIfNeeded();
        return window->renderToImage();
    }
};

}  // namespace

TEST_F(DialogDrawing, AnAlertIsACentredPanelWithItsTexts) {
    auto alert = std::make_shared<ui::AlertView>("Delete this Page?",
                                                 "Are you sure you want to delete the current Page?", nullptr,
                                                 "Delete", std::vector<std::string>{"Cancel"});
    alert->show();
    auto image = shot();
    keep(*image, "alert");
    // Used as picture coordinates without conversion, unlike the sheet's bounds in the next test.
    Rect panel = alert->frame();
    // The screen around it is dimmed; the panel is light.
    EXPECT_LT(brightness(image->pixelAt(20, 20)), 0.75f);
    // Four points in from the left edge and halfway down, where the panel's own colour is
    // expected.
    EXPECT_GT(brightness(image->pixelAt(static_cast<int>(panel.minX() + 4), static_cast<int>(panel.midY()))),
              0.9f);
    // Title, message and button titles are drawn.
    EXPECT_GT(darkPixels(*image, {panel.minX(), panel.minY(), panel.width(), 40}, 0.4f), 30);
    // The lowest 44 points hold the button titles. The limit of 0.7 lets lighter text count than
    // the 0.4 used for the title.
    EXPECT_GT(darkPixels(*image, {panel.minX(), panel.maxY() - 44, panel.width(), 44}, 0.7f), 30);
}

TEST_F(DialogDrawing, ASheetListsItsButtons) {
    auto sheet = std::make_shared<ui::ActionSheet>(
        "Export Project", nullptr, "Cancel", "",
        std::vector<std::string>{"Email as JPG", "Email as PDF", "Email as BMML", "Email as Wiremark File"});
    sheet->showInView(background.get());
    auto image = shot();
    keep(*image, "sheet");
    // Converting to nullptr gives window coordinates, which are also the picture's.
    Rect list = sheet->convertRectTo(sheet->bounds(), nullptr);
    // Each button row carries its title.
    for (int i = 0; i < sheet->numberOfButtons(); ++i) {
        // Rows are counted up from the bottom edge. With five buttons, i = 0 starts five heights
        // above it and i = 4 starts one height above it. The 5 must follow the titles passed in:
        // four others plus Cancel.
        Rect row{list.minX(), list.maxY() - (5 - i) * ui::ActionSheet::kButtonHeight, list.width(),
                 ui::ActionSheet::kButtonHeight};
        EXPECT_GT(darkPixels(*image, row, 0.8f), 20) << "button " << i;
    }
    // The frame around it is dark.
    EXPECT_LT(brightness(image->pixelAt(static_cast<int>(list.minX() - 4), static_cast<int>(list.midY()))),
              0.3f);
}

TEST_F(DialogDrawing, APopoverIsAFramedPanelWithAnArrow) {
    auto panel = std::make_shared<ui::ViewController>();
    panel->view()->setBackgroundColor(Color::whiteColor());
    auto popover = std::make_shared<ui::PopoverController>(panel);
    popover->setPopoverContentSize({200, 176}, false);
    // The anchor's centre is x = 400 + 40 / 2 = 420, the column probed for the arrow. The
    // background sits at the window's origin, so no conversion is needed.
    popover->presentPopoverFromRect({400, 100, 40, 40}, background.get(), ui::PopoverArrowDirectionUp, false);
    auto image = shot();
    keep(*image, "popover");
    Rect frame = popover->popoverView()->frame();
    // The arrow's tip region below the anchor's centre is dark, beside it is not.
    EXPECT_LT(brightness(image->pixelAt(420, static_cast<int>(frame.minY()) + 10)), 0.3f);
    EXPECT_GT(
        brightness(image->pixelAt(static_cast<int>(frame.minX()) + 2, static_cast<int>(frame.minY()) + 2)),
        0.9f);
    // The border beside the content and the content itself.
    EXPECT_LT(brightness(image->pixelAt(static_cast<int>(frame.minX()) + 4, static_cast<int>(frame.midY()))),
              0.3f);
    EXPECT_GT(brightness(image->pixelAt(static_cast<int>(frame.midX()), static_cast<int>(frame.midY()))),
              0.9f);
}

TEST_F(DialogDrawing, TheEditMenuIsADarkBarOfItems) {
    auto editor = std::make_shared<Editor>();
    editor->setFrame({100, 200, 600, 400});
    background->addSubview(editor);
    // The menu asks the first responder which actions it can perform, so this has to come before
    // showing it.
    ASSERT_TRUE(editor->becomeFirstResponder());
    auto& menu = ui::MenuController::shared();
    menu.menuItems = {{"Info", "a:"},  {"Lock", "b:"},   {"Copy", "c:"},
                      {"Clone", "d:"}, {"Delete", "e:"}, {"Group", "f:"}};
    menu.arrowDirection = ui::MenuArrowDirection::Down;
    // The rectangle is in the editor's coordinates. The editor starts at x = 100, so the target
    // spans 300 to 400 in the window and its centre is 350, the column probed for the arrow.
    menu.setTargetRect({200, 100, 100, 60}, editor.get());
    menu.setMenuVisible(true, true);
    auto image = shot();
    keep(*image, "menu");
    Rect f = menu.menuFrame();
    int light = 0;
    // Walks a single row of pixels, 19 below the bar's top, and skips 10 at either end; light
    // pixels there come from letters crossing that row.
    for (int x = static_cast<int>(f.minX()) + 10; x < static_cast<int>(f.maxX()) - 10; ++x) {
        if (brightness(image->pixelAt(x, static_cast<int>(f.minY() + 19))) > 0.6f) ++light;
    }
    EXPECT_LT(brightness(image->pixelAt(static_cast<int>(f.minX()) + 4, static_cast<int>(f.minY()) + 19)),
              0.2f);
    EXPECT_GT(light, 10);  // white titles on the bar
    // The arrow points down at the target's centre.
    EXPECT_LT(brightness(image->pixelAt(350, static_cast<int>(f.maxY()) - 4)), 0.3f);
}
