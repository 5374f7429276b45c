// The table view's and the picker's rows in the properties popover on the booted editor: the rows
// and colour areas each offers, and their edits with the undo entries they leave (or do not).

#include <memory>
#include <string>
#include <vector>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/PropertyRow.h"
#include "canvas/RowTextViewDelegate.h"
#include "elements/ios/PickerElem.h"
#include "elements/ios/TableViewElem.h"
#include "model/HistoryManager.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/PopoverController.h"
#include "platform/views/Slider.h"
#include "platform/views/TextField.h"
#include "platform/views/TextView.h"
#include "tests/app/PopoverFixture.h"
#include "tests/elements/ElementTestSupport.h"

namespace wm::testing {
namespace {

// Fixture for the two elements whose text becomes several pieces. Row 0 edits the text, in a
// one-line field for the table view and in a multi-line text view for the picker. Row 1 is the
// font size and row 2 the page link.
class TableViewPickerRowsTest : public PopoverFixture {
  protected:
    // Makes a new element with its defaults and opens it, keeping the concrete type for the checks
    // that follow.
    template <class E>
    std::shared_ptr<E> opened() {
        return open(std::make_shared<E>());
    }
    // Subview 0 is the row's picture, 1 its caption.
    std::shared_ptr<ui::Label> captionOf(size_t i) {
        // A row with fewer than two subviews throws here, and a second subview that is not a label
        // gives null.
        return std::dynamic_pointer_cast<ui::Label>(row(i)->subviews().at(1));
    }
    // The flags say which colour areas should be visible. Each area is a button with a picture on
    // top, and both are checked because they are hidden separately. The panel itself is shown,
    // with the first area selected, whatever the flags are.
    void expectColourAreas(bool text, bool background, bool border) {
        EXPECT_FALSE(pop().colorPanel->hidden());
        EXPECT_EQ(pop().currentSelectedButton, 0);
        EXPECT_EQ(!pop().textColorButton->hidden(), text);
        EXPECT_EQ(!pop().textColorBtnImg->hidden(), text);
        EXPECT_EQ(!pop().bgColorButton->hidden(), background);
        EXPECT_EQ(!pop().bgColorBtnImg->hidden(), background);
        EXPECT_EQ(!pop().borderColorButton->hidden(), border);
        EXPECT_EQ(!pop().borderColorBtnImg->hidden(), border);
    }
};

TEST_F(TableViewPickerRowsTest, TableViewOffersACommaListTextRowAndEveryColourArea) {
    auto table = opened<TableViewElem>();
    ASSERT_TRUE(vc().genericPopover->isPopoverVisible());
    ASSERT_EQ(rowHeights(), (std::vector<float>{44, 44, 64}));
    EXPECT_EQ(captionOf(0)->text(), "Text:");
    auto field = row(0)->textField();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->tag, 99);
    EXPECT_EQ(field->text(), "One,Two,Three,,,");
    EXPECT_EQ(field->placeholder(), "One,Two,Three,,,");
    EXPECT_EQ(field->autocorrectionType, ui::TextAutocorrectionType::No);
    EXPECT_EQ(field->autocapitalizationType, ui::TextAutocapitalizationType::Words);
    // The element keeps only a weak pointer to its font field, so the check is that it still leads
    // to the field in row 1.
    EXPECT_EQ(table->fontTextField.lock(), row(1)->textField());
    EXPECT_EQ(captionOf(2)->text(), "Link To Page:");
    expectColourAreas(true, true, true);
}

// A commit replaces the labels and dividers instead of editing them, so undo has to rebuild the
// longer list as well as restore the text.
TEST_F(TableViewPickerRowsTest, TableViewTextCommitRebuildsTheRowsAndUndoBringsThemBack) {
    auto table = opened<TableViewElem>();
    typeInto(*row(0)->textField(), "A,B");
    EXPECT_EQ(table->text, "A,B");
    EXPECT_EQ(labelTexts(table->tableViewLabels), (std::vector<std::string>{"A", "B"}));
    ASSERT_EQ(table->tableViewDividerLines.size(), 2u);
    // Two rows share the height of 386, so each is 193 high and the second divider lies at 12 +
    // 193 = 205.
    EXPECT_FLOAT_EQ(table->tableViewDividerLines[1]->frame().origin.y, 12 + 386.0f / 2);
    EXPECT_FLOAT_EQ(table->tableViewLabels[1]->frame().size.height, 386.0f / 2);
    EXPECT_EQ(entries(), 2u);
    // These pointers keep the two pieces alive after the list has dropped them, so that their
    // superview can still be asked below.
    const auto twoItemLabel = table->tableViewLabels[1];
    const auto twoItemDivider = table->tableViewDividerLines[1];

    undo();  // one press undoes the commit
    EXPECT_EQ(table->text, "One,Two,Three,,,");
    EXPECT_EQ(labelTexts(table->tableViewLabels),
              (std::vector<std::string>{"One", "Two", "Three", "", "", ""}));
    // One divider for each of the six items: the trailing commas count as items too.
    EXPECT_EQ(table->tableViewDividerLines.size(), 6u);
    EXPECT_EQ(twoItemLabel->superview(), nullptr) << "the pieces of the two-item list are gone";
    EXPECT_EQ(twoItemDivider->superview(), nullptr);
}

// The same size can come from the field or from the slider. Both reach every label, but only the
// field leaves undo entries.
TEST_F(TableViewPickerRowsTest, FontEditsResizeEveryLabel) {
    auto table = opened<TableViewElem>();
    typeInto(*row(1)->textField(), "30");
    EXPECT_FLOAT_EQ(table->fontSize, 30);
    for (const auto& label : table->tableViewLabels) EXPECT_EQ(label->font().pointSize, 30);
    EXPECT_EQ(entries(), 2u);
    undo(), undo();
    EXPECT_FLOAT_EQ(table->fontSize, 16);
    EXPECT_EQ(table->tableViewLabels[0]->font().pointSize, 16);

    auto picker = opened<PickerElem>();
    auto slider = row(1)->slider();
    // Setting the value and sending the event act as a drag. The value is halved, so 50 gives 25.
    slider->setValue(50);
    slider->sendActionsForControlEvents(ui::ControlEventValueChanged);
    for (const auto& label : picker->pickerLabels) EXPECT_EQ(label->font().pointSize, 25);
    EXPECT_EQ(row(1)->textField()->text(), "25");
    EXPECT_EQ(entries(), 0u) << "the slider logs nothing";
    // Text that is not a number is read as 0 and is not refused: the commit goes through and
    // leaves its two entries like any other.
    typeInto(*row(1)->textField(), "big");
    EXPECT_FLOAT_EQ(picker->fontSize, 0);
    EXPECT_EQ(entries(), 2u);
}

// Only the text colour is offered here, and the values row is twice the usual height, 88, to hold
// the 60 high text view that starts at 15.
TEST_F(TableViewPickerRowsTest, PickerOffersItsValuesViewAndTheTextColourAlone) {
    auto picker = opened<PickerElem>();
    ASSERT_EQ(rowHeights(), (std::vector<float>{88, 44, 64}));
    EXPECT_EQ(captionOf(0)->text(), "Values:");
    EXPECT_EQ(captionOf(0)->frame(), (ui::Rect{10, 12, 70, 21}));
    auto view = row(0)->textView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->frame(), (ui::Rect{80, 15, 200, 60}));
    EXPECT_EQ(view->tag, 99);
    EXPECT_EQ(view->text(), picker->text);
    // Autocorrection is on for this multi-line view, while the table view's one-line field turns
    // it off.
    EXPECT_EQ(view->autocorrectionType, ui::TextAutocorrectionType::Yes);
    EXPECT_EQ(view->autocapitalizationType, ui::TextAutocapitalizationType::Words);
    EXPECT_EQ(view->backgroundColor(), ui::Color::rgba(0.9f, 0.9f, 0.9f, 1));
    EXPECT_EQ(picker->fontTextField.lock(), row(1)->textField());
    EXPECT_EQ(captionOf(2)->text(), "Link To Page:");
    expectColourAreas(true, false, false);
}

// The values view writes to the element on every change instead of on commit, so ending the edit
// has nothing left to apply and undo has nothing to take back.
TEST_F(TableViewPickerRowsTest, TypedValuesShowAtEveryKeystrokeAndAreNeverLogged) {
    auto picker = opened<PickerElem>();
    auto view = row(0)->textView();
    // The view must have the focus first, so that the text goes in through the normal typing path,
    // at the end of the existing text.
    ASSERT_TRUE(view->becomeFirstResponder());
    // The newline alone opens a third row. The widest row still sets three columns, so the grid
    // grows from 6 to 3 * 3 = 9 labels.
    view->insertText("\n");
    EXPECT_EQ(picker->rowCount, 3);
    EXPECT_EQ(picker->pickerLabels.size(), 9u);
    view->insertText("X");
    EXPECT_EQ(picker->text, "Column1,Column2,Column3\nRow2,Row2,Row2\nX");
    // Labels are stored row by row, so the first cell of the third row is at 2 * 3 + 0 = 6. The
    // cells after it exist although nothing was typed for them.
    EXPECT_EQ(picker->pickerLabels[6]->text(), "X");
    EXPECT_EQ(picker->pickerLabels[7]->text(), "");
    view->resignFirstResponder();
    EXPECT_EQ(picker->text, "Column1,Column2,Column3\nRow2,Row2,Row2\nX");
    EXPECT_EQ(entries(), 0u);
    // With no entries in the history, undo must leave the typed text alone.
    undo();
    EXPECT_EQ(picker->text, "Column1,Column2,Column3\nRow2,Row2,Row2\nX");
}

// The row and its delegate are held past the picker's life, and a late change must then find no
// picker and do nothing.
TEST_F(TableViewPickerRowsTest, AValuesEditEndingAfterThePickerWentDoesNothing) {
    auto picker = opened<PickerElem>();
    auto r = row(0);
    vc().unselectAllControls();
    p->removeElementFromPage(picker);
    std::weak_ptr<PickerElem> gone = picker;
    picker.reset();
    vc().historyMgr->clearHistory();
    ASSERT_TRUE(gone.expired());
    auto view = r->textView();
    // The delegate is called by hand below, because the view is no longer being edited in an open
    // popover.
    view->setText("late");
    r->textViewDelegate->textViewDidChange(*view);
    // Ending the edit must still be allowed without an element, or the view could not give up the
    // focus.
    EXPECT_TRUE(r->textViewDelegate->textViewShouldEndEditing(*view));
    EXPECT_EQ(entries(), 0u);
}

}  // namespace
}  // namespace wm::testing
