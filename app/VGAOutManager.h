#pragma once
// The external display (any second screen) that mirrors the presented page: a window on the
// second screen with a background view and an image view that shows the page centred at its
// rendered size. Screens that come and go are not watched: the next push finds out.

#include <memory>

#include "platform/base/Geometry.h"
#include "platform/graphics/Image.h"

namespace ui {
class ImageView;
class View;
class Window;
}  // namespace ui

namespace wm {

class WiremarkViewController;

class VGAOutManager {
  public:
    WiremarkViewController* mainViewController = nullptr;  // outlives the manager
    std::shared_ptr<ui::View> externalView;                // only while set up
    std::shared_ptr<ui::ImageView> externalImgView;
    std::shared_ptr<ui::Window> externalWindow;
    bool shouldDisplayVGA = false;
    ui::Size screenSize;

    // True when the external display is set up and in use: there is a second screen and it
    // offers at least one mode (the last in its list is taken).
    bool setupVGAOutput();
    // Nothing when the second screen has gone or the display is not up.
    void sendImgToVGADisplay(const ui::ImagePtr& image);
    // Takes the display down and makes the main window key again; nothing when none is up.
    void tearDownVGAOutput();
};

}  // namespace wm
