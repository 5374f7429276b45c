// The editor's entry point: hands the window host a factory of the application delegate, which
// builds the window and the main controller when launching.

#include <memory>

#include "app/WiremarkAppDelegate.h"
#include "platform/host/sdl/WindowHost.h"

int main(int argc, char** argv) {
    return ui::WindowHost::main([] { return std::make_shared<wm::WiremarkAppDelegate>(); }, argc, argv);
}
