#pragma once
// The Edit panel of the shared popover. So far only its cut, copy and paste buttons, which the
// editor enables and disables as the selection and the clipboard change.

#include <memory>

#include "platform/views/Button.h"
#include "platform/views/ViewController.h"

namespace wm {

class ElementHost;

class EditOptionsViewController : public ui::ViewController {
  public:
    EditOptionsViewController();

    ElementHost* mainViewController = nullptr;  // outlives the panel
    std::shared_ptr<ui::Button> cutButton;
    std::shared_ptr<ui::Button> copyButton;
    std::shared_ptr<ui::Button> pasteButton;
};

}  // namespace wm
