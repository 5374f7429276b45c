#pragma once
// The one application object: its delegate, its windows, the first responder and the interface
// orientation. A host (the window host, the headless host, the test harness) drives it:
//
//   auto& app = ui::Application::shared();
//   app.launch(delegate, launchFile);   // didFinishLaunching, then didBecomeActive
//   ... run ui::RunLoop::main(), feed touches to app.keyWindow()->sendTouches(...) ...
//   app.openFile(path);                 // a file dropped or handed over while running
//   app.setDeviceOrientation(1);        // the device turned: the root controller may rotate
//   app.terminate();                    // willTerminate
//
// Application::resetShared() gives tests a fresh one.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/views/Responder.h"

namespace ui {

class ApplicationDelegate;
class Window;

class Application : public Responder {
  public:
    Application() = default;
    ~Application() override;

    static Application& shared();
    // Drops the shared application (its delegate, windows and first responder go with it).
    static void resetShared();

    // Seconds the interface takes to turn.
    static constexpr double kRotationDuration = 0.4;

    std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

    bool networkActivityIndicatorVisible = false;

    // Host calls. launchFile is a path or a file URL.
    void launch(std::shared_ptr<ApplicationDelegate> delegate, std::optional<std::string> launchFile = {});
    void becomeActive();
    void resignActive();
    void terminate();
    void memoryWarning();
    // Hands a file to the delegate as a file URL; false when nobody took it.
    bool openFile(const std::string& path);
    bool openURL(const std::string& url);

    bool isLaunched() const { return launched_; }
    bool isActive() const { return active_; }
    bool isTerminated() const { return terminated_; }

    // Interface orientations 1 portrait, 2 upside down, 3 landscape left, 4 landscape right. The
    // device starts in 3; the interface follows when the root controller accepts.
    int statusBarOrientation() const { return statusBarOrientation_; }
    int deviceOrientation() const { return deviceOrientation_; }
    void setDeviceOrientation(int orientation);

    std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }
    // Windows that have been made key and visible and still exist, oldest first.
    std::vector<std::shared_ptr<Window>> windows() const;

    Responder* firstResponder() const { return firstResponder_.lock().get(); }

    static std::string fileURLForPath(const std::string& path);
    // The path of a file URL, nullopt for any other URL.
    static std::optional<std::string> pathForFileURL(const std::string& url);

  private:
    friend class Responder;
    friend class ViewController;
    friend class Window;
    void setFirstResponder(std::weak_ptr<Responder> responder) { firstResponder_ = std::move(responder); }
    void windowDidBecomeKey(const std::shared_ptr<Window>& window);
    void setStatusBarOrientation(int orientation);

    std::shared_ptr<ApplicationDelegate> delegate_;
    std::weak_ptr<Window> keyWindow_;
    std::vector<std::weak_ptr<Window>> windows_;
    std::weak_ptr<Responder> firstResponder_;
    bool launched_ = false;
    bool active_ = false;
    bool terminated_ = false;
    int statusBarOrientation_ = 3;
    int deviceOrientation_ = 3;
};

}  // namespace ui
