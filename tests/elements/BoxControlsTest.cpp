// The four box controls: layouts for a few sizes and marker snaps, colours, live resize, copies,
// store round trips and hooks on elements whose pieces are absent.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "canvas/ElementView.h"
#include "elements/BoxPieces.h"
#include "elements/basic/ButtonElem.h"
#include "elements/basic/ContainerElem.h"
#include "elements/basic/DropdownElem.h"
#include "elements/basic/InputElem.h"
#include "model/ElementColorTable.h"
#include "model/Page.h"
#include "platform/views/Label.h"
#include "tests/elements/ElementTestSupport.h"

namespace wm {
namespace {

using testing::showsOverlay;

using ui::Rect;

struct Snap {
    ui::Size size;
    int marker;  // -1: no drag
    ui::Point adjustment;
};

// The same three situations for every class: at rest, the top-left marker snapped by (4, 6),
// the bottom-right marker snapped by (5, -2).
const Snap kSnaps[] = {
    {{200, 100}, -1, {}},
    {{200, 100}, 0, {4, 6}},
    {{80, 26}, 4, {5, -2}},
};

// Row i belongs to kSnaps[i]. The top-left snap moves the corner and shrinks the box, so the right
// edge stays at 16 + 196 = 212; the bottom-right snap leaves the corner and gives 80 + 5 = 85 by
// 26 - 2 = 24. The bottom line is inside the area, at 18 + 94 - 3 = 109 in row 1, while the right
// line starts at its outer edge.
const BoxFrames kBoxes[] = {
    {{12, 12, 200, 100}, {12, 12, 200, 3}, {212, 12, 3, 100}, {12, 109, 200, 3}, {12, 12, 3, 100}},
    {{16, 18, 196, 94}, {16, 18, 196, 3}, {212, 18, 3, 94}, {16, 109, 196, 3}, {16, 18, 3, 94}},
    {{12, 12, 85, 24}, {12, 12, 85, 3}, {97, 12, 3, 24}, {12, 33, 85, 3}, {12, 12, 3, 24}},
};

template <class E>
std::shared_ptr<E> built(const Snap& snap) {
    auto e = std::make_shared<E>();
    e->position = {50, 40};
    e->size = snap.size;
    e->constructView();
    // Marker and adjustment must both be set before resize(), which reads them while it lays the
    // pieces out.
    e->elementView->lastHitResizer = snap.marker;
    e->elementView->alignmentAdjustment = snap.adjustment;
    e->resize();
    return e;
}

void expectBox(const BoxPieces& box, const BoxFrames& want, int row) {
    // Stops before a missing piece is dereferenced; the failure ends this helper, not the test
    // that called it.
    ASSERT_TRUE(box.built()) << row;
    EXPECT_EQ(box.area->frame(), want.area) << row;
    EXPECT_EQ(box.topLine->frame(), want.topLine) << row;
    EXPECT_EQ(box.rightLine->frame(), want.rightLine) << row;
    EXPECT_EQ(box.bottomLine->frame(), want.bottomLine) << row;
    EXPECT_EQ(box.leftLine->frame(), want.leftLine) << row;
}

TEST(BoxControlsTest, ContainerLayouts) {
    for (int i = 0; i < 3; ++i) {
        auto e = built<ContainerElem>(kSnaps[i]);
        // The view starts 12 before the position and is 25 larger than the size each way, so (50,
        // 40) gives (38, 28). The stored size is used here, not the snapped one: a snap moves the
        // pieces within an unchanged view.
        EXPECT_EQ(e->elementView->frame(),
                  (Rect{38, 28, kSnaps[i].size.width + 25, kSnaps[i].size.height + 25}));
        expectBox(e->box, kBoxes[i], i);
    }
}

TEST(BoxControlsTest, ButtonAndInputCaptionsAreInsetFivePointsAndFullHeight) {
    // The inset comes off the snapped area on both sides: row 2 starts at 12 + 5 = 17 and is 85 -
    // 10 = 75 wide.
    const Rect captions[] = {{17, 12, 190, 100}, {21, 18, 186, 94}, {17, 12, 75, 24}};
    for (int i = 0; i < 3; ++i) {
        auto button = built<ButtonElem>(kSnaps[i]);
        expectBox(button->box, kBoxes[i], i);
        EXPECT_EQ(button->buttonElemLabel->frame(), captions[i]) << i;
        auto input = built<InputElem>(kSnaps[i]);
        expectBox(input->box, kBoxes[i], i);
        EXPECT_EQ(input->inputLabel->frame(), captions[i]) << i;
    }
}

TEST(BoxControlsTest, DropdownArrowFollowsTheSnapButTheLabelKeepsTheHeight) {
    // The label is 38 narrower than the snapped area, 85 - 38 = 47 in row 2, but takes its height
    // from the element's size, so it stays 26 beside an area of 24. The 25-wide arrow is set
    // against the area's right edge, 97 - 25 = 72, with the snapped height.
    const Rect labels[] = {{17, 12, 162, 100}, {21, 18, 158, 100}, {17, 12, 47, 26}};
    const Rect arrows[] = {{187, 12, 25, 100}, {187, 18, 25, 94}, {72, 12, 25, 24}};
    for (int i = 0; i < 3; ++i) {
        auto e = built<DropdownElem>(kSnaps[i]);
        expectBox(e->box, kBoxes[i], i);
        EXPECT_EQ(e->dropdownLabel->frame(), labels[i]) << i;
        EXPECT_EQ(e->dropdownArrow->frame(), arrows[i]) << i;
    }
}

struct ClassCase {
    const char* storedName;
    // A factory rather than an element, so each test gets a fresh one with no pieces and no state
    // left by another test.
    std::function<ElementPtr()> make;
    const char* name;
    ui::Size size;
    ui::Size button;
    float fontSize;
    const char* text;
};

const ClassCase kClasses[] = {
    {"ContainerElem",
     [] { return std::make_shared<ContainerElem>(); },
     "Container",
     {300, 200},
     {80, 50},
     14,
     ""},
    {"InputElem",
     [] { return std::make_shared<InputElem>(); },
     "Input Box",
     {100, 26},
     {80, 30},
     16,
     "Input"},
    {"ButtonElem", [] { return std::make_shared<ButtonElem>(); }, "Button", {80, 26}, {80, 31}, 16, "Button"},
    {"DropdownElem",
     [] { return std::make_shared<DropdownElem>(); },
     "Select",
     {128, 26},
     {80, 30},
     16,
     "Select"},
};

TEST(BoxControlsTest, DefaultsOfANewElement) {
    for (const auto& c : kClasses) {
        auto e = c.make();
        EXPECT_EQ(e->className(), c.storedName);
        EXPECT_EQ(e->name, c.name);
        EXPECT_EQ(e->size, c.size) << c.storedName;
        EXPECT_EQ(e->getButtonSize(), c.button) << c.storedName;
        EXPECT_EQ(e->fontSize, c.fontSize) << c.storedName;
        EXPECT_EQ(e->text, c.text);
        EXPECT_TRUE(e->paletteImage) << c.storedName;
        EXPECT_EQ(e->elementView->parentElement, e.get());
        EXPECT_TRUE(e->elementView->subviews().empty()) << "init builds no pieces";
    }
}

TEST(BoxControlsTest, PiecesTakeTheirAreasColours) {
    auto e = built<DropdownElem>(kSnaps[0]);
    // New: bare pictures and black text.
    EXPECT_FALSE(e->box.area->overlayColor);
    EXPECT_FALSE(e->box.topLine->overlayColor);
    EXPECT_EQ(e->dropdownLabel->textColor(), ui::Color::black());
    EXPECT_EQ(e->dropdownLabel->font().pointSize, 16);

    // The fields are numbers into the colour table, with 0 for no colour, and resize() has to
    // carry them to the pieces.
    e->textColor = 7, e->bgColor = 3, e->borderColor = 5;
    e->resize();
    EXPECT_EQ(e->dropdownLabel->textColor(), ElementColorTable::colorAt(7));
    EXPECT_EQ(e->box.area->overlayColor, ElementColorTable::colorAt(3));
    for (const auto& line : {e->box.topLine, e->box.rightLine, e->box.bottomLine, e->box.leftLine})
        EXPECT_EQ(line->overlayColor, ElementColorTable::colorAt(5));
    EXPECT_FALSE(e->dropdownArrow->overlayColor) << "the arrow always shows its picture";

    // Undo brings the fields back and lays out: every piece follows.
    e->bgColor = 0, e->text = "Back";
    // Going back to 0 must take the existing overlay off, not merely skip setting a new one.
    e->resize();
    EXPECT_FALSE(e->box.area->overlayColor);
    EXPECT_EQ(e->dropdownLabel->text(), "Back");
}

TEST(BoxControlsTest, LiveResizeTakesOverlaysOffAndPutsBackOnlyTheSetColours) {
    struct Case {
        int bg, border;
    } cases[] = {{0, 0}, {0, 5}, {6, 0}, {6, 5}};
    for (const auto& c : cases) {
        auto e = built<ButtonElem>(kSnaps[0]);
        e->bgColor = c.bg, e->borderColor = c.border;
        e->resize();
        e->startResizing();
        // A layout normally puts the set colours on the pieces, so during a drag it must hold them
        // back. The second startResizing() checks that a repeat does no harm and that
        // endResizing() still knows which colours to restore.
        e->resize();  // each step of the drag lays out again
        e->startResizing();
        for (const auto& piece :
             {e->box.area, e->box.topLine, e->box.rightLine, e->box.bottomLine, e->box.leftLine})
            EXPECT_FALSE(showsOverlay(*piece)) << c.bg << "," << c.border;
        e->endResizing();
        // Area and lines are judged apart: with {0, 5} the lines get their overlay back and the
        // area must stay bare.
        EXPECT_EQ(showsOverlay(*e->box.area), c.bg > 0);
        for (const auto& line : {e->box.topLine, e->box.rightLine, e->box.bottomLine, e->box.leftLine})
            EXPECT_EQ(showsOverlay(*line), c.border > 0) << c.bg << "," << c.border;
    }
}

TEST(BoxControlsTest, PiecesBackToFront) {
    auto d = built<DropdownElem>(kSnaps[0]);
    // The arrow lies directly above the area and below the four lines, so the border is drawn over
    // its picture; the label comes last and so is in front.
    const std::vector<std::shared_ptr<ui::View>> wantDropdown = {
        d->box.area,       d->dropdownArrow, d->box.topLine,  d->box.rightLine,
        d->box.bottomLine, d->box.leftLine,  d->dropdownLabel};
    EXPECT_EQ(d->elementView->subviews(), wantDropdown);
    auto b = built<ButtonElem>(kSnaps[0]);
    const std::vector<std::shared_ptr<ui::View>> wantButton = {b->box.area,      b->box.topLine,
                                                               b->box.rightLine, b->box.bottomLine,
                                                               b->box.leftLine,  b->buttonElemLabel};
    EXPECT_EQ(b->elementView->subviews(), wantButton);
    EXPECT_EQ(b->buttonElemLabel->textAlignment(), ui::TextAlignment::Center);
    EXPECT_EQ(d->dropdownLabel->textAlignment(), ui::TextAlignment::Left);
    // Building again replaces the pieces instead of adding a second set.
    b->constructView();
    EXPECT_EQ(b->elementView->subviews().size(), 6u);
}

TEST(BoxControlsTest, HooksOnAbsentPiecesDoNothing) {
    for (const auto& c : kClasses) {
        // constructView() is not called on this element, so its pieces are absent when the hooks
        // run.
        auto e = c.make();
        testing::expectHooksSafeWithoutPieces(*e, c.storedName);
    }
}

}  // namespace
}  // namespace wm
