#pragma once
// What takes touches and typed text: views, view controllers, the application. The default touch
// handlers pass the touches on to the next responder (a view's controller when the view is a
// controller's view, else its superview; a controller's view's superview; the window's
// application). One responder at a time is first and takes typed text.
//
// Responders are held by std::shared_ptr (std::make_shared); dispatch keeps them alive that way.

#include <memory>
#include <string>

#include "platform/views/Touch.h"

namespace ui {

class Event;

class Responder : public std::enable_shared_from_this<Responder> {
  public:
    virtual ~Responder() = default;

    virtual Responder* nextResponder() const { return nullptr; }

    virtual void touchesBegan(const TouchSet& touches, const Event& event);
    virtual void touchesMoved(const TouchSet& touches, const Event& event);
    virtual void touchesEnded(const TouchSet& touches, const Event& event);
    virtual void touchesCancelled(const TouchSet& touches, const Event& event);

    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    // Resigns the current first responder first; false when either refuses.
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;

    // Typed text for the first responder; the keyboard's return key is returnKey.
    virtual void insertText(const std::string& text) { (void)text; }
    virtual void deleteBackward() {}
    virtual void returnKey() {}

    // Edit-menu actions, named as selectors ("copyElementMenuClick:"). The edit menu offers an item
    // when the first responder can perform its action, and sends the action to it. By default a
    // responder passes both on to the next responder. performAction is true when it was performed.
    virtual bool canPerformAction(const std::string& action, const void* withSender) const;
    virtual bool performAction(const std::string& action, const void* withSender);

  protected:
    // The next responder, held for the length of a call.
    std::shared_ptr<Responder> retainedNextResponder() const;
};

}  // namespace ui
