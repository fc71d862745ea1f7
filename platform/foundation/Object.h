#pragma once
// Object: the base of every platform object that has an identity (views, controllers, timers, services).
//
// Each object gets a 64-bit serial when it is constructed. Serials are never reused, so identityKey() is a
// safe key where an address text would otherwise have been used (cell caches, reuse ids, "%p" in texts):
// addresses are reused in C++, serials are not. A copy is a new object and gets a serial of its own.
//
// Identity and value equality are separate: same(a, b) says whether a and b are one object; isEqual() is the
// value equality a class may define (by default it is identity, as for a plain object).
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class Object : public std::enable_shared_from_this<Object> {
public:
    Object() noexcept;
    // noexcept, so that vectors of objects move their elements when they grow.
    Object(const Object&) noexcept;
    Object& operator=(const Object&) { return *this; }  // keeps this object's own serial
    virtual ~Object();

    uint64_t serial() const { return serial_; }
    // The serial as text, "0x" followed by lower-case hexadecimal digits ("0x2a").
    std::string identityKey() const;
    // The class's design name ("NSObject" here); classes that are created or tested by name override it.
    virtual std::string className() const;
    // Value equality; identity unless a class overrides it.
    virtual bool isEqual(const Object& other) const;

private:
    uint64_t serial_;
};

// Identity: whether both refer to one object. Two nulls are the same; null and an object are not.
inline bool same(const Object& a, const Object& b) { return a.serial() == b.serial(); }
inline bool same(const Object* a, const Object* b) { return a == b || (a && b && same(*a, *b)); }
template <class A, class B>
bool same(const std::shared_ptr<A>& a, const std::shared_ptr<B>& b) {
    return same(static_cast<const Object*>(a.get()), static_cast<const Object*>(b.get()));
}

// Value equality that accepts nulls: two nulls are equal, null and an object are not.
inline bool isEqual(const Object* a, const Object* b) { return a == b || (a && b && a->isEqual(*b)); }

// The shared or weak pointer of an object from inside one of its members: sharedFrom(this), weakFrom(this).
// sharedFrom throws std::bad_weak_ptr when the object is not held by a std::shared_ptr; weakFrom is then empty.
template <class T>
std::shared_ptr<T> sharedFrom(T* self) {
    return std::static_pointer_cast<T>(self->shared_from_this());
}
template <class T>
std::weak_ptr<T> weakFrom(T* self) {
    return std::static_pointer_cast<T>(self->weak_from_this().lock());
}

}  // namespace platform
