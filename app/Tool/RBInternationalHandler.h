#pragma once
// The app language: which of the 16 languages the texts are shown in, the string bundles of that language and
// of English, and the reading direction that follows from it.
//
// The language lives only as a code under the user-defaults key "userLanguage"; every question about it reads
// the key. The two bundles are chosen by initUserLanguage (start-up, and again after the language screen
// stored a new code) and stay loaded; lookups from any thread see them as they are at that moment.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class Bundle;
}

class RBInternationalHandler {
public:
    // First run (no stored code): picks the code from the first preferred language ("AppleLanguages"), stores
    // it, sets the profile's weight unit to kilograms (and so its height unit to centimetres) whatever the
    // region, and saves the user defaults. Then loads the language bundle (the
    // app package's "lproj" folder of bundleFolderForCode) and the English bundle ("en.lproj").
    static void initUserLanguage();
    // The language bundle; null when its folder is missing or before initUserLanguage.
    static std::shared_ptr<platform::Bundle> bundle();
    // The English bundle; null when "en.lproj" is missing or before initUserLanguage.
    static std::shared_ptr<platform::Bundle> enbundle();
    // The stored code; "" when none.
    static std::string userLanguage();
    // Loads the "lproj" folder named by the code itself as the language bundle and stores the code.
    static void setUserlanguage(std::string_view code);

    // The code the first run stores for a preferred language ("pt-PT" → "pt", "zh-HK" → "zh-Hant",
    // "id-ID" → "id-ID", "sv-SE" → "en").
    static std::string codeForPreferredLanguage(std::string_view preferred);
    // The bundle folder of a stored code: "pt…" → "pt-BR", "in…" or "id…" → "id", none → "en", else the code.
    static std::string bundleFolderForCode(std::string_view code);

    // The app language id 1–16 of the stored code.
    static int64_t currentAppLanguage();
    // Arabic (id 5) reads right to left; asked afresh at every layout, never cached.
    static bool isNeedRTL();

    // The layout direction every view is forced to: right-to-left for Arabic, else left-to-right. Start-up and
    // every rebuild of the tab bar call applyViewDirection, which makes it the semantic content attribute that
    // views start with.
    enum class ViewDirection { ForceLeftToRight, ForceRightToLeft };
    static ViewDirection viewDirection();
    static void applyViewDirection();

    // The text behind the embedding mark of the app language's direction, so that a text composed of parts of
    // both directions reads in one.
    static std::string directionEmbedded(std::string_view text);

    // Forgets both bundles.
    static void resetForTesting();
};
