#pragma once
// Single<T>: an observable of exactly one value or an error (the reactive library's Single). Made from a
// function that receives a success and a failure callback; the first of them ends it.
#include <exception>
#include <functional>

#include "platform/reactive/Observable.h"

namespace platform::rx {

template <class T>
class Single {
public:
    using Success = std::function<void(const T&)>;
    using Failure = std::function<void(std::exception_ptr)>;
    using SubscribeFn = std::function<Disposable(const Success&, const Failure&)>;

    static Single create(SubscribeFn subscribe) {
        return Single(Observable<T>::create([subscribe](const Observer<T>& o) {
            return subscribe(
                [o](const T& v) {
                    o.onNext(v);
                    o.onCompleted();
                },
                [o](std::exception_ptr e) { o.onError(e); });
        }));
    }
    static Single just(T value) { return Single(Observable<T>::just(std::move(value))); }
    static Single error(std::exception_ptr e) { return Single(Observable<T>::error(e)); }

    Disposable subscribe(Success onSuccess, Failure onFailure = {}) const {
        return observable_.subscribe([onSuccess](const T& v) { if (onSuccess) onSuccess(v); },
                                     [onFailure](std::exception_ptr e) { if (onFailure) onFailure(e); });
    }
    template <class F, class R = std::decay_t<std::invoke_result_t<F, const T&>>>
    Single<R> map(F f) const {
        return Single<R>::fromObservable(observable_.map(f));
    }
    Single observeOn(const Scheduler& scheduler) const { return Single(observable_.observeOn(scheduler)); }
    const Observable<T>& asObservable() const { return observable_; }

    // The first value of an observable (its later ones are dropped).
    static Single fromObservable(Observable<T> observable) { return Single(observable.take(1)); }

private:
    explicit Single(Observable<T> observable) : observable_(std::move(observable)) {}
    Observable<T> observable_;
};

}  // namespace platform::rx
