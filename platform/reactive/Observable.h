#pragma once
// rx::Observable<T>: a stream of values that ends with at most one error or completion (the reactive library
// the app's screens were written with). Not the foundation's platform::Observable<T>, which is an observed
// property; the property becomes a stream with rx::fromProperty (Sources.h).
//
// An observable is made from a subscribe function that receives the observer and returns a Disposable ending
// what it started. Subscribing runs that function; the returned subscription stops the observer at once when
// disposed (nothing arrives afterwards), and an error or completion disposes the subscription by itself.
// Events after the end are dropped. Errors are std::exception_ptr.
//
// Operators return new observables: map, filter, distinctUntilChanged, startWith, skip, take, takeUntil (an
// observable, or an owner that is gone), debounce and throttle (on a scheduler's clock), observeOn, and
// share (one subscription to the source for every subscriber, replaying the last `replay` values).
// Observables are cheap handles: copies share the subscribe function.
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/reactive/Disposable.h"
#include "platform/reactive/Scheduler.h"

namespace platform::rx {

// The value of streams that only say "now" (Void).
struct Unit {
    bool operator==(const Unit&) const = default;
};

template <class T>
class Observer {
public:
    using NextFn = std::function<void(const T&)>;
    using ErrorFn = std::function<void(std::exception_ptr)>;
    using CompletedFn = std::function<void()>;

    Observer() : state_(std::make_shared<State>()) {}
    Observer(NextFn next, ErrorFn error = {}, CompletedFn completed = {}) : state_(std::make_shared<State>()) {
        state_->next = std::move(next);
        state_->error = std::move(error);
        state_->completed = std::move(completed);
    }

    void onNext(const T& value) const {
        if (!state_->stopped && state_->next) state_->next(value);
    }
    void onError(std::exception_ptr error) const {
        if (state_->stopped.exchange(true)) return;
        if (state_->error) state_->error(error);
    }
    void onCompleted() const {
        if (state_->stopped.exchange(true)) return;
        if (state_->completed) state_->completed();
    }
    // No event reaches this observer any more.
    void stop() const { state_->stopped = true; }
    // stop() for whoever must not keep the observer alive (its subscription).
    std::function<void()> stopper() const {
        std::weak_ptr<State> weak = state_;
        return [weak] {
            if (auto s = weak.lock()) s->stopped = true;
        };
    }
    bool isStopped() const { return state_->stopped; }

private:
    struct State {
        std::atomic<bool> stopped{false};
        NextFn next;
        ErrorFn error;
        CompletedFn completed;
    };
    std::shared_ptr<State> state_;
};

namespace detail {

// One subscription: the upstream's disposable once it is known, and the observer to stop.
class Subscription {
public:
    void setStop(std::function<void()> stop) { stop_ = std::move(stop); }
    void setUpstream(const Disposable& upstream) {
        {
            std::lock_guard lock(mutex_);
            if (!disposed_) {
                upstream_ = upstream;
                return;
            }
        }
        upstream.dispose();  // ended while it was subscribing (a source that completes at once)
    }
    void dispose() {
        Disposable upstream;
        std::function<void()> stop;
        {
            std::lock_guard lock(mutex_);
            if (disposed_) return;
            disposed_ = true;
            upstream = upstream_;
            stop = std::move(stop_);
            stop_ = nullptr;
        }
        if (stop) stop();
        upstream.dispose();
    }

private:
    std::mutex mutex_;
    bool disposed_ = false;
    Disposable upstream_;
    std::function<void()> stop_;
};

}  // namespace detail

template <class T>
class Observable {
public:
    using Element = T;
    using SubscribeFn = std::function<Disposable(const Observer<T>&)>;

    Observable() : subscribe_(std::make_shared<SubscribeFn>([](const Observer<T>&) { return Disposable(); })) {}
    static Observable create(SubscribeFn subscribe) {
        Observable o;
        o.subscribe_ = std::make_shared<SubscribeFn>(std::move(subscribe));
        return o;
    }

    static Observable just(T value) {
        return create([value = std::move(value)](const Observer<T>& o) {
            o.onNext(value);
            o.onCompleted();
            return Disposable();
        });
    }
    static Observable empty() {
        return create([](const Observer<T>& o) {
            o.onCompleted();
            return Disposable();
        });
    }
    static Observable never() { return Observable(); }
    static Observable error(std::exception_ptr e) {
        return create([e](const Observer<T>& o) {
            o.onError(e);
            return Disposable();
        });
    }

    Disposable subscribe(const Observer<T>& observer) const {
        auto sub = std::make_shared<detail::Subscription>();
        Observer<T> guarded([observer](const T& v) { observer.onNext(v); },
                            [observer, sub](std::exception_ptr e) {
                                observer.onError(e);
                                sub->dispose();
                            },
                            [observer, sub] {
                                observer.onCompleted();
                                sub->dispose();
                            });
        sub->setStop(guarded.stopper());  // weak: the source holds the observer, the observer its subscription
        sub->setUpstream((*subscribe_)(guarded));
        return Disposable::create([sub] { sub->dispose(); });
    }
    Disposable subscribe(typename Observer<T>::NextFn onNext, typename Observer<T>::ErrorFn onError = {},
                         typename Observer<T>::CompletedFn onCompleted = {}) const {
        return subscribe(Observer<T>(std::move(onNext), std::move(onError), std::move(onCompleted)));
    }

    // ---- Operators ----

    template <class F, class R = std::decay_t<std::invoke_result_t<F, const T&>>>
    Observable<R> map(F f) const {
        auto source = *this;
        return Observable<R>::create([source, f](const Observer<R>& o) {
            return source.subscribe([o, f](const T& v) { o.onNext(f(v)); }, forwardError(o), forwardCompleted(o));
        });
    }

    template <class F>
    Observable filter(F predicate) const {
        auto source = *this;
        return create([source, predicate](const Observer<T>& o) {
            return source.subscribe(
                [o, predicate](const T& v) {
                    if (predicate(v)) o.onNext(v);
                },
                forwardError(o), forwardCompleted(o));
        });
    }

    Observable distinctUntilChanged() const {
        return distinctUntilChanged([](const T& a, const T& b) { return a == b; });
    }
    template <class Eq>
    Observable distinctUntilChanged(Eq equal) const {
        auto source = *this;
        return create([source, equal](const Observer<T>& o) {
            auto last = std::make_shared<std::pair<std::mutex, std::optional<T>>>();
            return source.subscribe(
                [o, equal, last](const T& v) {
                    {
                        std::lock_guard lock(last->first);
                        if (last->second && equal(*last->second, v)) return;
                        last->second = v;
                    }
                    o.onNext(v);
                },
                forwardError(o), forwardCompleted(o));
        });
    }

    Observable startWith(T first) const {
        auto source = *this;
        return create([source, first](const Observer<T>& o) {
            o.onNext(first);
            return source.subscribe(o);
        });
    }

    Observable skip(size_t count) const {
        auto source = *this;
        return create([source, count](const Observer<T>& o) {
            auto seen = std::make_shared<std::atomic<size_t>>(0);
            return source.subscribe(
                [o, seen, count](const T& v) {
                    if ((*seen)++ >= count) o.onNext(v);
                },
                forwardError(o), forwardCompleted(o));
        });
    }

    // The first `count` values, then completed.
    Observable take(size_t count) const {
        auto source = *this;
        return create([source, count](const Observer<T>& o) {
            if (count == 0) {
                o.onCompleted();
                return Disposable();
            }
            auto seen = std::make_shared<std::atomic<size_t>>(0);
            return source.subscribe(
                [o, seen, count](const T& v) {
                    size_t n = ++*seen;
                    if (n <= count) o.onNext(v);
                    if (n == count) o.onCompleted();
                },
                forwardError(o), forwardCompleted(o));
        });
    }

    // Completes at the trigger's first value (or completes with it; its error is passed on).
    template <class U>
    Observable takeUntil(const Observable<U>& trigger) const {
        auto source = *this;
        return create([source, trigger](const Observer<T>& o) {
            auto triggered = trigger.subscribe([o](const U&) { o.onCompleted(); }, forwardError(o));
            if (o.isStopped()) return triggered;
            auto main = source.subscribe(o);
            return Disposable::create([triggered, main] {
                triggered.dispose();
                main.dispose();
            });
        });
    }
    // Values pass while the owner lives; the first one after it is gone completes instead.
    template <class Owner>
    Observable takeUntil(std::weak_ptr<Owner> owner) const {
        auto source = *this;
        return create([source, owner](const Observer<T>& o) {
            if (owner.expired()) {
                o.onCompleted();
                return Disposable();
            }
            return source.subscribe(
                [o, owner](const T& v) {
                    if (owner.expired()) {
                        o.onCompleted();
                    } else {
                        o.onNext(v);
                    }
                },
                forwardError(o), forwardCompleted(o));
        });
    }

    // A value passes once `seconds` have gone by without another; completion first passes the waiting value.
    Observable debounce(double seconds, const Scheduler& scheduler = MainScheduler::instance()) const {
        auto source = *this;
        const Scheduler* s = &scheduler;
        return create([source, seconds, s](const Observer<T>& o) {
            struct State {
                std::mutex mutex;
                uint64_t generation = 0;
                std::optional<T> pending;
                Disposable timer;
            };
            auto state = std::make_shared<State>();
            auto upstream = source.subscribe(
                [o, state, seconds, s](const T& v) {
                    uint64_t generation;
                    Disposable old;
                    {
                        std::lock_guard lock(state->mutex);
                        generation = ++state->generation;
                        state->pending = v;
                        old = state->timer;
                    }
                    old.dispose();
                    auto timer = s->scheduleAfter(seconds, [o, state, generation] {
                        std::optional<T> value;
                        {
                            std::lock_guard lock(state->mutex);
                            if (state->generation != generation || !state->pending) return;
                            value = std::move(state->pending);
                            state->pending.reset();
                        }
                        o.onNext(*value);
                    });
                    std::lock_guard lock(state->mutex);
                    if (state->generation == generation) state->timer = timer;
                },
                forwardError(o),
                [o, state] {
                    std::optional<T> value;
                    {
                        std::lock_guard lock(state->mutex);
                        value = std::move(state->pending);
                        state->pending.reset();
                        ++state->generation;
                    }
                    if (value) o.onNext(*value);
                    o.onCompleted();
                });
            return Disposable::create([state, upstream] {
                upstream.dispose();
                Disposable timer;
                {
                    std::lock_guard lock(state->mutex);
                    ++state->generation;
                    timer = state->timer;
                }
                timer.dispose();
            });
        });
    }

    // The first value passes, then nothing until `seconds` have gone by since it (the first wins).
    Observable throttle(double seconds, const Scheduler& scheduler = MainScheduler::instance()) const {
        auto source = *this;
        const Scheduler* s = &scheduler;
        return create([source, seconds, s](const Observer<T>& o) {
            auto last = std::make_shared<std::pair<std::mutex, std::optional<double>>>();
            return source.subscribe(
                [o, last, seconds, s](const T& v) {
                    double now = s->now();
                    {
                        std::lock_guard lock(last->first);
                        if (last->second && now - *last->second < seconds) return;
                        last->second = now;
                    }
                    o.onNext(v);
                },
                forwardError(o), forwardCompleted(o));
        });
    }

    // Every event is delivered through the scheduler, in the order it came.
    Observable observeOn(const Scheduler& scheduler) const {
        auto source = *this;
        const Scheduler* s = &scheduler;
        return create([source, s](const Observer<T>& o) {
            struct Queue {
                std::mutex mutex;
                std::deque<std::function<void()>> events;
                bool busy = false;  // draining, or a drain is scheduled
            };
            auto queue = std::make_shared<Queue>();
            auto drain = [queue] {
                for (;;) {
                    std::function<void()> event;
                    {
                        std::lock_guard lock(queue->mutex);
                        if (queue->events.empty()) {
                            queue->busy = false;
                            return;
                        }
                        event = std::move(queue->events.front());
                        queue->events.pop_front();
                    }
                    event();
                }
            };
            auto enqueue = [queue, drain, s](std::function<void()> event) {
                {
                    std::lock_guard lock(queue->mutex);
                    queue->events.push_back(std::move(event));
                    if (queue->busy) return;
                    queue->busy = true;
                }
                if (s->runsImmediately()) {
                    drain();
                } else {
                    s->schedule(drain);
                }
            };
            return source.subscribe([o, enqueue](const T& v) { enqueue([o, v] { o.onNext(v); }); },
                                    [o, enqueue](std::exception_ptr e) { enqueue([o, e] { o.onError(e); }); },
                                    [o, enqueue] { enqueue([o] { o.onCompleted(); }); });
        });
    }
    Observable observeOnMain() const { return observeOn(MainScheduler::instance()); }

    // One subscription to this observable for all subscribers while any is there; each new subscriber
    // first gets the last `replay` values. The last subscriber leaving ends the shared one, and the next
    // starts afresh.
    Observable share(size_t replay = 0) const;

private:
    template <class R>
    static typename Observer<T>::ErrorFn forwardError(const Observer<R>& o) {
        return [o](std::exception_ptr e) { o.onError(e); };
    }
    template <class R>
    static typename Observer<T>::CompletedFn forwardCompleted(const Observer<R>& o) {
        return [o] { o.onCompleted(); };
    }

    std::shared_ptr<SubscribeFn> subscribe_;
};

}  // namespace platform::rx

#include "platform/reactive/Subjects.h"  // Observable::share is built on the subjects
