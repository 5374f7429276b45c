#pragma once
// The element palette at the right edge of the page editor: a panel that slides open, closed or
// off screen, holding four categories as an accordion (one open, the others collapsed to their
// header bands), each a column of palette buttons.

#include <memory>
#include <vector>

#include "model/Page.h"
#include "panels/ElementPaletteView.h"
#include "panels/PaletteCategory.h"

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

    // The themed background and its frame for an orientation; the palette's place stays.
    void layoutForOrientation(bool portrait);
    // The categories as an accordion in a panel of this height (704 or 960).
    void layoutCategories(float H);
    // Open or closed as it was, full height for the orientation.
    void placeForOrientation(bool portrait);
    // Before the start-up restore slides it in.
    void placeOffScreen();

    ElementPaletteCategoryView* category(PaletteCategory c) const;
    // 704 in landscape, 960 in portrait.
    float panelHeight() const;

  private:
    // Left edges, landscape then portrait: open, closed to a sliver of it, hidden.
    struct Place {
        float landscape;
        float portrait;
        float x(bool portrait) const { return portrait ? this->portrait : landscape; }
    };
    static constexpr Place kOpen{900, 644};
    static constexpr Place kClosed{997, 741};
    static constexpr Place kHidden{1100, 1100};

    bool landscape() const;
    void slideTo(Place place);
};

}  // namespace wm
