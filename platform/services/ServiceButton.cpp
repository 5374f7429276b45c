/*
 * Builds a button from two subviews of its full size, the title lying over the picture, and both
 * resize with it. A touch turns tracking_ on, its moves dim or undim the button as it goes in and
 * out, and its end runs the action only if tracking_ is still on and the touch is inside. A
 * cancelled touch clears tracking and dimming without running anything.
 */
#include "platform/services/ServiceButton.h"

#include "platform/views/ImageView.h"
#include "platform/views/Label.h"

namespace ui {

namespace {

constexpr float kHeldAlpha = 0.5f;
const Color kTint = Color::rgba(0.0f, 0.4f, 0.9f);

}  // namespace

ServiceButton::ServiceButton(Rect frame) : View(frame) {
    setBackgroundColor(Color::clear());
    opaque = false;
    // Subview frames are relative to this view, so the origin of the frame is left out.
    const Rect inside{0, 0, frame.size.width, frame.size.height};
    imageView_ = std::make_shared<ImageView>(inside);
    imageView_->setContentMode(ContentMode::ScaleAspectFit);
    imageView_->setBackgroundColor(Color::clear());
    imageView_->autoresizingMask = AutoresizingFlexibleWidth | AutoresizingFlexibleHeight;
    addSubview(imageView_);
    titleLabel_ = std::make_shared<Label>(inside);
    titleLabel_->setBackgroundColor(Color::clear());
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setTextColor(kTint);
    titleLabel_->setFont(Font::boldSystemFont(15));
    titleLabel_->autoresizingMask = AutoresizingFlexibleWidth | AutoresizingFlexibleHeight;
    addSubview(titleLabel_);
}

const std::string& ServiceButton::title() const { return titleLabel_->text(); }

void ServiceButton::setTitle(const std::string& title) { titleLabel_->setText(title); }

void ServiceButton::setImage(ImagePtr image) { imageView_->setImage(std::move(image)); }

bool ServiceButton::touchInside(const TouchSet& touches) const {
    if (touches.empty()) return false;
    return pointInside(touches.front()->locationInView(this));
}

void ServiceButton::setHeld(bool held) { setAlpha(held ? kHeldAlpha : 1); }

void ServiceButton::touchesBegan(const TouchSet&, const Event&) {
    tracking_ = true;
    setHeld(true);
}

void ServiceButton::touchesMoved(const TouchSet& touches, const Event&) {
    if (tracking_) setHeld(touchInside(touches));
}

void ServiceButton::touchesEnded(const TouchSet& touches, const Event&) {
    if (!tracking_) return;
    // Tracking and dimming are cleared before the checks below, so a release outside also restores
    // the button, and the action finds it at rest.
    tracking_ = false;
    setHeld(false);
    if (!touchInside(touches) || !action) return;
    // The action may take this button off the screen; keep it until the call is done.
    auto self = sharedView();
    // Running a copy lets the action replace or clear the member while it is still executing.
    auto run = action;
    run();
}

void ServiceButton::touchesCancelled(const TouchSet&, const Event&) {
    tracking_ = false;
    setHeld(false);
}

}  // namespace ui
