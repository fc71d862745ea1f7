#pragma once
// The app's numbered font styles over its three families, at design sizes scaled by the screen width / 375.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/graphics/Font.h"

enum class VeskFont : int64_t {
    MontserratRegular = 0,
    MontserratMedium = 1,
    MontserratSemiBold = 2,
    MontserratBold = 3,
    MontserratExtraBold = 4,
    MontserratBlack = 5,
    NunitoSansRegular = 6,
    NunitoSansBold = 7,
    NunitoSansBlack = 8,
    OutfitRegular = 9,
    OutfitLight = 10,
    OutfitMedium = 11,
    OutfitSemiBold = 12,
    OutfitBold = 13,
    OutfitExtraBold = 14,
    OutfitBlack = 15,
};

// The style of a raw value 0–15; none otherwise.
std::optional<VeskFont> veskFontFromRawValue(int64_t raw);
// The face name of a style ("Outfit-Light" for 10).
std::string_view veskFontFaceName(VeskFont style);

// The main screen's width in points / 375, which design sizes are multiplied by.
double veskFontAspect375();

// The face of the style at size × veskFontAspect375(). A style outside 0–15 is style 0; a face missing from
// the app package gives the system face at that size (text stays visible).
platform::FontPtr veskFontOf(int64_t style, double size);
