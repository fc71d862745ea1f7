#include "platform/graphics/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform {
namespace {

double clamp01(double v) {
    if (std::isnan(v)) return 0;
    return std::clamp(v, 0.0, 1.0);
}

uint8_t toByte(double v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0)); }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string removeAll(std::string_view text, std::string_view needle) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text.substr(i).starts_with(needle)) {
            i += needle.size();
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

// A signed base-16 integer made only of an optional sign and hex digits; none on anything else or overflow.
std::optional<int64_t> parseSignedHex(std::string_view s) {
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    uint64_t v = 0;
    const uint64_t limit = negative ? (uint64_t{1} << 63) : (uint64_t{1} << 63) - 1;
    for (char c : s) {
        int d = hexDigit(c);
        if (d < 0) return std::nullopt;
        if (v > (limit - static_cast<uint64_t>(d)) / 16) return std::nullopt;
        v = v * 16 + static_cast<uint64_t>(d);
    }
    return negative ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
}

Color fromBytesUnchecked(int r, int g, int b, double alpha = 1.0) {
    return Color::rgb(r / 255.0, g / 255.0, b / 255.0, alpha);
}

}  // namespace

Color Color::rgb(double red, double green, double blue, double alpha) {
    Color c;
    c.r_ = clamp01(red);
    c.g_ = clamp01(green);
    c.b_ = clamp01(blue);
    c.a_ = clamp01(alpha);
    return c;
}

Color Color::white(double white, double alpha) {
    Color c;
    c.r_ = c.g_ = c.b_ = clamp01(white);
    c.a_ = clamp01(alpha);
    c.grey_ = true;
    return c;
}

std::optional<Color> Color::fromBytes(int red, int green, int blue, double alpha) {
    for (int v : {red, green, blue})
        if (v < 0 || v > 255) return std::nullopt;
    return fromBytesUnchecked(red, green, blue, alpha);
}

Color Color::fromRGB24(uint32_t rgb, double alpha) {
    return fromBytesUnchecked((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff, alpha);
}

std::optional<Color> Color::fromHex(std::string_view text, double alpha) {
    std::string s;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        // Both spellings of the prefix go, wherever they occur.
        s = removeAll(removeAll(text, "0x"), "0X");
    } else if (!text.empty() && text[0] == '#') {
        s = removeAll(text, "#");
    } else {
        s = std::string(text);
    }
    if (s.size() == 3) s = std::string{s[0], s[0], s[1], s[1], s[2], s[2]};
    auto value = parseSignedHex(s);
    if (!value) return std::nullopt;
    return fromRGB24(static_cast<uint32_t>(static_cast<uint64_t>(*value) & 0xffffff), alpha);
}

Color Color::withAlphaComponent(double alpha) const {
    Color c = *this;
    c.a_ = clamp01(alpha);
    return c;
}

bool Color::getRed(double* red, double* green, double* blue, double* alpha) const {
    if (red) *red = r_;
    if (green) *green = g_;
    if (blue) *blue = b_;
    if (alpha) *alpha = a_;
    return true;
}

bool Color::getHue(double* hue, double* saturation, double* brightness, double* alpha) const {
    double mx = std::max({r_, g_, b_}), mn = std::min({r_, g_, b_});
    double delta = mx - mn;
    double h = 0;
    if (delta > 0) {
        if (mx == r_) {
            h = (g_ - b_) / delta;
            if (h < 0) h += 6;
        } else if (mx == g_) {
            h = (b_ - r_) / delta + 2;
        } else {
            h = (r_ - g_) / delta + 4;
        }
        h /= 6;
    }
    if (hue) *hue = h;
    if (saturation) *saturation = mx > 0 ? delta / mx : 0;
    if (brightness) *brightness = mx;
    if (alpha) *alpha = a_;
    return true;
}

bool Color::getWhite(double* white, double* alpha) const {
    if (!grey_) return false;
    if (white) *white = r_;
    if (alpha) *alpha = a_;
    return true;
}

RGBA8 Color::bytes() const { return {toByte(r_), toByte(g_), toByte(b_), toByte(a_)}; }

std::string Color::hexString() const {
    RGBA8 v = bytes();
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", v.r, v.g, v.b);
    return buf;
}

Color Color::clearColor() { return white(0, 0); }
Color Color::blackColor() { return white(0); }
Color Color::whiteColor() { return white(1); }
Color Color::darkGrayColor() { return white(1.0 / 3.0); }
Color Color::grayColor() { return white(0.5); }
Color Color::lightGrayColor() { return white(2.0 / 3.0); }
Color Color::redColor() { return rgb(1, 0, 0); }
Color Color::greenColor() { return rgb(0, 1, 0); }
Color Color::blueColor() { return rgb(0, 0, 1); }
Color Color::cyanColor() { return rgb(0, 1, 1); }
Color Color::yellowColor() { return rgb(1, 1, 0); }
Color Color::magentaColor() { return rgb(1, 0, 1); }
Color Color::orangeColor() { return rgb(1, 0.5, 0); }
Color Color::purpleColor() { return rgb(0.5, 0, 0.5); }
Color Color::brownColor() { return rgb(0.6, 0.4, 0.2); }
Color Color::systemBlueColor() { return fromBytesUnchecked(0, 122, 255); }
Color Color::systemRedColor() { return fromBytesUnchecked(255, 59, 48); }
Color Color::systemGreenColor() { return fromBytesUnchecked(52, 199, 89); }
Color Color::systemOrangeColor() { return fromBytesUnchecked(255, 149, 0); }
Color Color::systemYellowColor() { return fromBytesUnchecked(255, 204, 0); }
Color Color::systemPinkColor() { return fromBytesUnchecked(255, 45, 85); }
Color Color::systemGrayColor() { return fromBytesUnchecked(142, 142, 147); }
Color Color::systemGray2Color() { return fromBytesUnchecked(174, 174, 178); }
Color Color::systemGray3Color() { return fromBytesUnchecked(199, 199, 204); }
Color Color::systemGray4Color() { return fromBytesUnchecked(209, 209, 214); }
Color Color::systemGray5Color() { return fromBytesUnchecked(229, 229, 234); }
Color Color::systemGray6Color() { return fromBytesUnchecked(242, 242, 247); }
Color Color::systemBackgroundColor() { return white(1); }
Color Color::secondarySystemBackgroundColor() { return fromBytesUnchecked(242, 242, 247); }
Color Color::systemGroupedBackgroundColor() { return fromBytesUnchecked(242, 242, 247); }
Color Color::secondarySystemGroupedBackgroundColor() { return white(1); }
Color Color::labelColor() { return white(0); }
Color Color::secondaryLabelColor() { return fromBytesUnchecked(60, 60, 67, 0.6); }
Color Color::tertiaryLabelColor() { return fromBytesUnchecked(60, 60, 67, 0.3); }
Color Color::separatorColor() { return fromBytesUnchecked(60, 60, 67, 0.29); }
Color Color::lightTextColor() { return white(1, 0.6); }
Color Color::darkTextColor() { return white(0); }

}  // namespace platform
