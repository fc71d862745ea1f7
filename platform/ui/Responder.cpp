#include "platform/ui/Responder.h"

#include "platform/ui/Window.h"

namespace platform {
namespace {

std::shared_ptr<Responder> sharedOf(const Responder* r) {
    return std::static_pointer_cast<Responder>(std::const_pointer_cast<Object>(r->shared_from_this()));
}

}  // namespace

bool Responder::becomeFirstResponder() {
    if (!canBecomeFirstResponder()) return false;
    auto window = responderWindow();
    if (!window) return false;
    auto current = window->firstResponder();
    if (current.get() == this) return true;
    if (current && !current->resignFirstResponder()) return false;
    window->setFirstResponder(sharedOf(this));
    return true;
}

bool Responder::resignFirstResponder() {
    if (!canResignFirstResponder()) return false;
    auto window = responderWindow();
    if (window && window->firstResponder().get() == this) window->setFirstResponder(nullptr);
    return true;
}

bool Responder::isFirstResponder() const {
    auto window = responderWindow();
    return window && window->firstResponder().get() == this;
}

void Responder::touchesBegan(const TouchSet& touches, const Event* event) {
    if (auto next = nextResponder()) next->touchesBegan(touches, event);
}

void Responder::touchesMoved(const TouchSet& touches, const Event* event) {
    if (auto next = nextResponder()) next->touchesMoved(touches, event);
}

void Responder::touchesEnded(const TouchSet& touches, const Event* event) {
    if (auto next = nextResponder()) next->touchesEnded(touches, event);
}

void Responder::touchesCancelled(const TouchSet& touches, const Event* event) {
    if (auto next = nextResponder()) next->touchesCancelled(touches, event);
}

bool Responder::canPerformAction(std::string_view, Object*) const { return false; }

void Responder::performAction(std::string_view, Object*, const Event*) {}

std::shared_ptr<Responder> Responder::targetForAction(std::string_view action, Object* sender) {
    for (auto r = sharedOf(this); r; r = r->nextResponder())
        if (r->canPerformAction(action, sender)) return r;
    return nullptr;
}

bool Responder::sendAction(std::string_view action, const std::shared_ptr<Responder>& target, Object* sender,
                           const Event* event) {
    if (target) {
        if (!target->canPerformAction(action, sender)) return false;
        target->performAction(action, sender, event);
        return true;
    }
    auto* senderResponder = dynamic_cast<Responder*>(sender);
    std::shared_ptr<Responder> start;
    if (senderResponder)
        if (auto window = senderResponder->responderWindow()) start = window->firstResponder();
    if (!start && senderResponder) start = sharedOf(senderResponder);
    if (!start) return false;
    auto handler = start->targetForAction(action, sender);
    if (!handler) return false;
    handler->performAction(action, sender, event);
    return true;
}

}  // namespace platform
