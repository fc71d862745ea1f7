#pragma once
// Color: an immutable colour of four doubles in 0–1, either red/green/blue/alpha or white/alpha (a grey).
//
// Channels made from 8-bit values (n / 255) come back as the same bytes (red8() … alpha8()), and the painter
// fills them exactly. Two colours are equal only when their kind (grey or RGB) and components are equal, as
// the platform compares them; a grey still answers red(), green() and blue() with its white value.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct RGBA8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const RGBA8&) const = default;
};

class Color {
public:
    // Opaque black.
    Color() = default;

    static Color rgb(double red, double green, double blue, double alpha = 1.0);
    static Color white(double white, double alpha = 1.0);
    // Each channel n / 255, alpha clamped to 0–1; none when a channel is outside 0–255.
    static std::optional<Color> fromBytes(int red, int green, int blue, double alpha = 1.0);
    // Red from bits 16–23, green 8–15, blue 0–7 of the number; higher bits are ignored.
    static Color fromRGB24(uint32_t rgb, double alpha = 1.0);
    // Hex text: "#354AD8", "354AD8", "0x354AD8" / "0X…", or three digits doubled ("#abc" is "#aabbcc"). After
    // the prefix ("0x" when the text starts with it in any case, else "#") is removed wherever it occurs, the
    // rest must be a base-16 integer with an optional sign; its low 24 bits are the channels. Alpha is clamped
    // to 0–1. None for empty text, other characters or overflow.
    static std::optional<Color> fromHex(std::string_view text, double alpha = 1.0);

    // The same colour with another alpha (clamped to 0–1).
    Color withAlphaComponent(double alpha) const;

    bool isGrey() const { return grey_; }
    double red() const { return r_; }
    double green() const { return g_; }
    double blue() const { return b_; }
    double alpha() const { return a_; }

    // Always true; a grey gives its white value for red, green and blue.
    bool getRed(double* red, double* green, double* blue, double* alpha) const;
    // Hue, saturation and brightness (HSB), each 0–1.
    bool getHue(double* hue, double* saturation, double* brightness, double* alpha) const;
    // Only greys have a white value; an RGB colour answers false and leaves the outputs alone.
    bool getWhite(double* white, double* alpha) const;

    // Channels as bytes, rounded to the nearest (so n / 255 gives n back).
    RGBA8 bytes() const;
    uint8_t red8() const { return bytes().r; }
    uint8_t green8() const { return bytes().g; }
    uint8_t blue8() const { return bytes().b; }
    uint8_t alpha8() const { return bytes().a; }
    // "#RRGGBB" in upper-case digits of the rounded channels.
    std::string hexString() const;

    bool operator==(const Color& other) const = default;
    bool isEqual(const Color& other) const { return *this == other; }

    // Named colours, as the platform defines them in its light appearance.
    static Color clearColor();
    static Color blackColor();
    static Color whiteColor();
    static Color darkGrayColor();
    static Color grayColor();
    static Color lightGrayColor();
    static Color redColor();
    static Color greenColor();
    static Color blueColor();
    static Color cyanColor();
    static Color yellowColor();
    static Color magentaColor();
    static Color orangeColor();
    static Color purpleColor();
    static Color brownColor();
    static Color systemBlueColor();
    static Color systemRedColor();
    static Color systemGreenColor();
    static Color systemOrangeColor();
    static Color systemYellowColor();
    static Color systemPinkColor();
    static Color systemGrayColor();
    static Color systemGray2Color();
    static Color systemGray3Color();
    static Color systemGray4Color();
    static Color systemGray5Color();
    static Color systemGray6Color();
    static Color systemBackgroundColor();
    static Color secondarySystemBackgroundColor();
    static Color systemGroupedBackgroundColor();
    static Color secondarySystemGroupedBackgroundColor();
    static Color labelColor();
    static Color secondaryLabelColor();
    static Color tertiaryLabelColor();
    static Color separatorColor();
    static Color lightTextColor();
    static Color darkTextColor();

private:
    double r_ = 0, g_ = 0, b_ = 0, a_ = 1;
    bool grey_ = false;
};

}  // namespace platform
