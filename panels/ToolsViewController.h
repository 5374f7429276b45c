#pragma once
// The Tools panel of the shared popover: the newsletter sign-up, the two export menus, the
// tutorials, the page deletion, the theme sheet and the quick help. Each button forwards to the
// editor after closing the popover, so that what it opens shows over the editor alone.

#include <memory>
#include <vector>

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

    std::shared_ptr<ui::Button> registerButton;  // "Newsletter"
    void registerButtonClicked();

    // ---- Export: the two export menus ----
    std::shared_ptr<ui::Button> exportProjectButton;  // "Export Project"
    std::shared_ptr<ui::Button> exportButton;         // "Export Page"
    void exportProjectButtonClicked();
    void exportButtonClicked();
    // ---- end of export ----

    std::shared_ptr<ui::Button> tutorialsButton;  // "Tutorials"
    void tutorialsButtonClicked();

    // Asks before deleting the current page.
    std::shared_ptr<ui::Button> deleteButton;  // "Delete Page"
    void deleteButtonClicked();

    std::shared_ptr<ui::Button> themeButton;  // "Theme"
    void themeButtonClicked();

    std::shared_ptr<ui::Button> helpButton;  // "Help"
    void helpButtonClicked();

    // Top to bottom, as the panel shows them.
    std::vector<std::shared_ptr<ui::Button>> buttons() const;

  private:
    void buildExportButtons();
    void addExportButtons(ui::View& root);
    void dismissPopover();
    // Closes the popover, then runs the editor's command.
    void forward(void (ElementHost::*command)());
};

}  // namespace wm
