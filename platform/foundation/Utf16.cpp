#include "platform/foundation/Utf16.h"

#include <algorithm>

#include "platform/foundation/detail/Utf8.h"

namespace platform::utf16 {

using detail::decodeUtf8;
using detail::utf16Width;

std::u16string fromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        auto [c, next] = decodeUtf8(text, i);
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i = next;
    }
    return out;
}

std::string toUtf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        detail::appendUtf8(out, c);  // a lone surrogate becomes U+FFFD there
    }
    return out;
}

size_t length(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size();) {
        auto step = decodeUtf8(text, i);
        n += utf16Width(step.scalar);
        i = step.next;
    }
    return n;
}

char16_t unitAt(std::string_view text, size_t index) {
    size_t unit = 0;
    for (size_t i = 0; i < text.size();) {
        auto [c, next] = decodeUtf8(text, i);
        if (c >= 0x10000) {
            if (index == unit) return static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            if (index == unit + 1) return static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
            unit += 2;
        } else {
            if (index == unit) return static_cast<char16_t>(c);
            unit += 1;
        }
        i = next;
    }
    return 0;
}

std::string substring(std::string_view text, Range range) {
    if (!range.found() || range.length == 0) return "";
    size_t last = range.length > kNotFound - range.location ? kNotFound : range.location + range.length;
    // Cut the UTF-8 text directly when both ends fall on character boundaries.
    size_t unit = 0, i = 0;
    size_t begin = std::string::npos, end = text.size();
    bool splitsPair = false;
    while (true) {
        if (begin == std::string::npos && unit >= range.location) {
            splitsPair = unit != range.location;
            begin = i;
        }
        if (begin != std::string::npos && unit >= last) {
            splitsPair = splitsPair || unit != last;
            end = i;
            break;
        }
        if (i >= text.size()) break;
        auto step = decodeUtf8(text, i);
        unit += utf16Width(step.scalar);
        i = step.next;
    }
    if (begin == std::string::npos) return "";  // starts past the end
    if (!splitsPair) return std::string(text.substr(begin, end - begin));
    std::u16string units = fromUtf8(text);
    size_t count = std::min(range.length, units.size() - range.location);
    return toUtf8(std::u16string_view(units).substr(range.location, count));
}

std::string substringFrom(std::string_view text, size_t index) { return substring(text, Range{index, kNotFound}); }

std::string substringTo(std::string_view text, size_t index) { return substring(text, Range{0, index}); }

Range rangeOf(std::string_view text, std::string_view needle) {
    if (needle.empty()) return Range{};
    size_t at = text.find(needle);
    if (at == std::string_view::npos) return Range{};
    // UTF-8 is self-synchronising: a byte match of a valid needle starts and ends on character boundaries.
    return unitRange(text, at, at + needle.size());
}

size_t unitOffsetFromByte(std::string_view text, size_t byteOffset) {
    size_t unit = 0;
    for (size_t i = 0; i < text.size();) {
        auto step = decodeUtf8(text, i);
        if (step.next > byteOffset) break;
        unit += utf16Width(step.scalar);
        i = step.next;
    }
    return unit;
}

size_t byteOffsetFromUnit(std::string_view text, size_t unitOffset) {
    size_t unit = 0;
    size_t i = 0;
    while (i < text.size()) {
        auto step = decodeUtf8(text, i);
        size_t w = utf16Width(step.scalar);
        if (unit + w > unitOffset) break;
        unit += w;
        i = step.next;
    }
    return i;
}

std::pair<size_t, size_t> byteRange(std::string_view text, Range range) {
    if (!range.found()) return {text.size(), text.size()};
    size_t unit = 0, i = 0;
    size_t begin = text.size(), end = text.size();
    bool haveBegin = false;
    size_t last = range.length > kNotFound - range.location ? kNotFound : range.location + range.length;
    while (i < text.size()) {
        auto step = decodeUtf8(text, i);
        size_t w = utf16Width(step.scalar);
        if (!haveBegin && unit + w > range.location) begin = i, haveBegin = true;
        if (unit >= last) {
            end = i;
            break;
        }
        unit += w;
        i = step.next;
    }
    if (!haveBegin) begin = text.size();
    return {begin, std::max(begin, end)};
}

Range unitRange(std::string_view text, size_t byteBegin, size_t byteEnd) {
    size_t from = unitOffsetFromByte(text, byteBegin);
    size_t to = unitOffsetFromByte(text, std::max(byteBegin, byteEnd));
    return Range{from, to - from};
}

}  // namespace platform::utf16
