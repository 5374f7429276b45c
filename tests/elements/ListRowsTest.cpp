// The list elements' rows in the properties popover on the booted editor: the rows and colour
// areas each class offers, and their edits with the undo entries they leave (or do not).

#include <memory>
#include <string>
#include <vector>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PageView.h"
#include "canvas/PropertyRow.h"
#include "canvas/RowTextViewDelegate.h"
#include "elements/basic/DataGridElem.h"
#include "elements/basic/OrderedListElem.h"
#include "model/HistoryManager.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/PopoverController.h"
#include "platform/views/SegmentedControl.h"
#include "platform/views/Slider.h"
#include "platform/views/TextField.h"
#include "platform/views/TextView.h"
#include "tests/app/PopoverFixture.h"
#include "tests/elements/ElementTestSupport.h"

namespace wm::testing {
namespace {

const std::string kBullet = "\u2022";

// Adds a typed open() to the fixture, so that a test gets back the element's own class and can
// reach its labels and lines without a cast.
class ListRowsTest : public PopoverFixture {
  protected:
    template <class E>
    std::shared_ptr<E> open() {
        // The base class has to be named here, because this open() hides the inherited one.
        return PopoverFixture::open(std::make_shared<E>());
    }
};

TEST_F(ListRowsTest, ListOffersItsListTypeAndLinkRowsWithTheTextArea) {
    auto list = open<OrderedListElem>();
    // Set before the popover is shown again, since the rows take their values when they are made.
    // The control is then expected to start on segment 1.
    list->activeTabIndex = 1;
    vc().showPropertiesPopover();
    ASSERT_TRUE(vc().genericPopover->isPopoverVisible());
    // From the top: the items, the font size, the list type and the link row. The other tests
    // reach them by these positions, so row(2) is the list type.
    ASSERT_EQ(rowHeights(), (std::vector<float>{44, 44, 44, 64}));
    EXPECT_EQ(caption(*row(0)), "List:");
    auto field = row(0)->textField();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->tag, 99);
    EXPECT_EQ(field->text(), "One,Two,Three,,,");
    EXPECT_EQ(field->placeholder(), "One,Two,Three,,,");
    EXPECT_EQ(field->autocorrectionType, ui::TextAutocorrectionType::No);
    EXPECT_EQ(field->autocapitalizationType, ui::TextAutocapitalizationType::Words);
    EXPECT_EQ(row(1)->textField()->tag, 100);
    // The element keeps only a weak reference to its row's field, hence the lock(). It must be the
    // very field in the row and not another with the same tag.
    EXPECT_EQ(list->fontTextField.lock(), row(1)->textField());
    EXPECT_EQ(caption(*row(2)), "List Type:");
    auto control = row(2)->segmentedControl();
    ASSERT_TRUE(control);
    EXPECT_EQ(control->frame(), (ui::Rect{100, 8, 190, 30}));
    ASSERT_EQ(control->numberOfSegments(), 3);
    EXPECT_EQ(control->titleForSegmentAtIndex(0), kBullet);
    EXPECT_EQ(control->titleForSegmentAtIndex(1), "-");
    EXPECT_EQ(control->titleForSegmentAtIndex(2), "1");
    EXPECT_EQ(control->selectedSegmentIndex(), 1);
    EXPECT_EQ(list->listTypeSegmentControl.lock(), control);
    EXPECT_EQ(caption(*row(3)), "Link To Page:");
    EXPECT_FALSE(pop().colorPanel->hidden());
    EXPECT_EQ(pop().currentSelectedButton, 0);
    // A list can change only its text colour, so the buttons for the background and the border are
    // hidden, and the text colour is the one selected at first.
    EXPECT_FALSE(pop().textColorButton->hidden());
    EXPECT_TRUE(pop().bgColorButton->hidden());
    EXPECT_TRUE(pop().borderColorBtnImg->hidden());
}

TEST_F(ListRowsTest, GridOffersItsValuesViewAndEveryColourArea) {
    auto grid = open<DataGridElem>();
    // The grid has no type row, so the link row moves up to index 2. The first row is three times
    // the usual height to hold a text view of several lines.
    ASSERT_EQ(rowHeights(), (std::vector<float>{132, 44, 64}));
    EXPECT_EQ(caption(*row(0)), "Values:");
    auto view = row(0)->textView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->frame(), (ui::Rect{75, 15, 210, 104}));
    EXPECT_EQ(view->tag, 99);
    EXPECT_EQ(view->text(), grid->text);
    EXPECT_EQ(view->autocapitalizationType, ui::TextAutocapitalizationType::Words);
    EXPECT_EQ(view->autocorrectionType, ui::TextAutocorrectionType::Yes);
    EXPECT_EQ(row(1)->textField()->tag, 100);
    EXPECT_EQ(grid->fontTextField.lock(), row(1)->textField());
    EXPECT_EQ(caption(*row(2)), "Link To Page:");
    EXPECT_FALSE(pop().colorPanel->hidden());
    EXPECT_EQ(pop().currentSelectedButton, 0);
    EXPECT_FALSE(pop().textColorButton->hidden());
    EXPECT_FALSE(pop().bgColorButton->hidden());
    EXPECT_FALSE(pop().borderColorBtnImg->hidden());
}

TEST_F(ListRowsTest, ACommittedListLeavesTwoEntriesAndUndoBringsBackEveryItem) {
    auto list = open<OrderedListElem>();
    const auto six = labelTexts(list->orderedListLabels);
    ASSERT_EQ(six.size(), 6u);
    // Typing and ending the edit rebuilds the labels, from six down to two, so undo has to bring
    // back labels that no longer exist and not just the text.
    typeInto(*row(0)->textField(), "Red,Green");
    const std::vector<std::string> two = {kBullet + " Red", kBullet + " Green"};
    EXPECT_EQ(list->text, "Red,Green");
    EXPECT_EQ(labelTexts(list->orderedListLabels), two);
    EXPECT_EQ(entries(), 2u);

    history().undoLastAction();  // one press undoes the commit
    EXPECT_EQ(list->text, "One,Two,Three,,,");
    EXPECT_EQ(labelTexts(list->orderedListLabels), six);
    // The element is selected, so its view also holds the resizer markers and lines. Without them
    // exactly six labels must remain, which shows that undo left none of the two newer ones
    // behind.
    EXPECT_EQ(list->elementView->subviews().size() - list->resizerMarkerViews.size() -
                  list->resizerLineViews.size(),
              6u);
    history().redoNextAction();
    EXPECT_EQ(labelTexts(list->orderedListLabels), two);

    // The same commit with nothing changed still leaves its two entries.
    vc().showPropertiesPopover();
    // Cleared so that the count below covers this commit alone.
    history().clearHistory();
    typeInto(*row(0)->textField(), "Red,Green");
    EXPECT_EQ(entries(), 2u);
}

TEST_F(ListRowsTest, TheListTypeControlRenumbersWithoutAnUndoEntry) {
    auto list = open<OrderedListElem>();
    const ui::Rect third = list->orderedListLabels[2]->frame();
    auto control = row(2)->segmentedControl();
    control->setSelectedSegmentIndex(2);
    // The index is set from code, so the event is sent by hand to run the handler that a tap would
    // reach.
    control->sendActionsForControlEvents(ui::ControlEventValueChanged);
    EXPECT_EQ(list->activeTabIndex, 2);
    EXPECT_EQ(list->orderedListLabels[2]->text(), "3. Three");
    EXPECT_EQ(list->orderedListLabels[5]->text(), "6. ");
    // The label keeps its place, so choosing a type changes the texts and not the layout.
    EXPECT_EQ(list->orderedListLabels[2]->frame(), third);
    EXPECT_EQ(entries(), 0u);
    // A new popover shows the type chosen.
    vc().showPropertiesPopover();
    EXPECT_EQ(row(2)->segmentedControl()->selectedSegmentIndex(), 2);
}

TEST_F(ListRowsTest, TypedFontSizesLeaveTwoEntriesAndTheSliderNone) {
    auto list = open<OrderedListElem>();
    typeInto(*row(1)->textField(), "30");
    EXPECT_FLOAT_EQ(list->fontSize, 30);
    for (const auto& label : list->orderedListLabels) {
        EXPECT_EQ(label->font().pointSize, 30);
        EXPECT_EQ(label->font().name, ui::Font::named("Helvetica", 30).name);
    }
    EXPECT_EQ(entries(), 2u);
    // Both entries are undone here, which brings the size back to the class's default of 16.
    history().undoLastAction(), history().undoLastAction();
    EXPECT_FLOAT_EQ(list->fontSize, 16);
    EXPECT_EQ(list->orderedListLabels[0]->font().pointSize, 16);

    auto grid = open<DataGridElem>();
    auto font = row(1);
    // There is no lower limit on a typed size, so text that is no number sets the font size to 0
    // and still leaves its two entries.
    typeInto(*font->textField(), "abc");
    EXPECT_FLOAT_EQ(grid->fontSize, 0) << "letters read as 0, applied as they are";
    EXPECT_EQ(entries(), 2u);
    history().clearHistory();
    // The slider's value is not the font size itself: 50 gives 25. The field beside it is updated
    // to match, and the labels follow at once.
    font->slider()->setValue(50);
    font->slider()->sendActionsForControlEvents(ui::ControlEventValueChanged);
    EXPECT_FLOAT_EQ(grid->fontSize, 25);
    EXPECT_EQ(font->textField()->text(), "25");
    for (const auto& label : grid->dataGridLabels) EXPECT_EQ(label->font().pointSize, 25);
    EXPECT_EQ(entries(), 0u);
}

TEST_F(ListRowsTest, GridValuesFollowEveryKeystrokeAndLeaveNoEntry) {
    auto grid = open<DataGridElem>();
    auto view = row(0)->textView();
    // The view must be first responder, as the text is inserted the way a keyboard would do it.
    // Each insertText() reaches the grid straight away, with no commit in between.
    ASSERT_TRUE(view->becomeFirstResponder());
    view->insertText("\n");
    EXPECT_EQ(grid->text, "Column1,Column2,Column3\nRow2,Row2,Row2\n");
    // The newline alone already opens a third, empty row, which brings a second row line with it.
    EXPECT_EQ(grid->rowCount, 3);
    EXPECT_EQ(grid->dataGridHLines.size(), 2u);
    view->insertText("x");
    // The grid is still three columns wide, so the first cell of the third row has the index 2 * 3
    // = 6.
    EXPECT_EQ(grid->dataGridLabels[6]->text(), "x");
    EXPECT_EQ(grid->dataGridLabels[7]->text(), "");
    view->insertText(",y,z,w");
    // The third row now has four cells and widens the whole grid: 3 rows of 4 are 12 labels, the
    // upper two rows each end in an empty cell, and x moves from index 6 to 8.
    EXPECT_EQ(grid->colCount, 4);
    EXPECT_EQ(grid->dataGridLabels.size(), 12u);
    EXPECT_EQ(grid->dataGridVLines.size(), 3u);
    // Ending the edit changes nothing more: the text was already up to date, and no undo entry is
    // added at this point either.
    view->resignFirstResponder();
    EXPECT_EQ(grid->text, "Column1,Column2,Column3\nRow2,Row2,Row2\nx,y,z,w");
    EXPECT_EQ(entries(), 0u);
    // The canvas shows only the current cells: the box, 12 labels, 3 + 2 lines, the markers.
    EXPECT_EQ(grid->elementView->subviews().size() - grid->resizerMarkerViews.size() -
                  grid->resizerLineViews.size(),
              5u + 12 + 3 + 2);
}

TEST_F(ListRowsTest, RowEditsEndingAfterTheirElementWentDoNothing) {
    auto grid = open<DataGridElem>();
    // The row is held here while the popover moves on to the list, so that its delegate can still
    // be called after its element is gone. The list's type row is kept in the same way.
    auto values = row(0);
    auto list = open<OrderedListElem>();
    auto types = row(2);
    vc().unselectAllControls();
    p->removeElementFromPage(grid);
    p->removeElementFromPage(list);
    // The test's own references go too, or they would keep the elements alive and the rows would
    // still have something to edit.
    grid.reset();
    list.reset();
    history().clearHistory();
    auto view = values->textView();
    view->setText("late");
    // The delegate is called directly, as a late keystroke and the end of editing would do.
    // Neither call, nor the control's event below, may crash or leave an undo entry.
    values->textViewDelegate->textViewDidChange(*view);
    values->textViewDelegate->textViewShouldEndEditing(*view);
    types->segmentedControl()->sendActionsForControlEvents(ui::ControlEventValueChanged);
    EXPECT_EQ(entries(), 0u);
}

}  // namespace
}  // namespace wm::testing
