// The table view and the picker: layouts for a few sizes and marker snaps, the pieces rebuilt
// from the text, colours around a live resize, copies, store round trips and hooks without pieces.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "canvas/ElementView.h"
#include "elements/ios/PickerElem.h"
#include "elements/ios/TableViewElem.h"
#include "model/ElementColorTable.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "tests/elements/ElementTestSupport.h"

namespace wm::testing {
namespace {

using ui::Rect;

// One layout case: the element's size, the marker being dragged, and the distance by which
// alignment snapping moves that marker.
struct Snap {
    ui::Size size;
    int marker;  // -1: no drag
    ui::Point adjustment;
};

// Builds an element at (50, 40) and lays it out with the given snap. The text has to be set before
// constructView, since the pieces are made from it. The marker and the adjustment are set after
// the build, so the closing resize is the layout that applies them.
template <class E>
std::shared_ptr<E> built(const Snap& snap, const std::string* text = nullptr) {
    auto e = std::make_shared<E>();
    if (text) e->text = *text;
    e->position = {50, 40};
    e->size = snap.size;
    e->constructView();
    e->elementView->lastHitResizer = snap.marker;
    e->elementView->alignmentAdjustment = snap.adjustment;
    e->resize();
    return e;
}

// Compares each side within 0.01, because thirds and sixths of a size are not exact in float. The
// text names the case in the message.
void expectNear(const Rect& got, const Rect& want, const std::string& what) {
    constexpr float eps = 0.01f;
    EXPECT_NEAR(got.origin.x, want.origin.x, eps) << what;
    EXPECT_NEAR(got.origin.y, want.origin.y, eps) << what;
    EXPECT_NEAR(got.size.width, want.size.width, eps) << what;
    EXPECT_NEAR(got.size.height, want.size.height, eps) << what;
}

// At rest, the top-left marker snapped by (4, 6), and the right marker snapped by (5, -2), which
// moves the top-right corner but not the top-left one.
TEST(TableViewTest, Layouts) {
    // Expected frames for one snap: the box with its four border lines, then the first and the
    // last of the six rows. Checking row 5 as well as row 0 catches an error in the pitch, which
    // grows with every row.
    struct Case {
        Snap snap;
        Rect area, top, right, bottom, left;
        Rect label0;
        float label5y, divider5y;
        Rect divider0;
    };
    // The default text has six items, so the row pitch is 64.33 at a height of 386 and 16.67 at a
    // height of 100.
    const float p386 = 386.0f / 6, p100 = 100.0f / 6;
    // At rest the box starts at (12, 12), and the bottom line lies 3 inside it at 12 + 386 - 3 =
    // 395. The last divider is at 12 + 5 * 64.333 = 333.667 and its label 5 lower. With the
    // top-left corner snapped by 6, the box is 380 high but the pitch stays 386 / 6, so the last
    // divider only shifts, to 18 + 321.667 = 339.667. At a height of 100 the label offset shrinks
    // to 5 * 100 / 386 = 1.295, while the horizontal offset stays 5.
    const Case cases[] = {
        {{{320, 386}, -1, {}},
         {12, 12, 320, 386},
         {12, 12, 320, 3},
         {332, 12, 3, 386},
         {12, 395, 320, 3},
         {12, 12, 3, 386},
         {17, 17, 320, p386},
         338.667f,
         333.667f,
         {12, 12, 320, 3}},
        {{{320, 386}, 0, {4, 6}},
         {16, 18, 316, 380},
         {16, 18, 316, 3},
         {332, 18, 3, 380},
         {16, 395, 316, 3},
         {16, 18, 3, 380},
         {21, 23, 316, p386},
         344.667f,
         339.667f,
         {16, 18, 316, 3}},
        // The right line runs from the top-right corner: its height keeps h here.
        {{{200, 100}, 3, {5, -2}},
         {12, 12, 205, 98},
         {12, 12, 205, 3},
         {217, 10, 3, 100},
         {12, 109, 205, 3},
         {12, 12, 3, 100},
         {17, 12 + 500.0f / 386, 205, p100},
         12 + 500.0f / 386 + 5 * p100,
         12 + 5 * p100,
         {12, 12, 205, 3}},
    };
    for (const auto& c : cases) {
        const std::string row = "marker " + std::to_string(c.snap.marker);
        auto e = built<TableViewElem>(c.snap);
        ASSERT_TRUE(e->box.built());
        // The view reaches 12 beyond the element on the top and left, so 50 becomes 38 and 40
        // becomes 28, and it is 25 larger each way. A snap moves the pieces inside the view but
        // not the view itself.
        EXPECT_EQ(e->elementView->frame(), (Rect{38, 28, c.snap.size.width + 25, c.snap.size.height + 25}));
        expectNear(e->box.area->frame(), c.area, row + " area");
        expectNear(e->box.topLine->frame(), c.top, row + " top");
        expectNear(e->box.rightLine->frame(), c.right, row + " right");
        expectNear(e->box.bottomLine->frame(), c.bottom, row + " bottom");
        expectNear(e->box.leftLine->frame(), c.left, row + " left");
        ASSERT_EQ(e->tableViewLabels.size(), 6u);
        ASSERT_EQ(e->tableViewDividerLines.size(), 6u);
        expectNear(e->tableViewLabels[0]->frame(), c.label0, row + " label 0");
        EXPECT_NEAR(e->tableViewLabels[5]->frame().origin.y, c.label5y, 0.01f) << row;
        expectNear(e->tableViewDividerLines[0]->frame(), c.divider0, row + " divider 0");
        EXPECT_NEAR(e->tableViewDividerLines[5]->frame().origin.y, c.divider5y, 0.01f) << row;
        // All rows share one size, so this exact comparison needs no tolerance.
        EXPECT_EQ(e->tableViewLabels[5]->frame().size, e->tableViewLabels[0]->frame().size);
    }
}

// The text is split at every comma with nothing dropped or trimmed: two commas in a row make an
// item of their own, and the space in "a, b" stays in the second title.
TEST(TableViewTest, OneLabelAndDividerPerItemOfTheCommaList) {
    struct Case {
        std::string text;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {"One,Two,Three,,,", {"One", "Two", "Three", "", "", ""}},
        {"", {""}},
        {"A,B", {"A", "B"}},
        {"a,,b", {"a", "", "b"}},
        {"a, b", {"a", " b"}},
    };
    for (const auto& c : cases) {
        auto e = built<TableViewElem>({{320, 386}, -1, {}}, &c.text);
        EXPECT_EQ(labelTexts(e->tableViewLabels), c.items) << c.text;
        ASSERT_EQ(e->tableViewDividerLines.size(), c.items.size()) << c.text;
        // The rows always fill the full height, so fewer items make taller rows: two items give
        // 193 each and three give 128.67.
        const float pitch = 386.0f / static_cast<float>(c.items.size());
        EXPECT_NEAR(e->tableViewLabels[0]->frame().size.height, pitch, 0.01f) << c.text;
        // The last divider lies at the top of the last row, not at the bottom of the list. For A,B
        // that is 12 + 193 = 205.
        EXPECT_NEAR(e->tableViewDividerLines.back()->frame().origin.y,
                    12 + pitch * static_cast<float>(c.items.size() - 1), 0.01f)
            << c.text;
        for (const auto& label : e->tableViewLabels) {
            EXPECT_EQ(label->textAlignment(), ui::TextAlignment::Left);
            EXPECT_EQ(label->font().pointSize, 16);
        }
    }
    // A new text rebuilds the rows: the pieces of the old text are gone from the view.
    auto e = built<TableViewElem>({{320, 386}, -1, {}});
    // Held so that the label outlives the rebuild and can be asked whether it left the view.
    const auto oldLabel = e->tableViewLabels[0];
    e->text = "Only";
    // Changing the text does nothing by itself; this call replaces the labels and dividers and
    // leaves the box alone.
    e->createLabelsAndDividers();
    EXPECT_EQ(labelTexts(e->tableViewLabels), std::vector<std::string>{"Only"});
    EXPECT_EQ(oldLabel->superview(), nullptr);
    // Five pieces of the box, then one label and one divider for the single item.
    EXPECT_EQ(e->elementView->subviews().size(), 5u + 2u);
}

// The order of the subviews decides what covers what. The box comes first, and each row then adds
// its label followed by its divider. The comparison is by pointer, so the element's members must
// be the very views on screen.
TEST(TableViewTest, PiecesBackToFrontAndBuildingAgainReplacesThem) {
    const std::string text = "A,B";
    auto e = built<TableViewElem>({{320, 386}, -1, {}}, &text);
    const std::vector<std::shared_ptr<ui::View>> want = {e->box.area,
                                                         e->box.topLine,
                                                         e->box.rightLine,
                                                         e->box.bottomLine,
                                                         e->box.leftLine,
                                                         e->tableViewLabels[0],
                                                         e->tableViewDividerLines[0],
                                                         e->tableViewLabels[1],
                                                         e->tableViewDividerLines[1]};
    EXPECT_EQ(e->elementView->subviews(), want);
    // A second build must not stack a new set of pieces on the old one, so the count stays at
    // nine.
    e->constructView();
    EXPECT_EQ(e->elementView->subviews().size(), want.size());
    // Taking down must also empty the element's own lists, or they would keep views that are no
    // longer shown.
    e->destroyView();
    EXPECT_TRUE(e->elementView->subviews().empty());
    EXPECT_TRUE(e->tableViewLabels.empty());
    EXPECT_TRUE(e->tableViewDividerLines.empty());
}

// Colours are indices on the element, and resize puts them on the pieces. A live resize drops the
// tinted layers, and its end brings them back only where a colour is set.
TEST(TableViewTest, ColoursAndLiveResize) {
    auto e = built<TableViewElem>({{320, 386}, -1, {}});
    // New: bare pictures and black text.
    EXPECT_FALSE(e->box.area->overlayColor);
    EXPECT_FALSE(e->tableViewDividerLines[0]->overlayColor);
    EXPECT_EQ(e->tableViewLabels[0]->textColor(), ui::Color::black());

    // The numbers alone change nothing on screen. The resize that follows gives the labels the
    // text colour and the lines the border colour.
    e->textColor = 12, e->borderColor = 3;
    e->resize();
    for (const auto& label : e->tableViewLabels)
        EXPECT_EQ(label->textColor(), ElementColorTable::colorAt(12));
    std::vector<std::shared_ptr<TintedUIImageView>> lines = {e->box.topLine, e->box.rightLine,
                                                             e->box.bottomLine, e->box.leftLine};
    // The row dividers follow the border colour just as the four box lines do, so they are all
    // checked as one list.
    lines.insert(lines.end(), e->tableViewDividerLines.begin(), e->tableViewDividerLines.end());
    for (const auto& line : lines) EXPECT_EQ(line->overlayColor, ElementColorTable::colorAt(3));
    EXPECT_FALSE(e->box.area->overlayColor);

    // The resize in the middle is the point here: a layout during the drag must not bring the
    // layers back early.
    e->startResizing();
    e->resize();
    for (const auto& line : lines) EXPECT_FALSE(showsOverlay(*line));
    e->endResizing();
    for (const auto& line : lines) EXPECT_TRUE(showsOverlay(*line));
    EXPECT_FALSE(showsOverlay(*e->box.area));

    // A background alone: only the area gets its layer back.
    e->borderColor = 0, e->bgColor = 6;
    e->resize();
    // The same cycle the other way round: the lines have no colour now, so ending the drag must
    // not give them a layer.
    e->startResizing();
    EXPECT_FALSE(showsOverlay(*e->box.area));
    e->endResizing();
    EXPECT_TRUE(showsOverlay(*e->box.area));
    for (const auto& line : lines) EXPECT_FALSE(showsOverlay(*line));
}

// Expected frames of the picker's window, the selection band and the two shades, plus the first
// column divider. Its width is always 3, so only its position and height are listed.
struct PickerFrames {
    Rect window, band, upper, lower;
    float dividerX, dividerHeight, dividerY;
};

TEST(PickerTest, Layouts) {
    struct Case {
        Snap snap;
        PickerFrames want;
    };
    // Width of one of three columns in the resting window: 280 / 3 = 93.33.
    const float c = 280.0f / 3;
    // The window lies 20 in from the sides and 10 from the top and bottom, so 320 by 216 leaves
    // 280 by 196 at (32, 22). Snapping the top-left corner by (4, 6) moves it to (36, 28) and cuts
    // it to 276 by 190, and the band drops 6 and loses 6 of its height. Marker 4 snapped by (5,
    // -2) keeps the origin and makes the window 285 by 194.
    const Case cases[] = {
        {{{320, 216}, -1, {}},
         {{32, 22, 280, 196}, {32, 95, 280, 50}, {12, 12, 321, 108}, {12, 120, 321, 108}, 32 + c, 196, 22}},
        {{{320, 216}, 0, {4, 6}},
         {{36, 28, 276, 190}, {36, 101, 276, 44}, {16, 18, 317, 102}, {16, 123, 317, 105}, 36 + c, 190, 28}},
        {{{320, 216}, 4, {5, -2}},
         {{32, 22, 285, 194}, {32, 95, 285, 48}, {12, 12, 326, 107}, {12, 120, 326, 106}, 32 + c, 194, 22}},
    };
    for (const auto& k : cases) {
        const std::string row = "marker " + std::to_string(k.snap.marker);
        auto e = built<PickerElem>(k.snap);
        expectNear(e->pickerCenterView->frame(), k.want.window, row + " window");
        expectNear(e->pickerSelectedArea->frame(), k.want.band, row + " band");
        expectNear(e->pickerTopHalf->frame(), k.want.upper, row + " upper shade");
        expectNear(e->pickerBottomHalf->frame(), k.want.lower, row + " lower shade");
        ASSERT_EQ(e->pickerDividerLines.size(), 2u);
        expectNear(e->pickerDividerLines[0]->frame(),
                   {k.want.dividerX, k.want.dividerY, 3, k.want.dividerHeight}, row + " divider 1");
        // The second divider is one resting column further on, even when the window was widened or
        // narrowed by the snap.
        EXPECT_NEAR(e->pickerDividerLines[1]->frame().origin.x, k.want.dividerX + c, 0.01f) << row;
        // The cells stay where they are at rest, whatever marker is dragged.
        ASSERT_EQ(e->pickerLabels.size(), 6u);
        // A cell is a fifth of the window's height, 196 / 5 = 39.2. The first of two rows starts
        // one step down, at 22 + 39.2 = 61.2, and the second at 100.4.
        expectNear(e->pickerLabels[0]->frame(), {32, 61.2f, c, 39.2f}, row + " cell 0,0");
        expectNear(e->pickerLabels[2]->frame(), {32 + 2 * c, 61.2f, c, 39.2f}, row + " cell 0,2");
        expectNear(e->pickerLabels[4]->frame(), {32 + c, 100.4f, c, 39.2f}, row + " cell 1,1");
    }
}

// The text is split into rows at newlines and into columns at commas. The widest row sets the
// number of columns, up to three, and at most five rows are shown. Shorter rows are filled up, so
// the number of labels is always rows times columns.
TEST(PickerTest, GridOfAtMostFiveRowsAndThreeColumnsFromTheText) {
    struct Case {
        std::string text;
        int rows, cols;
        // Up to three rows are pushed down so that the last one lands in the middle of the five
        // slots: one row starts two steps down at 100.4, two rows one step down at 61.2, and three
        // rows at the top, 22. Five rows start at the top as well.
        float firstRowY;
        std::vector<std::string> cells;
    };
    // Row height for the 196 high window with its five slots.
    const float s = 39.2f;
    const Case cases[] = {
        {"Column1,Column2,Column3\nRow2,Row2,Row2",
         2,
         3,
         22 + s,
         {"Column1", "Column2", "Column3", "Row2", "Row2", "Row2"}},
        {"A", 1, 1, 22 + 2 * s, {"A"}},
        {"", 1, 1, 22 + 2 * s, {""}},
        {"a\nb\nc", 3, 1, 22, {"a", "b", "c"}},
        {"a,b,c,d", 1, 3, 22 + 2 * s, {"a", "b", "c"}},
        {"a\nb,c", 2, 2, 22 + s, {"a", "", "b", "c"}},
        // The widest row counts although it lies beyond the rows shown.
        {"1\n2\n3\n4\n5\n6\n7,b,c,d,e",
         5,
         3,
         22,
         {"1", "", "", "2", "", "", "3", "", "", "4", "", "", "5", "", ""}},
        {"\n\n", 3, 1, 22, {"", "", ""}},
    };
    for (const auto& c : cases) {
        auto e = built<PickerElem>({{320, 216}, -1, {}}, &c.text);
        EXPECT_EQ(e->rowCount, c.rows) << c.text;
        EXPECT_EQ(e->colCount, c.cols) << c.text;
        EXPECT_EQ(labelTexts(e->pickerLabels), c.cells) << c.text;
        // Dividers stand only between columns, so a single column has none.
        EXPECT_EQ(e->pickerDividerLines.size(), static_cast<size_t>(c.cols - 1)) << c.text;
        const float column = 280.0f / static_cast<float>(c.cols);
        expectNear(e->pickerLabels[0]->frame(), {32, c.firstRowY, column, s}, c.text);
        // The last label checks the far corner of the grid. With five rows and three columns it
        // starts at 32 + 2 * 93.33 = 218.67 and 22 + 4 * 39.2 = 178.8.
        expectNear(e->pickerLabels.back()->frame(),
                   {32 + static_cast<float>(c.cols - 1) * column,
                    c.firstRowY + static_cast<float>(c.rows - 1) * s, column, s},
                   c.text);
        for (const auto& label : e->pickerLabels) {
            EXPECT_EQ(label->textAlignment(), ui::TextAlignment::Center);
            EXPECT_EQ(label->font().pointSize, 20);
        }
    }
}

// The picker is made of plain pictures, so a background or border colour has no piece to show on,
// and only the labels take a colour.
TEST(PickerTest, PiecesBackToFrontOnlyTheTextColourShows) {
    const std::string text = "a,b";
    auto e = built<PickerElem>({{320, 216}, -1, {}}, &text);
    // All labels come before the dividers here, unlike in the table view, where they alternate.
    // The shades, the window and the band are at the back.
    const std::vector<std::shared_ptr<ui::View>> want = {
        e->pickerTopHalf,   e->pickerBottomHalf, e->pickerCenterView,     e->pickerSelectedArea,
        e->pickerLabels[0], e->pickerLabels[1],  e->pickerDividerLines[0]};
    EXPECT_EQ(e->elementView->subviews(), want);
    for (const auto& piece : want)
        EXPECT_EQ(std::dynamic_pointer_cast<TintedUIImageView>(piece), nullptr) << "no piece is tinted";

    // All three colours are set, although only the text colour can be seen, so the other two must
    // pass through the layout without harm.
    e->textColor = 7, e->bgColor = 3, e->borderColor = 5;
    e->resize();
    for (const auto& label : e->pickerLabels) EXPECT_EQ(label->textColor(), ElementColorTable::colorAt(7));

    // Building again replaces the pieces; taking down leaves nothing.
    e->constructView();
    // The second build must leave seven pieces, not fourteen.
    EXPECT_EQ(e->elementView->subviews().size(), want.size());
    e->destroyView();
    EXPECT_TRUE(e->elementView->subviews().empty());
    EXPECT_TRUE(e->pickerLabels.empty());
    EXPECT_TRUE(e->pickerDividerLines.empty());
}

// Lets one test run over both classes. The label vectors have different names and are not in the
// base class, so each case brings its own way to count them.
struct ClassCase {
    const char* storedName;
    std::function<ElementPtr()> make;
    std::function<size_t(const Element&)> labelCount;
};

// Each counter casts down without a check, so it may only be given an element made by the same
// entry. The stored name is compared with className() in the defaults test.
const ClassCase kClasses[] = {
    {"TableViewElem", [] { return std::make_shared<TableViewElem>(); },
     [](const Element& e) { return static_cast<const TableViewElem&>(e).tableViewLabels.size(); }},
    {"PickerElem", [] { return std::make_shared<PickerElem>(); },
     [](const Element& e) { return static_cast<const PickerElem&>(e).pickerLabels.size(); }},
};

// These values are what a newly made element starts with, before anything has been built.
TEST(TableViewPickerTest, Defaults) {
    auto table = std::make_shared<TableViewElem>();
    EXPECT_EQ(table->text, "One,Two,Three,,,");
    EXPECT_EQ(table->fontSize, 16);
    EXPECT_EQ(table->size, (ui::Size{320, 386}));
    EXPECT_EQ(table->name, "List View");
    EXPECT_EQ(table->paletteImage, ui::Image::named("pal_obj_listview.png"));
    EXPECT_EQ(table->getButtonSize(), (ui::Size{80, 50}));
    auto picker = std::make_shared<PickerElem>();
    EXPECT_EQ(picker->text, "Column1,Column2,Column3\nRow2,Row2,Row2");
    EXPECT_EQ(picker->fontSize, 20);
    EXPECT_EQ(picker->size, (ui::Size{320, 216}));
    EXPECT_EQ(picker->name, "Picker");
    EXPECT_EQ(picker->paletteImage, ui::Image::named("pal_obj_picker.png"));
    EXPECT_EQ(picker->getButtonSize(), (ui::Size{80, 50}));
    // The grid's counts come from the text during the build, so they are 0 until then even though
    // the default text describes two rows of three.
    EXPECT_EQ(picker->rowCount, 0);
    EXPECT_EQ(picker->colCount, 0);
    for (const auto& c : kClasses) {
        auto e = c.make();
        EXPECT_EQ(e->className(), c.storedName);
        EXPECT_EQ(e->textColor + e->bgColor + e->borderColor + e->linkPage, 0);
        EXPECT_EQ(c.labelCount(*e), 0u) << "no labels before the first build";
    }
}

// A read picker lays out its grid from its text when it is shown.
TEST(TableViewPickerTest, AStoredPickerBuildsItsGridWhenShown) {
    auto e = std::make_shared<PickerElem>();
    // The picker is stored without ever being built, so its counts are still 0 at that point and
    // the grid can come only from the text that was read back.
    e->text = "p,q,r";
    std::vector<std::uint8_t> bytes;
    const auto back = storedAndReadBack({e}, bytes);
    ASSERT_EQ(back.size(), 1u);
    // The list holds base pointers. The cast relies on the single stored element being a picker.
    const auto picker = std::static_pointer_cast<PickerElem>(back[0]);
    picker->constructView();
    EXPECT_EQ(picker->pickerLabels.size(), 3u);
    // One line with two commas gives one row of three columns, so three labels.
    EXPECT_EQ(picker->rowCount, 1);
    EXPECT_EQ(picker->colCount, 3);
}

// Layout, colour and resize hooks can run before constructView or after the pieces are gone, so
// they must accept an element that has none.
TEST(TableViewPickerTest, HooksOnAbsentPiecesDoNothing) {
    for (const auto& c : kClasses) {
        auto e = c.make();
        expectHooksSafeWithoutPieces(*e, c.storedName);
    }
    // A picker laid out before its first build has no grid to divide by.
    auto picker = std::make_shared<PickerElem>();
    // With no size and both counts at 0, any cell size worked out from them would be a division by
    // zero. The resize has to leave the grid alone, and it must not create pieces either.
    picker->size = {0, 0};
    picker->resize();
    EXPECT_TRUE(picker->elementView->subviews().empty());
}

}  // namespace
}  // namespace wm::testing
