#include "panels/ToolsViewController.h"

#include "model/ElementHost.h"
#include "platform/views/PopoverController.h"

namespace wm {

void ToolsViewController::deleteButtonClicked() {
    if (!mainViewController) return;
    mainViewController->deletePageButtonClick();
    if (ui::PopoverController* popover = mainViewController->sharedPopover())
        popover->dismissPopoverAnimated(true);
}

}  // namespace wm
