// The properties popover on the booted editor: its rows for one and several elements, the
// position and size fields, lock, layer order, colours, and a button's rows edited and undone.

#include <string>
#include <vector>

#include "app/AppVersion.h"
#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PageView.h"
#include "canvas/PropertyRow.h"
#include "elements/ElementRows.h"
#include "elements/basic/ButtonElem.h"
#include "elements/basic/ContainerElem.h"
#include "model/HistoryManager.h"
#include "model/PlainElement.h"
#include "panels/EditOptionsViewController.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/graphics/Image.h"
#include "platform/views/Application.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/PopoverController.h"
#include "platform/views/Slider.h"
#include "platform/views/TextField.h"
#include "tests/app/PopoverFixture.h"

namespace wm::testing {
namespace {

// Puts elements on the page at scale 1 and drives the popover both by touches and by direct calls
// to its handlers. Direct calls test one handler with exact input; taps and typing also cover
// focus, delegates and control events on the way there.
class ElementPropertiesTest : public PopoverFixture {
  protected:
    ElementPropertiesTest() : PopoverFixture(3) {}
    // The transform is reset before the frame is set, because assigning a frame to a view that is
    // still scaled would not give it the plain canvas size.
    void SetUp() override {
        PopoverFixture::SetUp();
        p->pageScale = 1;
        p->pageView->setTransform(ui::AffineTransform::identity());
        p->pageView->setFrame({p->position, p->canvasSize});
    }

    template <class E>
    std::shared_ptr<E> add(ui::Rect r, std::shared_ptr<E> e) {
        // The size goes in before put, so the element is already full size when it lands on the
        // page.
        e->size = r.size;
        return put(e, r.origin);
    }
    std::shared_ptr<ButtonElem> button(ui::Rect r = {300, 300, 160, 52}) {
        return add(r, std::make_shared<ButtonElem>());
    }
    ElementPtr plain(ui::Rect r) { return add(r, std::make_shared<PlainElement>("Box", "Box")); }

    // Elements are selected in the order given. That order shows in the popover: with several
    // selected, the position field displays the first one's value.
    void selectOnly(std::vector<ElementPtr> elements) {
        vc().unselectAllControls();
        for (const auto& e : elements) e->enterSelectedMode();
    }

    // Converting to nullptr gives window coordinates, which is what the touch helper works in.
    ui::Point win(ui::Point pagePoint) const { return p->pageView->convertPointTo(pagePoint, nullptr); }
    static ui::Point middleOf(const ui::View& v) {
        return v.convertPointTo({v.bounds().size.width / 2, v.bounds().size.height / 2}, nullptr);
    }
    void tapView(const ui::View& v) {
        touches().tap(middleOf(v));
        // Lets the run loop advance, so the tap and whatever it sets off have settled before the
        // caller looks at the result.
        runFor(0.3);
    }
    // What a person types into the field they tapped, then Return.
    void typeInto(const ui::View& field, const std::string& text) {
        // The tap gives the field focus, and the text typed then replaces what it held: typing
        // "Send" into a field showing "Button" leaves "Send".
        tapView(field);
        auto* first = app().firstResponder();
        // A failed assertion here leaves this helper but not the calling test, which goes on to
        // its own checks.
        ASSERT_TRUE(first);
        for (char c : text) first->insertText(std::string(1, c));
        first->returnKey();
        runFor(0.3);
    }
};

TEST_F(ElementPropertiesTest, RowsAndSizesForOneAndForSeveralElements) {
    auto b = button();
    b->linkPage = 2;
    auto c = add({40, 40, 300, 200}, std::make_shared<ContainerElem>());
    auto plainBox = plain({600, 100, 50, 50});

    selectOnly({b});
    vc().showPropertiesPopover();
    ASSERT_TRUE(vc().genericPopover->isPopoverVisible());
    ASSERT_EQ(pop().rowViews.size(), 3u);
    // The heights add up from fixed parts: 284 without rows or colours, 146 more for the colour
    // panel, plus the rows. Here that is 284 + 146 + 152 = 582; the container's single link row
    // gives 284 + 146 + 64 = 494.
    EXPECT_EQ(pop().contentSize(), (ui::Size{300, 582}));  // 44 + 44 + 64 rows, with colours
    // Rows are stacked from y 84, each starting where the one above ends: 84 + 44 = 128 and 128 +
    // 44 = 172.
    EXPECT_EQ(pop().rowViews[0]->frame(), (ui::Rect{0, 84, 300, 44}));
    EXPECT_EQ(pop().rowViews[1]->frame(), (ui::Rect{0, 128, 300, 44}));
    EXPECT_EQ(pop().rowViews[2]->frame(), (ui::Rect{0, 172, 300, 64}));
    EXPECT_EQ(row(0)->textField()->tag, 99);
    EXPECT_EQ(row(0)->textField()->text(), "Button");
    EXPECT_EQ(row(0)->textField()->placeholder(), "Button Text");
    EXPECT_EQ(row(1)->textField()->tag, 100);
    EXPECT_EQ(row(1)->textField()->text(), "16");
    // The font slider runs at twice the font size, so 16 points shows as 32.
    EXPECT_FLOAT_EQ(row(1)->slider()->value(), 32);
    EXPECT_EQ(row(2)->valueLabel()->text(), "2");
    EXPECT_FLOAT_EQ(row(2)->slider()->maximumValue(), 3);
    EXPECT_EQ(pop().elementTitle->text(), "Button");
    EXPECT_FALSE(pop().colorPanel->hidden());
    EXPECT_FALSE(pop().textColorButton->hidden());
    EXPECT_TRUE(pop().textColorButton->selected());

    selectOnly({c});
    vc().showPropertiesPopover();
    ASSERT_EQ(pop().rowViews.size(), 1u);  // the link row alone
    EXPECT_EQ(pop().contentSize(), (ui::Size{300, 494}));
    EXPECT_TRUE(pop().textColorButton->hidden());
    EXPECT_TRUE(pop().textColorBtnImg->hidden());
    // A container has no text colour, so the selected area falls to 1, the background, instead of
    // a button that is hidden.
    EXPECT_EQ(pop().currentSelectedButton, 1);
    EXPECT_TRUE(pop().bgColorButton->selected());
    EXPECT_EQ(b->linkTextField.lock(), nullptr);  // the old rows are gone with their links

    selectOnly({plainBox});
    vc().showPropertiesPopover();
    EXPECT_TRUE(pop().colorPanel->hidden());
    EXPECT_EQ(pop().contentSize(), (ui::Size{300, 284}));

    b->isLocked = true;
    selectOnly({b, c, plainBox});
    c->isLocked = true;
    vc().showPropertiesPopover();
    // With several elements selected there are no element-specific rows and no colours, even
    // though two of these elements have both when selected alone.
    EXPECT_TRUE(pop().rowViews.empty());
    EXPECT_EQ(pop().elementTitle->text(), "Selected");
    // The button was selected first, so its x is shown, not the container's 40 or the box's 600.
    EXPECT_EQ(pop().xPosTextField->text(), "300");
    EXPECT_EQ(pop().contentSize(), (ui::Size{300, 284}));
    EXPECT_FALSE(pop().lockButton->selected());  // one of them is unlocked
    EXPECT_TRUE(pop().widthTextField->enabled());
}

TEST_F(ElementPropertiesTest, TypedPositionsAndSizesReadOnlyAFiniteDecimalAndKeepTheMinimum) {
    struct Case {
        const char* typed;
        float width;
    };
    // A leading decimal is read and the rest ignored, so "42.5px" gives 42.5. Text that gives no
    // usable number, and any value under 3, ends at the minimum of 3. Exponents are not honoured:
    // "1e9" must not produce a huge width.
    const Case cases[] = {{"120", 120}, {"42.5px", 42.5f}, {"nan", 3}, {"inf", 3}, {"1e9", 3},
                          {"0", 3},     {"-20", 3},        {"2", 3},   {"", 3}};
    auto b = button();
    selectOnly({b});
    vc().showPropertiesPopover();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Every case starts from the same size, so a width left by the previous case cannot pass
        // for this one's result.
        b->size = {160, 52};
        pop().widthTextField->setText(c.typed);
        // Calls the delegate method directly, so strings such as "nan" or an empty one reach the
        // parser exactly as written.
        pop().textFieldDidEndEditing(*pop().widthTextField);
        EXPECT_FLOAT_EQ(b->size.width, c.width);
        EXPECT_FLOAT_EQ(b->size.height, 52);
        // The size was assigned above without a layout, so this holds only if the commit laid the
        // view out again.
        EXPECT_EQ(b->elementView->frame(), b->viewFrame());
    }
    // Several selected: each takes the typed position; one undo of the move restores them.
    auto a = plain({10, 10, 40, 40});
    auto z = plain({500, 20, 40, 40});
    selectOnly({a, b, z});
    vc().showPropertiesPopover();
    typeInto(*pop().xPosTextField, "100");
    for (const auto& e : std::vector<ElementPtr>{a, b, z}) EXPECT_FLOAT_EQ(e->position.x, 100);
    // Two presses take back one move, as a move is recorded in two history entries; the nudge test
    // counts them.
    undo();
    undo();
    EXPECT_FLOAT_EQ(a->position.x, 10);
    EXPECT_FLOAT_EQ(z->position.x, 500);
}

TEST_F(ElementPropertiesTest, PositionFieldsShowRoundedValues) {
    auto b = button({10.5f, 10.4f, 80, 26});
    selectOnly({b});
    vc().showPropertiesPopover();
    // Halves round up here: 10.5 shows as 11. Plain printf rounding with no decimals would give
    // 10, since it takes an exact half to the even neighbour.
    EXPECT_EQ(pop().xPosTextField->text(), "11");
    EXPECT_EQ(pop().yPosTextField->text(), "10");
}

TEST_F(ElementPropertiesTest, LockToggleKeepsALinesFixedSide) {
    // The popover treats this PlainElement as a line because of the name it is given. Its height
    // is fixed, so that field stays disabled whether or not the element is locked.
    auto line = add({100, 100, 200, 3}, std::make_shared<PlainElement>("LineElem", "Line"));
    selectOnly({line});
    vc().showPropertiesPopover();
    EXPECT_TRUE(pop().widthTextField->enabled());
    EXPECT_FALSE(pop().heightTextField->enabled());
    pop().lockElementButtonClick();
    EXPECT_TRUE(line->isLocked);
    // Locking disables the remaining field. Unlocking must bring back the width alone rather than
    // switch both fields on.
    EXPECT_FALSE(pop().widthTextField->enabled());
    pop().lockElementButtonClick();
    EXPECT_FALSE(line->isLocked);
    EXPECT_TRUE(pop().widthTextField->enabled());
    EXPECT_FALSE(pop().heightTextField->enabled());  // still fixed after unlocking
    EXPECT_EQ(pop().heightTextField->textColor(), ui::Color::lightGray());
}

TEST_F(ElementPropertiesTest, LayerCommandsKeepThePageViewInTheElementsOrder) {
    auto a = plain({10, 10, 40, 40});
    auto b = plain({60, 10, 40, 40});
    auto c = plain({110, 10, 40, 40});
    using Cmd = void (ElementPropertiesViewController::*)();
    struct Case {
        Cmd cmd;
        std::vector<ElementPtr> expected;
    };
    // The last element in the list is the one in front. The button under test acts on b, which
    // starts in the middle and so has room to move either way.
    const std::vector<Case> cases = {
        {&ElementPropertiesViewController::bringToFrontButtonClick, {a, c, b}},
        {&ElementPropertiesViewController::sendToBackButtonClick, {b, a, c}},
        {&ElementPropertiesViewController::upOneLayerButtonClick, {a, c, b}},
        {&ElementPropertiesViewController::downOneLayerButtonClick, {b, a, c}},
    };
    for (const auto& k : cases) {
        p->elements = {};
        // Rebuilds both orders together: adding a view that is already a subview brings it to the
        // front, so adding a, b and c in turn leaves the views in list order.
        for (const auto& e : {a, b, c}) p->pageView->addSubview(e->elementView), p->elements.push_back(e);
        // A stray selection box on the canvas would break the order; the canvas never keeps one.
        ASSERT_TRUE(ElementPropertiesViewController::pageViewOrderMatches(*p));
        selectOnly({b});
        vc().showPropertiesPopover();
        (pop().*k.cmd)();
        EXPECT_EQ(p->elements, k.expected);
        // The list and the subviews are two separate records of the layer order. A command that
        // changed one without the other would draw elements in a different order from the one the
        // model holds.
        EXPECT_TRUE(ElementPropertiesViewController::pageViewOrderMatches(*p));
        undo();
        undo();
        EXPECT_EQ(p->elements, (std::vector<ElementPtr>{a, b, c}));
    }
}

TEST_F(ElementPropertiesTest, SwatchesSetColoursInTheChosenAreaAndEachUndoesInOnePress) {
    auto b = button();
    selectOnly({b});
    vc().showPropertiesPopover();
    // Areas are numbered 0 for text, 1 for background and 2 for border. Colour 0 means none
    // chosen, so there is no swatch for the highlight frame to surround.
    pop().changeAreaColor(1);
    EXPECT_TRUE(pop().colorFrame->hidden());  // colour 0
    tapView(*pop().colorSwatches[6]);
    // Swatches count from 0 and colours from 1: swatch 6 stores colour 7, and index 49 stores 50.
    // Index 0 is therefore a real colour and not the way to clear one.
    EXPECT_EQ(b->bgColor, 7);
    EXPECT_EQ(pop().colorFrame->frame().origin, (ui::Point{71, 33}));
    pop().changeColor(49);
    EXPECT_EQ(b->bgColor, 50);
    pop().changeAreaColor(2);
    pop().changeColor(0);
    EXPECT_EQ(b->borderColor, 1);
    undo();  // one press, one swatch
    EXPECT_EQ(b->borderColor, 0);
    // Undoing the border colour must leave the background alone, so an entry restores just the
    // change it was recorded for.
    EXPECT_EQ(b->bgColor, 50);
    undo();
    EXPECT_EQ(b->bgColor, 7);
}

TEST_F(ElementPropertiesTest, ButtonDoubleTappedEditedInThePopoverAndEveryChangeUndone) {
    auto b = button();
    // The point is the middle of the button: 300 + 160 / 2 and 300 + 52 / 2. This first tap
    // selects it, and the pause keeps the tap from being counted into the double tap that follows.
    touches().tap(win({380, 326}));
    runFor(0.3);
    ASSERT_TRUE(b->isSelected);
    touches().doubleTap(win({380, 326}));
    runFor(0.3);
    ASSERT_TRUE(vc().genericPopover->isPopoverVisible());
    ASSERT_EQ(pop().rowViews.size(), 3u);

    typeInto(*row(0)->textField(), "Send");
    EXPECT_EQ(b->text, "Send");
    // The label is checked next to the model value, because an edit has to reach the element's
    // view and not just its stored text.
    EXPECT_EQ(b->buttonElemLabel->text(), "Send");
    typeInto(*row(1)->textField(), "24");
    EXPECT_FLOAT_EQ(b->fontSize, 24);
    // No area was picked before this tap, so the colour goes to the text, the area a button's
    // popover opens with.
    tapView(*pop().colorSwatches[9]);  // text area chosen first: colour 10
    EXPECT_EQ(b->textColor, 10);
    pop().changeAreaColor(1);
    tapView(*pop().colorSwatches[2]);
    EXPECT_EQ(b->bgColor, 3);

    // Changes are checked from newest to oldest: background, text colour, font size, then text.
    // For the last two the label is compared as well, since undo has to refresh the view along
    // with the value.
    auto twice = [this] { undo(), undo(); };
    twice();
    EXPECT_EQ(b->bgColor, 0);
    twice();
    EXPECT_EQ(b->textColor, 0);
    twice();
    EXPECT_FLOAT_EQ(b->fontSize, 16);
    EXPECT_EQ(b->buttonElemLabel->font().pointSize, 16);
    twice();
    EXPECT_EQ(b->text, "Button");
    EXPECT_EQ(b->buttonElemLabel->text(), "Button");
}

TEST_F(ElementPropertiesTest, RowHandlersForFontAndLinkAndAFieldEndingAfterItsElementWent) {
    auto b = button();
    selectOnly({b});
    vc().showPropertiesPopover();
    auto font = row(1);
    // The slider holds twice the font size, so 120 gives 60 points. Its handler also has to write
    // the new value into the row's text field.
    font->slider()->setValue(120);
    font->slider()->sendActionsForControlEvents(ui::ControlEventValueChanged);
    EXPECT_FLOAT_EQ(b->fontSize, 60);
    EXPECT_EQ(font->textField()->text(), "60");
    // The element holds its row's field weakly, so this link does not keep a closed popover's row
    // alive.
    EXPECT_EQ(b->fontTextField.lock(), font->textField());

    font->textField()->setText("abc");
    ElementRows::textFieldDidEndEditing(*b, *font->textField());
    // Text without a number gives a font size of 0; the minimum of 3 applies to element sizes, not
    // to this field.
    EXPECT_FLOAT_EQ(b->fontSize, 0);

    auto link = row(2);
    struct Case {
        float value;
        int page;
        const char* shown;
    };
    // The slider is continuous while pages are whole numbers, so the value is cut down, not
    // rounded: 2.9 links to page 2. Zero means no link and is shown as a dash.
    for (const auto& c : {Case{2.9f, 2, "2"}, Case{3, 3, "3"}, Case{0, 0, "-"}}) {
        link->slider()->setValue(c.value);
        link->slider()->sendActionsForControlEvents(ui::ControlEventValueChanged);
        EXPECT_EQ(b->linkPage, c.page);
        EXPECT_EQ(link->valueLabel()->text(), c.shown);
    }

    // The rows outlive the element: a late commit does nothing.
    auto text = row(0)->textField();
    const size_t entries = vc().historyMgr->actionHistory.size();
    // The element is unselected, taken off the page and released here, and the history is cleared,
    // so nothing in this test holds on to it when the field commits.
    vc().unselectAllControls();
    p->removeElementFromPage(b);
    std::weak_ptr<ButtonElem> gone = b;
    b.reset();
    vc().historyMgr->clearHistory();
    (void)entries;
    text->setText("late");
    // Goes through the field's own delegate, which must still exist though its element is gone.
    // The empty history then shows that the late commit recorded nothing.
    text->delegate.lock()->textFieldDidEndEditing(*text);
    EXPECT_TRUE(vc().historyMgr->actionHistory.empty());
}

TEST_F(ElementPropertiesTest, NudgesMoveTheSelectionOnePointAndUndoAsOneMove) {
    auto b = button({300, 300, 160, 52});
    b->isLocked = true;  // a nudge moves locked elements too
    selectOnly({b});
    vc().showPropertiesPopover();
    struct Case {
        int tag;
        ui::Point to;
        const char* label;
    };
    // Tags 20 to 23 move up, down, left and right by one point. Each case starts where the
    // previous one ended, so the pairs cancel out and the element is back at (300, 300) after the
    // fourth.
    const Case cases[] = {{20, {300, 299}, "X: 300, Y: 299"},
                          {21, {300, 300}, "X: 300, Y: 300"},
                          {22, {299, 300}, "X: 299, Y: 300"},
                          {23, {300, 300}, "X: 300, Y: 300"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        // Clearing before each nudge makes the count below cover that nudge alone: one move, two
        // entries.
        vc().historyMgr->clearHistory();
        pop().nudgeButtonClick(c.tag);
        EXPECT_EQ(b->position, c.to);
        EXPECT_EQ(b->elementView->frame(), b->viewFrame());
        EXPECT_EQ(vc().positionLabel->text(), c.label);
        EXPECT_FALSE(vc().positionLabelView->hidden());
        EXPECT_EQ(pop().xPosTextField->text(), ui::stringWithFormat("%0.0f", c.to.x));
        EXPECT_EQ(vc().historyMgr->actionHistory.size(), 2u);
    }
    // A tag outside the four directions must leave the position as it was.
    pop().nudgeButtonClick(24);
    EXPECT_EQ(b->position, (ui::Point{300, 300}));
    pop().nudgeButtonClick(23);
    // The nudge before this went to x 301, and two presses take back its two entries.
    undo(), undo();
    EXPECT_EQ(b->position, (ui::Point{300, 300}));
}

TEST_F(ElementPropertiesTest, DeleteRemovesTheSelectionAtOnceAndUndoBringsItBack) {
    auto b = button();
    auto c = add({40, 40, 300, 200}, std::make_shared<ContainerElem>());
    selectOnly({b, c});
    // Cleared after the elements are added and selected, so that the delete is the one entry
    // counted below.
    vc().historyMgr->clearHistory();
    vc().showPropertiesPopover();
    pop().deleteElementButtonClick();
    runFor(0.5);
    EXPECT_TRUE(p->elements.empty());
    EXPECT_FALSE(b->elementView->superview());
    EXPECT_TRUE(vc().selectedElements.empty());
    EXPECT_FALSE(vc().genericPopover->isPopoverVisible());
    // With the selection gone there is nothing to cut or copy, so deleting from the popover also
    // has to update the edit options.
    EXPECT_FALSE(vc().editOptionsVC->cutButton->enabled());
    EXPECT_FALSE(vc().editOptionsVC->copyButton->enabled());
    // Both elements share a single Delete entry, which is why one undo brings the two of them
    // back.
    ASSERT_EQ(vc().historyMgr->actionHistory.size(), 1u);
    EXPECT_EQ(vc().historyMgr->actionHistory[0]->actionType, HistoryActionType::Delete);

    undo();
    ASSERT_EQ(p->elements.size(), 2u);
    EXPECT_EQ(b->elementView->superview(), p->pageView.get());
}

// The popover's own pictures (area buttons, highlight frame) are drawn by the build.
TEST_F(ElementPropertiesTest, FindsEveryPictureItShows) {
    auto b = button();
    std::vector<std::string> missing;
    // A picture cached by an earlier test might not be looked up again, and a missing one could
    // then go unreported. Emptying the cache makes the popover load its pictures here.
    ui::Image::clearCache();
    ui::setLogSink([&](const std::string& line) {
        // Keeps the lines that begin with this text. Comparing the whole list with an empty one,
        // instead of just its size, prints the names of missing pictures on failure.
        if (line.rfind("no picture named", 0) == 0) missing.push_back(line);
    });
    selectOnly({b});
    vc().showPropertiesPopover();
    runFor(0.5);
    // The sink captures a local variable by reference, so it is removed before the assertion
    // below, which can leave the test early.
    ui::setLogSink({});
    ASSERT_TRUE(vc().genericPopover->isPopoverVisible());
    EXPECT_EQ(missing, std::vector<std::string>{});
}

}  // namespace
}  // namespace wm::testing
