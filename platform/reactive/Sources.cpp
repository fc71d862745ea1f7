/*
 * Makes a stream of a notification center's observer, added for each subscription and removed with
 * it.
 */
#include "platform/reactive/Sources.h"

namespace platform::rx {

Observable<Notification> fromNotification(std::string name, const Object* object, NotificationCenter& center) {
    // The center is held by address and must outlive the stream.
    auto* c = &center;
    return Observable<Notification>::create([name, object, c](const Observer<Notification>& o) {
        NotificationToken token = c->addObserver(name, object, nullptr, [o](const Notification& n) { o.onNext(n); });
        return Disposable::create([c, token] { c->removeObserver(token); });
    });
}

}  // namespace platform::rx
