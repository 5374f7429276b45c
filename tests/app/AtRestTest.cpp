#include <cairo.h>
#include <gtest/gtest.h>

#include "platform/base/RunLoop.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/host/BackBuffer.h"
#include "platform/views/ActivityIndicator.h"
#include "platform/views/BarButtonItem.h"
#include "platform/views/Window.h"
#include "tests/app/AppFixture.h"

// An editor with nothing moving draws nothing: once a start has settled, drawing the window (as
// the window host does) must not ask for another frame, in whichever mode the start ended or
// the person went to: the window's damage stays empty and the host's buffer repaints nothing.

namespace wm::testing {
namespace {

struct RestCase {
    const char* name;
    AppViewState saved;
    bool withFile;      // launched with a received project file
    bool play = false;  // then Play, into presentation
};

class AtRestTest : public AppFixture, public ::testing::WithParamInterface<RestCase> {
  protected:
    // One frame of the whole window, as the window host draws it, which clears the request.
    void drawFrame() {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
        cairo_t* cr = cairo_create(surface);
        {
            ui::GraphicsContext context(cr);
            if (auto w = window()) w->draw(context);
        }
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        ui::Window::clearNeedsRedraw();
    }

    ui::BackBuffer host;
};

TEST_P(AtRestTest, AStartedEditorAsksForNoFrameOnceIdle) {
    const RestCase& c = GetParam();
    writeProjectFile(documentPath("Alpha1.Wiremark"), "Alpha", 2);
    saveStateForNextRun([&](StateManager& s) {
        s.currentProjectId = "Alpha1.Wiremark";
        s.currentProjectIndex = 0;
        s.appViewState = c.saved;
        s.hasSeenSplashForVersion = kAppVersion;
        s.hasDoneFileMgmt = true;
    });
    if (c.withFile) {
        start(writeProjectFile(home() + "/in/Mail.Wiremark", "Received"));
    } else {
        start();
    }
    runFor(5);  // whatever the start scheduled has run
    ASSERT_TRUE(vc().modes->hasRestoredMode);
    if (c.play) {
        window()->layoutIfNeeded();
        ASSERT_TRUE(vc().presentationModeButton->view());
        tapView(*vc().presentationModeButton->view());
        runFor(5);
        ASSERT_EQ(state().appViewState, AppViewState::Presentation);
    }
    EXPECT_FALSE(vc().loadingIndicator->isAnimating());
    drawFrame();
    host.paint(*window());
    for (int second = 0; second < 3; ++second) {
        runFor(1);
        EXPECT_FALSE(ui::Window::needsRedraw()) << "after " << second + 1 << " s at rest";
        EXPECT_TRUE(window()->damage().isEmpty()) << "after " << second + 1 << " s at rest";
        EXPECT_TRUE(host.paint(*window()).empty()) << "after " << second + 1 << " s at rest";
        drawFrame();
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, AtRestTest,
                         ::testing::Values(RestCase{"ProjectView", AppViewState::ProjectView, false},
                                           RestCase{"PageView", AppViewState::PageView, false},
                                           RestCase{"PresentationAsPageView", AppViewState::Presentation,
                                                    false},
                                           RestCase{"ProjectViewWithAFile", AppViewState::ProjectView, true},
                                           RestCase{"PageViewWithAFile", AppViewState::PageView, true},
                                           RestCase{"Presentation", AppViewState::PageView, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wm::testing
