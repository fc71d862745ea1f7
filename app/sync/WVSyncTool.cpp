/*
 * Looks up the sync library's texts and pictures in its own bundle, hands image and layout work to
 * the helpers shared with the rest of the app, and keeps update times in user defaults. Both
 * lookups start from wv_syncBundle and give an empty result when the bundle is missing. The times
 * of all names sit in one dictionary under a single key, so a setter reads it whole, changes one
 * entry and writes it back.
 */
#include "app/sync/WVSyncTool.h"

#include "app/Tool/VeskImageHelpers.h"
#include "app/shell/WVWorkoutLibCore/WVWorkoutLibCoreManager.h"
#include "app/shell/WVWorkoutLibCore/WVWorkoutUtil.h"
#include "app/sync/WVSyncConfig.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/TextSearch.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Screen.h"

namespace {

constexpr const char* kUpdateTimeKey = "updateTime";

}  // namespace

std::shared_ptr<platform::Bundle> WVSyncTool::wv_syncBundle() {
    // Bundles are shared per path, so asking again costs a lookup, not a load.
    return platform::Bundle::main()->bundleNamed("WVSyncBundle");
}

std::string WVSyncTool::wv_syncLocalized(std::string_view key) {
    auto bundle = wv_syncBundle();
    if (!bundle) return "";
    std::string language = WVWorkoutUtil::getUserLanguage();
    // An empty language skips the search and ends as a missing folder does, with no table and an
    // empty text. A language such as "en" is looked up as the folder "en.lproj" inside the
    // library's bundle.
    auto folder = language.empty() ? std::nullopt : bundle->pathForResource(language, "lproj");
    auto table = folder ? platform::Bundle::withPath(*folder) : nullptr;
    return table ? table->localizedStringForKey(key, "", "WVSyncLocalizable") : std::string();
}

platform::Image::Ptr WVSyncTool::wv_syncImageNamed(std::string_view name) {
    auto bundle = wv_syncBundle();
    if (!bundle) return nullptr;
    auto screen = platform::Screen::main();
    // Without a main screen the picture is looked up at scale 1.
    return platform::Image::named(name, bundle->path(), screen ? screen->scale() : 1);
}

platform::Image::Ptr WVSyncTool::scaleToSize(const platform::Image::Ptr& image, platform::Size size) {
    return VeskImage::scaleToSize(image, size);
}

std::string WVSyncTool::UIImageToBase64Str(const platform::Image::Ptr& image) {
    return VeskImage::UIImageToBase64Str(image);
}

platform::Image::Ptr WVSyncTool::Base64StrToUIImage(std::string_view text) {
    return VeskImage::Base64StrToUIImage(text);
}

double WVSyncTool::getWidthWithTitle(std::string_view title, const platform::FontPtr& font) {
    return WVWorkoutUtil::getWidthWithTitle(title, font);
}

float WVSyncTool::heightForString(std::string_view text, const platform::FontPtr& font, double width) {
    return WVWorkoutUtil::heightForString(text, font, width);
}

platform::Image::Ptr WVSyncTool::getGradientImageWithView(const platform::View& view, const platform::Color& startColor,
                                                          const platform::Color& endColor, bool isVertical) {
    return WVWorkoutUtil::getGradientImageWithView(view, startColor, endColor, isVertical);
}

void WVSyncTool::setCornerWithView(platform::View& view, uint32_t corners) {
    WVWorkoutUtil::setCornerWithView(view, corners);
}

std::string WVSyncTool::getiCloudDriveHtmlLanguage() {
    auto delegate = WVWorkoutLibCoreManager::share().wv_coreDelegate();
    // No delegate and no chosen language both become "", which matches neither test below and is
    // returned as it is.
    std::string code = delegate ? delegate->appUserLanguage().value_or("") : "";
    // A suffix test: "zh-Hant" becomes "zh-Hant-TW", while "zh-Hant-TW" and "zh-Hans" do not end
    // this way and pass through unchanged.
    if (platform::text::hasSuffix(code, "zh-Hant")) return "zh-Hant-TW";
    // "in" is the older code for Indonesian. Testing the prefix also drops a region, so "in" and
    // "id-ID" both give "id".
    if (platform::text::hasPrefix(code, "in") || platform::text::hasPrefix(code, "id")) return "id";
    return code;
}

std::string WVSyncTool::getEmojiText(std::string_view emoji) { return WVSyncConfig::getEmojiText(emoji); }

void WVSyncTool::setUpdateTimeWithName(std::string_view name) {
    setUpdateTimeWithName(name, platform::Value(platform::Clock::nowMs()));
}

void WVSyncTool::setUpdateTimeWithName(std::string_view name, const platform::Value& number) {
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    // Starting from the stored dictionary keeps the other names' times; the first write ever
    // starts from an empty one.
    platform::Dict times = defaults.dictionaryForKey(kUpdateTimeKey).value_or(platform::Dict{});
    // The 0 stored for a value that is not a number reads back just like a name with no time.
    times.set(std::string(name), number.isNumber() ? number : platform::Value(int64_t{0}));
    defaults.setObject(kUpdateTimeKey, platform::Value(std::move(times)));
    defaults.synchronize();
}

int64_t WVSyncTool::getUpdateTimeWithName(std::string_view name) {
    auto times = platform::UserDefaults::standardUserDefaults().dictionaryForKey(kUpdateTimeKey);
    return times ? times->get(name).integerValue() : 0;
}
