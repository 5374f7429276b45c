#pragma once
// The root of a view tree, on a screen. Hosts feed it touches in window coordinates:
//
//   window->handleTouch(0, ui::TouchPhase::Began, {100, 200}, now, 1);   // one finger
//   window->sendTouches({{0, ui::TouchPhase::Moved, {110, 200}},
//                        {1, ui::TouchPhase::Moved, {300, 200}}}, now);  // several at once
//
// A touch goes to the view hit where it began, for its whole life; the gesture recognizers of
// that view and its ancestors see each phase first.
//
// Each visual change of a view or layer in the window adds the boxes it touches (before and after)
// to the window's damage; a host repaints only that (see BackBuffer) and nothing at all while it is
// empty. Any visual change anywhere, in a window or not, also sets the needs-redraw flag.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/Image.h"
#include "platform/views/DamageRegion.h"
#include "platform/views/Event.h"
#include "platform/views/View.h"

namespace ui {

class Screen;
class ViewController;

struct TouchInput {
    int touchId = 0;
    TouchPhase phase = TouchPhase::Began;
    Point location;  // window coordinates
    int tapCount = 1;
};

class Window : public View {
  public:
    // A window of the main screen's bounds.
    Window();
    explicit Window(Rect frame);
    ~Window() override;

    std::shared_ptr<ViewController> rootViewController() const { return rootViewController_; }
    // Puts the controller's view into the window, in place of the previous root's.
    void setRootViewController(std::shared_ptr<ViewController> controller);
    // The controller that gets rotation calls: the root, else that of the first subview with one.
    ViewController* rotatingViewController() const;

    // Shows the window and makes it the application's key window; the rotating controller turns
    // to the device's orientation.
    void makeKeyAndVisible();
    bool isKeyWindow() const;

    std::shared_ptr<Screen> screen() const;
    void setScreen(std::shared_ptr<Screen> screen);

    void handleTouch(int touchId, TouchPhase phase, Point location, double timestamp, int tapCount = 1);
    void sendTouches(const std::vector<TouchInput>& touches, double timestamp);
    // Cancels every touch that is down (the host lost its input).
    void cancelAllTouches(double timestamp);
    const Event& currentEvent() const { return event_; }
    // The views stop getting these touches and get touchesCancelled for them.
    void cancelTouchesInViews(const TouchSet& touches);

    static bool needsRedraw();
    static void setNeedsRedraw();
    static void clearNeedsRedraw();
    // Counts every visual change.
    static std::uint64_t redrawCount();

    // What must be drawn again, in window coordinates. A new window is damaged whole, and so is
    // one that is shown or changes its frame.
    const DamageRegion& damage() const { return damage_; }
    void addDamage(Rect windowRect) { damage_.add(windowRect, bounds()); }
    void damageAll() {
        damage_.addAll();
        Layer::dropAllKeptDrawings();
    }
    // The damage for a repaint, within the bounds; the window's own is empty afterwards.
    std::vector<Rect> takeDamage();

    // Lays out and draws the whole window into ctx (window coordinates).
    void draw(GraphicsContext& ctx);
    // The same, for a repaint clipped to rects (device pixels): what lies wholly outside them is
    // skipped.
    void drawInside(GraphicsContext& ctx, const std::vector<Rect>& rects);
    ImagePtr renderToImage(float scale = 1);

    Responder* nextResponder() const override;

    // Turns the rotating controller to the orientation if it accepts; true when it did.
    bool rotateToInterfaceOrientation(int orientation, double duration);

  private:
    void beginTouch(const TouchInput& input, double timestamp);
    TouchPtr findTouch(int touchId) const;
    void deliver(TouchPhase phase, const TouchSet& touches);
    void offerToRecognizers(TouchPhase phase, const TouchSet& touches);
    void deliverToViews(TouchPhase phase, const TouchSet& touches);
    void finishTouches(const TouchSet& ended);

    std::shared_ptr<ViewController> rootViewController_;
    std::shared_ptr<Screen> screen_;
    Event event_;
    std::uint64_t touchSequence_ = 0;
    DamageRegion damage_;
};

using WindowPtr = std::shared_ptr<Window>;

}  // namespace ui
