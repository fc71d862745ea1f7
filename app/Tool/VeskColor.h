#pragma once
// The app's colour helpers over platform::Color: the two hex parsers the screens use and the channel and hex
// texts of a colour.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/graphics/Color.h"

// Lenient parser: trimmed, upper-cased, one leading "#" removed; exactly six digits make an opaque colour
// (a pair that is not hexadecimal reads as its leading hexadecimal digits, or 0); anything else is white.
platform::Color colorWithHexString(std::string_view text);
// Strict parser: none for bad input (see platform::Color::fromHex).
std::optional<platform::Color> colorWithHex(std::string_view text, double alpha = 1.0);
// Channels 0–255 each; none when one is 256 or more.
std::optional<platform::Color> colorWithRed(int64_t red, int64_t green, int64_t blue, double alpha = 1.0);
platform::Color colorWithRGB24(uint32_t rgb, double alpha = 1.0);
// Red, green and blue each one of the integers 0–254, divided by 255; opaque.
platform::Color randomColor();

struct VeskColorChannels {
    int64_t red = 0, green = 0, blue = 0;
};
// Each component × 255, truncated; a grey gives its white value for all three.
VeskColorChannels colorChannels(const platform::Color& color);
// red × 65536 + green × 256 + blue of the truncated channels.
int64_t colorRGB24(const platform::Color& color);
// "#RRGGBB" of the truncated channels, upper-case digits.
std::string colorHexString(const platform::Color& color);
// "#ABC" when each pair repeats one digit (#AABBCC); none otherwise.
std::optional<std::string> colorShortHexString(const platform::Color& color);
// The short hex text when there is one, else the hex text.
std::string colorPreferredHexString(const platform::Color& color);
// Each channel c becomes sqrt(255² − (255·c)²) / 255, alpha 1.
std::optional<platform::Color> colorDerived(const platform::Color& color);
