/*
 * Drives a scroll view with synthetic touches and checks who gets them: the scroll view, which
 * moves its offset and reports to its delegate, or the content under the finger. Two logs carry
 * the evidence, one filled by the delegate and one by a view placed in the content, and the tests
 * compare them in order. The outcome hangs on time and distance: a finger held still first hands
 * its touch to the content, while one that soon travels more than 10 points up or down scrolls.
 * The waits and step sizes are therefore part of what is tested.
 */
#include "platform/gestures/LongPressGestureRecognizer.h"
#include "platform/views/Button.h"
#include "platform/views/ScrollView.h"
#include "tests/platform/views/controls/ControlsFixture.h"

using controls_test::ControlsFixture;
using controls_test::Log;
using ui::Point;

namespace {

// Keeps delegate calls as text in the order they came, so that a test can compare the whole
// sequence at once.
struct ScrollLog : ui::ScrollViewDelegate {
    Log log;
    void scrollViewDidScroll(ui::ScrollView&) override {
        // A move can report many offsets, so a run of didScroll is kept as one entry. Another call
        // in between starts a new entry, which is why a fling shows didScroll both before and
        // after the release.
        if (log.empty() || log.back() != "didScroll") log.push_back("didScroll");
    }
    void scrollViewWillBeginDragging(ui::ScrollView&) override { log.push_back("willBeginDragging"); }
    void scrollViewDidEndDraggingWillDecelerate(ui::ScrollView&, bool d) override {
        log.push_back(d ? "didEndDragging:decelerate" : "didEndDragging");
    }
    void scrollViewWillBeginDecelerating(ui::ScrollView&) override { log.push_back("willBeginDecelerating"); }
    void scrollViewDidEndDecelerating(ui::ScrollView&) override { log.push_back("didEndDecelerating"); }
};

// Content that records its touches and keeps them, as the palette's buttons do.
struct Item : ui::View {
    // Not owned, and it must be set before the first touch, since the handlers use it without a
    // check.
    Log* log = nullptr;
    std::string name;
    void touchesBegan(const ui::TouchSet&, const ui::Event&) override { log->push_back(name + ":began"); }
    void touchesMoved(const ui::TouchSet&, const ui::Event&) override {
        // back() needs a log that is not empty. The began entry of the same touch sees to that, so
        // a test may clear the log between touches but not during one.
        if (log->back() != name + ":moved") log->push_back(name + ":moved");
    }
    void touchesEnded(const ui::TouchSet&, const ui::Event&) override { log->push_back(name + ":ended"); }
    void touchesCancelled(const ui::TouchSet&, const ui::Event&) override {
        log->push_back(name + ":cancelled");
    }
};

// A column like the page strip: 140 x 604 at (0, 70), 20 items of 85 points, 1715 high.
class ScrollDrags : public ControlsFixture {
  protected:
    std::shared_ptr<ui::ScrollView> scroll = add(std::make_shared<ui::ScrollView>(ui::Rect{0, 70, 140, 604}));
    std::shared_ptr<ScrollLog> delegate = std::make_shared<ScrollLog>();
    Log content;
    std::shared_ptr<Item> item;  // content (10, 25, 80, 60): window (10..90, 95..155)

    void SetUp() override {
        ControlsFixture::SetUp();
        scroll->setContentSize({140, 1715});
        scroll->delegate = delegate;
        item = std::make_shared<Item>();
        item->log = &content;
        item->name = "item";
        // Leaves the strip from x 90 to 140 free, so touches at x 120 meet the scroll view and not
        // the item.
        item->setFrame({10, 25, 80, 60});
        scroll->addSubview(item);
    }
    // Down, moves, a still finger for a moment (no fling), up.
    void slowDrag(Point from, Point to, int steps = 10, double holdFirst = 0) {
        touches.down(0, from);
        // With 0 the moves follow at once and can become a scroll. With 0.3 the content already
        // has the touch when the first move comes.
        touches.wait(holdFirst);
        for (int i = 1; i <= steps; ++i) {
            // Runs from 1/steps up to 1, so the last move lands on the end point and the lift adds
            // no travel.
            float t = static_cast<float>(i) / static_cast<float>(steps);
            touches.wait(1.0 / 60);
            touches.move(0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        touches.wait(0.1);
        touches.up(0, to);
    }
};

}  // namespace

TEST_F(ScrollDrags, AOneFingerDragMovesTheContentWithTheFinger) {
    slowDrag({120, 400}, {120, 200});
    // The first 10 points only tell a drag from a tap.
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 190}));
    EXPECT_EQ(delegate->log, (Log{"willBeginDragging", "didScroll", "didEndDragging"}));
    EXPECT_FALSE(scroll->isDragging());
    // A new touch loses its first 10 points again: 150 down counts as 140, and 190 - 140 = 50.
    slowDrag({120, 200}, {120, 350});
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 50}));
}

TEST_F(ScrollDrags, TheContentStaysWithinItsBoundsOnceTheFingerLifts) {
    struct Case {
        bool bounces;
        Point from, to;
        float duringDrag, afterwards;
    };
    // The furthest offset within the content, 1111.
    const float max = 1715 - 604;
    const std::vector<Case> cases{
        {true, {120, 200}, {120, 500}, -145, 0},   // past the top, at half speed
        {false, {120, 200}, {120, 500}, 0, 0},     // held at the top
        {false, {120, 650}, {120, 80}, 560, 560},  // within the content
        {true, {130, 650}, {120, 80}, 560, 560},   // the column does not move sideways
    };
    for (const auto& c : cases) {
        // Every case starts from the top, wherever the one before ended.
        scroll->setContentOffset({0, 0});
        scroll->bounces = c.bounces;
        touches.down(0, c.from);
        touches.wait(0.02);
        // One move covers the whole way. 300 down less the first 10 is 290, which counts half past
        // the top: -145. 570 up less 10 is 560.
        touches.move(0, c.to);
        EXPECT_NEAR(scroll->contentOffset().y, c.duringDrag, 0.01) << c.bounces << " " << c.from.x;
        // The finger rests so that the lift starts no fling, which would change the offset read
        // afterwards.
        touches.wait(0.2);
        touches.up(0, c.to);
        EXPECT_NEAR(scroll->contentOffset().y, c.afterwards, 0.01);
        EXPECT_EQ(scroll->contentOffset().x, 0);
    }
    // And at the far end.
    scroll->setContentOffset({0, max - 100});
    scroll->bounces = true;
    // From 1011, 500 up less 10 would lead to 1501, well past the end, so the offset has to come
    // back to 1111.
    slowDrag({120, 600}, {120, 100});
    EXPECT_FLOAT_EQ(scroll->contentOffset().y, max);
}

TEST_F(ScrollDrags, ATapPassesThroughToTheContentWhenTheFingerLifts) {
    touches.down(0, {50, 120});
    EXPECT_TRUE(content.empty());  // held back for a moment
    // 2 and 3 points of travel are too few for a drag, so the lift delivers the touch that was
    // held back, began and ended together.
    touches.up(0, {52, 123});
    EXPECT_EQ(content, (Log{"item:began", "item:ended"}));
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
    EXPECT_TRUE(delegate->log.empty());
}

TEST_F(ScrollDrags, AHeldFingerReachesTheContentAfterAMoment) {
    touches.down(0, {50, 120});
    touches.wait(0.2);
    EXPECT_EQ(content, (Log{"item:began"}));
    // Between 5 and 6 points from the start, so the item keeps the touch.
    touches.move(0, {55, 122});
    touches.up(0, {55, 122});
    EXPECT_EQ(content, (Log{"item:began", "item:moved", "item:ended"}));
}

TEST_F(ScrollDrags, AQuickDragScrollsWithoutTheContentNoticing) {
    // Steps of 3 points pass the 10-point limit at the fourth, some 0.07 s in, before the touch
    // would have gone to the item.
    slowDrag({50, 120}, {50, 20 + 70});
    EXPECT_TRUE(content.empty());
    EXPECT_GT(scroll->contentOffset().y, 0);
}

TEST_F(ScrollDrags, ADragAfterAHoldTakesTheTouchFromPlainContent) {
    // The first step is 28 points, past the limit at once, so the item is cancelled without a
    // moved before it.
    slowDrag({50, 120}, {50, 400}, 10, 0.3);
    EXPECT_EQ(content, (Log{"item:began", "item:cancelled"}));
    EXPECT_FLOAT_EQ(scroll->contentOffset().y, 0);  // dragged down from the top: springs back
    EXPECT_EQ(delegate->log.front(), "willBeginDragging");
}

TEST_F(ScrollDrags, AHeldButtonKeepsItsFinger) {
    // At offset 0 it covers y 270 to 346 in the window, so the drag below starts inside it and
    // ends outside.
    auto button = std::make_shared<ui::Button>(ui::Rect{35, 200, 102, 76});
    scroll->addSubview(button);
    Log events;
    controls_test::recordEvents(*button, events, "thumb");
    slowDrag({80, 300}, {80, 480}, 10, 0.3);
    EXPECT_EQ(controls_test::collapsed(events),
              (Log{"thumb:down", "thumb:dragInside", "thumb:dragOutside", "thumb:upOutside"}));
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
    EXPECT_TRUE(delegate->log.empty());

    // A quick one scrolls, and the button never hears of it.
    events.clear();
    slowDrag({80, 400}, {80, 150});
    EXPECT_TRUE(events.empty());
    EXPECT_GT(scroll->contentOffset().y, 200);
}

TEST_F(ScrollDrags, ASidewaysDragOfAColumnStaysWithTheContent) {
    // The content is as wide as the view, so 260 points sideways scroll nothing, and the 10 points
    // down are not enough to start a drag.
    slowDrag({60, 120}, {-200, 130}, 6);
    EXPECT_EQ(content, (Log{"item:began", "item:moved", "item:ended"}));
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
}

TEST_F(ScrollDrags, WithScrollingOffTheContentHasTheTouchAtOnce) {
    scroll->scrollEnabled = false;
    touches.down(0, {50, 120});
    // Checked without a wait: there is no scroll to hold the touch back for.
    EXPECT_EQ(content, (Log{"item:began"}));
    touches.move(0, {50, 400});
    touches.up(0, {50, 400});
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
}

TEST_F(ScrollDrags, AFlingGoesOnAfterTheFingerLifts) {
    touches.drag({120, 600}, {120, 300}, 6);  // lifted while still moving fast
    // 300 points less the first 10. Anything beyond this was added by the fling.
    float atRelease = 290;
    EXPECT_GT(scroll->contentOffset().y, atRelease);
    EXPECT_LE(scroll->contentOffset().y, 1715 - 604);
    EXPECT_TRUE(scroll->isDecelerating());
    EXPECT_EQ(delegate->log, (Log{"willBeginDragging", "didScroll", "didEndDragging:decelerate",
                                  "willBeginDecelerating", "didScroll"}));
    harness.runFor(0.5);
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_EQ(delegate->log.back(), "didEndDecelerating");
}

TEST_F(ScrollDrags, IndicatorsShowWhileTheContentMoves) {
    EXPECT_FALSE(scroll->indicatorsVisible());
    touches.down(0, {120, 400});
    touches.wait(0.02);
    touches.move(0, {120, 300});
    EXPECT_TRUE(scroll->indicatorsVisible());
    // Resting first rules out a fling, so the time that follows is there for the indicators to go.
    touches.wait(0.2);
    touches.up(0, {120, 300});
    harness.runFor(0.5);
    EXPECT_FALSE(scroll->indicatorsVisible());
}

TEST_F(ScrollDrags, OffsetsFromCode) {
    scroll->setContentOffset({0, 5000}, true);  // not clamped, as on the tablet
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 5000}));
    // Runs are merged in this log, so it shows that the move was reported and that no drag calls
    // came with it, not how often it was reported.
    EXPECT_EQ(delegate->log, (Log{"didScroll"}));
    scroll->setContentOffset({0, 0});
    // Already in sight: no move. Below: just enough to show it. Past the content: the end.
    scroll->scrollRectToVisible({35, 100, 102, 76}, false);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
    // The bottom edge decides: 1706 - 604 = 1102. The last call would need 1172 and stops at 1111.
    scroll->scrollRectToVisible({35, 1630, 102, 76}, true);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 1630 + 76 - 604}));
    scroll->scrollRectToVisible({35, 1700, 102, 76}, false);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 1715 - 604}));
    // The content moves in the window with the offset.
    EXPECT_EQ(item->convertPointTo({0, 0}, nullptr), (Point{10, 70 + 25 - (1715 - 604)}));
}

TEST_F(ScrollDrags, ALongPressOfAnAncestorAndADragExcludeEachOther) {
    // As the editor's controller has one on its view: a quarter-second press, no cancelling.
    std::vector<ui::GestureRecognizerState> presses;
    auto press = std::make_shared<ui::LongPressGestureRecognizer>(
        [&](ui::GestureRecognizer* r) { presses.push_back(r->state()); });
    press->minimumPressDuration = 0.25;
    // The item must still hear the end of its touch, as checked below.
    press->cancelsTouchesInView = false;
    window->addGestureRecognizer(press);

    // Held first: the press begins, and the drag that follows does not scroll.
    slowDrag({50, 120}, {50, 400}, 10, 0.3);
    // The 0.3 s hold outlasts the 0.25 s press, so the press has begun before the first move.
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
    EXPECT_EQ(presses.front(), ui::GestureRecognizerState::Began);
    EXPECT_EQ(content.front(), "item:began");
    EXPECT_EQ(content.back(), "item:ended");

    // Dragged first: the content scrolls, and holding still afterwards presses nothing.
    presses.clear();
    content.clear();
    touches.down(0, {120, 500});
    touches.wait(0.02);
    touches.move(0, {120, 300});
    // Twice the press duration, but the drag already owns the touch.
    touches.wait(0.5);
    touches.up(0, {120, 300});
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 190}));
    EXPECT_TRUE(presses.empty());
}
