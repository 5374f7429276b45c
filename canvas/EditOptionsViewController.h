#pragma once
// The Edit panel of the shared popover. So far only what start-up needs: the controller makes it,
// links it back and disables its paste button when a page view is loaded.

#include <memory>

#include "platform/views/Button.h"
#include "platform/views/ViewController.h"

namespace wm {

class WiremarkViewController;

class EditOptionsViewController : public ui::ViewController {
  public:
    EditOptionsViewController();

    WiremarkViewController* mainViewController = nullptr;  // outlives the panel
    std::shared_ptr<ui::Button> pasteButton;
};

}  // namespace wm
