// A few pixels of each control as the window draws them: enough to show that they draw their
// parts in their places, not a comparison of whole pictures.

#include "platform/views/Button.h"
#include "platform/views/PageControl.h"
#include "platform/views/ScrollView.h"
#include "platform/views/SegmentedControl.h"
#include "platform/views/Slider.h"
#include "platform/views/Switch.h"
#include "platform/views/TableView.h"
#include "platform/views/TextField.h"
#include "platform/views/Toolbar.h"
#include "platform/views/WebView.h"
#include "tests/platform/graphics/DrawingSupport.h"
#include "tests/platform/views/controls/ControlsFixture.h"

using controls_test::ControlsFixture;
using ui::Color;
using ui::testing::colorNear;
using ui::testing::darkPixels;

namespace {

// A mid grey, so that both the white faces and the darker parts of the controls stand out from it.
const Color kGround = Color::white(0.5f);
const Color kTint = Color::rgba(0.20f, 0.45f, 0.90f);

class ControlPixels : public ControlsFixture {
  protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        window->setBackgroundColor(kGround);
    }
    // Draws the window anew on each call. A picture taken earlier does not follow later changes,
    // so the tests take another after each step.
    ui::ImagePtr shot() { return window->renderToImage(); }
    Color at(const ui::ImagePtr& image, float x, float y) {
        // Window coordinates serve directly as pixel positions, and the cast drops the fraction:
        // 14.9 reads pixel 14.
        return image->pixelAt(static_cast<int>(x), static_cast<int>(y));
    }
    // Blue must exceed red by more than 0.3, which white and the greys never meet because their
    // channels are equal.
    static bool bluish(Color c) { return c.b > c.r + 0.3f && c.a > 0.9f; }
};

// Serves five rows and builds a new cell on each request. Row 0 has a title of its own, and the
// others share one.
struct OneRow : ui::TableViewDataSource {
    int tableViewNumberOfRowsInSection(ui::TableView&, int) override { return 5; }
    ui::TableViewCellPtr tableViewCellForRowAtIndexPath(ui::TableView&, ui::IndexPath ip) override {
        auto cell = std::make_shared<ui::TableViewCell>();
        cell->textLabel()->setText(ip.row == 0 ? "Go to project view" : "Project");
        return cell;
    }
};

}  // namespace

TEST_F(ControlPixels, ARoundedButtonDrawsAWhiteFaceWithItsTitleAndTurnsBlueWhilePressed) {
    auto button = add(std::make_shared<ui::Button>(ui::Rect{20, 20, 160, 40}, ui::ButtonType::RoundedRect));
    button->setTitle("Delete");
    auto image = shot();
    // Five points inside the left edge at 20: past the border and still left of the title. The
    // next sample, at 10, lies outside the button.
    EXPECT_TRUE(colorNear(at(image, 25, 40), Color::whiteColor()));
    EXPECT_TRUE(colorNear(at(image, 10, 40), kGround));
    EXPECT_FALSE(colorNear(at(image, 20, 40), Color::whiteColor(), 0.05f));  // the border
    EXPECT_GT(darkPixels(*image, 60, 25, 140, 55).count, 20);                // the title
    // The finger stays down while the picture is taken, since the highlight lasts only as long as
    // the press.
    touches.down(0, {100, 40});
    image = shot();
    EXPECT_TRUE(bluish(at(image, 30, 40)));
    touches.up(0, {100, 40});
}

TEST_F(ControlPixels, AStretchableBackgroundKeepsItsCorners) {
    // 30 x 30 red with a 10-point blue frame; stretched to 200 x 60 the frame stays 10 wide.
    ui::beginImageContext({30, 30});
    // Valid between the begin and end calls around it, so the picture has to be taken from the
    // context before it ends.
    ui::GraphicsContext* ctx = ui::currentContext();
    ctx->setFillColor(Color::blue());
    ctx->fillRect({0, 0, 30, 30});
    ctx->setFillColor(Color::red());
    // Red covers the middle 10 x 10 and leaves the blue from the first fill as a frame 10 wide on
    // every side.
    ctx->fillRect({10, 10, 10, 10});
    auto picture = ui::imageFromCurrentImageContext();
    ui::endImageContext();
    auto button = add(std::make_shared<ui::Button>(ui::Rect{0, 0, 200, 60}));
    // Plain scaling from 30 to 200 would widen the frame to about 67 points and turn x = 14 blue.
    // Red there, and at 186, shows that the frame kept its width of 10.
    button->setBackgroundImage(picture->stretchable(10, 10));
    auto image = shot();
    EXPECT_TRUE(colorNear(at(image, 5, 30), Color::blue()));
    EXPECT_TRUE(colorNear(at(image, 14, 30), Color::red()));
    EXPECT_TRUE(colorNear(at(image, 186, 30), Color::red()));
    EXPECT_TRUE(colorNear(at(image, 195, 30), Color::blue()));
}

TEST_F(ControlPixels, ASliderFillsItsTrackUpToTheKnob) {
    auto slider = add(std::make_shared<ui::Slider>(ui::Rect{0, 0, 220, 28}));
    slider->setValue(0.5f);
    auto image = shot();
    // The slider sits at the window's origin, so its own coordinates are also those of the
    // picture.
    ui::Rect knob = slider->thumbRect();
    EXPECT_TRUE(bluish(at(image, 40, 14)));                                  // left of the knob
    EXPECT_TRUE(colorNear(at(image, 180, 14), Color::white(0.80f), 0.03f));  // right of it
    EXPECT_TRUE(colorNear(at(image, knob.midX(), knob.midY()), Color::white(0.96f), 0.06f));
    EXPECT_TRUE(colorNear(at(image, 70, 3), kGround));  // above the track
}

TEST_F(ControlPixels, ASwitchShowsWhichWayItIsSwitched) {
    auto sw = add(std::make_shared<ui::Switch>(ui::Rect{10, 10, 94, 27}));
    auto image = shot();
    EXPECT_TRUE(colorNear(at(image, 20, 23), Color::white(0.96f), 0.06f));  // the knob, on the left
    EXPECT_FALSE(bluish(at(image, 90, 23)));
    // The next picture already shows the knob at its new place, with no time run in between.
    sw->setOn(true);
    image = shot();
    EXPECT_TRUE(bluish(at(image, 18, 15)));
    EXPECT_TRUE(colorNear(at(image, 92, 23), Color::white(0.96f), 0.06f));  // the knob, on the right
}

TEST_F(ControlPixels, TheSelectedSegmentIsFilledWithTheTint) {
    // Two segments share the 200 points, so x = 10 is in "Small" and x = 190 in "Large", both near
    // the outer ends and clear of the titles.
    auto seg = add(std::make_shared<ui::SegmentedControl>(std::vector<std::string>{"Small", "Large"}));
    seg->setFrame({0, 0, 200, 30});
    seg->setSelectedSegmentIndex(1);
    // A dark tint lets the title of the unselected segment, drawn in that tint, be counted as dark
    // pixels.
    seg->setTintColor(Color::darkGray());
    auto image = shot();
    EXPECT_TRUE(colorNear(at(image, 10, 15), Color::whiteColor()));
    EXPECT_TRUE(colorNear(at(image, 190, 15), Color::darkGray()));
    EXPECT_GT(darkPixels(*image, 20, 5, 90, 25).count, 10);  // "Small" in the tint
}

TEST_F(ControlPixels, ATextFieldDrawsItsBorderTextAndCaret) {
    auto field = add(std::make_shared<ui::TextField>(ui::Rect{10, 10, 220, 28}));
    field->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    field->setPlaceholder("web address");
    auto image = shot();
    EXPECT_TRUE(colorNear(at(image, 200, 24), Color::whiteColor()));
    // The box lies two points inside the field, which runs from 10 to 230 and 10 to 38, to keep
    // the border out of the count.
    EXPECT_EQ(darkPixels(*image, 12, 12, 228, 36).count, 0);  // the placeholder is light grey
    // The tap starts editing, which brings up the caret and makes the field the receiver of the
    // typed text.
    touches.tap({120, 24});
    image = shot();
    // Empty and editing: the caret stands at the left, blue.
    EXPECT_TRUE(bluish(at(image, 19, 24)));
    harness.typeText("Home");
    image = shot();
    EXPECT_GT(darkPixels(*image, 16, 12, 80, 36).count, 20);
}

TEST_F(ControlPixels, TableRowsAreSeparatedAndTheSelectedRowIsLit) {
    auto table = add(std::make_shared<ui::TableView>(ui::Rect{0, 0, 300, 300}));
    // The local pointer keeps the data source alive while the pictures are taken.
    auto rows = std::make_shared<OneRow>();
    table->setDataSource(rows);
    table->selectRowAtIndexPath(ui::IndexPath{0, 1}, false);
    auto image = shot();
    // The sample points fit rows 44 high: row 0 ends with its separator at y = 43, and the middle
    // of row 1 is 44 + 22 = 66.
    EXPECT_TRUE(colorNear(at(image, 150, 43), Color::white(0.88f), 0.02f));  // separator under row 0
    EXPECT_TRUE(colorNear(at(image, 290, 20), Color::whiteColor()));
    EXPECT_TRUE(bluish(at(image, 290, 66)));                 // row 1, selected
    EXPECT_GT(darkPixels(*image, 0, 0, 300, 43).count, 50);  // row 0's title
}

TEST_F(ControlPixels, AToolbarIsShadedAndShowsItsItems) {
    auto bar = add(std::make_shared<ui::Toolbar>(ui::Rect{0, 0, 400, 44}));
    bar->setItems({std::make_shared<ui::BarButtonItem>("Projects", ui::BarButtonItemStyle::Bordered)});
    auto image = shot();
    // Taken to the right of the item, three points from the top and three from the bottom of the
    // 44-point bar, so that only the shading is compared.
    Color top = at(image, 300, 3), bottom = at(image, 300, 41);
    EXPECT_GT(top.r, bottom.r + 0.1f);
    // The white title on the bordered button.
    int light = 0;
    // Counts nearly white pixels in a 70 x 15 box over the item. A minimum count shows that a
    // title is there without fixing the shape of its letters.
    for (int y = 15; y < 30; ++y)
        for (int x = 10; x < 80; ++x) light += at(image, x, y).r > 0.9f ? 1 : 0;
    EXPECT_GT(light, 20);
}

TEST_F(ControlPixels, APageControlLightsTheCurrentDot) {
    auto pages = add(std::make_shared<ui::PageControl>(ui::Rect{0, 0, 200, 40}));
    pages->setNumberOfPages(3);
    // Pages count from 0, so 2 is the last of the three dots, at 84 + 2 * 16 = 116.
    pages->setCurrentPage(2);
    auto image = shot();
    // Dots 16 apart centred on x 100: their middles at 84, 100 and 116.
    EXPECT_TRUE(colorNear(at(image, 116, 20), Color::whiteColor(), 0.05f));
    EXPECT_LT(at(image, 84, 20).r, 0.8f);
    // Together with the check above, this keeps the other dots between ground and white: lighter
    // than 0.55 but below 0.8.
    EXPECT_GT(at(image, 84, 20).r, kGround.r + 0.05f);
    EXPECT_TRUE(colorNear(at(image, 60, 20), kGround));
}

TEST_F(ControlPixels, ScrollIndicatorsShowOnlyWhileScrolling) {
    auto scroll = add(std::make_shared<ui::ScrollView>(ui::Rect{0, 0, 140, 300}));
    // The content is as wide as the view and four times as high, so there is room to scroll
    // vertically only.
    scroll->setContentSize({140, 1200});
    // Looks at the rightmost 12 points, from x = 128 to 140, where the vertical indicator appears.
    auto indicator = [&](const ui::ImagePtr& image) { return darkPixels(*image, 128, 0, 140, 300).count; };
    EXPECT_EQ(indicator(shot()), 0);
    touches.down(0, {70, 250});
    touches.wait(0.02);
    // The finger has moved up by 100 points and is still down, so the picture is taken in the
    // middle of the scroll.
    touches.move(0, {70, 150});
    EXPECT_GT(indicator(shot()), 50);
    touches.wait(0.2);
    touches.up(0, {70, 150});
    // Half a second passes after the lift before the indicator has to be gone.
    harness.runFor(0.5);
    EXPECT_EQ(indicator(shot()), 0);
}

TEST_F(ControlPixels, AWebViewShowsItsText) {
    auto web = add(std::make_shared<ui::WebView>(ui::Rect{0, 0, 300, 200}));
    auto image = shot();
    EXPECT_EQ(darkPixels(*image, 0, 0, 300, 200).count, 0);
    // The text is ready for the very next picture. The heading is looked for in the top 30 points
    // and the paragraph from 40 to 70, which also shows that they are stacked.
    web->loadHTMLString("<h1>Sign up</h1><p>for the newsletter</p>", "");
    image = shot();
    EXPECT_GT(darkPixels(*image, 0, 0, 300, 30).count, 30);
    EXPECT_GT(darkPixels(*image, 0, 40, 300, 70).count, 30);
}
