#pragma once
// The Tools panel of the shared popover: each button forwards to the editor, then closes the
// popover.

#include <memory>

#include "platform/views/Button.h"
#include "platform/views/ViewController.h"

namespace ui {
class PopoverController;
}

namespace wm {

class ElementHost;

class ToolsViewController : public ui::ViewController {
  public:
    static constexpr ui::Size kPopoverSize{200, 282};

    ToolsViewController();

    ElementHost* mainViewController = nullptr;  // outlives the panel

    void loadView() override;
    void setPopoverSize(ui::PopoverController& popover) const;

    // ---- Export: the two export menus ----
    std::shared_ptr<ui::Button> exportProjectButton;  // "Export Project"
    std::shared_ptr<ui::Button> exportButton;         // "Export Page"
    void exportProjectButtonClicked();
    void exportButtonClicked();
    // ---- end of export ----

    // Asks before deleting the current page.
    std::shared_ptr<ui::Button> deleteButton;  // "Delete Page"
    void deleteButtonClicked();

  private:
    void buildExportButtons();
    void addExportButtons(ui::View& root);
    void dismissPopover();
};

}  // namespace wm
