// The navigation bar and the tab panel: one cell per item of a comma list, one of them active.
// Layouts for a few item lists and marker snaps, piece order, colours and live resize, copies and
// store round trips, and the rows in the booted editor's popover with their undo entries.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PageView.h"
#include "canvas/PropertyRow.h"
#include "elements/ElementRows.h"
#include "elements/basic/NavBarElem.h"
#include "elements/basic/TabPanelElem.h"
#include "model/ElementColorTable.h"
#include "model/HistoryManager.h"
#include "model/Page.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "platform/views/Slider.h"
#include "platform/views/TextField.h"
#include "tests/app/PopoverFixture.h"
#include "tests/elements/ElementTestSupport.h"

namespace wm {
namespace {

using testing::showsOverlay;

using ui::Rect;

constexpr float kThird = 200.0f / 3;  // a cell of a 200-point element with three items

// The index in the failure message tells which part differs: 0 is x, 1 is y, 2 the width, 3 the
// height. The tolerance is there because a third of 200 has no exact float.
void expectNear(const Rect& got, const Rect& want, const std::string& what) {
    const float g[] = {got.origin.x, got.origin.y, got.size.width, got.size.height};
    const float w[] = {want.origin.x, want.origin.y, want.size.width, want.size.height};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(g[i], w[i], 0.01f) << what << " [" << i << "]";
}

// Text and active index go on before constructView(), which builds the cells from them. Marker and
// adjustment imitate a snap and must be set before the last resize(), whose layout reads them; -1
// with a zero adjustment leaves the element's own rectangle. The position 50, 40 shows in none of
// the expected frames, because those are relative to the element view.
template <class E>
std::shared_ptr<E> built(ui::Size size, const std::string& text, int k, int marker = -1,
                         ui::Point adjustment = {}) {
    auto e = std::make_shared<E>();
    e->position = {50, 40};
    e->size = size;
    e->text = text;
    e->activeTabIndex = k;
    e->constructView();
    e->elementView->lastHitResizer = marker;
    e->elementView->alignmentAdjustment = adjustment;
    e->resize();
    return e;
}

TEST(ItemBarsTest, NavBarLayoutsFollowTheSnapButTheLabelsKeepTheElementsRectangle) {
    struct Case {
        int marker;
        ui::Point adjustment;
        // Marker 0 moves the top left corner: adjustment 4, 6 turns 12, 12, 200, 26 into 16, 18,
        // 196, 20, and the right edge stays at 212. Marker 4 moves the bottom right corner: 5, -2
        // keeps the origin and gives 205 by 24, so the right line goes to 217.
        Rect content;  // area, dividers and the selected cell follow it
        Rect rightLine;
    } cases[] = {
        {-1, {}, {12, 12, 200, 26}, {212, 12, 3, 26}},
        {0, {4, 6}, {16, 18, 196, 20}, {212, 18, 3, 20}},
        {4, {5, -2}, {12, 12, 205, 24}, {217, 12, 3, 24}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marker);
        auto e = built<NavBarElem>({200, 26}, "Home,Blog,About", 1, c.marker, c.adjustment);
        ASSERT_EQ(e->navBarLabels.size(), 3u);
        ASSERT_EQ(e->navBarDividerLines.size(), 3u);
        expectNear(e->box.area->frame(), c.content, "area");
        // Cells keep the width of an unsnapped third. With marker 4 the content is 205 wide, yet
        // cell 1 still starts at 12 + 66.67 and is 66.67 wide; the snap reaches it only through
        // the content's origin and height.
        expectNear(e->navBarSelectedArea->frame(),
                   {c.content.origin.x + kThird, c.content.origin.y, kThird, c.content.size.height}, "cell");
        expectNear(e->box.rightLine->frame(), c.rightLine, "right line");
        EXPECT_FALSE(e->box.leftLine) << "divider 0 is the bar's left line";
        for (int i = 0; i < 3; ++i) {
            // Labels count from 12 whatever the snap, dividers from the content's x, so with
            // marker 0 each divider lies 4 points right of its label's left edge.
            expectNear(e->navBarLabels[i]->frame(), {12 + kThird * i, 12, kThird, 26}, "label");
            expectNear(e->navBarDividerLines[i]->frame(),
                       {c.content.origin.x + kThird * i, c.content.origin.y, 3, c.content.size.height},
                       "divider");
        }
        EXPECT_EQ(e->navBarLabels[2]->text(), "About");
        EXPECT_EQ(e->navBarLabels[0]->textAlignment(), ui::TextAlignment::Center);
    }
}

TEST(ItemBarsTest, TabPanelLayoutsWithTheRightLineRunningFromItsOwnTop) {
    struct Case {
        int marker;
        ui::Point adjustment;
        int k;
        // The active tab is inset by 3 and is 29 high, 26 of tab plus 3 of tab line: it ends at 12
        // + 29 = 41, the lower edge of the line that starts at 38. A snap changes a tab's width by
        // the whole adjustment but not the step between tabs: with marker 0 a grey tab is 66.67 -
        // 4 wide and the active one 66.67 - 7. Labels sit 5 right and 2 down from their tab's
        // corner and keep the full 66.67.
        Rect activeTab, tabLine, rightLine, greyTab1, label1;
    } cases[] = {
        {-1,
         {},
         0,
         {15, 12, kThird - 3, 29},
         {12, 38, 200, 3},
         {212, 12, 3, 200},
         {12 + kThird, 12, kThird, 26},
         {17 + kThird, 14, kThird, 22}},
        {0,
         {4, 6},
         2,
         {16 + 2 * kThird + 3, 18, kThird - 7, 29},
         {16, 44, 196, 3},
         {212, 18, 3, 194},
         {16 + kThird, 18, kThird - 4, 26},
         {21 + kThird, 20, kThird, 22}},
        // The right marker moves the top-right corner too: the right line keeps to the content's
        // bottom edge, 4 points longer than a box's right line would be.
        {3,
         {5, -4},
         0,
         {15, 12, kThird + 2, 29},
         {12, 38, 205, 3},
         {217, 8, 3, 200},
         {12 + kThird, 12, kThird + 5, 26},
         {17 + kThird, 14, kThird, 22}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marker);
        auto e = built<TabPanelElem>({200, 200}, "Home,Blog,About", c.k, c.marker, c.adjustment);
        ASSERT_EQ(e->tabPanelTabs.size(), 3u);
        expectNear(e->tabPanelActiveTab->frame(), c.activeTab, "active tab");
        expectNear(e->tabPanelTabLine->frame(), c.tabLine, "tab line");
        expectNear(e->box.rightLine->frame(), c.rightLine, "right line");
        expectNear(e->tabPanelTabs[1]->frame(), c.greyTab1, "grey tab 1");
        expectNear(e->tabPanelLabels[1]->frame(), c.label1, "label 1");
        const Rect tab1 = c.greyTab1;
        expectNear(e->tabPanelDividerLines[1]->frame(), {tab1.origin.x, tab1.origin.y, 3, 26}, "divider 1");
        EXPECT_EQ(e->tabPanelLabels[1]->textAlignment(), ui::TextAlignment::Left);
    }
}

// The cell count is the number of commas plus one. An empty text is therefore still one item,
// which leaves at least one cell to share the width, and a trailing comma adds an empty last item.
// Spaces around an item stay in its label.
TEST(ItemBarsTest, ItemsAreCutAtEveryCommaWithEmptyItemsKept) {
    struct Case {
        std::string text;
        std::vector<std::string> labels;
    } cases[] = {
        {"", {""}},
        {"Home,,About", {"Home", "", "About"}},
        {" a ,b,", {" a ", "b", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto bar = built<NavBarElem>({300, 26}, c.text, 0);
        auto panel = built<TabPanelElem>({300, 200}, c.text, 0);
        const float a = 300.0f / static_cast<float>(c.labels.size());
        ASSERT_EQ(bar->navBarLabels.size(), c.labels.size());
        ASSERT_EQ(bar->navBarDividerLines.size(), c.labels.size());
        ASSERT_EQ(panel->tabPanelLabels.size(), c.labels.size());
        ASSERT_EQ(panel->tabPanelDividerLines.size(), c.labels.size());
        ASSERT_EQ(panel->tabPanelTabs.size(), c.labels.size());
        for (std::size_t i = 0; i < c.labels.size(); ++i) {
            EXPECT_EQ(bar->navBarLabels[i]->text(), c.labels[i]);
            EXPECT_EQ(panel->tabPanelLabels[i]->text(), c.labels[i]);
        }
        expectNear(bar->navBarSelectedArea->frame(), {12, 12, a, 26}, "cell 0");
        expectNear(panel->tabPanelTabs.back()->frame(), {12 + a * (c.labels.size() - 1), 12, a, 26},
                   "last tab");
    }
}

TEST(ItemBarsTest, PiecesBackToFrontAndRebuildsKeepTheOrder) {
    auto bar = built<NavBarElem>({200, 26}, "A,B", 0);
    std::vector<std::shared_ptr<ui::View>> wantBar = {bar->box.area,
                                                      bar->navBarSelectedArea,
                                                      bar->box.topLine,
                                                      bar->box.rightLine,
                                                      bar->box.bottomLine,
                                                      bar->navBarLabels[0],
                                                      bar->navBarDividerLines[0],
                                                      bar->navBarLabels[1],
                                                      bar->navBarDividerLines[1]};
    EXPECT_EQ(bar->elementView->subviews(), wantBar);

    auto panel = built<TabPanelElem>({200, 200}, "A,B", 0);
    // A function rather than a list, because a rebuild may replace the pieces and the expected
    // pointers must then be read from the panel again. Later subviews are drawn over earlier ones:
    // the active tab covers the tab line and the grey tabs, and the top line lies over everything
    // else.
    auto wantPanel = [](const TabPanelElem& p) {
        return std::vector<std::shared_ptr<ui::View>>{p.box.area,
                                                      p.tabPanelTabLine,
                                                      p.box.rightLine,
                                                      p.box.bottomLine,
                                                      p.box.leftLine,
                                                      p.tabPanelTabs[0],
                                                      p.tabPanelTabs[1],
                                                      p.tabPanelActiveTab,
                                                      p.tabPanelDividerLines[0],
                                                      p.tabPanelLabels[0],
                                                      p.tabPanelDividerLines[1],
                                                      p.tabPanelLabels[1],
                                                      p.box.topLine};
    };
    EXPECT_EQ(panel->elementView->subviews(), wantPanel(*panel));

    // A new text rebuilds the item pieces in the same order; building again replaces everything.
    panel->text = "X,Y";
    // Since the top line stands last, the rebuild cannot simply append the new item pieces; they
    // have to end up beneath it.
    panel->createLabelsAndDividers();
    EXPECT_EQ(panel->elementView->subviews(), wantPanel(*panel));
    panel->constructView();
    EXPECT_EQ(panel->elementView->subviews(), wantPanel(*panel));
    bar->constructView();
    // wantBar holds the pieces from before this rebuild, so only the count is compared. It would
    // exceed 9 if old pieces stayed in the view.
    EXPECT_EQ(bar->elementView->subviews().size(), wantBar.size());
}

TEST(ItemBarsTest, BackgroundTintsOnlyTheBarThePanelAndTheActiveTab) {
    auto bar = built<NavBarElem>({200, 26}, "A,B,C", 1);
    auto panel = built<TabPanelElem>({200, 200}, "A,B,C", 1);
    EXPECT_FALSE(bar->box.area->overlayColor);
    EXPECT_EQ(bar->navBarLabels[0]->textColor(), ui::Color::black());
    // The fields are indexes into ElementColorTable, and three different ones reveal a piece that
    // took its colour from the wrong field. resize() is what carries the colours to the pieces.
    for (auto* e : std::initializer_list<Element*>{bar.get(), panel.get()}) {
        e->textColor = 7, e->bgColor = 3, e->borderColor = 5;
        e->resize();
    }
    const auto text = ElementColorTable::colorAt(7), bg = ElementColorTable::colorAt(3),
               border = ElementColorTable::colorAt(5);
    EXPECT_EQ(bar->box.area->overlayColor, bg);
    EXPECT_FALSE(std::dynamic_pointer_cast<TintedUIImageView>(bar->navBarSelectedArea))
        << "the selected cell has no colour layer";
    EXPECT_EQ(panel->box.area->overlayColor, bg);
    EXPECT_EQ(panel->tabPanelActiveTab->overlayColor, bg);
    for (const auto& tab : panel->tabPanelTabs) EXPECT_FALSE(tab->overlayColor) << "grey tabs stay grey";
    for (const auto& line : {bar->box.topLine, bar->box.rightLine, bar->box.bottomLine, panel->box.topLine,
                             panel->box.leftLine, panel->tabPanelTabLine})
        EXPECT_EQ(line->overlayColor, border);
    for (const auto& d : bar->navBarDividerLines) EXPECT_EQ(d->overlayColor, border);
    for (const auto& d : panel->tabPanelDividerLines) EXPECT_EQ(d->overlayColor, border);
    for (const auto& l : bar->navBarLabels) EXPECT_EQ(l->textColor(), text);
    for (const auto& l : panel->tabPanelLabels) EXPECT_EQ(l->textColor(), text);
}

TEST(ItemBarsTest, LiveResizeTakesOverlaysOffAndPutsBackOnlyTheSetColours) {
    // 0 means that no colour is set, so the pairs cover neither, border alone, background alone
    // and both. A piece that follows the wrong field shows up in the two middle cases.
    struct Case {
        int bg, border;
    } cases[] = {{0, 0}, {0, 5}, {6, 0}, {6, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bg) + "," + std::to_string(c.border));
        auto bar = built<NavBarElem>({200, 26}, "A,B", 0);
        auto panel = built<TabPanelElem>({200, 200}, "A,B", 0);
        // These lists are taken once and checked after several resizes, so they count on resize()
        // moving the existing pieces instead of building new ones.
        const std::vector<std::shared_ptr<TintedUIImageView>> barBg = {bar->box.area};
        const std::vector<std::shared_ptr<TintedUIImageView>> barLines = {
            bar->box.topLine, bar->box.rightLine, bar->box.bottomLine, bar->navBarDividerLines[0],
            bar->navBarDividerLines[1]};
        const std::vector<std::shared_ptr<TintedUIImageView>> panelBg = {panel->box.area,
                                                                         panel->tabPanelActiveTab};
        const std::vector<std::shared_ptr<TintedUIImageView>> panelLines = {panel->box.topLine,
                                                                            panel->box.rightLine,
                                                                            panel->box.bottomLine,
                                                                            panel->box.leftLine,
                                                                            panel->tabPanelTabLine,
                                                                            panel->tabPanelDividerLines[0],
                                                                            panel->tabPanelDividerLines[1]};
        for (auto* e : std::initializer_list<Element*>{bar.get(), panel.get()}) {
            e->bgColor = c.bg, e->borderColor = c.border;
            // The first resize() puts the set colours on, so that startResizing() has overlays to
            // take off. The second imitates a step of the drag and must not bring them back, as
            // the check below runs before endResizing().
            e->resize();
            e->startResizing();
            e->resize();
        }
        for (const auto* group : {&barBg, &barLines, &panelBg, &panelLines})
            for (const auto& piece : *group) EXPECT_FALSE(showsOverlay(*piece));
        bar->endResizing();
        panel->endResizing();
        for (const auto* group : {&barBg, &panelBg})
            for (const auto& piece : *group) EXPECT_EQ(showsOverlay(*piece), c.bg > 0);
        for (const auto* group : {&barLines, &panelLines})
            for (const auto& piece : *group) EXPECT_EQ(showsOverlay(*piece), c.border > 0);
    }
}

// What the tests common to both classes need to know about each. The labels function casts without
// a check, so give it only an element that make of the same case returned.
struct ClassCase {
    const char* storedName;
    std::function<ElementPtr()> make;
    const char* name;
    ui::Size size;
    ui::Size button;
    std::function<std::size_t(const Element&)> labels;
};

const ClassCase kClasses[] = {
    {"NavBarElem",
     [] { return std::make_shared<NavBarElem>(); },
     "Navigation Bar",
     {200, 26},
     {80, 30},
     [](const Element& e) { return static_cast<const NavBarElem&>(e).navBarLabels.size(); }},
    {"TabPanelElem",
     [] { return std::make_shared<TabPanelElem>(); },
     "Tab Panel",
     {200, 200},
     {80, 50},
     [](const Element& e) { return static_cast<const TabPanelElem&>(e).tabPanelLabels.size(); }},
};

TEST(ItemBarsTest, DefaultsOfANewElement) {
    for (const auto& c : kClasses) {
        SCOPED_TRACE(c.storedName);
        auto fresh = c.make();
        EXPECT_EQ(fresh->className(), c.storedName);
        EXPECT_EQ(fresh->name, c.name);
        EXPECT_EQ(fresh->size, c.size);
        EXPECT_EQ(fresh->getButtonSize(), c.button);
        EXPECT_EQ(fresh->fontSize, 16);
        EXPECT_EQ(fresh->text, "Home,Blog,About");
        EXPECT_EQ(fresh->activeTabIndex, 0);
        EXPECT_TRUE(fresh->paletteImage);
        EXPECT_TRUE(fresh->elementView->subviews().empty()) << "init builds no pieces";
    }
}

// Takes each class through three states: not yet built, taken down twice, and without an element
// view. A hook has to cope with missing pieces in each of them.
TEST(ItemBarsTest, HooksOnAbsentPiecesDoNothing) {
    for (const auto& c : kClasses) {
        SCOPED_TRACE(c.storedName);
        auto e = c.make();
        e->resize();
        e->startResizing();
        e->endResizing();
        e->destroyView();
        EXPECT_TRUE(e->elementView->subviews().empty());
        e->constructView();
        e->destroyView();
        e->destroyView();
        e->resize();
        e->startResizing();
        e->endResizing();
        EXPECT_TRUE(e->elementView->subviews().empty());
        // The label list must be emptied along with the view, or a later layout would work on
        // labels that are no longer shown.
        EXPECT_EQ(c.labels(*e), 0u);
        // An index far past the end, as a stored project may hold, is drawn on the last item.
        e->activeTabIndex = 2147483647;
        e->constructView();
        e->activeTabIndex = -5;
        e->resize();
        // From here on nothing is asserted: there is no view to add pieces to, and the test passes
        // if the calls return normally.
        e->elementView.reset();
        e->constructView();
        e->createLabelsAndDividers();
        e->resize();
        e->destroyView();
    }
}

// Each of n items gets a band of 100 / n, and a value on an edge belongs to the band above it: for
// three items 33.3 gives 0 but 100 / 3 gives 1. NaN and negative values give 0. The slider's
// maximum is 99, so its top position stays inside the last band; 100 divided by the band width
// would give n, one past the last item.
TEST(ItemBarsTest, IndexSliderCutsItsRangeIntoOneBandPerItem) {
    struct Case {
        std::size_t n;
        float value;
        int index;
    } cases[] = {
        {3, 0, 0}, {3, 33.3f, 0}, {3, 100.0f / 3, 1}, {3, 66.6f, 1}, {3, 200.0f / 3, 2}, {3, 99, 2},
        {1, 0, 0}, {1, 99, 0},    {2, 50, 1},         {3, NAN, 0},   {3, -1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ElementRows::indexForSliderValue(c.value, c.n), c.index) << c.n << " items at " << c.value;
    // The way back gives the lower edge of the band, 2 * 100 / 3 = 66.67, which
    // indexForSliderValue() reads as 2 again, so an index survives the trip through the slider. An
    // empty list gives 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(ElementRows::indexSliderValue(2, 3), 200.0f / 3);
    EXPECT_FLOAT_EQ(ElementRows::indexSliderValue(0, 0), 0);
}

// ---- In the booted editor ----

class ItemBarRowsTest : public testing::PopoverFixture {
  protected:
    // Row 0 belongs to the element that the popover shows, so e has to be that element; call
    // show() first if another was opened later. The handler is called by hand, in place of the
    // user leaving the field.
    void commitText(Element& e, const std::string& text) {
        auto field = row(0)->textField();
        field->setText(text);
        ElementRows::textFieldDidEndEditing(e, *field);
    }
};

TEST_F(ItemBarRowsTest, TextFontTabAndLinkRowsWithAllThreeColourAreas) {
    std::vector<ElementPtr> elements = {open(std::make_shared<NavBarElem>()),
                                        open(std::make_shared<TabPanelElem>())};
    for (const auto& e : elements) {
        SCOPED_TRACE(e->className());
        // The index changes after open() has built the rows, and the popover is on the element
        // opened last, so show() is needed to get rows for this element and index.
        e->activeTabIndex = 2;
        show(*e);
        std::vector<float> heights;
        for (const auto& r : pop().rowViews) heights.push_back(r->frame().size.height);
        ASSERT_EQ(heights, (std::vector<float>{44, 44, 44, 64}));
        auto field = row(0)->textField();
        EXPECT_EQ(field->placeholder(), "Home,Blog,About");
        EXPECT_EQ(field->autocorrectionType, ui::TextAutocorrectionType::No);
        EXPECT_EQ(field->autocapitalizationType, ui::TextAutocapitalizationType::Words);
        EXPECT_EQ(row(1)->textField()->tag, 100);
        auto tab = row(2);
        EXPECT_EQ(std::dynamic_pointer_cast<ui::Label>(tab->subviews().at(1))->text(), "Tab:");
        EXPECT_EQ(tab->valueLabel()->text(), "About");
        EXPECT_NEAR(tab->slider()->value(), 200.0f / 3, 0.01f);
        EXPECT_EQ(tab->slider()->maximumValue(), 99);
        EXPECT_TRUE(row(3)->slider());
        EXPECT_FALSE(pop().colorPanel->hidden());
        EXPECT_EQ(pop().currentSelectedButton, 0);
        EXPECT_FALSE(pop().textColorButton->hidden());
        EXPECT_FALSE(pop().bgColorButton->hidden());
        EXPECT_FALSE(pop().borderColorButton->hidden());
    }
}

TEST_F(ItemBarRowsTest, TabSliderMovesTheActivePieceWithoutAnUndoEntry) {
    auto bar = open(std::make_shared<NavBarElem>());
    // Drops whatever opening the element logged, so that the empty history checked below speaks
    // for the slider alone.
    history().clearHistory();
    auto slider = row(2)->slider();
    // 70 falls in the third band, which starts at 66.67, so the index becomes 2. The test makes no
    // resize() call after sliderChanged(), so the handler itself has to move the cell to 12 + 2 *
    // 66.67 = 145.33.
    slider->setValue(70);
    bar->sliderChanged(*slider);
    EXPECT_EQ(bar->activeTabIndex, 2);
    EXPECT_EQ(row(2)->valueLabel()->text(), "About");
    expectNear(bar->navBarSelectedArea->frame(), {12 + 2 * kThird, 12, kThird, 26}, "cell");
    EXPECT_TRUE(history().actionHistory.empty());

    auto panel = open(std::make_shared<TabPanelElem>());
    history().clearHistory();
    // The popover now shows the panel, so its slider is fetched anew; the old pointer belongs to
    // the bar's row. 34 lies just past the edge at 33.33 and gives 1.
    slider = row(2)->slider();
    slider->setValue(34);
    panel->sliderChanged(*slider);
    EXPECT_EQ(panel->activeTabIndex, 1);
    EXPECT_EQ(row(2)->valueLabel()->text(), "Blog");
    expectNear(panel->tabPanelActiveTab->frame(), {15 + kThird, 12, kThird - 3, 29}, "active tab");
    EXPECT_TRUE(history().actionHistory.empty());
}

TEST_F(ItemBarRowsTest, IndexPastTheItemsIsResetWhenTheRowsAreBuilt) {
    for (int stale : {3, -1}) {
        auto panel = open(std::make_shared<TabPanelElem>());
        const Rect first = panel->tabPanelActiveTab->frame();
        panel->activeTabIndex = stale;
        // Draws the active tab for the stale index, which for 3 means on the last item. Without
        // this step the frame check below would pass even if building the rows laid nothing out.
        panel->resize();
        show(*panel);
        EXPECT_EQ(panel->activeTabIndex, 0) << stale;
        EXPECT_EQ(row(2)->valueLabel()->text(), "Home");
        EXPECT_EQ(row(2)->slider()->value(), 0);
        EXPECT_EQ(panel->tabPanelActiveTab->frame(), first) << "laid out again at once";
        vc().unselectAllControls();
        p->removeElementFromPage(panel);
    }
}

TEST_F(ItemBarRowsTest, TextCommitsRebuildTheCellsAndUndoBringsBackEachList) {
    auto bar = open(std::make_shared<NavBarElem>());
    auto panel = open(std::make_shared<TabPanelElem>());
    struct Target {
        // Count and position are read through functions because a commit or an undo rebuilds the
        // pieces, and values taken earlier would be stale. The bar has no separate tab pieces, so
        // its dividers are counted, one for each item.
        Element* e;
        std::function<std::size_t()> cells;
        std::function<float()> lastCellX;
    } targets[] = {
        {bar.get(), [&] { return bar->navBarDividerLines.size(); },
         [&] { return bar->navBarDividerLines.back()->frame().origin.x; }},
        {panel.get(), [&] { return panel->tabPanelTabs.size(); },
         [&] { return panel->tabPanelTabs.back()->frame().origin.x; }},
    };
    for (auto& t : targets) {
        SCOPED_TRACE(t.e->className());
        show(*t.e);
        history().clearHistory();
        commitText(*t.e, "A,B,C,D,E");
        EXPECT_EQ(t.cells(), 5u);
        // Five items share 200 points, 40 each, so the last one starts at 12 + 160 = 172.
        EXPECT_NEAR(t.lastCellX(), 12 + 4 * 40, 0.01f);
        // One commit leaves two entries, yet one press of undo below goes back a whole commit, so
        // the number of entries is not the number of presses.
        EXPECT_EQ(history().actionHistory.size(), 2u);
        commitText(*t.e, "Solo");
        EXPECT_EQ(t.cells(), 1u);

        history().undoLastAction();  // one press per commit
        EXPECT_EQ(t.e->text, "A,B,C,D,E") << "the items the second commit removed come back";
        EXPECT_EQ(t.cells(), 5u);
        history().undoLastAction();
        EXPECT_EQ(t.e->text, "Home,Blog,About");
        EXPECT_EQ(t.cells(), 3u);
        EXPECT_NEAR(t.lastCellX(), 12 + 2 * kThird, 0.01f);
        // One redo goes forward by one commit, from the three starting cells to the five of the
        // first commit and not on to the single cell of the second.
        history().redoNextAction();
        EXPECT_EQ(t.cells(), 5u);
    }
    // The font commit applies the face to every label and is logged before and after.
    show(*panel);
    history().clearHistory();
    row(1)->textField()->setText("30");
    ElementRows::textFieldDidEndEditing(*panel, *row(1)->textField());
    for (const auto& label : panel->tabPanelLabels) EXPECT_EQ(label->font().pointSize, 30);
    EXPECT_EQ(history().actionHistory.size(), 2u);
    // Undo is pressed twice here, against once for each text commit. The size is checked only
    // after the second press, when it must be back at the starting 16.
    history().undoLastAction(), history().undoLastAction();
    for (const auto& label : panel->tabPanelLabels) EXPECT_EQ(label->font().pointSize, 16);
}

}  // namespace
}  // namespace wm
