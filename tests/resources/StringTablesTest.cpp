// The app's string tables as the sources hold them: resources/strings/<table>/<language>.strings and the
// folder table resources/strings/folders.tsv. Every table parses, every language has every English key with
// the same placeholders, and the texts that code matches, replaces or highlights keep what that code needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/StringTable.h"
#include "platform/foundation/TextSearch.h"
#include "platform/foundation/TextCase.h"
#include "tests/resources/RequiredStringKeys.h"

using platform::StringTable;

namespace {

const std::string kStrings = std::string(VESK_RESOURCES_DIR) + "/strings";

const std::vector<std::string> kTables = {"Localizable", "WVSyncLocalizable", "WVStarRateLocalizable", "WVAdsLib"};

const std::vector<std::string> kLanguages = {"en", "de", "fr", "es", "ar", "zh-Hans", "zh-Hant", "nl",
                                             "id", "it", "ja", "ko", "pl", "pt-BR",   "ru",      "tr"};

struct Source {
    bool exists = false;
    StringTable table;
    std::string error;
    std::vector<std::string> keysInOrder;  // as written, one entry per line
};

struct Catalogue {
    // table → language → folders
    std::map<std::string, std::map<std::string, std::vector<std::string>>> folders;
    std::vector<std::string> languages;  // rows of the folder table, in order
    std::vector<std::string> folderTableErrors;
    // table → language → source
    std::map<std::string, std::map<std::string, Source>> sources;

    const Source& source(const std::string& table, const std::string& language) const {
        return sources.at(table).at(language);
    }
    const StringTable& english(const std::string& table) const { return source(table, "en").table; }
};

std::vector<std::string> split(const std::string& text, char separator) {
    return platform::text::split(text, std::string_view(&separator, 1));
}

std::optional<std::string> readFile(const std::string& path) { return platform::FileManager::readText(path); }

// The keys of entries that start a line, in order. Our sources hold one entry per line, so this sees every
// entry, including repeated ones, which the parser would silently merge.
std::vector<std::string> keysAtLineStarts(const std::string& text) {
    std::vector<std::string> keys;
    for (const auto& line : split(text, '\n')) {
        if (line.empty() || line[0] != '"') continue;
        std::string key;
        size_t i = 1;
        for (; i < line.size() && line[i] != '"'; ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) ++i;
            key += line[i];
        }
        keys.push_back(key);
    }
    return keys;
}

Catalogue loadCatalogue() {
    Catalogue c;
    auto tsv = readFile(kStrings + "/folders.tsv");
    if (!tsv) c.folderTableErrors.push_back("folders.tsv is missing");
    for (const auto& line : split(tsv.value_or(""), '\n')) {
        if (line.empty() || line[0] == '#') continue;
        auto columns = split(line, '\t');
        if (columns.size() != kTables.size() + 1) {
            c.folderTableErrors.push_back("row without one column per table: " + line);
            continue;
        }
        c.languages.push_back(columns[0]);
        for (size_t t = 0; t < kTables.size(); ++t) c.folders[kTables[t]][columns[0]] = split(columns[t + 1], ',');
    }
    for (const auto& table : kTables) {
        for (const auto& language : c.languages) {
            Source& s = c.sources[table][language];
            auto bytes = readFile(kStrings + "/" + table + "/" + language + ".strings");
            if (!bytes) continue;
            s.exists = true;
            s.table = StringTable::parse(*bytes, table + "/" + language, &s.error);
            s.keysInOrder = keysAtLineStarts(*bytes);
        }
    }
    return c;
}

const Catalogue& catalogue() {
    static const Catalogue c = loadCatalogue();
    return c;
}

// The placeholders of a text, by argument number: "1:@", "2:ld" …; a "%" that starts no placeholder counts as
// "%". Positional and plain placeholders number the same way, so "%2$@ %1$@" matches "%@ %@".
std::vector<std::string> placeholders(std::string_view text) {
    std::map<int, std::string> byArgument;
    std::vector<std::string> result;
    int next = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        platform::detail::FormatSpec spec;
        if (!platform::detail::parseFormatSpec(text, i, spec)) {
            result.push_back("%");
            continue;
        }
        i = spec.end - 1;
        if (spec.conversion == '%') continue;
        int argument = spec.position ? spec.position : next++;
        std::string kind = spec.length ? std::string(1, spec.length) : std::string();
        byArgument[argument] += (byArgument.count(argument) ? "|" : "") + kind + spec.conversion;
    }
    for (const auto& [argument, kind] : byArgument) result.push_back(std::to_string(argument) + ":" + kind);
    return result;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : " ") + p;
    return out;
}

size_t occurrences(std::string_view text, std::string_view part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// What the app shows for a Localizable key in a language: the language's text, or English when the language
// has none, an empty one or the key itself.
std::string localized(const std::string& language, const std::string& key) {
    const auto& c = catalogue();
    const Source& s = c.source("Localizable", language);
    if (const std::string* v = s.table.find(key); v && !v->empty() && *v != key) return *v;
    const std::string* en = c.english("Localizable").find(key);
    return en ? *en : key;
}

// Every language that has the table, with its text of key.
std::vector<std::pair<std::string, std::string>> textsOf(const std::string& table, const std::string& key) {
    std::vector<std::pair<std::string, std::string>> texts;
    const auto& c = catalogue();
    for (const auto& language : c.languages) {
        if (const std::string* v = c.source(table, language).table.find(key)) texts.emplace_back(language, *v);
    }
    return texts;
}

}  // namespace

TEST(StringTableFolders, EveryTableHasTheFoldersItsLookupReads) {
    const auto& c = catalogue();
    EXPECT_TRUE(c.folderTableErrors.empty()) << joined(c.folderTableErrors);
    EXPECT_EQ(c.languages, kLanguages);

    const std::vector<std::string> app = {"en", "de", "fr", "es", "ar", "zh-Hans", "zh-Hant", "nl",
                                          "id", "it", "ja", "ko", "pl", "pt-BR",   "ru",      "tr"};
    const std::vector<std::string> library = {"en",    "de", "fr", "es", "ar", "zh-Hans", "zh-Hant", "nl",
                                              "id-ID", "it", "ja", "ko", "pl", "pt",      "ru",      "tr"};
    const std::vector<std::string> ads = {"en", "de", "fr", "es", "ar",    "zh-Hans", "zh-Hant", "nl", "id",
                                          "it", "ja", "ko", "pl", "pt-BR", "pt-PT",   "ru",      "tr"};
    const std::map<std::string, std::vector<std::string>> expected = {
        {"Localizable", app}, {"WVSyncLocalizable", library}, {"WVStarRateLocalizable", library}, {"WVAdsLib", ads}};
    for (const auto& table : kTables) {
        std::multiset<std::string> got;
        for (const auto& [language, folders] : c.folders.at(table)) got.insert(folders.begin(), folders.end());
        EXPECT_EQ(got, std::multiset<std::string>(expected.at(table).begin(), expected.at(table).end())) << table;
    }
}

TEST(StringTableSources, EveryTableParsesWithOneEntryPerKey) {
    const auto& c = catalogue();
    for (const auto& table : kTables) {
        for (const auto& language : c.languages) {
            const Source& s = c.source(table, language);
            std::string where = table + "/" + language;
            if (!s.exists) {
                ADD_FAILURE() << where << ".strings is missing";
                continue;
            }
            EXPECT_TRUE(s.error.empty()) << s.error;
            std::set<std::string> seen;
            for (const auto& key : s.keysInOrder) EXPECT_TRUE(seen.insert(key).second) << where << " repeats " << key;
            EXPECT_EQ(seen.size(), s.table.size()) << where << ": write one entry per line";
            for (const auto& [key, value] : s.table.entries()) EXPECT_FALSE(value.empty()) << where << " " << key;
        }
    }
}

TEST(StringTableSources, EnglishHoldsEveryKeyTheAppLooksUp) {
    const auto& c = catalogue();
    auto check = [&](const std::string& table, auto& keys) {
        for (std::string_view key : keys) {
            EXPECT_NE(c.english(table).find(key), nullptr) << table << " lacks " << key;
        }
    };
    check("Localizable", vesk_test::kLocalizableKeys);
    check("WVSyncLocalizable", vesk_test::kSyncKeys);
    check("WVStarRateLocalizable", vesk_test::kStarRateKeys);
    check("WVAdsLib", vesk_test::kAdsKeys);
}

TEST(StringTableSources, EveryLanguageHasExactlyTheEnglishKeys) {
    const auto& c = catalogue();
    for (const auto& table : kTables) {
        const StringTable& en = c.english(table);
        for (const auto& language : c.languages) {
            const Source& s = c.source(table, language);
            if (!s.exists) continue;
            for (const auto& [key, value] : en.entries()) {
                EXPECT_NE(s.table.find(key), nullptr) << table << "/" << language << " lacks " << key;
            }
            for (const auto& [key, value] : s.table.entries()) {
                EXPECT_NE(en.find(key), nullptr) << table << "/" << language << " has " << key << ", English has not";
            }
        }
    }
}

TEST(StringTableSources, EveryLanguageKeepsThePlaceholdersOfEnglish) {
    const auto& c = catalogue();
    for (const auto& table : kTables) {
        for (const auto& [key, english] : c.english(table).entries()) {
            std::string want = joined(placeholders(english));
            for (const auto& [language, text] : textsOf(table, key)) {
                EXPECT_EQ(joined(placeholders(text)), want) << table << "/" << language << " " << key << ": " << text;
            }
        }
    }
}

TEST(StringTablePlaceholders, MatchByArgumentNumberAndKind) {
    EXPECT_EQ(joined(placeholders("%@ to %@")), "1:@ 2:@");
    EXPECT_EQ(joined(placeholders("%2$@ bis %1$@")), "1:@ 2:@");
    EXPECT_EQ(joined(placeholders("%ld %@ %ld %@")), "1:ld 2:@ 3:ld 4:@");
    EXPECT_EQ(joined(placeholders("100%% sure")), "");
    EXPECT_NE(joined(placeholders("%@ of %d")), joined(placeholders("%@ of %@")));
    EXPECT_NE(joined(placeholders("10% off")), "");
}

// Texts that stay what they are in every language: units read from the English table only, account names
// stored and compared as written, and the app name.
TEST(StringTableTexts, FixedTextsAreExact) {
    const auto& en = catalogue().english("Localizable");
    const std::map<std::string, std::string> fixed = {{"cm", "cm"},         {"in", "in"},        {"ft", "ft"},
                                                      {"unit_feet", "ft"},  {"onerm", "1RM"},    {"iCloud", "iCloud"},
                                                      {"Google", "Google"}, {"app_name", "Vesk"}};
    for (const auto& [key, text] : fixed) {
        ASSERT_NE(en.find(key), nullptr) << key;
        EXPECT_EQ(*en.find(key), text) << key;
    }
    for (const char* key : {"iCloud", "Google", "app_name"}) {
        for (const auto& [language, text] : textsOf("Localizable", key)) {
            EXPECT_EQ(text, fixed.at(key)) << language << " " << key;
        }
    }
}

// In English the finish page drops every "th" of the text before it inserts the ordinal ("21st").
TEST(StringTableTexts, EnglishOrdinalTextHasThOnlyAfterItsPlaceholder) {
    std::string text = *catalogue().english("Localizable").find("x_workout_completed");
    std::string lower = platform::text::lowercase(text);
    for (size_t at = lower.find("th"); at != std::string::npos; at = lower.find("th", at + 2)) {
        EXPECT_TRUE(at >= 2 && text.compare(at - 2, 2, "%@") == 0) << "\"th\" at " << at << " of " << text;
    }
    std::string withoutTh;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "th") == 0) {
            ++i;
            continue;
        }
        withoutTh += text[i];
    }
    EXPECT_EQ(platform::formatRuntime(withoutTh, {"21st"}).find("21st"), 0u) << withoutTh;
}

// The plan-building page replaces the literal "%@" of this text (no formatting), so it must be there once.
TEST(StringTableTexts, ReplacedPlaceholderAppearsOnceAsWritten) {
    for (const auto& [language, text] : textsOf("Localizable", "Focusing_training_plan_on_xx")) {
        EXPECT_EQ(occurrences(text, "%@"), 1u) << language << ": " << text;
        EXPECT_EQ(occurrences(text, "%"), 1u) << language << ": " << text;
    }
}

TEST(StringTableTexts, TrackingSheetTextKeepsItsBoldMarkup) {
    for (const auto& [language, text] : textsOf("WVAdsLib", "make_sure_data_secured")) {
        EXPECT_EQ(occurrences(text, "<b>"), 1u) << language;
        EXPECT_EQ(occurrences(text, "</b>"), 1u) << language;
        EXPECT_LT(text.find("<b>"), text.find("</b>")) << language;
    }
}

// Pickers show these texts and match the chosen one back to its value, so within a language they must differ.
TEST(StringTableTexts, PickerTextsDifferWithinALanguage) {
    for (const auto& language : catalogue().languages) {
        EXPECT_NE(localized(language, "male"), localized(language, "female")) << language;
        EXPECT_NE(platform::text::lowercase(localized(language, "kg")), "lbs") << language;
        std::set<std::string> months;
        for (int m = 1; m <= 12; ++m) months.insert(localized(language, "month_simple_" + std::to_string(m)));
        EXPECT_EQ(months.size(), 12u) << language;
    }
}

// The finish sheet fills the tip with the lower-cased "completed_sets" and highlights the first place where
// that text occurs, which must be the inserted one.
TEST(StringTableTexts, FinishTipHighlightsTheInsertedText) {
    for (const auto& language : catalogue().languages) {
        std::string inserted = platform::text::lowercase(localized(language, "completed_sets"));
        std::string tip = localized(language, "finished_confirm_tip");
        std::string filled = platform::formatRuntime(tip, {inserted});
        size_t placeholder = tip.find('%');
        ASSERT_NE(placeholder, std::string::npos) << language;
        EXPECT_EQ(filled.find(inserted), placeholder) << language << ": " << filled;
    }
}

// The equipment list names each item by a Localizable key; the library shows that text for the item, and the
// app adds bodyweight under its own key.
TEST(StringTableTexts, EveryEquipmentItemHasItsNameInEveryLanguage) {
    auto list = readFile(std::string(VESK_RESOURCES_DIR) + "/equipment.txt");
    ASSERT_TRUE(list.has_value());
    std::vector<std::string> keys = {"bodyweight"};
    for (const auto& line : split(*list, '\n')) {
        std::istringstream words(line);
        std::string id, type, value, key;
        if (line.empty() || line[0] == '#' || !(words >> id >> type >> value >> key)) continue;
        keys.push_back(key);
    }
    EXPECT_EQ(keys.size(), 48u);
    const auto& c = catalogue();
    for (const auto& language : c.languages) {
        const Source& s = c.source("Localizable", language);
        if (!s.exists) continue;
        for (const auto& key : keys) EXPECT_NE(s.table.find(key), nullptr) << language << " lacks " << key;
    }
}
