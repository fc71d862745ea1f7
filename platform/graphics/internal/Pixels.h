#pragma once
// Private to the graphics library: packing and unpacking premultiplied ARGB words.
#include <cstdint>

#include "platform/graphics/Color.h"

namespace platform::pixels {

inline uint8_t alphaOf(uint32_t p) { return static_cast<uint8_t>(p >> 24); }

// Straight (un-premultiplied) channels to a premultiplied ARGB word, rounding to the nearest.
inline uint32_t premultiply(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    auto mul = [a](uint8_t c) -> uint32_t { return (static_cast<uint32_t>(c) * a + 127) / 255; };
    return (uint32_t{a} << 24) | (mul(r) << 16) | (mul(g) << 8) | mul(b);
}

// A premultiplied ARGB word to straight channels, rounding to the nearest; premultiply(unpremultiply(p)) == p.
inline RGBA8 unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 0) return {};
    if (a == 255) return {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), 255};
    auto div = [a](uint32_t c) -> uint8_t {
        uint32_t v = (c * 255 + a / 2) / a;
        return static_cast<uint8_t>(v > 255 ? 255 : v);
    };
    return {div((p >> 16) & 0xff), div((p >> 8) & 0xff), div(p & 0xff), static_cast<uint8_t>(a)};
}

}  // namespace platform::pixels
