/*
 * Lights up while the finger is inside and runs onTap when it lifts there. Each touch method tests
 * the position afresh, so sliding out darkens the button and sliding back lights it again. The
 * highlight is only a change of background colour.
 */
#include "platform/views/DialogButton.h"

namespace ui {

DialogButton::DialogButton(const std::string& title, const Font& font, Color textColor, Color highlightColor)
    : label_(std::make_shared<Label>()), highlightColor_(highlightColor) {
    setBackgroundColor(Color::clear());
    opaque = false;
    label_->setText(title);
    label_->setFont(font);
    label_->setTextColor(textColor);
    label_->setTextAlignment(TextAlignment::Center);
    // The label stays clear so that the highlight, painted on this view's own background, shows
    // behind the title.
    label_->setBackgroundColor(Color::clear());
    addSubview(label_);
}

void DialogButton::layoutSubviews() { label_->setFrame(bounds().inset(6, 0)); }

void DialogButton::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    setBackgroundColor(highlighted ? highlightColor_ : Color::clear());
}

bool DialogButton::inside(const TouchSet& touches) const {
    return !touches.empty() && pointInside(touches.front()->locationInView(this));
}

void DialogButton::touchesBegan(const TouchSet& touches, const Event& event) {
    (void)event;
    setHighlighted(inside(touches));
}

void DialogButton::touchesMoved(const TouchSet& touches, const Event& event) {
    (void)event;
    setHighlighted(inside(touches));
}

void DialogButton::touchesEnded(const TouchSet& touches, const Event& event) {
    (void)event;
    bool tapped = inside(touches);
    setHighlighted(false);
    if (!tapped || !onTap) return;
    // The tap may tear the dialog down, and this button with it.
    auto keep = sharedView();
    // Calling a copy keeps the running function alive even if it replaces or clears onTap.
    auto tap = onTap;
    tap();
}

void DialogButton::touchesCancelled(const TouchSet& touches, const Event& event) {
    (void)touches, (void)event;
    setHighlighted(false);
}

}  // namespace ui
