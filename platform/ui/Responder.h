#pragma once
// Responder: an object in the responder chain (the platform's UIResponder). Views, windows and (later) view
// controllers and the application are responders.
//
// The chain runs view → superview … → the controller that owns a view (when one reports itself on its root
// view) → that controller's parent or presenter → the window → the application. Touches a responder does not
// handle travel up the chain (the default of every touches… member). Actions are named (the design's
// selectors, "copy:" or "vesk_findFirstResponder:"); an action sent without a target goes to the first
// responder and up the chain until a responder can perform it.
//
// First-responder status is kept by the window the responder belongs to: becoming first responder asks the
// current one to resign first and fails when it refuses, or when the responder cannot become one, or when it
// is not in a window.
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Object.h"
#include "platform/ui/Touch.h"

namespace platform {

class Window;

class Responder : public Object {
public:
    std::string className() const override { return "UIResponder"; }

    // The next responder in the chain, or null at its end.
    virtual std::shared_ptr<Responder> nextResponder() const { return nullptr; }

    // ---- First responder ----
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder();
    virtual bool canResignFirstResponder() const { return true; }
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;

    // Whether this responder is a view controller (controllers answer true; the app's "owning controller"
    // walk stops at them).
    virtual bool isViewController() const { return false; }
    // Told around each layout pass of the root view that names this responder its controller
    // (View::setViewControllerResponder): before the view's layoutSubviews and after it.
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}

    // ---- Touches (each passes the touches on to the next responder unless overridden) ----
    virtual void touchesBegan(const TouchSet& touches, const Event* event);
    virtual void touchesMoved(const TouchSet& touches, const Event* event);
    virtual void touchesEnded(const TouchSet& touches, const Event* event);
    virtual void touchesCancelled(const TouchSet& touches, const Event* event);

    // ---- Actions ----
    // Whether this responder performs the named action (none by default).
    virtual bool canPerformAction(std::string_view action, Object* sender) const;
    virtual void performAction(std::string_view action, Object* sender, const Event* event);
    // The first responder from this one up the chain that can perform the action, or null.
    std::shared_ptr<Responder> targetForAction(std::string_view action, Object* sender);

    // Sends an action: to the target when one is given (if it can perform it), else to the first responder
    // of the sender's window (or, with none, to the sender when it is a responder) and up the chain. Says
    // whether some responder performed it.
    static bool sendAction(std::string_view action, const std::shared_ptr<Responder>& target, Object* sender,
                           const Event* event = nullptr);

    // The window whose first responder this is or would be (a view's window; a controller: its view's).
    virtual std::shared_ptr<Window> responderWindow() const { return nullptr; }
};

}  // namespace platform
