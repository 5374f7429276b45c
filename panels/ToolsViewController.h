#pragma once
// The Tools panel of the shared popover. So far only what start-up needs: the controller
// makes it and links it back.

#include "platform/views/ViewController.h"

namespace wm {

class ElementHost;

class ToolsViewController : public ui::ViewController {
  public:
    ElementHost* mainViewController = nullptr;  // outlives the panel
};

}  // namespace wm
