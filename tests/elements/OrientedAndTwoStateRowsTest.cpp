// The rows of the line, the scroll bar, the radio button and the check box in the booted
// editor's popover: which rows and colour areas each offers, the orientation switches with their
// undo entries and the popover's size fields, thickness edits, and the two-state switch.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/PageView.h"
#include "canvas/PropertyRow.h"
#include "elements/ElementRows.h"
#include "elements/basic/CheckBoxElem.h"
#include "elements/basic/LineElem.h"
#include "elements/basic/RadioButtonElem.h"
#include "elements/basic/ScrollBarElem.h"
#include "model/HistoryManager.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/PopoverController.h"
#include "platform/views/Slider.h"
#include "platform/views/Switch.h"
#include "platform/views/TextField.h"
#include "tests/app/PopoverFixture.h"

namespace wm::testing {
namespace {

class OrientedAndTwoStateRowsTest : public PopoverFixture {
  protected:
    // Types into the thickness row and ends the editing, which is what applies the value. Row 1
    // holds the thickness for a line, so this must be used while a line's popover is open.
    void typeThickness(LineElem& line, const std::string& typed) {
        auto field = row(1)->textField();
        field->setText(typed);
        line.textFieldDidEndEditing(*field);
    }
    // An open field is both enabled and black, as a closed one is greyed as well as disabled. A
    // false result means that at least one of the two is missing.
    bool fieldOpen(const ui::TextField& f) const {
        return f.enabled() && f.textColor() == ui::Color::black();
    }
};

// Opens each class in turn and compares its rows, its switch and its colour areas with the table.
// Each element is deselected and removed before the next is opened.
TEST_F(OrientedAndTwoStateRowsTest, EachClassOffersItsRowsAndColourAreas) {
    struct Case {
        const char* name;
        std::function<ElementPtr()> make;
        std::vector<float> heights;
        std::vector<std::string> captions;
        // Also tells which property the switch shows: in row 0 it is the orientation, in row 2 the
        // selected state.
        int switchRow;
        float switchX;
        // In the order text, background, border, which matches the popover's area indexes 0, 1 and
        // 2.
        std::array<bool, 3> areas;
    };
    const std::vector<Case> cases = {
        {"line",
         [] { return std::make_shared<LineElem>(); },
         {44, 44, 64},
         {"Vertical:", "Thickness:", "Link To Page:"},
         0,
         103,
         {false, false, true}},
        {"scroll bar",
         [] { return std::make_shared<ScrollBarElem>(); },
         {44, 64},
         {"Vertical:", "Link To Page:"},
         0,
         110,
         {false, true, true}},
        {"radio button",
         [] { return std::make_shared<RadioButtonElem>(); },
         {44, 44, 44, 64},
         {"Text:", "Font Size:", "Selected:", "Link To Page:"},
         2,
         100,
         {true, false, false}},
        {"check box",
         [] { return std::make_shared<CheckBoxElem>(); },
         {44, 44, 44, 64},
         {"Text:", "Font Size:", "Selected:", "Link To Page:"},
         2,
         100,
         {true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = open(c.make());
        ASSERT_TRUE(vc().genericPopover->isPopoverVisible());
        // Stops the test when the row count is wrong, since the captions and the switch are then
        // looked up by row index.
        ASSERT_EQ(rowHeights(), c.heights);
        for (size_t i = 0; i < c.captions.size(); ++i) EXPECT_EQ(caption(*row(i)), c.captions[i]);
        auto s = row(c.switchRow)->switchControl();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->frame(), (ui::Rect{c.switchX, 10, 50, 28}));
        EXPECT_EQ(s->isOn(), c.switchRow == 0 ? e->isRotated : e->isOn);
        EXPECT_FALSE(pop().colorPanel->hidden());
        // The popover starts on the first area a class offers. The scroll bar has no text area, so
        // it starts on 1, and the line, with just the border, on 2.
        EXPECT_EQ(pop().currentSelectedButton, c.areas[0] ? 0 : c.areas[1] ? 1 : 2);
        EXPECT_EQ(!pop().textColorButton->hidden(), c.areas[0]);
        EXPECT_EQ(!pop().bgColorBtnImg->hidden(), c.areas[1]);
        EXPECT_EQ(!pop().borderColorButton->hidden(), c.areas[2]);
        vc().unselectAllControls();
        p->removeElementFromPage(e);
    }
    // The thickness row: its own field, "px" and a slider over 1 to 50.
    auto line = open(std::make_shared<LineElem>());
    auto thickness = row(1);
    EXPECT_EQ(thickness->textField()->frame(), (ui::Rect{103, 10, 37, 28}));
    EXPECT_EQ(thickness->textField()->tag, 100);
    EXPECT_EQ(thickness->textField()->text(), "3");
    EXPECT_EQ(thickness->slider()->minimumValue(), 1);
    EXPECT_EQ(thickness->slider()->maximumValue(), 50);
    EXPECT_EQ(thickness->slider()->value(), 3);
    // The element holds this field weakly and does not keep it alive. It has to be the very field
    // of the thickness row.
    EXPECT_EQ(line->sizeTextField.lock(), thickness->textField());
    auto radio = open(std::make_shared<RadioButtonElem>());
    EXPECT_EQ(row(0)->textField()->placeholder(), "Radio Button Text");
    auto box = open(std::make_shared<CheckBoxElem>());
    EXPECT_EQ(row(0)->textField()->placeholder(), "Check Box Text");
}

// The size field along the line is open and the one across it is closed, because the thickness row
// governs the cross size. Turning the line must therefore swap the two fields along with the
// sides.
TEST_F(OrientedAndTwoStateRowsTest, TurningALineSwapsItsSidesOpensTheLengthFieldAndUndoesInOneStep) {
    auto line = open(std::make_shared<LineElem>());
    EXPECT_TRUE(fieldOpen(*pop().widthTextField));
    EXPECT_FALSE(fieldOpen(*pop().heightTextField));
    flip(*row(0));
    EXPECT_TRUE(line->isRotated);
    EXPECT_EQ(line->size, (ui::Size{3, 600}));
    EXPECT_EQ(line->lineLine->frame(), (ui::Rect{12, 12, 3, 600}));
    EXPECT_FALSE(fieldOpen(*pop().widthTextField));
    EXPECT_EQ(pop().widthTextField->textColor(), ui::Color::lightGray());
    EXPECT_TRUE(fieldOpen(*pop().heightTextField));
    EXPECT_EQ(pop().widthTextField->text(), "3");
    EXPECT_EQ(pop().heightTextField->text(), "600");
    // The flag and the swapped size share one entry. Were they logged apart, a single undo would
    // leave a line whose flag and size disagree.
    EXPECT_EQ(entries(), 1u);
    // The popover opened again agrees with what the switch left.
    vc().showPropertiesPopover();
    EXPECT_FALSE(fieldOpen(*pop().widthTextField));
    EXPECT_TRUE(fieldOpen(*pop().heightTextField));

    undo();
    EXPECT_FALSE(line->isRotated);
    EXPECT_EQ(line->size, (ui::Size{600, 3}));
    EXPECT_EQ(line->lineLine->frame(), (ui::Rect{12, 12, 600, 3}));
    vc().historyMgr->redoNextAction();
    EXPECT_TRUE(line->isRotated);
    EXPECT_EQ(line->size, (ui::Size{3, 600}));
}

// The lock closes the size fields but not the switch: the line still turns to 3 by 600, and the
// turn must not open the height field as it does for an unlocked line.
TEST_F(OrientedAndTwoStateRowsTest, ALockedLineKeepsBothSizeFieldsClosedWhenTurned) {
    auto line = std::make_shared<LineElem>();
    line->isLocked = true;
    open(line);
    flip(*row(0));
    EXPECT_EQ(line->size, (ui::Size{3, 600}));
    EXPECT_FALSE(pop().widthTextField->enabled());
    EXPECT_FALSE(pop().heightTextField->enabled());
}

// A thickness edit changes the thickness, the element's cross size, both text fields and the drawn
// rule together. The cross size is the height at first and the width once the line is turned.
TEST_F(OrientedAndTwoStateRowsTest, ThicknessEditsSetTheCrossSizeAndLeaveNoUndoEntry) {
    auto line = open(std::make_shared<LineElem>());
    slide(*row(1), 10);
    EXPECT_FLOAT_EQ(line->thickness, 10);
    EXPECT_EQ(line->size, (ui::Size{600, 10}));
    EXPECT_EQ(row(1)->textField()->text(), "10");
    EXPECT_EQ(pop().heightTextField->text(), "10");
    EXPECT_EQ(line->lineLine->frame(), (ui::Rect{12, 12, 600, 10}));

    flip(*row(0));
    // The fraction is kept in the thickness, the size and the frame, while the size field shows it
    // rounded to 13.
    slide(*row(1), 12.5f);
    EXPECT_EQ(line->size, (ui::Size{12.5f, 600}));
    EXPECT_EQ(pop().widthTextField->text(), "13");
    EXPECT_EQ(line->lineLine->frame(), (ui::Rect{12, 12, 12.5f, 600}));

    // Typed values are not held to the slider's range: 75 stands although the slider ends at 50,
    // and 0 is allowed. Text without a number and a negative number both end as 0.
    struct Typed {
        const char* text;
        float thickness;
        const char* widthField;
    } typed[] = {{"20", 20, "20"}, {"75", 75, "75"}, {"0", 0, "0"}, {"thick", 0, "0"}, {"-5", 0, "0"}};
    for (const auto& t : typed) {
        typeThickness(*line, t.text);
        EXPECT_FLOAT_EQ(line->thickness, t.thickness) << t.text;
        EXPECT_EQ(line->size, (ui::Size{t.thickness, 600})) << t.text;
        EXPECT_EQ(pop().widthTextField->text(), t.widthField) << t.text;
        EXPECT_EQ(line->lineLine->frame().size.width, t.thickness) << t.text;
    }
    // The flip above made the one entry. The two slides and the five typed values added none.
    EXPECT_EQ(entries(), 1u) << "only the switch";
    // A thickness beyond the slider's range stands; the slider shows its end.
    typeThickness(*line, "75");
    vc().showPropertiesPopover();
    EXPECT_EQ(row(1)->textField()->text(), "75");
    EXPECT_EQ(row(1)->slider()->value(), 50);
}

// The turn swaps 100 by 26 to 26 by 100, and the thumb's long side of 30 goes from its width to
// its height. One undo must restore the flag, the size and the laid-out pieces.
TEST_F(OrientedAndTwoStateRowsTest, TurningAScrollBarSwapsItsSidesAndUndoesInOneStep) {
    auto bar = open(std::make_shared<ScrollBarElem>());
    flip(*row(0));
    EXPECT_TRUE(bar->isRotated);
    EXPECT_EQ(bar->size, (ui::Size{26, 100}));
    EXPECT_EQ(bar->scrollBarInnerArea->frame(), (ui::Rect{17, 17, 16, 30}));
    EXPECT_EQ(pop().widthTextField->text(), "26");
    EXPECT_EQ(pop().heightTextField->text(), "100");
    EXPECT_EQ(entries(), 1u);
    undo();
    EXPECT_FALSE(bar->isRotated);
    EXPECT_EQ(bar->size, (ui::Size{100, 26}));
    EXPECT_EQ(bar->scrollBarInnerArea->frame(), (ui::Rect{17, 17, 30, 16}));
}

// The layout does not choose a picture, so the switch has to replace it itself. The new state is
// not logged and cannot be undone from the history.
TEST_F(OrientedAndTwoStateRowsTest, SelectedSwitchShowsThePictureAtOnceAndLeavesNoUndoEntry) {
    auto radio = open(std::make_shared<RadioButtonElem>());
    flip(*row(2));
    EXPECT_FALSE(radio->isOn);
    EXPECT_EQ(radio->radioButtonButton()->image(), ui::Image::named("obj_radio_off.png"));
    EXPECT_EQ(entries(), 0u);
    // Moving and resizing keep it.
    radio->position.x += 30;
    radio->size = {260, 52};
    radio->resize();
    EXPECT_EQ(radio->radioButtonButton()->image(), ui::Image::named("obj_radio_off.png"));
    auto box = open(std::make_shared<CheckBoxElem>());
    // Two flips must end where they began, with the picture following the state both ways.
    flip(*row(2));
    flip(*row(2));
    EXPECT_TRUE(box->isOn);
    EXPECT_EQ(box->checkBoxButton()->image(), ui::Image::named("obj_checkbox_on.png"));
}

// Each of the two edits leaves two history entries, four in all. They are undone in pairs with the
// latest edit first, so the font returns while the new text is still there.
TEST_F(OrientedAndTwoStateRowsTest, TwoStateTextAndFontEditsAreLoggedAndShowInTheLabel) {
    auto box = open(std::make_shared<CheckBoxElem>());
    auto text = row(0)->textField();
    text->setText("Remember me");
    ElementRows::textFieldDidEndEditing(*box, *text);
    EXPECT_EQ(box->checkBoxLabel()->text(), "Remember me");
    auto font = row(1)->textField();
    // Text without a number is committed as a font size of 0 and logged like any other edit.
    font->setText("letters");
    ElementRows::textFieldDidEndEditing(*box, *font);
    EXPECT_FLOAT_EQ(box->fontSize, 0);
    EXPECT_EQ(entries(), 4u);
    undo(), undo();
    EXPECT_FLOAT_EQ(box->fontSize, 16);
    // The undo has to reach the label and not just the element's own value.
    EXPECT_EQ(box->checkBoxLabel()->font().pointSize, 16);
    undo(), undo();
    EXPECT_EQ(box->checkBoxLabel()->text(), "Check Box");
}

// The test keeps the row but gives up its own hold on the bar after taking it off the page. The
// switch then fires from a row whose element is gone, and it must neither fail nor log an entry.
TEST_F(OrientedAndTwoStateRowsTest, ASwitchChangeAfterTheElementWentDoesNothing) {
    auto bar = open(std::make_shared<ScrollBarElem>());
    auto r = row(0);
    vc().unselectAllControls();
    p->removeElementFromPage(bar);
    bar.reset();
    flip(*r);
    EXPECT_EQ(entries(), 0u);
}

}  // namespace
}  // namespace wm::testing
