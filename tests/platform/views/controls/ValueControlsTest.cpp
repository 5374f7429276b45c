// Switches, segmented controls, page controls and the activity indicator, tapped as a person
// would.

#include "platform/views/ActivityIndicator.h"
#include "platform/views/PageControl.h"
#include "platform/views/SegmentedControl.h"
#include "platform/views/Switch.h"
#include "tests/platform/views/controls/ControlsFixture.h"

using controls_test::ControlsFixture;
using controls_test::Log;

namespace {

class ValueControls : public ControlsFixture {
  protected:
    Log log;
};

}  // namespace

// The handler reads the switch while the event is being sent, so the recorded values also prove
// that the new state is set before the target is called.
TEST_F(ValueControls, ATapFlipsASwitchAndSetOnFromCodeSendsNothing) {
    auto sw = add(std::make_shared<ui::Switch>(ui::Rect{100, 10, 50, 28}));
    std::vector<bool> seen;
    sw->addTarget(
        nullptr,
        [&](ui::Control& c, const ui::Event*) { seen.push_back(static_cast<ui::Switch&>(c).isOn()); },
        ui::ControlEventValueChanged);
    // The switch covers x 100 to 150 and y 10 to 38. The taps hit its middle, its left and its
    // right part, and each one flips it, so the side touched does not choose the state.
    touches.tap({125, 24});
    touches.tap({110, 30});
    touches.tap({140, 15});
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    // The switch is on after three taps, so this is a real change of value, yet the count of
    // events stays at 3.
    sw->setOn(false, true);
    EXPECT_FALSE(sw->isOn());
    EXPECT_EQ(seen.size(), 3u);
    // A finger that slides off before lifting flips nothing.
    touches.drag({125, 24}, {400, 300}, 3);
    EXPECT_FALSE(sw->isOn());
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(ValueControls, TappingASegmentSelectsItOnce) {
    auto seg =
        add(std::make_shared<ui::SegmentedControl>(std::vector<std::string>{"Small", "Medium", "Large"}));
    // Three segments share a width of 300, so each is 100 wide: x 99 still belongs to segment 0
    // and x 101 to segment 1.
    seg->setFrame({0, 100, 300, 40});
    // Nothing is selected until a tap or a call from code picks a segment.
    EXPECT_EQ(seg->selectedSegmentIndex(), ui::SegmentedControl::NoSegment);
    std::vector<int> seen;
    seg->addTarget(
        nullptr,
        [&](ui::Control& c, const ui::Event*) {
            seen.push_back(static_cast<ui::SegmentedControl&>(c).selectedSegmentIndex());
        },
        ui::ControlEventValueChanged);
    struct Tap {
        float x;
        int selected;
    };
    // Segment 2, segment 0, segment 0 again (no change, nothing sent), segment 1.
    for (Tap t : std::vector<Tap>{{250, 2}, {20, 0}, {99, 0}, {101, 1}}) {
        touches.tap({t.x, 120});
        EXPECT_EQ(seg->selectedSegmentIndex(), t.selected) << t.x;
    }
    // Four taps give three events, because the tap at 99 found segment 0 already selected.
    EXPECT_EQ(seen, (std::vector<int>{2, 0, 1}));

    // From code: any index that names no segment selects none, and nothing is sent.
    seg->setSelectedSegmentIndex(7);
    EXPECT_EQ(seg->selectedSegmentIndex(), ui::SegmentedControl::NoSegment);
    // Selecting 1 again gives the disabled check below a known start: a tap at 250 would otherwise
    // move the selection to segment 2.
    seg->setSelectedSegmentIndex(1);
    EXPECT_EQ(seen.size(), 3u);

    // Disabled: the taps go nowhere.
    seg->setEnabled(false);
    touches.tap({250, 120});
    EXPECT_EQ(seg->selectedSegmentIndex(), 1);
}

TEST_F(ValueControls, AMomentarySegmentedControlSendsEveryTap) {
    auto seg = add(std::make_shared<ui::SegmentedControl>(std::vector<std::string>{"A", "B"}));
    seg->setFrame({0, 0, 200, 40});
    // With this set, a tap on the segment already selected is sent as well, where an ordinary
    // control would stay silent. The index of the last tap can still be read afterwards.
    seg->momentary = true;
    int sent = 0;
    seg->addTarget(
        nullptr, [&](ui::Control&, const ui::Event*) { ++sent; }, ui::ControlEventValueChanged);
    touches.tap({150, 20});
    touches.tap({150, 20});
    EXPECT_EQ(sent, 2);
    EXPECT_EQ(seg->selectedSegmentIndex(), 1);
}

TEST_F(ValueControls, SegmentsCanBeInsertedAndRemovedKeepingTheSelection) {
    ui::SegmentedControl seg(std::vector<std::string>{"Landscape", "Portrait"});
    // The selection follows the segment, not its number. "Portrait" is selected at 1, and
    // inserting "Square" in front moves it to 2.
    seg.setSelectedSegmentIndex(1);
    seg.insertSegmentWithTitle("Square", 0, false);
    EXPECT_EQ(seg.selectedSegmentIndex(), 2);
    EXPECT_EQ(seg.titleForSegmentAtIndex(2), "Portrait");
    // Removing the selected segment clears the selection instead of passing it to a neighbour.
    // "Square" and "Landscape" remain.
    seg.removeSegmentAtIndex(2, false);
    EXPECT_EQ(seg.selectedSegmentIndex(), ui::SegmentedControl::NoSegment);
    EXPECT_EQ(seg.numberOfSegments(), 2);
    // An index past the end gives an empty title, so callers need no range check before asking.
    EXPECT_EQ(seg.titleForSegmentAtIndex(5), "");
}

TEST_F(ValueControls, APageControlStepsOnePageTowardTheTappedSide) {
    auto pages = add(std::make_shared<ui::PageControl>(ui::Rect{0, 653, 1024, 50}));
    pages->setNumberOfPages(3);
    std::vector<int> seen;
    pages->addTarget(
        nullptr,
        [&](ui::Control& c, const ui::Event*) {
            seen.push_back(static_cast<ui::PageControl&>(c).currentPage());
        },
        ui::ControlEventValueChanged);
    // Right, right, right again at the last page (no change), left.
    for (float x : {700.0f, 520.0f, 900.0f, 100.0f}) touches.tap({x, 678});
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(pages->currentPage(), 1);

    // A page past the end is held to the last one, here 2 of 0 to 2. Reducing the count pulls the
    // current page back into range in the same way.
    pages->setCurrentPage(9);
    EXPECT_EQ(pages->currentPage(), 2);
    pages->setNumberOfPages(1);
    EXPECT_EQ(pages->currentPage(), 0);
}

TEST_F(ValueControls, APageControlHiddenForASinglePageTakesNoTouches) {
    auto pages = add(std::make_shared<ui::PageControl>(ui::Rect{0, 0, 300, 40}));
    pages->setHidesForSinglePage(true);
    pages->setNumberOfPages(1);
    // With one page the control hides, and the hit test passes through to the window behind it.
    // Raising the count to two brings it back without another call.
    EXPECT_EQ(window->hitTest({150, 20}), window.get());
    pages->setNumberOfPages(2);
    EXPECT_EQ(window->hitTest({150, 20}), pages.get());
}

TEST_F(ValueControls, AnActivityIndicatorShowsOnlyWhileAnimatingUnlessToldOtherwise) {
    auto spinner = add(std::make_shared<ui::ActivityIndicator>(ui::ActivityIndicatorStyle::WhiteLarge));
    // No frame is given, so the size comes from the style.
    EXPECT_EQ(spinner->frame().size, (ui::Size{37, 37}));
    EXPECT_TRUE(spinner->hidden());
    spinner->startAnimating();
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_FALSE(spinner->hidden());
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->hidden());
    spinner->setHidesWhenStopped(false);
    // The earlier stop left the spinner hidden. It is shown again by hand, and with
    // hidesWhenStopped off the next stop leaves it in view.
    spinner->setHidden(false);
    spinner->startAnimating();
    spinner->stopAnimating();
    EXPECT_FALSE(spinner->hidden());
    // Drawn, it asks for one more frame; not drawn, it asks for nothing, so waits stay short.
    spinner->startAnimating();
    double before = ui::RunLoop::main().now();
    harness.runUntilIdle();
    // An unchanged clock means that the wait found no timed work from the spinner, although it is
    // animating.
    EXPECT_EQ(ui::RunLoop::main().now(), before);
    window->renderToImage();
    // Clearing the flag after drawing matters: a redraw found later must then have been asked for
    // by the running animation.
    ui::Window::clearNeedsRedraw();
    harness.runUntilIdle();
    EXPECT_TRUE(ui::Window::needsRedraw());
    EXPECT_LT(ui::RunLoop::main().now(), before + 0.2);
}
