#pragma once
// The start of the application delegate: it holds the main view controller, the way in for the
// objects that have no link of their own to it (projects, pages, the project store). The
// start-up code completes it with the launch steps and the life-cycle handlers.

#include <memory>

#include "platform/views/ApplicationDelegate.h"

namespace wm {

class WiremarkViewController;

class WiremarkAppDelegate : public ui::ApplicationDelegate {
  public:
    std::shared_ptr<WiremarkViewController> viewController;

    // The shared application's delegate when it is ours, else nullptr.
    static WiremarkAppDelegate* current();
};

// The main view controller through the current delegate; nullptr when there is none (tests of
// the document model alone, or before the controller exists).
WiremarkViewController* mainViewController();

}  // namespace wm
