/*
 * Makes a controller's view on first demand, carries a rotation down the chain of controllers it
 * presents, and shows and removes modal controllers. The presenter owns the presented controller
 * through modal_, while parent_ is a raw pointer back that the destructor and dismissal clear.
 * Presenting and dismissing change the view tree at once and leave the did-appear and
 * did-disappear calls to an animation's completion, whose captures keep both controllers alive.
 * Rotating, presenting and dismissing call shared_from_this, so the controller must be owned by a
 * shared_ptr.
 */
#include "platform/views/ViewController.h"

#include <algorithm>
#include <vector>

#include "platform/base/Log.h"
#include "platform/views/Application.h"
#include "platform/views/OverlayStack.h"
#include "platform/views/Screen.h"
#include "platform/views/View.h"
#include "platform/views/Window.h"

namespace ui {

namespace {

// The list is built inside the first controller's constructor, so it is ready even for a
// controller made during static initialisation.
std::vector<ViewController*>& liveControllers() {
    static std::vector<ViewController*> all;
    return all;
}

constexpr double kModalDuration = 0.3;

// On a 1024 by 768 screen a page sheet is 768 wide at x 128 and full height, and a form sheet is
// 540 by 620 at (242, 74). A smaller screen caps the sheet at its own size, which brings that
// offset to 0.
Rect modalFrame(ModalPresentationStyle style, Rect screen) {
    Size s = screen.size;
    switch (style) {
        case ModalPresentationStyle::FullScreen:
            return screen;
        case ModalPresentationStyle::PageSheet: {
            float w = std::min(s.width, 768.0f);
            return {(s.width - w) / 2, 0, w, s.height};
        }
        case ModalPresentationStyle::FormSheet: {
            float w = std::min(s.width, 540.0f), h = std::min(s.height, 620.0f);
            return {(s.width - w) / 2, (s.height - h) / 2, w, h};
        }
    }
    return screen;
}

}  // namespace

ViewController::ViewController() { liveControllers().push_back(this); }

ViewController::~ViewController() {
    std::erase(liveControllers(), this);
    // The view may outlive this controller or have been given to another one since, so its back
    // pointer is cleared only while it still points here.
    if (view_ && view_->viewController_ == this) view_->viewController_ = nullptr;
    if (modal_ && modal_->parent_ == this) modal_->parent_ = nullptr;
}

// view_ is set before viewDidLoad runs, so that method can call view() without loading again. An
// override of loadView must call setView before it uses view(), or loading starts over.
std::shared_ptr<View> ViewController::view() {
    if (view_) return view_;
    loadView();
    if (!view_) setView(std::make_shared<View>(Screen::mainScreen()->bounds()));
    viewDidLoad();
    return view_;
}

// Passing null drops the view, and the next view() loads a new one.
void ViewController::setView(std::shared_ptr<View> view) {
    if (view_ && view_->viewController_ == this) view_->viewController_ = nullptr;
    view_ = std::move(view);
    if (view_) view_->viewController_ = this;
}

void ViewController::loadView() {
    auto v = std::make_shared<View>(Screen::mainScreen()->bounds());
    v->autoresizingMask = AutoresizingFlexibleWidth | AutoresizingFlexibleHeight;
    setView(std::move(v));
}

Responder* ViewController::nextResponder() const { return view_ ? view_->superview() : nullptr; }

void ViewController::sendMemoryWarningToAll() {
    // Handlers may create or destroy controllers, so the loop walks a copy and looks each pointer
    // up in the live list before touching it.
    auto all = liveControllers();
    for (ViewController* vc : all) {
        if (std::find(liveControllers().begin(), liveControllers().end(), vc) == liveControllers().end())
            continue;
        if (auto keep = vc->weak_from_this().lock()) vc->didReceiveMemoryWarning();
    }
}

void ViewController::rotate(int orientation, double duration) {
    auto self = std::static_pointer_cast<ViewController>(shared_from_this());
    // Kept now because the animation block overwrites interfaceOrientation before the completion
    // needs the old value.
    int from = interfaceOrientation;
    willRotateToInterfaceOrientation(orientation, duration);
    Application::shared().setStatusBarOrientation(orientation);
    View::animate(
        duration,
        [&] {
            Rect b = Screen::mainScreen()->bounds();
            interfaceOrientation = orientation;
            auto v = view();
            if (Window* w = v->window()) w->setFrame(b);
            v->setFrame(b);
            // If A presents B and B presents C, the first step sizes B and A's dimming view, the
            // second C and B's. Presented controllers are not asked whether they accept the
            // orientation.
            for (ViewController* p = this; p->modal_; p = p->modal_.get()) {
                ViewController& m = *p->modal_;
                m.interfaceOrientation = orientation;
                if (p->modalDimmingView_) p->modalDimmingView_->setFrame(b);
                m.view()->setFrame(modalFrame(m.modalPresentationStyle, b));
            }
            willAnimateRotationToInterfaceOrientation(orientation, duration);
            // What this one presents turns with it, as a screen of its own.
            for (ViewController* p = this; p->modal_; p = p->modal_.get())
                p->modal_->willAnimateRotationToInterfaceOrientation(orientation, duration);
        },
        [self, from](bool) { self->didRotateFromInterfaceOrientation(from); });
}

void ViewController::presentModalViewController(std::shared_ptr<ViewController> controller, bool animated) {
    if (!controller || controller.get() == this) return;
    if (modal_) {
        log("ViewController: already presenting a controller; the new one is not shown");
        return;
    }
    auto self = std::static_pointer_cast<ViewController>(shared_from_this());
    Window* window = view()->window();
    // Checked before any link is made, so a refused call leaves both controllers as they were.
    if (!window) {
        log("ViewController: cannot present from a controller whose view is in no window");
        return;
    }
    modal_ = controller;
    controller->parent_ = this;
    // Set before the view loads, so viewDidLoad already sees the right orientation.
    controller->interfaceOrientation = interfaceOrientation;
    Rect screen = window->bounds();
    bool sheet = controller->modalPresentationStyle != ModalPresentationStyle::FullScreen;
    if (sheet) {
        modalDimmingView_ = std::make_shared<View>(screen);
        modalDimmingView_->setBackgroundColor(Color::white(0, 0.4f));
        modalDimmingView_->autoresizingMask = AutoresizingFlexibleWidth | AutoresizingFlexibleHeight;
        OverlayStack::add(*window, modalDimmingView_, OverlayLevel::Modal);
    }
    auto v = controller->view();
    controller->viewWillAppear(animated);
    // A sheet leaves the presenter in sight, so only a full screen presentation sends it
    // disappearance calls.
    if (!sheet) viewWillDisappear(animated);
    v->setFrame(modalFrame(controller->modalPresentationStyle, screen));
    // Beneath any popover, menu or alert that is showing.
    OverlayStack::add(*window, v, OverlayLevel::Modal);
    View::animate(animated ? kModalDuration : 0, {}, [self, controller, sheet, animated](bool) {
        controller->viewDidAppear(animated);
        if (!sheet) self->viewDidDisappear(animated);
    });
}

// With A presenting B and B presenting C, a call on B removes C, and a call on C reaches B and
// does the same.
void ViewController::dismissModalViewControllerAnimated(bool animated) {
    if (!modal_) {
        if (parent_) parent_->dismissModalViewControllerAnimated(animated);
        return;
    }
    auto self = std::static_pointer_cast<ViewController>(shared_from_this());
    auto gone = std::move(modal_);
    modal_.reset();
    // What the presented controller presents goes with it.
    if (gone->modal_) gone->dismissModalViewControllerAnimated(false);
    // The style is read again here, so it must not change while the controller is shown, or the
    // presenter's appearance calls will not pair up.
    bool sheet = gone->modalPresentationStyle != ModalPresentationStyle::FullScreen;
    gone->viewWillDisappear(animated);
    if (!sheet) viewWillAppear(animated);
    if (gone->isViewLoaded()) gone->view()->removeFromSuperview();
    if (modalDimmingView_) modalDimmingView_->removeFromSuperview();
    modalDimmingView_.reset();
    gone->parent_ = nullptr;
    View::animate(animated ? kModalDuration : 0, {}, [self, gone, sheet, animated](bool) {
        gone->viewDidDisappear(animated);
        if (!sheet) self->viewDidAppear(animated);
    });
}

}  // namespace ui
