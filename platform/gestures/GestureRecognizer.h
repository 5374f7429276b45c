#pragma once
// A gesture recognizer with actions and a delegate, the base of swipe, pan, pinch and long press.
//
//   auto pan = std::make_shared<ui::PanGestureRecognizer>([this](ui::GestureRecognizer* r) {
//       handlePan(static_cast<ui::PanGestureRecognizer*>(r));
//   });
//   pan->delegate = this;
//   view->addGestureRecognizer(pan);
//
// The actions run on Began, every Changed, Ended (a discrete gesture's recognition) and Cancelled;
// a recognizer that fails never ran them. Before it begins (or, discrete, recognizes), the
// delegate may refuse (then it fails). Recognizers that share a touch exclude each other unless a
// delegate of either allows both: the first to begin makes the others that are still possible
// fail, and none may begin while another is under way.

#include <functional>
#include <memory>
#include <vector>

#include "platform/views/GestureRecognizerBase.h"

namespace ui {

class GestureRecognizer;

class GestureRecognizerDelegate {
  public:
    virtual ~GestureRecognizerDelegate() = default;

    virtual bool gestureRecognizerShouldBegin(GestureRecognizer* recognizer) {
        (void)recognizer;
        return true;
    }
    virtual bool gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(
        GestureRecognizer* recognizer, GestureRecognizer* otherGestureRecognizer) {
        (void)recognizer, (void)otherGestureRecognizer;
        return false;
    }
    virtual bool gestureRecognizerShouldReceiveTouch(GestureRecognizer* recognizer, const Touch& touch) {
        (void)recognizer, (void)touch;
        return true;
    }
};

class GestureRecognizer : public GestureRecognizerBase {
  public:
    using Action = std::function<void(GestureRecognizer* recognizer)>;

    explicit GestureRecognizer(Action action = {});

    // Not owned: the delegate (as a rule the controller whose view holds the recognizer) outlives it.
    GestureRecognizerDelegate* delegate = nullptr;

    void addAction(Action action);

    void setState(GestureRecognizerState state) override;
    bool shouldReceiveTouch(const Touch& touch) override;

  protected:
    // The touches it follows that are still down (an ending touch is left out).
    TouchSet activeTouches() const;
    static Point centroid(const TouchSet& touches);
    // Whether its actions run for a move to this state.
    static bool sendsActions(GestureRecognizerState state);

  private:
    void stateDidChange(GestureRecognizerState previous) override;
    void sendActions();
    bool mayBegin();
    void failOthers();
    std::vector<std::shared_ptr<GestureRecognizer>> recognizersSharingTouches() const;
    bool canRecognizeWith(GestureRecognizer* other);

    std::vector<Action> actions_;
};

}  // namespace ui
