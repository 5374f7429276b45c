#pragma once
// The external display that mirrors the presented page. So far only what start-up and the life
// cycle need: the fields, a set-up that finds no display to use, and a tear-down that is safe to
// run any number of times, with or without a display set up.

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

    // True when the external display is set up and in use.
    bool setupVGAOutput();
    void sendImgToVGADisplay(const ui::ImagePtr& image);
    // Takes the display down and makes the main window key again; nothing when none is up.
    void tearDownVGAOutput();
};

}  // namespace wm
