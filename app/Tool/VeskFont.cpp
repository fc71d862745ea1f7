/*
 * Maps a style number to one of the app's faces at a size scaled to the screen width, falling back
 * to style 0 and then to the system face.
 */
#include "app/Tool/VeskFont.h"

#include "platform/ui/Screen.h"

namespace {

// Indexed by the raw value of VeskFont, so entries must keep the enum's order; the array's length
// is also the upper bound in veskFontFromRawValue.
constexpr std::string_view kFaceNames[] = {
    "Montserrat-Regular", "Montserrat-Medium", "Montserrat-SemiBold", "Montserrat-Bold",
    "Montserrat-ExtraBold", "Montserrat-Black", "NunitoSans-Regular", "NunitoSans-Bold",
    "NunitoSans-Black",    "Outfit-Regular",    "Outfit-Light",        "Outfit-Medium",
    "Outfit-SemiBold",     "Outfit-Bold",       "Outfit-ExtraBold",    "Outfit-Black",
};

}  // namespace

std::optional<VeskFont> veskFontFromRawValue(int64_t raw) {
    if (raw < 0 || raw >= static_cast<int64_t>(std::size(kFaceNames))) return std::nullopt;
    return static_cast<VeskFont>(raw);
}

// Needs a style within the table, which a value from veskFontFromRawValue is.
std::string_view veskFontFaceName(VeskFont style) { return kFaceNames[static_cast<size_t>(style)]; }

double veskFontAspect375() { return platform::Screen::main()->bounds().width() / 375.0; }

platform::FontPtr veskFontOf(int64_t style, double size) {
    VeskFont font = veskFontFromRawValue(style).value_or(VeskFont::MontserratRegular);
    // On a screen 414 points wide, size 20 becomes 20 × 1.104 = 22.08.
    double scaled = size * veskFontAspect375();
    if (auto face = platform::Font::fontWithName(veskFontFaceName(font), scaled)) return face;
    return platform::Font::systemFontOfSize(scaled);
}
