#include "canvas/PageView.h"

namespace wm {

PageView::PageView(ui::Rect frame) : ui::View(frame) {}

}  // namespace wm
