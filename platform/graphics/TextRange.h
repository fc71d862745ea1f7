#pragma once
// A range of UTF-16 code units in a text (NSRange): the unit in which attributed strings, line ranges and caret
// offsets are given.
#include <algorithm>
#include <cstdint>

namespace platform {

struct TextRange {
    int64_t location = 0;
    int64_t length = 0;

    int64_t end() const { return location + length; }
    bool empty() const { return length <= 0; }
    bool contains(int64_t index) const { return index >= location && index < end(); }
    // The part of this range inside [0, limit); empty when they do not overlap.
    TextRange clamped(int64_t limit) const {
        int64_t start = std::clamp<int64_t>(location, 0, limit);
        int64_t stop = std::clamp<int64_t>(end(), start, limit);
        return {start, stop - start};
    }
    bool operator==(const TextRange&) const = default;
};

}  // namespace platform
