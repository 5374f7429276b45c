#include "platform/views/Layer.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/views/ContentMode.h"
#include "platform/views/DamageRegion.h"
#include "platform/views/View.h"
#include "platform/views/Window.h"

namespace ui {

Layer::~Layer() {
    for (auto& sub : sublayers_) sub->superlayer_ = nullptr;
}

void Layer::changed() { Window::setNeedsRedraw(); }

// Damage ---------------------------------------------------------------------------------------

Rect Layer::bodyBox() const {
    Rect b = bounds_.standardized();
    // Contents larger than the bounds show past them unless the bounds clip.
    if (contents_ && view_ && !masksToBounds_)
        b = b.unionWith(contentRect(view_->contentMode(), b, contents_->size()));
    // Clipped to its bounds, a layer draws nothing past them but the antialiasing of their own
    // edges, which stays in the pixels the edges cross.
    if (masksToBounds_) return b;
    return b.inset(-kDrawMargin, -kDrawMargin);
}

Rect Layer::ownBox() const { return hidden_ || opacity_ <= 0 ? Rect::null() : bodyBox(); }

Rect Layer::drawnBox() const {
    Rect box = ownBox();
    if (box.isNull() || masksToBounds_) return box;
    for (const auto& sub : sublayers_) {
        Rect s = sub->drawnBox();
        if (!s.isNull()) box = box.unionWith(sub->transformToSuperlayer().apply(s));
    }
    return box;
}

void Layer::damageBox(Rect box) const {
    const Layer* l = this;
    while (l->superlayer_ && !box.isNull()) {
        box = l->transformToSuperlayer().apply(box);
        l = l->superlayer_;
        if (l->masksToBounds_) box = box.intersection(l->bounds_.standardized());
        // A layer's own record hears of it even when the layer is hidden (renderInContext draws
        // a hidden layer); nothing above a hidden layer does, but the window's own hidden flag
        // does not stop its drawing.
        if (l->damageRecord_) l->damageRecord_->add(box);
        if (l->superlayer_ && (l->hidden_ || l->opacity_ <= 0)) return;
    }
    if (box.isNull()) return;
    if (auto* w = l->view_ ? dynamic_cast<Window*>(l->view_) : nullptr) w->addDamage(box);
}

bool Layer::damageHeard() const {
    const Layer* l = this;
    for (; l->superlayer_; l = l->superlayer_) {
        if (l->superlayer_->damageRecord_) return true;
    }
    return l->view_ && dynamic_cast<Window*>(l->view_);
}

void Layer::damageSubtree() const {
    if (!damageHeard()) return;
    // The window itself moved, turned or showed: all of it.
    if (!superlayer_) {
        if (auto* w = dynamic_cast<Window*>(view_)) w->damageAll();
        return;
    }
    damageBox(drawnBox());
}

void Layer::damageOwnBox() const {
    // renderInContext draws a layer's own drawing even when the layer is hidden.
    if (damageRecord_) damageRecord_->add(bodyBox());
    damageBox(ownBox());
}

void Layer::dropKeptDrawings() {
    for (Layer* l = this; l; l = l->superlayer_) l->kept_.reset();
}

template <typename Change>
void Layer::changeSubtree(Change&& change) {
    // The layer's own picture is kept in its own coordinates; where it lands is checked at use.
    if (superlayer_) superlayer_->dropKeptDrawings();
    damageSubtree();
    change();
    damageSubtree();
    changed();
}

template <typename Value>
void Layer::changeOwn(Value& field, Value value) {
    if (!(field == value)) {
        field = std::move(value);
        dropKeptDrawings();
        damageOwnBox();
    }
    changed();
}

Rect Layer::frame() const {
    Size s = bounds_.size;
    Point a{anchorPoint_.x * s.width, anchorPoint_.y * s.height};
    if (transform_.isIdentity()) return {position_.x - a.x, position_.y - a.y, s.width, s.height};
    return transform_.apply(Rect{-a.x, -a.y, s.width, s.height}).offset(position_.x, position_.y);
}

void Layer::setFrame(Rect f) {
    Size size = f.size;
    Point position{f.origin.x + anchorPoint_.x * f.size.width, f.origin.y + anchorPoint_.y * f.size.height};
    if (!transform_.isIdentity()) {
        size = transform_.inverted().apply(Rect{0, 0, f.width(), f.height()}).size;
        Rect box = transform_.apply(
            Rect{-anchorPoint_.x * size.width, -anchorPoint_.y * size.height, size.width, size.height});
        position = {f.minX() - box.origin.x, f.minY() - box.origin.y};
    }
    setGeometry(Rect{bounds_.origin, size}, position);
}

void Layer::setBounds(Rect bounds) { setGeometry(bounds, position_); }

void Layer::setPosition(Point position) { setGeometry(bounds_, position); }

void Layer::setGeometry(Rect bounds, Point position) {
    if (bounds == bounds_ && position == position_) {
        changed();
        return;
    }
    changeSubtree([&] {
        bounds_ = bounds;
        position_ = position;
    });
}

void Layer::setAnchorPoint(Point anchorPoint) {
    if (anchorPoint == anchorPoint_) return changed();
    changeSubtree([&] { anchorPoint_ = anchorPoint; });
}

void Layer::setTransform(const AffineTransform& transform) {
    if (transform == transform_) return changed();
    changeSubtree([&] { transform_ = transform; });
}

void Layer::setOpacity(float opacity) {
    if (opacity == opacity_) return changed();
    changeSubtree([&] { opacity_ = opacity; });
}

void Layer::setHidden(bool hidden) {
    if (hidden == hidden_) return changed();
    changeSubtree([&] { hidden_ = hidden; });
}

void Layer::setMasksToBounds(bool masks) {
    if (masks == masksToBounds_) return changed();
    changeSubtree([&] { masksToBounds_ = masks; });
}

void Layer::setBackgroundColor(Color color) { changeOwn(backgroundColor_, color); }

// The corner also rounds the clip of the sublayers, which stays inside the bounds.
void Layer::setCornerRadius(float radius) { changeOwn(cornerRadius_, radius); }

void Layer::setBorderWidth(float width) { changeOwn(borderWidth_, width); }

void Layer::setBorderColor(Color color) { changeOwn(borderColor_, color); }

void Layer::setContents(ImagePtr image) {
    if (image == contents_) return changed();
    // The box of the contents may grow or shrink with the picture.
    damageOwnBox();
    contents_ = std::move(image);
    dropKeptDrawings();
    damageOwnBox();
    changed();
}

void Layer::setNeedsDisplay() {
    dropKeptDrawings();
    damageOwnBox();
    changed();
}

bool Layer::isDescendantOf(const Layer* layer) const {
    for (const Layer* l = this; l; l = l->superlayer_) {
        if (l == layer) return true;
    }
    return false;
}

int Layer::indexInSuperlayer() const {
    if (!superlayer_) return -1;
    const auto& list = superlayer_->sublayers_;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void Layer::insertSublayer(std::shared_ptr<Layer> layer, size_t index) {
    if (!layer) return;
    if (isDescendantOf(layer.get())) {
        log("Layer: refused to make a layer a sublayer of itself or of its own sublayer");
        return;
    }
    if (layer->superlayer_ == this) {
        const auto old = static_cast<size_t>(layer->indexInSuperlayer());
        // Already there (a bring-to-front of the frontmost): nothing is drawn otherwise.
        if (std::min(old < index ? index - 1 : index, sublayers_.size() - 1) == old) {
            changed();
            return;
        }
        sublayers_.erase(sublayers_.begin() + static_cast<std::ptrdiff_t>(old));
        if (old < index) --index;
    } else {
        layer->removeFromSuperlayer();
    }
    index = std::min(index, sublayers_.size());
    sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), layer);
    layer->superlayer_ = this;
    dropKeptDrawings();
    // Arrived, or only changed places among its siblings: drawn over or under others now.
    layer->damageSubtree();
    changed();
}

void Layer::addSublayer(std::shared_ptr<Layer> layer) { insertSublayer(std::move(layer), sublayers_.size()); }

void Layer::insertSublayerAbove(std::shared_ptr<Layer> layer, const Layer* sibling) {
    if (!layer) return;
    if (!sibling || sibling->superlayer_ != this || sibling == layer.get()) {
        addSublayer(std::move(layer));
        return;
    }
    // Take the layer out first so that the sibling's index is where it will end up.
    if (layer->superlayer_ == this) layer->removeFromSuperlayer();
    insertSublayer(std::move(layer), static_cast<size_t>(sibling->indexInSuperlayer()) + 1);
}

void Layer::insertSublayerBelow(std::shared_ptr<Layer> layer, const Layer* sibling) {
    if (!layer) return;
    if (!sibling || sibling->superlayer_ != this || sibling == layer.get()) {
        insertSublayer(std::move(layer), 0);
        return;
    }
    if (layer->superlayer_ == this) layer->removeFromSuperlayer();
    insertSublayer(std::move(layer), static_cast<size_t>(sibling->indexInSuperlayer()));
}

void Layer::removeFromSuperlayer() {
    Layer* super = superlayer_;
    if (!super) return;
    auto keep = weak_from_this().lock();
    damageSubtree();
    int index = indexInSuperlayer();
    superlayer_ = nullptr;
    if (index >= 0) super->sublayers_.erase(super->sublayers_.begin() + index);
    super->dropKeptDrawings();
    super->changed();
}

AffineTransform Layer::transformToSuperlayer() const {
    float ax = bounds_.origin.x + anchorPoint_.x * bounds_.size.width;
    float ay = bounds_.origin.y + anchorPoint_.y * bounds_.size.height;
    return AffineTransform::translation(-ax, -ay)
        .concat(transform_)
        .concat(AffineTransform::translation(position_.x, position_.y));
}

}  // namespace ui
