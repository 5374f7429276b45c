/*
 * Lays bar items out in a row and keeps a view for each one that is not a space. setItems drops
 * the views of departing items, links the new ones to the bar and creates their views.
 * layoutSubviews then asks viewFor again, which picks up a changed custom view, and shares out the
 * width. views_ is keyed by raw item pointers, so an item's entry has to go before the bar lets go
 * of the item.
 */
#include "platform/views/Toolbar.h"

#include <algorithm>

#include "platform/graphics/GraphicsContext.h"
#include "platform/views/ControlDrawing.h"
#include "platform/views/ToolbarButton.h"

namespace ui {

namespace {

constexpr float kMargin = 6;
constexpr float kGap = 8;
constexpr float kBorderedHeight = 30;

}  // namespace

Toolbar::Toolbar() : Toolbar(Rect{0, 0, 320, 44}) {}

Toolbar::Toolbar(Rect frame) : View(frame) {}

void Toolbar::setItems(std::vector<BarButtonItemPtr> items, bool animated) {
    (void)animated;
    // The loops below dereference each item, so nulls are taken out first.
    items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
    // Runs before items_ is overwritten, because it walks the old list to unlink departing items
    // while they are still held.
    dropViewsNotIn(items);
    items_ = std::move(items);
    std::weak_ptr<View> self;
    // If no shared_ptr owns the bar yet, self stays empty and the items get no link back to it.
    if (auto me = weak_from_this().lock()) self = std::static_pointer_cast<View>(me);
    for (const auto& item : items_) {
        item->toolbar_ = self;
        viewFor(item);
    }
    setNeedsLayout();
    setNeedsDisplay();
}

void Toolbar::dropViewsNotIn(const std::vector<BarButtonItemPtr>& items) {
    for (auto it = views_.begin(); it != views_.end();) {
        bool kept =
            std::any_of(items.begin(), items.end(), [&](const auto& i) { return i.get() == it->first; });
        if (kept) {
            ++it;
            continue;
        }
        // A custom view may have been moved to another parent since; it is then left there.
        if (it->second->superview() == this) it->second->removeFromSuperview();
        it = views_.erase(it);
    }
    for (const auto& old : items_) {
        bool kept = std::find(items.begin(), items.end(), old) != items.end();
        // An item that another bar has already taken keeps its link to that bar.
        if (!kept && old->toolbar_.lock().get() == this) old->toolbar_.reset();
    }
}

std::shared_ptr<View> Toolbar::viewFor(const BarButtonItemPtr& item) {
    // Returns before the lookup below, which would add an empty entry for the space.
    if (item->isFlexibleSpace() || item->isFixedSpace()) return nullptr;
    auto& slot = views_[item.get()];
    std::shared_ptr<View> wanted = item->customView();
    if (!wanted) {
        auto button = std::dynamic_pointer_cast<ToolbarButton>(slot);
        // An existing button is reused as long as it belongs to this item, so repeated layouts do
        // not replace it.
        if (!button || button->item() != item) button = std::make_shared<ToolbarButton>(item);
        item->button_ = button;
        button->update();
        wanted = button;
    }
    // Takes the old view off the bar when an item switches between a button and a custom view, or
    // from one custom view to another.
    if (slot && slot != wanted && slot->superview() == this) slot->removeFromSuperview();
    slot = wanted;
    if (wanted->superview() != this) addSubview(wanted);
    return wanted;
}

void Toolbar::layoutSubviews() {
    Rect b = bounds();
    std::vector<std::shared_ptr<View>> views;
    std::vector<float> widths;
    float fixed = 2 * kMargin;
    int flexible = 0;
    for (const auto& item : items_) {
        auto view = viewFor(item);
        float w = 0;
        if (item->isFlexibleSpace()) {
            // Marks a width still to be worked out; it is left out of the fixed sum.
            w = -1;
            ++flexible;
        } else if (item->isFixedSpace()) {
            w = item->width();
        } else if (auto button = std::dynamic_pointer_cast<ToolbarButton>(view)) {
            w = button->preferredWidth();
        } else if (view) {
            w = view->frame().width();
        }
        views.push_back(view);
        widths.push_back(w);
        if (w >= 0) fixed += w;
    }
    if (!items_.empty()) fixed += kGap * static_cast<float>(items_.size() - 1);
    // In a bar 320 wide, a button of 50, a flexible space and a button of 70 give fixed = 12 + 50
    // + 70 + 16 = 148 and a share of 172. The buttons land at x = 6 and 244, the second ending at
    // 314, one margin from the edge. If the items are too wide the share is 0 and the row runs on
    // past the right edge.
    float share = flexible > 0 ? std::max(0.0f, (b.width() - fixed) / static_cast<float>(flexible)) : 0;
    float x = b.minX() + kMargin;
    for (size_t i = 0; i < items_.size(); ++i) {
        float w = widths[i] < 0 ? share : widths[i];
        if (auto& view = views[i]) {
            auto button = std::dynamic_pointer_cast<ToolbarButton>(view);
            float h =
                button ? (items_[i]->style() == BarButtonItemStyle::Plain ? b.height() - 4 : kBorderedHeight)
                       : view->frame().height();
            // In a bar 44 high a plain button gets 40 and a bordered one 30, placed at y = 7.
            // Custom views keep their own height up to that of the bar.
            h = std::min(h, b.height());
            view->setFrame({x, b.minY() + (b.height() - h) / 2, w, h});
        }
        x += w + kGap;
    }
}

void Toolbar::drawRect(GraphicsContext& ctx, Rect rect) {
    // The gradient covers the whole rect, so the two edge lines have to be painted after it.
    controlstyle::fillGradient(ctx, rect, 0, Color::rgba(0.69f, 0.73f, 0.78f),
                               Color::rgba(0.43f, 0.49f, 0.57f));
    ctx.setFillColor(Color::rgba(0.20f, 0.24f, 0.30f));
    ctx.fillRect({rect.minX(), rect.minY(), rect.width(), 1});
    ctx.setFillColor(Color::rgba(0.30f, 0.34f, 0.40f));
    ctx.fillRect({rect.minX(), rect.maxY() - 1, rect.width(), 1});
}

// Touches that miss the items stop here, as they do on the tablet's bars.
void Toolbar::touchesBegan(const TouchSet& touches, const Event& event) { (void)touches, (void)event; }
void Toolbar::touchesMoved(const TouchSet& touches, const Event& event) { (void)touches, (void)event; }
void Toolbar::touchesEnded(const TouchSet& touches, const Event& event) { (void)touches, (void)event; }
void Toolbar::touchesCancelled(const TouchSet& touches, const Event& event) { (void)touches, (void)event; }

}  // namespace ui
