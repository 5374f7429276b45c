#include "canvas/PageView.h"

#include "canvas/ElementView.h"
#include "model/Element.h"

namespace wm {

PageView::PageView(ui::Rect frame) : ui::View(frame) {}

std::optional<ResizeMarker> PageView::markerHitTest(const Element& element, ui::Point point, float hitSize) {
    const float x = element.position.x;
    const float y = element.position.y;
    const float w = element.size.width;
    const float h = element.size.height;
    // These lie up to 12 points from the drawn markers' centres, well inside the radius.
    const ui::Point targets[8] = {
        {x, y},
        {x + w / 2 + 12, y},
        {x + w + 12, y},
        {x + w + 12, y + h / 2 + 12},
        {x + w + 12, y + h + 12},
        {x + w / 2 + 12, y + h + 12},
        {x, y + h + 12},
        {x, y + h / 2 + 12},
    };
    float best = hitSize;
    std::optional<ResizeMarker> hit;
    for (std::int32_t k = 0; k < 8; ++k) {
        const float d = ElementView::distanceBetweenPoint(targets[k], point);
        const ResizeMarker marker = resizeMarkerFromInt(k);
        if (d < hitSize / 2 && d < best && element.canResizeWithMarker(marker)) {
            best = d;
            hit = marker;
        }
    }
    const float d = ElementView::distanceBetweenPoint({x + w / 2 + 12, y + h / 2 + 12}, point);
    if (d < hitSize && d < best) hit = ResizeMarker::None;
    return hit;
}

}  // namespace wm
