// The list elements (ordered list and data grid): layouts for a few sizes, texts and marker
// snaps, list types, colours, live resize, copies, store round trips and hooks on elements whose
// pieces are absent.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "canvas/ElementView.h"
#include "elements/basic/DataGridElem.h"
#include "elements/basic/OrderedListElem.h"
#include "model/ElementColorTable.h"
#include "platform/views/Label.h"
#include "platform/views/SegmentedControl.h"
#include "tests/elements/ElementTestSupport.h"

namespace wm {
namespace {

using testing::showsOverlay;

using testing::labelTexts;

using ui::Rect;

// The state of a drag as the element view holds it: which resizer marker was hit and how far
// snapping moves that corner. built() copies both to the view before its last layout.
struct Snap {
    ui::Size size;
    int marker;  // -1: no drag
    ui::Point adjustment;
};

// With marker 0 the adjustment moves the origin and comes off the size: the corner goes from 12,
// 12 to 16, 18 and 200 x 100 shrinks to 196 x 94.
const Snap kTopLeft{{200, 100}, 0, {4, 6}};
// With marker 4 the origin stays at 12, 12 and the adjustment is added to the size: 80 x 26
// becomes 85 x 24.
const Snap kBottomRight{{80, 26}, 4, {5, -2}};

// Makes an element, shows it and lays it out again under the given snap. Size and text are set
// before constructView(), which builds the pieces from them. The marker and adjustment are set
// after it, so the closing resize() is what applies them to pieces that already exist.
template <class E>
std::shared_ptr<E> built(ui::Size size, const std::string& text, int marker = -1, ui::Point adjustment = {}) {
    auto e = std::make_shared<E>();
    e->position = {50, 40};
    e->size = size;
    e->text = text;
    e->constructView();
    e->elementView->lastHitResizer = marker;
    e->elementView->alignmentAdjustment = adjustment;
    e->resize();
    return e;
}

// Compares with a tolerance because many expected values are thirds or fractions of 386, which
// floats hold only roughly. The four parts are checked one by one, so a failure tells which of
// them is off.
void expectNear(const Rect& got, const Rect& want, const std::string& where) {
    constexpr float kTol = 0.01f;
    EXPECT_NEAR(got.origin.x, want.origin.x, kTol) << where;
    EXPECT_NEAR(got.origin.y, want.origin.y, kTol) << where;
    EXPECT_NEAR(got.size.width, want.size.width, kTol) << where;
    EXPECT_NEAR(got.size.height, want.size.height, kTol) << where;
}

const std::string kBullet = "\u2022";

// ---- Ordered list ----

TEST(ListElemsTest, OrderedListRowsShareTheHeightBelowAMarginThatGrowsWithIt) {
    // The top of the first label is 12 plus 5 * height / 386, plus the snap's y for the top left
    // marker. A height of 100 gives 12 + 1.3, and 386 gives exactly 17. The width follows the
    // snap, but the row height is the element's own height over the number of items: 100 / 4 = 25,
    // not 94 / 4.
    struct Row {
        Snap snap;
        std::string text;
        float x, top, width, rowHeight;
    } rows[] = {
        // The default list: six rows 386/6 apart, the first at 12 + 5.
        {{{320, 386}, -1, {}}, "One,Two,Three,,,", 17, 17, 320, 386.f / 6},
        {{{200, 100}, -1, {}}, "A,B", 17, 12 + 500.f / 386, 200, 50},
        {kTopLeft, "A,B,C,D", 21, 18 + 500.f / 386, 196, 25},
        {kBottomRight, "", 17, 12 + 130.f / 386, 85, 26},
    };
    for (const auto& row : rows) {
        const std::string where = "row " + std::to_string(&row - rows);
        auto e = built<OrderedListElem>(row.snap.size, row.text, row.snap.marker, row.snap.adjustment);
        // The expected count is worked back from the heights. The added 0.5 rounds to the nearest
        // whole number, as 386 / (386 / 6) may come out just under 6 and would be cut to 5.
        ASSERT_EQ(e->orderedListLabels.size(), std::size_t(row.snap.size.height / row.rowHeight + 0.5f))
            << where;
        for (std::size_t i = 0; i < e->orderedListLabels.size(); ++i)
            expectNear(e->orderedListLabels[i]->frame(),
                       {row.x, row.top + float(i) * row.rowHeight, row.width, row.rowHeight},
                       where + " label " + std::to_string(i));
    }
}

TEST(ListElemsTest, OrderedListLabelsShowEveryItemUntrimmedBehindItsMarker) {
    // Each comma starts a new item, even at the end of the text, so three words and three commas
    // after them give six labels. Empty text is still one empty item. Spaces are kept: "One, Two"
    // shows two blanks between the bullet and Two, one from the marker and one from the text.
    struct Row {
        std::string text;
        int type;
        std::vector<std::string> labels;
    } rows[] = {
        {"One,Two,Three,,,",
         0,
         {kBullet + " One", kBullet + " Two", kBullet + " Three", kBullet + " ", kBullet + " ",
          kBullet + " "}},
        {"One, Two", 0, {kBullet + " One", kBullet + "  Two"}},
        {"One,,Three", 1, {"- One", "- ", "- Three"}},
        {",b,,", 2, {"1. ", "2. b", "3. ", "4. "}},
        {"", 2, {"1. "}},
        // A type only a stored project could hold shows the bullet.
        {"x,y", 7, {kBullet + " x", kBullet + " y"}},
        {"x", -1, {kBullet + " x"}},
    };
    for (const auto& row : rows) {
        auto e = std::make_shared<OrderedListElem>();
        e->text = row.text;
        e->activeTabIndex = row.type;
        e->constructView();
        EXPECT_EQ(labelTexts(e->orderedListLabels), row.labels) << row.text << " type " << row.type;
        for (const auto& label : e->orderedListLabels) {
            EXPECT_EQ(label->superview(), e->elementView.get());
            EXPECT_EQ(label->textAlignment(), ui::TextAlignment::Left);
            EXPECT_EQ(label->font().pointSize, 16);
        }
    }
}

TEST(ListElemsTest, ChoosingAListTypeRenumbersInPlace) {
    auto e = built<OrderedListElem>({320, 386}, "One,Two,Three,,,");
    std::vector<Rect> before;
    for (const auto& label : e->orderedListLabels) before.push_back(label->frame());
    // This control belongs to no row. The handler takes what it needs from the control passed to
    // it, the selected segment, and stores that index as activeTabIndex.
    ui::SegmentedControl control({kBullet, "-", "1"});
    control.setSelectedSegmentIndex(2);
    e->listTypeControlChanged(control);
    EXPECT_EQ(e->activeTabIndex, 2);
    EXPECT_EQ(labelTexts(e->orderedListLabels),
              (std::vector<std::string>{"1. One", "2. Two", "3. Three", "4. ", "5. ", "6. "}));
    // The frames are compared exactly, since a change of type only rewrites the texts and lays
    // nothing out anew.
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(e->orderedListLabels[i]->frame(), before[i]);
    // Laid out again, the type stays.
    e->resize();
    EXPECT_EQ(e->orderedListLabels[0]->text(), "1. One");
    control.setSelectedSegmentIndex(1);
    e->listTypeControlChanged(control);
    EXPECT_EQ(e->orderedListLabels[5]->text(), "- ");
}

TEST(ListElemsTest, AListRebuildsOneLabelPerItemOfItsNewText) {
    auto e = built<OrderedListElem>({320, 386}, "One,Two,Three,,,");
    e->text = "A,B";
    e->createLabelsAndDividers();
    EXPECT_EQ(labelTexts(e->orderedListLabels), (std::vector<std::string>{kBullet + " A", kBullet + " B"}));
    EXPECT_EQ(e->elementView->subviews().size(), 2u) << "the old labels are gone";
    // Two items share 386, so each row is 193 high. The first starts at 12 + 5 = 17 and the second
    // at 210.
    expectNear(e->orderedListLabels[1]->frame(), {17, 17 + 193, 320, 193}, "second row");
    // Text changed without a rebuild: the labels that exist show what the text now holds.
    e->text = "Only";
    // resize() neither adds nor removes labels. The text now has one item for two labels, so the
    // second label is left with its marker and an empty item.
    e->resize();
    EXPECT_EQ(labelTexts(e->orderedListLabels), (std::vector<std::string>{kBullet + " Only", kBullet + " "}));
}

TEST(ListElemsTest, ListLabelsTakeTheTextColourAndFont) {
    auto e = built<OrderedListElem>({320, 386}, "a,b");
    EXPECT_EQ(e->orderedListLabels[0]->textColor(), ui::Color::black());
    // All three colours are set although the list has a use for the text colour alone. The count
    // of subviews below shows that the other two bring in no extra piece.
    e->textColor = 7, e->bgColor = 3, e->borderColor = 5;
    e->fontSize = 30;
    // Colours and fonts set on the fields reach the labels that exist at the next layout.
    e->resize();
    for (const auto& label : e->orderedListLabels) {
        EXPECT_EQ(label->textColor(), ElementColorTable::colorAt(7));
        EXPECT_EQ(label->font().pointSize, 30);
        EXPECT_EQ(label->font().name, ui::Font::named("Helvetica", 30).name);
    }
    EXPECT_EQ(e->elementView->subviews().size(), 2u) << "nothing shows the other colours";
}

// ---- Data grid ----

struct GridRow {
    std::string text;
    int rows, cols;
    std::vector<std::string> cells;
};

// Newlines separate the rows and commas the cells. The widest row sets the column count, even when
// it comes last, and shorter rows are filled up with empty labels: "a\nb,c" becomes a, empty, b,
// c. A newline at the end opens one more row, and empty text is a single cell.
TEST(ListElemsTest, GridCellsComeRowAfterRowAsWideAsTheWidestRow) {
    const GridRow cases[] = {
        {"Column1,Column2,Column3\nRow2,Row2,Row2",
         2,
         3,
         {"Column1", "Column2", "Column3", "Row2", "Row2", "Row2"}},
        {"a,b,c\nd", 2, 3, {"a", "b", "c", "d", "", ""}},
        {"a\nb,c", 2, 2, {"a", "", "b", "c"}},
        {"a,b\n", 2, 2, {"a", "b", "", ""}},
        {"", 1, 1, {""}},
        {"x, y,", 1, 3, {"x", " y", ""}},
    };
    for (const auto& c : cases) {
        auto e = built<DataGridElem>({400, 400}, c.text);
        EXPECT_EQ(e->rowCount, c.rows) << c.text;
        EXPECT_EQ(e->colCount, c.cols) << c.text;
        EXPECT_EQ(labelTexts(e->dataGridLabels), c.cells) << c.text;
        // Dividers stand only between cells, so there is one less than there are columns or rows,
        // and a single cell has none. The outer edges are separate pieces.
        EXPECT_EQ(e->dataGridVLines.size(), std::size_t(c.cols - 1)) << c.text;
        EXPECT_EQ(e->dataGridHLines.size(), std::size_t(c.rows - 1)) << c.text;
        for (const auto& label : e->dataGridLabels)
            EXPECT_EQ(label->textAlignment(), ui::TextAlignment::Center);
    }
}

TEST(ListElemsTest, GridLayouts) {
    struct Row {
        Snap snap;
        // Frames within the element view, where the element starts at 12, 12. The right line
        // begins where the area ends, at 12 + 400 = 412, while the bottom line lies inside it, at
        // 12 + 400 - 3 = 409.
        Rect area, top, right, bottom, left;
        // The dividers start from the snapped origin but are spaced by the element's own size. For
        // the top left snap the first column line is at 16 + 200 / 3 and the row line at 18 + 100
        // / 2 = 68.
        Rect firstV, firstH;
        // A cell ignores the snap altogether: in the top left case this one still starts at 12 + 2
        // * 200 / 3 and 12 + 50 = 62.
        Rect lastCell;  // row 1, column 2
    } rows[] = {
        {{{400, 400}, -1, {}},
         {12, 12, 400, 400},
         {12, 12, 400, 3},
         {412, 12, 3, 400},
         {12, 409, 400, 3},
         {12, 12, 3, 400},
         {12 + 400.f / 3, 12, 3, 400},
         {12, 212, 400, 3},
         {12 + 800.f / 3, 212, 400.f / 3, 200}},
        // Lines follow the snap; the cells keep the element's size.
        {kTopLeft,
         {16, 18, 196, 94},
         {16, 18, 196, 3},
         {212, 18, 3, 94},
         {16, 109, 196, 3},
         {16, 18, 3, 94},
         {16 + 200.f / 3, 18, 3, 94},
         {16, 68, 196, 3},
         {12 + 400.f / 3, 62, 200.f / 3, 50}},
        {kBottomRight,
         {12, 12, 85, 24},
         {12, 12, 85, 3},
         {97, 12, 3, 24},
         {12, 33, 85, 3},
         {12, 12, 3, 24},
         {12 + 80.f / 3, 12, 3, 24},
         {12, 25, 85, 3},
         {12 + 160.f / 3, 25, 80.f / 3, 13}},
    };
    for (const auto& row : rows) {
        const std::string where = "row " + std::to_string(&row - rows);
        auto e = built<DataGridElem>(row.snap.size, "Column1,Column2,Column3\nRow2,Row2,Row2",
                                     row.snap.marker, row.snap.adjustment);
        // The view begins 12 before the element's position of 50, 40 on both axes and is 25 larger
        // each way. The snap does not change it, only the pieces inside.
        EXPECT_EQ(e->elementView->frame(),
                  (Rect{38, 28, row.snap.size.width + 25, row.snap.size.height + 25}));
        EXPECT_EQ(e->dataGridArea->frame(), row.area) << where;
        EXPECT_EQ(e->dataGridTopLine->frame(), row.top) << where;
        EXPECT_EQ(e->dataGridRightLine->frame(), row.right) << where;
        EXPECT_EQ(e->dataGridBottomLine->frame(), row.bottom) << where;
        EXPECT_EQ(e->dataGridLeftLine->frame(), row.left) << where;
        ASSERT_EQ(e->dataGridVLines.size(), 2u);
        expectNear(e->dataGridVLines[0]->frame(), row.firstV, where + " first column line");
        // The column width, taken from the first divider's distance to the area's left edge. The
        // second divider must stand the same distance further on.
        const float cw = row.firstV.origin.x - row.area.origin.x;
        expectNear(e->dataGridVLines[1]->frame(),
                   {row.firstV.origin.x + cw, row.firstV.origin.y, 3, row.firstV.size.height},
                   where + " second column line");
        ASSERT_EQ(e->dataGridHLines.size(), 1u);
        expectNear(e->dataGridHLines[0]->frame(), row.firstH, where + " row line");
        expectNear(e->dataGridLabels[5]->frame(), row.lastCell, where + " last cell");
    }
}

TEST(ListElemsTest, GridPiecesBackToFrontLinesOverTheCells) {
    auto e = built<DataGridElem>({400, 400}, "a,b\nc,d");
    // Subviews are listed from back to front, so this order decides what covers what. The
    // comparison below is by pointer and fails if a piece is added, missing or out of place.
    std::vector<std::shared_ptr<ui::View>> want = {e->dataGridArea, e->dataGridTopLine, e->dataGridBottomLine,
                                                   e->dataGridRightLine, e->dataGridLeftLine};
    for (const auto& v : e->dataGridLabels) want.push_back(v);
    for (const auto& v : e->dataGridVLines) want.push_back(v);
    for (const auto& v : e->dataGridHLines) want.push_back(v);
    EXPECT_EQ(e->elementView->subviews(), want);
    // A rebuild keeps the box and replaces the cells; building again replaces everything.
    e->text = "a,b,c";
    e->createLabelsAndDividers();
    // Five pieces of the box, three labels and two column lines. One row has no row line.
    EXPECT_EQ(e->elementView->subviews().size(), 5u + 3 + 2);
    EXPECT_EQ(e->elementView->subviews()[0], e->dataGridArea);
    // Building a second time must not pile new pieces on the old ones, so the count stays the
    // same.
    e->constructView();
    EXPECT_EQ(e->elementView->subviews().size(), 5u + 3 + 2);
}

// Collects the lines that take the border colour: the four edges and the dividers between cells.
// The area is left out because its overlay comes from the background colour. The dividers are read
// at the time of the call, so call this again after a rebuild.
std::vector<std::shared_ptr<TintedUIImageView>> gridLines(const DataGridElem& e) {
    std::vector<std::shared_ptr<TintedUIImageView>> lines = {e.dataGridTopLine, e.dataGridBottomLine,
                                                             e.dataGridLeftLine, e.dataGridRightLine};
    lines.insert(lines.end(), e.dataGridVLines.begin(), e.dataGridVLines.end());
    lines.insert(lines.end(), e.dataGridHLines.begin(), e.dataGridHLines.end());
    return lines;
}

TEST(ListElemsTest, GridColoursAreaLinesAndCells) {
    auto e = built<DataGridElem>({400, 400}, "a,b,c\nd\ne");
    EXPECT_FALSE(e->dataGridArea->overlayColor);
    // A colour index of 0 means that none is set, and the images then have no overlay at all.
    for (const auto& line : gridLines(*e)) EXPECT_FALSE(line->overlayColor);
    // Only the border colour: every line takes it, the area stays white.
    e->borderColor = 5;
    e->resize();
    EXPECT_FALSE(e->dataGridArea->overlayColor);
    for (const auto& line : gridLines(*e)) EXPECT_EQ(line->overlayColor, ElementColorTable::colorAt(5));
    e->textColor = 7, e->bgColor = 3;
    e->resize();
    EXPECT_EQ(e->dataGridArea->overlayColor, ElementColorTable::colorAt(3));
    for (const auto& label : e->dataGridLabels) EXPECT_EQ(label->textColor(), ElementColorTable::colorAt(7));
    // Lines made by a rebuild take the colour at once.
    e->text = "1,2,3,4\n5\n6\n7";
    e->createLabelsAndDividers();
    for (const auto& line : gridLines(*e)) EXPECT_EQ(line->overlayColor, ElementColorTable::colorAt(5));
}

TEST(ListElemsTest, GridLiveResizeTakesOverlaysOffAndPutsBackOnlyTheSetColours) {
    // The four combinations of set and unset colours, so that neither colour can bring back the
    // other's overlay.
    struct Case {
        int bg, border;
    } cases[] = {{0, 0}, {0, 5}, {6, 0}, {6, 5}};
    for (const auto& c : cases) {
        auto e = built<DataGridElem>({400, 400}, "a,b\nc,d");
        e->bgColor = c.bg, e->borderColor = c.border;
        e->resize();
        e->startResizing();
        // A layout in the middle of the drag must not put the overlays back, even though it is
        // resize() that normally applies the colours. They return with endResizing().
        e->resize();
        EXPECT_FALSE(showsOverlay(*e->dataGridArea));
        for (const auto& line : gridLines(*e)) EXPECT_FALSE(showsOverlay(*line)) << c.bg << "," << c.border;
        e->endResizing();
        EXPECT_EQ(showsOverlay(*e->dataGridArea), c.bg > 0);
        for (const auto& line : gridLines(*e))
            EXPECT_EQ(showsOverlay(*line), c.border > 0) << c.bg << "," << c.border;
    }
}

// ---- Both ----

struct ClassCase {
    const char* storedName;
    std::function<ElementPtr()> make;
    const char* name;
    ui::Size size;
    ui::Size button;
    float fontSize;
    const char* text;
    std::function<std::size_t(const Element&)> labelCount;
};

const ClassCase kClasses[] = {
    {"OrderedListElem",
     [] { return std::make_shared<OrderedListElem>(); },
     "Ordered List",
     {320, 386},
     {80, 50},
     16,
     "One,Two,Three,,,",
     [](const Element& e) { return static_cast<const OrderedListElem&>(e).orderedListLabels.size(); }},
    {"DataGridElem",
     [] { return std::make_shared<DataGridElem>(); },
     "Data Grid",
     {400, 400},
     {80, 80},
     20,
     "Column1,Column2,Column3\nRow2,Row2,Row2",
     [](const Element& e) { return static_cast<const DataGridElem&>(e).dataGridLabels.size(); }},
};

TEST(ListElemsTest, DefaultsOfANewElement) {
    for (const auto& c : kClasses) {
        auto e = c.make();
        EXPECT_EQ(e->className(), c.storedName);
        EXPECT_EQ(e->name, c.name);
        EXPECT_EQ(e->size, c.size) << c.storedName;
        EXPECT_EQ(e->getButtonSize(), c.button) << c.storedName;
        EXPECT_EQ(e->fontSize, c.fontSize) << c.storedName;
        EXPECT_EQ(e->text, c.text);
        EXPECT_EQ(e->activeTabIndex, 0);
        EXPECT_TRUE(e->paletteImage) << c.storedName;
        // The element view is there before constructView(), and it already points back to its
        // element. Only the pieces inside it are still to be built.
        EXPECT_EQ(e->elementView->parentElement, e.get());
        EXPECT_EQ(c.labelCount(*e), 0u) << "init builds no pieces";
        EXPECT_TRUE(e->elementView->subviews().empty());
    }
    auto grid = std::make_shared<DataGridElem>();
    EXPECT_EQ(grid->rowCount, 0);
    EXPECT_EQ(grid->colCount, 0);
}

// A read grid counts its rows and columns from its text only when it is shown, and what it
// counted is not stored.
TEST(ListElemsTest, AStoredGridCountsItsCellsWhenShown) {
    // This grid is shown before it is stored, so its counts are already 2 and 2. The one read back
    // starts at 0 all the same and counts again in constructView().
    auto e = std::make_shared<DataGridElem>();
    e->text = "a,b\nc";
    e->constructView();
    std::vector<std::uint8_t> bytes;
    const auto read = testing::storedAndReadBack({e}, bytes);
    ASSERT_EQ(read.size(), 1u);
    auto grid = std::static_pointer_cast<DataGridElem>(read[0]);
    EXPECT_EQ(grid->rowCount, 0);
    grid->constructView();
    EXPECT_EQ(grid->rowCount, 2);
    EXPECT_EQ(grid->colCount, 2);
    EXPECT_EQ(labelTexts(grid->dataGridLabels), (std::vector<std::string>{"a", "b", "c", ""}));
    // The view is taken down again before the second store. Equal bytes then show that having been
    // shown and counted leaves no trace in what is stored.
    grid->destroyView();
    std::vector<std::uint8_t> again;
    testing::storedAndReadBack(read, again);
    EXPECT_EQ(again, bytes);
}

TEST(ListElemsTest, HooksOnAbsentPiecesDoNothing) {
    for (const auto& c : kClasses) {
        auto e = c.make();
        testing::expectHooksSafeWithoutPieces(*e, c.storedName);
        // The hooks must not build pieces as a side effect either, so the count is still zero
        // after them.
        EXPECT_EQ(c.labelCount(*e), 0u) << c.storedName;
    }
}

}  // namespace
}  // namespace wm
