#include "platform/views/Layer.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/views/Window.h"

namespace ui {

Layer::~Layer() {
    for (auto& sub : sublayers_) sub->superlayer_ = nullptr;
}

void Layer::changed() { Window::setNeedsRedraw(); }

Rect Layer::frame() const {
    Size s = bounds_.size;
    Point a{anchorPoint_.x * s.width, anchorPoint_.y * s.height};
    if (transform_.isIdentity()) return {position_.x - a.x, position_.y - a.y, s.width, s.height};
    return transform_.apply(Rect{-a.x, -a.y, s.width, s.height}).offset(position_.x, position_.y);
}

void Layer::setFrame(Rect f) {
    if (transform_.isIdentity()) {
        bounds_.size = f.size;
        position_ = {f.origin.x + anchorPoint_.x * f.size.width, f.origin.y + anchorPoint_.y * f.size.height};
        changed();
        return;
    }
    Rect local = transform_.inverted().apply(Rect{0, 0, f.width(), f.height()});
    Size s = local.size;
    Rect box =
        transform_.apply(Rect{-anchorPoint_.x * s.width, -anchorPoint_.y * s.height, s.width, s.height});
    bounds_.size = s;
    position_ = {f.minX() - box.origin.x, f.minY() - box.origin.y};
    changed();
}

void Layer::setBounds(Rect bounds) {
    bounds_ = bounds;
    changed();
}

void Layer::setPosition(Point position) {
    position_ = position;
    changed();
}

void Layer::setAnchorPoint(Point anchorPoint) {
    anchorPoint_ = anchorPoint;
    changed();
}

void Layer::setTransform(const AffineTransform& transform) {
    transform_ = transform;
    changed();
}

void Layer::setOpacity(float opacity) {
    opacity_ = opacity;
    changed();
}

void Layer::setHidden(bool hidden) {
    hidden_ = hidden;
    changed();
}

void Layer::setBackgroundColor(Color color) {
    backgroundColor_ = color;
    changed();
}

void Layer::setCornerRadius(float radius) {
    cornerRadius_ = radius;
    changed();
}

void Layer::setBorderWidth(float width) {
    borderWidth_ = width;
    changed();
}

void Layer::setBorderColor(Color color) {
    borderColor_ = color;
    changed();
}

void Layer::setMasksToBounds(bool masks) {
    masksToBounds_ = masks;
    changed();
}

void Layer::setContents(ImagePtr image) {
    contents_ = std::move(image);
    changed();
}

void Layer::setNeedsDisplay() { changed(); }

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
        int old = layer->indexInSuperlayer();
        sublayers_.erase(sublayers_.begin() + old);
        if (static_cast<size_t>(old) < index) --index;
    } else {
        layer->removeFromSuperlayer();
    }
    index = std::min(index, sublayers_.size());
    sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), layer);
    layer->superlayer_ = this;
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
    int index = indexInSuperlayer();
    superlayer_ = nullptr;
    if (index >= 0) super->sublayers_.erase(super->sublayers_.begin() + index);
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
