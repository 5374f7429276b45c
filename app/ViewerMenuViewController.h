#pragma once
// The small viewer menu (sign-up and tutorials). Nothing in the editor shows it; the controller
// makes it at start-up and links it back.

#include "platform/views/ViewController.h"

namespace wm {

class WiremarkViewController;

class ViewerMenuViewController : public ui::ViewController {
  public:
    ViewerMenuViewController() { contentSizeForViewInPopover = {200, 88}; }

    WiremarkViewController* mainViewController = nullptr;  // outlives the menu
};

}  // namespace wm
