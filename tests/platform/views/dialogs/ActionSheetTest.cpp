/*
 * Shows action sheets from a view, a rect and a bar item, and checks which button index the
 * delegate hears about and when. Answering with a button reports a click and then a dismissal,
 * while a touch outside, a replacing sheet or a dismissal from code reports the dismissal alone.
 * The delegate's log holds these calls in order, and the fixture's own log shows touches that
 * reached the views beneath. Two builder functions supply a sheet with a cancel button and one
 * without.
 */
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "platform/views/ActionSheet.h"
#include "platform/views/PopoverController.h"

using dialogs_test::Log;
using ui::ActionSheet;

namespace {

struct Delegate : ui::ActionSheetDelegate {
    Log log;
    // Runs after the dismissal is logged, so a test can show another sheet from inside the
    // callback.
    std::function<void(ActionSheet*, int)> onDismiss;
    void actionSheetClickedButtonAtIndex(ActionSheet* s, int i) override {
        // The suffix appears if the sheet is still on screen when the click is reported. Expected
        // logs leave it out, which makes them fail if the order of hiding and reporting changes.
        log.push_back(s->title + " clicked " + std::to_string(i) + (s->isVisible() ? " (still shown)" : ""));
    }
    void actionSheetDidDismissWithButtonIndex(ActionSheet* s, int i) override {
        log.push_back(s->title + " dismissed " + std::to_string(i));
        if (onDismiss) onDismiss(s, i);
    }
};

// The empty string leaves out the destructive button, so the four others take 0 to 3 and Cancel is
// 4.
std::shared_ptr<ActionSheet> exportPage(ui::ActionSheetDelegate* d) {
    return std::make_shared<ActionSheet>(
        "Export Page", d, "Cancel", "",
        std::vector<std::string>{"Save to Photo Library", "Email as PNG", "Email as PDF", "Email as BMML"});
}

// Has neither a cancel nor a destructive button, so its cancel index is -1.
std::shared_ptr<ActionSheet> selectTheme(ui::ActionSheetDelegate* d) {
    return std::make_shared<ActionSheet>("Select Theme", d, "", "",
                                         std::vector<std::string>{"Classic", "Riridu"});
}

// A minimal anchor that returns whatever the test sets. The view is held by a raw pointer, so it
// has to outlive the item's use.
struct Item : ui::PopoverAnchor {
    ui::View* bar = nullptr;
    ui::Rect rect;
    ui::View* anchorView() const override { return bar; }
    ui::Rect anchorRect() const override { return rect; }
};

using Sheets = dialogs_test::DialogTest;

}  // namespace

TEST(ActionSheetButtons, DestructiveFirstThenTheOthersThenCancel) {
    ActionSheet page("Export Page", nullptr, "Cancel", "", {"Save", "PNG", "PDF", "BMML"});
    EXPECT_EQ(page.cancelButtonIndex, 4);
    EXPECT_EQ(page.destructiveButtonIndex, -1);
    EXPECT_EQ(page.buttonTitleAtIndex(4), "Cancel");
    // With all three kinds present, Delete is 0, Duplicate is 1 and Cancel is 2. A missing kind
    // has index -1 and shifts the ones after it down.
    ActionSheet del("Page", nullptr, "Cancel", "Delete", {"Duplicate"});
    EXPECT_EQ(del.destructiveButtonIndex, 0);
    EXPECT_EQ(del.firstOtherButtonIndex(), 1);
    EXPECT_EQ(del.cancelButtonIndex, 2);
    ActionSheet theme("Select Theme", nullptr, "", "", {"Classic", "Riridu"});
    EXPECT_EQ(theme.cancelButtonIndex, -1);
    EXPECT_EQ(theme.numberOfButtons(), 2);
}

TEST_F(Sheets, AnsweredWithTheTappedIndexAfterTheSheetIsGone) {
    Delegate d;
    auto sheet = exportPage(&d);
    sheet->showInView(background.get());
    ASSERT_EQ(ui::testing::visibleActionSheet(), sheet);
    // Shown in a view: centred on it, without an arrow.
    auto frame = sheet->superview();
    ASSERT_TRUE(frame);
    EXPECT_NEAR(frame->frame().midX(), 512, 0.5);
    EXPECT_NEAR(frame->frame().midY(), 384, 0.5);
    ASSERT_TRUE(ui::testing::answerActionSheet(1));
    EXPECT_EQ(d.log, (Log{"Export Page clicked 1", "Export Page dismissed 1"}));
    EXPECT_EQ(ui::testing::visibleActionSheet(), nullptr);
    EXPECT_EQ(sheet->window(), nullptr);

    // The same sheet can be shown again once it has been dismissed.
    sheet->showInView(background.get());
    ASSERT_TRUE(ui::testing::answerActionSheet(sheet->cancelButtonIndex));
    EXPECT_EQ(d.log.back(), "Export Page dismissed 4");
}

TEST_F(Sheets, ATouchOutsideReportsTheCancelIndexButNoTap) {
    struct Case {
        // Sheets are built by function pointer so that each round gets a new sheet tied to its own
        // delegate and an empty log.
        std::shared_ptr<ActionSheet> (*make)(ui::ActionSheetDelegate*);
        Log expected;
    };
    const Case cases[] = {
        {exportPage, {"Export Page dismissed 4"}},
        {selectTheme, {"Select Theme dismissed -1"}},
    };
    for (const auto& c : cases) {
        Delegate d;
        auto sheet = c.make(&d);
        sheet->showInView(background.get());
        // The point is far from the sheet, which is centred on the view. The reported index is the
        // sheet's cancel index, so it is -1 where there is no cancel button.
        fingers.tap({20, 20});
        EXPECT_EQ(d.log, c.expected);
        EXPECT_FALSE(sheet->isVisible());
        EXPECT_TRUE(log.empty());  // the touch went to the sheet, not the view beneath
    }
}

TEST_F(Sheets, FromARectOrABarItem) {
    Delegate d;
    auto sheet = selectTheme(&d);
    // The rect ends at y 740 in a view about 768 high, which leaves too little room underneath.
    // The sheet goes above it, with its lower edge at 700 or higher and its arrow pointing down.
    sheet->showFromRect({500, 700, 40, 40}, background.get(), true);
    auto frame = std::dynamic_pointer_cast<ui::PopoverFrameView>(sheet->superview()->sharedView());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->arrowDirection(), ui::PopoverArrowDirectionDown);  // no room below
    EXPECT_LE(frame->frame().maxY(), 700);
    ASSERT_TRUE(ui::testing::answerActionSheet(0));
    EXPECT_EQ(d.log, (Log{"Select Theme clicked 0", "Select Theme dismissed 0"}));

    auto bar = std::make_shared<dialogs_test::NotingView>();
    bar->log = &log;
    bar->name = "bar";
    bar->setFrame({0, 0, 1024, 44});
    background->addSubview(bar);
    Item item;
    item.bar = bar.get();
    item.rect = {800, 0, 44, 44};
    sheet->showFromBarButtonItem(item, true);
    frame = std::dynamic_pointer_cast<ui::PopoverFrameView>(sheet->superview()->sharedView());
    EXPECT_EQ(frame->arrowDirection(), ui::PopoverArrowDirectionUp);
    // Unlike a touch elsewhere outside the sheet, one on the bar it was shown from reaches the bar
    // and leaves the sheet open.
    fingers.tap({100, 20});  // the bar's other items stay pressable
    EXPECT_EQ(log, (Log{"bar.began", "bar.ended"}));
    EXPECT_TRUE(sheet->isVisible());
}

TEST_F(Sheets, OneAtATimeAndAHandlerMayShowTheNext) {
    Delegate d;
    auto first = exportPage(&d);
    auto second = selectTheme(&d);
    first->showInView(background.get());
    second->showInView(background.get());
    // Showing the second sheet dismisses the first with its cancel index, without a click.
    EXPECT_EQ(d.log, Log{"Export Page dismissed 4"});
    EXPECT_EQ(ui::testing::visibleActionSheet(), second);

    d.onDismiss = [&](ActionSheet* s, int) {
        // The check on s matters: first's own dismissal below also comes through here, and without
        // the check it would be shown again at once.
        if (s == second.get()) first->showInView(background.get());
    };
    ASSERT_TRUE(ui::testing::answerActionSheet(1));
    EXPECT_EQ(ui::testing::visibleActionSheet(), first);
    first->dismissWithClickedButtonIndex(2, false);
    EXPECT_EQ(d.log.back(), "Export Page dismissed 2");
    // The two dismissals stand next to each other in the log, so dismissing from code added no
    // click between them.
    EXPECT_EQ(d.log[d.log.size() - 2], "Select Theme dismissed 1");
    EXPECT_EQ(ui::testing::visibleActionSheet(), nullptr);
}

TEST_F(Sheets, ASheetLetGoOfByEveryoneIsFreed) {
    // A weak pointer watches the sheet without keeping it alive. The inner block drops the test's
    // own reference, so a sheet still alive after settle() would be held by something else.
    std::weak_ptr<ActionSheet> weak;
    {
        Delegate d;
        auto sheet = exportPage(&d);
        weak = sheet;
        sheet->showInView(background.get());
        ASSERT_TRUE(ui::testing::answerActionSheet(0));
    }
    settle();
    EXPECT_TRUE(weak.expired());
}
