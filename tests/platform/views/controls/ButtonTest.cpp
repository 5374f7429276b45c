/*
 * Checks how a button chooses its title, image and colors from its state, how it lays them out,
 * and how a tap reaches its action. Values are stored per state; a change of state looks them up
 * again and passes them to the title label and image view. The tests therefore compare both the
 * button's answers and what those two subviews hold.
 */
#include "platform/graphics/Image.h"
#include "platform/views/Button.h"
#include "tests/platform/views/controls/ControlsFixture.h"

using controls_test::ControlsFixture;
using ui::ControlStateDisabled;
using ui::ControlStateHighlighted;
using ui::ControlStateNormal;
using ui::ControlStateSelected;

namespace {

class ButtonStates : public ControlsFixture {};

}  // namespace

TEST_F(ButtonStates, EachStateShowsItsOwnValueOrFallsBackToNormal) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    auto normal = ui::Image::filled({10, 10}, ui::Color::red());
    auto pressed = ui::Image::filled({10, 10}, ui::Color::blue());
    // Without a state argument the value is stored for the normal state, the one that others fall
    // back to.
    button->setTitle("Lock");
    button->setTitle("Locked", ControlStateSelected);
    button->setImage(normal);
    button->setImage(pressed, ControlStateHighlighted);
    struct Case {
        bool highlighted, selected, enabled;
        const char* title;
        ui::ImagePtr image;
    };
    // Highlighted and selected together form a state of their own. Its values are not pieced
    // together from the two single states, so the fourth row shows "Lock" and not "Locked".
    const std::vector<Case> cases{
        {false, false, true, "Lock", normal},
        {true, false, true, "Lock", pressed},
        {false, true, true, "Locked", normal},
        // A combined state with nothing of its own shows the normal values.
        {true, true, true, "Lock", normal},
        {false, false, false, "Lock", normal},
    };
    // One button goes through the rows in turn, so the setters must also undo the look of the row
    // before.
    for (const auto& c : cases) {
        button->setHighlighted(c.highlighted);
        button->setSelected(c.selected);
        button->setEnabled(c.enabled);
        EXPECT_EQ(button->currentTitle(), c.title) << c.highlighted << c.selected << c.enabled;
        EXPECT_EQ(button->titleLabel()->text(), c.title);
        EXPECT_EQ(button->currentImage(), c.image);
        EXPECT_EQ(button->imageView()->image(), c.image);
    }
}

TEST_F(ButtonStates, ADisabledButtonWithoutDisabledLooksFadesItsTitleAndImage) {
    auto button = add(std::make_shared<ui::Button>(ui::Rect{10, 10, 120, 40}, ui::ButtonType::RoundedRect));
    button->setTitle("Cut");
    button->setImage(ui::Image::filled({8, 8}, ui::Color::black()));
    button->setEnabled(false);
    // The title fades through the alpha of its text color, the image through the alpha of its
    // view.
    EXPECT_LT(button->titleLabel()->textColor().a, 1.0f);
    EXPECT_LT(button->imageView()->alpha(), 1.0f);
    // A color set for the disabled state is used as given, without the fade, and takes effect at
    // once although the button is already disabled.
    button->setTitleColor(ui::Color::gray(), ControlStateDisabled);
    EXPECT_EQ(button->titleLabel()->textColor(), ui::Color::gray());
    button->setEnabled(true);
    EXPECT_EQ(button->imageView()->alpha(), 1.0f);
    EXPECT_EQ(button->titleColorForState(ControlStateNormal), button->titleLabel()->textColor());
}

TEST_F(ButtonStates, ImageAndTitleSitSideBySideInTheMiddle) {
    auto button = add(std::make_shared<ui::Button>(ui::Rect{0, 0, 200, 40}));
    button->setImage(ui::Image::filled({20, 20}, ui::Color::black()));
    button->setTitle("Go");
    // The subviews get their frames during layout, so it has to run before they are read.
    button->layoutIfNeeded();
    ui::Rect image = button->imageView()->frame();
    ui::Rect title = button->titleLabel()->frame();
    EXPECT_EQ(image.size, (ui::Size{20, 20}));
    // The image's right edge is the title's left edge, with no gap between them.
    EXPECT_FLOAT_EQ(image.maxX(), title.minX());
    // The space left over on both sides must match to within one point.
    EXPECT_NEAR(image.minX() - 0, 200 - title.maxX(), 1);
    EXPECT_FLOAT_EQ(image.midY(), 20);

    // An image larger than the button is held to its bounds.
    button->setImage(ui::Image::filled({300, 80}, ui::Color::black()));
    // With no title the image has the whole button to itself, and 300 x 80 is cut down to 200 x
    // 40.
    button->setTitle("");
    button->layoutIfNeeded();
    EXPECT_EQ(button->imageView()->frame(), (ui::Rect{0, 0, 200, 40}));
}

TEST_F(ButtonStates, TagsFindButtonsAndTapsReachTheirTargets) {
    auto panel = add(std::make_shared<ui::View>(ui::Rect{0, 0, 400, 100}));
    int pressed = -1;
    for (int i = 0; i < 4; ++i) {
        auto b = std::make_shared<ui::Button>(ui::Rect{static_cast<float>(i) * 100, 0, 90, 90});
        b->tag = 20 + i;
        b->addTarget(
            nullptr, [&](ui::Control& sender, const ui::Event*) { pressed = sender.tag; },
            ui::ControlEventTouchUpInside);
        panel->addSubview(b);
    }
    // Buttons start every 100 points and are 90 wide, so x = 245 falls in the one from 200 to 290,
    // with i = 2 and tag 22.
    touches.tap({245, 45});
    EXPECT_EQ(pressed, 22);
    EXPECT_EQ(panel->viewWithTag(23)->frame().minX(), 300);
}
