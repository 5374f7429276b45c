#pragma once
// The Tools panel of the shared popover. So far only its page command: each button forwards to
// the editor, then closes the popover.

#include "platform/views/ViewController.h"

namespace wm {

class ElementHost;

class ToolsViewController : public ui::ViewController {
  public:
    ElementHost* mainViewController = nullptr;  // outlives the panel

    // Asks before deleting the current page.
    void deleteButtonClicked();
};

}  // namespace wm
