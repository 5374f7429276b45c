#include "panels/CanvasSizeViewController.h"

#include "platform/views/PopoverController.h"

namespace wm {

// There are no controls to fill yet.
void CanvasSizeViewController::loadPageValues() {}

void CanvasSizeViewController::setPopoverSize(ui::PopoverController& popover) const {
    popover.setPopoverContentSize(kPopoverSize, false);
}

}  // namespace wm
