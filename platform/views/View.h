#pragma once
// A rectangle of the screen in a tree of views. A view owns its subviews (index 0 is backmost);
// its superview link is cleared when it is removed or its parent dies. Geometry lives in its
// layer: center is the layer's position, transform turns and scales about the layer's anchor
// point, and the frame of a transformed view is its bounding box. Views are made with
// std::make_shared and accept zero and negative sizes.
//
// Touches go to the view hit at their start (hitTest skips hidden views, views with alpha below
// 0.01, views that take no touches, and points outside a parent's bounds); the default handlers
// pass them up the responder chain.
//
// Animations: a change made inside an animation (beginAnimations/commitAnimations, or animate)
// takes effect at once; the completion or did-stop call runs on the main run loop after the
// animation's delay and duration, with finished = true.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/views/Animation.h"
#include "platform/views/ContentMode.h"
#include "platform/views/Layer.h"
#include "platform/views/Responder.h"

namespace ui {

class GestureRecognizerBase;
class GraphicsContext;
class ViewController;
class Window;

// The platform's bit values.
enum AutoresizingMask : unsigned {
    AutoresizingNone = 0,
    AutoresizingFlexibleLeftMargin = 1,
    AutoresizingFlexibleWidth = 2,
    AutoresizingFlexibleRightMargin = 4,
    AutoresizingFlexibleTopMargin = 8,
    AutoresizingFlexibleHeight = 16,
    AutoresizingFlexibleBottomMargin = 32,
};

class View : public Responder {
  public:
    View();
    explicit View(Rect frame);
    ~View() override;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    std::shared_ptr<View> sharedView() { return std::static_pointer_cast<View>(shared_from_this()); }

    // Geometry. A change of the bounds' size autoresizes the subviews and asks for layout.
    Rect frame() const { return layer_->frame(); }
    virtual void setFrame(Rect frame);
    Rect bounds() const { return layer_->bounds(); }
    virtual void setBounds(Rect bounds);
    Point center() const { return layer_->position(); }
    void setCenter(Point center);
    const AffineTransform& transform() const { return layer_->transform(); }
    void setTransform(const AffineTransform& transform);
    const LayerPtr& layer() const { return layer_; }

    // Appearance.
    bool hidden() const { return layer_->hidden(); }
    void setHidden(bool hidden);
    float alpha() const { return layer_->opacity(); }
    void setAlpha(float alpha);
    Color backgroundColor() const { return layer_->backgroundColor(); }
    virtual void setBackgroundColor(Color color);
    bool clipsToBounds() const { return layer_->masksToBounds(); }
    void setClipsToBounds(bool clips);
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode);
    bool opaque = true;

    int tag = 0;
    bool userInteractionEnabled = true;
    bool exclusiveTouch = false;
    // Off: a second finger on this view is not delivered to it (it still reaches recognizers
    // and the event's list of touches).
    bool multipleTouchEnabled = false;
    unsigned autoresizingMask = AutoresizingNone;
    bool autoresizesSubviews = true;

    // The tree.
    View* superview() const { return superview_; }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    Window* window() const;
    // Adding a view that has a superview moves it; adding this view or an ancestor is refused.
    void addSubview(std::shared_ptr<View> view);
    // index past the end appends.
    void insertSubview(std::shared_ptr<View> view, size_t index);
    // A sibling that is not a subview of this view: the view is added at the front.
    void insertSubviewAbove(std::shared_ptr<View> view, const View* sibling);
    void insertSubviewBelow(std::shared_ptr<View> view, const View* sibling);
    void removeFromSuperview();
    void bringSubviewToFront(const View* view);
    void sendSubviewToBack(const View* view);
    void exchangeSubviewAtIndex(size_t index1, size_t index2);
    // The index of a subview, nullopt when it is not one.
    std::optional<size_t> indexOfSubview(const View* view) const;
    // This view or the first descendant, depth first, with the tag.
    std::shared_ptr<View> viewWithTag(int tag);
    // True for the view itself too.
    bool isDescendantOfView(const View* view) const;

    // The controller whose view this is, if any.
    ViewController* viewController() const { return viewController_; }

    // Points and rectangles between this view's bounds and another view's; nullptr stands for
    // the window (the root's superview space when the view is in no window).
    Point convertPointTo(Point point, const View* toView) const;
    Point convertPointFrom(Point point, const View* fromView) const;
    Rect convertRectTo(Rect rect, const View* toView) const;
    Rect convertRectFrom(Rect rect, const View* fromView) const;
    // Maps this view's bounds coordinates into the window's.
    AffineTransform transformToWindow() const;

    // point in this view's bounds coordinates.
    virtual View* hitTest(Point point);
    virtual bool pointInside(Point point) const;

    // Drawing: drawRect draws the view's own content over its background; rect is the bounds.
    void setNeedsDisplay();
    virtual void drawRect(GraphicsContext& ctx, Rect rect);

    // Layout runs before drawing and touch delivery, and on layoutIfNeeded.
    virtual void layoutSubviews() {}
    void setNeedsLayout();
    void layoutIfNeeded();
    bool needsLayout() const { return needsLayout_; }

    // Hierarchy hooks.
    virtual void willMoveToSuperview(View* newSuperview) { (void)newSuperview; }
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(Window* newWindow) { (void)newWindow; }
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(View* subview) { (void)subview; }
    virtual void willRemoveSubview(View* subview) { (void)subview; }

    void addGestureRecognizer(std::shared_ptr<GestureRecognizerBase> recognizer);
    void removeGestureRecognizer(const GestureRecognizerBase* recognizer);
    const std::vector<std::shared_ptr<GestureRecognizerBase>>& gestureRecognizers() const {
        return recognizers_;
    }

    Responder* nextResponder() const override;
    bool becomeFirstResponder() override;

    // Animations, begin/commit form. The settings apply to the innermost open animation.
    static void beginAnimations(const std::string& animationID, void* context = nullptr);
    static void commitAnimations();
    static void setAnimationDuration(double seconds);
    static void setAnimationDelay(double seconds);
    static void setAnimationCurve(AnimationCurve curve);
    static void setAnimationBeginsFromCurrentState(bool fromCurrentState);
    // The did-stop call of the innermost open animation (the delegate's stop selector).
    static void setAnimationDidStop(AnimationDidStop didStop);
    // Block form.
    static void animate(double duration, double delay, unsigned options,
                        const std::function<void()>& animations,
                        std::function<void(bool finished)> completion = {});
    static void animate(double duration, const std::function<void()>& animations,
                        std::function<void(bool finished)> completion = {});

  protected:
    // Called with the old size after the bounds' size has changed.
    virtual void boundsSizeDidChange(Size oldSize);

  private:
    friend class ViewController;
    void insertSubviewAt(std::shared_ptr<View> view, size_t index);
    void placeSubviewLayer(size_t index);
    void resizeWithOldSuperviewSize(Size oldSize);
    void notifyWillMoveToWindow(Window* newWindow);
    void notifyDidMoveToWindow();
    void resignFirstResponderInSubtree();

    LayerPtr layer_;
    View* superview_ = nullptr;
    std::vector<std::shared_ptr<View>> subviews_;
    std::vector<std::shared_ptr<GestureRecognizerBase>> recognizers_;
    ViewController* viewController_ = nullptr;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    bool needsLayout_ = false;
    // This view or one below it needs layout.
    bool subtreeNeedsLayout_ = false;
};

using ViewPtr = std::shared_ptr<View>;

}  // namespace ui
