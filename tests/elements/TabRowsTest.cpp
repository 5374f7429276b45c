// The tab bars' and the segmented control's rows in the properties popover on the booted editor:
// the column each offers, the tab slider, the icons switch, text and font edits, and the undo
// entries they leave.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PageView.h"
#include "canvas/PropertyRow.h"
#include "elements/ElementRows.h"
#include "elements/ios/SegmentedControlElem.h"
#include "elements/ios/TabBarElem.h"
#include "elements/ios/iPadTabBarElem.h"
#include "model/HistoryManager.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/PopoverController.h"
#include "platform/views/Slider.h"
#include "platform/views/Switch.h"
#include "platform/views/TextField.h"
#include "tests/app/PopoverFixture.h"
#include "tests/elements/ElementTestSupport.h"

namespace wm::testing {
namespace {

// Popover tests for the three tab-like elements. Each test opens an element, drives its rows
// through row(i), and then reads the element's own pieces and the undo history. The row order is
// fixed: 0 holds the titles, 1 the font size, 2 the tab slider, and 3 the icons switch where the
// class has one.
class TabRowsTest : public PopoverFixture {
  protected:
    // Returns the concrete type so that a test can read the class's own labels, dividers and icons
    // without a cast. This declaration hides the fixture's open, so the two-argument one must be
    // called by its qualified name.
    template <class E>
    std::shared_ptr<E> open(std::shared_ptr<E> e) {
        return PopoverFixture::open(e, {100, 200});
    }
    // Puts the text in the field and calls the end-of-editing handler directly. The field is not
    // focused first, so what a test sees comes from the commit and not from typing.
    void commit(ui::TextField& field, Element& e, const std::string& typed) {
        field.setText(typed);
        ElementRows::textFieldDidEndEditing(e, field);
    }
};

// The index and the switch state are set before the rows are built, so the rows have to be filled
// from the element and not from fixed starting values.
TEST_F(TabRowsTest, EachClassOffersItsColumnAndAllColourAreas) {
    struct Case {
        const char* name;
        std::function<ElementPtr()> make;
        std::vector<std::string> captions;
    };
    const std::vector<Case> cases = {
        {"phone",
         [] { return std::make_shared<TabBarElem>(); },
         {"Text:", "Font Size:", "Tab:", "Show Icons:", "Link To Page:"}},
        {"tablet",
         [] { return std::make_shared<iPadTabBarElem>(); },
         {"Text:", "Font Size:", "Tab:", "Show Icons:", "Link To Page:"}},
        {"segmented",
         [] { return std::make_shared<SegmentedControlElem>(); },
         {"Text:", "Font Size:", "Tab:", "Link To Page:"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ElementPtr e = c.make();
        // Index 1 is valid for the two default titles of the segmented control as well as for the
        // three of the bars, so it must survive the building of the rows.
        e->activeTabIndex = 1;
        e->isOn = false;
        open(e);
        ASSERT_TRUE(vc().genericPopover->isPopoverVisible());
        std::vector<std::string> captions;
        for (size_t i = 0; i < pop().rowViews.size(); ++i) captions.push_back(caption(*row(i)));
        EXPECT_EQ(captions, c.captions);
        // The last row, the page link, is the tall one at 64. The rows above it are all 44 high,
        // whether there are three or four of them.
        EXPECT_EQ(rowHeights().back(), 64);
        for (size_t i = 0; i + 1 < pop().rowViews.size(); ++i) EXPECT_EQ(rowHeights()[i], 44);

        auto text = row(0)->textField();
        EXPECT_EQ(text->tag, 99);
        EXPECT_EQ(text->placeholder(), "Home,Blog,About");
        EXPECT_EQ(text->text(), e->text);
        EXPECT_EQ(text->autocorrectionType, ui::TextAutocorrectionType::No);
        EXPECT_EQ(text->autocapitalizationType, ui::TextAutocapitalizationType::Words);
        EXPECT_EQ(row(1)->textField()->tag, 100);

        auto index = row(2);
        // The default titles tell the classes apart: the segmented control starts with two, whose
        // second is All, and the bars start with three, whose second is Blog.
        EXPECT_EQ(index->valueLabel()->text(), e->text == "Recent,All" ? "All" : "Blog");
        EXPECT_EQ(index->valueLabel()->frame(), (ui::Rect{55, 12, 100, 21}));
        EXPECT_EQ(index->slider()->maximumValue(), 99);
        // The slider stands at the start of the tab's band, index times 100 over the number of
        // titles: 1 * 100 / 2 = 50 for two titles and 1 * 100 / 3 = 33.33 for three.
        EXPECT_NEAR(index->slider()->value(), e->text == "Recent,All" ? 50 : 33.33f, 0.01f);
        // Five captions mean that the class has the icons switch. With four, row 3 is already the
        // page link, so it must not be asked for a switch.
        if (c.captions.size() == 5) {
            auto control = row(3)->switchControl();
            ASSERT_TRUE(control);
            EXPECT_FALSE(control->isOn());
            EXPECT_EQ(control->frame(), (ui::Rect{170, 10, 50, 28}));
        }
        EXPECT_FALSE(pop().colorPanel->hidden());
        EXPECT_EQ(pop().currentSelectedButton, 0);
        for (const auto& area : {pop().textColorButton, pop().bgColorButton, pop().borderColorButton})
            EXPECT_FALSE(area->hidden());
        for (const auto& picture : {pop().textColorBtnImg, pop().bgColorBtnImg, pop().borderColorBtnImg})
            EXPECT_FALSE(picture->hidden());
        // The element is deselected and taken off the page so that the next case starts without
        // this one's selection or popover.
        vc().unselectAllControls();
        p->removeElementFromPage(e);
    }
}

// The slider's range is split into equal bands, one per title, and the value picks the band it
// falls in. Dragging changes the element directly and adds nothing to the undo history.
TEST_F(TabRowsTest, TheTabSliderSelectsByBandAtOnceWithoutAnUndoEntry) {
    auto bar = open(std::make_shared<TabBarElem>());
    vc().historyMgr->clearHistory();
    // With three titles a band is 33.33 wide: 33 gives 33 * 3 / 100 = 0.99, so tab 0, while 34
    // gives 1.02, so tab 1. The maximum of 99 gives 2.97 and so still stays on the last tab. The
    // values are ordered so that each step lands on a different tab from the one before.
    struct Band {
        float value;
        int tab;
        const char* title;
    } bands[] = {{99, 2, "About"}, {33, 0, "Home"}, {34, 1, "Blog"}, {0, 0, "Home"}};
    for (const auto& b : bands) {
        SCOPED_TRACE(b.value);
        slide(*row(2), b.value);
        EXPECT_EQ(bar->activeTabIndex, b.tab);
        EXPECT_EQ(row(2)->valueLabel()->text(), b.title);
        // The highlight moves with the slider at once. It starts 12 in and steps by a third of the
        // 320 width: tab 1 is at 118.67 and tab 2 at 225.33.
        EXPECT_NEAR(bar->tabBarSelectedArea->frame().origin.x, 12 + b.tab * 320.0f / 3, 0.01f);
    }
    EXPECT_EQ(entries(), 0u);

    auto tablet = open(std::make_shared<iPadTabBarElem>());
    // 67 is just past two thirds: 67 * 3 / 100 = 2.01, so the tablet bar goes to its third tab.
    slide(*row(2), 67);
    EXPECT_EQ(tablet->activeTabIndex, 2);
    EXPECT_EQ(tablet->iPadTabBarSelectedArea->frame(), (ui::Rect{433.5f, 12, 75, 50}));

    auto seg = open(std::make_shared<SegmentedControlElem>());
    // The control starts with two titles, so a third is committed first. The bands must then
    // follow the new count, since tab 2 can be reached only with three titles.
    commit(*row(0)->textField(), *seg, "Home,Blog,About");
    // 66 * 3 / 100 = 1.98 stays on tab 1, and 67 gives 2.01 and moves to tab 2.
    slide(*row(2), 66);
    EXPECT_EQ(seg->activeTabIndex, 1);
    slide(*row(2), 67);
    EXPECT_EQ(seg->activeTabIndex, 2);
    EXPECT_EQ(row(2)->valueLabel()->text(), "About");
    // Two segments of 66.67 after the 12 inset: 12 + 133.33 = 145.33.
    EXPECT_NEAR(seg->segmentedControlSelectedArea->frame().origin.x, 145.33f, 0.01f);
}

// Shortening the titles can leave the stored index past the end. Layout has to cope with that
// without changing the index, and only building the rows puts it back to 0.
TEST_F(TabRowsTest, AnIndexPastTheItemsIsKeptUntilTheRowsAreBuiltAgain) {
    auto bar = open(std::make_shared<TabBarElem>());
    // The index is set on the element directly, so resize is needed to move the highlight to the
    // third tab before the titles are cut to two.
    bar->activeTabIndex = 2;
    bar->resize();
    commit(*row(0)->textField(), *bar, "Recent,All");
    // Kept as stored, but drawn on the last tab rather than outside the bar.
    EXPECT_EQ(bar->activeTabIndex, 2);
    // Two titles share 320, so each tab is 160 wide and the last one starts at 12 + 160 = 172. An
    // index of 2 used as it stands would give 332, the bar's right edge.
    EXPECT_EQ(bar->tabBarSelectedArea->frame(), (ui::Rect{172, 12, 160, 50}));
    // Showing the element again rebuilds its rows, and this is the step that resets the index.
    show(*bar);
    EXPECT_EQ(bar->activeTabIndex, 0);
    EXPECT_EQ(row(2)->valueLabel()->text(), "Recent");
    EXPECT_EQ(row(2)->slider()->value(), 0);
    EXPECT_EQ(bar->tabBarSelectedArea->frame(), (ui::Rect{12, 12, 160, 50})) << "laid out at once";
    // A further layout must give the same frame, which shows that the index was really reset and
    // not just the highlight moved.
    bar->resize();
    EXPECT_EQ(bar->tabBarSelectedArea->frame(), (ui::Rect{12, 12, 160, 50}));

    // A negative index (from a file) counts as past the end.
    auto seg = open(std::make_shared<SegmentedControlElem>());
    seg->activeTabIndex = -1;
    show(*seg);
    EXPECT_EQ(seg->activeTabIndex, 0);
    EXPECT_EQ(row(2)->valueLabel()->text(), "Recent");
}

// Unlike the sliders, the switch is logged, and with a single entry, where a text or font commit
// leaves two.
TEST_F(TabRowsTest, TheIconsSwitchIsLoggedOnceAndUndone) {
    for (bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        ElementPtr e;
        // Both classes keep their icons in differently named vectors, so the loop reads them
        // through a getter. It is called again after each change, so it sees the current vector
        // even if the icons were rebuilt.
        std::function<const std::vector<std::shared_ptr<ui::ImageView>>&()> icons;
        if (tablet) {
            auto t = open(std::make_shared<iPadTabBarElem>());
            // The explicit reference return type matters: without it the lambda would return a
            // copy, and the reference handed on by the std::function would dangle. The shared
            // pointer is captured by value because t ends with this block.
            icons = [t]() -> const auto& { return t->iPadTabBarIcons; };
            e = t;
        } else {
            auto b = open(std::make_shared<TabBarElem>());
            icons = [b]() -> const auto& { return b->tabBarIcons; };
            e = b;
        }
        vc().historyMgr->clearHistory();
        auto control = row(3)->switchControl();
        ASSERT_TRUE(control);
        // Setting the state and sending the event together stand in for a tap. The event is what
        // runs the row's handler.
        control->setOn(false);
        control->sendActionsForControlEvents(ui::ControlEventValueChanged);
        EXPECT_FALSE(e->isOn);
        for (const auto& icon : icons()) EXPECT_TRUE(icon->hidden());
        ASSERT_EQ(entries(), 1u);
        EXPECT_EQ(vc().historyMgr->actionHistory.front()->actionType, HistoryActionType::OnOff);
        undo();
        EXPECT_TRUE(e->isOn);
        for (const auto& icon : icons()) EXPECT_FALSE(icon->hidden());
        vc().unselectAllControls();
        p->removeElementFromPage(e);
    }
}

// All three elements are on the page together, and each in turn gets four titles and is then
// undone. Labels, dividers and icons are all counted, because each of them depends on the number
// of titles.
TEST_F(TabRowsTest, TextEditsRebuildTheItemsAndOneUndoRestoresThem) {
    auto bar = open(std::make_shared<TabBarElem>());
    auto tablet = open(std::make_shared<iPadTabBarElem>());
    auto seg = open(std::make_shared<SegmentedControlElem>());
    struct Case {
        ElementPtr e;
        std::function<std::vector<std::string>()> shown;
        std::function<std::vector<std::size_t>()> counts;  // labels, dividers, icons
        // The classes count dividers differently: the phone bar has none, the tablet bar one more
        // than its titles (3 gives 4, 4 gives 5), and the segmented control as many as its titles
        // (2 gives 2, 4 gives 4).
        std::vector<std::size_t> before, after;
    } cases[] = {
        {bar,
         [&] { return labelTexts(bar->tabBarLabels); },
         [&] {
             return std::vector<std::size_t>{bar->tabBarLabels.size(), bar->tabBarDividerLines.size(),
                                             bar->tabBarIcons.size()};
         },
         {3, 0, 3},
         {4, 0, 4}},
        {tablet,
         [&] { return labelTexts(tablet->iPadTabBarLabels); },
         [&] {
             return std::vector<std::size_t>{tablet->iPadTabBarLabels.size(),
                                             tablet->iPadTabBarDividerLines.size(),
                                             tablet->iPadTabBarIcons.size()};
         },
         {3, 4, 3},
         {4, 5, 4}},
        {seg,
         [&] { return labelTexts(seg->segmentedControlLabels); },
         [&] {
             // The segmented control has no icons, so a constant 0 keeps its counts the same
             // length as the others.
             return std::vector<std::size_t>{seg->segmentedControlLabels.size(),
                                             seg->segmentedControlDividerLines.size(), 0};
         },
         {2, 2, 0},
         {4, 4, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.e->className());
        // The titles are copied before the commit, since shown() reads the live labels.
        const std::vector<std::string> old = c.shown();
        // The popover belongs to the element opened last, so the rows are switched to this one
        // before row(0) is used.
        show(*c.e);
        vc().historyMgr->clearHistory();
        commit(*row(0)->textField(), *c.e, "A,B,C,D");
        EXPECT_EQ(c.shown(), (std::vector<std::string>{"A", "B", "C", "D"}));
        EXPECT_EQ(c.counts(), c.after);
        EXPECT_EQ(entries(), 2u);
        undo();  // one press undoes the commit
        EXPECT_EQ(c.shown(), old);
        EXPECT_EQ(c.counts(), c.before);
        // Every item piece is in the element view once: none left over from before.
        std::size_t inView = 0;
        // Only the titles are labels, so counting labels among the subviews finds title pieces
        // that a rebuild left behind, even when the element's own vector has the right size.
        for (const auto& v : c.e->elementView->subviews())
            if (std::dynamic_pointer_cast<ui::Label>(v)) ++inView;
        EXPECT_EQ(inView, c.before[0]);
    }
}

// The font slider and the font field both end at the same size on every label, but they differ in
// scale and in history: the slider counts in half points and logs nothing, the field takes points
// and logs.
TEST_F(TabRowsTest, FontEditsSizeEveryTitleAndLeaveTheIcons) {
    auto bar = open(std::make_shared<TabBarElem>());
    vc().historyMgr->clearHistory();
    // This is a copy of the frame, so it still holds the old position when it is compared after
    // the font change.
    const ui::Rect icon = bar->tabBarIcons[1]->frame();
    // The slider value is halved: 40 gives a size of 20, and the text field beside it follows.
    slide(*row(1), 40);
    EXPECT_FLOAT_EQ(bar->fontSize, 20);
    for (const auto& label : bar->tabBarLabels) {
        EXPECT_EQ(label->font().pointSize, 20);
        // The expected name comes from a font made by the same call, so the check does not depend
        // on how the platform spells it.
        EXPECT_EQ(label->font().name, ui::Font::named("Helvetica", 20).name);
    }
    EXPECT_EQ(bar->tabBarIcons[1]->frame(), icon);
    EXPECT_EQ(row(1)->textField()->text(), "20");
    EXPECT_EQ(entries(), 0u);

    auto seg = open(std::make_shared<SegmentedControlElem>());
    vc().historyMgr->clearHistory();
    // A typed number is the size itself, not halved as on the slider.
    commit(*row(1)->textField(), *seg, "30");
    EXPECT_EQ(seg->segmentedControlLabels[0]->font().pointSize, 30);
    EXPECT_EQ(entries(), 2u);
    // Both entries of the commit are undone, which brings back the default size of 16.
    undo(), undo();
    EXPECT_FLOAT_EQ(seg->fontSize, 16);
    EXPECT_EQ(seg->segmentedControlLabels[1]->font().pointSize, 16);
}

// Rows can outlive their element, so their handlers must notice that it has gone. The test holds
// on to two rows, lets the element die, and then works their controls.
TEST_F(TabRowsTest, ASliderMovedAfterItsElementWentDoesNothing) {
    auto bar = open(std::make_shared<TabBarElem>());
    // The rows are taken while the popover is open. These pointers keep the controls alive after
    // the deselect below.
    auto index = row(2);
    auto icons = row(3);
    vc().unselectAllControls();
    p->removeElementFromPage(bar);
    std::weak_ptr<TabBarElem> gone = bar;
    bar.reset();
    // Without this check the test could pass for the wrong reason, with something else still
    // keeping the element alive.
    ASSERT_TRUE(gone.expired());
    // Cleared after the removal, so that an entry found below could come only from the dead
    // element's controls.
    vc().historyMgr->clearHistory();
    slide(*index, 99);
    icons->switchControl()->sendActionsForControlEvents(ui::ControlEventValueChanged);
    EXPECT_EQ(entries(), 0u);
}

}  // namespace
}  // namespace wm::testing
