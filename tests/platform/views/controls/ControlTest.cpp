/*
 * Checks how a control turns touches into events and delivers them to its targets. The fixture
 * gives one button two recording targets that write to a shared log; the tests play gestures, then
 * compare the log with the expected order. Further tests cover highlighting, removal of targets, a
 * disabled control, a control removed by its own action, and events sent from code.
 */
#include <functional>

#include "platform/views/Button.h"
#include "platform/views/Event.h"
#include "tests/platform/views/controls/ControlsFixture.h"

using controls_test::ControlsFixture;
using controls_test::Log;
using ui::Point;

namespace {

// A plain view that records the touches reaching it. The log pointer starts out null and is used
// unchecked, so it must be set before a touch can arrive.
struct TouchLog : ui::View {
    Log* log = nullptr;
    void touchesBegan(const ui::TouchSet&, const ui::Event&) override { log->push_back("behind:began"); }
    void touchesEnded(const ui::TouchSet&, const ui::Event&) override { log->push_back("behind:ended"); }
};

// Each event must reach target a, then target b; returns the events once each, repeats folded.
Log eventsInPairs(const Log& log) {
    Log events;
    EXPECT_EQ(log.size() % 2, 0u);
    // Steps through the log two entries at a time. The bound on i + 1 keeps an odd last entry from
    // being read past; the size check above has already reported it.
    for (size_t i = 0; i + 1 < log.size(); i += 2) {
        EXPECT_EQ(log[i].substr(0, 2), "a:") << i;
        EXPECT_EQ(log[i + 1], "b:" + log[i].substr(2)) << i;
        std::string e = log[i].substr(2);
        // Only neighbours are folded: several moves inside give one "dragInside", but inside,
        // outside, inside stays three events.
        if (events.empty() || events.back() != e) events.push_back(e);
    }
    return events;
}

class ControlEvents : public ControlsFixture {
  protected:
    // Made before SetUp runs, which then attaches the recorders to it.
    std::shared_ptr<ui::Button> button = add(std::make_shared<ui::Button>(ui::Rect{100, 100, 200, 50}));
    Log log;
    // Only the addresses matter; they tell the two targets apart when one is removed.
    int a = 0, b = 0;  // target identities

    void SetUp() override {
        ControlsFixture::SetUp();
        controls_test::recordEvents(*button, log, "a", &a);
        controls_test::recordEvents(*button, log, "b", &b);
    }
};

}  // namespace

TEST_F(ControlEvents, GesturesSendTheirEventsInOrderToEveryTargetInTheOrderAdded) {
    // The button covers 100 to 300 by 100 to 150, so "nearby" is still on it and "outside" is far
    // off.
    const Point inside{200, 125}, nearby{250, 130}, outside{600, 500};
    struct Case {
        const char* name;
        // The gestures capture the points above, which a plain function pointer could not do.
        std::function<void(ui::testing::TouchDriver&)> gesture;
        Log expected;
    };
    const std::vector<Case> cases{
        {"tap", [&](auto& t) { t.tap(inside); }, {"down", "upInside"}},
        {"drag within", [&](auto& t) { t.drag(inside, nearby, 4); }, {"down", "dragInside", "upInside"}},
        {"drag out and lift outside",
         [&](auto& t) {
             t.down(0, inside);
             t.move(0, nearby);
             t.move(0, outside);
             t.up(0, outside);
         },
         {"down", "dragInside", "dragOutside", "upOutside"}},
        {"drag out and back in",
         [&](auto& t) {
             t.down(0, inside);
             t.move(0, outside);
             t.move(0, nearby);
             t.up(0, nearby);
         },
         {"down", "dragOutside", "dragInside", "upInside"}},
        {"cancelled",
         [&](auto& t) {
             t.down(0, inside);
             t.cancel(0, inside);
         },
         {"down", "cancel"}},
    };
    // The same button plays every gesture, so one that left it highlighted or tracking would spoil
    // the next.
    for (const auto& c : cases) {
        log.clear();
        c.gesture(touches);
        EXPECT_EQ(eventsInPairs(log), c.expected) << c.name;
        EXPECT_FALSE(button->highlighted()) << c.name;
        EXPECT_FALSE(button->isTracking()) << c.name;
    }
}

TEST_F(ControlEvents, HighlightedOnlyWhileTheFingerIsDownInside) {
    touches.down(0, {150, 120});
    EXPECT_TRUE(button->highlighted());
    EXPECT_EQ(button->state(), ui::ControlStateHighlighted);
    // This is 150 points below the button. The highlight goes, but the touch still belongs to the
    // control, so moving back in lights it again.
    touches.move(0, {150, 300});
    EXPECT_FALSE(button->highlighted());
    touches.move(0, {160, 120});
    EXPECT_TRUE(button->highlighted());
    touches.up(0, {160, 120});
    EXPECT_FALSE(button->highlighted());
}

TEST_F(ControlEvents, RemovingATargetDropsOnlyItsActionsForThoseEvents) {
    // Drops "a" for touch down alone, so its entry for the lift inside still appears.
    button->removeTarget(&a, ui::ControlEventTouchDown);
    touches.tap({200, 125});
    EXPECT_EQ(log, (Log{"b:down", "a:upInside", "b:upInside"}));

    log.clear();
    // A null target stands for every target, and together with the full event mask this clears the
    // button.
    button->removeTarget(nullptr, ui::ControlEventAllEvents);
    EXPECT_EQ(button->allControlEvents(), 0u);
    touches.tap({200, 125});
    EXPECT_TRUE(log.empty());
}

TEST_F(ControlEvents, ADisabledControlTakesNoTouchesAndTheViewBehindGetsThem) {
    auto behind = std::make_shared<TouchLog>();
    behind->log = &log;
    behind->setFrame({0, 0, 1024, 768});
    // Index 0 puts the view beneath the button, although it covers the whole area.
    window->insertSubview(behind, 0);
    button->setEnabled(false);
    EXPECT_EQ(button->state(), ui::ControlStateDisabled);
    touches.tap({200, 125});
    EXPECT_EQ(log, (Log{"behind:began", "behind:ended"}));

    log.clear();
    button->setEnabled(true);
    touches.tap({200, 125});
    EXPECT_EQ(log, (Log{"a:down", "b:down", "a:upInside", "b:upInside"}));
}

TEST_F(ControlEvents, AnActionMayTakeTheControlAwayMidDelivery) {
    auto other = add(std::make_shared<ui::Button>(ui::Rect{400, 100, 100, 50}));
    other->addTarget(
        nullptr, [](ui::Control& c, const ui::Event*) { c.removeFromSuperview(); },
        ui::ControlEventTouchUpInside);
    // Added after the removing action and therefore run after it, which shows that delivery goes
    // on.
    controls_test::recordEvents(*other, log, "later");
    std::weak_ptr<ui::Button> weak = other;
    // The window's hierarchy is now what keeps the button alive, and the weak pointer tells when
    // it is gone.
    other.reset();
    touches.tap({450, 125});
    // The actions after the one that removed it still ran, on a living control, which went after.
    EXPECT_EQ(log, (Log{"later:down", "later:upInside"}));
    EXPECT_TRUE(weak.expired());
}

TEST_F(ControlEvents, ActionsSentFromCodeCarryNoEvent) {
    // Starts as a non-null address that is never dereferenced, so finding null afterwards proves
    // that the action ran and was given no event.
    const ui::Event* seen = reinterpret_cast<const ui::Event*>(1);
    button->addTarget(
        nullptr, [&](ui::Control&, const ui::Event* e) { seen = e; }, ui::ControlEventValueChanged);
    button->sendActionsForControlEvents(ui::ControlEventValueChanged);
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(log, (Log{"a:valueChanged", "b:valueChanged"}));
}
