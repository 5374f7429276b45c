#include "panels/ToolsViewController.h"

#include <string>

#include "model/ElementHost.h"
#include "platform/views/PopoverController.h"

namespace wm {

namespace {

constexpr float kButtonHeight = 44;

std::shared_ptr<ui::Button> panelButton(float y, const std::string& title) {
    auto button = std::make_shared<ui::Button>(
        ui::Rect{0, y, ToolsViewController::kPopoverSize.width, kButtonHeight}, ui::ButtonType::RoundedRect);
    button->setTitle(title);
    return button;
}

}  // namespace

ToolsViewController::ToolsViewController() {
    buildExportButtons();
    deleteButton = panelButton(2 * kButtonHeight, "Delete Page");
    deleteButton->addTarget(
        this, [this](ui::Control&, const ui::Event*) { deleteButtonClicked(); },
        ui::ControlEventTouchUpInside);
}

void ToolsViewController::loadView() {
    auto root = std::make_shared<ui::View>(ui::Rect{{0, 0}, kPopoverSize});
    addExportButtons(*root);
    root->addSubview(deleteButton);
    setView(root);
}

void ToolsViewController::setPopoverSize(ui::PopoverController& popover) const {
    popover.setPopoverContentSize(kPopoverSize, false);
}

void ToolsViewController::dismissPopover() {
    ui::PopoverController* popover = mainViewController ? mainViewController->sharedPopover() : nullptr;
    if (popover) popover->dismissPopoverAnimated(true);
}

// ---- Export: the two export menus ----

void ToolsViewController::buildExportButtons() {
    exportProjectButton = panelButton(0, "Export Project");
    exportButton = panelButton(kButtonHeight, "Export Page");
    exportProjectButton->addTarget(
        this, [this](ui::Control&, const ui::Event*) { exportProjectButtonClicked(); },
        ui::ControlEventTouchUpInside);
    exportButton->addTarget(
        this, [this](ui::Control&, const ui::Event*) { exportButtonClicked(); },
        ui::ControlEventTouchUpInside);
}

void ToolsViewController::addExportButtons(ui::View& root) {
    root.addSubview(exportProjectButton);
    root.addSubview(exportButton);
}

// The popover closes first: the menu then shows over the editor alone.
void ToolsViewController::exportProjectButtonClicked() {
    ElementHost* editor = mainViewController;
    dismissPopover();
    if (editor) editor->exportProjectButtonClicked();
}

void ToolsViewController::exportButtonClicked() {
    ElementHost* editor = mainViewController;
    dismissPopover();
    if (editor) editor->exportPageButtonClicked();
}

// ---- end of export ----

void ToolsViewController::deleteButtonClicked() {
    ElementHost* editor = mainViewController;
    dismissPopover();
    if (editor) editor->deletePageButtonClick();
}

}  // namespace wm
