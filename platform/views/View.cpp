/*
 * Keeps a tree of views and the matching tree of layers in step, and runs geometry, layout, hit
 * testing and coordinate conversion over them. Parents own their subviews through shared pointers,
 * while the links back up are raw pointers that must be cleared whenever a view leaves or its
 * parent dies. Size changes resize the subviews at once but only mark layout, which a later
 * layoutIfNeeded() pass carries out from the top down. Hooks and overrides may change the tree
 * while it is being walked, so several walks use a copy of the list or hold an extra reference.
 */
#include "platform/views/View.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/views/Application.h"
#include "platform/views/GestureRecognizerBase.h"
#include "platform/views/ViewController.h"
#include "platform/views/Window.h"

namespace ui {

// The layer gets a raw pointer back to its view; the destructor clears it, because others may
// still hold the layer.
View::View() : layer_(std::make_shared<Layer>()) { layer_->view_ = this; }

// Sets the layer's frame directly: there are no subviews to resize yet, and a virtual setFrame()
// would not reach an override from a constructor.
View::View(Rect frame) : View() { layer_->setFrame(frame); }

// Subviews and recognizers may outlive this view through references held elsewhere, so their raw
// links to it are cleared here.
View::~View() {
    for (auto& sub : subviews_) {
        sub->superview_ = nullptr;
        sub->layer_->removeFromSuperlayer();
    }
    for (auto& r : recognizers_) r->view_ = nullptr;
    layer_->view_ = nullptr;
}

// Geometry -------------------------------------------------------------------------------------

void View::setFrame(Rect frame) {
    // The size is read before and after, not taken from the argument, because the frame of a
    // transformed view is its bounding box and not its bounds. A mere move leaves the size equal
    // and triggers neither autoresizing nor layout.
    Size old = bounds().size;
    layer_->setFrame(frame);
    if (bounds().size != old) boundsSizeDidChange(old);
}

void View::setBounds(Rect bounds) {
    Size old = this->bounds().size;
    layer_->setBounds(bounds);
    if (bounds.size != old) boundsSizeDidChange(old);
}

void View::setCenter(Point center) { layer_->setPosition(center); }

void View::setTransform(const AffineTransform& transform) { layer_->setTransform(transform); }

void View::boundsSizeDidChange(Size oldSize) {
    // Layout is only marked here, while the subviews are autoresized at once, so layoutSubviews()
    // later starts from their adjusted frames.
    setNeedsLayout();
    if (!autoresizesSubviews) return;
    // Copy: a subview's resize may change the list.
    auto subs = subviews_;
    for (auto& sub : subs) sub->resizeWithOldSuperviewSize(oldSize);
}

namespace {

// One axis of autoresizing: the flexible parts among margin, size and far margin share the
// change in proportion to their sizes (evenly when those are all zero).
void resizeAxis(float& origin, float& size, float oldSuper, float newSuper, bool flexLow, bool flexSize,
                bool flexHigh) {
    float delta = newSuper - oldSuper;
    if (delta == 0 || !(flexLow || flexSize || flexHigh)) return;
    // With origin 20, size 50 and a far margin of 30 in a superview growing from 100 to 140, a
    // flexible size and far margin share 40 over 80: the size gains 25 and becomes 75. The far
    // margin is not stored; it ends up at 140 - 20 - 75 = 45, its own gain of 15.
    float low = origin, mid = size, high = oldSuper - origin - size;
    float total = (flexLow ? low : 0) + (flexSize ? mid : 0) + (flexHigh ? high : 0);
    int count = int(flexLow) + int(flexSize) + int(flexHigh);
    auto share = [&](bool flex, float part) {
        if (!flex) return 0.0f;
        // The even split avoids dividing by zero: three flexible parts that are all 0 in a
        // superview growing from 0 to 90 get 30 each.
        return total != 0 ? delta * part / total : delta / count;
    };
    origin += share(flexLow, low);
    size += share(flexSize, mid);
}

}  // namespace

void View::resizeWithOldSuperviewSize(Size oldSize) {
    if (!superview_ || autoresizingMask == AutoresizingNone) return;
    // The new size is read from the superview, so this must run after the superview's bounds have
    // changed; only the old size is passed in.
    Size now = superview_->bounds().size;
    Rect f = frame();
    unsigned m = autoresizingMask;
    resizeAxis(f.origin.x, f.size.width, oldSize.width, now.width, m & AutoresizingFlexibleLeftMargin,
               m & AutoresizingFlexibleWidth, m & AutoresizingFlexibleRightMargin);
    resizeAxis(f.origin.y, f.size.height, oldSize.height, now.height, m & AutoresizingFlexibleTopMargin,
               m & AutoresizingFlexibleHeight, m & AutoresizingFlexibleBottomMargin);
    // Going through setFrame() passes the change on to this view's own subviews, and an unchanged
    // frame ends it here.
    if (f != frame()) setFrame(f);
}

// Appearance -----------------------------------------------------------------------------------

void View::setHidden(bool hidden) {
    if (hidden == this->hidden()) return;
    layer_->setHidden(hidden);
    // A view that can no longer be seen must not keep the keyboard, nor may anything inside it.
    if (hidden) resignFirstResponderInSubtree();
}

void View::setAlpha(float alpha) { layer_->setOpacity(alpha); }

void View::setBackgroundColor(Color color) { layer_->setBackgroundColor(color); }

void View::setClipsToBounds(bool clips) { layer_->setMasksToBounds(clips); }

void View::setContentMode(ContentMode mode) {
    contentMode_ = mode;
    setNeedsDisplay();
}

void View::setNeedsDisplay() { layer_->setNeedsDisplay(); }

void View::drawRect(GraphicsContext& ctx, Rect rect) { (void)ctx, (void)rect; }

// The tree ---------------------------------------------------------------------------------------

Window* View::window() const {
    const View* v = this;
    while (v->superview_) v = v->superview_;
    // The cast gives nullptr when the topmost view is not a window, which is how a detached tree
    // is told apart. A window called on itself returns itself.
    return dynamic_cast<Window*>(const_cast<View*>(v));
}

bool View::isDescendantOfView(const View* view) const {
    if (!view) return false;
    for (const View* v = this; v; v = v->superview_) {
        if (v == view) return true;
    }
    return false;
}

std::optional<size_t> View::indexOfSubview(const View* view) const {
    for (size_t i = 0; i < subviews_.size(); ++i) {
        if (subviews_[i].get() == view) return i;
    }
    return std::nullopt;
}

std::shared_ptr<View> View::viewWithTag(int tag) {
    // Tags start at 0, so a search for 0 usually stops at the first view that was never given a
    // tag, often this one.
    if (this->tag == tag) return sharedView();
    for (auto& sub : subviews_) {
        if (auto found = sub->viewWithTag(tag)) return found;
    }
    return nullptr;
}

void View::addSubview(std::shared_ptr<View> view) { insertSubviewAt(std::move(view), subviews_.size()); }

void View::insertSubview(std::shared_ptr<View> view, size_t index) {
    insertSubviewAt(std::move(view), index);
}

void View::insertSubviewAbove(std::shared_ptr<View> view, const View* sibling) {
    if (!view) return;
    // A view named as its own sibling is also sent to the front, as there is no place above
    // itself.
    if (!sibling || sibling->superview_ != this || sibling == view.get()) {
        addSubview(std::move(view));
        return;
    }
    // The index is taken with the view out of the list, so that it lands right above the sibling.
    size_t index = *indexOfSubview(sibling) + 1;
    // Moving A above B in A, B, C: B is at 1, so the index is 2, and since A stands before that it
    // drops to 1. With A taken out the list is B, C, and inserting at 1 gives B, A, C.
    if (auto old = indexOfSubview(view.get()); old && *old < index) --index;
    insertSubviewAt(std::move(view), index);
}

void View::insertSubviewBelow(std::shared_ptr<View> view, const View* sibling) {
    if (!view) return;
    if (!sibling || sibling->superview_ != this || sibling == view.get()) {
        addSubview(std::move(view));
        return;
    }
    size_t index = *indexOfSubview(sibling);
    if (auto old = indexOfSubview(view.get()); old && *old < index) --index;
    insertSubviewAt(std::move(view), index);
}

void View::insertSubviewAt(std::shared_ptr<View> view, size_t index) {
    if (!view) return;
    // Adding an ancestor would close a ring: the walks up superview_ would not end, and the views
    // would own each other and not be freed.
    if (isDescendantOfView(view.get())) {
        log("View: refused to add a view to itself or to one of its own subviews");
        return;
    }
    if (view->superview_ == this) {
        // Only a change of place among the siblings.
        size_t old = *indexOfSubview(view.get());
        subviews_.erase(subviews_.begin() + static_cast<std::ptrdiff_t>(old));
        // Clamped after the erase, when the list is one shorter: addSubview() passes the old
        // count, which would now be past the end. No hooks run for such a move, and no layout is
        // asked for.
        index = std::min(index, subviews_.size());
        subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
        placeSubviewLayer(index);
        return;
    }
    if (view->superview_) view->removeFromSuperview();
    // Read after the removal above, so a moved view normally has no window by now. A move within
    // one window therefore reports leaving it during the removal and entering it here.
    Window* oldWindow = view->window();
    Window* newWindow = window();
    view->willMoveToSuperview(this);
    if (oldWindow != newWindow) view->notifyWillMoveToWindow(newWindow);
    // Clamped only now, because the hooks just called may have changed the list.
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
    view->superview_ = this;
    // Needs the view already in the list, since its layer is placed by the neighbour at the next
    // index.
    placeSubviewLayer(index);
    view->didMoveToSuperview();
    didAddSubview(view.get());
    if (oldWindow != newWindow) view->notifyDidMoveToWindow();
    // Also carries marks upward: a view marked for layout while detached could not mark these
    // ancestors, and a pass starting above would skip it.
    setNeedsLayout();
}

// A subview's layer goes right below the layer of the subview in front of it, or on top; so the
// layers of the subviews keep the subviews' order among any plain sublayers.
void View::placeSubviewLayer(size_t index) {
    const LayerPtr& l = subviews_[index]->layer_;
    if (index + 1 < subviews_.size()) {
        layer_->insertSublayerBelow(l, subviews_[index + 1]->layer_.get());
    } else {
        layer_->addSublayer(l);
    }
}

void View::removeFromSuperview() {
    View* super = superview_;
    if (!super) return;
    // Keeps this view alive until the hooks have run, when its superview held the last reference.
    auto keep = weak_from_this().lock();
    // Taken while the view is still attached; once superview_ is cleared the window can no longer
    // be found.
    Window* oldWindow = window();
    super->willRemoveSubview(this);
    willMoveToSuperview(nullptr);
    if (oldWindow) notifyWillMoveToWindow(nullptr);
    // Done before the links are cut, so the responder resigns while its chain up to the window is
    // still whole.
    if (oldWindow) resignFirstResponderInSubtree();
    // Searched after the hooks, which may have changed the list and would have made an earlier
    // iterator invalid.
    auto it = std::find_if(super->subviews_.begin(), super->subviews_.end(),
                           [this](const ViewPtr& v) { return v.get() == this; });
    superview_ = nullptr;
    layer_->removeFromSuperlayer();
    if (it != super->subviews_.end()) {
        // Keep the reference until after the erase so the list is consistent when it goes.
        auto held = std::move(*it);
        super->subviews_.erase(it);
        super->setNeedsLayout();
    }
    didMoveToSuperview();
    if (oldWindow) notifyDidMoveToWindow();
}

void View::bringSubviewToFront(const View* view) {
    auto index = indexOfSubview(view);
    if (!index) return;
    // A copy of the pointer, so the view survives the erase even if the list held the only
    // reference.
    auto v = subviews_[*index];
    subviews_.erase(subviews_.begin() + static_cast<std::ptrdiff_t>(*index));
    subviews_.push_back(v);
    layer_->addSublayer(v->layer_);
}

void View::sendSubviewToBack(const View* view) {
    auto index = indexOfSubview(view);
    if (!index) return;
    auto v = subviews_[*index];
    subviews_.erase(subviews_.begin() + static_cast<std::ptrdiff_t>(*index));
    subviews_.insert(subviews_.begin(), v);
    layer_->insertSublayer(v->layer_, 0);
}

void View::exchangeSubviewAtIndex(size_t index1, size_t index2) {
    if (index1 >= subviews_.size() || index2 >= subviews_.size() || index1 == index2) return;
    // Ordering the indexes lets the higher layer be placed first; for neighbours it is the mark
    // the lower one is placed against. Exchanging 0 and 2 in A, B, C, D puts A below D, then C
    // below B, giving C, B, A, D.
    if (index1 > index2) std::swap(index1, index2);
    std::swap(subviews_[index1], subviews_[index2]);
    // The layers follow: each goes to where the other's was.
    placeSubviewLayer(index2);
    placeSubviewLayer(index1);
}

void View::notifyWillMoveToWindow(Window* newWindow) {
    willMoveToWindow(newWindow);
    for (auto& sub : subviews_) sub->notifyWillMoveToWindow(newWindow);
}

void View::notifyDidMoveToWindow() {
    didMoveToWindow();
    // Copied because a didMoveToWindow() override may add or remove subviews during the walk.
    auto subs = subviews_;
    for (auto& sub : subs) sub->notifyDidMoveToWindow();
}

void View::resignFirstResponderInSubtree() {
    // The cast also gives nullptr when there is no first responder or it is not a view, and then
    // nothing resigns.
    auto* first = dynamic_cast<View*>(Application::shared().firstResponder());
    if (first && first->isDescendantOfView(this)) first->resignFirstResponder();
}

// Coordinates ----------------------------------------------------------------------------------

AffineTransform View::transformToWindow() const {
    AffineTransform t;
    for (const View* v = this; v; v = v->superview_) {
        // The window's own place on the screen is not part of window coordinates.
        if (!v->superview_ && dynamic_cast<const Window*>(v)) break;
        // Each step is added after those below it, so the innermost transform applies first.
        // Without scaling, turning or scrolling, a view at (10, 20) in a parent at (100, 50) maps
        // its point (1, 2) to (111, 72).
        t = t.concat(v->layer_->transformToSuperlayer());
    }
    return t;
}

Point View::convertPointTo(Point point, const View* toView) const {
    Point w = transformToWindow().apply(point);
    // All conversions go by way of window coordinates: out with this view's transform, then in
    // with the inverse of the other's.
    return toView ? toView->transformToWindow().inverted().apply(w) : w;
}

Point View::convertPointFrom(Point point, const View* fromView) const {
    Point w = fromView ? fromView->transformToWindow().apply(point) : point;
    return transformToWindow().inverted().apply(w);
}

Rect View::convertRectTo(Rect rect, const View* toView) const {
    AffineTransform t = transformToWindow();
    // The transforms are joined before the rectangle is mapped. Mapping it in two steps would take
    // a bounding box twice and enlarge it, even where two turns cancel out.
    if (toView) t = t.concat(toView->transformToWindow().inverted());
    return t.apply(rect);
}

Rect View::convertRectFrom(Rect rect, const View* fromView) const {
    AffineTransform t = fromView ? fromView->transformToWindow() : AffineTransform{};
    t = t.concat(transformToWindow().inverted());
    return t.apply(rect);
}

// Hit testing --------------------------------------------------------------------------------------

bool View::pointInside(Point point) const { return bounds().contains(point); }

View* View::hitTest(Point point) {
    if (hidden() || !userInteractionEnabled || alpha() < 0.01f) return nullptr;
    if (!pointInside(point)) return nullptr;
    // From the front, so that of overlapping siblings the frontmost is hit. One that returns
    // nullptr, such as a hidden view, lets those behind it be tried; if none takes the point, this
    // view does.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        View* sub = it->get();
        Point p = sub->layer_->transformToSuperlayer().inverted().apply(point);
        if (View* hit = sub->hitTest(p)) return hit;
    }
    return this;
}

// Layout -------------------------------------------------------------------------------------------

void View::setNeedsLayout() {
    // The upward walk stops at the first view already marked, relying on the rule that the views
    // above it are marked as well.
    needsLayout_ = true;
    // Every view above one marked is marked too, so a layout pass skips unmarked subtrees.
    for (View* v = this; v && !v->subtreeNeedsLayout_; v = v->superview_) v->subtreeNeedsLayout_ = true;
}

void View::layoutIfNeeded() {
    if (!subtreeNeedsLayout_) return;
    // Holds the view for the whole pass, since its layoutSubviews() may drop the last other
    // reference to it.
    auto keep = weak_from_this().lock();
    // Cleared first: a layout that marks a view again is seen by the next pass.
    subtreeNeedsLayout_ = false;
    if (needsLayout_) {
        needsLayout_ = false;
        layoutSubviews();
    }
    // Copied after layoutSubviews(), so subviews it has just added or resized are laid out in this
    // same pass, parents before children.
    auto subs = subviews_;
    for (auto& sub : subs) sub->layoutIfNeeded();
}

// Responder ------------------------------------------------------------------------------------

Responder* View::nextResponder() const {
    // A view with a controller hands on to that controller instead of straight to its superview.
    if (viewController_) return viewController_;
    return superview_;
}

bool View::becomeFirstResponder() {
    // As on the tablet, only a view in a window takes the keyboard.
    if (!window()) return false;
    return Responder::becomeFirstResponder();
}

// Gesture recognizers ------------------------------------------------------------------------

void View::addGestureRecognizer(std::shared_ptr<GestureRecognizerBase> recognizer) {
    if (!recognizer) return;
    // Adding the same recognizer twice changes nothing, so the list holds no duplicates. One on
    // another view is moved, as a recognizer has a single view_.
    if (recognizer->view_ == this) return;
    if (View* old = recognizer->view_) old->removeGestureRecognizer(recognizer.get());
    recognizer->view_ = this;
    recognizers_.push_back(std::move(recognizer));
}

void View::removeGestureRecognizer(const GestureRecognizerBase* recognizer) {
    auto it = std::find_if(recognizers_.begin(), recognizers_.end(),
                           [recognizer](const auto& r) { return r.get() == recognizer; });
    if (it == recognizers_.end()) return;
    // Moved out before the erase so the recognizer is still alive when view_ is cleared, even if
    // the list held the last reference.
    auto held = std::move(*it);
    recognizers_.erase(it);
    held->view_ = nullptr;
}

// Animations -----------------------------------------------------------------------------------

void View::beginAnimations(const std::string& animationID, void* context) {
    Animation::begin(animationID, context);
}

void View::commitAnimations() { Animation::commit(); }

void View::setAnimationDuration(double seconds) {
    // Outside an open animation there is no current one, and the setting is dropped; the same
    // holds for the setters below.
    if (Animation* a = Animation::current()) a->duration = seconds;
}

void View::setAnimationDelay(double seconds) {
    if (Animation* a = Animation::current()) a->delay = seconds;
}

void View::setAnimationCurve(AnimationCurve curve) {
    if (Animation* a = Animation::current()) a->curve = curve;
}

void View::setAnimationBeginsFromCurrentState(bool fromCurrentState) {
    if (Animation* a = Animation::current()) a->beginsFromCurrentState = fromCurrentState;
}

void View::setAnimationDidStop(AnimationDidStop didStop) {
    if (Animation* a = Animation::current()) a->didStop = std::move(didStop);
}

void View::animate(double duration, double delay, unsigned options, const std::function<void()>& animations,
                   std::function<void(bool finished)> completion) {
    Animation::begin({}, nullptr);
    // Fetched right after begin() and filled in before the block runs, so the settings go to this
    // animation and not to one opened inside the block. Such inner animations must be committed
    // within the block, or the commit below would close the wrong one.
    Animation* a = Animation::current();
    a->duration = duration;
    a->delay = delay;
    a->curve = Animation::curveFromOptions(options);
    a->beginsFromCurrentState = options & AnimationOptionBeginFromCurrentState;
    a->allowsUserInteraction = options & AnimationOptionAllowUserInteraction;
    a->completion = std::move(completion);
    // Calling an empty std::function would throw, so an empty block is skipped; the animation is
    // still committed with its completion.
    if (animations) animations();
    Animation::commit();
}

void View::animate(double duration, const std::function<void()>& animations,
                   std::function<void(bool)> completion) {
    animate(duration, 0, AnimationOptionNone, animations, std::move(completion));
}

}  // namespace ui
