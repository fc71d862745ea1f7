#pragma once
// Binders for views and controls (the views' rx binder properties), each applying values on the main thread
// to a view held weakly (Binder.h):
//   textBinder(label)            the label's text            imageBinder(imageView)    its image
//   textBinder(field)            the field's text, written only when it differs from what the field shows
//                                outside the input method's composition (so a composition is not cut off)
//   hiddenBinder(view)           hidden                      selectedBinder(control)   selected
//   enabledBinder(control)       enabled                     isOnBinder(switch)        on, not animated
//
// bindTwoWay(field, relay): a relay and a field kept in step (the `<->` operator). The relay's value goes
// into the field, now and whenever it changes; an edit of the field goes into the relay when its text,
// leaving out the marked text, differs from the relay's value. Disposing ends both directions.
#include <memory>
#include <string>

#include "platform/graphics/Image.h"
#include "platform/reactive/Binder.h"
#include "platform/reactive/Subjects.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextInputControl.h"
#include "platform/ui/View.h"

namespace platform::rx {

Binder<std::string> textBinder(const std::shared_ptr<Label>& label);
Binder<std::string> textBinder(const std::shared_ptr<TextInputControl>& field);
Binder<Image::Ptr> imageBinder(const std::shared_ptr<ImageView>& imageView);
Binder<bool> hiddenBinder(const std::shared_ptr<View>& view);
Binder<bool> selectedBinder(const std::shared_ptr<Control>& control);
Binder<bool> enabledBinder(const std::shared_ptr<Control>& control);
Binder<bool> isOnBinder(const std::shared_ptr<Switch>& control);

Disposable bindTwoWay(const std::shared_ptr<TextInputControl>& field, const BehaviorRelay<std::string>& relay);

}  // namespace platform::rx
