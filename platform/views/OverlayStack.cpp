/*
 * Keeps a window's overlays ordered by level, using one list of weak view references shared by all
 * windows. A view goes in just below the first overlay of a higher level, so equal levels stack in
 * the order they were added.
 */
#include "platform/views/OverlayStack.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/views/Window.h"

namespace ui {

namespace {

std::vector<std::pair<std::weak_ptr<View>, OverlayLevel>>& levels() {
    static std::vector<std::pair<std::weak_ptr<View>, OverlayLevel>> all;
    return all;
}

std::optional<OverlayLevel> levelOf(const View* view) {
    for (const auto& [weak, level] : levels()) {
        if (weak.lock().get() == view) return level;
    }
    return std::nullopt;
}

}  // namespace

void OverlayStack::add(Window& window, std::shared_ptr<View> view, OverlayLevel level) {
    if (!view) return;
    auto& all = levels();
    // Adding a view again replaces its level; entries of dead views go too.
    std::erase_if(all, [&](const auto& entry) {
        auto v = entry.first.lock();
        return !v || v == view;
    });
    all.push_back({view, level});
    // Taken out before the walk, so the index found stays right.
    if (view->superview()) view->removeFromSuperview();
    const auto& subs = window.subviews();
    for (size_t i = 0; i < subs.size(); ++i) {
        auto above = levelOf(subs[i].get());
        if (above && *above > level) {
            window.insertSubview(std::move(view), i);
            return;
        }
    }
    window.addSubview(std::move(view));
}

void OverlayStack::reset() { levels().clear(); }

}  // namespace ui
