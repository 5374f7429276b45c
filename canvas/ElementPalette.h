#pragma once
// The element palette at the right edge of the page editor. So far the panel alone, with its
// themed background, at its frames: built off screen to the right, then slid open, closed or
// hidden. Its categories and buttons are not built yet.

#include <memory>

#include "model/Page.h"

namespace ui {
class ImageView;
class View;
}  // namespace ui

namespace wm {

class WiremarkViewController;

class ElementPalette {
  public:
    // The page is not used: the palette reads the current page through the controller.
    ElementPalette(WiremarkViewController* mainViewController, const PagePtr& page);

    std::shared_ptr<ui::View> paletteView;
    std::shared_ptr<ui::ImageView> bgImgView;
    bool isShowing = false;
    WiremarkViewController* mainViewController = nullptr;  // outlives the palette

    void slideInPalette();
    void slideOutPalette();
    void hidePalette();

  private:
    bool landscape() const;
    void slideTo(float landscapeX, float portraitX);
};

}  // namespace wm
