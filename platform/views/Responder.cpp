/*
 * Supplies the default behaviour of the responder chain and the handover of first-responder
 * status. Touches and menu actions climb one link per call until an override handles them or the
 * chain ends, where touches are dropped and actions answer false. The application object holds
 * which responder is first, and no responder stores that itself.
 */
#include "platform/views/Responder.h"

#include "platform/views/Application.h"

namespace ui {

std::shared_ptr<Responder> Responder::retainedNextResponder() const {
    Responder* next = nextResponder();
    // Null also when the next responder is not owned by a shared_ptr, which ends the chain there.
    return next ? next->weak_from_this().lock() : nullptr;
}

void Responder::touchesBegan(const TouchSet& touches, const Event& event) {
    if (auto next = retainedNextResponder()) next->touchesBegan(touches, event);
}

void Responder::touchesMoved(const TouchSet& touches, const Event& event) {
    if (auto next = retainedNextResponder()) next->touchesMoved(touches, event);
}

void Responder::touchesEnded(const TouchSet& touches, const Event& event) {
    if (auto next = retainedNextResponder()) next->touchesEnded(touches, event);
}

void Responder::touchesCancelled(const TouchSet& touches, const Event& event) {
    if (auto next = retainedNextResponder()) next->touchesCancelled(touches, event);
}

bool Responder::canPerformAction(const std::string& action, const void* withSender) const {
    Responder* next = nextResponder();
    return next && next->canPerformAction(action, withSender);
}

bool Responder::performAction(const std::string& action, const void* withSender) {
    auto next = retainedNextResponder();
    return next && next->performAction(action, withSender);
}

bool Responder::isFirstResponder() const { return Application::shared().firstResponder() == this; }

bool Responder::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    Application& app = Application::shared();
    if (Responder* current = app.firstResponder()) {
        // Resigning may drop the last other reference to the current responder while its own
        // method is still running.
        auto keep = current->weak_from_this().lock();
        if (!current->resignFirstResponder()) return false;
    }
    // Passed as a weak pointer, so being first does not keep a responder alive.
    app.setFirstResponder(weak_from_this());
    return true;
}

bool Responder::resignFirstResponder() {
    // Checked before asking for permission: a responder that is not first has nothing to give up
    // and succeeds.
    if (!isFirstResponder()) return true;
    if (!canResignFirstResponder()) return false;
    Application::shared().setFirstResponder({});
    return true;
}

}  // namespace ui
