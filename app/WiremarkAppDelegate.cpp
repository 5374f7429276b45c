#include "app/WiremarkAppDelegate.h"

#include "app/WiremarkViewController.h"
#include "platform/views/Application.h"

namespace wm {

WiremarkAppDelegate* WiremarkAppDelegate::current() {
    return dynamic_cast<WiremarkAppDelegate*>(ui::Application::shared().delegate().get());
}

WiremarkViewController* mainViewController() {
    WiremarkAppDelegate* delegate = WiremarkAppDelegate::current();
    return delegate ? delegate->viewController.get() : nullptr;
}

}  // namespace wm
