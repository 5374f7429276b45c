// The tab bars and the segmented control: layouts for a few sizes, texts and marker snaps, piece
// order, colours, live resize, the icons switch, copies, store round trips and hooks on elements
// whose pieces are absent.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "canvas/ElementView.h"
#include "elements/ios/SegmentedControlElem.h"
#include "elements/ios/TabBarElem.h"
#include "elements/ios/iPadTabBarElem.h"
#include "model/ElementColorTable.h"
#include "model/Page.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "tests/elements/ElementTestSupport.h"

namespace wm {
namespace {

using testing::showsOverlay;

using testing::labelTexts;

using ui::Rect;

// Thirds of a tab are not exact in single precision.
void expectFrame(const ui::View& piece, Rect want, const std::string& what) {
    // Positions and sizes are compared to within 0.01, so the tables can give thirds to two
    // decimals: 118.67 stands for 12 + 320/3 = 118.6667, which is 0.0033 away. A NaN in the frame
    // fails too, because no comparison with NaN is true.
    const Rect got = piece.frame();
    const bool near = std::abs(got.origin.x - want.origin.x) < 0.01f &&
                      std::abs(got.origin.y - want.origin.y) < 0.01f &&
                      std::abs(got.size.width - want.size.width) < 0.01f &&
                      std::abs(got.size.height - want.size.height) < 0.01f;
    EXPECT_TRUE(near) << what << ": (" << got.origin.x << ", " << got.origin.y << ", " << got.size.width
                      << ", " << got.size.height << "), want (" << want.origin.x << ", " << want.origin.y
                      << ", " << want.size.width << ", " << want.size.height << ")";
}

// A template because labels and picture pieces sit in vectors of different pointer types. It needs
// a size, indexing and elements that dereference to a ui::View.
template <class Pieces>
void expectFrames(const Pieces& pieces, const std::vector<Rect>& want, const std::string& what) {
    // The loop indexes pieces by the length of want, so a differing count has to stop here. The
    // fatal assertion leaves only this helper, and the calling test goes on with its next check.
    ASSERT_EQ(pieces.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i)
        expectFrame(*pieces[i], want[i], what + " " + std::to_string(i));
}

// A marker drag as the layout sees it: the marker being held and the shift that alignment has put
// on it. The tests write both straight into the element view, so no touch handling takes part.
struct Snap {
    int marker;  // -1: no drag
    ui::Point adjustment;
};
const Snap kRest{-1, {}};
// The shift has both an x and a y, here and in the edge-marker snaps below. A line that takes the
// wrong axis, or takes one where it should take none, therefore shows up in the expected frames.
const Snap kTopLeft{0, {4, 6}};
const Snap kTop{1, {4, 6}};
const Snap kLeft{7, {4, 6}};
// The one snap with a negative part: a bar 50 high becomes 48 high, while its area grows by 5 in
// width, from 320 to 325.
const Snap kBottom{5, {5, -2}};

// Builds an element at {50, 40} and lays it out under the given snap. A size whose width is not
// positive leaves the class default in place. A null text keeps the default text, while an empty
// string is really assigned and gives one untitled item.
template <class E>
std::shared_ptr<E> built(const Snap& snap = kRest, ui::Size size = {}, const char* text = nullptr) {
    auto e = std::make_shared<E>();
    e->position = {50, 40};
    if (size.width > 0) e->size = size;
    if (text) e->text = text;
    // Text and size are set before this call because the number of items is fixed when the pieces
    // are built. The marker and its shift come after it, and the resize that follows lays the
    // pieces out again with them.
    e->constructView();
    e->elementView->lastHitResizer = snap.marker;
    e->elementView->alignmentAdjustment = snap.adjustment;
    e->resize();
    return e;
}

using Lines = std::vector<Rect>;  // area, top, right, bottom, left

// Pieces are placed inside the element view, whose content starts at {12, 12}. With three tabs
// over 320, a tab is 106.67 wide, so the third starts at 12 + 213.33 = 225.33. Titles take the
// lower half, from 12 + 25 = 37, and an icon is centred across its tab: 12 + 53.33 - 10 = 55.33.
TEST(TabControlsTest, TabBarLayouts) {
    // The width of one tab at rest. Under the top-left snap tabs still start t apart, but each is
    // drawn t - 4 wide, so the shift of 4 is taken from every tab and not shared among them.
    const float t = 320.0f / 3;
    struct Row {
        const char* name;
        Snap snap;
        int active;
        Lines lines;
        Rect selected;
        std::vector<Rect> labels, icons;
    } rows[] = {
        {"default",
         kRest,
         0,
         {{12, 12, 320, 50}, {12, 12, 320, 3}, {332, 12, 3, 50}, {12, 59, 320, 3}, {12, 12, 3, 50}},
         {12, 12, t, 50},
         {{12, 37, t, 25}, {118.67f, 37, t, 25}, {225.33f, 37, t, 25}},
         {{55.33f, 16, 20, 20}, {162, 16, 20, 20}, {268.67f, 16, 20, 20}}},
        {"third tab selected",
         kRest,
         2,
         {{12, 12, 320, 50}, {12, 12, 320, 3}, {332, 12, 3, 50}, {12, 59, 320, 3}, {12, 12, 3, 50}},
         {225.33f, 12, t, 50},
         {{12, 37, t, 25}, {118.67f, 37, t, 25}, {225.33f, 37, t, 25}},
         {{55.33f, 16, 20, 20}, {162, 16, 20, 20}, {268.67f, 16, 20, 20}}},
        {"top-left snap",
         kTopLeft,
         1,
         {{16, 18, 316, 44}, {16, 18, 316, 3}, {332, 18, 3, 44}, {16, 59, 316, 3}, {16, 18, 3, 44}},
         {16 + t, 18, t - 4, 44},
         {{16, 43, t - 4, 25}, {16 + t, 43, t - 4, 25}, {16 + 2 * t, 43, t - 4, 25}},
         {{59.33f, 22, 20, 20}, {166, 22, 20, 20}, {272.67f, 22, 20, 20}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto e = std::make_shared<TabBarElem>();
        // Set before the pieces are built, which is why this test makes the element by hand:
        // built() takes no tab index.
        e->activeTabIndex = r.active;
        e->position = {50, 40};
        e->constructView();
        e->elementView->lastHitResizer = r.snap.marker;
        e->elementView->alignmentAdjustment = r.snap.adjustment;
        e->resize();
        // The same view frame holds for every row: {50 - 12, 40 - 12} with a size of {320 + 25, 50
        // + 25}. A snap moves the pieces within the view and leaves the view itself where it is.
        expectFrame(*e->elementView, {38, 28, 345, 75}, "view");
        expectFrame(*e->tabBarArea, r.lines[0], "area");
        expectFrame(*e->tabBarTopLine, r.lines[1], "top");
        expectFrame(*e->tabBarRightLine, r.lines[2], "right");
        expectFrame(*e->tabBarBottomLine, r.lines[3], "bottom");
        expectFrame(*e->tabBarLeftLine, r.lines[4], "left");
        expectFrame(*e->tabBarSelectedArea, r.selected, "selected");
        expectFrames(e->tabBarLabels, r.labels, "label");
        expectFrames(e->tabBarIcons, r.icons, "icon");
        EXPECT_EQ(labelTexts(e->tabBarLabels), (std::vector<std::string>{"Home", "Blog", "About"}));
        // The phone bar has a divider list like the other two classes but puts nothing in it. The
        // tablet bar and the segmented control do fill theirs.
        EXPECT_TRUE(e->tabBarDividerLines.empty());
    }
}

// The two bars read the marker adjustments differently from the box controls and from each
// other: the phone bar's top and bottom lines span to br.x, the tablet bar's follow the kit.
TEST(TabControlsTest, BorderLinesOfBothBarsUnderEachSnap) {
    // Each row holds one snap and the five frames it gives in either bar. In the top snap the
    // phone's top line is 316 wide and ends at 332, as its bottom line does. The tablet's top line
    // keeps the full 768 from x 16 and so ends at 784, 4 past its area.
    struct Row {
        const char* name;
        Snap snap;
        Lines phone, tablet;
    } rows[] = {
        {"top",
         kTop,
         {{16, 18, 316, 44}, {16, 18, 316, 3}, {336, 18, 3, 44}, {12, 59, 320, 3}, {16, 18, 3, 44}},
         {{16, 18, 764, 44}, {16, 18, 768, 3}, {784, 18, 3, 44}, {12, 59, 764, 3}, {16, 18, 3, 44}}},
        {"left",
         kLeft,
         {{16, 18, 316, 44}, {16, 18, 316, 3}, {332, 12, 3, 50}, {16, 65, 316, 3}, {16, 18, 3, 50}},
         {{16, 18, 764, 44}, {16, 18, 764, 3}, {780, 12, 3, 50}, {16, 65, 764, 3}, {16, 18, 3, 50}}},
        {"bottom",
         kBottom,
         {{12, 12, 325, 48}, {12, 12, 325, 3}, {332, 12, 3, 48}, {17, 57, 320, 3}, {12, 12, 3, 48}},
         {{12, 12, 773, 48}, {12, 12, 768, 3}, {780, 12, 3, 48}, {17, 57, 773, 3}, {12, 12, 3, 48}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto phone = built<TabBarElem>(r.snap);
        // The pieces are listed in the order of Lines: area, top, right, bottom, left. The loop
        // below pairs them with the expected frames by index alone, so a change of order in one
        // place needs the same change in the other.
        const std::shared_ptr<ui::View> phonePieces[] = {phone->tabBarArea, phone->tabBarTopLine,
                                                         phone->tabBarRightLine, phone->tabBarBottomLine,
                                                         phone->tabBarLeftLine};
        auto tablet = built<iPadTabBarElem>(r.snap);
        const std::shared_ptr<ui::View> tabletPieces[] = {
            tablet->iPadTabBarArea, tablet->iPadTabBarTopLine, tablet->iPadTabBarRightLine,
            tablet->iPadTabBarBottomLine, tablet->iPadTabBarLeftLine};
        for (int i = 0; i < 5; ++i) {
            expectFrame(*phonePieces[i], r.phone[i], "phone " + std::to_string(i));
            expectFrame(*tabletPieces[i], r.tablet[i], "tablet " + std::to_string(i));
        }
    }
}

// Tablet tabs have a fixed width of 75 and are centred as a group, where the phone bar divides its
// whole width. Three tabs take 225, so the group starts at 12 + (768 - 225) / 2 = 283.5.
TEST(TabControlsTest, TabletBarLayouts) {
    {
        SCOPED_TRACE("default");
        auto e = built<iPadTabBarElem>();
        expectFrame(*e->iPadTabBarArea, {12, 12, 768, 50}, "area");
        expectFrame(*e->iPadTabBarSelectedArea, {283.5f, 12, 75, 50}, "selected");
        // One divider more than there are tabs: each tab has one at its left edge, and a last one
        // closes the group at 283.5 + 3 * 75 = 508.5.
        expectFrames(e->iPadTabBarDividerLines,
                     {{283.5f, 12, 3, 50}, {358.5f, 12, 3, 50}, {433.5f, 12, 3, 50}, {508.5f, 12, 3, 50}},
                     "divider");
        // Titles start 2 to the right of their divider, so 285.5 against 283.5, and keep the full
        // tab width of 75.
        expectFrames(e->iPadTabBarLabels, {{285.5f, 37, 75, 25}, {360.5f, 37, 75, 25}, {435.5f, 37, 75, 25}},
                     "label");
        expectFrames(e->iPadTabBarIcons, {{312.5f, 16, 20, 20}, {387.5f, 16, 20, 20}, {462.5f, 16, 20, 20}},
                     "icon");
    }
    {
        SCOPED_TRACE("top-left snap, second tab");
        auto e = std::make_shared<iPadTabBarElem>();
        e->activeTabIndex = 1;
        e->constructView();
        e->elementView->lastHitResizer = kTopLeft.marker;
        e->elementView->alignmentAdjustment = kTopLeft.adjustment;
        e->resize();
        // The second tab starts at 283.5 + 75 = 358.5 and the snap adds 4. Its width drops from 75
        // to 71 and its height from 50 to 44, while the tabs keep their step of 75.
        expectFrame(*e->iPadTabBarSelectedArea, {362.5f, 18, 71, 44}, "selected");
        expectFrame(*e->iPadTabBarDividerLines[0], {287.5f, 18, 3, 44}, "divider");
        expectFrame(*e->iPadTabBarLabels[0], {289.5f, 43, 71, 25}, "label");
        expectFrame(*e->iPadTabBarIcons[0], {316.5f, 22, 20, 20}, "icon");
    }
    {
        SCOPED_TRACE("twelve tabs spill past both ends, neither shrunk nor clipped");
        auto e = built<iPadTabBarElem>(kRest, {}, "1,2,3,4,5,6,7,8,9,10,11,12");
        // Both counts are checked fatally first, since front() and back() on an empty vector are
        // undefined.
        ASSERT_EQ(e->iPadTabBarLabels.size(), 12u);
        ASSERT_EQ(e->iPadTabBarDividerLines.size(), 13u);
        // Twelve tabs take 900, so the group starts at 12 + (768 - 900) / 2 = -54 and ends at -54
        // + 900 = 846. The last title starts at -54 + 11 * 75 + 2 = 773.
        expectFrame(*e->iPadTabBarDividerLines.front(), {-54, 12, 3, 50}, "first divider");
        expectFrame(*e->iPadTabBarDividerLines.back(), {846, 12, 3, 50}, "last divider");
        expectFrame(*e->iPadTabBarLabels.back(), {773, 37, 75, 25}, "last label");
        // With clipping on, the tabs beyond the view's edges would be cut off.
        EXPECT_FALSE(e->elementView->clipsToBounds());
    }
}

// Segments share the width equally: 200 over two gives 100 each, over three 66.67. Under the
// top-left snap the selected piece and the dividers move by {4, 6} and lose 6 in height, but the
// selected piece keeps its width of 100, unlike a selected tab in the bars.
TEST(TabControlsTest, SegmentedControlLayouts) {
    const float third = 200.0f / 3;
    struct Row {
        const char* name;
        Snap snap;
        const char* text;
        int active;
        Lines box;  // area, top, right, bottom (no left line)
        Rect selected;
        std::vector<Rect> labels, dividers;
    } rows[] = {
        {"default",
         kRest,
         nullptr,
         0,
         {{12, 12, 200, 44}, {12, 12, 200, 3}, {212, 12, 3, 44}, {12, 53, 200, 3}},
         {12, 12, 100, 44},
         {{12, 12, 100, 44}, {112, 12, 100, 44}},
         {{12, 12, 3, 44}, {112, 12, 3, 44}}},
        {"second segment",
         kRest,
         nullptr,
         1,
         {{12, 12, 200, 44}, {12, 12, 200, 3}, {212, 12, 3, 44}, {12, 53, 200, 3}},
         {112, 12, 100, 44},
         {{12, 12, 100, 44}, {112, 12, 100, 44}},
         {{12, 12, 3, 44}, {112, 12, 3, 44}}},
        // The titles stay where they are while a marker is dragged.
        {"top-left snap",
         kTopLeft,
         nullptr,
         0,
         {{16, 18, 196, 38}, {16, 18, 196, 3}, {212, 18, 3, 38}, {16, 53, 196, 3}},
         {16, 18, 100, 38},
         {{12, 12, 100, 44}, {112, 12, 100, 44}},
         {{16, 18, 3, 38}, {116, 18, 3, 38}}},
        {"three items",
         kRest,
         "Home,Blog,About",
         2,
         {{12, 12, 200, 44}, {12, 12, 200, 3}, {212, 12, 3, 44}, {12, 53, 200, 3}},
         {12 + 2 * third, 12, third, 44},
         {{12, 12, third, 44}, {78.67f, 12, third, 44}, {145.33f, 12, third, 44}},
         {{12, 12, 3, 44}, {78.67f, 12, 3, 44}, {145.33f, 12, 3, 44}}},
        {"empty text",
         kRest,
         "",
         0,
         {{12, 12, 200, 44}, {12, 12, 200, 3}, {212, 12, 3, 44}, {12, 53, 200, 3}},
         {12, 12, 200, 44},
         {{12, 12, 200, 44}},
         {{12, 12, 3, 44}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto e = std::make_shared<SegmentedControlElem>();
        // A null text in a row means the class default with its two segments. An empty string is
        // assigned and must still give one segment, 200 wide, with its divider.
        if (r.text) e->text = r.text;
        e->activeTabIndex = r.active;
        e->constructView();
        e->elementView->lastHitResizer = r.snap.marker;
        e->elementView->alignmentAdjustment = r.snap.adjustment;
        e->resize();
        expectFrame(*e->segmentedControlArea, r.box[0], "area");
        expectFrame(*e->segmentedControlTopLine, r.box[1], "top");
        expectFrame(*e->segmentedControlRightLine, r.box[2], "right");
        expectFrame(*e->segmentedControlBottomLine, r.box[3], "bottom");
        // The pointer stays null because this control never makes a left line. The first divider,
        // at x 12 and 3 wide, closes that side instead, so there are as many dividers as segments
        // and none at the right end.
        EXPECT_FALSE(e->segmentedControlLeftLine);
        expectFrame(*e->segmentedControlSelectedArea, r.selected, "selected");
        expectFrames(e->segmentedControlLabels, r.labels, "label");
        expectFrames(e->segmentedControlDividerLines, r.dividers, "divider");
        for (const auto& label : e->segmentedControlLabels)
            EXPECT_EQ(label->textAlignment(), ui::TextAlignment::Center);
    }
}

// Each block builds its own bar, so a changed text or switch in one cannot reach the next.
TEST(TabControlsTest, PhoneBarHeightsTextsAndIcons) {
    {
        SCOPED_TRACE("20 high: icons at their lower bound, titles in the lower half");
        auto e = built<TabBarElem>(kRest, {320, 20});
        // The icon keeps its size of 20 and does not go above y 15, so it reaches down to 35, past
        // the bar's lower edge at 12 + 20 = 32. The title still takes the lower half: 12 + 10 =
        // 22, 10 high.
        expectFrame(*e->tabBarIcons[0], {55.33f, 15, 20, 20}, "icon");
        expectFrame(*e->tabBarLabels[0], {12, 22, 106.67f, 10}, "label");
    }
    {
        SCOPED_TRACE("an empty text is one untitled tab over the whole width");
        auto e = built<TabBarElem>(kRest, {}, "");
        expectFrames(e->tabBarLabels, {{12, 37, 320, 25}}, "label");
        EXPECT_EQ(labelTexts(e->tabBarLabels), std::vector<std::string>{""});
        expectFrame(*e->tabBarSelectedArea, {12, 12, 320, 50}, "selected");
        EXPECT_EQ(e->tabBarIcons.size(), 1u);
    }
    {
        SCOPED_TRACE("an empty item keeps its tab and its icon");
        auto e = built<TabBarElem>(kRest, {}, "Home,,About");
        // Splitting keeps empty items, so two commas always mean three tabs. Dropping the empty
        // one would widen the others and move the tab that an index points to.
        EXPECT_EQ(labelTexts(e->tabBarLabels), (std::vector<std::string>{"Home", "", "About"}));
        expectFrame(*e->tabBarIcons[1], {162, 16, 20, 20}, "middle icon");
        EXPECT_FALSE(e->tabBarIcons[1]->hidden());
    }
    {
        SCOPED_TRACE("icons off: hidden, the titles stay in the lower half");
        auto e = built<TabBarElem>();
        e->isOn = false;
        // The layout applies the switch to the icons. Further down doOnOff has to bring them back
        // by itself, with no resize after it.
        e->resize();
        for (const auto& icon : e->tabBarIcons) EXPECT_TRUE(icon->hidden());
        expectFrame(*e->tabBarLabels[0], {12, 37, 106.67f, 25}, "label");
        e->isOn = true;
        e->doOnOff();
        for (const auto& icon : e->tabBarIcons) EXPECT_FALSE(icon->hidden());
    }
    {
        SCOPED_TRACE("a text set without a rebuild keeps the labels it has");
        auto e = built<TabBarElem>();
        e->text = "One";
        e->resize();
        // A layout rewrites the titles from the text but does not change how many there are. With
        // one item left for three labels, the two without an item become empty instead of keeping
        // their old titles.
        EXPECT_EQ(labelTexts(e->tabBarLabels), (std::vector<std::string>{"One", "", ""}));
    }
}

// Subviews are compared as pointers in drawing order, the backmost first. The selected piece has
// to lie above the area and below the lines and titles, or it would be hidden or would cover them.
TEST(TabControlsTest, PiecesBackToFront) {
    using Views = std::vector<std::shared_ptr<ui::View>>;
    auto phone = built<TabBarElem>(kRest, {}, "A,B");
    const Views wantPhone = {phone->tabBarArea,      phone->tabBarSelectedArea, phone->tabBarTopLine,
                             phone->tabBarRightLine, phone->tabBarBottomLine,   phone->tabBarLeftLine,
                             phone->tabBarLabels[0], phone->tabBarIcons[0],     phone->tabBarLabels[1],
                             phone->tabBarIcons[1]};
    EXPECT_EQ(phone->elementView->subviews(), wantPhone);

    auto tablet = built<iPadTabBarElem>(kRest, {}, "A,B");
    const auto& d = tablet->iPadTabBarDividerLines;
    // Two tabs need three dividers. The fatal check guards the d[2] in the list below.
    ASSERT_EQ(d.size(), 3u);
    // Each tab adds its title, divider and icon in that order, and the closing divider comes last
    // of all.
    const Views wantTablet = {tablet->iPadTabBarArea,
                              tablet->iPadTabBarSelectedArea,
                              tablet->iPadTabBarTopLine,
                              tablet->iPadTabBarRightLine,
                              tablet->iPadTabBarBottomLine,
                              tablet->iPadTabBarLeftLine,
                              tablet->iPadTabBarLabels[0],
                              d[0],
                              tablet->iPadTabBarIcons[0],
                              tablet->iPadTabBarLabels[1],
                              d[1],
                              tablet->iPadTabBarIcons[1],
                              d[2]};
    EXPECT_EQ(tablet->elementView->subviews(), wantTablet);

    auto seg = built<SegmentedControlElem>();
    const Views wantSeg = {seg->segmentedControlArea,
                           seg->segmentedControlSelectedArea,
                           seg->segmentedControlTopLine,
                           seg->segmentedControlRightLine,
                           seg->segmentedControlBottomLine,
                           seg->segmentedControlLabels[0],
                           seg->segmentedControlDividerLines[0],
                           seg->segmentedControlLabels[1],
                           seg->segmentedControlDividerLines[1]};
    EXPECT_EQ(seg->elementView->subviews(), wantSeg);

    // Building again, or rebuilding the items, replaces pieces instead of adding a second set.
    phone->constructView();
    // A rebuild of the items has to take the old ones off the view first. The totals stay as they
    // were: 6 + 2 * 2 = 10 for the phone bar, 6 + 2 * 3 + 1 = 13 for the tablet bar and 5 + 2 * 2
    // = 9 for the segmented control.
    phone->createLabelsAndDividers();
    EXPECT_EQ(phone->elementView->subviews().size(), 10u);
    tablet->constructView();
    EXPECT_EQ(tablet->elementView->subviews().size(), 13u);
    seg->createLabelsAndDividers();
    seg->constructView();
    EXPECT_EQ(seg->elementView->subviews().size(), 9u);
}

// Three colour indices are followed to the pieces they reach: the background to the area or the
// selected segment, the border to lines and dividers, the text colour to the titles. Three
// different indices make a mix-up visible.
TEST(TabControlsTest, PiecesTakeTheirAreasColours) {
    const auto c3 = ElementColorTable::colorAt(3), c5 = ElementColorTable::colorAt(5),
               c7 = ElementColorTable::colorAt(7);
    auto phone = built<TabBarElem>();
    auto tablet = built<iPadTabBarElem>();
    auto seg = built<SegmentedControlElem>();
    // New: bare pictures and black titles.
    EXPECT_FALSE(phone->tabBarArea->overlayColor);
    EXPECT_FALSE(tablet->iPadTabBarDividerLines[0]->overlayColor);
    EXPECT_FALSE(seg->segmentedControlSelectedArea->overlayColor);
    EXPECT_EQ(seg->segmentedControlLabels[0]->textColor(), ui::Color::black());
    for (const ElementPtr& e : std::vector<ElementPtr>{phone, tablet, seg}) {
        e->textColor = 7, e->bgColor = 3, e->borderColor = 5;
        // Setting an index alone changes no piece here. The layout is what carries the colours
        // over to them.
        e->resize();
    }
    EXPECT_EQ(phone->tabBarArea->overlayColor, c3);
    for (const auto& line :
         {phone->tabBarTopLine, phone->tabBarRightLine, phone->tabBarBottomLine, phone->tabBarLeftLine})
        EXPECT_EQ(line->overlayColor, c5);
    EXPECT_EQ(phone->tabBarLabels[2]->textColor(), c7);
    EXPECT_EQ(phone->tabBarLabels[2]->font().pointSize, 12);
    EXPECT_EQ(tablet->iPadTabBarArea->overlayColor, c3);
    for (const auto& divider : tablet->iPadTabBarDividerLines) EXPECT_EQ(divider->overlayColor, c5);
    EXPECT_EQ(tablet->iPadTabBarLabels[0]->textColor(), c7);
    // The segmented control: the background colour tints the selected segment only.
    EXPECT_EQ(seg->segmentedControlSelectedArea->overlayColor, c3);
    // The pointer is first widened to a plain view, so the cast to the tinted type is decided by
    // the object's own type at run time. A null result means the area is a view that cannot take
    // an overlay.
    EXPECT_FALSE(std::dynamic_pointer_cast<TintedUIImageView>(
        std::static_pointer_cast<ui::View>(seg->segmentedControlArea)))
        << "the white area is never tinted";
    for (const auto& line :
         {seg->segmentedControlTopLine, seg->segmentedControlRightLine, seg->segmentedControlBottomLine})
        EXPECT_EQ(line->overlayColor, c5);
    for (const auto& divider : seg->segmentedControlDividerLines) EXPECT_EQ(divider->overlayColor, c5);
    EXPECT_EQ(seg->segmentedControlLabels[1]->textColor(), c7);
    EXPECT_EQ(seg->segmentedControlLabels[1]->font().pointSize, 16);
}

// The tinted pieces of one element, grouped by the colour index that rules them. The pointers are
// taken once after building and stay right only while the items are not rebuilt, which holds below
// because the test calls nothing but resize and the drag hooks.
struct TintedPieces {
    std::vector<std::shared_ptr<TintedUIImageView>> background, border;
};

// Runs every class through all four mixes of set and unset colours. Index 0 means no colour, so
// with {0, 5} the lines must get their overlays back after the drag and the background must stay
// bare.
TEST(TabControlsTest, LiveResizeTakesOverlaysOffAndPutsBackOnlyTheSetColours) {
    struct Class {
        const char* name;
        // Returns the element along with its pieces, because the caller sees only an ElementPtr
        // and could not reach fields of the concrete class through it.
        std::function<std::pair<ElementPtr, TintedPieces>()> make;
    } classes[] = {
        {"phone",
         [] {
             auto e = built<TabBarElem>();
             return std::pair<ElementPtr, TintedPieces>{
                 e,
                 {{e->tabBarArea},
                  {e->tabBarTopLine, e->tabBarRightLine, e->tabBarBottomLine, e->tabBarLeftLine}}};
         }},
        {"tablet",
         [] {
             auto e = built<iPadTabBarElem>();
             TintedPieces p{{e->iPadTabBarArea},
                            {e->iPadTabBarTopLine, e->iPadTabBarRightLine, e->iPadTabBarBottomLine,
                             e->iPadTabBarLeftLine}};
             for (const auto& d : e->iPadTabBarDividerLines) p.border.push_back(d);
             return std::pair<ElementPtr, TintedPieces>{e, p};
         }},
        {"segmented",
         [] {
             auto e = built<SegmentedControlElem>();
             // The selected segment stands in the background group here, not the area, as the
             // background colour tints nothing else in this control.
             TintedPieces p{
                 {e->segmentedControlSelectedArea},
                 {e->segmentedControlTopLine, e->segmentedControlRightLine, e->segmentedControlBottomLine}};
             for (const auto& d : e->segmentedControlDividerLines) p.border.push_back(d);
             return std::pair<ElementPtr, TintedPieces>{e, p};
         }},
    };
    struct Colours {
        int bg, border;
    } colours[] = {{0, 0}, {0, 5}, {6, 0}, {6, 5}};
    for (const auto& c : classes) {
        for (const auto& k : colours) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(k.bg) + "," + std::to_string(k.border));
            // A fresh element for each colour pair, so an overlay left by the pair before cannot
            // hide a missing one.
            auto [e, pieces] = c.make();
            e->bgColor = k.bg, e->borderColor = k.border;
            e->resize();
            e->startResizing();
            e->resize();  // each step of the drag lays out again
            // The hook runs a second time after a layout, so it also has to cope with overlays
            // that are already off. The check below looks at the state after this call.
            e->startResizing();
            for (const auto& list : {pieces.background, pieces.border})
                for (const auto& piece : list) EXPECT_FALSE(showsOverlay(*piece));
            e->endResizing();
            for (const auto& piece : pieces.background) EXPECT_EQ(showsOverlay(*piece), k.bg > 0);
            for (const auto& piece : pieces.border) EXPECT_EQ(showsOverlay(*piece), k.border > 0);
        }
    }
}

using Labels = std::vector<std::shared_ptr<ui::Label>>;
using Icons = std::vector<std::shared_ptr<ui::ImageView>>;

// Turns a pointer to a member into a function that reads that field from a plain Element. The cast
// is unchecked, so E must be the class that the same row's make creates. It returns a reference to
// the field itself, valid as long as the element lives.
template <class E, auto field>
const auto& member(const Element& e) {
    return static_cast<const E&>(e).*field;
}
// Gives only the size, so the table can hold one function type whatever kind of piece a class
// keeps in its divider list.
template <class E, auto field>
std::size_t countOf(const Element& e) {
    return (static_cast<const E&>(e).*field).size();
}
// Stands in for the icon field in the segmented control's row, so loops over the icons simply run
// zero times there.
Icons noIcons(const Element&) { return {}; }

// One row per class for the tests that treat all three alike. The accessors at the end reach the
// class's own fields, so those tests need no cast of their own.
struct ClassCase {
    const char* storedName;
    std::function<ElementPtr()> make;
    const char* name;
    ui::Size size;
    ui::Size button;
    float fontSize;
    const char* text;
    std::size_t items;
    bool hasIcons;
    // The labels of a built element, how many dividers go with them, and its icons.
    std::function<const Labels&(const Element&)> labels;
    // Returns a reference, so the accessor must yield a field whose type is exactly Labels. A type
    // that had to be converted would leave the reference bound to a temporary.
    std::function<std::size_t(const Element&)> dividers;
    std::function<Icons(const Element&)> icons;
};

// The values follow the field order of ClassCase. Both bars carry the name "Tab Bar", so the
// traces use the stored name to tell them apart. The item count has to match the commas in the
// text: "Recent,All" gives 2.
const ClassCase kClasses[] = {
    {"TabBarElem",
     [] { return std::make_shared<TabBarElem>(); },
     "Tab Bar",
     {320, 50},
     {80, 60},
     12,
     "Home,Blog,About",
     3,
     true,
     member<TabBarElem, &TabBarElem::tabBarLabels>,
     countOf<TabBarElem, &TabBarElem::tabBarDividerLines>,
     member<TabBarElem, &TabBarElem::tabBarIcons>},
    {"iPadTabBarElem",
     [] { return std::make_shared<iPadTabBarElem>(); },
     "Tab Bar",
     {768, 50},
     {80, 60},
     12,
     "Home,Blog,About",
     3,
     true,
     member<iPadTabBarElem, &iPadTabBarElem::iPadTabBarLabels>,
     countOf<iPadTabBarElem, &iPadTabBarElem::iPadTabBarDividerLines>,
     member<iPadTabBarElem, &iPadTabBarElem::iPadTabBarIcons>},
    {"SegmentedControlElem",
     [] { return std::make_shared<SegmentedControlElem>(); },
     "Segmented Control",
     {200, 44},
     {80, 30},
     16,
     "Recent,All",
     2,
     false,
     member<SegmentedControlElem, &SegmentedControlElem::segmentedControlLabels>,
     countOf<SegmentedControlElem, &SegmentedControlElem::segmentedControlDividerLines>,
     noIcons},
};

// Looks at elements straight from their constructor, before constructView. The element view and
// the palette picture are already there, while titles and other pieces are not.
TEST(TabControlsTest, DefaultsOfANewElement) {
    for (const auto& c : kClasses) {
        SCOPED_TRACE(c.storedName);
        auto e = c.make();
        EXPECT_EQ(e->className(), c.storedName);
        EXPECT_EQ(e->name, c.name);
        EXPECT_EQ(e->size, c.size);
        EXPECT_EQ(e->getButtonSize(), c.button);
        EXPECT_EQ(e->fontSize, c.fontSize);
        EXPECT_EQ(e->text, c.text);
        EXPECT_TRUE(e->isOn);
        EXPECT_EQ(e->activeTabIndex, 0);
        EXPECT_TRUE(e->paletteImage);
        EXPECT_EQ(e->elementView->parentElement, e.get());
        EXPECT_TRUE(e->elementView->subviews().empty()) << "init builds no pieces";
        EXPECT_TRUE(c.labels(*e).empty());
    }
}

// A copy builds its items at once, laid out and, in the bars, hidden with the icons off. Put on
// a page, it gets its other pieces behind the items, as a new one would.
TEST(TabControlsTest, ACopyBuildsItsItemsAtOnceAndTheRestWhenShown) {
    for (const auto& c : kClasses) {
        SCOPED_TRACE(c.storedName);
        auto e = c.make();
        testing::giveEveryField(*e);
        // Text and index are set after the helper has filled the fields, otherwise its values
        // would replace them. The switch it leaves is off, as the hidden icons further down show.
        e->text = "One,Two";
        e->activeTabIndex = 1;
        e->constructView();
        auto copy = e->copyWithZone();
        EXPECT_EQ(labelTexts(c.labels(*copy)), (std::vector<std::string>{"One", "Two"}));
        // The titles must hang on the copy's own view. Sharing the original's pieces would let a
        // change to one element show in the other.
        EXPECT_EQ(c.labels(*copy)[0]->superview(), copy->elementView.get());
        EXPECT_EQ(c.icons(*copy).size(), c.hasIcons ? 2u : 0u);
        for (const auto& icon : c.icons(*copy)) EXPECT_TRUE(icon->hidden());
        copy->constructView();
        auto like = c.make();
        like->text = "One,Two";
        like->constructView();
        // A copy already has its items when it is shown. If constructView added a second set, its
        // count would be higher than that of a new element with the same text.
        EXPECT_EQ(copy->elementView->subviews().size(), like->elementView->subviews().size());
        // The items were there before the area and the lines, so pieces merely added on top would
        // leave a title at the back and the area drawn over it.
        EXPECT_FALSE(std::dynamic_pointer_cast<ui::Label>(copy->elementView->subviews().front()));
        EXPECT_EQ(labelTexts(c.labels(*copy)), (std::vector<std::string>{"One", "Two"}));
    }
}

// Shown, a read bar builds its items and keeps its stored switch.
TEST(TabControlsTest, AStoredBarBuildsItsItemsWhenShown) {
    auto e = std::make_shared<TabBarElem>();
    testing::giveEveryField(*e);
    std::vector<std::uint8_t> bytes;
    const auto read = testing::storedAndReadBack({e}, bytes);
    ASSERT_EQ(read.size(), 1u);
    // The reference points into the element held by read, so read has to outlive it.
    auto& bar = static_cast<TabBarElem&>(*read[0]);
    bar.constructView();
    // The stored text has no comma and so makes a single tab. That also makes index 0 the only
    // valid one for the icon check below.
    EXPECT_EQ(labelTexts(bar.tabBarLabels), std::vector<std::string>{"Edited"});
    EXPECT_TRUE(bar.tabBarIcons[0]->hidden());
}

// A stored index far outside the items places the selected piece far off and draws as before.
TEST(TabControlsTest, AStoredIndexFarOutsideTheItemsIsLaidOutAndDrawn) {
    for (const auto& c : kClasses) {
        for (std::int32_t index :
             {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}) {
            SCOPED_TRACE(std::string(c.storedName) + " " + std::to_string(index));
            auto e = c.make();
            e->activeTabIndex = index;
            e->constructView();
            e->resize();
            const auto picture = e->getPreviewImage();
            ASSERT_TRUE(picture);
            // The picture is 15 larger than the element each way, so 335 by 65 for a phone bar of
            // 320 by 50. It does not grow to take in a selected piece that lies far outside.
            EXPECT_EQ(picture->size(), (ui::Size{e->size.width + 15, e->size.height + 15}));
            EXPECT_EQ(e->activeTabIndex, index) << "the layout does not clamp it";
        }
    }
}

// Goes through three states in turn: never built, built and destroyed, and without an element
// view. The order matters, because each step relies on what the one before it left.
TEST(TabControlsTest, HooksOnAbsentPiecesDoNothing) {
    for (const auto& c : kClasses) {
        SCOPED_TRACE(c.storedName);
        auto e = c.make();
        e->resize();
        e->startResizing();
        e->endResizing();
        e->doOnOff();
        e->destroyView();
        EXPECT_TRUE(e->elementView->subviews().empty());
        e->constructView();
        EXPECT_FALSE(e->elementView->subviews().empty());
        e->destroyView();
        // Destroying twice has to be harmless, and the hooks after it must find neither stale
        // pieces nor stale list entries.
        e->destroyView();
        e->resize();
        e->startResizing();
        e->endResizing();
        EXPECT_TRUE(e->elementView->subviews().empty());
        EXPECT_TRUE(c.labels(*e).empty());
        EXPECT_EQ(c.dividers(*e), 0u);
        // Without an element view the items are made but shown nowhere.
        e->elementView.reset();
        e->constructView();
        e->createLabelsAndDividers();
        e->resize();
        e->destroyView();
        auto copy = e->copyWithZone();
        // The copy makes its items from the text alone, so it has the full number even though the
        // original has just been destroyed and has no view.
        EXPECT_EQ(c.labels(*copy).size(), c.items);
    }
}

}  // namespace
}  // namespace wm
