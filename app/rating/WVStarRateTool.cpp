/*
 * Gathers the rating library's lookups and its launch counter. Texts and images start from the
 * library's bundle, colours from the core configuration, and both are resolved at each call, so a
 * changed language or configuration shows up the next time a caller asks. The counter lives in the
 * standard user defaults: addLaunchCount moves it, needShowRateView reads it and resetRateStatus
 * starts the cycle again.
 */
#include "app/rating/WVStarRateTool.h"

#include <algorithm>

#include "app/shell/WVWorkoutLibCore/WVWorkoutLibCoreConfig.h"
#include "app/shell/WVWorkoutLibCore/WVWorkoutLibCoreManager.h"
#include "app/shell/WVWorkoutLibCore/WVWorkoutUtil.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {

// Takes a pointer to the field so the three colours share one fallback: system blue when there is
// no configuration or it leaves that colour unset.
Color configColor(std::optional<Color> WVWorkoutLibCoreConfig::*field) {
    auto config = WVWorkoutLibCoreManager::share().config();
    std::optional<Color> color = config ? (*config).*field : std::nullopt;
    return color.value_or(Color::systemBlueColor());
}

double screenScale() {
    auto screen = Screen::main();
    return screen ? screen->scale() : 1;
}

}  // namespace

WVStarRateDevice WVStarRateDevice::current() {
    WVStarRateDevice device;
    const auto& profile = Screen::main()->profile();
    device.width = profile.size.width;
    device.longSide = std::max(profile.size.width, profile.size.height);
    // Either source is enough to count as a tablet; phone is then simply the opposite, so exactly
    // one of the two is set.
    device.tablet = profile.isTablet || Device::current().idiom() == Device::Idiom::Pad;
    device.phone = !device.tablet;
    device.notched = profile.hasNotch;
    return device;
}

std::shared_ptr<Bundle> WVStarRateTool::wv_starRateBundle() {
    // Bundles are shared per path: asking again is a lookup, not a load.
    return Bundle::main()->bundleNamed("WVStarRateBundle");
}

std::string WVStarRateTool::wv_starRateLocalized(std::string_view key) {
    auto bundle = wv_starRateBundle();
    if (!bundle) return "";
    std::string language = wv_starRateGetLanguage();
    auto folder = language.empty() ? std::nullopt : bundle->pathForResource(language, "lproj");
    // Opening the language folder as a bundle of its own makes the lookup follow the language from
    // WVWorkoutUtil, not the one the system would pick.
    auto table = folder ? Bundle::withPath(*folder) : nullptr;
    return table ? table->localizedStringForKey(key, "", kTable) : std::string();
}

std::string WVStarRateTool::wv_starRateGetLanguage() { return WVWorkoutUtil::getUserLanguage(); }

Image::Ptr WVStarRateTool::wv_starRateImageNamed(const std::string& name) {
    auto delegate = WVWorkoutLibCoreManager::share().wv_coreDelegate();
    const auto own = delegate ? delegate->fromProjectImages() : std::nullopt;
    // A name the delegate lists is looked up in the app's images only; if it is not found there,
    // the library's bundle is not tried.
    if (own && std::find(own->begin(), own->end(), name) != own->end()) {
        return Image::named(name, Bundle::main()->path() + "/Images", screenScale());
    }
    auto bundle = wv_starRateBundle();
    return bundle ? Image::named(name, bundle->path(), screenScale()) : nullptr;
}

FontPtr WVStarRateTool::wv_starRate_BFont(double size) { return WVWorkoutUtil::boldFont(size); }
FontPtr WVStarRateTool::wv_starRate_SFont(double size) { return WVWorkoutUtil::regularFont(size); }

Color WVStarRateTool::mainColor() { return configColor(&WVWorkoutLibCoreConfig::mainColor); }
Color WVStarRateTool::startColor() { return configColor(&WVWorkoutLibCoreConfig::mainColor_start); }
Color WVStarRateTool::endColor() { return configColor(&WVWorkoutLibCoreConfig::mainColor_end); }

bool WVStarRateTool::isRightAlign() {
    auto delegate = WVWorkoutLibCoreManager::share().wv_coreDelegate();
    std::string language = delegate ? delegate->appUserLanguage().value_or("") : "";
    return language == "ar" || language == "fa";
}

Image::Ptr WVStarRateTool::rtlImage(const Image::Ptr& image) {
    return image ? image->withHorizontallyFlippedOrientation() : nullptr;
}

void WVStarRateTool::addLaunchCount() {
    auto& defaults = UserDefaults::standardUserDefaults();
    defaults.setInteger(kLaunchCount, defaults.integerForKey(kLaunchCount) + 1);
    defaults.synchronize();
}

int64_t WVStarRateTool::getLaunchCount() { return UserDefaults::standardUserDefaults().integerForKey(kLaunchCount); }

// The counts are compared for equality, so the check belongs between single increments. After
// resetRateStatus, the fifth addLaunchCount gives true, the sixth false and the tenth true, unless
// "rateAgain" was cleared meanwhile. Without a reset an absent "rateAgain" makes the tenth false.
bool WVStarRateTool::needShowRateView() {
    const int64_t count = getLaunchCount();
    if (count == 5) return true;
    if (count == 10) return UserDefaults::standardUserDefaults().boolForKey(kRateAgain);
    return false;
}

void WVStarRateTool::resetRateStatus() {
    auto& defaults = UserDefaults::standardUserDefaults();
    defaults.setInteger(kLaunchCount, 0);
    defaults.setBool(kRateAgain, true);
    defaults.synchronize();
}

Size WVStarRateTool::textSize(std::string_view text, const FontPtr& font, Size box) {
    TextAttributes attributes;
    attributes.font = font;
    // The line fragment option makes the measurement wrap over several lines; without it the text
    // would be measured as a single line.
    return AttributedString(text, attributes).boundingRect(box, kStringDrawingUsesLineFragmentOrigin).size;
}
