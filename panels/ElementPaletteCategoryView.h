#pragma once
// One category of the palette's accordion: a header band and, while the category is open, the
// scrolling column of its palette buttons. Touches on the category's own area stop here, so
// they never toggle the panel.

#include <memory>
#include <vector>

#include "panels/PaletteCategory.h"
#include "platform/views/View.h"

namespace ui {
class Button;
class ImageView;
class ScrollView;
}  // namespace ui

namespace wm {

class ElementPalette;
class ElementPaletteButton;

class ElementPaletteCategoryView : public ui::View {
  public:
    explicit ElementPaletteCategoryView(ui::Rect frame);

    std::shared_ptr<ui::ImageView> backgroundImage;
    std::shared_ptr<ui::Button> categoryHeader;
    std::shared_ptr<ui::ScrollView> categoryScrollView;
    ElementPalette* palette = nullptr;  // the palette owns this view and clears the link
    bool isShowing = false;

    void setupViewForCategory(PaletteCategory category);
    // Opens this category and collapses the others.
    void categoryHeaderClick();
    void displayControls();
    void hideControls();

    void createAllPalette() { fillPalette(PaletteCategory::All); }
    void createWebPalette() { fillPalette(PaletteCategory::Web); }
    void createIOSPalette() { fillPalette(PaletteCategory::IOS); }
    void createMarkupPalette() { fillPalette(PaletteCategory::Markup); }

    // The buttons of the column, in order.
    std::vector<std::shared_ptr<ElementPaletteButton>> buttons() const;

    void touchesBegan(const ui::TouchSet&, const ui::Event&) override {}
    void touchesMoved(const ui::TouchSet&, const ui::Event&) override {}
    void touchesEnded(const ui::TouchSet&, const ui::Event&) override {}
    void touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) override {
        touchesEnded(touches, event);
    }

  private:
    // The builders' shared procedure: one button per built class of the category.
    void fillPalette(PaletteCategory category);
};

}  // namespace wm
