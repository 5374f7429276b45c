// What a file may put in a list element that its own rows never would: a selected index past the
// items (drawn and exported on the last item, kept as stored) and a text of countless items (at
// most a thousand pieces built, the text kept whole).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "canvas/ElementView.h"
#include "elements/basic/DataGridElem.h"
#include "elements/basic/NavBarElem.h"
#include "elements/basic/OrderedListElem.h"
#include "elements/basic/TabPanelElem.h"
#include "elements/ios/PickerElem.h"
#include "elements/ios/SegmentedControlElem.h"
#include "elements/ios/TabBarElem.h"
#include "elements/ios/TableViewElem.h"
#include "elements/ios/iPadTabBarElem.h"
#include "export/BMMLExportManager.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"

namespace wm::testing {
namespace {

// A plain function template, so that its instances fit the function pointer fields of the tables
// below. Each call gives a new element, and no row of a table sees what an earlier one left
// behind.
template <class E>
ElementPtr make() {
    return std::make_shared<E>();
}

// The piece is a template argument, a pointer to a data member, which gives differently named
// members of different classes one common signature. The cast is unchecked, so a table row must
// name the same class here and in its make. The piece is dereferenced without a test and has to
// exist, so constructView() comes first.
template <class E, auto piece>
ui::Rect selectedFrame(const Element& e) {
    return (static_cast<const E&>(e).*piece)->frame();
}

TEST(ItemListLimitsTest, AnIndexPastTheItemsIsDrawnAndExportedOnTheLastOne) {
    struct Case {
        const char* name;
        ElementPtr (*make)();
        ui::Rect (*selected)(const Element&);
    };
    const Case cases[] = {
        {"NavBarElem", make<NavBarElem>, selectedFrame<NavBarElem, &NavBarElem::navBarSelectedArea>},
        {"TabPanelElem", make<TabPanelElem>, selectedFrame<TabPanelElem, &TabPanelElem::tabPanelActiveTab>},
        {"TabBarElem", make<TabBarElem>, selectedFrame<TabBarElem, &TabBarElem::tabBarSelectedArea>},
        {"iPadTabBarElem", make<iPadTabBarElem>,
         selectedFrame<iPadTabBarElem, &iPadTabBarElem::iPadTabBarSelectedArea>},
        {"SegmentedControlElem", make<SegmentedControlElem>,
         selectedFrame<SegmentedControlElem, &SegmentedControlElem::segmentedControlSelectedArea>},
    };
    struct Index {
        std::int32_t stored;
        std::int32_t drawn;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = c.make();
        e->text = "One,Two,Three";
        e->size = {300, 44};
        e->constructView();
        std::vector<ui::Rect> at;
        // The frames at the valid indices 0, 1 and 2 are measured first and used as the expected
        // ones. The test therefore needs no layout numbers for the classes it covers.
        for (std::int32_t k = 0; k < 3; ++k) {
            e->activeTabIndex = k;
            e->resize();
            at.push_back(c.selected(*e));
        }
        // Three items make 2 the last index. 3 is the first one past the end, 2147483647 is the
        // largest value the field can hold, where adding one would overflow, and the negative -4
        // goes to the first item instead.
        for (const Index i : {Index{9, 2}, Index{3, 2}, Index{2147483647, 2}, Index{-4, 0}}) {
            e->activeTabIndex = i.stored;
            e->resize();
            EXPECT_EQ(c.selected(*e), at[static_cast<std::size_t>(i.drawn)]) << i.stored;
            EXPECT_EQ(e->activeTabIndex, i.stored) << "kept as stored";
            // The export must agree with the drawing and not with the field: a stored 9 is written
            // as 2.
            const std::string written = BMMLExportManager().convertElementToBMML(*e, {0, 0});
            const std::string line = "<selectedIndex>" + std::to_string(i.drawn) + "</selectedIndex>";
            EXPECT_NE(written.find(line), std::string::npos) << i.stored;
        }
    }
}

// Works like selectedFrame, but the member is a container of labels, and an element that has built
// none simply gives 0.
template <class E, auto labels>
std::size_t labelCount(const Element& e) {
    return (static_cast<const E&>(e).*labels).size();
}

TEST(ItemListLimitsTest, AtMostAThousandItemPiecesWhateverTheTextHolds) {
    std::string commas(5000, ',');  // 5001 items
    std::string grid;
    // Every row ends in a newline, so an empty row follows the last one. That makes 601 rows of
    // three, 1803 cells, well over the limit. The expected 999 is 333 whole rows, since a 334th
    // would need 1002 labels.
    for (int row = 0; row < 600; ++row) grid += "a,b,c\n";  // 601 rows, three wide
    struct Case {
        const char* name;
        ElementPtr (*make)();
        std::size_t (*labels)(const Element&);
        // A reference, so the two strings above must outlive the table.
        const std::string& text;
        std::size_t built;
    };
    const Case cases[] = {
        {"NavBarElem", make<NavBarElem>, labelCount<NavBarElem, &NavBarElem::navBarLabels>, commas, 1000},
        {"TabPanelElem", make<TabPanelElem>, labelCount<TabPanelElem, &TabPanelElem::tabPanelLabels>, commas,
         1000},
        {"OrderedListElem", make<OrderedListElem>,
         labelCount<OrderedListElem, &OrderedListElem::orderedListLabels>, commas, 1000},
        {"TabBarElem", make<TabBarElem>, labelCount<TabBarElem, &TabBarElem::tabBarLabels>, commas, 1000},
        {"iPadTabBarElem", make<iPadTabBarElem>,
         labelCount<iPadTabBarElem, &iPadTabBarElem::iPadTabBarLabels>, commas, 1000},
        {"SegmentedControlElem", make<SegmentedControlElem>,
         labelCount<SegmentedControlElem, &SegmentedControlElem::segmentedControlLabels>, commas, 1000},
        {"TableViewElem", make<TableViewElem>, labelCount<TableViewElem, &TableViewElem::tableViewLabels>,
         commas, 1000},
        {"DataGridElem", make<DataGridElem>, labelCount<DataGridElem, &DataGridElem::dataGridLabels>, commas,
         1000},
        {"DataGridElem rows", make<DataGridElem>, labelCount<DataGridElem, &DataGridElem::dataGridLabels>,
         grid, 999},
        // The picker shows at most its five rows of three columns anyway.
        {"PickerElem", make<PickerElem>, labelCount<PickerElem, &PickerElem::pickerLabels>, commas, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = c.make();
        e->text = c.text;
        e->constructView();
        EXPECT_EQ(c.labels(*e), c.built);
        EXPECT_EQ(e->text, c.text) << "the text is kept whole";
        // A rebuild has to replace the labels. If it added to them, a list of 1000 would come out
        // as 2000.
        e->createLabelsAndDividers();
        EXPECT_EQ(c.labels(*e), c.built) << "rebuilt, the same";
    }
}

}  // namespace
}  // namespace wm::testing
