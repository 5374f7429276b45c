// The one-line text classes (big and small titles, link bar, bread crumbs): the display form of
// their comma lists, a label that keeps the rectangle at rest, defaults, copies, store round
// trips, and their rows in the booted editor's popover.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PropertyRow.h"
#include "elements/ElementRows.h"
#include "elements/basic/BigTitleElem.h"
#include "elements/basic/BreadCrumbsElem.h"
#include "elements/basic/LinkBarElem.h"
#include "elements/basic/SmallTitleElem.h"
#include "model/ElementColorTable.h"
#include "model/HistoryManager.h"
#include "model/Page.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "platform/views/TextField.h"
#include "tests/app/PopoverFixture.h"
#include "tests/elements/ElementTestSupport.h"

namespace wm {
namespace {

// One instance per class drives the tests below. The factory makes a fresh element on each call,
// so a test may change or tear down its element without touching the next one.
struct ClassCase {
    std::function<ElementPtr()> make;
    const char* storedName;
    const char* name;
    ui::Size size;
    float fontSize;
    const char* text;
    // Differs from the stored text just for the comma lists: "Home,Blog,About" is stored and "Home
    // | Blog | About" is shown.
    const char* shown;  // the label's text for the default text
    const char* placeholder;
    ui::TextAutocorrectionType autocorrection;
    ui::TextAutocapitalizationType capitalisation;
};

const ClassCase kClasses[] = {
    {[] { return std::make_shared<BigTitleElem>(); },
     "BigTitleElem",
     "Big Title",
     {200, 50},
     34,
     "Big Title",
     "Big Title",
     "Big Title",
     ui::TextAutocorrectionType::Yes,
     ui::TextAutocapitalizationType::Sentences},
    {[] { return std::make_shared<SmallTitleElem>(); },
     "SmallTitleElem",
     "Small Title",
     {150, 30},
     22,
     "Small Title",
     "Small Title",
     "Small Title",
     ui::TextAutocorrectionType::Yes,
     ui::TextAutocapitalizationType::Sentences},
    {[] { return std::make_shared<LinkBarElem>(); },
     "LinkBarElem",
     "Link Bar",
     {200, 30},
     22,
     "Home,Blog,About",
     "Home | Blog | About",
     "Link,Bar",
     ui::TextAutocorrectionType::No,
     ui::TextAutocapitalizationType::Words},
    {[] { return std::make_shared<BreadCrumbsElem>(); },
     "BreadCrumbsElem",
     "Cookie Crumbs",
     {300, 30},
     22,
     "Home,Products,Wiremark",
     "Home > Products > Wiremark",
     "Cookie,Crumbs",
     ui::TextAutocorrectionType::No,
     ui::TextAutocapitalizationType::Words},
};

// Finds the label as the front subview of the element's view. The result is null when the view is
// absent, has no subviews or starts with something other than a label, so a test that is not sure
// of the label must check before it dereferences.
std::shared_ptr<ui::Label> labelOf(const Element& e) {
    return e.elementView && !e.elementView->subviews().empty()
               ? std::dynamic_pointer_cast<ui::Label>(e.elementView->subviews().front())
               : nullptr;
}

// Everything up to the first constructView() reads what the constructor left, and the label checks
// follow it. The order matters because the element has a view but no subviews until it is built.
TEST(OneLineTextTest, DefaultsAndTheLabelShownForThem) {
    for (const auto& c : kClasses) {
        SCOPED_TRACE(c.storedName);
        auto e = c.make();
        EXPECT_EQ(e->className(), c.storedName);
        EXPECT_EQ(e->name, c.name);
        EXPECT_EQ(e->size, c.size);
        EXPECT_EQ(e->getButtonSize(), (ui::Size{80, 30}));
        EXPECT_EQ(e->fontSize, c.fontSize);
        EXPECT_EQ(e->text, c.text);
        EXPECT_TRUE(e->paletteImage);
        EXPECT_TRUE(e->elementView->subviews().empty()) << "init builds no pieces";
        e->position = {50, 40};
        e->constructView();
        ASSERT_EQ(e->elementView->subviews().size(), 1u);
        auto label = labelOf(*e);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), c.shown);
        EXPECT_EQ(label->font().pointSize, c.fontSize);
        EXPECT_EQ(label->font().name, ui::Font::named("Helvetica", 1).name);
        EXPECT_EQ(label->textAlignment(), ui::TextAlignment::Left);
        EXPECT_EQ(label->textColor(), ui::Color::black());
        // labelOf() looks at the front subview alone and would not notice a second label behind
        // it, hence the count.
        e->constructView();
        EXPECT_EQ(e->elementView->subviews().size(), 1u) << "building twice builds once";
    }
}

// Both list classes put their separator where a comma stood and trim nothing, while the title
// shows its text unchanged.
TEST(OneLineTextTest, CommaListsShowEveryItemAsTyped) {
    struct Case {
        const char* text;
        const char* bar;
        const char* crumbs;
    };
    // "Home,,About" has an empty middle item, so the two separators meet with two spaces between
    // the bars. In "Home , Blog" the typed spaces stay with their items and add to those of the
    // separator, which gives two spaces on each side of it.
    const Case cases[] = {
        {"Home,,About", "Home |  | About", "Home >  > About"},
        {"Home,", "Home | ", "Home > "},
        {"Home , Blog", "Home  |  Blog", "Home  >  Blog"},
        {"Just one", "Just one", "Just one"},
        {"", "", ""},
    };
    auto bar = std::make_shared<LinkBarElem>();
    auto crumbs = std::make_shared<BreadCrumbsElem>();
    auto title = std::make_shared<BigTitleElem>();
    // The pieces are built once here. The loop below then changes the text and calls resize(), so
    // it is the layout that must carry new text into the existing label.
    for (const auto& e : std::initializer_list<ElementPtr>{bar, crumbs, title}) e->constructView();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        for (const auto& e : std::initializer_list<ElementPtr>{bar, crumbs, title}) {
            e->text = c.text;
            e->resize();
        }
        EXPECT_EQ(labelOf(*bar)->text(), c.bar);
        EXPECT_EQ(labelOf(*crumbs)->text(), c.crumbs);
        EXPECT_EQ(bar->text, c.text) << "the stored text keeps its commas";
    }
    // A comma in a title is plain text, so the same steps must leave "A, B" as it is.
    title->text = "A, B";
    title->resize();
    EXPECT_EQ(labelOf(*title)->text(), "A, B");
}

TEST(OneLineTextTest, TheLabelKeepsTheRectangleAtRestAndTakesTheTextColour) {
    struct Case {
        ui::Size size;
        int marker;
        ui::Point adjustment;
    };
    // Each row is a size, a marker number with -1 for no drag, and a snap adjustment. Markers at a
    // corner and on an edge are both covered, with positive and negative offsets.
    const Case cases[] = {
        {{200, 30}, -1, {}}, {{200, 30}, 0, {4, 6}}, {{80, 26}, 4, {5, -2}}, {{400, 90}, 3, {-7, 0}}};
    for (const auto& c : cases) {
        auto e = std::make_shared<LinkBarElem>();
        // Far wider than the narrowest case of 80 points, so a label or element that fitted itself
        // to its text would fail the frame and size checks.
        e->text = "A very long list of items,that is wider,than the element,by far";
        e->size = c.size;
        e->textColor = 12;
        e->constructView();
        e->elementView->lastHitResizer = c.marker;
        e->elementView->alignmentAdjustment = c.adjustment;
        e->resize();
        // The expected frame leaves the adjustment out. With size 80 by 26 and a snap of (5, -2),
        // the label stays at 12, 12, 80, 26 and does not become 85 by 24.
        EXPECT_EQ(labelOf(*e)->frame(), (ui::Rect{12, 12, c.size.width, c.size.height}));
        EXPECT_EQ(e->size, c.size) << "the element does not grow";
        EXPECT_EQ(labelOf(*e)->textColor(), ElementColorTable::colorAt(12));
    }
}

// The hooks run before the first build, and destroyView() runs once more after the pieces are
// gone. Each must cope with a missing label.
TEST(OneLineTextTest, HooksOnAbsentPiecesDoNothing) {
    for (const auto& c : kClasses) {
        auto e = c.make();
        e->resize();
        e->startResizing();
        e->endResizing();
        e->destroyView();
        e->constructView();
        e->destroyView();
        e->destroyView();
        EXPECT_TRUE(e->elementView->subviews().empty()) << c.storedName;
    }
}

class OneLineTextRowsTest : public testing::PopoverFixture {};

// Each pass opens one class in the popover, checks its rows, commits a text and undoes it. The
// element is deselected and removed at the end so that the next pass starts with its own.
TEST_F(OneLineTextRowsTest, RowsOfferTheTextColourOnlyAndATextCommitUndoes) {
    for (const auto& c : kClasses) {
        SCOPED_TRACE(c.storedName);
        auto e = open(c.make());
        // Asserted, not just expected, because row(0) to row(2) are used below and would make no
        // sense with fewer rows.
        ASSERT_EQ(pop().rowViews.size(), 3u);
        auto field = row(0)->textField();
        ASSERT_TRUE(field);
        EXPECT_EQ(field->tag, PropertyRow::kTextTag);
        EXPECT_EQ(field->placeholder(), c.placeholder);
        EXPECT_EQ(field->autocorrectionType, c.autocorrection);
        EXPECT_EQ(field->autocapitalizationType, c.capitalisation);
        EXPECT_EQ(row(1)->textField()->tag, PropertyRow::kNumberTag);
        EXPECT_TRUE(row(2)->slider());
        EXPECT_FALSE(pop().colorPanel->hidden());
        EXPECT_FALSE(pop().textColorButton->hidden());
        EXPECT_TRUE(pop().bgColorButton->hidden());
        EXPECT_TRUE(pop().borderColorButton->hidden());
        // Index 0 is the text colour area, the one area these classes offer along with the hidden
        // background and border buttons.
        EXPECT_EQ(pop().currentSelectedButton, 0);

        field->setText("One,Two");
        // Setting the field's text alone does not reach the element in this test. This call stands
        // for the end of editing and commits the field to the element.
        ElementRows::textFieldDidEndEditing(*e, *field);
        EXPECT_EQ(e->text, "One,Two");
        // One text commit leaves two history entries, so it takes two undo steps to get the old
        // text back. The exact count also requires that nothing is carried over from the class
        // tested before.
        EXPECT_EQ(vc().historyMgr->actionHistory.size(), 2u);
        vc().historyMgr->undoLastAction();
        vc().historyMgr->undoLastAction();
        EXPECT_EQ(e->text, c.text);
        EXPECT_EQ(labelOf(*e)->text(), c.shown) << "undo shows the display form again";
        vc().unselectAllControls();
        p->removeElementFromPage(e);
    }
}

}  // namespace
}  // namespace wm
