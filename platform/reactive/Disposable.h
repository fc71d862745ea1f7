#pragma once
// Disposable: ends a subscription (or any resource) once; DisposeBag: the subscriptions of one owner, ended
// together when the bag goes, so a bag kept as a member ends them with its owner. Assigning a new bag to the
// member ends everything the old one held (how a screen drops its bindings before binding again).
// Both are thread-safe.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::rx {

class DisposeBag;

class Disposable {
public:
    // A disposable with nothing to end.
    Disposable() : state_(std::make_shared<State>()) {}
    static Disposable create(std::function<void()> action) {
        Disposable d;
        d.state_->action = std::move(action);
        return d;
    }

    // Runs the action the first time only (outside the lock, so the action may dispose other things).
    void dispose() const {
        std::function<void()> action;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->disposed) return;
            state_->disposed = true;
            action = std::move(state_->action);
            state_->action = nullptr;
        }
        if (action) action();
    }
    bool isDisposed() const {
        std::lock_guard lock(state_->mutex);
        return state_->disposed;
    }
    // disposed(by:)
    void disposed(DisposeBag& bag) const;

private:
    struct State {
        std::mutex mutex;
        bool disposed = false;
        std::function<void()> action;
    };
    std::shared_ptr<State> state_;
};

class DisposeBag {
public:
    DisposeBag() = default;
    ~DisposeBag() { dispose(); }
    DisposeBag(const DisposeBag&) = delete;
    DisposeBag& operator=(const DisposeBag&) = delete;
    DisposeBag(DisposeBag&& other) noexcept : items_(other.take()) {}
    // The old contents are disposed; the new bag's are taken over.
    DisposeBag& operator=(DisposeBag&& other) noexcept {
        if (this != &other) {
            auto incoming = other.take();
            dispose();
            std::lock_guard lock(mutex_);
            disposed_ = false;
            items_ = std::move(incoming);
        }
        return *this;
    }

    // A disposable added to a bag that was already emptied by dispose() is disposed at once.
    void insert(const Disposable& disposable) {
        {
            std::lock_guard lock(mutex_);
            if (!disposed_) {
                items_.push_back(disposable);
                return;
            }
        }
        disposable.dispose();
    }
    void dispose() {
        std::vector<Disposable> items;
        {
            std::lock_guard lock(mutex_);
            disposed_ = true;
            items.swap(items_);
        }
        for (auto& d : items) d.dispose();
    }
    size_t count() const {
        std::lock_guard lock(mutex_);
        return items_.size();
    }

private:
    std::vector<Disposable> take() {
        std::lock_guard lock(mutex_);
        std::vector<Disposable> out;
        out.swap(items_);
        return out;
    }

    mutable std::mutex mutex_;
    bool disposed_ = false;
    std::vector<Disposable> items_;
};

inline void Disposable::disposed(DisposeBag& bag) const { bag.insert(*this); }

}  // namespace platform::rx
