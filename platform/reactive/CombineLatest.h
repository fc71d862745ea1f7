/*
 * Combines streams through one CombineState made per subscription. combineOne subscribes each
 * source with its own slot index; a value fills that slot under the lock, and once no slot is
 * empty a copy of the whole tuple goes to the observer. Sources are subscribed in argument order,
 * so if a sends 1 and 2 while being subscribed and b then sends 10, the only tuple is (2, 10).
 */
#pragma once
// combineLatest of two or three observables: once each has given a value, every new value of any of them
// gives the latest of all (as a tuple, or through a selector). It completes when all of them have completed
// and passes on the first error.
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>
#include <utility>

#include "platform/reactive/Observable.h"

namespace platform::rx {

namespace detail {

template <class... Ts>
struct CombineState {
    std::mutex mutex;
    // A slot is empty until its source's first value and keeps its last value after that source
    // completes.
    std::tuple<std::optional<Ts>...> latest;
    size_t completed = 0;
};

template <class Tuple, size_t... I>
bool allPresent(const Tuple& t, std::index_sequence<I...>) {
    return (std::get<I>(t).has_value() && ...);
}

// Every slot must be filled, as dereferencing an empty optional is undefined: call this only after
// allPresent, under the same lock.
template <class... Ts, size_t... I>
std::tuple<Ts...> values(const std::tuple<std::optional<Ts>...>& t, std::index_sequence<I...>) {
    return std::tuple<Ts...>(*std::get<I>(t)...);
}

template <size_t I, class... Ts>
Disposable combineOne(const Observable<std::tuple_element_t<I, std::tuple<Ts...>>>& source,
                      const std::shared_ptr<CombineState<Ts...>>& state, const Observer<std::tuple<Ts...>>& o) {
    using T = std::tuple_element_t<I, std::tuple<Ts...>>;
    return source.subscribe(
        [state, o](const T& v) {
            // Copied out so that onNext runs with the mutex released; an observer that makes a
            // source send again from inside onNext would otherwise lock it twice on one thread.
            std::optional<std::tuple<Ts...>> out;
            {
                std::lock_guard lock(state->mutex);
                std::get<I>(state->latest) = v;
                if (allPresent(state->latest, std::index_sequence_for<Ts...>{})) {
                    out = values<Ts...>(state->latest, std::index_sequence_for<Ts...>{});
                }
            }
            if (out) o.onNext(*out);
        },
        [o](std::exception_ptr e) { o.onError(e); },
        [state, o] {
            bool all;
            {
                std::lock_guard lock(state->mutex);
                // Counting and comparing under one lock lets just one source see the total: with
                // three, the count goes 1, 2, 3 and only the last completes o.
                all = ++state->completed == sizeof...(Ts);
            }
            if (all) o.onCompleted();
        });
}

}  // namespace detail

template <class A, class B>
Observable<std::tuple<A, B>> combineLatest(const Observable<A>& a, const Observable<B>& b) {
    return Observable<std::tuple<A, B>>::create([a, b](const Observer<std::tuple<A, B>>& o) {
        auto state = std::make_shared<detail::CombineState<A, B>>();
        auto da = detail::combineOne<0, A, B>(a, state, o);
        auto db = detail::combineOne<1, A, B>(b, state, o);
        // Also runs after an error or completion, because the outer subscription disposes itself;
        // this is how one source's error ends the others.
        return Disposable::create([da, db] {
            da.dispose();
            db.dispose();
        });
    });
}

template <class A, class B, class C>
Observable<std::tuple<A, B, C>> combineLatest(const Observable<A>& a, const Observable<B>& b, const Observable<C>& c) {
    return Observable<std::tuple<A, B, C>>::create([a, b, c](const Observer<std::tuple<A, B, C>>& o) {
        auto state = std::make_shared<detail::CombineState<A, B, C>>();
        auto da = detail::combineOne<0, A, B, C>(a, state, o);
        auto db = detail::combineOne<1, A, B, C>(b, state, o);
        auto dc = detail::combineOne<2, A, B, C>(c, state, o);
        return Disposable::create([da, db, dc] {
            da.dispose();
            db.dispose();
            dc.dispose();
        });
    });
}

// Given three observables, overload resolution prefers the more specialised three-stream template
// to taking the third as F.
template <class A, class B, class F>
auto combineLatest(const Observable<A>& a, const Observable<B>& b, F selector) {
    return combineLatest(a, b).map([selector](const std::tuple<A, B>& t) { return std::apply(selector, t); });
}

template <class A, class B, class C, class F>
auto combineLatest(const Observable<A>& a, const Observable<B>& b, const Observable<C>& c, F selector) {
    return combineLatest(a, b, c).map([selector](const std::tuple<A, B, C>& t) { return std::apply(selector, t); });
}

}  // namespace platform::rx
