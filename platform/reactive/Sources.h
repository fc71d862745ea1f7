#pragma once
// Streams from the platform's own notices:
//   fromNotification(name, object)   each posted notification (NotificationCenter's rx.notification);
//                                    subscribing adds the observer, disposing removes it;
//   fromProperty(property)           an observed property's current value, then each value it is set to
//                                    (key-value observation as a stream; main thread, like the property).
#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Observable.h"
#include "platform/reactive/Observable.h"

namespace platform::rx {

Observable<Notification> fromNotification(std::string name, const Object* object = nullptr,
                                          NotificationCenter& center = NotificationCenter::defaultCenter());

template <class T>
Observable<T> fromProperty(::platform::Observable<T>& property) {
    auto* p = &property;
    return Observable<T>::create([p](const Observer<T>& o) {
        auto observation = std::make_shared<Observation>(
            p->observe([o](const T&, const T& now) { o.onNext(now); }, true));
        return Disposable::create([observation] { observation->cancel(); });
    });
}

}  // namespace platform::rx
