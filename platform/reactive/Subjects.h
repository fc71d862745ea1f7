/*
 * Multicasts events to a changing set of observers. Subjects and the relay are thin handles on one
 * shared SubjectCore, which holds the observer list, the replay buffer and the end state; they
 * differ only in how much it buffers and whether they offer an end. An event enters through next()
 * or end(), is recorded under one lock and is then handed to a copy of the list outside that lock.
 * share() builds on the same core: it puts a counted subject between one source subscription and
 * many observers.
 */
#pragma once
// Subjects and relays: observables fed by hand.
//   PublishSubject<T>   passes each event to the observers subscribed at that moment;
//   ReplaySubject<T>    also replays the last `bufferSize` values (and the end) to new observers;
//   BehaviorRelay<T>    keeps a current value, gives it to each new observer first, takes new values with
//                       accept() and never ends.
// All are thread-safe: values may come from any thread; each event reaches the observers on the thread
// that sent it, one event at a time, so observers see the values in the order they were accepted.
// Copies of a subject share it.
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/reactive/Observable.h"

namespace platform::rx {

namespace detail {

// Two locks work together here. delivery_ is taken first and held for a whole event, so events do
// not interleave; mutex_ is taken inside it, briefly, to read or change the fields. Keep that
// order, or two threads could each wait for the other.
template <class T>
class SubjectCore : public std::enable_shared_from_this<SubjectCore<T>> {
public:
    explicit SubjectCore(size_t replay) : replay_(replay) {}

    Disposable subscribe(const Observer<T>& o) {
        // Holding delivery_ for the whole call keeps other threads' events out between the replay
        // and the first live value, so the new observer neither misses one nor gets it twice.
        std::lock_guard delivery(delivery_);
        std::deque<T> replayed;
        bool stopped;
        std::optional<std::exception_ptr> error;
        uint64_t id = 0;
        {
            std::lock_guard lock(mutex_);
            replayed = buffer_;
            stopped = stopped_;
            error = error_;
            if (!stopped) {
                id = nextId_++;
                observers_.emplace_back(id, o);
            }
        }
        // Replayed from a copy with mutex_ released, because the observer may call back into this
        // core and mutex_ is not recursive.
        for (auto& v : replayed) o.onNext(v);
        if (stopped) {
            if (error) {
                o.onError(*error);
            } else {
                o.onCompleted();
            }
            return Disposable();
        }
        // The disposable holds the core weakly, so keeping it does not keep the core alive, and
        // disposing it after the core has gone does nothing.
        std::weak_ptr<SubjectCore> weak = this->shared_from_this();
        return Disposable::create([weak, id] {
            if (auto self = weak.lock()) {
                std::lock_guard lock(self->mutex_);
                std::erase_if(self->observers_, [id](const auto& entry) { return entry.first == id; });
            }
        });
    }

    void next(const T& value) {
        std::lock_guard delivery(delivery_);
        std::vector<std::pair<uint64_t, Observer<T>>> observers;
        {
            std::lock_guard lock(mutex_);
            if (stopped_) return;
            // Recorded before delivery. With replay_ 2, the values 1, 2, 3 leave 2 and 3 in the
            // buffer; with 0 nothing is stored.
            if (replay_ > 0) {
                buffer_.push_back(value);
                while (buffer_.size() > replay_) buffer_.pop_front();
            }
            observers = observers_;
        }
        for (auto& [id, o] : observers) {
            // The list is a copy, so it may still name an observer that an earlier one in this
            // loop has just disposed; asking again keeps the value from it.
            if (isSubscribed(id)) o.onNext(value);
        }
    }

    // The first end wins: later ends and values are dropped. The buffer is kept, so a late
    // subscriber still gets the replay and then this same end.
    void end(std::optional<std::exception_ptr> error) {
        std::lock_guard delivery(delivery_);
        std::vector<std::pair<uint64_t, Observer<T>>> observers;
        {
            std::lock_guard lock(mutex_);
            if (stopped_) return;
            stopped_ = true;
            error_ = error;
            // Swapping empties the list and so lets go of the observers after this last event;
            // their later disposals find no entry to erase.
            observers.swap(observers_);
        }
        for (auto& [id, o] : observers) {
            if (error) {
                o.onError(*error);
            } else {
                o.onCompleted();
            }
        }
    }

    std::optional<T> latest() const {
        std::lock_guard lock(mutex_);
        if (buffer_.empty()) return std::nullopt;
        return buffer_.back();
    }
    size_t observerCount() const {
        std::lock_guard lock(mutex_);
        return observers_.size();
    }

private:
    bool isSubscribed(uint64_t id) const {
        std::lock_guard lock(mutex_);
        for (auto& entry : observers_) {
            if (entry.first == id) return true;
        }
        return false;
    }

    mutable std::mutex mutex_;
    std::recursive_mutex delivery_;  // one event at a time; an observer may send the next one itself
    size_t replay_;
    std::deque<T> buffer_;
    bool stopped_ = false;
    // Means something only once stopped_ is true: empty then stands for normal completion.
    std::optional<std::exception_ptr> error_;
    uint64_t nextId_ = 1;
    std::vector<std::pair<uint64_t, Observer<T>>> observers_;
};

// The stream owns the core, so it stays usable after the subject it came from is gone.
template <class T>
Observable<T> observableOf(const std::shared_ptr<SubjectCore<T>>& core) {
    return Observable<T>::create([core](const Observer<T>& o) { return core->subscribe(o); });
}

}  // namespace detail

// Methods are const because they change the shared core, not the handle.
template <class T>
class PublishSubject {
public:
    PublishSubject() : core_(std::make_shared<detail::SubjectCore<T>>(0)) {}

    void onNext(const T& value) const { core_->next(value); }
    void onError(std::exception_ptr error) const { core_->end(error); }
    void onCompleted() const { core_->end(std::nullopt); }
    Observable<T> asObservable() const { return detail::observableOf(core_); }
    Observer<T> asObserver() const {
        auto core = core_;
        return Observer<T>([core](const T& v) { core->next(v); }, [core](std::exception_ptr e) { core->end(e); },
                           [core] { core->end(std::nullopt); });
    }
    bool hasObservers() const { return core_->observerCount() > 0; }

protected:
    explicit PublishSubject(size_t replay) : core_(std::make_shared<detail::SubjectCore<T>>(replay)) {}
    std::shared_ptr<detail::SubjectCore<T>> core_;
};

template <class T>
class ReplaySubject : public PublishSubject<T> {
public:
    // ReplaySubject.create(bufferSize:)
    static ReplaySubject create(size_t bufferSize) { return ReplaySubject(bufferSize); }

private:
    explicit ReplaySubject(size_t bufferSize) : PublishSubject<T>(bufferSize) {}
};

// The constructor sends the initial value into a one-value buffer, and later values only replace
// it. That is why value() can dereference latest() without a check.
template <class T>
class BehaviorRelay {
public:
    explicit BehaviorRelay(T initial) : core_(std::make_shared<detail::SubjectCore<T>>(1)) {
        core_->next(std::move(initial));
    }

    T value() const { return *core_->latest(); }
    void accept(const T& value) const { core_->next(value); }
    // The current value first, then every accepted one.
    Observable<T> asObservable() const { return detail::observableOf(core_); }

private:
    std::shared_ptr<detail::SubjectCore<T>> core_;
};

// The first subscriber connects to the source and the last to leave disconnects it. With two, the
// count goes 0, 1, 2 and connects once; leaving takes it to 1, then 0, which drops the subject, so
// the next subscriber starts with a new subject and an empty buffer.
template <class T>
Observable<T> Observable<T>::share(size_t replay) const {
    struct Shared {
        std::mutex mutex;
        std::shared_ptr<detail::SubjectCore<T>> subject;
        Disposable connection;
        size_t count = 0;
    };
    auto shared = std::make_shared<Shared>();
    auto source = *this;
    return create([shared, source, replay](const Observer<T>& o) {
        std::shared_ptr<detail::SubjectCore<T>> subject;
        bool connect;
        {
            std::lock_guard lock(shared->mutex);
            if (!shared->subject) shared->subject = std::make_shared<detail::SubjectCore<T>>(replay);
            subject = shared->subject;
            connect = shared->count++ == 0;
        }
        // Joined before the source is connected, so values the source sends while being subscribed
        // to reach this observer too.
        auto inner = subject->subscribe(o);
        if (connect) {
            auto connection = source.subscribe([subject](const T& v) { subject->next(v); },
                                               [subject](std::exception_ptr e) { subject->end(e); },
                                               [subject] { subject->end(std::nullopt); });
            bool keep;
            {
                std::lock_guard lock(shared->mutex);
                // The source was subscribed to without the mutex, so the shared state is checked
                // again before the connection is stored in it.
                keep = shared->subject == subject;
                if (keep) shared->connection = connection;
            }
            if (!keep) connection.dispose();
        }
        return Disposable::create([shared, subject, inner] {
            inner.dispose();
            Disposable connection;
            {
                std::lock_guard lock(shared->mutex);
                // A subscriber of an earlier subject must not lower the count of the present one.
                if (shared->subject != subject) return;
                if (--shared->count > 0) return;
                connection = shared->connection;
                shared->connection = Disposable();
                shared->subject.reset();
            }
            // Disposed after the mutex is released, since this runs the source's own teardown
            // code.
            connection.dispose();
        });
    });
}

}  // namespace platform::rx
