#pragma once
// A span of a text in UTF-16 code units, or of a list (the platform's NSRange), and the "not found" location.
#include <cstddef>
#include <cstdint>
#include <limits>

namespace platform {

// The location of a range that was not found (NSNotFound): the largest signed index.
inline constexpr size_t kNotFound = static_cast<size_t>(std::numeric_limits<std::ptrdiff_t>::max());

struct Range {
    size_t location = kNotFound;
    size_t length = 0;

    constexpr bool found() const { return location != kNotFound; }
    // One past the last index; kNotFound for a range that was not found.
    constexpr size_t end() const { return found() ? location + length : kNotFound; }
    constexpr bool contains(size_t index) const { return found() && index >= location && index - location < length; }

    constexpr bool operator==(const Range&) const = default;
};

}  // namespace platform
