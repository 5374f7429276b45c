/*
 * Drives an editable text view with simulated taps and typed keys, then reads back its text, focus
 * and scroll position. The fixture puts the view inside a row and gives it a delegate that logs
 * its calls in order, so a test can compare whole sequences. A tap has to come before typing,
 * because the tap is what gives the view focus.
 */
#include "platform/views/TextView.h"
#include "tests/platform/views/controls/ControlsFixture.h"

using controls_test::ControlsFixture;
using controls_test::Log;

namespace {

struct ViewDelegate : ui::TextViewDelegate {
    Log log;
    bool allowEnd = true;
    bool textViewShouldBeginEditing(ui::TextView&) override {
        log.push_back("shouldBegin");
        return true;
    }
    void textViewDidChange(ui::TextView& v) override { log.push_back("change:" + v.text()); }
    bool textViewShouldEndEditing(ui::TextView& v) override {
        log.push_back("shouldEnd:" + v.text());
        return allowEnd;
    }
    void textViewDidEndEditing(ui::TextView&) override { log.push_back("didEnd"); }
};

class TextViewEditing : public ControlsFixture {
  protected:
    // These initializers run while the fixture is being constructed, before SetUp, so add() is
    // called ahead of ControlsFixture::SetUp.
    std::shared_ptr<ui::View> row = add(std::make_shared<ui::View>(ui::Rect{0, 100, 300, 88}));
    std::shared_ptr<ui::TextView> textView = std::make_shared<ui::TextView>(ui::Rect{60, 15, 220, 60});
    std::shared_ptr<ViewDelegate> delegate = std::make_shared<ViewDelegate>();

    void SetUp() override {
        ControlsFixture::SetUp();
        textView->setText("Sticky");
        textView->setBackgroundColor(ui::Color::white(0.9f));
        textView->layer()->setCornerRadius(5);
        textView->delegate = delegate;
        row->addSubview(textView);
    }
};

}  // namespace

TEST_F(TextViewEditing, TypingAppendsAndReportsEveryChange) {
    // The row starts at y 100 and the text view at (60, 15) inside it, so its middle is (60 + 110,
    // 100 + 15 + 30) = (170, 145).
    touches.tap({170, 145});
    ASSERT_TRUE(textView->isEditing());
    harness.typeText(" note\nline\b");
    EXPECT_EQ(textView->text(), "Sticky note\nlin");
    // One shouldBegin plus one change for each of the 11 typed characters, with the newline and
    // the backspace counted too. Entry 6 is therefore the text just after the newline.
    ASSERT_EQ(delegate->log.size(), 1u + 11u);
    EXPECT_EQ(delegate->log[1], "change:Sticky ");
    EXPECT_EQ(delegate->log[6], "change:Sticky note\n");
    EXPECT_EQ(delegate->log.back(), "change:Sticky note\nlin");
    // setText from code is not a change the user made.
    textView->setText("Other");
    EXPECT_EQ(delegate->log.size(), 12u);
}

TEST_F(TextViewEditing, LeavingTheWindowAsksShouldEndAndEndsWhateverTheAnswer) {
    touches.tap({170, 145});
    harness.typeText("!");
    delegate->allowEnd = false;
    delegate->log.clear();
    // The refusal holds for an ordinary resign, which logs the first shouldEnd. Removing the row,
    // an ancestor of the text view, asks again but ends editing despite the same answer.
    EXPECT_FALSE(textView->resignFirstResponder());
    row->removeFromSuperview();
    EXPECT_FALSE(textView->isEditing());
    EXPECT_EQ(delegate->log, (Log{"shouldEnd:Sticky!", "shouldEnd:Sticky!", "didEnd"}));
    EXPECT_EQ(harness.app().firstResponder(), nullptr);
}

TEST_F(TextViewEditing, ANonEditableTextViewTakesNoFocus) {
    textView->editable = false;
    touches.tap({170, 145});
    EXPECT_FALSE(textView->isEditing());
    EXPECT_TRUE(delegate->log.empty());
}

TEST_F(TextViewEditing, LongTextWrapsAndScrollsToKeepTheCaretInSight) {
    touches.tap({170, 145});
    float before = textView->contentSize().height;
    // Nine lines cannot fit in a view 60 high, so the caret stays inside the bounds only if the
    // content scrolls.
    for (int i = 0; i < 8; ++i) harness.typeText("\nmore");
    EXPECT_GT(textView->contentSize().height, before + 50);
    ui::Rect caret = textView->caretRect();
    EXPECT_TRUE(textView->bounds().contains(caret.center()));
    EXPECT_GT(textView->contentOffset().y, 0);
}
