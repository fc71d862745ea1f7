#include "platform/foundation/Object.h"

#include <atomic>
#include <cstdio>

namespace platform {

namespace {
std::atomic<uint64_t> nextSerial{1};
}

Object::Object() noexcept : serial_(nextSerial.fetch_add(1, std::memory_order_relaxed)) {}

Object::Object(const Object&) noexcept
    : std::enable_shared_from_this<Object>(), serial_(nextSerial.fetch_add(1, std::memory_order_relaxed)) {}

Object::~Object() = default;

std::string Object::identityKey() const {
    char buf[2 + 16 + 1];
    std::snprintf(buf, sizeof buf, "0x%llx", static_cast<unsigned long long>(serial_));
    return buf;
}

std::string Object::className() const { return "NSObject"; }

bool Object::isEqual(const Object& other) const { return same(*this, other); }

}  // namespace platform
