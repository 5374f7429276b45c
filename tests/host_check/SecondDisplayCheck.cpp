// A small program for checking the window host's second display under a virtual display: each
// touch that ends on its main window puts a green window on the second screen, or takes it away
// again, and adds a line to the file named by $WM_HOST_REPORT ("shown" once the first frame is
// on the display, "second up W H", "second down", "no second screen").

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/base/Format.h"
#include "platform/base/RunLoop.h"
#include "platform/host/sdl/WindowHost.h"
#include "platform/views/Application.h"
#include "platform/views/ApplicationDelegate.h"
#include "platform/views/Screen.h"
#include "platform/views/Touch.h"
#include "platform/views/View.h"
#include "platform/views/Window.h"

namespace {

void report(const std::string& line) {
    const char* path = std::getenv("WM_HOST_REPORT");
    if (!path) return;
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}

class ToggleView : public ui::View {
  public:
    void touchesEnded(const ui::TouchSet&, const ui::Event&) override { toggle(); }
    void drawRect(ui::GraphicsContext& ctx, ui::Rect rect) override {
        ui::View::drawRect(ctx, rect);
        if (drawn_) return;
        drawn_ = true;
        ui::performAfterDelay(0, [] { report("shown"); });
    }

  private:
    void toggle() {
        if (external_) {
            external_->setHidden(true);
            external_.reset();
            report("second down");
            return;
        }
        const auto screens = ui::Screen::screens();
        if (screens.size() < 2) {
            report("no second screen");
            return;
        }
        auto main = ui::Application::shared().keyWindow();
        external_ = std::make_shared<ui::Window>();
        external_->setScreen(screens[1]);
        external_->setBackgroundColor(ui::Color::rgba(0, 1, 0));
        external_->makeKeyAndVisible();
        if (main) main->makeKeyAndVisible();
        const ui::Size size = external_->bounds().size;
        report(ui::stringWithFormat("second up %0.0f %0.0f", size.width, size.height));
    }

    bool drawn_ = false;
    std::shared_ptr<ui::Window> external_;
};

class CheckDelegate : public ui::ApplicationDelegate {
  public:
    bool applicationDidFinishLaunchingWithOptions(ui::Application&, const ui::LaunchOptions&) override {
        window_ = std::make_shared<ui::Window>();
        window_->setBackgroundColor(ui::Color::whiteColor());
        auto target = std::make_shared<ToggleView>();
        target->setFrame(ui::Rect(100, 100, 300, 200));
        target->setBackgroundColor(ui::Color::red());
        window_->addSubview(target);
        window_->makeKeyAndVisible();
        return true;
    }

  private:
    std::shared_ptr<ui::Window> window_;
};

}  // namespace

int main(int argc, char** argv) {
    return ui::WindowHost::main([] { return std::make_shared<CheckDelegate>(); }, argc, argv);
}
