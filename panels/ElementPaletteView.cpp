/*
 * Flips the palette between open and closed by its isShowing flag, then clears the editor's pinch
 * and pan flags in either case.
 */
#include "panels/ElementPaletteView.h"

#include "model/ElementHost.h"
#include "panels/ElementPalette.h"

namespace wm {

void ElementPaletteView::touchesEnded(const ui::TouchSet&, const ui::Event&) {
    if (!palette) return;
    if (palette->isShowing) {
        palette->slideOutPalette();
    } else {
        palette->slideInPalette();
    }
    if (ElementHost* editor = palette->mainViewController) {
        editor->isPinchingPage = false;
        editor->isPanningPageView = false;
    }
}

}  // namespace wm
