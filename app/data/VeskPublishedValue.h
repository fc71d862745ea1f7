#pragma once
// A value built whole and then published for readers on any thread: a reader gets none or the complete
// value, never a half-built one. Replacing it does not disturb readers that still hold the old one.
#include <memory>
#include <mutex>

template <class T>
class VeskPublishedValue {
public:
    std::shared_ptr<const T> load() const {
        std::lock_guard lock(mutex_);
        return value_;
    }
    void store(std::shared_ptr<const T> value) {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const T> value_;
};
