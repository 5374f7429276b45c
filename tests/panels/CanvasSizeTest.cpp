// The canvas-size panel under a person's finger, opened from the page strip's "Canvas Size": the
// segments that show the page's preset, a preset or an orientation tapped, a slider dragged, and
// a size from a received file that lies outside the sliders' range.

#include <string>
#include <vector>

#include "panels/CanvasSizeViewController.h"
#include "platform/views/Label.h"
#include "platform/views/PopoverController.h"
#include "platform/views/SegmentedControl.h"
#include "platform/views/Slider.h"
#include "tests/app/PageStripFixture.h"

namespace wm::testing {
namespace {

// Opens the panel on a one-page project, works its controls by touch and compares what the panel
// shows with the page's own canvasSize.
class CanvasSizeTest : public PageStripFixture {
  protected:
    int pageCount() const override { return 1; }

    // Dereferences the controller without a check, so call openPanel first.
    CanvasSizeViewController& panel() const { return *vc().canvasSizeVC; }

    void openPanel(ui::Size pageSize) {
        // The size is set before the menu opens the panel, because the panel's first display is
        // part of what the tests check. A failed ASSERT here leaves only this helper, not the
        // calling test.
        page()->canvasSize = pageSize;
        choosePageMenu("Canvas Size");
        ASSERT_TRUE(vc().genericPopover->isPopoverVisible());
        ASSERT_EQ(vc().genericPopover->contentViewController(), vc().canvasSizeVC);
    }
    void tapSegment(ui::SegmentedControl& control, int segment) {
        const ui::Rect r = control.rectForSegment(segment);
        // The segment's rectangle is in the control's own coordinates; converting to nullptr gives
        // the window point that a touch needs.
        touches().tap(
            control.convertPointTo({r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}, nullptr));
        runFor(0.3);
    }
    // What a person reads off the panel.
    std::string shown() const {
        // Gives preset index, orientation index, whether orientation is enabled, and the labels,
        // such as "0 1 on 968x1338". An index of -1 means that nothing is selected.
        const CanvasSizeViewController& c = panel();
        return std::to_string(c.canvasSizeSegment->selectedSegmentIndex()) + " " +
               std::to_string(c.canvasOrientationSegment->selectedSegmentIndex()) +
               (c.canvasOrientationSegment->enabled() ? " on " : " off ") + c.widthLabel->text() + "x" +
               c.heightLabel->text();
    }
    std::string pageSize() const {
        // The cast drops fractions, so this suits preset sizes; the slider tests compare the
        // floats directly.
        return std::to_string(static_cast<int>(page()->canvasSize.width)) + "x" +
               std::to_string(static_cast<int>(page()->canvasSize.height));
    }
};

TEST_F(CanvasSizeTest, ThePanelShowsThePresetOfThePageAndTapsSetIt) {
    struct Step {
        const char* what;
        int segmentControl;  // 0 the presets, 1 the orientation
        int segment;
        const char* panelShows;
        const char* page;
    };
    openPanel({1338, 968});
    EXPECT_EQ(shown(), "0 0 on 1338x968");
    EXPECT_EQ(panel().widthSlider->minimumValue(), 968);
    // 3412 is twice 1706, the longest preset side, and the minimum 968 is the shortest one.
    EXPECT_EQ(panel().widthSlider->maximumValue(), 3412);
    // Each step starts from the state the last one left. The second shows that a new preset keeps
    // the tall orientation: 1706x1280 is set as 1280x1706.
    const std::vector<Step> steps = {
        {"tall", 1, 1, "0 1 on 968x1338", "968x1338"},
        {"large, still tall", 0, 2, "2 1 on 1280x1706", "1280x1706"},
        {"wide again", 1, 0, "2 0 on 1706x1280", "1706x1280"},
        {"medium", 0, 1, "1 0 on 1482x1112", "1482x1112"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        tapSegment(step.segmentControl == 0 ? *panel().canvasSizeSegment : *panel().canvasOrientationSegment,
                   step.segment);
        EXPECT_EQ(shown(), step.panelShows);
        EXPECT_EQ(pageSize(), step.page);
        // The sliders have to follow a tapped preset, or the next drag would start from an
        // outdated size.
        EXPECT_EQ(panel().widthSlider->value(), page()->canvasSize.width);
        EXPECT_EQ(panel().heightSlider->value(), page()->canvasSize.height);
    }
    // The page view is laid out at the new size.
    EXPECT_EQ(page()->bgCanvasImageView->frame().size, page()->canvasSize);
}

TEST_F(CanvasSizeTest, ASizeThatIsNoPresetSelectsNothingUntilAPresetIsTapped) {
    openPanel({2000, 1000});
    EXPECT_EQ(shown(), "-1 -1 off 2000x1000");
    tapSegment(*panel().canvasSizeSegment, 2);
    EXPECT_EQ(pageSize(), "1706x1280");
    // The preset enables the orientation control again but selects no side in it, and the size
    // comes out wide.
    EXPECT_EQ(shown(), "2 -1 on 1706x1280");
}

TEST_F(CanvasSizeTest, DraggingASliderSetsThatSideAndDeselectsThePresets) {
    openPanel({1338, 968});
    ui::Slider& slider = *panel().widthSlider;
    const ui::Rect thumb = slider.thumbRect();
    // The drag has to start on the thumb, so its centre is converted to a window point first.
    const ui::Point from = slider.convertPointTo(
        {thumb.origin.x + thumb.size.width / 2, thumb.origin.y + thumb.size.height / 2}, nullptr);
    touches().drag(from, {from.x + 60, from.y});
    runFor(0.3);
    // How far 60 points move the value depends on the track's length, so the result is read back
    // and compared with page and label.
    const float width = slider.value();
    EXPECT_GT(width, 1338);
    EXPECT_EQ(page()->canvasSize.width, width);
    EXPECT_EQ(page()->canvasSize.height, 968);
    char label[16];
    // The value may have a fraction, so the expected text is rounded to a whole number by the
    // format.
    std::snprintf(label, sizeof label, "%0.0f", width);
    EXPECT_EQ(panel().widthLabel->text(), label);
    EXPECT_EQ(panel().canvasSizeSegment->selectedSegmentIndex(), -1);
    EXPECT_FALSE(panel().canvasOrientationSegment->enabled());
}

// Only a received file gives such a size; the sliders show it clamped and a move writes that.
TEST_F(CanvasSizeTest, ASizeOutsideTheSlidersRangeIsClampedByTheNextMove) {
    openPanel({4000, 900});
    // The labels give the page's real size even where the sliders cannot reach it.
    EXPECT_EQ(shown(), "-1 -1 off 4000x900");
    EXPECT_EQ(panel().widthSlider->value(), 3412);
    EXPECT_EQ(panel().heightSlider->value(), 968);
    ui::Slider& slider = *panel().heightSlider;
    const ui::Rect thumb = slider.thumbRect();
    const ui::Point from = slider.convertPointTo(
        {thumb.origin.x + thumb.size.width / 2, thumb.origin.y + thumb.size.height / 2}, nullptr);
    touches().drag(from, {from.x + 30, from.y});
    runFor(0.3);
    // Only the height slider was moved, yet the width falls from 4000 to 3412, because a move
    // writes both sliders' values to the page.
    EXPECT_EQ(page()->canvasSize.width, 3412);
    EXPECT_GT(page()->canvasSize.height, 968);
}

}  // namespace
}  // namespace wm::testing
