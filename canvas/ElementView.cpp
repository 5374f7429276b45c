#include "canvas/ElementView.h"

#include <cmath>

namespace wm {

ElementView::ElementView() {
    autoresizesSubviews = false;
    opaque = false;
}

float ElementView::distanceBetweenPoint(ui::Point a, ui::Point b) {
    const double dx = double(a.x) - double(b.x);
    const double dy = double(a.y) - double(b.y);
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace wm
