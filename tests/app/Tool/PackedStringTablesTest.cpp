// The string tables as the build packs them into the bundle (build/bundle), read through the app's own lookup:
// every key the app and its libraries use has its own text in every language folder the lookups read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskLocalizedText.h"
#include "platform/foundation/Bundle.h"
#include "tests/app/data/VeskDataFixture.h"
#include "tests/resources/RequiredStringKeys.h"

namespace {

// The codes the language screen stores, one per app language.
const char* const kStoredCodes[] = {"en", "de", "fr", "es", "ar", "zh-Hans", "zh-Hant", "nl",
                                    "id-ID", "it", "ja", "ko", "pl", "pt", "ru", "tr"};

class PackedStringTables : public VeskDataFixture {
protected:
    PackedStringTables() {
        const char* build = std::getenv("VESK_BUILD_DIR");
        bundle_ = (build ? std::filesystem::path(build) : std::filesystem::current_path()) / "bundle";
        platform::Bundle::resetForTesting();
        platform::Bundle::setMainPath(bundle_.string());
    }

    // The table of a library bundle's language folder, read the way the libraries read it: that folder only.
    static std::shared_ptr<platform::Bundle> libraryFolder(const char* bundle, const std::string& folder) {
        auto library = platform::Bundle::main()->bundleNamed(bundle);
        if (!library) return nullptr;
        auto path = library->pathForResource(folder, "lproj");
        return path ? platform::Bundle::withPath(*path) : nullptr;
    }

    template <size_t N>
    static void expectEveryKey(const platform::Bundle& folder, const std::string_view (&keys)[N], const char* table,
                               const std::string& where) {
        // A key the table lacks gives the value passed in; some texts are their key ("OK", "cm").
        const std::string missing = "\x01missing";
        for (std::string_view key : keys) {
            std::string text = folder.localizedStringForKey(key, missing, table);
            EXPECT_TRUE(!text.empty() && text != missing) << where << " lacks " << key;
        }
    }

    std::filesystem::path bundle_;
};

TEST_F(PackedStringTables, EveryAppKeyHasItsOwnTextInEveryLanguage) {
    ASSERT_TRUE(std::filesystem::is_directory(bundle_)) << bundle_;
    for (const char* code : kStoredCodes) {
        setAppLanguage(code);
        auto language = RBInternationalHandler::bundle();
        ASSERT_NE(language, nullptr) << code;
        // The language's own text, not the English fallback.
        expectEveryKey(*language, vesk_test::kLocalizableKeys, "Localizable", code);
        for (std::string_view key : vesk_test::kLocalizableKeys) EXPECT_FALSE(localizedText(key).empty()) << key;
    }
    setAppLanguage("ar");
    ASSERT_NE(RBInternationalHandler::enbundle(), nullptr);
    EXPECT_NE(localizedText("delete"), RBInternationalHandler::enbundle()->localizedStringForKey("delete"));
}

TEST_F(PackedStringTables, EveryLibraryTableIsInEveryFolderItsLibraryReads) {
    for (const char* code : kStoredCodes) {
        // The sync and rating libraries read the folder of the stored code itself.
        auto sync = libraryFolder("WVSyncBundle", code);
        ASSERT_NE(sync, nullptr) << "WVSyncBundle " << code;
        expectEveryKey(*sync, vesk_test::kSyncKeys, "WVSyncLocalizable", std::string("WVSyncBundle ") + code);
        auto rate = libraryFolder("WVStarRateBundle", code);
        ASSERT_NE(rate, nullptr) << "WVStarRateBundle " << code;
        expectEveryKey(*rate, vesk_test::kStarRateKeys, "WVStarRateLocalizable", std::string("WVStarRateBundle ") + code);
    }
    // The ads library names Indonesian "id" and Portuguese by the region.
    for (const char* folder : {"en", "de", "fr", "es", "ar", "zh-Hans", "zh-Hant", "nl", "id", "it", "ja", "ko",
                               "pl", "pt-BR", "pt-PT", "ru", "tr"}) {
        auto ads = libraryFolder("WVAdsLib", folder);
        ASSERT_NE(ads, nullptr) << "WVAdsLib " << folder;
        expectEveryKey(*ads, vesk_test::kAdsKeys, "WVAdsLib", std::string("WVAdsLib ") + folder);
    }
    // Its fallback when a language has no folder: the main bundle's table.
    auto english = platform::Bundle::withPath((bundle_ / "en.lproj").string());
    ASSERT_NE(english, nullptr);
    expectEveryKey(*english, vesk_test::kAdsKeys, "WVAdsLib", "the main bundle");
}

}  // namespace
