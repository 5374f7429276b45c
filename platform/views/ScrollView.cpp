/*
 * Keeps the scroll position in the bounds' origin, so moving the content means replacing the
 * bounds, asking for layout, then telling the subclass hook and the delegate. The pan recognizer
 * drives a drag through dragBegan, dragMoved and dragEnded, in that order, and the last works out
 * where a release comes to rest and goes there in one step. A single run loop task, settleTask_,
 * ends either a deceleration or the indicators' linger, so scheduling one first cancels the other.
 * The indicators are layers placed in content coordinates and have to be placed again when the
 * offset or the content size changes.
 */
#include "platform/views/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/views/Control.h"
#include "platform/views/ScrollViewPanRecognizer.h"

namespace ui {

namespace {

// A fling travels the release velocity times this, in seconds, and takes kFlingDuration.
constexpr float kFlingReach = 0.35f;
constexpr double kFlingDuration = 0.4;
constexpr float kFlingMinimumSpeed = 250;
constexpr double kIndicatorLinger = 0.3;
constexpr float kIndicatorThickness = 7;
constexpr float kIndicatorInset = 2;
constexpr float kIndicatorMinimumLength = 36;

// Past either end a drag moves the content at half the finger's speed.
float rubberBand(float v, float lo, float hi, bool bounces) {
    // With lo 0 and hi 300, a v of -40 becomes -20 and 360 becomes 330; without bouncing they
    // become 0 and 300.
    if (v < lo) return bounces ? lo - (lo - v) / 2 : lo;
    if (v > hi) return bounces ? hi + (v - hi) / 2 : hi;
    return v;
}

LayerPtr makeIndicator() {
    auto l = std::make_shared<Layer>();
    l->setBackgroundColor(Color::white(0, 0.5f));
    l->setCornerRadius(kIndicatorThickness / 2);
    l->setHidden(true);
    return l;
}

}  // namespace

ScrollView::ScrollView() : ScrollView(Rect{}) {}

ScrollView::ScrollView(Rect frame)
    : View(frame),
      pan_(std::make_shared<ScrollViewPanRecognizer>()),
      verticalIndicator_(makeIndicator()),
      horizontalIndicator_(makeIndicator()) {
    setClipsToBounds(true);
    opaque = false;
    addGestureRecognizer(pan_);
}

ScrollView::~ScrollView() {
    // The task holds only a weak pointer, so a late run would do nothing; cancelling just drops it
    // from the run loop.
    if (settleTask_) RunLoop::main().cancel(settleTask_);
}

void ScrollView::setContentSize(Size size) {
    if (size == contentSize_) return;
    contentSize_ = size;
    setNeedsLayout();
    if (indicatorsShown_) updateIndicators();
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    (void)animated;
    // An unchanged offset stops here, so neither the hook nor the delegate hears of a scroll that
    // moved nothing.
    if (offset == contentOffset()) return;
    // The hook or the delegate may drop the last owner of this view; the local pointer keeps it
    // alive until the method returns.
    auto keep = weak_from_this().lock();
    setBounds({offset, bounds().size});
    setNeedsLayout();
    // This has to follow setBounds, because the indicator frames are built from the new bounds.
    if (indicatorsShown_) updateIndicators();
    contentOffsetDidChange();
    if (auto d = delegate.lock()) d->scrollViewDidScroll(*this);
}

Point ScrollView::maximumContentOffset() const {
    Size b = bounds().size;
    // The floor of zero also keeps the limits in order for std::clamp in clampedOffset when the
    // content is smaller than the view.
    return {std::max(0.0f, contentSize_.width - b.width), std::max(0.0f, contentSize_.height - b.height)};
}

Point ScrollView::clampedOffset(Point offset) const {
    Point max = maximumContentOffset();
    return {std::clamp(offset.x, 0.0f, max.x), std::clamp(offset.y, 0.0f, max.y)};
}

void ScrollView::scrollRectToVisible(Rect rect, bool animated) {
    rect = rect.standardized();
    Rect b = bounds();
    Point o = b.origin;
    // Finds the new origin along one axis; a rect longer than the view is aligned at its start.
    // With origin 100 and extent 200, a rect at 280 of length 50 ends at 330, past 300, so the
    // origin becomes 130; one at 150 leaves it at 100.
    auto axis = [](float origin, float extent, float lo, float len) {
        if (len > extent || lo < origin) return lo;
        if (lo + len > origin + extent) return lo + len - extent;
        return origin;
    };
    o.x = axis(o.x, b.width(), rect.minX(), rect.width());
    o.y = axis(o.y, b.height(), rect.minY(), rect.height());
    // Clamping comes last, so a rect that lies partly outside the content cannot scroll past its
    // ends.
    setContentOffset(clampedOffset(o), animated);
}

bool ScrollView::canScrollHorizontally() const { return contentSize_.width > bounds().width(); }

bool ScrollView::canScrollVertically() const { return contentSize_.height > bounds().height(); }

bool ScrollView::touchesShouldCancelInContentView(View* view) {
    // Walks up from the touched view to this one, so a label inside a button counts as the button.
    // A null view gives true.
    for (View* v = view; v && v != this; v = v->superview()) {
        if (dynamic_cast<Control*>(v)) return false;
    }
    return true;
}

// Dragging ---------------------------------------------------------------------------------------

void ScrollView::dragBegan() {
    auto keep = weak_from_this().lock();
    // Left running, the task of an earlier fling or linger would hide the indicators in the middle
    // of this drag.
    if (settleTask_) RunLoop::main().cancel(settleTask_);
    settleTask_ = 0;
    // The cancelled task would have reported the end of the deceleration, so a finger that catches
    // a fling reports it here, before the new drag is announced.
    if (decelerating_) {
        decelerating_ = false;
        if (auto d = delegate.lock()) d->scrollViewDidEndDecelerating(*this);
    }
    dragging_ = true;
    // dragMoved adds the whole translation to this fixed start. Working from the current offset
    // instead would halve the overshoot again on each move.
    dragStartOffset_ = contentOffset();
    showIndicators();
    if (auto d = delegate.lock()) d->scrollViewWillBeginDragging(*this);
}

void ScrollView::dragMoved(Point translation) {
    Point max = maximumContentOffset();
    Point o = contentOffset();
    // An axis that cannot scroll keeps its offset. From a start of 100, a finger 150 points along
    // asks for -50, which shows as -25 when bouncing.
    if (canScrollHorizontally()) o.x = rubberBand(dragStartOffset_.x - translation.x, 0, max.x, bounces);
    if (canScrollVertically()) o.y = rubberBand(dragStartOffset_.y - translation.y, 0, max.y, bounces);
    setContentOffset(o);
}

void ScrollView::dragEnded(Point velocity) {
    auto keep = weak_from_this().lock();
    dragging_ = false;
    Point o = contentOffset();
    Point target = o;
    // The offset runs against the finger, hence the subtraction: at 1000 points a second the
    // target lies 350 points back. A speed of exactly 250 does not fling.
    if (canScrollHorizontally() && std::fabs(velocity.x) > kFlingMinimumSpeed)
        target.x -= velocity.x * kFlingReach;
    if (canScrollVertically() && std::fabs(velocity.y) > kFlingMinimumSpeed)
        target.y -= velocity.y * kFlingReach;
    // Springs back from past the ends, too.
    target = clampedOffset(target);
    // A fling towards an end already reached clamps to the current offset and so counts as no
    // deceleration.
    bool decelerate = target != o;
    if (auto d = delegate.lock()) d->scrollViewDidEndDraggingWillDecelerate(*this, decelerate);
    if (!decelerate) {
        hideIndicatorsLater();
        return;
    }
    decelerating_ = true;
    if (auto d = delegate.lock()) d->scrollViewWillBeginDecelerating(*this);
    // The delegate's did-scroll call comes from inside this one, between will-begin and did-end
    // decelerating.
    setContentOffset(target, true);
    if (settleTask_) RunLoop::main().cancel(settleTask_);
    std::weak_ptr<Responder> weak = weak_from_this();
    // The weak capture keeps a waiting task from prolonging the view's life. The state is settled
    // before the delegate is called, so the delegate sees a view at rest and may start something
    // new.
    settleTask_ = RunLoop::main().performAfterDelay(kFlingDuration, [weak] {
        auto self = std::static_pointer_cast<ScrollView>(weak.lock());
        if (!self) return;
        self->settleTask_ = 0;
        self->decelerating_ = false;
        self->indicatorsShown_ = false;
        self->verticalIndicator_->setHidden(true);
        self->horizontalIndicator_->setHidden(true);
        if (auto d = self->delegate.lock()) d->scrollViewDidEndDecelerating(*self);
    });
}

// Indicators ---------------------------------------------------------------------------------------

void ScrollView::showIndicators() {
    indicatorsShown_ = true;
    updateIndicators();
}

void ScrollView::hideIndicatorsLater() {
    // The new id overwrites the old one, which could not be cancelled afterwards.
    if (settleTask_) RunLoop::main().cancel(settleTask_);
    std::weak_ptr<Responder> weak = weak_from_this();
    settleTask_ = RunLoop::main().performAfterDelay(kIndicatorLinger, [weak] {
        auto self = std::static_pointer_cast<ScrollView>(weak.lock());
        if (!self) return;
        self->settleTask_ = 0;
        self->indicatorsShown_ = false;
        self->verticalIndicator_->setHidden(true);
        self->horizontalIndicator_->setHidden(true);
    });
}

namespace {

// Where a bar of an indicator goes along one axis: its start and length within the track.
std::pair<float, float> indicatorSpan(float offset, float extent, float content) {
    // For extent 200, content 800 and offset 300, the track is 196, the bar 196 * 200 / 800 = 49
    // long, and it starts at 2 + 147 * 0.5 = 75.5.
    float track = extent - 2 * kIndicatorInset;
    float maxOffset = content - extent;
    // Dragged past an end, the bar shortens by the overshoot.
    float over = offset < 0 ? -offset : (offset > maxOffset ? offset - maxOffset : 0);
    // The usual minimum length applies before the overshoot is taken off, so a bar of 49 dragged
    // 20 past an end shrinks to 29, and can go down to its own thickness.
    float len =
        std::max(kIndicatorThickness, std::max(kIndicatorMinimumLength, track * extent / content) - over);
    len = std::min(len, track);
    float t = maxOffset > 0 ? std::clamp(offset / maxOffset, 0.0f, 1.0f) : 0;
    return {kIndicatorInset + (track - len) * t, len};
}

}  // namespace

void ScrollView::updateIndicators() {
    Rect b = bounds();
    Point o = b.origin;
    bool vertical = indicatorsShown_ && showsVerticalScrollIndicator && canScrollVertically();
    bool horizontal = indicatorsShown_ && showsHorizontalScrollIndicator && canScrollHorizontally();
    verticalIndicator_->setHidden(!vertical);
    horizontalIndicator_->setHidden(!horizontal);
    // With both bars showing, each track gives up 9 points so that they do not meet in the corner.
    float cornerGap = vertical && horizontal ? kIndicatorThickness + kIndicatorInset : 0;
    if (vertical) {
        // The bounds' origin is added to the position because the layer scrolls with the content;
        // this holds the bar still on screen.
        auto [start, len] = indicatorSpan(o.y, b.height() - cornerGap, contentSize_.height);
        verticalIndicator_->setFrame(
            {o.x + b.width() - kIndicatorThickness - kIndicatorInset, o.y + start, kIndicatorThickness, len});
        // Above the content, which may have been added since.
        layer()->addSublayer(verticalIndicator_);
    }
    if (horizontal) {
        auto [start, len] = indicatorSpan(o.x, b.width() - cornerGap, contentSize_.width);
        horizontalIndicator_->setFrame({o.x + start, o.y + b.height() - kIndicatorThickness - kIndicatorInset,
                                        len, kIndicatorThickness});
        layer()->addSublayer(horizontalIndicator_);
    }
}

}  // namespace ui
