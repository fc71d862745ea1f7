#pragma once
// The ad library's resource bundles, their images and language folders, and its string table.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Bundle.h"
#include "platform/graphics/Image.h"

class WVAdsUtils {
public:
    // The main bundle's resource bundle of that name ("<name>.bundle", else "<name>.framework"); the main
    // bundle itself for no name; null when there is none.
    static std::shared_ptr<platform::Bundle> bundleNamed(std::optional<std::string_view> name);
    // The PNG image of that name in the named bundle, at the main screen's scale.
    static platform::Image::Ptr imageNamed(std::string_view name, std::string_view bundleName);
    // The folder code of a language name in the library's tables ("en-GB" → "en", "zh-HK" → "zh-Hant",
    // "pt" → "pt-BR" in Brazil, "pt-PT" elsewhere; "en" for a language the library has no texts for).
    static std::string languageFolderCode(std::string_view languageName);
    // The language-folder bundle ("<code>.lproj") of that language inside the bundle; null when missing.
    static std::shared_ptr<platform::Bundle> stringsBundlePathFromBundle(const std::shared_ptr<platform::Bundle>& bundle,
                                                                        std::string_view languageName);
};

// The library's text of a key in the language: the "WVAdsLib" table of the language's folder in the bundle
// "WVAdsLib", else of the main bundle; the key itself when missing.
std::string WVAdsLocalizedString(std::string_view key, std::string_view languageName);
