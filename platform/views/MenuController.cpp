/*
 * Shows a shared edit menu beside a target rectangle and sends the tapped command to the first
 * responder. Showing filters the items through that responder, replaces the view on show, places
 * the new one and adds it to the window's overlays; hiding drops the view and its items together.
 * Touches pass through here as they begin, and those that put the menu away are remembered so that
 * their receivers can ask. Target, items and arrow direction are read on showing, so they must be
 * set first.
 */
#include "platform/views/MenuController.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/views/Application.h"
#include "platform/views/EditMenuView.h"
#include "platform/views/OverlayStack.h"
#include "platform/views/Window.h"

namespace ui {

namespace {

constexpr float kMargin = 4;

std::unique_ptr<MenuController>& instance() {
    static std::unique_ptr<MenuController> menu;
    return menu;
}

// An arrow pointing up sits on the menu's top edge, which puts the menu below its target. Default
// counts as Down until place() finds no room above.
EditMenuArrowSide sideFor(MenuArrowDirection d) {
    switch (d) {
        case MenuArrowDirection::Up:
            return EditMenuArrowSide::Top;
        case MenuArrowDirection::Left:
            return EditMenuArrowSide::Left;
        case MenuArrowDirection::Right:
            return EditMenuArrowSide::Right;
        case MenuArrowDirection::Default:
        case MenuArrowDirection::Down:
            break;
    }
    return EditMenuArrowSide::Bottom;
}

// std::clamp is undefined when hi < lo, as when the menu is larger than the screen; the low edge
// wins then, so lo 4 and hi -20 give 4.
float clampTo(float v, float lo, float hi) { return hi < lo ? lo : std::clamp(v, lo, hi); }

}  // namespace

MenuController& MenuController::shared() {
    auto& menu = instance();
    if (!menu) menu = std::make_unique<MenuController>();
    return *menu;
}

void MenuController::resetShared() { instance().reset(); }

MenuController::~MenuController() {
    // The link dies first, so a tap on a view that outlives the menu finds nothing to call.
    self_.reset();
    hide();
}

void MenuController::setTargetRect(Rect targetRect, View* inView) {
    targetRect_ = targetRect;
    target_ = inView ? inView->weak_from_this() : std::weak_ptr<Responder>();
}

void MenuController::setMenuVisible(bool menuVisible, bool animated) {
    (void)animated;  // the menu appears and goes at once
    if (menuVisible) {
        show();
    } else {
        hide();
    }
}

Rect MenuController::menuFrame() const {
    if (!visible_ || !view_) return Rect::null();
    return view_->frame();
}

void MenuController::show() {
    auto target = std::dynamic_pointer_cast<View>(target_.lock());
    Window* window = target ? target->window() : nullptr;
    if (!window) {
        log("MenuController: the target view is in no window; the menu is not shown");
        hide();
        return;
    }
    Responder* first = Application::shared().firstResponder();
    std::vector<MenuItem> items;
    for (const auto& item : menuItems) {
        if (first && first->canPerformAction(item.action, this)) items.push_back(item);
    }
    hide();
    if (items.empty()) return;
    hiddenBy_.clear();
    shown_ = items;
    // Lets itemTapped() tell whether an action showed the menu again.
    ++showings_;
    // The view may outlive this menu (a touch holds it): it reaches the menu through a link that
    // dies with it.
    std::weak_ptr<MenuController*> self = self_;
    view_ = std::make_shared<EditMenuView>(shown_, [self](size_t i) {
        if (auto menu = self.lock()) (*menu)->itemTapped(i);
    });
    place(*window);
    OverlayStack::add(*window, view_, OverlayLevel::Menu);
    visible_ = true;
}

// Needs view_ set and the target alive; show() sees to both and holds the target meanwhile.
void MenuController::place(Window& window) {
    auto target = std::dynamic_pointer_cast<View>(target_.lock());
    Rect t = target->convertRectTo(targetRect_, nullptr);
    Rect screen = window.bounds().inset(kMargin, kMargin);
    EditMenuArrowSide side = sideFor(arrowDirection);
    Size size = view_->sizeWithArrowOn(side);
    // No room above: the default menu goes below its target.
    if (arrowDirection == MenuArrowDirection::Default && t.minY() - size.height < screen.minY()) {
        side = EditMenuArrowSide::Top;
    }
    Rect frame{{}, size};
    switch (side) {
        case EditMenuArrowSide::Bottom:
            frame.origin = {t.midX() - size.width / 2, t.minY() - size.height};
            break;
        case EditMenuArrowSide::Top:
            frame.origin = {t.midX() - size.width / 2, t.maxY()};
            break;
        case EditMenuArrowSide::Left:
            frame.origin = {t.maxX(), t.midY() - size.height / 2};
            break;
        case EditMenuArrowSide::Right:
            frame.origin = {t.minX() - size.width, t.midY() - size.height / 2};
            break;
    }
    // Centring can push the frame off the screen: a 100-wide menu over a target centred at x 10
    // would start at -40 and is moved to 4.
    frame.origin.x = clampTo(frame.origin.x, screen.minX(), screen.maxX() - size.width);
    frame.origin.y = clampTo(frame.origin.y, screen.minY(), screen.maxY() - size.height);
    bool vertical = side == EditMenuArrowSide::Top || side == EditMenuArrowSide::Bottom;
    float reach = EditMenuView::kArrowSize + 6;
    // Measured from the clamped frame, so the arrow still points at the target after a shift, but
    // kept at least this far from either end of its edge.
    float tip = vertical ? clampTo(t.midX() - frame.minX(), reach, size.width - reach)
                         : clampTo(t.midY() - frame.minY(), reach, size.height - reach);
    view_->setFrame(frame);
    view_->placeArrow(side, tip);
    view_->layoutIfNeeded();
}

// Leaves hiddenBy_ alone, so a touch can still be asked about once the menu is gone.
void MenuController::hide() {
    visible_ = false;
    shown_.clear();
    if (view_) {
        view_->removeFromSuperview();
        view_.reset();
    }
}

void MenuController::touchesWillBegin(const TouchSet& touches) {
    // Goes to instance() rather than shared(), so a touch does not create a menu.
    auto& menu = instance();
    if (menu && menu->visible_) menu->hideForTouches(touches);
}

void MenuController::hideForTouches(const TouchSet& touches) {
    Window* window = view_ ? view_->window() : nullptr;
    const Rect frame = menuFrame();
    std::vector<std::weak_ptr<Touch>> outside;
    for (const auto& touch : touches) {
        // Touches in other windows or on the menu don't count, but a single outside touch is
        // enough to hide it.
        if (touch->window.lock().get() != window || frame.contains(touch->windowLocation)) continue;
        outside.push_back(touch);
    }
    if (outside.empty()) return;
    hide();
    hiddenBy_ = std::move(outside);
}

bool MenuController::wasHiddenByTouch(const Touch& touch) const {
    // An ended touch's expired entry locks to null, so a new touch at the same address is not
    // mistaken for it.
    return std::any_of(hiddenBy_.begin(), hiddenBy_.end(),
                       [&](const std::weak_ptr<Touch>& t) { return t.lock().get() == &touch; });
}

void MenuController::itemTapped(size_t index) {
    if (index >= shown_.size()) return;
    // Copied, since the action may hide or show the menu, which changes shown_.
    std::string action = shown_[index].action;
    std::uint64_t showing = showings_;
    Responder* first = Application::shared().firstResponder();
    // Asked again because the first responder may have changed since the menu was shown.
    if (first && first->canPerformAction(action, this)) {
        auto keep = first->weak_from_this().lock();
        if (!first->performAction(action, this)) logf("MenuController: nobody performed %@", action);
    }
    // If the action showed the menu again, the count has moved on, say from 3 to 4, and the new
    // menu stays.
    if (showings_ == showing) hide();
}

}  // namespace ui
