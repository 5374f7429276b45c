/*
 * Builds a dark plate and a label once, hidden on the parent view, and afterwards only refills,
 * moves, shows or hides them. Text, place and visibility are set separately, so a caller can
 * update the first two before showing it.
 */
#include "canvas/PositionReadout.h"

#include "platform/base/Format.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"

namespace wm {

PositionReadout::PositionReadout(ui::View& parent) {
    view = std::make_shared<ui::View>(ui::Rect{200, 200, 150, 40});
    view->setBackgroundColor(ui::Color::clear());
    parent.addSubview(view);
    view->setHidden(true);

    // The plate is a sibling of the label, not its parent, so that its half alpha doesn't fade the
    // text.
    auto backing = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 200, 40});
    backing->setBackgroundColor(ui::Color::black());
    backing->setAlpha(0.5f);
    backing->layer()->setCornerRadius(5);
    view->addSubview(backing);

    label = std::make_shared<ui::Label>(ui::Rect{45, 0, 200, 40});
    label->setBackgroundColor(ui::Color::clear());
    label->setTextColor(ui::Color::white(1));
    view->addSubview(label);
}

void PositionReadout::show() {
    view->setHidden(false);
    if (auto* parent = view->superview()) parent->bringSubviewToFront(view.get());
}

void PositionReadout::hide() { view->setHidden(true); }

bool PositionReadout::isShown() const { return !view->hidden(); }

void PositionReadout::setText(const std::string& text) { label->setText(text); }

void PositionReadout::showPosition(float x, float y) {
    // Rounds rather than cuts: 12.6 shows as 13.
    setText(ui::stringWithFormat("X: %0.0f, Y: %0.0f", x, y));
}

void PositionReadout::placeAbove(ui::Point point) {
    const ui::Size size = view->frame().size;
    // For a point at (300, 400) and a width of 150, the top left corner lands at (225, 300).
    view->setFrame({point.x - size.width / 2, point.y - 100, size.width, size.height});
}

}  // namespace wm
