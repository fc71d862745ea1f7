#pragma once
// Streams from controls (the controls' rx extensions):
//   controlEvent(control, events)   Unit for every sending of the events' actions, each tap included (no
//                                   guard holds one back); subscribing adds an action, disposing removes it
//   tap(button)                     controlEvent(button, touch up inside)
//   text(field)                     the field's text now, then after each edit a person makes (text set by
//                                   code sends no editing change, so a binder writing the field is not echoed)
//   isOn(switch)                    the switch's value now, then each value a person switches it to
// The control is held weakly; a stream whose control is gone just stays quiet. Main thread, as controls are.
#include <memory>
#include <string>

#include "platform/reactive/Observable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextInputControl.h"

namespace platform::rx {

Observable<Unit> controlEvent(const std::shared_ptr<Control>& control, uint64_t events);
Observable<Unit> tap(const std::shared_ptr<Button>& button);
Observable<std::string> text(const std::shared_ptr<TextInputControl>& field);
Observable<bool> isOn(const std::shared_ptr<Switch>& control);

// The text without what an input method is still composing (the marked text).
std::string nonMarkedText(const TextInputControl& field);

}  // namespace platform::rx
