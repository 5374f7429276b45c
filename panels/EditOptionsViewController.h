#pragma once
// The Edit panel of the shared popover: cut, copy and paste of the selection, and a reset of the
// page's zoom and place. Each button forwards to the editor, then closes the popover. The editor
// enables and disables Cut, Copy and Paste as the selection and the clipboard change.

#include <memory>

#include "platform/views/Button.h"
#include "platform/views/ViewController.h"

namespace ui {
class PopoverController;
}

namespace wm {

class ElementHost;

class EditOptionsViewController : public ui::ViewController {
  public:
    static constexpr ui::Size kPopoverSize{200, 176};

    EditOptionsViewController();

    ElementHost* mainViewController = nullptr;  // outlives the panel
    std::shared_ptr<ui::Button> cutButton;
    std::shared_ptr<ui::Button> copyButton;
    std::shared_ptr<ui::Button> pasteButton;
    std::shared_ptr<ui::Button> resetZoom;

    void loadView() override;
    void setPopoverSize(ui::PopoverController& popover) const;

    void cutButtonClicked();
    void copyButtonClicked();
    void pasteButtonClicked();
    // The page goes back to the zoom and place it starts with.
    void resetZoomButtonClicked();

  private:
    void dismissPopover();
};

}  // namespace wm
