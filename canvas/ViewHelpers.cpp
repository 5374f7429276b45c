/*
 * Reorders a view among its siblings through its superview. The one-step moves look up the view's
 * index first and swap it with the neighbouring one.
 */
#include "canvas/ViewHelpers.h"

#include "platform/views/View.h"

namespace wm {

std::optional<int> subviewIndex(const ui::View& view) {
    const ui::View* parent = view.superview();
    if (!parent) return std::nullopt;
    const auto index = parent->indexOfSubview(&view);
    if (!index) return std::nullopt;
    return static_cast<int>(*index);
}

int getSubviewIndex(const ui::View& view) { return subviewIndex(view).value_or(0); }

void bringToFront(ui::View& view) {
    if (ui::View* parent = view.superview()) parent->bringSubviewToFront(&view);
}

void sentToBack(ui::View& view) {
    if (ui::View* parent = view.superview()) parent->sendSubviewToBack(&view);
}

void bringOneLevelUp(ui::View& view) {
    const auto index = subviewIndex(view);
    if (!index) return;
    ui::View* parent = view.superview();
    const auto i = static_cast<size_t>(*index);
    // The frontmost view stays put: with 3 subviews, index 2 gives 3 >= 3.
    if (i + 1 >= parent->subviews().size()) return;
    parent->exchangeSubviewAtIndex(i, i + 1);
}

void sendOneLevelDown(ui::View& view) {
    const auto index = subviewIndex(view);
    // Index 0 must stop here, since i is unsigned and i - 1 would wrap round to a huge index.
    if (!index || *index == 0) return;
    const auto i = static_cast<size_t>(*index);
    view.superview()->exchangeSubviewAtIndex(i, i - 1);
}

}  // namespace wm
