#pragma once
// Z-order operations on any view among its siblings (index 0 is the backmost). A view without a
// superview is left alone by all of them.

#include <optional>

namespace ui {
class View;
}

namespace wm {

// The view's index among its superview's subviews; 0 also for a view without a superview, so
// callers that must tell the two apart use subviewIndex.
int getSubviewIndex(const ui::View& view);
std::optional<int> subviewIndex(const ui::View& view);

void bringToFront(ui::View& view);
void sentToBack(ui::View& view);
// Exchange with the sibling directly in front or behind; nothing at the end of the order.
void bringOneLevelUp(ui::View& view);
void sendOneLevelDown(ui::View& view);

}  // namespace wm
