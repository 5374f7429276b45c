// The line and the scroll bar (which lie either way) and the radio button and check box (which
// show a two-state picture): layouts for a few sizes, orientations and marker snaps, the line's
// end markers, colours and live resize, copies, store round trips and hooks on absent pieces.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "canvas/ElementView.h"
#include "elements/basic/CheckBoxElem.h"
#include "elements/basic/LineElem.h"
#include "elements/basic/RadioButtonElem.h"
#include "elements/basic/ScrollBarElem.h"
#include "model/ElementColorTable.h"
#include "model/GroupedElement.h"
#include "model/Page.h"
#include "model/ProjectArchive.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "tests/elements/ElementTestSupport.h"
#include "tests/model/ArchiveBuilder.h"

namespace wm {
namespace {

using testing::showsOverlay;

using ui::Rect;

// A layout input: the element's size and orientation, with the state a drag leaves on its view.
// The size is given as already turned, so a vertical line is 3 by 600 and not 600 by 3.
struct Snap {
    ui::Size size;
    bool rotated;
    int marker;  // -1: no drag
    ui::Point adjustment;
};

// Makes an element of type E, builds its pieces and lays it out with the given snap. The flag is
// set directly without doRotate(), which would swap the size a second time. The last resize() is
// needed because the marker and the adjustment are set after the build, and the frames must
// reflect them.
template <class E>
std::shared_ptr<E> built(const Snap& snap) {
    auto e = std::make_shared<E>();
    e->position = {50, 40};
    e->size = snap.size;
    e->isRotated = snap.rotated;
    e->constructView();
    e->elementView->lastHitResizer = snap.marker;
    e->elementView->alignmentAdjustment = snap.adjustment;
    e->resize();
    return e;
}

// The rule starts at the content corner (12, 12), runs the length of the element and takes its
// cross size from the thickness, not from the element. Snapping an end changes the length: with
// marker 7 and -4, the start goes from 12 to 8 and the length from 600 to 604, so the far end
// stays at 612.
TEST(OrientedElemsTest, LineHangsFromTheContentCornerThicknessPointsThick) {
    struct Row {
        Snap snap;
        float thickness;
        Rect rule;
    } rows[] = {
        {{{600, 3}, false, -1, {}}, 3, {12, 12, 600, 3}},
        // The right end dragged and snapped 5 points on.
        {{{600, 3}, false, 3, {5, 0}}, 3, {12, 12, 605, 3}},
        // The left end snapped 4 back: the rule starts earlier and is as much longer.
        {{{600, 3}, false, 7, {-4, 0}}, 3, {8, 12, 604, 3}},
        // Scaled in a group to 10 high, still drawn 3 thick.
        {{{300, 10}, false, -1, {}}, 3, {12, 12, 300, 3}},
        {{{3, 600}, true, -1, {}}, 3, {12, 12, 3, 600}},
        {{{3, 600}, true, 5, {0, 4}}, 3, {12, 12, 3, 604}},
        {{{3, 600}, true, 1, {0, -4}}, 3, {12, 8, 3, 604}},
        {{{12, 200}, true, -1, {}}, 12, {12, 12, 12, 200}},
    };
    for (const auto& row : rows) {
        auto line = built<LineElem>(row.snap);
        // built() has already laid the line out with its default thickness of 3. The row's own
        // thickness needs another resize() to reach the rule.
        line->thickness = row.thickness;
        line->resize();
        EXPECT_EQ(line->lineLine->frame(), row.rule) << row.snap.size.width << " " << row.snap.marker;
        // The outer view starts 12 points before the position (50 - 12 = 38, 40 - 12 = 28) and is
        // 25 larger than the element each way. It ignores the snap: with marker 3 and 5 points on,
        // the rule is 605 long but the view is still 625 wide.
        EXPECT_EQ(line->elementView->frame(),
                  (Rect{38, 28, row.snap.size.width + 25, row.snap.size.height + 25}));
    }
}

// Expected frames of the ten pieces. The first row is the track with its four border lines and the
// second is the thumb with its own four.
struct ScrollBarFrames {
    Rect track, top, right, bottom, left;
    Rect thumb, thumbTop, thumbRight, thumbBottom, thumbLeft;
};

// A line stored without its thickness takes its cross size, kept to the slider's 1 to 50; one
// stored with it keeps what it stored, even 0.
TEST(OrientedElemsTest, AStoredLineWithoutAThicknessIsAsThickAsItsCrossSize) {
    // The flag named stored decides whether the archive carries a thickness, which is then 0.
    // Without one the cross size is used: 7 stays 7, 0 is raised to 1 and 80 is cut to 50. A
    // stored 0 is not raised.
    struct Case {
        bool vertical;
        double w, h;
        bool stored;
        float thickness;
    };
    const Case cases[] = {
        {false, 600, 7, false, 7},   {true, 9, 400, false, 9}, {false, 600, 0, false, 1},
        {false, 600, 80, false, 50}, {false, 600, 7, true, 0},
    };
    for (const Case& c : cases) {
        using namespace testing;
        // The element is written as an archive and read back, since the fallback depends on a key
        // being absent and a line made in code has a thickness from the start.
        auto values = elementValues();
        setKey(values, "elementIsRotatedKey", flag(c.vertical));
        setKey(values, "elementSizeWKey", real(c.w));
        setKey(values, "elementSizeHKey", real(c.h));
        if (c.stored)
            setKey(values, "elementThicknessKey", real(0));
        else
            removeKey(values, "elementThicknessKey");
        // The line is nested in a page and the page in a project, so it comes back as the first
        // element of the first page.
        auto page = object("Page", pageValues({object("LineElem", values)}));
        const auto project = ProjectArchive::readProject(archiveOf(object("Project", projectValues({page}))));
        ASSERT_TRUE(project);
        auto line = std::dynamic_pointer_cast<LineElem>(project->pages.at(0)->elements.at(0));
        ASSERT_TRUE(line);
        EXPECT_FLOAT_EQ(line->thickness, c.thickness) << c.w << " x " << c.h;
        line->constructView();
        // The drawn piece is checked too, on its cross side: the width of a vertical line, the
        // height of a horizontal one.
        const ui::Size piece = line->lineLine->frame().size;
        EXPECT_FLOAT_EQ(c.vertical ? piece.width : piece.height, c.thickness);
    }
}

TEST(OrientedElemsTest, ScrollBarThumbCoversTheFirstThirtyPercentOfTheTrack) {
    // The thumb is inset 5 points from the track, so it starts at 12 + 5 = 17 and is 10 narrower
    // across: 26 - 10 = 16. Its length is 30 percent of the element's own length plus the whole
    // adjustment along it: 200 * 0.3 + 5 = 65, not 30 percent of the snapped 205.
    struct Row {
        Snap snap;
        // The border lines are 3 thick and not placed alike. The track's right line begins where
        // the track ends (12 + 100 = 112), while its bottom line lies inside (12 + 26 - 3 = 35).
        // The thumb's right line depends on the orientation: horizontally it starts 2 before the
        // thumb's edge (17 + 30 - 2 = 45), vertically 1 past it (17 + 16 + 1 = 34), where the top
        // and bottom lines are 3 wider than the thumb.
        ScrollBarFrames want;
    } rows[] = {
        {{{100, 26}, false, -1, {}},
         {{12, 12, 100, 26},
          {12, 12, 100, 3},
          {112, 12, 3, 26},
          {12, 35, 100, 3},
          {12, 12, 3, 26},
          {17, 17, 30, 16},
          {17, 17, 30, 3},
          {45, 17, 3, 16},
          {17, 30, 30, 3},
          {17, 17, 3, 16}}},
        {{{26, 100}, true, -1, {}},
         {{12, 12, 26, 100},
          {12, 12, 26, 3},
          {38, 12, 3, 100},
          {12, 109, 26, 3},
          {12, 12, 3, 100},
          {17, 17, 16, 30},
          {17, 17, 19, 3},
          {34, 17, 3, 30},
          {17, 44, 19, 3},
          {17, 17, 3, 30}}},
        // The bottom-right marker snapped by (5, -2).
        {{{200, 40}, false, 4, {5, -2}},
         {{12, 12, 205, 38},
          {12, 12, 205, 3},
          {217, 12, 3, 38},
          {12, 47, 205, 3},
          {12, 12, 3, 38},
          {17, 17, 65, 28},
          {17, 17, 65, 3},
          {80, 17, 3, 28},
          {17, 42, 65, 3},
          {17, 17, 3, 28}}},
        {{{40, 200}, true, 4, {5, -2}},
         {{12, 12, 45, 198},
          {12, 12, 45, 3},
          {57, 12, 3, 198},
          {12, 207, 45, 3},
          {12, 12, 3, 198},
          {17, 17, 35, 58},
          {17, 17, 38, 3},
          {53, 17, 3, 58},
          {17, 72, 38, 3},
          {17, 17, 3, 58}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.snap.size.width);
        auto e = built<ScrollBarElem>(row.snap);
        const auto& w = row.want;
        EXPECT_EQ(e->scrollBarOuterArea->frame(), w.track);
        EXPECT_EQ(e->scrollBarTopOuterLine->frame(), w.top);
        EXPECT_EQ(e->scrollBarRightOuterLine->frame(), w.right);
        EXPECT_EQ(e->scrollBarBottomOuterLine->frame(), w.bottom);
        EXPECT_EQ(e->scrollBarLeftOuterLine->frame(), w.left);
        EXPECT_EQ(e->scrollBarInnerArea->frame(), w.thumb);
        EXPECT_EQ(e->scrollBarTopInnerLine->frame(), w.thumbTop);
        EXPECT_EQ(e->scrollBarRightInnerLine->frame(), w.thumbRight);
        EXPECT_EQ(e->scrollBarBottomInnerLine->frame(), w.thumbBottom);
        EXPECT_EQ(e->scrollBarLeftInnerLine->frame(), w.thumbLeft);
    }
}

// doRotate() swaps the two sides and leaves the flag to its caller. The line has no pieces yet, so
// the swap must also work on an element that was not built.
TEST(OrientedElemsTest, TurningSwapsWidthAndHeightAndNothingElse) {
    auto line = std::make_shared<LineElem>();
    line->doRotate();
    EXPECT_EQ(line->size, (ui::Size{3, 600}));
    EXPECT_FALSE(line->isRotated) << "the flag is the switch's and the undo history's";
    auto bar = built<ScrollBarElem>({{100, 26}, false, -1, {}});
    // The flag is set by hand, as doRotate() does not touch it, and resize() then lays the pieces
    // out for the turned bar.
    bar->isRotated = true;
    bar->doRotate();
    bar->resize();
    EXPECT_EQ(bar->size, (ui::Size{26, 100}));
    EXPECT_EQ(bar->scrollBarInnerArea->frame(), (Rect{17, 17, 16, 30}));
}

// Looks the marker view up with a checked access, so createResizerMarkers() has to run before this
// is called.
bool shown(const Element& e, ResizeMarker m) { return !e.resizerMarkerViews.at(toInt(m))->hidden(); }

// Two questions are kept apart for each marker: whether the line accepts a drag of it and whether
// it is shown. They differ in a group, where an unlocked line accepts all eight markers but still
// shows just its two ends.
TEST(OrientedElemsTest, OutsideAGroupALineOffersOnlyItsTwoEnds) {
    using M = ResizeMarker;
    const M all[] = {M::TopLeft,     M::Top,    M::TopRight,   M::Right,
                     M::BottomRight, M::Bottom, M::BottomLeft, M::Left};
    struct Row {
        bool rotated, locked, grouped;
        // Takes either a list of markers or a pair of pointers. The grouped row uses {all, all +
        // 8} to copy the whole array, so that 8 must follow the array's length.
        std::vector<M> accepted;
    } rows[] = {
        {false, false, false, {M::Right, M::Left}},
        {true, false, false, {M::Top, M::Bottom}},
        {false, false, true, {all, all + 8}},
        {true, true, true, {}},
        {false, true, false, {}},
    };
    for (const auto& row : rows) {
        auto e = std::make_shared<LineElem>();
        // Both steps belong to the condition, joined by the comma operator: the flag first, then
        // the swap that makes the size 3 by 600 to match it.
        if (row.rotated) e->isRotated = true, e->doRotate();
        e->isLocked = row.locked;
        // Created in each pass and declared outside the condition, so the group lives through all
        // the checks of that pass whether or not the line joins it.
        auto group = std::make_shared<GroupedElement>();
        if (row.grouped) e->group = group;
        e->constructView();
        e->createResizerMarkers();
        // setResizeFrameDisplay() takes the selection into account, so the flag has to be set
        // before the call. The end of the pass clears it and calls again to see the markers go.
        e->isSelected = true;
        e->setResizeFrameDisplay();
        for (const M m : all) {
            const bool accepted =
                std::find(row.accepted.begin(), row.accepted.end(), m) != row.accepted.end();
            EXPECT_EQ(e->canResizeWithMarker(m), accepted)
                << row.rotated << row.locked << row.grouped << toInt(m);
            // Shown are the ends of the orientation, or nothing when locked, in a group too.
            const bool end = row.rotated ? (m == M::Top || m == M::Bottom) : (m == M::Left || m == M::Right);
            EXPECT_EQ(shown(*e, m), end && !row.locked) << row.rotated << row.locked << toInt(m);
        }
        // None is not a marker to drag and is refused in each row, even in the group that accepts
        // all the others.
        EXPECT_FALSE(e->canResizeWithMarker(M::None));
        // Each layout keeps the ends shown, though the base hides mid-edge markers of a thin element.
        e->resize();
        if (!row.locked) {
            EXPECT_TRUE(shown(*e, row.rotated ? M::Bottom : M::Right));
        }
        e->isSelected = false;
        e->setResizeFrameDisplay();
        for (const M m : all) EXPECT_FALSE(shown(*e, m));
    }
}

// A new scroll bar is 100 by 26, so its short side rules out the mid-edge markers but not the
// corners. At 200 by 100 the right marker is accepted, which shows that exactly 100 is enough.
TEST(OrientedElemsTest, ScrollBarKeepsTheBaseMarkerRules) {
    auto bar = std::make_shared<ScrollBarElem>();
    EXPECT_TRUE(bar->canResizeWithMarker(ResizeMarker::BottomRight));
    EXPECT_FALSE(bar->canResizeWithMarker(ResizeMarker::Right)) << "a side is under 100";
    bar->size = {200, 100};
    EXPECT_TRUE(bar->canResizeWithMarker(ResizeMarker::Right));
}

// Collects borrowed pointers to the border lines of the track and the thumb. The element owns the
// pieces and a rebuild replaces them, so call this after the build and do not keep the result
// across another one.
std::vector<TintedUIImageView*> eightLines(const ScrollBarElem& e) {
    return {e.scrollBarTopOuterLine.get(),    e.scrollBarRightOuterLine.get(),
            e.scrollBarBottomOuterLine.get(), e.scrollBarLeftOuterLine.get(),
            e.scrollBarTopInnerLine.get(),    e.scrollBarRightInnerLine.get(),
            e.scrollBarBottomInnerLine.get(), e.scrollBarLeftInnerLine.get()};
}

// Covers each mix of set and unset background and border colour. The thumb takes the background
// colour and the lines take the border colour, and a live resize hides the overlays until it ends.
TEST(OrientedElemsTest, ColoursAndLiveResize) {
    struct Case {
        int bg, border;
    } cases[] = {{0, 0}, {6, 0}, {0, 5}, {6, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bg << "," << c.border);
        auto bar = built<ScrollBarElem>({{100, 26}, false, -1, {}});
        auto line = built<LineElem>({{600, 3}, false, -1, {}});
        // The casts give the list a single element type, since the two shared pointers hold
        // different classes.
        for (Element* e : {static_cast<Element*>(bar.get()), static_cast<Element*>(line.get())}) {
            // The text colour is set to an index none of the cases use for the background or
            // border, so that a piece tinted from it does not go unnoticed.
            e->bgColor = c.bg, e->borderColor = c.border, e->textColor = 9;
            e->resize();
        }
        EXPECT_EQ(bar->scrollBarInnerArea->overlayColor, bar->getColorFor(1));
        for (auto* piece : eightLines(*bar)) EXPECT_EQ(piece->overlayColor, bar->getColorFor(2));
        EXPECT_EQ(line->lineLine->overlayColor, line->getColorFor(2));
        EXPECT_FALSE(std::dynamic_pointer_cast<TintedUIImageView>(bar->scrollBarOuterArea))
            << "the track is never tinted";

        // Goes through a start, a layout in mid-drag and a second start. The overlays must be
        // hidden afterwards although the layout handled the colours again, and a repeated start
        // must do no harm.
        for (Element* e : {static_cast<Element*>(bar.get()), static_cast<Element*>(line.get())}) {
            e->startResizing();
            e->resize();  // each step of the drag lays out again
            e->startResizing();
        }
        EXPECT_FALSE(showsOverlay(*bar->scrollBarInnerArea));
        for (auto* piece : eightLines(*bar)) EXPECT_FALSE(showsOverlay(*piece));
        EXPECT_FALSE(showsOverlay(*line->lineLine));

        // Ending the resize brings an overlay back just where a colour index is above 0. With
        // background 6 and border 0, the thumb shows its overlay and the eight lines do not.
        bar->endResizing();
        line->endResizing();
        EXPECT_EQ(showsOverlay(*bar->scrollBarInnerArea), c.bg > 0);
        for (auto* piece : eightLines(*bar)) EXPECT_EQ(showsOverlay(*piece), c.border > 0);
        EXPECT_EQ(showsOverlay(*line->lineLine), c.border > 0);
    }
}

// Subviews are stacked in order, so the track comes first and the thumb with its lines last. In
// another order the track could cover the pieces that lie on it.
TEST(OrientedElemsTest, ScrollBarPiecesBackToFront) {
    auto e = built<ScrollBarElem>({{100, 26}, false, -1, {}});
    const std::vector<std::shared_ptr<ui::View>> want = {
        e->scrollBarOuterArea,       e->scrollBarTopOuterLine,   e->scrollBarRightOuterLine,
        e->scrollBarBottomOuterLine, e->scrollBarLeftOuterLine,  e->scrollBarInnerArea,
        e->scrollBarTopInnerLine,    e->scrollBarRightInnerLine, e->scrollBarBottomInnerLine,
        e->scrollBarLeftInnerLine};
    EXPECT_EQ(e->elementView->subviews(), want);
    // After this call the expected list still holds the earlier pieces, so just the count is
    // compared.
    e->constructView();
    EXPECT_EQ(e->elementView->subviews().size(), 10u) << "building again replaces the pieces";
}

// The picture keeps its size, is centred in height (12 + (52 - 20) / 2 = 28) and moves right by 1
// point for each 130 of width. The label keeps its corner and scales by 90/130, so an element 260
// wide has a label of 180. A snap at the top left moves both by (4, 6) without changing their
// sizes.
TEST(TwoStateElemsTest, PictureStaysTwentySquareAndTheLabelWidensWithTheElement) {
    struct Row {
        Snap snap;
        Rect picture, label;
    } rows[] = {
        {{{130, 26}, false, -1, {}}, {13, 15, 20, 20}, {47, 14, 90, 26}},
        {{{260, 52}, false, -1, {}}, {14, 28, 20, 20}, {47, 14, 180, 52}},
        // The top-left marker snapped by (4, 6): both follow the content's corner.
        {{{130, 26}, false, 0, {4, 6}}, {17, 21, 20, 20}, {51, 20, 90, 26}},
    };
    for (const auto& row : rows) {
        auto radio = built<RadioButtonElem>(row.snap);
        EXPECT_EQ(radio->radioButtonButton()->frame(), row.picture) << row.snap.size.width;
        EXPECT_EQ(radio->radioButtonLabel()->frame(), row.label) << row.snap.size.width;
        auto box = built<CheckBoxElem>(row.snap);
        EXPECT_EQ(box->checkBoxButton()->frame(), row.picture);
        EXPECT_EQ(box->checkBoxLabel()->frame(), row.label);
    }
}

// The picture is chosen from isOn when the pieces are built, while text and text colour are
// refreshed on each layout. The two classes differ here in their image names alone.
TEST(TwoStateElemsTest, PictureFollowsTheStateWhenBuiltAndTheLabelShowsTextFaceAndColour) {
    struct Case {
        std::function<std::shared_ptr<TwoStateElem>()> make;
        const char *on, *off;
    } cases[] = {
        {[] { return std::make_shared<RadioButtonElem>(); }, "obj_radio_on.png", "obj_radio_off.png"},
        {[] { return std::make_shared<CheckBoxElem>(); }, "obj_checkbox_on.png", "obj_checkbox_off.png"},
    };
    for (const auto& c : cases) {
        auto e = c.make();
        e->constructView();
        EXPECT_EQ(e->controlPicture->image(), ui::Image::named(c.on));
        // The comparison above would also hold if both images were null, so this makes sure that
        // the picture was really found.
        EXPECT_TRUE(e->controlPicture->image());
        EXPECT_EQ(e->elementView->subviews(),
                  (std::vector<std::shared_ptr<ui::View>>{e->controlPicture, e->controlLabel}));
        EXPECT_EQ(e->controlLabel->text(), e->text);
        EXPECT_EQ(e->controlLabel->font().pointSize, 16);
        EXPECT_EQ(e->controlLabel->textColor(), ui::Color::black());
        EXPECT_EQ(e->controlLabel->textAlignment(), ui::TextAlignment::Left);

        // The element changes while its pieces stay, which separates what resize() updates from
        // what needs a new build.
        e->isOn = false, e->textColor = 7, e->text = "Later", e->fontSize = 0;
        e->resize();
        EXPECT_EQ(e->controlPicture->image(), ui::Image::named(c.on)) << "the layout picks no picture";
        EXPECT_EQ(e->controlLabel->textColor(), ElementColorTable::colorAt(7));
        EXPECT_EQ(e->controlLabel->text(), "Later");
        // Building again is what picks the off picture here, since the layout before it left the
        // on picture in place.
        e->constructView();
        EXPECT_EQ(e->controlPicture->image(), ui::Image::named(c.off));
    }
}

struct ClassCase {
    const char* storedName;
    std::function<ElementPtr()> make;
    const char* name;
    ui::Size size;
    ui::Size button;
    const char* palettePicture;
};

// The line and the scroll bar have no caption of interest, so the texts of the other two are
// checked on their own in the defaults test.
const ClassCase kClasses[] = {
    {"LineElem", [] { return std::make_shared<LineElem>(); }, "Line", {600, 3}, {80, 30}, "pal_obj_line.png"},
    {"ScrollBarElem",
     [] { return std::make_shared<ScrollBarElem>(); },
     "Scroll Bar",
     {100, 26},
     {80, 45},
     "pal_obj_scrollbar.png"},
    {"RadioButtonElem",
     [] { return std::make_shared<RadioButtonElem>(); },
     "Radio Button",
     {130, 26},
     {80, 30},
     "pal_obj_radio.png"},
    {"CheckBoxElem",
     [] { return std::make_shared<CheckBoxElem>(); },
     "Check Box",
     {130, 26},
     {80, 30},
     "pal_obj_checkbox.png"},
};

TEST(OrientedAndTwoStateElemsTest, DefaultsOfANewElement) {
    for (const auto& c : kClasses) {
        SCOPED_TRACE(c.storedName);
        auto e = c.make();
        EXPECT_EQ(e->className(), c.storedName);
        EXPECT_EQ(e->name, c.name);
        EXPECT_EQ(e->size, c.size);
        EXPECT_EQ(e->getButtonSize(), c.button);
        EXPECT_EQ(e->paletteImage, ui::Image::named(c.palettePicture));
        EXPECT_FALSE(e->isRotated);
        EXPECT_TRUE(e->isOn) << "new radio buttons and check boxes are selected";
        EXPECT_EQ(e->thickness, 3);
        // The view points back at its element from the constructor on, before any pieces exist.
        EXPECT_EQ(e->elementView->parentElement, e.get());
        EXPECT_TRUE(e->elementView->subviews().empty()) << "init builds no pieces";
    }
    EXPECT_EQ(RadioButtonElem().text, "Radio Button");
    EXPECT_EQ(CheckBoxElem().text, "Check Box");
    EXPECT_EQ(CheckBoxElem().fontSize, 16);
}

// An unselected radio button copies unselected, and shows so once built.
TEST(TwoStateElemsTest, AnUnselectedRadioButtonCopiesUnselected) {
    // A new radio button is selected, so an off picture on the copy can come just from the state
    // carried over, not from a default.
    auto radio = std::make_shared<RadioButtonElem>();
    radio->isOn = false;
    auto copy = std::static_pointer_cast<RadioButtonElem>(radio->copyWithZone());
    copy->constructView();
    EXPECT_EQ(copy->radioButtonButton()->image(), ui::Image::named("obj_radio_off.png"));
}

// Runs the hooks in three states: before the first build, after the pieces were destroyed twice,
// and with the element's view itself gone. Where nothing is expected explicitly, the check is that
// the calls return.
TEST(OrientedAndTwoStateElemsTest, HooksOnAbsentPiecesDoNothing) {
    for (const auto& c : kClasses) {
        SCOPED_TRACE(c.storedName);
        auto e = c.make();
        e->resize();
        e->startResizing();
        e->endResizing();
        // Turning is tried on the radio button and the check box as well, although they have no
        // orientation switch.
        e->doRotate();
        e->setResizeFrameDisplay();
        e->destroyView();
        EXPECT_TRUE(e->elementView->subviews().empty());
        e->constructView();
        EXPECT_FALSE(e->elementView->subviews().empty());
        e->destroyView();
        e->destroyView();
        e->resize();
        e->startResizing();
        e->endResizing();
        EXPECT_TRUE(e->elementView->subviews().empty());
        // With the view released, constructView() has nothing to put pieces into. It and the calls
        // after it must accept that.
        e->elementView.reset();
        e->constructView();
        e->resize();
        e->destroyView();
    }
}

}  // namespace
}  // namespace wm
