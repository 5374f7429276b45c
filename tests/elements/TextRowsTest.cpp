// The text elements' rows in the properties popover on the booted editor: which rows and colour
// areas each class offers, and their edits with the undo entries they leave.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/PageView.h"
#include "canvas/PropertyRow.h"
#include "canvas/RowTextViewDelegate.h"
#include "elements/ElementRows.h"
#include "elements/TextPieces.h"
#include "elements/basic/LinkElem.h"
#include "elements/basic/LoremIpsumElem.h"
#include "elements/basic/ParagraphElem.h"
#include "elements/basic/StickyNoteElem.h"
#include "elements/basic/TextAreaElem.h"
#include "model/HistoryManager.h"
#include "platform/views/Application.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/PopoverController.h"
#include "platform/views/Slider.h"
#include "platform/views/TextField.h"
#include "platform/views/TextView.h"
#include "tests/app/PopoverFixture.h"

namespace wm::testing {
namespace {

// Drives the properties popover for each text element class and checks its rows, its colour areas
// and the effect of edits. A test opens an element with open(), takes rows from the popover by
// index and edits them through their text view, text field or slider; the change is then looked
// for in the element's field, in its piece on the canvas and in the undo history. Rows belong to
// the element opened last, so they are fetched again after each open().
class TextRowsTest : public PopoverFixture {
  protected:
    // The x of the row's "px" label, or -1.
    static float pxLabelX(const PropertyRow& r) {
        // Takes the first label whose text is exactly "px", looking at the row's direct subviews.
        for (const auto& v : r.subviews())
            if (auto label = std::dynamic_pointer_cast<ui::Label>(v))
                if (label->text() == "px") return label->frame().origin.x;
        return -1;
    }
    // What a person types into the row's text view, then the end of editing.
    static void typeAndLeave(ui::TextView& view, const std::string& typed) {
        ASSERT_TRUE(view.becomeFirstResponder());
        // Letters go in one at a time, as from a keyboard, so the change handling runs for each.
        // Every char is sent as its own string, so the typed text should be plain ASCII.
        for (char c : typed) view.insertText(std::string(1, c));
        // Leaving the view is what commits the text to the element.
        view.resignFirstResponder();
    }
};

TEST_F(TextRowsTest, EachClassOffersItsRowsAndColourAreas) {
    struct Case {
        const char* name;
        std::function<ElementPtr()> make;
        // Row heights from top to bottom; a list of two means the class has no text row.
        std::vector<float> heights;
        bool textRowIsAView;
        float px;
        bool panel;
        // Whether the text, background and border areas are offered, in that order. Read when the
        // panel is shown.
        std::array<bool, 3> areas;
    };
    const std::vector<Case> cases = {
        {"text area",
         [] { return std::make_shared<TextAreaElem>(); },
         {88, 44, 64},
         true,
         145,
         true,
         {true, true, true}},
        {"link",
         [] { return std::make_shared<LinkElem>(); },
         {44, 44, 64},
         false,
         148,
         true,
         {true, false, false}},
        {"paragraph",
         [] { return std::make_shared<ParagraphElem>(); },
         {88, 44, 64},
         true,
         145,
         true,
         {true, false, false}},
        {"filler text",
         [] { return std::make_shared<LoremIpsumElem>(); },
         {44, 64},
         false,
         145,
         true,
         {true, false, false}},
        {"sticky note",
         [] { return std::make_shared<StickyNoteElem>(); },
         {88, 44, 64},
         true,
         145,
         false,
         {true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = open(c.make());
        ASSERT_TRUE(vc().genericPopover->isPopoverVisible());
        // An assertion rather than an expectation, because the row indexes below are worked out
        // from this list.
        ASSERT_EQ(rowHeights(), c.heights);
        // The font row is second from the end: index 1 of three rows, and index 0 for the filler
        // text, which offers no text to edit.
        const size_t fontRow = c.heights.size() - 2;
        if (c.heights.size() == 3) {
            if (c.textRowIsAView) {
                ASSERT_TRUE(row(0)->textView());
                EXPECT_EQ(row(0)->textView()->tag, 99);
                EXPECT_EQ(row(0)->textView()->text(), e->text);
            } else {
                ASSERT_TRUE(row(0)->textField());
                EXPECT_EQ(row(0)->textField()->placeholder(), "A Link");
            }
        }
        EXPECT_EQ(row(fontRow)->textField()->tag, 100);
        EXPECT_EQ(pxLabelX(*row(fontRow)), c.px);
        EXPECT_TRUE(row(fontRow + 1)->slider());  // the link row closes the column
        EXPECT_EQ(pop().colorPanel->hidden(), !c.panel);
        // With the panel hidden, as for the sticky note, the state of its buttons does not matter
        // and is not checked.
        if (c.panel) {
            EXPECT_EQ(pop().currentSelectedButton, 0);
            EXPECT_EQ(!pop().textColorButton->hidden(), c.areas[0]);
            EXPECT_EQ(!pop().bgColorButton->hidden(), c.areas[1]);
            EXPECT_EQ(!pop().borderColorBtnImg->hidden(), c.areas[2]);
        }
        // The element is deselected and removed so that the next case opens on a page without it.
        vc().unselectAllControls();
        p->removeElementFromPage(e);
    }
}

TEST_F(TextRowsTest, TextViewRowPreviewsWhileTypingAndCommitsWithTwoUndoEntries) {
    auto para = open(std::make_shared<ParagraphElem>());
    auto view = row(0)->textView();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->becomeFirstResponder());
    view->insertText("!");
    EXPECT_EQ(para->paragraphView->text(), "Paragraph!") << "shown at once";
    // Typing goes to the piece alone; the element keeps its old text, so there is nothing to undo
    // until editing ends.
    EXPECT_EQ(para->text, "Paragraph") << "not yet committed";
    EXPECT_TRUE(vc().historyMgr->actionHistory.empty());
    view->insertText("?");
    view->resignFirstResponder();
    EXPECT_EQ(para->text, "Paragraph!?");
    EXPECT_EQ(para->paragraphView->text(), "Paragraph!?");
    // The commit makes the entries, not the two keystrokes.
    EXPECT_EQ(vc().historyMgr->actionHistory.size(), 2u);

    undo();  // the two entries are one step
    EXPECT_EQ(para->text, "Paragraph");
    EXPECT_EQ(para->paragraphView->text(), "Paragraph");
}

TEST_F(TextRowsTest, CommittedTextShowsInEachClassesPiece) {
    // Typing adds to the text already in the view, so " two" turns "Text Area" into "Text Area
    // two".
    auto area = open(std::make_shared<TextAreaElem>());
    typeAndLeave(*row(0)->textView(), " two");
    EXPECT_EQ(area->textAreaView->text(), "Text Area two");

    auto note = open(std::make_shared<StickyNoteElem>());
    typeAndLeave(*row(0)->textView(), "remember");
    EXPECT_EQ(note->text, "remember");
    EXPECT_EQ(note->stickyNoteView->text(), "remember");

    auto link = open(std::make_shared<LinkElem>());
    auto field = row(0)->textField();
    field->setText("Home");
    // A link's text sits in a text field, so the end of editing is reported by calling the handler
    // directly.
    ElementRows::textFieldDidEndEditing(*link, *field);
    EXPECT_EQ(link->linkLabel->text(), "Home");
    // Two entries for the link's edit alone; the text area and note edits before it must not be
    // counted in.
    EXPECT_EQ(vc().historyMgr->actionHistory.size(), 2u);
    // Two undo() calls here, where the paragraph's text view commit is taken back by one.
    undo(), undo();
    EXPECT_EQ(link->linkLabel->text(), "A Link");
}

TEST_F(TextRowsTest, FontEditsApplyEachClassesFaceAndLettersReadAsZero) {
    auto note = open(std::make_shared<StickyNoteElem>());
    auto font = row(1);
    font->textField()->setText("30");
    ElementRows::textFieldDidEndEditing(*note, *font->textField());
    EXPECT_FLOAT_EQ(note->fontSize, 30);
    EXPECT_EQ(note->stickyNoteView->font().pointSize, 30);
    // Compared with the shared helper's face, so a size change must not drop the note back to the
    // system font.
    EXPECT_EQ(note->stickyNoteView->font().name, stickyNoteFont(30).name);
    EXPECT_EQ(vc().historyMgr->actionHistory.size(), 2u);
    undo(), undo();
    EXPECT_FLOAT_EQ(note->fontSize, 20);

    auto link = open(std::make_shared<LinkElem>());
    font = row(1);
    // The slider works at twice the font size here: 50 gives 25 points. The action is sent by hand
    // to deliver the new value, and the text field has to follow.
    font->slider()->setValue(50);
    font->slider()->sendActionsForControlEvents(ui::ControlEventValueChanged);
    EXPECT_EQ(link->linkLabel->font().pointSize, 25);
    EXPECT_EQ(font->textField()->text(), "25");

    auto lorem = open(std::make_shared<LoremIpsumElem>());
    // The filler has no text row, so its font row comes first.
    font = row(0);
    font->textField()->setText("big");
    ElementRows::textFieldDidEndEditing(*lorem, *font->textField());
    // Text without a number is read as 0 and stored, not refused.
    EXPECT_FLOAT_EQ(lorem->fontSize, 0);
    vc().showPropertiesPopover();
    // Opened again with a font size of 0, the slider must rest at its lower end. The row is
    // fetched anew from the popover just shown.
    EXPECT_FLOAT_EQ(row(0)->slider()->value(), row(0)->slider()->minimumValue());
}

TEST_F(TextRowsTest, ATextViewEditEndingAfterItsElementWentDoesNothing) {
    auto para = open(std::make_shared<ParagraphElem>());
    // Taken while the popover still shows the element, then used after the element is gone.
    auto r = row(0);
    vc().unselectAllControls();
    p->removeElementFromPage(para);
    // Gives up the test's own reference, so that it does not keep the element alive for the late
    // callbacks.
    para.reset();
    // Cleared so that any entry found at the end can come from the late callbacks alone.
    vc().historyMgr->clearHistory();
    auto view = r->textView();
    view->setText("late");
    // Both delegate calls are made by hand, in the order a real edit makes them: the change first,
    // then the end of editing. Neither may reach for the departed element or record an undo step.
    r->textViewDelegate->textViewDidChange(*view);
    r->textViewDelegate->textViewShouldEndEditing(*view);
    EXPECT_TRUE(vc().historyMgr->actionHistory.empty());
}

}  // namespace
}  // namespace wm::testing
