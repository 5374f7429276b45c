// The picture and mark elements: pictures stretched over the element, the chart and shape chosen
// by index, the flipped brackets with their undo entry, the video player's box and strip with
// its colours, copy sets and store round trips.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PropertyRow.h"
#include "elements/basic/BracketsElem.h"
#include "elements/basic/CalendarElem.h"
#include "elements/basic/ChartElem.h"
#include "elements/basic/GeoShapesElem.h"
#include "elements/basic/RedXElem.h"
#include "elements/basic/ScratchOutElem.h"
#include "elements/basic/VideoPlayerElem.h"
#include "model/ElementColorTable.h"
#include "model/HistoryManager.h"
#include "model/Page.h"
#include "model/Project.h"
#include "model/ProjectArchive.h"
#include "platform/graphics/Image.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Switch.h"
#include "tests/app/PopoverFixture.h"
#include "tests/elements/ElementTestSupport.h"

namespace wm {
namespace {

using ui::Rect;

// Builds picture elements on their own and reads the frames, images and tints of the pieces that
// constructView puts into elementView. Fields are set first and constructView or resize then lays
// the pieces out from them, so a check placed before that call would see the old state. The last
// test goes through the popover, where a control's event reaches the element and the history
// manager can take a change back. Stored elements travel inside a one-page project, and a failed
// read gives null.
ElementPtr roundTrip(const ElementPtr& e) {
    Project project;
    project.pages.push_back(std::make_shared<Page>());
    project.pages[0]->elements.push_back(e);
    auto back = ProjectArchive::readProject(ProjectArchive::archivedData(project));
    return back ? back->pages.at(0)->elements.at(0) : nullptr;
}

// Gives null when the view is not built, has no pieces, or starts with something other than an
// image view. The pointer is borrowed from elementView, so it is fetched anew for each check and
// must not be kept past destroyView.
const ui::ImageView* pictureOf(const Element& e) {
    return e.elementView && !e.elementView->subviews().empty()
               ? dynamic_cast<const ui::ImageView*>(e.elementView->subviews().front().get())
               : nullptr;
}

TEST(PictureMarksTest, DefaultsAndPicturesStretchedOverTheElement) {
    struct Case {
        std::function<ElementPtr()> make;
        const char* name;
        ui::Size size;
        float button;
        const char* picture;
    };
    const Case cases[] = {
        {[] { return std::make_shared<ScratchOutElem>(); }, "Scratch Out", {200, 100}, 50, "obj_scratch.png"},
        {[] { return std::make_shared<RedXElem>(); }, "Red X", {100, 100}, 30, "obj_redx.png"},
        {[] { return std::make_shared<CalendarElem>(); }, "Calendar", {300, 200}, 80, "obj_calendar.png"},
        {[] { return std::make_shared<ChartElem>(); },
         "Chart",
         {200, 200},
         50,
         "obj_bar_horizontal_graph.png"},
        {[] { return std::make_shared<GeoShapesElem>(); }, "Shape", {150, 150}, 50, "obj_shape_circle.png"},
        {[] { return std::make_shared<BracketsElem>(); }, "Brackets", {53, 257}, 50, "obj_bracket.png"},
    };
    for (const auto& c : cases) {
        auto e = c.make();
        SCOPED_TRACE(c.name);
        EXPECT_EQ(e->name, c.name);
        EXPECT_EQ(e->size, c.size);
        EXPECT_EQ(e->getButtonSize(), (ui::Size{80, c.button}));
        EXPECT_TRUE(e->paletteImage);
        e->constructView();
        ASSERT_TRUE(pictureOf(*e));
        EXPECT_EQ(pictureOf(*e)->image(), ui::Image::named(c.picture));
        EXPECT_EQ(pictureOf(*e)->frame(), (Rect{12, 12, c.size.width, c.size.height}));
        // The new sides change the proportions: 200 by 100 is 2 to 1, 400 by 30 is over 13 to 1,
        // so a picture that kept its own shape would fail.
        e->size = {400, 30};
        e->resize();
        EXPECT_EQ(pictureOf(*e)->frame(), (Rect{12, 12, 400, 30})) << "stretched to any size";

        e->destroyView();
        EXPECT_TRUE(e->elementView->subviews().empty());
        // A second destroyView and a resize with no picture left have no expectation of their own;
        // they have to return without a crash.
        e->destroyView();
        e->resize();
    }
}

TEST(PictureMarksTest, ChartAndShapeShowTheirIndexAndKeepOneOutsideTheTable) {
    auto chart = std::make_shared<ChartElem>();
    chart->constructView();
    chart->chartButtonClick(3);
    EXPECT_EQ(chart->chartArea()->image(), ui::Image::named("obj_pie_graph.png"));
    auto copy = chart->copyWithZone();
    copy->constructView();
    EXPECT_EQ(static_cast<ChartElem&>(*copy).chartArea()->image(), ui::Image::named("obj_pie_graph.png"));
    // A name unlike the default is needed here, or the check after reading could not tell a stored
    // name from the class's own.
    chart->name = "Renamed";
    auto read = std::dynamic_pointer_cast<ChartElem>(roundTrip(chart));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name, "Chart") << "the name is the class's again";
    read->constructView();
    EXPECT_EQ(read->chartArea()->image(), ui::Image::named("obj_pie_graph.png"));

    auto shape = std::make_shared<GeoShapesElem>();
    // 9 is set before the first build, so no earlier picture is there to keep and the circle
    // shows; the index itself is not clamped.
    shape->activeTabIndex = 9;
    shape->constructView();
    EXPECT_EQ(shape->geoShapesArea()->image(), ui::Image::named("obj_shape_circle.png"));
    EXPECT_EQ(shape->activeTabIndex, 9);
    shape->shapeButtonClick(4);
    EXPECT_EQ(shape->geoShapesArea()->image(), ui::Image::named("obj_shape_star.png"));
    // By now the star is showing, so this tells keeping the last picture apart from going back to
    // the circle.
    shape->activeTabIndex = -1;
    shape->resize();
    EXPECT_EQ(shape->geoShapesArea()->image(), ui::Image::named("obj_shape_star.png"));
}

TEST(PictureMarksTest, VideoPlayerBoxStripAndColours) {
    auto e = std::make_shared<VideoPlayerElem>();
    EXPECT_EQ(e->name, "Video Player");
    EXPECT_EQ(e->getButtonSize(), (ui::Size{80, 60}));
    e->constructView();
    // The box starts 12 in from the view's corner and ends at 212 and 182. The right line lies
    // just outside it at 12 + 200 = 212, while the bottom line lies within, at 182 - 3 = 179.
    EXPECT_EQ(e->videoPlayerArea->frame(), (Rect{12, 12, 200, 170}));
    EXPECT_EQ(e->videoPlayerTopLine->frame(), (Rect{12, 12, 200, 3}));
    EXPECT_EQ(e->videoPlayerRightLine->frame(), (Rect{212, 12, 3, 170}));
    EXPECT_EQ(e->videoPlayerBottomLine->frame(), (Rect{12, 179, 200, 3}));
    // The strip is the lowest 30 of the box: 182 - 30 = 152. Arrow and volume sit 6 below that
    // line and 5 in from the ends, 12 + 5 = 17 and 212 - 5 - 20 = 187.
    EXPECT_EQ(e->videoPlayerDividerLine->frame(), (Rect{12, 152, 200, 3}));
    EXPECT_EQ(e->videoPlayerLeftLine->frame(), (Rect{12, 12, 3, 170}));
    EXPECT_EQ(e->videoPlayerArrow->frame(), (Rect{17, 158, 20, 20}));
    EXPECT_EQ(e->videoPlayerVolume->frame(), (Rect{187, 158, 20, 20}));
    EXPECT_EQ(e->videoPlayerStream->frame(), (Rect{77, 162, 70, 10}));
    EXPECT_EQ(e->elementView->subviews().size(), 9u);
    EXPECT_EQ(e->elementView->subviews().back(), e->videoPlayerStream);

    // A snapped bottom-left corner moves the bottom line and the strip with it.
    e->elementView->lastHitResizer = 6;
    // The left edge moves in by 4, so 12 becomes 16 and the width 200 - 4 = 196; the bottom edge
    // goes down by 5, from 179 to 184 for its line.
    e->elementView->alignmentAdjustment = {4, 5};
    e->resize();
    EXPECT_EQ(e->videoPlayerBottomLine->frame(), (Rect{16, 184, 196, 3}));
    EXPECT_EQ(e->videoPlayerArrow->frame(), (Rect{21, 163, 20, 20}));
    // The timeline does not follow the sideways shift, unlike the arrow, which went from 17 to 21.
    EXPECT_EQ(e->videoPlayerStream->frame().origin.x, 77);
    e->elementView->lastHitResizer = -1;
    e->elementView->alignmentAdjustment = {};

    // An overlay counts just when it hangs in the piece's own layer; one that exists but was taken
    // out reads as not tinted.
    auto tinted = [](const TintedUIImageView& p) {
        return p.overlayLayer && p.overlayLayer->superlayer() == p.layer().get();
    };
    e->startResizing();
    e->endResizing();
    EXPECT_FALSE(tinted(*e->videoPlayerArea));
    EXPECT_FALSE(tinted(*e->videoPlayerDividerLine));
    e->borderColor = 9;
    e->resize();
    e->startResizing();
    e->endResizing();
    EXPECT_FALSE(tinted(*e->videoPlayerArea));
    for (const auto& line : {e->videoPlayerTopLine, e->videoPlayerRightLine, e->videoPlayerBottomLine,
                             e->videoPlayerLeftLine, e->videoPlayerDividerLine}) {
        EXPECT_TRUE(tinted(*line));
        EXPECT_EQ(line->overlayColor, ElementColorTable::colorAt(9));
    }
    // At 200 wide the timeline leaves 65 free on both sides: 77 - 12, and 212 - 147. The same
    // margins at 100 wide would give 100 - 130 = -30, so the width has to stop at 0.
    e->size = {100, 80};
    e->resize();
    EXPECT_GE(e->videoPlayerStream->frame().size.width, 0) << "too narrow for a timeline: none";

    e->destroyView();
    EXPECT_TRUE(e->elementView->subviews().empty());
}

class PictureMarksRowsTest : public testing::PopoverFixture {};

TEST_F(PictureMarksRowsTest, PictureButtonsFlipSwitchAndColourAreas) {
    auto chart = std::make_shared<ChartElem>();
    open(chart);
    auto& pop = *vc().elementPropVC;
    ASSERT_EQ(pop.rowViews.size(), 2u);
    EXPECT_TRUE(pop.colorPanel->hidden());
    std::vector<std::shared_ptr<ui::Button>> buttons;
    for (const auto& v : row(0)->subviews())
        if (auto b = std::dynamic_pointer_cast<ui::Button>(v)) buttons.push_back(b);
    ASSERT_EQ(buttons.size(), 4u);
    EXPECT_EQ(buttons[3]->frame(), (Rect{210, 5, 35, 35}));
    buttons[3]->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(chart->activeTabIndex, 3);
    EXPECT_EQ(chart->chartArea()->image(), ui::Image::named("obj_pie_graph.png"));
    EXPECT_TRUE(vc().historyMgr->actionHistory.empty()) << "no undo entry";

    auto brackets = std::make_shared<BracketsElem>();
    open(brackets);
    auto flip = row(0)->switchControl();
    ASSERT_TRUE(flip);
    EXPECT_EQ(flip->frame(), (Rect{110, 10, 50, 28}));
    flip->setOn(true);
    flip->sendActionsForControlEvents(ui::ControlEventValueChanged);
    EXPECT_TRUE(brackets->isRotated);
    EXPECT_NEAR(brackets->bracketsArea()->transform().a, -1, 1e-5f);
    // The frame is the box around the turned picture: a half turn keeps 53 by 257, a quarter turn
    // would make the height 53.
    EXPECT_NEAR(brackets->bracketsArea()->frame().size.height, 257, 1e-3f) << "turned in place";
    EXPECT_EQ(vc().historyMgr->actionHistory.size(), 1u);
    vc().historyMgr->undoLastAction();
    EXPECT_FALSE(brackets->isRotated);
    EXPECT_NEAR(brackets->bracketsArea()->transform().a, 1, 1e-5f);

    open(std::make_shared<VideoPlayerElem>());
    ASSERT_EQ(pop.rowViews.size(), 1u);
    EXPECT_FALSE(pop.colorPanel->hidden());
    EXPECT_TRUE(pop.textColorButton->hidden());
    EXPECT_FALSE(pop.bgColorButton->hidden());
    EXPECT_FALSE(pop.borderColorButton->hidden());
    EXPECT_EQ(pop.currentSelectedButton, 1);

    // Opened after the player, so the colour panel that was just shown must be hidden again.
    open(std::make_shared<RedXElem>());
    EXPECT_EQ(pop.rowViews.size(), 1u);
    EXPECT_TRUE(pop.colorPanel->hidden());
}

}  // namespace
}  // namespace wm
