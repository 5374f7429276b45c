/*
 * Runs the application's life as three flags, launched, active and terminated, and passes each
 * accepted change on to the delegate. Launch has to come first, since activation, termination,
 * memory warnings and URLs are ignored before it, and they are ignored again after termination.
 * Windows are held weakly and listed once they become key; a device turn goes through that list.
 * Files reach the delegate as percent-encoded file URLs, which the two conversion functions at the
 * end write and read.
 */
#include "platform/views/Application.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/base/Log.h"
#include "platform/views/ApplicationDelegate.h"
#include "platform/views/Screen.h"
#include "platform/views/ViewController.h"
#include "platform/views/Window.h"

namespace ui {

namespace {

std::shared_ptr<Application>& instance() {
    static std::shared_ptr<Application> app;
    return app;
}

}  // namespace

Application::~Application() = default;

Application& Application::shared() {
    auto& app = instance();
    if (!app) {
        app = std::make_shared<Application>();
        Screen::mainScreen()->setInterfaceOrientation(app->statusBarOrientation_);
    }
    return *app;
}

void Application::resetShared() {
    // Moved out first: what the old application's parts do while they go must not reach it.
    auto old = std::move(instance());
    instance().reset();
    // A destructor that calls shared() here gets a newly made application, which then stays the
    // shared one.
    old.reset();
}

void Application::launch(std::shared_ptr<ApplicationDelegate> delegate,
                         std::optional<std::string> launchFile) {
    if (launched_) {
        log("Application: launched twice; the second launch is ignored");
        return;
    }
    launched_ = true;
    delegate_ = std::move(delegate);
    LaunchOptions options;
    if (launchFile) {
        options.url = pathForFileURL(*launchFile) ? *launchFile : fileURLForPath(*launchFile);
    }
    // The local copy keeps the delegate alive through the call even if the call replaces it.
    if (auto d = delegate_) d->applicationDidFinishLaunchingWithOptions(*this, options);
    becomeActive();
}

void Application::becomeActive() {
    if (!launched_ || terminated_ || active_) return;
    active_ = true;
    if (auto d = delegate_) d->applicationDidBecomeActive(*this);
}

void Application::resignActive() {
    if (!active_) return;
    active_ = false;
    if (auto d = delegate_) d->applicationWillResignActive(*this);
}

void Application::terminate() {
    if (!launched_ || terminated_) return;
    // The flags change before the delegate is told, so a nested terminate or becomeActive does
    // nothing. applicationWillResignActive is not sent on this path.
    terminated_ = true;
    active_ = false;
    if (auto d = delegate_) d->applicationWillTerminate(*this);
}

void Application::memoryWarning() {
    if (!launched_ || terminated_) return;
    if (auto d = delegate_) d->applicationDidReceiveMemoryWarning(*this);
    ViewController::sendMemoryWarningToAll();
}

bool Application::openURL(const std::string& url) {
    if (!launched_ || terminated_) return false;
    auto d = delegate_;
    return d && d->applicationHandleOpenURL(*this, url);
}

bool Application::openFile(const std::string& path) { return openURL(fileURLForPath(path)); }

void Application::setDeviceOrientation(int orientation) {
    if (orientation < 1 || orientation > 4) return;
    deviceOrientation_ = orientation;
    // windows() returns strong references in a list of its own, so a window may be added or
    // released during the turn without upsetting the loop.
    for (auto& w : windows()) {
        if (w->screen() == Screen::mainScreen() && !w->hidden()) {
            w->rotateToInterfaceOrientation(orientation, kRotationDuration);
        }
    }
}

void Application::setStatusBarOrientation(int orientation) {
    statusBarOrientation_ = orientation;
    Screen::mainScreen()->setInterfaceOrientation(orientation);
}

std::vector<std::shared_ptr<Window>> Application::windows() const {
    std::vector<std::shared_ptr<Window>> out;
    for (const auto& w : windows_) {
        if (auto s = w.lock()) out.push_back(s);
    }
    return out;
}

void Application::windowDidBecomeKey(const std::shared_ptr<Window>& window) {
    keyWindow_ = window;
    // windows() just skips dead entries; this is where they leave the list. A window that becomes
    // key again keeps its old place.
    std::erase_if(windows_, [](const auto& w) { return w.expired(); });
    bool known =
        std::any_of(windows_.begin(), windows_.end(), [&](const auto& w) { return w.lock() == window; });
    if (!known) windows_.push_back(window);
}

std::string Application::fileURLForPath(const std::string& path) {
    std::string absolute = std::filesystem::absolute(path).lexically_normal().string();
    static const char* hex = "0123456789ABCDEF";
    std::string url = "file://";
    // Unsigned bytes keep isalnum within its valid range and the shift within the table: a space,
    // 0x20, gives hex[2] and hex[0], so "%20".
    for (unsigned char c : absolute) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

std::optional<std::string> Application::pathForFileURL(const std::string& url) {
    const std::string scheme = "file://";
    if (url.size() < scheme.size()) return std::nullopt;
    for (size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return std::nullopt;
    }
    std::string rest = url.substr(scheme.size());
    if (rest.rfind("localhost/", 0) == 0) rest = rest.substr(9);
    if (rest.empty() || rest[0] != '/') return std::nullopt;
    auto hexValue = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        int hi = -1, lo = -1;
        // An escape needs two hex digits after the percent sign; otherwise the sign is copied as
        // it stands, so "50%" and "%zz" come through unchanged.
        if (rest[i] == '%' && i + 2 < rest.size()) hi = hexValue(rest[i + 1]), lo = hexValue(rest[i + 2]);
        if (hi >= 0 && lo >= 0) {
            path += static_cast<char>(hi * 16 + lo);
            i += 2;
            continue;
        }
        path += rest[i];
    }
    return path;
}

}  // namespace ui
