/*
 * Drives streams by hand and compares what subscribers saw, in order, with a list of texts. Values
 * come from a kept observer, a subject or a relay, pass through the operators and end in a
 * Recorder. No scheduler is involved, so events arrive inside the sending call and expectations
 * can follow at once without draining a loop. Several tests also count disposals or ask a subject
 * for its observers, because a stream that has ended must let go of its source as well as fall
 * silent.
 */
#include "platform/reactive/Observable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/reactive/CombineLatest.h"
#include "platform/reactive/Single.h"
#include "platform/reactive/Subjects.h"
#include "tests/support/MainLoopFixture.h"

using namespace platform::rx;

namespace {

// Everything a subscriber saw, as text: values, "E" for an error, "C" for completion.
template <class T>
struct Recorder {
    // All three kinds of event share one list, so a test also checks their order, such as a value
    // that arrives after completion.
    std::vector<std::string> events;
    // The callbacks hold a plain pointer to this recorder, so it must stay in place and outlive
    // any subscription that can still deliver to it.
    Observer<T> observer() {
        return Observer<T>([this](const T& v) { events.push_back(text(v)); },
                           [this](std::exception_ptr) { events.push_back("E"); },
                           [this] { events.push_back("C"); });
    }
    static std::string text(const T& v) {
        // The choice has to be made at compile time. With a plain if neither kind of T would
        // compile: to_string takes no string, and a number does not convert to one.
        if constexpr (std::is_same_v<T, std::string>) {
            return v;
        } else {
            return std::to_string(v);
        }
    }
};

using Events = std::vector<std::string>;

TEST(Observable, ASubscriptionSeesTheEventsUntilTheEndAndItsDisposalRunsOnce) {
    int disposals = 0;
    Observer<int> source;
    auto numbers = Observable<int>::create([&](const Observer<int>& o) {
        // The observer is copied out so that the test can send events after subscribe has
        // returned. Each new subscription replaces it.
        source = o;
        return Disposable::create([&] { ++disposals; });
    });
    Recorder<int> r;
    auto subscription = numbers.subscribe(r.observer());
    source.onNext(1);
    source.onNext(2);
    source.onCompleted();
    source.onNext(3);  // after the end: dropped
    EXPECT_EQ(r.events, (Events{"1", "2", "C"}));
    EXPECT_EQ(disposals, 1);  // the end disposed the subscription
    subscription.dispose();
    EXPECT_EQ(disposals, 1);

    Recorder<int> r2;
    auto second = numbers.subscribe(r2.observer());
    // source is now the second subscription's observer, since the create function ran again.
    // Disposing it raises the count to 2.
    second.dispose();
    source.onNext(4);  // nothing reaches a disposed subscription
    EXPECT_TRUE(r2.events.empty());
    EXPECT_EQ(disposals, 2);
}

TEST(Observable, ASubscriptionLeftRunningGoesWithItsSource) {
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    {
        PublishSubject<int> subject;
        // The callback holds its own copy of the pointer. Once held is reset it is the sole owner,
        // so watch tells whether the subscriber still exists.
        subject.asObservable().subscribe([held](int) {});  // never disposed
        held.reset();
        EXPECT_FALSE(watch.expired());
    }
    // When the subject goes, the subscriber and what it captured must go too, although nobody
    // disposed it.
    EXPECT_TRUE(watch.expired());
}

TEST(Observable, JustNeverErrorAndSingle) {
    Recorder<int> r;
    Observable<int>::just(7).subscribe(r.observer());
    Observable<int>::never().subscribe(r.observer());
    Observable<int>::error(std::make_exception_ptr(std::runtime_error("x"))).subscribe(r.observer());
    // One recorder listens to three separate streams. never() adds nothing, and the error is still
    // recorded after "C" because the end of one stream does not close another.
    EXPECT_EQ(r.events, (Events{"7", "C", "E"}));

    std::vector<int> successes;
    int failures = 0;
    auto single = Single<int>::create([](const auto& success, const auto&) {
        // Only the first success counts: 1 becomes 10 through map. Had the second passed, 20 would
        // follow it.
        success(1);
        success(2);  // a single gives one value
        return Disposable();
    });
    single.map([](int v) { return v * 10; }).subscribe([&](int v) { successes.push_back(v); }, [&](auto) { ++failures; });
    Single<int>::error(std::make_exception_ptr(std::runtime_error("x"))).subscribe([&](int) {}, [&](auto) { ++failures; });
    EXPECT_EQ(successes, (std::vector<int>{10}));
    EXPECT_EQ(failures, 1);
}

TEST(Operators, MapFilterDistinctStartWithSkipAndTake) {
    PublishSubject<int> subject;
    Recorder<std::string> r;
    subject.asObservable()
        .filter([](int v) { return v >= 0; })
        .distinctUntilChanged()
        .skip(1)
        .map([](int v) { return "v" + std::to_string(v); })
        .startWith("start")
        .take(4)
        .subscribe(r.observer());
    // The filter drops -5 before repeats are compared, so the 1 after it is still a repeat. That
    // leaves 0, 1, 2, 3, 4, 5; skip removes 0, and "start" counts as the first of the four taken,
    // so the stream ends right after "v3".
    for (int v : {0, 1, 1, -5, 1, 2, 2, 3, 4, 5}) subject.onNext(v);
    EXPECT_EQ(r.events, (Events{"start", "v1", "v2", "v3", "C"}));
    EXPECT_FALSE(subject.hasObservers());  // take ended the subscription upstream too
}

TEST(Operators, TakeUntilATriggerOrTheOwnersEnd) {
    PublishSubject<int> values;
    PublishSubject<Unit> stop;
    Recorder<int> r;
    values.asObservable().takeUntil(stop.asObservable()).subscribe(r.observer());
    values.onNext(1);
    // An event from the trigger ends the stream with a normal completion, not an error.
    stop.onNext(Unit{});
    values.onNext(2);
    EXPECT_EQ(r.events, (Events{"1", "C"}));

    auto owner = std::make_shared<int>(0);
    Recorder<int> r2;
    // The owner is passed as a weak pointer, so the stream does not keep it alive. After the reset
    // the subscriber gets completion, and 4 is not delivered.
    values.asObservable().takeUntil(std::weak_ptr<int>(owner)).subscribe(r2.observer());
    values.onNext(3);
    owner.reset();
    values.onNext(4);
    EXPECT_EQ(r2.events, (Events{"3", "C"}));
    EXPECT_FALSE(values.hasObservers());
}

TEST(Operators, CombineLatestWaitsForEveryInputThenGivesTheLatestOfAll) {
    PublishSubject<int> a;
    PublishSubject<std::string> b;
    // The relay starts with a value, so only a and b hold back the first result.
    BehaviorRelay<int> c(100);
    Recorder<std::string> r;
    combineLatest(a.asObservable(), b.asObservable(), c.asObservable(),
                  [](int x, const std::string& y, int z) { return std::to_string(x) + y + std::to_string(z); })
        .subscribe(r.observer());
    a.onNext(1);
    a.onNext(2);
    b.onNext("b");
    c.accept(101);
    a.onNext(3);
    // The 1 from a is replaced by 2 before b has spoken, so it appears in no result. After that
    // each new value of one input gives one result with the latest of the others.
    EXPECT_EQ(r.events, (Events{"2b100", "2b101", "3b101"}));

    Recorder<std::string> pairs;
    // Without a combining function the result is a tuple. Completion comes through once both
    // inputs have completed.
    combineLatest(Observable<int>::just(1), Observable<std::string>::just("x"))
        .map([](const std::tuple<int, std::string>& t) { return std::to_string(std::get<0>(t)) + std::get<1>(t); })
        .subscribe(pairs.observer());
    EXPECT_EQ(pairs.events, (Events{"1x", "C"}));
}

TEST(Subjects, ReplaySubjectAndBehaviorRelayGiveNewObserversTheLatestValue) {
    // A buffer of one keeps only the latest value, so 1 is gone before anyone subscribes. The
    // value outlasts completion: late gets 2 and then "C".
    auto replay = ReplaySubject<int>::create(1);
    replay.onNext(1);
    replay.onNext(2);
    Recorder<int> r;
    replay.asObservable().subscribe(r.observer());
    replay.onCompleted();
    Recorder<int> late;
    replay.asObservable().subscribe(late.observer());
    EXPECT_EQ(r.events, (Events{"2", "C"}));
    EXPECT_EQ(late.events, (Events{"2", "C"}));

    PublishSubject<int> publish;
    publish.onNext(1);
    Recorder<int> none;
    publish.asObservable().subscribe(none.observer());
    EXPECT_TRUE(none.events.empty());

    BehaviorRelay<std::string> relay("first");
    relay.accept("second");
    Recorder<std::string> seen;
    relay.asObservable().subscribe(seen.observer());
    relay.accept("third");
    EXPECT_EQ(seen.events, (Events{"second", "third"}));
    EXPECT_EQ(relay.value(), "third");
}

TEST(Subjects, ShareSubscribesOnceReplaysToLateSubscribersAndEndsWithTheLast) {
    int subscriptions = 0;
    int disposals = 0;
    PublishSubject<int> upstream;
    auto source = Observable<int>::create([&](const Observer<int>& o) {
        ++subscriptions;
        auto inner = upstream.asObservable().subscribe(o);
        // inner is captured by copy because it is local to the create function and would be gone
        // by the time of disposal. The counters belong to the test, so references to them hold.
        return Disposable::create([&, inner] {
            ++disposals;
            inner.dispose();
        });
    });
    auto shared = source.share(1);
    Recorder<int> first;
    auto d1 = shared.subscribe(first.observer());
    upstream.onNext(1);
    Recorder<int> second;
    // The late subscriber first gets the buffered 1, then hears 2 live, so both lists match
    // although upstream was subscribed only once.
    auto d2 = shared.subscribe(second.observer());
    upstream.onNext(2);
    EXPECT_EQ(subscriptions, 1);
    EXPECT_EQ(first.events, (Events{"1", "2"}));
    EXPECT_EQ(second.events, (Events{"1", "2"}));
    // One subscriber remains, so the shared source keeps running. Only when d2 goes too is it
    // disposed.
    d1.dispose();
    EXPECT_EQ(disposals, 0);
    d2.dispose();
    EXPECT_EQ(disposals, 1);
    Recorder<int> again;
    auto d3 = shared.subscribe(again.observer());
    EXPECT_EQ(subscriptions, 2);
    EXPECT_TRUE(again.events.empty());  // a fresh start replays nothing
    d3.dispose();  // the subject never ends: its subscriptions hold each other until disposed
    EXPECT_EQ(disposals, 2);
}

TEST(DisposeBag, TheBagEndsItsSubscriptionsWhenItGoesOrIsReplaced) {
    struct Owner {
        DisposeBag bag;
    };
    PublishSubject<int> subject;
    std::vector<int> seen;
    auto owner = std::make_unique<Owner>();
    subject.asObservable().subscribe([&](int v) { seen.push_back(v); }).disposed(owner->bag);
    subject.onNext(1);
    // Replacing the bag ends the first subscription, so 2 is not seen and 3 appears only as 30
    // from the new one. Destroying the owner ends that one as well, before 4.
    owner->bag = DisposeBag();  // bound again: the old bindings end
    subject.onNext(2);
    subject.asObservable().subscribe([&](int v) { seen.push_back(v * 10); }).disposed(owner->bag);
    subject.onNext(3);
    owner.reset();
    subject.onNext(4);
    EXPECT_EQ(seen, (std::vector<int>{1, 30}));
    EXPECT_FALSE(subject.hasObservers());
}

}  // namespace
