#pragma once
// WeakRef<T>: the weak reference of delegates, data sources, targets, observers and handlers. A thin wrapper
// over std::weak_ptr that reads as the design does: lock() gives the object or null once it is gone, and
// with() runs a block only while the object is alive (a block with a dead weak target is skipped).
#include <memory>
#include <utility>

namespace platform {

template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    template <class U>
    WeakRef(const std::shared_ptr<U>& p) : p_(p) {}
    template <class U>
    WeakRef(const std::weak_ptr<U>& p) : p_(p) {}
    template <class U>
    WeakRef(const WeakRef<U>& other) : p_(other.weak()) {}

    std::shared_ptr<T> lock() const { return p_.lock(); }
    // Whether the object is gone (or there never was one).
    bool expired() const { return p_.expired(); }
    void reset() { p_.reset(); }
    const std::weak_ptr<T>& weak() const { return p_; }

    // Runs f(object) when the object is alive; says whether it ran.
    template <class F>
    bool with(F&& f) const {
        if (auto p = p_.lock()) {
            std::forward<F>(f)(*p);
            return true;
        }
        return false;
    }

    // Whether this refers to the object p points to; also answers correctly after that object is gone.
    template <class U>
    bool refersTo(const std::shared_ptr<U>& p) const {
        return !p_.owner_before(p) && !p.owner_before(p_) && !(p_.expired() && !p);
    }

private:
    std::weak_ptr<T> p_;
};

}  // namespace platform
