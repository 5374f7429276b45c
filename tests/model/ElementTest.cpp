/*
 * Checks elements and groups of elements: default values, colour lookup, which resize markers may
 * be used, how model rectangles become view frames, and what a copy takes along. An element holds
 * its view by shared pointer and the view points back at the element, so several tests follow that
 * link through copying and destruction. Groups nest elements, and building, taking down and
 * copying them has to reach the nested levels. Position and size belong to the model, so the tests
 * call resize or constructView before they read a frame.
 */
#include <gtest/gtest.h>

#include "canvas/ElementView.h"
#include "model/ElementColorTable.h"
#include "platform/storage/RawObject.h"
#include "platform/storage/StringObject.h"
#include "platform/views/ImageView.h"
#include "tests/model/ModelTestSupport.h"

namespace wm::testing {
namespace {

using ElementTest = ModelTest;

// Shifts out the three bytes of a 0xRRGGBB value and divides them by 255 to get an opaque colour
// with components from 0 to 1. For 0xFFCC99 that gives 1.0, 0.8 and 0.6.
ui::Color rgb(std::uint32_t v) {
    return ui::Color::rgba(((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f, 1);
}

TEST_F(ElementTest, NewElementHasTheBaseDefaults) {
    Element e;
    EXPECT_EQ(e.size.width, 200);
    EXPECT_EQ(e.size.height, 400);
    EXPECT_EQ(e.position.x, 0);
    EXPECT_EQ(e.text, "");
    EXPECT_EQ(e.fontSize, 14);
    EXPECT_EQ(e.thickness, 3);
    EXPECT_TRUE(e.isOn);
    EXPECT_FALSE(e.isRotated || e.isLocked || e.isSelected || e.hasMoved || e.hasResized);
    EXPECT_EQ(e.activeTabIndex, 0);
    EXPECT_EQ(e.textColor + e.borderColor + e.bgColor + e.linkPage, 0);
    // The assertion ends the test when there is no view, because the next line dereferences it.
    ASSERT_TRUE(e.elementView);
    EXPECT_EQ(e.elementView->parentElement, &e);
    EXPECT_TRUE(e.resizerMarkerViews.empty());
    EXPECT_EQ(e.group.lock(), nullptr);
    EXPECT_EQ(e.getButtonSize().width, 80);
    EXPECT_EQ(e.getButtonSize().height, 80);
}

TEST_F(ElementTest, ViewOutlivingItsElementForgetsIt) {
    std::shared_ptr<ElementView> view;
    {
        auto e = std::make_shared<Element>();
        // This second owner keeps the view alive past the block, while the element dies with e.
        // The element has to clear the back pointer as it goes, or the view would be left with a
        // dangling one.
        view = e->elementView;
    }
    EXPECT_EQ(view->parentElement, nullptr);
}

TEST_F(ElementTest, ColourTableEntries) {
    EXPECT_EQ(ElementColorTable::colorAt(1), rgb(0xFFFFFF));
    EXPECT_EQ(ElementColorTable::colorAt(11), rgb(0xFFCC99));
    // Two indices may hold the same colour, so a colour alone does not tell which index it came
    // from.
    EXPECT_EQ(ElementColorTable::colorAt(21), ElementColorTable::colorAt(11));
    EXPECT_EQ(ElementColorTable::colorAt(19), rgb(0xCB9700));
    EXPECT_EQ(ElementColorTable::colorAt(43), rgb(0x8E00D0));
    EXPECT_EQ(ElementColorTable::colorAt(50), rgb(0x990066));
}

// Area 0 reads the text colour, 1 the background, and other values, negative ones included, the
// border. Index 0 means unset, which gives black for text but no colour for the other two. The
// first three rows put 5 in the fields that must be ignored.
TEST_F(ElementTest, GetColorForReadsTheAreaAndTheIndex) {
    struct Case {
        int area;
        std::int32_t text, bg, border;
        // The optional keeps "no colour" apart from black, which is what an index outside the
        // table gives.
        std::optional<ui::Color> expected;
    };
    const Case cases[] = {
        {0, 0, 5, 5, ui::Color::black()},  // no text colour: black
        {1, 5, 0, 5, std::nullopt},        // no background: none
        {2, 5, 5, 0, std::nullopt},        // no border: none
        {7, 0, 0, 13, rgb(0xFF0000)},      // any other area reads the border
        {-1, 0, 0, 38, rgb(0x0000FF)},
        {0, 51, 0, 0, ui::Color::black()},  // out of the table: black,
                                            // not none
        {1, 0, 100, 0, ui::Color::black()},
        {2, 0, 0, -3, ui::Color::black()},
        {1, 0, 26, 0, rgb(0x99FFCC)},
    };
    for (const auto& c : cases) {
        Element e;
        e.textColor = c.text;
        e.bgColor = c.bg;
        e.borderColor = c.border;
        EXPECT_EQ(e.getColorFor(c.area), c.expected) << "area " << c.area;
    }
}

// A side marker needs room along its own edge: Top is refused at 99 wide and Left at 50 high,
// while 200 is enough for Top. Corner markers stay usable at those small sizes. A lock refuses
// corners and sides alike, and None is refused even on a large unlocked element.
TEST_F(ElementTest, CanResizeWithMarkerByLockAndSize) {
    struct Case {
        float w, h;
        bool locked;
        ResizeMarker marker;
        bool expected;
    };
    const Case cases[] = {
        {200, 200, false, ResizeMarker::Top, true},     {200, 200, false, ResizeMarker::TopLeft, true},
        {99, 200, false, ResizeMarker::Top, false},     {99, 200, false, ResizeMarker::BottomRight, true},
        {200, 50, false, ResizeMarker::Left, false},    {200, 50, false, ResizeMarker::BottomLeft, true},
        {200, 200, true, ResizeMarker::TopLeft, false}, {200, 200, true, ResizeMarker::Right, false},
        {200, 200, false, ResizeMarker::None, false},
    };
    for (const auto& c : cases) {
        Element e;
        e.size = {c.w, c.h};
        e.isLocked = c.locked;
        EXPECT_EQ(e.canResizeWithMarker(c.marker), c.expected) << c.w << "x" << c.h << " " << toInt(c.marker);
    }
}

TEST_F(ElementTest, PreviewImageCoversMarginAndThreePoints) {
    Element e;
    e.size = {100, 30};
    e.resize();
    auto image = e.getPreviewImage();
    ASSERT_TRUE(image);
    // 100 + 12 + 3 = 115, and likewise 30 + 15 = 45 for the height.
    EXPECT_EQ(image->size().width, 115);
    EXPECT_EQ(image->size().height, 45);
}

TEST_F(ElementTest, ResizePlacesTheViewAroundTheRectangle) {
    Element e;
    e.position = {100, 50};
    e.size = {40, 30};
    e.tl = {3, 3};
    e.resize();
    // The frame starts 12 before the position and is 25 larger than the size: 100 - 12 = 88, 50 -
    // 12 = 38, 40 + 25 = 65 and 30 + 25 = 55.
    EXPECT_EQ(e.elementView->frame(), (ui::Rect{88, 38, 65, 55}));
    // resize also puts tl back to zero, so an offset left there is not applied again later.
    EXPECT_EQ(e.tl.x, 0);
}

TEST_F(ElementTest, MarkersAreMadeOnceAndDropped) {
    Element e;
    e.createResizerMarkers();
    e.createResizerMarkers();
    // The second call must not add to the first set: 8 markers and 4 lines make 12 subviews, not
    // 24.
    EXPECT_EQ(e.resizerMarkerViews.size(), 8u);
    EXPECT_EQ(e.resizerLineViews.size(), 4u);
    EXPECT_EQ(e.elementView->subviews().size(), 12u);
    e.destroyResizerMarkers();
    EXPECT_TRUE(e.resizerMarkerViews.empty() && e.resizerLineViews.empty());
    EXPECT_TRUE(e.elementView->subviews().empty());
    e.destroyResizerMarkers();  // nothing left to drop
}

TEST_F(ElementTest, BaseCopyTakesEveryFieldButViewsAndEditingState) {
    // The element refers to its group and page weakly, so these locals keep both alive until the
    // copy has been compared.
    auto group = std::make_shared<GroupedElement>();
    auto page = std::make_shared<Page>(Page::FromArchive{});
    Element e;
    e.text = "Hello";
    e.fontSize = 17;
    e.thickness = 5;
    e.isOn = false;
    e.name = "Thing";
    e.isRotated = true;
    e.mainViewController = &controller();
    e.page = page;
    e.position = {4, 5};
    e.size = {6, 7};
    e.isLocked = true;
    e.activeTabIndex = 3;
    e.group = group;
    e.textColor = 1, e.borderColor = 2, e.bgColor = 3, e.linkPage = 4;
    e.isSelected = true;
    e.paletteImage = ui::Image::filled({2, 2}, ui::Color::red());
    e.createResizerMarkers();

    auto copy = e.copyWithZone();
    EXPECT_EQ(copy->text, "Hello");
    EXPECT_EQ(copy->fontSize, 17);
    EXPECT_EQ(copy->thickness, 5);
    EXPECT_FALSE(copy->isOn);
    EXPECT_EQ(copy->name, "Thing");
    EXPECT_TRUE(copy->isRotated && copy->isLocked);
    EXPECT_EQ(copy->mainViewController, &controller());
    EXPECT_EQ(copy->page.lock(), page);
    EXPECT_EQ(copy->position, e.position);
    EXPECT_EQ(copy->size, e.size);
    EXPECT_EQ(copy->activeTabIndex, 3);
    EXPECT_EQ(copy->group.lock(), group);  // the base copy keeps the group
    // The indices were 1, 2, 3 and 4, so one left behind at 0 would lower the sum.
    EXPECT_EQ(copy->textColor + copy->borderColor + copy->bgColor + copy->linkPage, 10);
    EXPECT_FALSE(copy->isSelected);
    EXPECT_EQ(copy->paletteImage, nullptr);
    EXPECT_TRUE(copy->resizerMarkerViews.empty());
    // A view has a single parentElement, so the copy needs a view of its own that points at the
    // copy.
    EXPECT_NE(copy->elementView, e.elementView);
    EXPECT_EQ(copy->elementView->parentElement, copy.get());
}

TEST_F(ElementTest, GroupDefaultsAndViewBuilding) {
    auto g = std::make_shared<GroupedElement>();
    EXPECT_EQ(g->name, "Group");
    EXPECT_EQ(g->size, (ui::Size{200, 200}));
    EXPECT_EQ(g->getButtonSize().height, 40);
    EXPECT_EQ(g->elementView->autoresizingMask, 18u);
    EXPECT_TRUE(g->elementView->autoresizesSubviews);

    auto a = plain("ButtonElem", 24, 24);
    auto inner = std::make_shared<GroupedElement>();
    // b sits two levels down, so the checks on it show that constructView and destroyView go into
    // inner groups.
    auto b = plain("LineElem", 1, 2);
    inner->elementsInGroup = {b};
    g->elementsInGroup = {a, inner};
    g->position = {88, 88};
    g->size = {245, 155};
    g->constructView();
    EXPECT_EQ(g->elementView->frame(), (ui::Rect{76, 76, 270, 180}));
    ASSERT_EQ(g->elementView->subviews().size(), 2u);
    EXPECT_EQ(g->elementView->subviews()[0], a->elementView);
    EXPECT_EQ(inner->elementView->subviews()[0], b->elementView);
    // a stands at 24, 24 with the default size, so its frame starts at 24 - 12 = 12 and measures
    // 225 x 425. The group's position plays no part, since the frame is relative to the group's
    // view.
    EXPECT_EQ(a->elementView->frame(), (ui::Rect{12, 12, 225, 425}));

    // The host gives the group's view a superview, so there is something for destroyView to detach
    // it from.
    auto host = std::make_shared<ui::View>();
    host->addSubview(g->elementView);
    g->destroyView();
    EXPECT_EQ(g->elementView->superview(), nullptr);
    EXPECT_EQ(a->elementView->superview(), nullptr);
    EXPECT_EQ(b->elementView->superview(), nullptr);
}

TEST_F(ElementTest, GroupCopyHoldsCopiesOfItsMembersAtEveryDepth) {
    auto page = std::make_shared<Page>(Page::FromArchive{});
    auto outer = std::make_shared<GroupedElement>();
    auto inner = std::make_shared<GroupedElement>();
    auto leaf = plain("PlannedElem");  // a name no class has
    leaf->text = "leaf";
    inner->elementsInGroup = {leaf};
    outer->elementsInGroup = {plain("ButtonElem"), inner};
    outer->page = page;
    outer->linkPage = 2;
    outer->isLocked = true;

    // copyWithZone hands back the base type; the cast shows that a group is copied as a group.
    auto copy = std::dynamic_pointer_cast<GroupedElement>(outer->copyWithZone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->linkPage, 2);
    EXPECT_TRUE(copy->isLocked);
    ASSERT_EQ(copy->elementsInGroup.size(), 2u);
    EXPECT_NE(copy->elementsInGroup[0], outer->elementsInGroup[0]);
    EXPECT_EQ(copy->elementsInGroup[0]->group.lock(), copy);
    // Only the outer group was given the page, so the copy has to pass it on to its members.
    EXPECT_EQ(copy->elementsInGroup[0]->page.lock(), page);
    auto innerCopy = std::dynamic_pointer_cast<GroupedElement>(copy->elementsInGroup[1]);
    ASSERT_TRUE(innerCopy);
    EXPECT_NE(innerCopy, inner);
    ASSERT_EQ(innerCopy->elementsInGroup.size(), 1u);
    EXPECT_EQ(innerCopy->elementsInGroup[0]->text, "leaf");
    // The leaf must point at the copied inner group. A link to the old one would tie the copy to
    // the original tree.
    EXPECT_EQ(innerCopy->elementsInGroup[0]->group.lock(), innerCopy);
    EXPECT_EQ(innerCopy->elementsInGroup[0]->className(), "PlannedElem");

    // Once on a page, setSubElementsPage links and shows the members down through the levels.
    auto other = std::make_shared<Page>(Page::FromArchive{});
    copy->setSubElementsPage(other);
    EXPECT_EQ(innerCopy->elementsInGroup[0]->page.lock(), other);
    EXPECT_EQ(innerCopy->elementsInGroup[0]->elementView->superview(), innerCopy->elementView.get());
}

TEST_F(ElementTest, PlainElementCopyKeepsItsClassAndOwnsItsKeptObjects) {
    auto e = plain("ImageElem");
    auto view = std::make_shared<ui::RawObject>();
    view->storedName = "UIImageView";
    view->values.emplace_back("UITag", ui::ArchiveValue{std::int64_t{7}});
    auto text = std::make_shared<ui::StringObject>("shared");
    e->extraValues.emplace_back("imageArea", ui::ArchiveValue{ui::ArchiveValue::Reference{view}});
    e->extraValues.emplace_back("note", ui::ArchiveValue{ui::ArchiveValue::Reference{text}});
    e->group = std::make_shared<GroupedElement>();

    auto copy = std::dynamic_pointer_cast<PlainElement>(e->copyWithZone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->className(), "ImageElem");
    EXPECT_EQ(copy->group.lock(), nullptr);
    ASSERT_EQ(copy->extraValues.size(), 2u);
    // The order of extraValues is kept, so index 0 is still imageArea. std::get throws if the
    // value is no longer a reference, which fails the test.
    auto copiedView = std::get<ui::ArchiveValue::Reference>(copy->extraValues[0].second.value).object;
    EXPECT_NE(copiedView, view);  // a file may not share an image view between two elements
    // The raw object is a new one with equal contents, while the string object below is shared by
    // both elements.
    EXPECT_EQ(std::dynamic_pointer_cast<ui::RawObject>(copiedView)->values, view->values);
    EXPECT_EQ(std::get<ui::ArchiveValue::Reference>(copy->extraValues[1].second.value).object, text);
}

}  // namespace
}  // namespace wm::testing
