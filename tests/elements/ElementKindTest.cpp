#include <gtest/gtest.h>

#include "elements/ElementKind.h"
#include "elements/basic/ButtonElem.h"
#include "model/ElementClassTable.h"
#include "model/GroupedElement.h"
#include "model/PlainElement.h"

namespace wm {
namespace {

TEST(ElementKindTest, RegistryAgreesWithTheStoredClassTableAndTheEnum) {
    const auto& kinds = elementKinds();
    ASSERT_EQ(kinds.size(), storedElementClasses().size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(kinds[i].kind), i) << kinds[i].storedName;
        const auto& stored = storedElementClasses()[i];
        EXPECT_EQ(kinds[i].storedName, stored.storedName);
        EXPECT_EQ(kinds[i].displayName, stored.displayName);
        EXPECT_EQ(kindNamed(stored.storedName), kinds[i].kind);
    }
    EXPECT_FALSE(kindNamed("UIImageView"));
}

TEST(ElementKindTest, ColourPanelListHasTheThirtyTwoClasses) {
    int withPanel = 0;
    for (const auto& info : elementKinds()) withPanel += info.hasColorPanel;
    EXPECT_EQ(withPanel, 32);
    EXPECT_TRUE(kindInfo(ElementKind::Button).hasColorPanel);
    EXPECT_TRUE(kindInfo(ElementKind::Line).hasColorPanel);
    EXPECT_FALSE(kindInfo(ElementKind::Arrow).hasColorPanel);
    EXPECT_FALSE(kindInfo(ElementKind::StickyNote).hasColorPanel);
    EXPECT_FALSE(kindInfo(ElementKind::AlertBox).hasColorPanel);
    EXPECT_FALSE(kindInfo(ElementKind::ToolBar).hasColorPanel);
}

TEST(ElementKindTest, KindOfBuiltStoredAndBaseElements) {
    EXPECT_EQ(kindOf(ButtonElem()), ElementKind::Button);
    // A stored element of a class not built yet still answers the Arrow check.
    EXPECT_TRUE(isKind(PlainElement("ArrowElem", "Arrow"), ElementKind::Arrow));
    EXPECT_FALSE(kindOf(Element()));
    EXPECT_FALSE(kindOf(GroupedElement()));
}

}  // namespace
}  // namespace wm
