/*
 * Follows a text field through focus, typing and the end of editing, by way of the calls its
 * delegate receives. Taps give focus, the harness types character by character, and the delegate
 * writes each call to a log before it answers, so refused requests are in the log too. Its flags
 * let a test refuse the beginning, the end or a change. The tests cover the ways editing can end:
 * return, another field, removal from the window and a touch outside a popover.
 */
#include <algorithm>

#include "platform/views/Application.h"
#include "platform/views/PopoverController.h"
#include "platform/views/TextField.h"
#include "platform/views/ViewController.h"
#include "tests/platform/views/controls/ControlsFixture.h"

using controls_test::ControlsFixture;
using controls_test::Log;

namespace {

// Records its calls; resigns the field on return, as the editor's delegates do.
struct FieldDelegate : ui::TextFieldDelegate {
    Log log;
    bool allowBegin = true;
    bool allowEnd = true;
    bool digitsOnly = false;
    // When set, return ends editing from within the delegate's own call, so the end calls follow
    // "return" in the log.
    bool resignOnReturn = true;

    bool textFieldShouldBeginEditing(ui::TextField&) override {
        log.push_back("shouldBegin");
        return allowBegin;
    }
    void textFieldDidBeginEditing(ui::TextField&) override { log.push_back("didBegin"); }
    bool textFieldShouldEndEditing(ui::TextField&) override {
        log.push_back("shouldEnd");
        return allowEnd;
    }
    // Keeps the text as it was when editing ended.
    void textFieldDidEndEditing(ui::TextField& f) override { log.push_back("didEnd:" + f.text()); }
    bool textFieldShouldChangeCharactersInRangeReplacementString(ui::TextField&, ui::TextRange range,
                                                                 const std::string& s) override {
        // Written as place + length = replacement. Typing O over the selected "Button" gives
        // "change:0+6=O", and deleting the second character gives "change:1+1=".
        log.push_back("change:" + std::to_string(range.location) + "+" + std::to_string(range.length) + "=" +
                      s);
        // An empty replacement has no character to object to, so deleting passes even with
        // digitsOnly.
        return !digitsOnly || s.find_first_not_of("0123456789") == std::string::npos;
    }
    bool textFieldShouldReturn(ui::TextField& f) override {
        log.push_back("return");
        if (resignOnReturn) f.resignFirstResponder();
        return true;
    }
};

// The popover here is a plain view holding the field, enough to test what removing a parent does.
class TextFieldEditing : public ControlsFixture {
  protected:
    std::shared_ptr<ui::View> popover = add(std::make_shared<ui::View>(ui::Rect{100, 100, 300, 200}));
    std::shared_ptr<ui::TextField> field = std::make_shared<ui::TextField>(ui::Rect{60, 10, 220, 28});
    std::shared_ptr<FieldDelegate> delegate = std::make_shared<FieldDelegate>();
    // The popover's corner plus the field's centre within it, (170, 24), as touches take window
    // points.
    ui::Point fieldCentre{100 + 170, 100 + 24};

    void SetUp() override {
        ControlsFixture::SetUp();
        field->setBorderStyle(ui::TextBorderStyle::RoundedRect);
        // Six characters, which is the length the first change reports when all is selected.
        field->setText("Button");
        field->delegate = delegate;
        popover->addSubview(field);
    }
    // Null when nothing has the focus.
    ui::Responder* first() const { return harness.app().firstResponder(); }
};

}  // namespace

TEST_F(TextFieldEditing, ATapFocusesWithAllSelectedSoTypingReplacesThenReturnEnds) {
    touches.tap(fieldCentre);
    EXPECT_EQ(first(), field.get());
    EXPECT_TRUE(field->isEditing());
    EXPECT_TRUE(field->selectsAll());
    harness.typeText("Ok");
    EXPECT_EQ(field->text(), "Ok");
    EXPECT_FALSE(field->selectsAll());
    // Two deletes empty the field, "Go!" is typed, and the last delete takes the exclamation mark
    // away.
    harness.typeText("\b\bGo!\b");
    EXPECT_EQ(field->text(), "Go");
    harness.typeText("\n");
    EXPECT_EQ(first(), nullptr);
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(delegate->log, (Log{"shouldBegin", "didBegin", "change:0+6=O", "change:1+0=k",
                                  "change:1+1=", "change:0+1=", "change:0+0=G", "change:1+0=o",
                                  "change:2+0=!", "change:2+1=", "return", "shouldEnd", "didEnd:Go"}));
    // Typing after editing has ended goes nowhere.
    field->insertText("x");
    EXPECT_EQ(field->text(), "Go");
}

TEST_F(TextFieldEditing, DeleteOnFocusClearsTheSelectedTextAndRefusedChangesAreDropped) {
    delegate->digitsOnly = true;
    touches.tap(fieldCentre);
    harness.typeText("\b");
    EXPECT_EQ(field->text(), "");
    // The letter is refused by itself. The digits around it go in.
    harness.typeText("1a2");
    EXPECT_EQ(field->text(), "12");
    // Characters beyond the basic plane count two units, as the platform counts them.
    delegate->digitsOnly = false;
    harness.typeText(
        "\xF0\x9F\x98\x80"
        "x");
    // Leaves the two deletes as the sole entries to compare.
    delegate->log.clear();
    harness.typeText("\b\b");
    EXPECT_EQ(field->text(), "12");
    // The text was 2 + 2 + 1 units long. The x goes from place 4, then the wide character from
    // place 2, both its units in one delete.
    EXPECT_EQ(delegate->log, (Log{"change:4+1=", "change:2+2="}));
}

TEST_F(TextFieldEditing, ClosingThePopoverEndsEditingOnceEvenWhenTheDelegateWouldKeepIt) {
    touches.tap(fieldCentre);
    harness.typeText("Save");
    delegate->allowEnd = false;
    // The delegate keeps the field while it is on screen...
    EXPECT_FALSE(field->resignFirstResponder());
    EXPECT_TRUE(field->isEditing());
    // The refused attempt has logged a shouldEnd, which must not count towards the removal.
    delegate->log.clear();
    // ...but not when its popover goes.
    popover->removeFromSuperview();
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(first(), nullptr);
    // The delegate is still asked, but its refusal does not hold once the field leaves the window.
    EXPECT_EQ(delegate->log, (Log{"shouldEnd", "didEnd:Save"}));
    field->removeFromSuperview();
    // Editing is over by now, so taking the field out of its parent adds no calls.
    EXPECT_EQ(delegate->log.size(), 2u);
}

TEST_F(TextFieldEditing, RemovingTheFieldItselfEndsEditingToo) {
    touches.tap(fieldCentre);
    field->removeFromSuperview();
    EXPECT_EQ(delegate->log, (Log{"shouldBegin", "didBegin", "shouldEnd", "didEnd:Button"}));
    EXPECT_FALSE(field->becomeFirstResponder());  // not in a window
}

TEST_F(TextFieldEditing, TappingAnotherFieldMovesTheFocusUnlessTheFirstRefuses) {
    auto other = std::make_shared<ui::TextField>(ui::Rect{60, 60, 220, 28});
    auto otherDelegate = std::make_shared<FieldDelegate>();
    other->delegate = otherDelegate;
    popover->addSubview(other);
    touches.tap(fieldCentre);
    // Centre of the second field: 100 + 170 across, 100 + 74 down.
    touches.tap({270, 174});
    EXPECT_EQ(first(), other.get());
    EXPECT_EQ(delegate->log.back(), "didEnd:Button");
    EXPECT_EQ(otherDelegate->log, (Log{"shouldBegin", "didBegin"}));

    // Now the field with the focus refuses to give it up, so the tap on the first one must change
    // nothing.
    otherDelegate->allowEnd = false;
    touches.tap(fieldCentre);
    EXPECT_EQ(first(), other.get());
    EXPECT_FALSE(field->isEditing());
}

TEST_F(TextFieldEditing, ARefusedBeginAndADisabledFieldTakeNoFocus) {
    delegate->allowBegin = false;
    touches.tap(fieldCentre);
    EXPECT_EQ(first(), nullptr);
    // Allowed again, so that being disabled is what stops the second tap.
    delegate->allowBegin = true;
    field->setEnabled(false);
    touches.tap(fieldCentre);
    EXPECT_EQ(first(), nullptr);
    // One entry for two taps: a disabled field does not even ask.
    EXPECT_EQ(delegate->log, (Log{"shouldBegin"}));
}

TEST_F(TextFieldEditing, TheClearButtonShowsWhileEditingAndEmptiesTheField) {
    field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    EXPECT_FALSE(field->clearButtonShown());
    touches.tap(fieldCentre);
    ASSERT_TRUE(field->clearButtonShown());
    // The button's place is given within the field and has to be turned into a window point for
    // the tap.
    ui::Rect clear = field->convertRectTo(field->clearButtonRect(), nullptr);
    touches.tap(clear.center());
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(field->isEditing());
    // It goes although editing continues, since there is no text left to clear.
    EXPECT_FALSE(field->clearButtonShown());
}

TEST_F(TextFieldEditing, TraitsAreKeptAsSet) {
    field->keyboardType = ui::KeyboardType::NumberPad;
    field->autocorrectionType = ui::TextAutocorrectionType::No;
    field->autocapitalizationType = ui::TextAutocapitalizationType::None;
    field->tag = 100;
    touches.tap(fieldCentre);
    // The keyboard type filters nothing. Keeping letters out is left to the delegate.
    harness.typeText("abc");  // the tablet's number pad has letters too
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(popover->viewWithTag(100), field);
}

TEST_F(TextFieldEditing, ATouchOutsideItsPopoverEndsTheFieldsEditing) {
    auto panel = std::make_shared<ui::ViewController>();
    auto inPanel = std::make_shared<ui::TextField>(ui::Rect{60, 10, 220, 28});
    auto panelDelegate = std::make_shared<FieldDelegate>();
    inPanel->delegate = panelDelegate;
    inPanel->setText("12");
    panel->view()->addSubview(inPanel);
    // Hides the fixture's member of the same name: from here on this is a real popover controller.
    auto popover = std::make_shared<ui::PopoverController>(panel);
    popover->setPopoverContentSize({300, 284}, false);
    popover->presentPopoverFromRect({600, 0, 40, 44}, window.get(), ui::PopoverArrowDirectionUp, false);
    ASSERT_TRUE(popover->isPopoverVisible());
    // The controller decides where the panel goes, so the point to tap is asked for and not
    // written down.
    touches.tap(inPanel->convertRectTo(inPanel->bounds(), nullptr).center());
    ASSERT_TRUE(inPanel->isEditing());
    // Replaces the "12", which the tap has selected.
    harness.typeText("100");
    touches.tap({20, 700});
    // Gives the closing of the popover time to finish.
    harness.runFor(0.5);
    EXPECT_FALSE(popover->isPopoverVisible());
    EXPECT_FALSE(inPanel->isEditing());
    // Counted, because the touch outside and the popover's removal could each end the editing.
    EXPECT_EQ(std::count(panelDelegate->log.begin(), panelDelegate->log.end(), "didEnd:100"), 1);
    EXPECT_EQ(first(), nullptr);
}
