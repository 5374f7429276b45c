#include <cmath>

#include "platform/views/Slider.h"
#include "tests/platform/views/controls/ControlsFixture.h"

using controls_test::ControlsFixture;
using ui::Point;

namespace {

// A slider 120 wide from x 170: its knob (23 across) travels over 97 points from x 181.5.
class SliderTouches : public ControlsFixture {
  protected:
    std::shared_ptr<ui::Slider> slider = add(std::make_shared<ui::Slider>(ui::Rect{170, 10, 120, 28}));
    std::vector<float> values;

    void SetUp() override {
        ControlsFixture::SetUp();
        slider->setMinimumValue(20);
        slider->setMaximumValue(120);
        slider->addTarget(
            nullptr, [this](ui::Control&, const ui::Event*) { values.push_back(slider->value()); },
            ui::ControlEventValueChanged);
    }
    float xFor(float value) const { return 181.5f + (value - 20) / 100 * 97; }
};

}  // namespace

TEST_F(SliderTouches, SetValueIsClampedAndSendsNothing) {
    const std::vector<std::pair<float, float>> cases{{50, 50}, {-5, 20},   {500, 120},
                                                     {20, 20}, {120, 120}, {std::nanf(""), 20}};
    for (auto [in, out] : cases) {
        slider->setValue(in);
        EXPECT_FLOAT_EQ(slider->value(), out) << in;
    }
    EXPECT_TRUE(values.empty());
    // A range that shrinks past the value takes it along.
    slider->setValue(100);
    slider->setMaximumValue(60);
    EXPECT_FLOAT_EQ(slider->value(), 60);
}

TEST_F(SliderTouches, DraggingTheKnobSendsEveryChangeAndStopsAtTheEnds) {
    slider->setValue(40);
    Point knob{xFor(40), 24};
    touches.down(0, knob);
    EXPECT_TRUE(values.empty());  // grabbing the knob does not move it
    touches.move(0, {xFor(60), 24});
    touches.move(0, {xFor(80), 30});
    touches.move(0, {900, 24});  // far past the end, and outside the control
    touches.move(0, {950, 24});  // no change: nothing sent
    touches.up(0, {950, 24});
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[0], 60, 0.01);
    EXPECT_NEAR(values[1], 80, 0.01);
    EXPECT_FLOAT_EQ(values[2], 120);
    EXPECT_FLOAT_EQ(slider->value(), 120);

    values.clear();
    touches.drag({xFor(120), 24}, {0, 24}, 5);
    EXPECT_FLOAT_EQ(slider->value(), 20);
    EXPECT_FLOAT_EQ(values.back(), 20);
}

TEST_F(SliderTouches, TouchingTheTrackMovesTheKnobThere) {
    slider->setValue(20);
    touches.tap({xFor(95), 24});
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 95, 0.01);
    // The knob is grabbed where the finger holds it: a drag moves it by the finger's travel.
    values.clear();
    touches.drag({xFor(95) + 5, 24}, {xFor(95) + 5 + 9.7f, 24}, 2);
    EXPECT_NEAR(slider->value(), 105, 0.01);
}

TEST_F(SliderTouches, ANonContinuousSliderSendsOnceWhenTheFingerLifts) {
    slider->continuous = false;
    touches.drag({xFor(20), 24}, {xFor(70), 24}, 6);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 70, 0.01);
    values.clear();
    touches.tap({xFor(70), 24});  // on the knob: no change, nothing sent
    EXPECT_TRUE(values.empty());
}

TEST_F(SliderTouches, FractionalValuesAreKept) {
    slider->setMinimumValue(968);
    slider->setMaximumValue(3412);
    slider->setValue(1500.4f);
    EXPECT_FLOAT_EQ(slider->value(), 1500.4f);
    touches.tap({289, 24});  // beyond where the knob can go
    EXPECT_FLOAT_EQ(slider->value(), 3412);
}
