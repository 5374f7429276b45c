#pragma once
// The window host: runs the application in one SDL2 window of the main screen's size.
//
// The mouse is one finger; with Shift held a drag is a two-finger pan, with Ctrl held a vertical
// drag is a pinch, and the wheel pinches around the pointer. Typed text goes to the first
// responder; Backspace and Return are its delete and return keys. F5 turns the device to the next
// interface orientation. A file dropped on the window or named on the command line is handed to
// the application as an opened file. SIGTERM, SIGINT and closing the window resign and terminate
// the application, so that it saves, before the process exits.
//
// Options: `--screenshot PATH` writes what the window shows as a PNG when the host stops;
// `--exit-after SECONDS` stops the host after that long (for checks under a virtual display);
// `--second-display[=WIDTHxHEIGHT]`, or `WIREMARK_SECOND_DISPLAY=WIDTHxHEIGHT` in the environment,
// connects a second screen and shows what the application puts on it in a second window.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Geometry.h"

namespace ui {

class ApplicationDelegate;

struct WindowHostOptions {
    std::optional<std::string> launchFile;
    std::optional<std::string> screenshotPath;
    double exitAfterSeconds = 0;  // 0: run until closed
    std::optional<Size> secondDisplaySize;
};

class WindowHost {
  public:
    using DelegateFactory = std::function<std::shared_ptr<ApplicationDelegate>()>;

    // Parses the command line into options; unknown flags are reported and give nullopt.
    static std::optional<WindowHostOptions> parseArguments(int argc, char** argv);
    // Runs until the window closes or a termination signal arrives; returns the exit code.
    static int run(const DelegateFactory& makeDelegate, const WindowHostOptions& options);
    static int main(const DelegateFactory& makeDelegate, int argc, char** argv);
};

}  // namespace ui
