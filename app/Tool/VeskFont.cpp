#include "app/Tool/VeskFont.h"

#include <mutex>

namespace {

constexpr std::string_view kFaceNames[] = {
    "Montserrat-Regular", "Montserrat-Medium", "Montserrat-SemiBold", "Montserrat-Bold",
    "Montserrat-ExtraBold", "Montserrat-Black", "NunitoSans-Regular", "NunitoSans-Bold",
    "NunitoSans-Black",    "Outfit-Regular",    "Outfit-Light",        "Outfit-Medium",
    "Outfit-SemiBold",     "Outfit-Bold",       "Outfit-ExtraBold",    "Outfit-Black",
};

std::mutex& providerMutex() {
    static std::mutex m;
    return m;
}

std::function<double()>& provider() {
    static std::function<double()> p;
    return p;
}

}  // namespace

std::optional<VeskFont> veskFontFromRawValue(int64_t raw) {
    if (raw < 0 || raw >= static_cast<int64_t>(std::size(kFaceNames))) return std::nullopt;
    return static_cast<VeskFont>(raw);
}

std::string_view veskFontFaceName(VeskFont style) { return kFaceNames[static_cast<size_t>(style)]; }

double veskFontAspect375() {
    std::function<double()> widthOf;
    {
        std::lock_guard lock(providerMutex());
        widthOf = provider();
    }
    double width = widthOf ? widthOf() : 375.0;
    return width / 375.0;
}

void setVeskFontScreenWidthProvider(std::function<double()> p) {
    std::lock_guard lock(providerMutex());
    provider() = std::move(p);
}

platform::FontPtr veskFontOf(int64_t style, double size) {
    VeskFont font = veskFontFromRawValue(style).value_or(VeskFont::MontserratRegular);
    double scaled = size * veskFontAspect375();
    if (auto face = platform::Font::fontWithName(veskFontFaceName(font), scaled)) return face;
    return platform::Font::systemFontOfSize(scaled);
}
