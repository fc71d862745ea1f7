/*
 * Wraps the setters of labels, fields, images and controls as Binders, which hold their target
 * weakly and apply values through the scheduler. bindTwoWay joins a text field and a relay from
 * two one-way bindings, each of which skips equal text.
 */
#include "platform/reactive/Binders.h"

#include "platform/reactive/ControlEvents.h"

namespace platform::rx {

Binder<std::string> textBinder(const std::shared_ptr<Label>& label) {
    return Binder<std::string>(label, [](Label& l, const std::string& text) { l.setText(text); });
}

Binder<std::string> textBinder(const std::shared_ptr<TextInputControl>& field) {
    return Binder<std::string>(field, [](TextInputControl& f, const std::string& text) {
        // Equal text is not set again; otherwise a field bound both ways would have its text
        // replaced by its own edit coming back.
        if (nonMarkedText(f) != text) f.setText(text);
    });
}

Binder<Image::Ptr> imageBinder(const std::shared_ptr<ImageView>& imageView) {
    return Binder<Image::Ptr>(imageView, [](ImageView& v, const Image::Ptr& image) { v.setImage(image); });
}

Binder<bool> hiddenBinder(const std::shared_ptr<View>& view) {
    return Binder<bool>(view, [](View& v, bool hidden) { v.setHidden(hidden); });
}

Binder<bool> selectedBinder(const std::shared_ptr<Control>& control) {
    return Binder<bool>(control, [](Control& c, bool selected) { c.setSelected(selected); });
}

Binder<bool> enabledBinder(const std::shared_ptr<Control>& control) {
    return Binder<bool>(control, [](Control& c, bool enabled) { c.setEnabled(enabled); });
}

Binder<bool> isOnBinder(const std::shared_ptr<Switch>& control) {
    return Binder<bool>(control, [](Switch& s, bool on) { s.setOn(on); });
}

Disposable bindTwoWay(const std::shared_ptr<TextInputControl>& field, const BehaviorRelay<std::string>& relay) {
    // Bound before the field is listened to, so the relay's current value sets out for the field
    // first.
    auto toField = bindTo(relay.asObservable(), textBinder(field));
    // Held weakly so that the subscription does not keep the field alive.
    std::weak_ptr<TextInputControl> weak = field;
    auto toRelay = text(field).subscribe([weak, relay](const std::string&) {
        auto f = weak.lock();
        if (!f) return;
        std::string value = nonMarkedText(*f);
        // Together with the test in textBinder this ends the circle: typing "ab" puts "ab" in the
        // relay, which sends it to the field, where it is already equal.
        if (value != relay.value()) relay.accept(value);
    });
    return Disposable::create([toField, toRelay] {
        toField.dispose();
        toRelay.dispose();
    });
}

}  // namespace platform::rx
