/*
 * Turns a control's target actions into observables. Subscribing registers an EventTarget whose
 * closure pushes into the observer, and the returned Disposable unregisters it. Event streams send
 * Unit each time, while property streams read the control once at subscription and again at each
 * event.
 */
#include "platform/reactive/ControlEvents.h"

namespace platform::rx {

namespace {

// The action a subscription adds; removing the target by this object's address removes only it.
struct EventTarget {
    std::function<void()> fire;
    void send(Control&) { fire(); }
};

// Adds `fire` for the events to a live control; the disposable removes it again.
template <class C>
Disposable addEventTarget(const std::weak_ptr<C>& weak, uint64_t events, std::function<void()> fire) {
    auto c = weak.lock();
    // With the control already gone there is nothing to remove, and the stream neither completes
    // nor fails.
    if (!c) return Disposable();
    auto target = std::make_shared<EventTarget>();
    target->fire = std::move(fire);
    c->addTarget(target, &EventTarget::send, events);
    // Holding target here keeps its address valid for removeTarget until the subscription ends.
    return Disposable::create([weak, target, events] {
        if (auto live = weak.lock()) live->removeTarget(target.get(), events);
    });
}

// The value now, then the value after each sending of the events.
template <class C, class T>
Observable<T> controlProperty(const std::shared_ptr<C>& control, uint64_t events, T (*read)(const C&)) {
    std::weak_ptr<C> weak = control;
    return Observable<T>::create([weak, events, read](const Observer<T>& o) {
        // Sent before the target is added. If this value ends the subscription, as with take(1),
        // the target is still added, then removed once subscribe receives the Disposable.
        if (auto c = weak.lock()) o.onNext(read(*c));
        return addEventTarget(weak, events, [weak, o, read] {
            if (auto live = weak.lock()) o.onNext(read(*live));
        });
    });
}

}  // namespace

Observable<Unit> controlEvent(const std::shared_ptr<Control>& control, uint64_t events) {
    std::weak_ptr<Control> weak = control;
    return Observable<Unit>::create(
        [weak, events](const Observer<Unit>& o) { return addEventTarget(weak, events, [o] { o.onNext(Unit{}); }); });
}

Observable<Unit> tap(const std::shared_ptr<Button>& button) {
    return controlEvent(button, kControlEventTouchUpInside);
}

Observable<std::string> text(const std::shared_ptr<TextInputControl>& field) {
    // The template arguments are spelled out because T cannot be deduced from a lambda; having no
    // captures, it converts to the read pointer.
    return controlProperty<TextInputControl, std::string>(
        field, kControlEventEditingChanged | kControlEventValueChanged,
        [](const TextInputControl& f) { return f.text(); });
}

Observable<bool> isOn(const std::shared_ptr<Switch>& control) {
    return controlProperty<Switch, bool>(control, kControlEventValueChanged,
                                         [](const Switch& s) { return s.isOn(); });
}

std::string nonMarkedText(const TextInputControl& field) {
    auto marked = field.markedTextRange();
    if (!marked) return field.text();
    // Joins the text on both sides of the marked range: "abcd" with "bc" marked gives "ad".
    return field.textInRange({field.beginningOfDocument(), marked->start}) +
           field.textInRange({marked->end, field.endOfDocument()});
}

}  // namespace platform::rx
