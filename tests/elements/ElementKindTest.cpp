/*
 * Checks the table behind elementRows(): the order of its rows, the lookup by stored name, the
 * colour panel flag and the factory in each row. A row's position must equal the numeric value of
 * its kind, so order and names are tested together. The last test goes the other way, from an
 * element object back to its kind.
 */
#include <gtest/gtest.h>

#include "elements/ElementRegistry.h"
#include "elements/basic/ArrowElem.h"
#include "elements/basic/ButtonElem.h"
#include "model/GroupedElement.h"
#include "model/PlainElement.h"

namespace wm {
namespace {

TEST(ElementKindTest, RowsStandInKindOrderAndAreFoundByStoredName) {
    const auto& rows = elementRows();
    // The size is the value of iPhoneKeyboard plus one, so a kind and row added after it need this
    // line changed.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(ElementKind::iPhoneKeyboard) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(rows[i].kind), i) << rows[i].storedName;
        EXPECT_EQ(kindNamed(rows[i].storedName), rows[i].kind);
    }
    EXPECT_FALSE(kindNamed("UIImageView"));
}

TEST(ElementKindTest, ColourPanelListHasTheThirtyTwoClasses) {
    int withPanel = 0;
    for (const auto& info : elementRows()) withPanel += info.hasColorPanel;
    EXPECT_EQ(withPanel, 32);
    EXPECT_TRUE(elementRow(ElementKind::Button).hasColorPanel);
    EXPECT_TRUE(elementRow(ElementKind::Line).hasColorPanel);
    EXPECT_FALSE(elementRow(ElementKind::Arrow).hasColorPanel);
    EXPECT_FALSE(elementRow(ElementKind::StickyNote).hasColorPanel);
    EXPECT_FALSE(elementRow(ElementKind::AlertBox).hasColorPanel);
    EXPECT_FALSE(elementRow(ElementKind::ToolBar).hasColorPanel);
}

TEST(ElementKindTest, EveryClassIsBuilt) {
    for (const auto& row : elementRows()) {
        // Stops the test at an empty factory, since the next line calls it.
        ASSERT_TRUE(row.make) << row.storedName;
        EXPECT_EQ(row.make()->className(), row.storedName);
    }
}

TEST(ElementKindTest, KindOfBuiltStoredAndBaseElements) {
    EXPECT_EQ(kindOf(ButtonElem()), ElementKind::Button);
    EXPECT_EQ(kindOf(ArrowElem()), ElementKind::Arrow);
    // An element under a name no class has is of no kind; a kept element of a known class is.
    EXPECT_FALSE(kindOf(PlainElement("PlannedElem", "Planned")));
    EXPECT_TRUE(isKind(PlainElement("ArrowElem", "Arrow"), ElementKind::Arrow));
    EXPECT_FALSE(kindOf(Element()));
    EXPECT_FALSE(kindOf(GroupedElement()));
}

}  // namespace
}  // namespace wm
