// The editor's entry point: hands the window host the application delegate to run.

#include <memory>

#include "platform/host/sdl/WindowHost.h"
#include "platform/views/Application.h"
#include "platform/views/ApplicationDelegate.h"
#include "platform/views/Window.h"

namespace {

// Shows an empty window until the editor's own delegate takes its place.
class EmptyDelegate : public ui::ApplicationDelegate {
  public:
    bool applicationDidFinishLaunchingWithOptions(ui::Application&, const ui::LaunchOptions&) override {
        window_ = std::make_shared<ui::Window>();
        window_->setBackgroundColor(ui::Color::white(0.9f));
        window_->makeKeyAndVisible();
        return true;
    }

  private:
    std::shared_ptr<ui::Window> window_;
};

}  // namespace

int main(int argc, char** argv) {
    return ui::WindowHost::main([] { return std::make_shared<EmptyDelegate>(); }, argc, argv);
}
