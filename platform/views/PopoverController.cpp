/*
 * Runs a popover from presentation to dismissal. Presenting stores the anchor and the permitted
 * arrows, show() builds a touch-catching view and the panel once per showing, and place() works
 * out the panel's frame and arrow from the stored values. Later changes of size or content run
 * place() again, so the anchor must be recorded before it. The panel and the touch catcher exist
 * only while visible_ is true, and hide() takes both down. Appearance calls to the content
 * controller are paired through putContentIn() and takeContentOut().
 */
#include "platform/views/PopoverController.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/views/OutsideTouchView.h"
#include "platform/views/OverlayStack.h"
#include "platform/views/ViewController.h"
#include "platform/views/Window.h"

namespace ui {

namespace {

constexpr float kScreenMargin = 10;
constexpr double kDuration = 0.2;

struct Placement {
    Rect frame;
    unsigned direction = 0;
    float arrowOffset = 0;
};

// std::clamp is undefined when hi is below lo, which happens when the panel is larger than the
// screen; the panel is then pinned to the left or top margin.
float clampTo(float v, float lo, float hi) { return hi < lo ? lo : std::clamp(v, lo, hi); }

// Room for the panel on the side an arrow direction puts it on (an arrow up: below the anchor).
float roomFor(unsigned direction, Rect anchor, Rect screen) {
    switch (direction) {
        case PopoverArrowDirectionUp:
            return screen.maxY() - anchor.maxY();
        case PopoverArrowDirectionDown:
            return anchor.minY() - screen.minY();
        case PopoverArrowDirectionLeft:
            return screen.maxX() - anchor.maxX();
        case PopoverArrowDirectionRight:
            return anchor.minX() - screen.minX();
    }
    return 0;
}

bool isVertical(unsigned direction) {
    return direction == PopoverArrowDirectionUp || direction == PopoverArrowDirectionDown;
}

// Scores each permitted side by room divided by need and returns the first that reaches 1, else
// the highest score. For content of 200 x 282 an arrow up needs 312 points of height and an arrow
// left 230 of width. With 156 points below and 184 to the right, the scores are 0.5 and 0.8, so
// left wins.
unsigned chooseDirection(unsigned permitted, Size content, Rect anchor, Rect screen) {
    const unsigned order[] = {PopoverArrowDirectionUp, PopoverArrowDirectionDown, PopoverArrowDirectionLeft,
                              PopoverArrowDirectionRight};
    unsigned best = 0;
    float bestShare = -1;
    for (unsigned d : order) {
        if (!(permitted & d)) continue;
        Size need = PopoverFrameView::sizeFor(content, d);
        float room = roomFor(d, anchor, screen);
        float share = room / (isVertical(d) ? need.height : need.width);
        if (share >= 1) return d;
        if (share > bestShare) best = d, bestShare = share;
    }
    return best;
}

Placement placeBeside(Rect anchor, Size content, unsigned permitted, Rect screen) {
    Placement p;
    if (permitted == 0) {
        Size s = PopoverFrameView::sizeFor(content, 0);
        p.frame = {{clampTo(anchor.midX() - s.width / 2, screen.minX(), screen.maxX() - s.width),
                    clampTo(anchor.midY() - s.height / 2, screen.minY(), screen.maxY() - s.height)},
                   s};
        return p;
    }
    unsigned d = chooseDirection(permitted, content, anchor, screen);
    // Without room on any permitted side the panel shrinks to the room there is.
    float room = std::max(0.0f, roomFor(d, anchor, screen));
    // Only the dimension facing the anchor shrinks. With a need of 312 and room for 250, a content
    // height of 282 loses 62 and becomes 220, and sizeFor() then gives exactly 250.
    Size need = PopoverFrameView::sizeFor(content, d);
    if (isVertical(d) && need.height > room)
        content.height = std::max(0.0f, content.height - (need.height - room));
    if (!isVertical(d) && need.width > room)
        content.width = std::max(0.0f, content.width - (need.width - room));
    Size s = PopoverFrameView::sizeFor(content, d);
    Point o;
    switch (d) {
        case PopoverArrowDirectionUp:
            o = {anchor.midX() - s.width / 2, anchor.maxY()};
            break;
        case PopoverArrowDirectionDown:
            o = {anchor.midX() - s.width / 2, anchor.minY() - s.height};
            break;
        case PopoverArrowDirectionLeft:
            o = {anchor.maxX(), anchor.midY() - s.height / 2};
            break;
        default:
            o = {anchor.minX() - s.width, anchor.midY() - s.height / 2};
            break;
    }
    if (isVertical(d)) {
        o.x = clampTo(o.x, screen.minX(), screen.maxX() - s.width);
    } else {
        o.y = clampTo(o.y, screen.minY(), screen.maxY() - s.height);
    }
    // The arrow's tip stays a corner radius plus half the arrow's base, 26 points, from either end
    // of its side, so the base never runs into a rounded corner.
    float reach = PopoverFrameView::kCorner + PopoverFrameView::kArrowHalfWidth;
    p.frame = {o, s};
    p.direction = d;
    // Measured from the panel's final origin, so the arrow still points at the anchor after the
    // panel was pushed inwards. For an anchor centred at x 40 and a panel 216 wide, the origin
    // moves from -68 to 10 and the offset becomes 30.
    p.arrowOffset = isVertical(d) ? clampTo(anchor.midX() - o.x, reach, s.width - reach)
                                  : clampTo(anchor.midY() - o.y, reach, s.height - reach);
    return p;
}

}  // namespace

PopoverController::PopoverController(std::shared_ptr<ViewController> contentViewController)
    : content_(std::move(contentViewController)) {}

// The overlay stack was given shared pointers to both views, so dropping the members alone need
// not take them off the window. The handlers are cleared as well, in case something still holds
// the touch catcher.
PopoverController::~PopoverController() {
    if (frame_) frame_->removeFromSuperview();
    if (outside_) {
        outside_->onTouch = nullptr;
        outside_->passesThrough = nullptr;
        outside_->removeFromSuperview();
    }
}

Size PopoverController::popoverContentSize() const {
    if (size_) return *size_;
    return content_ ? content_->contentSizeForViewInPopover : Size{320, 1100};
}

void PopoverController::setPopoverContentSize(Size size, bool animated) {
    (void)animated;
    // Kept across dismissals, and from now on it wins over the content controller's own size.
    size_ = size;
    if (visible_) place();
}

unsigned PopoverController::popoverArrowDirection() const {
    return visible_ && frame_ ? frame_->arrowDirection() : PopoverArrowDirectionUnknown;
}

// While hidden the new controller is only stored, and its appearance calls wait for show(). While
// shown the old content leaves before content_ changes, because takeContentOut() works on
// content_. Placing comes last, since the new controller may ask for another size.
void PopoverController::setContentViewController(std::shared_ptr<ViewController> controller, bool animated) {
    if (controller == content_) return;
    if (visible_) takeContentOut(animated);
    content_ = std::move(controller);
    if (!visible_) return;
    putContentIn(animated);
    place();
}

void PopoverController::putContentIn(bool animated) {
    if (!content_) return;
    // The completion holds its own reference, so the controller lives until its second appearance
    // call even if content_ is replaced meanwhile.
    auto vc = content_;
    vc->viewWillAppear(animated);
    frame_->setContentView(vc->view());
    View::animate(animated ? kDuration : 0, {}, [vc, animated](bool) { vc->viewDidAppear(animated); });
}

void PopoverController::takeContentOut(bool animated) {
    if (!content_) return;
    auto vc = content_;
    vc->viewWillDisappear(animated);
    frame_->setContentView(nullptr);
    View::animate(animated ? kDuration : 0, {}, [vc, animated](bool) { vc->viewDidDisappear(animated); });
}

void PopoverController::presentPopoverFromRect(Rect rect, View* inView, unsigned permittedArrowDirections,
                                               bool animated) {
    if (!inView || !inView->window()) {
        log("PopoverController: cannot present from a view that is in no window");
        return;
    }
    anchorView_ = inView->sharedView();
    anchorRect_ = rect;
    permitted_ = permittedArrowDirections;
    // Forgets the bar of an earlier presentation, which would otherwise keep taking touches.
    barView_.reset();
    show(animated);
}

void PopoverController::presentPopoverFromBarButtonItem(const PopoverAnchor& item,
                                                        unsigned permittedArrowDirections, bool animated) {
    View* bar = item.anchorView();
    // This call clears barView_, so the bar can be recorded only afterwards. An item that is not
    // on screen gives a null bar, which is refused there with a log line.
    presentPopoverFromRect(item.anchorRect(), bar, permittedArrowDirections, animated);
    // The other items of the bar stay pressable.
    if (bar && bar->window()) barView_ = bar->sharedView();
}

void PopoverController::show(bool animated) {
    auto anchor = anchorView_.lock();
    Window* window = anchor->window();
    // Within the same window the existing views are kept and only placed anew, with no further
    // appearance calls. For another window everything is taken down and built again there.
    bool moving = visible_ && frame_ && frame_->window() != window;
    if (moving) hide(false);
    if (!visible_) {
        frame_ = std::make_shared<PopoverFrameView>();
        outside_ = std::make_shared<OutsideTouchView>();
        // The handlers live in a view this object owns, so a shared pointer in them would form a
        // cycle and keep the popover alive.
        std::weak_ptr<PopoverController> self = weak_from_this();
        outside_->onTouch = [self] {
            if (auto p = self.lock()) p->touchedOutside();
        };
        outside_->passesThrough = [self](Point at) {
            auto p = self.lock();
            return p && p->passesThrough(at);
        };
        outside_->setFrame(window->bounds());
        // Both go in at the same level, where the later one lands in front: the panel must follow
        // the touch catcher or it would be covered by it.
        OverlayStack::add(*window, outside_, OverlayLevel::Popover);
        OverlayStack::add(*window, frame_, OverlayLevel::Popover);
        visible_ = true;
        putContentIn(animated);
    }
    place();
}

void PopoverController::place() {
    auto anchor = anchorView_.lock();
    Window* window = frame_ ? frame_->window() : nullptr;
    if (!window) return;
    // When the anchor view is gone or has moved to another window, the panel's present frame
    // stands in for the anchor.
    Rect at =
        anchor && anchor->window() == window ? anchor->convertRectTo(anchorRect_, nullptr) : frame_->frame();
    Rect screen = window->bounds().inset(kScreenMargin, kScreenMargin);
    Placement p = placeBeside(at, popoverContentSize(), permitted_, screen);
    frame_->setFrame(p.frame);
    frame_->setArrow(p.direction, p.arrowOffset);
    // Lays the content out now, so its frame matches the panel's as soon as this returns.
    frame_->layoutIfNeeded();
}

void PopoverController::dismissPopoverAnimated(bool animated) { hide(animated); }

void PopoverController::hide(bool animated) {
    if (!visible_) return;
    // The disappearance call may drop the last outside reference to this popover; this one keeps
    // the members valid to the end. The content leaves first because takeContentOut() still needs
    // frame_.
    auto keep = weak_from_this().lock();
    takeContentOut(animated);
    visible_ = false;
    frame_->removeFromSuperview();
    outside_->onTouch = nullptr;
    outside_->passesThrough = nullptr;
    outside_->removeFromSuperview();
    frame_.reset();
    outside_.reset();
}

void PopoverController::touchedOutside() {
    if (!visible_) return;
    // The delegate may release the popover in either of its calls.
    auto keep = shared_from_this();
    if (delegate && !delegate->popoverControllerShouldDismissPopover(this)) return;
    hide(true);
    // Told after hide(), so the popover already reads as not visible. The delegate is read again
    // here, so one that was cleared in the meantime is not called.
    if (delegate) delegate->popoverControllerDidDismissPopover(this);
}

// True when the point lies in the bar it was presented from or in a pass-through view. Views that
// are gone, hidden or in no window do not count, and the point is converted to each view's own
// coordinates before the test.
bool PopoverController::passesThrough(Point windowPoint) const {
    auto inside = [&](const std::weak_ptr<View>& weak) {
        auto v = weak.lock();
        if (!v || !v->window() || v->hidden()) return false;
        return v->pointInside(v->convertPointFrom(windowPoint, nullptr));
    };
    if (inside(barView_)) return true;
    return std::any_of(passthroughViews.begin(), passthroughViews.end(), inside);
}

}  // namespace ui
