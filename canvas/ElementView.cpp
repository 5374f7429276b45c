#include "canvas/ElementView.h"

namespace wm {

ElementView::ElementView() = default;

}  // namespace wm
