#pragma once
// Observable<T>: a property that tells observers its old and new value on every set (the platform's
// key-value observing with the old and new options), embedded by the classes whose properties are observed
// (a scroll view's contentOffset, a tab bar's selectedViewController …). Main thread only, like its owners.
//
// observe() returns an Observation; the observer stays registered while the Observation lives (keep it in
// the observing object, and it ends with it) or until cancel(). An observation may end, and others may start,
// while a change is being told; one that ends is not called afterwards. Every set notifies, also when the
// value does not change, as the platform does.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

class Observation {
public:
    Observation() = default;
    Observation(std::function<void(uint64_t)> remove, uint64_t id) : remove_(std::move(remove)), id_(id) {}
    Observation(Observation&& other) noexcept { *this = std::move(other); }
    Observation& operator=(Observation&& other) noexcept {
        if (this != &other) {
            cancel();
            remove_ = std::move(other.remove_);
            id_ = std::exchange(other.id_, 0);
            other.remove_ = nullptr;
        }
        return *this;
    }
    Observation(const Observation&) = delete;
    Observation& operator=(const Observation&) = delete;
    ~Observation() { cancel(); }

    void cancel() {
        if (remove_ && id_) remove_(id_);
        remove_ = nullptr;
        id_ = 0;
    }
    bool isActive() const { return id_ != 0; }

private:
    std::function<void(uint64_t)> remove_;
    uint64_t id_ = 0;
};

template <class T>
class Observable {
public:
    using Handler = std::function<void(const T& oldValue, const T& newValue)>;

    Observable() : state_(std::make_shared<State>()) {}
    explicit Observable(T initial) : state_(std::make_shared<State>()) { state_->value = std::move(initial); }
    // A copy holds the value, not the observers.
    Observable(const Observable& other) : Observable(other.get()) {}
    Observable& operator=(const Observable& other) {
        set(other.get());
        return *this;
    }

    const T& get() const { return state_->value; }
    operator const T&() const { return state_->value; }

    void set(T value) {
        auto state = state_;  // an observer may destroy the owner of this property
        T old = std::exchange(state->value, std::move(value));
        T current = state->value;         // what this change tells, even if an observer sets again
        auto handlers = state->handlers;  // a snapshot: observers may come and go meanwhile
        for (auto& [id, handler] : handlers) {
            if (state->isActive(id)) (*handler)(old, current);
        }
    }
    Observable& operator=(T value) {
        set(std::move(value));
        return *this;
    }

    // With initial set, the handler is called at once with the current value as old and new.
    [[nodiscard]] Observation observe(Handler handler, bool initial = false) {
        if (!handler) return {};
        uint64_t id = state_->nextId++;
        auto shared = std::make_shared<Handler>(std::move(handler));
        state_->handlers.emplace_back(id, shared);
        std::weak_ptr<State> weak = state_;
        Observation observation(
            [weak](uint64_t i) {
                if (auto s = weak.lock()) s->remove(i);
            },
            id);
        if (initial) (*shared)(state_->value, state_->value);
        return observation;
    }
    size_t observerCount() const { return state_->handlers.size(); }

private:
    struct State {
        T value{};
        uint64_t nextId = 1;
        std::vector<std::pair<uint64_t, std::shared_ptr<Handler>>> handlers;

        bool isActive(uint64_t id) const {
            for (auto& h : handlers) {
                if (h.first == id) return true;
            }
            return false;
        }
        void remove(uint64_t id) {
            for (auto it = handlers.begin(); it != handlers.end(); ++it) {
                if (it->first == id) {
                    auto keep = std::move(it->second);  // dropped after the list is consistent again
                    handlers.erase(it);
                    return;
                }
            }
        }
    };
    std::shared_ptr<State> state_;
};

}  // namespace platform
