#pragma once
// Class helpers of the star-rating library: its bundle ("WVStarRateBundle" in the app package) with the
// string table "WVStarRateLocalizable" per language folder and the library's images, its fonts and colours
// from the core configuration, right-to-left support, and the rating counters with the show rule.
//
// Texts have no English fallback: a language without a folder gives empty texts, a key missing from a
// folder's table gives the key. Images come from the bundle, except those the core delegate names in
// fromProjectImages, which come from the app's own images. Fonts are the configuration's bold and
// regular faces, NunitoSans when it names none.
//
// User defaults: "launchCount" (the show rule's counter, 0 when absent) and "rateAgain" (rating still
// wanted, NO when absent; the rating screen's thank-you state sets it NO).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"

namespace platform {
class Bundle;
}

// The device classes the rating pages size themselves by.
struct WVStarRateDevice {
    double width = 0;
    // The larger of the screen's width and height.
    double longSide = 0;
    bool phone = true;
    bool tablet = false;
    bool notched = false;

    // The main screen as it is.
    static WVStarRateDevice current();
    // A tablet, a phone with a long side under 568 points or a phone 320 points wide.
    bool isSmall() const { return tablet || (phone && (longSide < 568 || width == 320)); }
    // A phone whose long side is exactly 568 points.
    bool isLong568() const { return phone && longSide == 568; }
};

class WVStarRateTool {
public:
    static constexpr const char* kLaunchCount = "launchCount";
    static constexpr const char* kRateAgain = "rateAgain";
    static constexpr const char* kTable = "WVStarRateLocalizable";

    // The library's bundle in the app package; null when it is missing.
    static std::shared_ptr<platform::Bundle> wv_starRateBundle();
    static std::string wv_starRateLocalized(std::string_view key);
    // The language code the texts are picked by (WVWorkoutUtil::getUserLanguage).
    static std::string wv_starRateGetLanguage();
    static platform::Image::Ptr wv_starRateImageNamed(const std::string& name);
    static platform::FontPtr wv_starRate_BFont(double size);
    static platform::FontPtr wv_starRate_SFont(double size);
    // The core configuration's main colour and its gradient ends, read at each call.
    static platform::Color mainColor();
    static platform::Color startColor();
    static platform::Color endColor();
    // Whether the core delegate's app language is exactly "ar" or "fa".
    static bool isRightAlign();
    // The image mirrored left to right (same bitmap and scale).
    static platform::Image::Ptr rtlImage(const platform::Image::Ptr& image);

    static void addLaunchCount();
    static int64_t getLaunchCount();
    // YES at a count of exactly 5; at exactly 10 what "rateAgain" says; NO at any other count.
    static bool needShowRateView();
    // "launchCount" 0 and "rateAgain" YES, written at once.
    static void resetRateStatus();

    // The size of a text in the font, wrapped within the box.
    static platform::Size textSize(std::string_view text, const platform::FontPtr& font, platform::Size box);
};
