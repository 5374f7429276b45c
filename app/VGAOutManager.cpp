#include "app/VGAOutManager.h"

#include "app/WiremarkAppDelegate.h"
#include "platform/views/ImageView.h"
#include "platform/views/Window.h"

namespace wm {

bool VGAOutManager::setupVGAOutput() {
    // Mirroring to a second screen is not offered yet: presentation uses the main screen alone.
    shouldDisplayVGA = false;
    return false;
}

void VGAOutManager::sendImgToVGADisplay(const ui::ImagePtr& image) {
    if (!shouldDisplayVGA || !externalImgView) return;
    externalImgView->setImage(image);
}

void VGAOutManager::tearDownVGAOutput() {
    const bool wasUp = shouldDisplayVGA || externalView || externalImgView || externalWindow;
    if (externalImgView) externalImgView->removeFromSuperview();
    if (externalView) externalView->removeFromSuperview();
    externalImgView.reset();
    externalView.reset();
    externalWindow.reset();
    shouldDisplayVGA = false;
    if (!wasUp) return;
    WiremarkAppDelegate* delegate = WiremarkAppDelegate::current();
    if (delegate && delegate->window) delegate->window->makeKeyAndVisible();
}

}  // namespace wm
