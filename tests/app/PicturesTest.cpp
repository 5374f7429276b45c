// The editor finds every picture it asks for by name, in both themes and both modes it starts in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppFixture.h"
#include "platform/base/Log.h"
#include "platform/graphics/Image.h"

namespace wm {
namespace {

// Boots the editor once for each pairing of theme index and starting view state, and collects the
// log lines that report a picture not found. A case goes from the table through GetParam into the
// state saved for the next run, which start() opens with. The log is where a failed lookup shows,
// so the sink has to be set before start().
struct PicturesCase {
    const char* name;
    int theme;
    AppViewState mode;
};

class PicturesTest : public testing::AppFixture, public ::testing::WithParamInterface<PicturesCase> {};

TEST_P(PicturesTest, NoPictureIsMissing) {
    const PicturesCase& c = GetParam();
    writeProjectFile(documentPath("Look1.Wiremark"), "Look", 2);
    saveStateForNextRun([&](StateManager& s) {
        s.currentProjectId = "Look1.Wiremark";
        s.currentProjectIndex = 0;
        s.currentPage = 0;
        s.appViewState = c.mode;
        s.themeIndex = c.theme;
        s.hasSeenSplashForVersion = "v1.3";
        s.hasDoneFileMgmt = true;
    });
    std::vector<std::string> missing;
    // Pictures cached by an earlier case in this process must be looked up again, or a missing one
    // could go unreported.
    ui::Image::clearCache();
    ui::setLogSink([&](const std::string& line) {
        if (line.rfind("no picture named", 0) == 0) missing.push_back(line);
    });
    start();
    runFor(2);
    // The sink writes to the local vector by reference, so it is taken out before that vector goes
    // away.
    ui::setLogSink({});
    EXPECT_EQ(state().appViewState, c.mode);
    EXPECT_EQ(missing, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(ThemesAndModes, PicturesTest,
                         ::testing::Values(PicturesCase{"RiriduPageView", 0, AppViewState::PageView},
                                           PicturesCase{"RiriduProjectView", 0, AppViewState::ProjectView},
                                           PicturesCase{"ClassicPageView", 1, AppViewState::PageView},
                                           PicturesCase{"ClassicProjectView", 1, AppViewState::ProjectView}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wm
