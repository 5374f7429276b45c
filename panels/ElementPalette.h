#pragma once
// The element palette at the right edge of the page editor: a panel that slides open, closed or
// off screen, holding four categories as an accordion (one open, the others collapsed to their
// header bands), each a column of palette buttons.

#include <memory>
#include <vector>

#include "panels/ElementPaletteView.h"
#include "panels/PaletteCategory.h"
#include "model/Page.h"

namespace ui {
class ImageView;
}  // namespace ui

namespace wm {

class ElementPaletteCategoryView;
class ElementHost;

class ElementPalette {
  public:
    // The page is not used: templates belong to no page, so a project without pages builds too.
    ElementPalette(ElementHost* mainViewController, const PagePtr& page);
    // Ends any touch under way on its buttons, so that nothing of it stays on the canvas.
    ~ElementPalette();
    ElementPalette(const ElementPalette&) = delete;
    ElementPalette& operator=(const ElementPalette&) = delete;

    std::shared_ptr<ElementPaletteView> paletteView;
    std::vector<std::shared_ptr<ElementPaletteCategoryView>> categoryViews;  // in PaletteCategory order
    std::shared_ptr<ui::ImageView> bgImgView;
    bool isShowing = false;
    ElementHost* mainViewController = nullptr;  // outlives the palette

    void slideInPalette();
    void slideOutPalette();
    void hidePalette();

    ElementPaletteCategoryView* category(PaletteCategory c) const;
    // 704 in landscape, 960 in portrait.
    float panelHeight() const;

  private:
    bool landscape() const;
    void slideTo(float landscapeX, float portraitX);
};

}  // namespace wm
