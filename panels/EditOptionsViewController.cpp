/*
 * Shows four stacked buttons and passes each tap to the editor through mainViewController, then
 * closes the popover they share. The constructor makes and wires the buttons, and loadView only
 * places them, so the editor can enable or disable them before the panel is first shown. While
 * mainViewController is null a tap has no effect, since both the action and the closing go through
 * it.
 */
#include "panels/EditOptionsViewController.h"

#include "model/ElementHost.h"
#include "model/Page.h"
#include "platform/views/PopoverController.h"

namespace wm {
namespace {

// Four buttons of 44 fill the panel's height of 176 exactly, so changing this height or adding a
// button means changing kPopoverSize too.
constexpr float kButtonHeight = 44;

std::shared_ptr<ui::Button> panelButton(float y, const std::string& title) {
    auto button = std::make_shared<ui::Button>(
        ui::Rect{0, y, EditOptionsViewController::kPopoverSize.width, kButtonHeight},
        ui::ButtonType::RoundedRect);
    button->setTitle(title);
    return button;
}

}  // namespace

EditOptionsViewController::EditOptionsViewController()
    : cutButton(panelButton(0, "Cut")),
      copyButton(panelButton(kButtonHeight, "Copy")),
      pasteButton(panelButton(2 * kButtonHeight, "Paste")),
      resetZoom(panelButton(3 * kButtonHeight, "Reset Zoom")) {
    // Nothing is selected or on the clipboard at start.
    cutButton->setEnabled(false);
    copyButton->setEnabled(false);
    pasteButton->setEnabled(false);
    // The member pointer is captured by value, because wire's own parameters are gone by the time
    // a tap arrives.
    const auto wire = [this](const std::shared_ptr<ui::Button>& button,
                             void (EditOptionsViewController::*action)()) {
        button->addTarget(
            this, [this, action](ui::Control&, const ui::Event*) { (this->*action)(); },
            ui::ControlEventTouchUpInside);
    };
    wire(cutButton, &EditOptionsViewController::cutButtonClicked);
    wire(copyButton, &EditOptionsViewController::copyButtonClicked);
    wire(pasteButton, &EditOptionsViewController::pasteButtonClicked);
    wire(resetZoom, &EditOptionsViewController::resetZoomButtonClicked);
}

void EditOptionsViewController::loadView() {
    auto root = std::make_shared<ui::View>(ui::Rect{{0, 0}, kPopoverSize});
    for (const auto& button : {cutButton, copyButton, pasteButton, resetZoom}) root->addSubview(button);
    setView(root);
}

void EditOptionsViewController::setPopoverSize(ui::PopoverController& popover) const {
    popover.setPopoverContentSize(kPopoverSize, false);
}

void EditOptionsViewController::cutButtonClicked() {
    if (mainViewController) mainViewController->cutButtonClicked();
    dismissPopover();
}

void EditOptionsViewController::copyButtonClicked() {
    if (mainViewController) mainViewController->copyButtonClicked();
    dismissPopover();
}

void EditOptionsViewController::pasteButtonClicked() {
    if (mainViewController) mainViewController->pasteButtonClicked();
    dismissPopover();
}

void EditOptionsViewController::resetZoomButtonClicked() {
    if (mainViewController) {
        // Zoom and place are set on the page before the editor is asked to reposition, so that it
        // works from the new values. With no page the editor is still asked.
        if (PagePtr page = mainViewController->currentPage()) {
            page->pageScale = 0.75f;
            page->position = {10, 38};
        }
        mainViewController->adjustCanvasPosition();
    }
    dismissPopover();
}

// Each handler calls this last and the popover is looked up only now, so if there is none by then
// the tap simply ends.
void EditOptionsViewController::dismissPopover() {
    ui::PopoverController* popover = mainViewController ? mainViewController->sharedPopover() : nullptr;
    if (popover) popover->dismissPopoverAnimated(true);
}

}  // namespace wm
