#pragma once
// What the application tells its delegate about its life.

#include <optional>
#include <string>

namespace ui {

class Application;

struct LaunchOptions {
    // The file handed over at launch, as a file URL ("file:///..."), or none.
    std::optional<std::string> url;
};

class ApplicationDelegate {
  public:
    virtual ~ApplicationDelegate() = default;

    virtual bool applicationDidFinishLaunchingWithOptions(Application& application,
                                                          const LaunchOptions& options) {
        (void)application, (void)options;
        return true;
    }
    virtual void applicationDidBecomeActive(Application& application) { (void)application; }
    virtual void applicationWillResignActive(Application& application) { (void)application; }
    virtual void applicationWillTerminate(Application& application) { (void)application; }
    virtual void applicationDidReceiveMemoryWarning(Application& application) { (void)application; }
    // A file handed over while running; url is a file URL.
    virtual bool applicationHandleOpenURL(Application& application, const std::string& url) {
        (void)application, (void)url;
        return false;
    }
};

}  // namespace ui
