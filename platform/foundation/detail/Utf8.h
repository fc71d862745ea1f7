#pragma once
// Reading UTF-8 one character at a time, with every maximal ill-formed sequence read as one U+FFFD (the
// practice Unicode recommends, and the one ICU follows).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::detail {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

struct Utf8Step {
    char32_t scalar;
    size_t next;  // byte index after the character
};

// The character starting at byte i (< s.size()).
inline Utf8Step decodeUtf8(std::string_view s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    uint8_t lead = byte(i);
    if (lead < 0x80) return {lead, i + 1};
    size_t count;
    char32_t value;
    uint8_t low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        count = 1, value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 2, value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        count = 3, value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return {kReplacementCharacter, i + 1};
    }
    size_t j = i + 1;
    for (size_t k = 0; k < count; ++k, ++j) {
        if (j >= s.size()) return {kReplacementCharacter, j};
        uint8_t b = byte(j);
        uint8_t lo = k == 0 ? low : 0x80, hi = k == 0 ? high : 0xBF;
        if (b < lo || b > hi) return {kReplacementCharacter, j};
        value = (value << 6) | (b & 0x3F);
    }
    return {value, j};
}

inline size_t utf16Width(char32_t c) { return c >= 0x10000 ? 2 : 1; }

inline void appendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacementCharacter;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace platform::detail
