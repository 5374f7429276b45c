// A small program for checking the window host under a virtual display: it shows a known view
// tree and adds a line to the file named by $WM_HOST_REPORT for each touch that reaches one of
// its views, "shown" once its first frame is on the display and "terminated" when the
// application terminates, so that the driving script waits on what happened, not on time.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/base/Format.h"
#include "platform/base/RunLoop.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/host/sdl/WindowHost.h"
#include "platform/views/Application.h"
#include "platform/views/ApplicationDelegate.h"
#include "platform/views/Label.h"
#include "platform/views/Touch.h"
#include "platform/views/View.h"
#include "platform/views/Window.h"

namespace {

// Each line goes out at once: the script reads the file while the program runs.
void report(const std::string& line) {
    const char* path = std::getenv("WM_HOST_REPORT");
    if (!path) return;
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}

class RecordingView : public ui::View {
  public:
    void touchesBegan(const ui::TouchSet& touches, const ui::Event&) override { note("began", touches); }
    void touchesMoved(const ui::TouchSet& touches, const ui::Event&) override { note("moved", touches); }
    void touchesEnded(const ui::TouchSet& touches, const ui::Event&) override { note("ended", touches); }
    void drawRect(ui::GraphicsContext& ctx, ui::Rect rect) override {
        ui::View::drawRect(ctx, rect);
        if (drawn_) return;
        drawn_ = true;
        // The host shows a frame after drawing it; the next turn of the loop comes after that.
        ui::performAfterDelay(0, [] { report("shown"); });
    }

  private:
    void note(const char* phase, const ui::TouchSet& touches) {
        for (const auto& t : touches) {
            ui::Point p = t->locationInView(this);
            report(ui::stringWithFormat("%s %0.0f %0.0f", phase, p.x, p.y));
        }
    }
    bool drawn_ = false;
};

class CheckDelegate : public ui::ApplicationDelegate {
  public:
    bool applicationDidFinishLaunchingWithOptions(ui::Application&,
                                                  const ui::LaunchOptions& options) override {
        window_ = std::make_shared<ui::Window>();
        window_->setBackgroundColor(ui::Color::whiteColor());
        auto target = std::make_shared<RecordingView>();
        target->setFrame(ui::Rect(100, 100, 300, 200));
        target->setBackgroundColor(ui::Color::red());
        window_->addSubview(target);
        auto label = std::make_shared<ui::Label>();
        label->setFrame(ui::Rect(500, 100, 400, 40));
        label->setText(options.url ? "Opened " + *options.url : "Window host check");
        window_->addSubview(label);
        auto corner = std::make_shared<ui::View>();
        corner->setFrame(ui::Rect(600, 400, 200, 200));
        corner->setBackgroundColor(ui::Color::blue());
        corner->layer()->setCornerRadius(40);
        window_->addSubview(corner);
        window_->makeKeyAndVisible();
        return true;
    }

    void applicationWillTerminate(ui::Application&) override { report("terminated"); }

  private:
    std::shared_ptr<ui::Window> window_;
};

}  // namespace

int main(int argc, char** argv) {
    return ui::WindowHost::main([] { return std::make_shared<CheckDelegate>(); }, argc, argv);
}
