/*
 * Finds the ad library's localised text in three steps: the named resource bundle, the language
 * folder inside it, then the string table. WVAdsLocalizedString chains the steps without checks
 * between them, because a null bundle passes straight through to a single fallback at the end.
 * Image lookup shares only the first step. No state is kept here between calls.
 */
#include "app/ads/WVAdsUtils.h"

#include <array>

#include "app/ads/WVAdsDebugLog.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/TextSearch.h"
#include "platform/ui/Screen.h"

std::shared_ptr<platform::Bundle> WVAdsUtils::bundleNamed(std::optional<std::string_view> name) {
    auto main = platform::Bundle::main();
    // This must come before the lookup, which dereferences the name.
    if (!name) return main;
    auto bundle = main->bundleNamed(*name);
    WVAdsDebugLog("%@ %@", {*name, bundle ? bundle->path() : std::string("(null)")});
    return bundle;
}

platform::Image::Ptr WVAdsUtils::imageNamed(std::string_view name, std::string_view bundleName) {
    auto bundle = bundleNamed(bundleName);
    if (!bundle) return nullptr;
    auto screen = platform::Screen::main();
    // Without a main screen the scale falls back to 1.
    return platform::Image::named(name, bundle->path(), screen ? screen->scale() : 1);
}

std::string WVAdsUtils::languageFolderCode(std::string_view language) {
    using platform::text::contains;
    using platform::text::hasPrefix;
    static constexpr std::array<const char*, 8> kFirst{"en", "fr", "it", "de", "es", "ko", "ja", "th"};
    static constexpr std::array<const char*, 25> kSecond{"ar", "ru", "id", "tr", "el", "sr", "bg", "uk", "fa",
                                                         "nl", "pl", "sk", "da", "hu", "ro", "ms", "sq", "vi",
                                                         "mk", "hr", "hi", "he", "ur", "sv", "cs"};
    for (const char* code : kFirst) {
        if (hasPrefix(language, code)) return code;
    }
    // Simplified Chinese is tested first because the looser "zh-" test below would match it too:
    // "zh-Hans-CN" gives "zh-Hans", while "zh-TW" gives "zh-Hant".
    if (hasPrefix(language, "zh-Hans")) return "zh-Hans";
    if (contains(language, "zh-")) return "zh-Hant";
    for (const char* code : kSecond) {
        if (hasPrefix(language, code)) return code;
    }
    if (contains(language, "nb")) return "nb-NO";
    if (contains(language, "fi")) return "fi";
    // The country comes from the current locale, not from the language name, which need only begin
    // with "pt".
    if (hasPrefix(language, "pt")) return contains(platform::Locale::current().countryCode(), "BR") ? "pt-BR" : "pt-PT";
    return "en";
}

std::shared_ptr<platform::Bundle> WVAdsUtils::stringsBundlePathFromBundle(const std::shared_ptr<platform::Bundle>& bundle,
                                                                         std::string_view languageName) {
    if (!bundle) return nullptr;
    const std::string code = languageFolderCode(languageName);
    auto path = bundle->pathForResource(code, "lproj");
    WVAdsDebugLog("%@ %@ %@", {languageName, code, path.value_or("(null)")});
    return path ? platform::Bundle::withPath(*path) : nullptr;
}

std::string WVAdsLocalizedString(std::string_view key, std::string_view languageName) {
    auto bundle = WVAdsUtils::stringsBundlePathFromBundle(WVAdsUtils::bundleNamed("WVAdsLib"), languageName);
    // Reached both when the library bundle is missing and when it has no folder for the language.
    if (!bundle) bundle = platform::Bundle::main();
    return bundle->localizedStringForKey(key, {}, "WVAdsLib");
}
