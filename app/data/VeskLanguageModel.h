#pragma once
// One app language (ids 1–16): its code, the names of its exercise data file and recipe folder, its flag
// image and its own name. Id 1 and any id outside 2–16 are English.
#include <cstdint>
#include <string>
#include <string_view>

class VeskLanguageModel {
public:
    int64_t language = 1;
    std::string languageShortCode;
    std::string actionFileName;
    std::string recipeFolderName;
    std::string nationalFlagImageName;
    std::string languageName;

    explicit VeskLanguageModel(int64_t language);
    static VeskLanguageModel initWithLanguage(int64_t language) { return VeskLanguageModel(language); }

    // The app language id of a stored code ("userLanguage"): "de" 2 … "tr" 16, any code beginning with "in" or
    // "id" 9, anything else (also none) 1. Codes compare exactly.
    static int64_t languageIdWithCode(std::string_view code);
    // The app language id of the stored code.
    static int64_t currentAppLanguage();
    // The stored code; "" when none.
    static std::string storedLanguageCode();
};
