/*
 * Holds what a toolbar item shows and passes each change on to the button and bar now showing it.
 * Both are held weakly, so the setters also work while the item is on no bar: the new value is
 * stored and there is nobody to tell.
 */
#include "platform/views/BarButtonItem.h"

#include "platform/views/ToolbarButton.h"
#include "platform/views/View.h"

namespace ui {

BarButtonItem::BarButtonItem(const std::string& title, BarButtonItemStyle style, Action action)
    : action(std::move(action)), title_(title), style_(style) {}

BarButtonItem::BarButtonItem(ImagePtr image, BarButtonItemStyle style, Action action)
    : action(std::move(action)), image_(std::move(image)), style_(style) {}

BarButtonItem::BarButtonItem(BarButtonSystemItem systemItem, Action action)
    : action(std::move(action)), systemItem_(systemItem) {
    // Every system item but Done starts out bordered, the two spaces included.
    bool done = systemItem == BarButtonSystemItem::Done;
    style_ = done ? BarButtonItemStyle::Done : BarButtonItemStyle::Bordered;
}

BarButtonItem::BarButtonItem(std::shared_ptr<View> customView) : customView_(std::move(customView)) {}

void BarButtonItem::setTitle(const std::string& title) {
    title_ = title;
    update();
}

void BarButtonItem::setImage(ImagePtr image) {
    image_ = std::move(image);
    update();
}

void BarButtonItem::setStyle(BarButtonItemStyle style) {
    style_ = style;
    update();
}

void BarButtonItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    update();
}

void BarButtonItem::setWidth(float width) {
    width_ = width;
    update();
}

void BarButtonItem::setCustomView(std::shared_ptr<View> view) {
    customView_ = std::move(view);
    update();
}

std::shared_ptr<View> BarButtonItem::view() const {
    auto button = button_.lock();
    // A custom view takes precedence over any button, and either counts only while it has a
    // superview, so a view taken off its bar gives nullptr.
    if (customView_) return customView_->superview() ? customView_ : nullptr;
    return button && button->superview() ? button : nullptr;
}

View* BarButtonItem::anchorView() const {
    auto v = view();
    return v ? v->superview() : nullptr;
}

Rect BarButtonItem::anchorRect() const {
    auto v = view();
    if (!v) return {};
    // Laid out first, so an item just put on a bar points at its place there.
    if (View* bar = v->superview()) bar->layoutIfNeeded();
    // The frame is in the superview's coordinates, and the superview is what anchorView returns,
    // so the two belong together.
    return v->frame();
}

void BarButtonItem::update() {
    if (auto button = button_.lock()) button->update();
    if (auto bar = toolbar_.lock()) bar->setNeedsLayout();
}

}  // namespace ui
