#include "app/VGAOutManager.h"

#include "app/WiremarkAppDelegate.h"
#include "platform/views/ImageView.h"
#include "platform/views/Screen.h"
#include "platform/views/Window.h"

namespace wm {

namespace {

// Stands where the tablet's textured scroll-view pattern would: a dark slate behind the page.
const ui::Color kExternalBackground = ui::Color::rgba(0.25f, 0.27f, 0.30f, 1);

void makeMainWindowKey() {
    WiremarkAppDelegate* delegate = WiremarkAppDelegate::current();
    if (delegate && delegate->window) delegate->window->makeKeyAndVisible();
}

}  // namespace

bool VGAOutManager::setupVGAOutput() {
    const auto screens = ui::Screen::screens();
    if (screens.size() < 2) {
        shouldDisplayVGA = false;
        return false;
    }
    const ui::ScreenPtr& screen = screens[1];
    // A screen that offers no mode has no size to show a page at: it is left alone.
    if (!screen || screen->availableModes().empty()) {
        shouldDisplayVGA = false;
        return false;
    }
    for (const ui::ScreenMode& mode : screen->availableModes()) screenSize = mode.size;
    screen->setCurrentMode(screen->availableModes().back());
    if (screenSize.width <= 0 || screenSize.height <= 0) {
        shouldDisplayVGA = false;
        return false;
    }

    // Set up anew: anything left from before goes first.
    if (externalImgView) externalImgView->removeFromSuperview();
    if (externalView) externalView->removeFromSuperview();

    externalView = std::make_shared<ui::View>(ui::Rect{{0, 0}, screenSize});
    externalView->setBackgroundColor(kExternalBackground);
    externalImgView =
        std::make_shared<ui::ImageView>(ui::Rect{50, 50, screenSize.width - 100, screenSize.height - 100});
    externalImgView->setBackgroundColor(ui::Color::clear());
    externalImgView->setContentMode(ui::ContentMode::ScaleAspectFit);
    externalView->addSubview(externalImgView);

    externalWindow = std::make_shared<ui::Window>(ui::Rect{{0, 0}, screenSize});
    externalWindow->setScreen(screen);
    externalWindow->makeKeyAndVisible();
    externalWindow->addSubview(externalView);
    // The external screen only shows: touches and typing stay with the device's own window.
    makeMainWindowKey();

    shouldDisplayVGA = true;
    return true;
}

void VGAOutManager::sendImgToVGADisplay(const ui::ImagePtr& image) {
    if (ui::Screen::screens().size() < 2) return;
    if (!shouldDisplayVGA || !externalImgView || !image) return;
    externalImgView->setImage(image);
    const ui::Size size = image->size();
    externalImgView->setFrame({(screenSize.width - size.width) / 2, (screenSize.height - size.height) / 2,
                               size.width, size.height});
}

void VGAOutManager::tearDownVGAOutput() {
    const bool wasUp = shouldDisplayVGA || externalView || externalImgView || externalWindow;
    if (externalImgView) externalImgView->removeFromSuperview();
    if (externalView) externalView->removeFromSuperview();
    if (externalWindow) externalWindow->setHidden(true);
    externalImgView.reset();
    externalView.reset();
    externalWindow.reset();
    shouldDisplayVGA = false;
    if (wasUp) makeMainWindowKey();
}

}  // namespace wm
