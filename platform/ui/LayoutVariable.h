#pragma once
// LayoutVariable: a handle to one unknown of a LayoutSolver. The solver that made it gives its value; the
// handle itself is a plain value (an id), cheap to copy and compare. The default handle refers to nothing.
#include <compare>
#include <cstdint>
#include <functional>

namespace platform {

class LayoutVariable {
public:
    constexpr LayoutVariable() = default;

    constexpr uint32_t id() const { return id_; }
    constexpr bool isValid() const { return id_ != 0; }
    constexpr explicit operator bool() const { return isValid(); }
    constexpr auto operator<=>(const LayoutVariable&) const = default;

private:
    friend class LayoutSolver;
    constexpr explicit LayoutVariable(uint32_t id) : id_(id) {}
    uint32_t id_ = 0;
};

}  // namespace platform

template <>
struct std::hash<platform::LayoutVariable> {
    size_t operator()(const platform::LayoutVariable& v) const noexcept { return std::hash<uint32_t>()(v.id()); }
};
