// Copying and storing every element class: what a copy carries over and what it leaves at the
// class's own values, the pieces it builds at once, and the stored round trip (read back as the
// real class with every base field, without pieces until shown, and written again to the same
// bytes). A row per class; what only one class does stays with that class's tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "canvas/ElementView.h"
#include "elements/basic/ArrowElem.h"
#include "elements/basic/BigTitleElem.h"
#include "elements/basic/BracketsElem.h"
#include "elements/basic/BreadCrumbsElem.h"
#include "elements/basic/ButtonElem.h"
#include "elements/basic/CalendarElem.h"
#include "elements/basic/ChartElem.h"
#include "elements/basic/CheckBoxElem.h"
#include "elements/basic/ContainerElem.h"
#include "elements/basic/DataGridElem.h"
#include "elements/basic/DropdownElem.h"
#include "elements/basic/GeoShapesElem.h"
#include "elements/basic/IconElem.h"
#include "elements/basic/ImageElem.h"
#include "elements/basic/InputElem.h"
#include "elements/basic/LineElem.h"
#include "elements/basic/LinkBarElem.h"
#include "elements/basic/LinkElem.h"
#include "elements/basic/LoremIpsumElem.h"
#include "elements/basic/NavBarElem.h"
#include "elements/basic/OrderedListElem.h"
#include "elements/basic/PageLinkAreaElem.h"
#include "elements/basic/ParagraphElem.h"
#include "elements/basic/RadioButtonElem.h"
#include "elements/basic/RedXElem.h"
#include "elements/basic/ScratchOutElem.h"
#include "elements/basic/ScrollBarElem.h"
#include "elements/basic/SmallTitleElem.h"
#include "elements/basic/StickyNoteElem.h"
#include "elements/basic/TabPanelElem.h"
#include "elements/basic/TextAreaElem.h"
#include "elements/basic/VideoPlayerElem.h"
#include "elements/basic/WebBrowserElem.h"
#include "elements/ios/AlertBoxElem.h"
#include "elements/ios/BackButtonElem.h"
#include "elements/ios/CoverFlowElem.h"
#include "elements/ios/MapElem.h"
#include "elements/ios/OnOffSwitchElem.h"
#include "elements/ios/PickerElem.h"
#include "elements/ios/SegmentedControlElem.h"
#include "elements/ios/SliderElem.h"
#include "elements/ios/SplitViewControllerElem.h"
#include "elements/ios/TabBarElem.h"
#include "elements/ios/TableViewElem.h"
#include "elements/ios/ToolBarElem.h"
#include "elements/ios/iPadFrameElem.h"
#include "elements/ios/iPadKeyboardElem.h"
#include "elements/ios/iPadPopoverElem.h"
#include "elements/ios/iPadTabBarElem.h"
#include "elements/ios/iPhoneFrameElem.h"
#include "elements/ios/iPhoneKeyboardElem.h"
#include "model/GroupedElement.h"
#include "model/Page.h"
#include "model/Project.h"
#include "model/ProjectArchive.h"
#include "tests/app/AppFixture.h"
#include "tests/elements/ElementTestSupport.h"

namespace wm::testing {
namespace {

// The fields that differ between classes in what a copy takes. Every copy takes the name, the
// rectangle, the lock, the page link, the controller and the page, and never the group.
enum Field : unsigned {
    kNone = 0,
    kText = 1 << 0,
    kFontSize = 1 << 1,
    kColours = 1 << 2,
    kIsOn = 1 << 3,
    kIsRotated = 1 << 4,
    kThickness = 1 << 5,
    kIndex = 1 << 6,
    kName = 1 << 7,
};
// What the classes that show a text take.
constexpr unsigned kWords = kText | kFontSize | kColours;

constexpr const char* kEdited = "Edited";
constexpr const char* kTwoItems = "One,Two";

template <class E>
ElementPtr make() {
    return std::make_shared<E>();
}

// The item labels a class builds from its text.
template <class E, auto labels>
std::size_t items(const Element& e) {
    return (static_cast<const E&>(e).*labels).size();
}

struct Case {
    const char* storedName;
    ElementPtr (*make)();
    unsigned copies;           // what the copy takes beyond what every copy takes
    std::size_t piecesOfCopy;  // the pieces a copy builds at once, before it is shown
    const char* text = kEdited;
    std::size_t (*items)(const Element&) = nullptr;
    unsigned readsOwn = kNone;  // what comes back from a file as the class's own value
    bool sameBytesAgain = true;
};

const Case kCases[] = {
    {"AlertBoxElem", make<AlertBoxElem>, kText | kFontSize, 0},
    {"ArrowElem", make<ArrowElem>, kIsOn | kIsRotated | kIndex, 0},
    {"BackButtonElem", make<BackButtonElem>, kWords | kIsOn, 0},
    {"BigTitleElem", make<BigTitleElem>, kWords, 0},
    {"BracketsElem", make<BracketsElem>, kIsRotated, 0},
    {"BreadCrumbsElem", make<BreadCrumbsElem>, kWords, 0},
    {"ButtonElem", make<ButtonElem>, kWords, 0},
    {"CalendarElem", make<CalendarElem>, kNone, 0},
    // The name is the class's again, so the second writing differs.
    {"ChartElem", make<ChartElem>, kIndex, 0, kEdited, nullptr, kName, false},
    {"CheckBoxElem", make<CheckBoxElem>, kWords | kIsOn, 0},
    {"ContainerElem", make<ContainerElem>, kColours, 0},
    {"CoverFlowElem", make<CoverFlowElem>, kNone, 0},
    // Its labels and the inner lines between them.
    {"DataGridElem", make<DataGridElem>, kWords, 3, kTwoItems,
     items<DataGridElem, &DataGridElem::dataGridLabels>},
    {"DropdownElem", make<DropdownElem>, kWords, 0},
    {"GeoShapesElem", make<GeoShapesElem>, kIndex, 0, kEdited, nullptr, kName, false},
    {"IconElem", make<IconElem>, kThickness | kIndex, 0},
    // A read image writes the picture it holds only once it is shown.
    {"ImageElem", make<ImageElem>, kNone, 0, kEdited, nullptr, kNone, false},
    {"InputElem", make<InputElem>, kWords, 0},
    {"LineElem", make<LineElem>, kColours | kIsRotated | kThickness, 0},
    {"LinkBarElem", make<LinkBarElem>, kWords, 0},
    {"LinkElem", make<LinkElem>, kWords, 0},
    // The filler text replaces whatever was copied or stored.
    {"LoremIpsumElem", make<LoremIpsumElem>, kFontSize | kColours, 0, kEdited, nullptr, kText, false},
    {"MapElem", make<MapElem>, kNone, 0},
    {"NavBarElem", make<NavBarElem>, kWords | kIndex, 4, kTwoItems,
     items<NavBarElem, &NavBarElem::navBarLabels>},
    // A switch shows the word of its state.
    {"OnOffSwitchElem", make<OnOffSwitchElem>, kWords | kIsOn, 0, "Off"},
    {"OrderedListElem", make<OrderedListElem>, kWords | kIndex, 2, kTwoItems,
     items<OrderedListElem, &OrderedListElem::orderedListLabels>},
    {"PageLinkAreaElem", make<PageLinkAreaElem>, kNone, 0},
    {"ParagraphElem", make<ParagraphElem>, kWords, 0},
    {"PickerElem", make<PickerElem>, kWords, 3, kTwoItems, items<PickerElem, &PickerElem::pickerLabels>},
    {"RadioButtonElem", make<RadioButtonElem>, kWords | kIsOn, 0},
    {"RedXElem", make<RedXElem>, kNone, 0},
    {"ScratchOutElem", make<ScratchOutElem>, kNone, 0},
    {"ScrollBarElem", make<ScrollBarElem>, kColours | kIsRotated, 0},
    {"SegmentedControlElem", make<SegmentedControlElem>, kWords | kIndex, 4, kTwoItems,
     items<SegmentedControlElem, &SegmentedControlElem::segmentedControlLabels>},
    {"SliderElem", make<SliderElem>, kColours | kIsRotated, 0},
    {"SmallTitleElem", make<SmallTitleElem>, kWords, 0},
    {"SplitViewControllerElem", make<SplitViewControllerElem>, kWords | kIsOn, 0},
    {"StickyNoteElem", make<StickyNoteElem>, kText | kFontSize, 0},
    {"TabBarElem", make<TabBarElem>, kWords | kIsOn | kIndex, 4, kTwoItems,
     items<TabBarElem, &TabBarElem::tabBarLabels>},
    {"TabPanelElem", make<TabPanelElem>, kWords | kIndex, 6, kTwoItems,
     items<TabPanelElem, &TabPanelElem::tabPanelLabels>},
    {"TableViewElem", make<TableViewElem>, kWords, 4, kTwoItems,
     items<TableViewElem, &TableViewElem::tableViewLabels>},
    {"TextAreaElem", make<TextAreaElem>, kWords, 0},
    {"ToolBarElem", make<ToolBarElem>, kWords, 0},
    {"VideoPlayerElem", make<VideoPlayerElem>, kColours, 0},
    {"WebBrowserElem", make<WebBrowserElem>, kWords | kIsOn, 0},
    {"iPadFrameElem", make<iPadFrameElem>, kIsRotated, 0},
    {"iPadKeyboardElem", make<iPadKeyboardElem>, kIsRotated, 0},
    {"iPadPopoverElem", make<iPadPopoverElem>, kWords | kIsOn | kIndex, 0},
    {"iPadTabBarElem", make<iPadTabBarElem>, kWords | kIsOn | kIndex, 7, kTwoItems,
     items<iPadTabBarElem, &iPadTabBarElem::iPadTabBarLabels>},
    {"iPhoneFrameElem", make<iPhoneFrameElem>, kIsRotated, 0},
    {"iPhoneKeyboardElem", make<iPhoneKeyboardElem>, kIsRotated, 0},
};

// Every stored field at a value the class does not start with, and its pieces built.
ElementPtr givenEveryField(const Case& c, const Element& fresh) {
    auto e = c.make();
    giveEveryField(*e);
    e->text = c.text;
    e->isOn = !fresh.isOn;
    e->isRotated = !fresh.isRotated;
    e->activeTabIndex = 1;
    e->constructView();
    return e;
}

std::size_t pieces(const Element& e) { return e.elementView->subviews().size(); }
std::size_t itemsOf(const Case& c, const Element& e) { return c.items ? c.items(e) : 0; }

// The fields that differ between classes, as the given element has them where `taken` names the
// field, else as a new element of the class has them.
void expectFields(const Element& got, const Element& given, const Element& fresh, unsigned taken) {
    auto pick = [taken](unsigned field, const auto& ifTaken, const auto& otherwise) {
        return (taken & field) ? ifTaken : otherwise;
    };
    EXPECT_EQ(got.text, pick(kText, given.text, fresh.text));
    EXPECT_EQ(got.fontSize, pick(kFontSize, given.fontSize, fresh.fontSize));
    EXPECT_EQ(got.textColor, pick(kColours, given.textColor, fresh.textColor));
    EXPECT_EQ(got.borderColor, pick(kColours, given.borderColor, fresh.borderColor));
    EXPECT_EQ(got.bgColor, pick(kColours, given.bgColor, fresh.bgColor));
    EXPECT_EQ(got.isOn, pick(kIsOn, given.isOn, fresh.isOn));
    EXPECT_EQ(got.isRotated, pick(kIsRotated, given.isRotated, fresh.isRotated));
    EXPECT_EQ(got.thickness, pick(kThickness, given.thickness, fresh.thickness));
    EXPECT_EQ(got.activeTabIndex, pick(kIndex, given.activeTabIndex, fresh.activeTabIndex));
    EXPECT_EQ(got.name, pick(kName, given.name, fresh.name));
    // What every class keeps.
    EXPECT_EQ(got.position, (ui::Point{7.5f, 9}));
    EXPECT_EQ(got.size, (ui::Size{123, 45}));
    EXPECT_TRUE(got.isLocked);
    EXPECT_EQ(got.linkPage, 2);
}

constexpr unsigned kEveryField = kWords | kIsOn | kIsRotated | kThickness | kIndex | kName;

TEST(CopyAndStoreTest, ACopyTakesItsClassSetAndBuildsOnlyItsItemPieces) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.storedName);
        const auto fresh = c.make();
        EXPECT_EQ(fresh->textColor + fresh->borderColor + fresh->bgColor, 0)
            << "a new element has no colours";
        auto e = givenEveryField(c, *fresh);
        auto group = std::make_shared<GroupedElement>();
        auto page = std::make_shared<Page>();
        e->group = group;
        e->page = page;
        const auto copy = e->copyWithZone();
        ASSERT_TRUE(copy);
        EXPECT_NE(copy, e);
        EXPECT_EQ(typeid(*copy), typeid(*e));
        EXPECT_EQ(copy->className(), c.storedName);
        expectFields(*copy, *e, *fresh, c.copies | kName);
        EXPECT_EQ(copy->page.lock(), page);
        EXPECT_FALSE(copy->group.lock());
        EXPECT_EQ(copy->elementView->parentElement, copy.get());
        EXPECT_EQ(copy->elementView->superview(), nullptr);
        EXPECT_EQ(pieces(*copy), c.piecesOfCopy);
        EXPECT_EQ(itemsOf(c, *copy), itemsOf(c, *e));
        // Put on a page, the copy builds its whole set once; taken down, nothing is left.
        copy->constructView();
        EXPECT_EQ(pieces(*copy), pieces(*e));
        EXPECT_EQ(itemsOf(c, *copy), itemsOf(c, *e));
        copy->destroyView();
        EXPECT_EQ(pieces(*copy), 0u);
    }
}

TEST(CopyAndStoreTest, StoredUnderTheClassNameAndReadBackWithEveryBaseField) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.storedName);
        const auto fresh = c.make();
        const auto e = givenEveryField(c, *fresh);
        std::vector<std::uint8_t> bytes;
        const auto back = storedAndReadBack({e}, bytes);
        ASSERT_EQ(back.size(), 1u);
        const Element& read = *back[0];
        EXPECT_EQ(typeid(read), typeid(*e)) << "read as the real class";
        EXPECT_EQ(read.className(), c.storedName);
        expectFields(read, *e, *fresh, kEveryField & ~c.readsOwn);
        EXPECT_EQ(read.elementView->parentElement, &read);
        EXPECT_EQ(pieces(read), 0u) << "pieces come when the page is shown";
        EXPECT_EQ(itemsOf(c, read), 0u);

        std::vector<std::uint8_t> again;
        if (c.sameBytesAgain) {
            storedAndReadBack(back, again);
            EXPECT_EQ(again, bytes) << "nothing of the class is stored beyond the base keys";
        }
        back[0]->constructView();
        EXPECT_EQ(pieces(read), pieces(*e));
        EXPECT_EQ(itemsOf(c, read), itemsOf(c, *e));
        if (c.sameBytesAgain) {
            storedAndReadBack(back, again);
            EXPECT_EQ(again, bytes) << "shown, it writes the same";
        }
    }
}

// A copy made on the shown page belongs to the same controller and page, but is not on it yet.
class CopyOnThePageTest : public AppFixture {};

TEST_F(CopyOnThePageTest, ACopyKeepsTheControllerAndPageOfItsOriginal) {
    startOnSavedPage("Copies", 1);
    const PagePtr p = page();
    ASSERT_TRUE(p && p->pageView);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.storedName);
        auto e = c.make();
        e->mainViewController = &vc();
        e->page = p;
        p->addElementToPage(e, false);
        const auto copy = e->copyWithZone();
        EXPECT_EQ(copy->mainViewController, &vc());
        EXPECT_EQ(copy->page.lock(), p);
        EXPECT_EQ(p->elements.size(), 1u);
        EXPECT_EQ(copy->elementView->superview(), nullptr);
        p->removeElementFromPage(e);
        e->destroyView();
    }
}

}  // namespace
}  // namespace wm::testing
