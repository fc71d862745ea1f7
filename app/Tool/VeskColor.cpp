#include "app/Tool/VeskColor.h"

#include <cmath>
#include <cstdio>
#include <random>

#include "platform/foundation/TextCase.h"
#include "platform/foundation/TextSearch.h"

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The value of the pair's leading hexadecimal digits; 0 when it starts with another character.
int leadingHex(std::string_view pair) {
    int value = 0;
    for (char c : pair) {
        int d = hexDigit(c);
        if (d < 0) break;
        value = value * 16 + d;
    }
    return value;
}

int64_t truncated(double component) { return static_cast<int64_t>(component * 255.0); }

}  // namespace

platform::Color colorWithHexString(std::string_view text) {
    std::string s = platform::text::uppercase(platform::text::trim(text));
    if (s.size() < 6) return platform::Color::whiteColor();
    if (s.front() == '#') s.erase(0, 1);
    if (s.size() != 6) return platform::Color::whiteColor();
    std::string_view v(s);
    return platform::Color::rgb(leadingHex(v.substr(0, 2)) / 255.0, leadingHex(v.substr(2, 2)) / 255.0,
                                leadingHex(v.substr(4, 2)) / 255.0, 1.0);
}

std::optional<platform::Color> colorWithHex(std::string_view text, double alpha) {
    return platform::Color::fromHex(text, alpha);
}

std::optional<platform::Color> colorWithRed(int64_t red, int64_t green, int64_t blue, double alpha) {
    if (red >= 256 || green >= 256 || blue >= 256 || red < 0 || green < 0 || blue < 0) return std::nullopt;
    return platform::Color::fromBytes(static_cast<int>(red), static_cast<int>(green), static_cast<int>(blue), alpha);
}

platform::Color colorWithRGB24(uint32_t rgb, double alpha) { return platform::Color::fromRGB24(rgb, alpha); }

platform::Color randomColor() {
    static thread_local std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<int> channel(0, 254);
    return platform::Color::rgb(channel(engine) / 255.0, channel(engine) / 255.0, channel(engine) / 255.0, 1.0);
}

VeskColorChannels colorChannels(const platform::Color& color) {
    return {truncated(color.red()), truncated(color.green()), truncated(color.blue())};
}

int64_t colorRGB24(const platform::Color& color) {
    auto c = colorChannels(color);
    return c.red * 65536 + c.green * 256 + c.blue;
}

std::string colorHexString(const platform::Color& color) {
    auto c = colorChannels(color);
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned>(c.red & 0xff),
                  static_cast<unsigned>(c.green & 0xff), static_cast<unsigned>(c.blue & 0xff));
    return text;
}

std::optional<std::string> colorShortHexString(const platform::Color& color) {
    std::string hex = colorHexString(color);
    if (hex[1] != hex[2] || hex[3] != hex[4] || hex[5] != hex[6]) return std::nullopt;
    return std::string{'#', hex[1], hex[3], hex[5]};
}

std::string colorPreferredHexString(const platform::Color& color) {
    return colorShortHexString(color).value_or(colorHexString(color));
}

std::optional<platform::Color> colorDerived(const platform::Color& color) {
    auto derive = [](double c) { return std::sqrt(255.0 * 255.0 - (255.0 * c) * (255.0 * c)) / 255.0; };
    return platform::Color::rgb(derive(color.red()), derive(color.green()), derive(color.blue()), 1.0);
}
