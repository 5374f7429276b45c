/*
 * A touch that ends on the view toggles the palette by its isShowing flag, then clears the
 * controller's pinch and pan flags, whichever way it slid.
 */
#include "canvas/ElementPaletteView.h"

#include "app/WiremarkViewController.h"
#include "canvas/ElementPalette.h"

namespace wm {

void ElementPaletteView::touchesEnded(const ui::TouchSet&, const ui::Event&) {
    if (!palette) return;
    if (palette->isShowing) {
        palette->slideOutPalette();
    } else {
        palette->slideInPalette();
    }
    if (WiremarkViewController* vc = palette->mainViewController) {
        vc->isPinchingPage = false;
        vc->isPanningPageView = false;
    }
}

}  // namespace wm
