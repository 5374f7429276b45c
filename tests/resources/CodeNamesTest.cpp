#include <gtest/gtest.h>

#include <vector>

#include "elements/ElementRegistry.h"
#include "model/StateManager.h"
#include "panels/PaletteTable.h"
#include "platform/testing/AppHarness.h"
#include "tests/resources/ResourceNames.h"

// Every picture the editor's own tables name is drawn by the build. Tables join this list as the
// parts of the editor that hold them are built.
TEST(CodeNames, ThemeTablesNameOnlyDrawnPictures) {
    ui::testing::AppHarness harness;
    wm::StateManager state;
    const std::vector<const std::vector<std::string>*> tables = {
        &state.bgPortraitFilenames,         &state.bgLandscapeFilenames,
        &state.pagePanelPortraitFilenames,  &state.pagePanelLandscapeFilenames,
        &state.newPageButtonFilenames,      &state.canvasFilenames,
        &state.elementPalPortraitFilenames, &state.elementPalLandscapeFilenames,
        &state.elementPalPaneFilenames,     &state.allPalButtonFilenames,
        &state.webPalButtonFilenames,       &state.iPhonePalButtonFilenames,
        &state.markupPalButtonFilenames,
    };
    std::vector<std::string> names = {"blue_dot.png"};  // the resize markers
    for (const auto* table : tables) {
        EXPECT_EQ(table->size(), 2u);  // one entry per theme
        names.insert(names.end(), table->begin(), table->end());
    }
    EXPECT_EQ(wm::testing::missingPictures(names), std::vector<std::string>{});
}

// Every element row names a palette picture, built or not.
TEST(CodeNames, ElementRowsNameOnlyDrawnPictures) {
    ui::testing::AppHarness harness;
    std::vector<std::string> names;
    for (const auto& row : wm::elementRows()) names.push_back(row.picture);
    EXPECT_EQ(names.size(), 51u);
    EXPECT_EQ(wm::testing::missingPictures(names), std::vector<std::string>{});
}
