/*
 * Picks out the touches that belong to one view, keeping their order.
 */
#include "platform/views/Event.h"

namespace ui {

TouchSet Event::touchesForView(const View* view) const {
    TouchSet out;
    for (const auto& t : touches) {
        if (t->view.get() == view) out.push_back(t);
    }
    return out;
}

}  // namespace ui
