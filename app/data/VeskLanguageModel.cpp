#include "app/data/VeskLanguageModel.h"

#include "app/Tool/RBInternationalHandler.h"

namespace {

struct LanguageRow {
    const char* code;
    const char* file;
    const char* recipeFolder;
    const char* name;
};

// Ids 2 to 16, in order.
constexpr LanguageRow kLanguages[] = {
    {"de", "de", "de", "Deutsch"},
    {"fr", "fr", "fr", "Français"},
    {"es", "es", "es", "Español"},
    {"ar", "ar", "ar", "العربية"},
    {"zh-Hans", "zh_CN", "zh_CN", "简体中文"},
    {"zh-Hant", "zh_TW", "zh_TW", "繁體中文"},
    {"nl", "nl", "nl", "Nederlands"},
    {"id-ID", "in_ID", "in_ID", "Indonesia"},
    {"it", "it", "it", "Italiano"},
    {"ja", "ja", "ja", "日本語"},
    {"ko", "ko", "ko", "한국어"},
    {"pl", "pl", "pl", "Polski"},
    {"pt", "pt", "pt_br", "Português"},
    {"ru", "ru", "ru", "Русский"},
    {"tr", "tr", "tr", "Türkçe"},
};

constexpr LanguageRow kEnglish = {"en", "en", "en", "English"};

}  // namespace

VeskLanguageModel::VeskLanguageModel(int64_t id) : language(id) {
    const LanguageRow& row = id >= 2 && id <= 16 ? kLanguages[id - 2] : kEnglish;
    languageShortCode = row.code;
    actionFileName = row.file;
    recipeFolderName = row.recipeFolder;
    nationalFlagImageName = std::string("icon_emoji_") + row.file;
    languageName = row.name;
}

int64_t VeskLanguageModel::languageIdWithCode(std::string_view code) {
    if (code.starts_with("in") || code.starts_with("id")) return 9;
    static constexpr std::string_view kCodes[] = {"de", "fr", "es", "ar", "zh-Hans", "zh-Hant", "nl", "",
                                                  "it", "ja", "ko", "pl", "pt",      "ru",      "tr"};
    for (size_t i = 0; i < std::size(kCodes); ++i) {
        if (!kCodes[i].empty() && code == kCodes[i]) return static_cast<int64_t>(i) + 2;
    }
    return 1;
}

int64_t VeskLanguageModel::currentAppLanguage() { return RBInternationalHandler::currentAppLanguage(); }

std::string VeskLanguageModel::storedLanguageCode() { return RBInternationalHandler::userLanguage(); }
