#pragma once
// NameTable: a fixed table between the values of an enumeration and their names (in tours, flags, files).
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace platform {

template <class E, size_t N>
class NameTable {
public:
    constexpr explicit NameTable(std::array<std::pair<E, std::string_view>, N> entries) : entries_(entries) {}

    // The value's name; empty for a value the table lacks.
    constexpr std::string_view name(E value) const {
        for (const auto& [v, n] : entries_)
            if (v == value) return n;
        return {};
    }
    constexpr std::optional<E> value(std::string_view name) const {
        for (const auto& [v, n] : entries_)
            if (n == name) return v;
        return std::nullopt;
    }

private:
    std::array<std::pair<E, std::string_view>, N> entries_;
};

}  // namespace platform
