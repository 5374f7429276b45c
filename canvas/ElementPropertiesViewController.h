#pragma once
// The properties popover of the selected elements. So far only what start-up needs: the
// controller makes it as the first content of its shared popover and links it back.

#include "platform/views/ViewController.h"

namespace wm {

class WiremarkViewController;

class ElementPropertiesViewController : public ui::ViewController {
  public:
    WiremarkViewController* mainViewController = nullptr;  // outlives the panel
};

}  // namespace wm
