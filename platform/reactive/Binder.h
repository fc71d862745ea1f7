#pragma once
// Binder<T>: the receiving end of a binding. Each value is applied to a target held weakly, on the main
// thread: at once when it arrives there with nothing queued, otherwise through the main queue in the order
// the values came (MainScheduler). A target that is gone takes nothing. Errors and completion end the
// binding and change nothing.
//
//   rx::bindTo(titleRelay.asObservable(), rx::textBinder(label)).disposed(bag);
#include <functional>
#include <memory>
#include <utility>

#include "platform/reactive/Observable.h"
#include "platform/reactive/Scheduler.h"

namespace platform::rx {

template <class T>
class Binder {
public:
    template <class Target, class Apply>
    Binder(const std::shared_ptr<Target>& target, Apply apply, const Scheduler& scheduler = MainScheduler::instance()) {
        std::weak_ptr<Target> weak = target;
        const Scheduler* s = &scheduler;
        apply_ = std::make_shared<std::function<void(const T&)>>([weak, apply, s](const T& value) {
            s->schedule([weak, apply, value] {
                if (auto t = weak.lock()) apply(*t, value);
            });
        });
    }

    void onNext(const T& value) const { (*apply_)(value); }
    Observer<T> asObserver() const {
        auto apply = apply_;
        return Observer<T>([apply](const T& value) { (*apply)(value); });
    }

private:
    std::shared_ptr<std::function<void(const T&)>> apply_;
};

// bind(to:) a binder.
template <class T>
Disposable bindTo(const Observable<T>& source, const Binder<T>& binder) {
    return source.subscribe(binder.asObserver());
}

// bind(to:) a relay: every value is accepted; the relay never ends.
template <class T>
Disposable bindTo(const Observable<T>& source, const BehaviorRelay<T>& relay) {
    return source.subscribe([relay](const T& value) { relay.accept(value); });
}

}  // namespace platform::rx
