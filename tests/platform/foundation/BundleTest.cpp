#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/MemoryLogSink.h"
#include "tests/support/TempSandbox.h"

namespace fs = std::filesystem;
using platform::Bundle;
using platform::FileManager;

namespace {

// An app package: Info.json, resources, two languages and the named sub-bundles of the libraries.
class BundleTest : public ::testing::Test {
protected:
    testsupport::TempSandbox box;
    fs::path app = box.path() / "App";

    // Plain writes: the fixture needs no flushing to disk.
    void put(const std::string& rel, const std::string& text) {
        fs::create_directories((app / rel).parent_path());
        std::ofstream(app / rel, std::ios::binary) << text;
    }

    void SetUp() override {
        Bundle::resetForTesting();
        put("Info.json", R"({"CFBundleDisplayName": "Vesk", "CFBundleShortVersionString": "1.4.9",
            "CFBundleVersion": 149, "CFBundleIdentifier": "com.oskelvane.vesk",
            "GADApplicationIdentifier": "ca-app-pub-0~0",
            "CFBundleIcons": {"CFBundlePrimaryIcon": {"CFBundleIconName": "AppIcon"}}})");
        put("veskindexmap.json", "[]");
        put("ExerciseImage.zip", "zip");
        put("Plans/plan_101.json", "{}");
        put("en.lproj/Localizable.strings", "\"delete\" = \"Delete\";\n\"only_en\" = \"English only\";");
        put("de.lproj/Localizable.strings", "\"delete\" = \"Löschen\";");
        put("de.lproj/flag.png", "de-flag");
        put("pt-BR.lproj/Localizable.strings", "\"delete\" = \"Excluir\";");
        put("WVSyncBundle.bundle/en.lproj/WVSyncLocalizable.strings", "\"sync_now\" = \"Sync now\";");
        put("WVAdsLib.framework/de.lproj/WVAdsLib.strings", "\"ad\" = \"Anzeige\";");
        put("WVAdsLibBundle.bundle/app_ad_id_0.plist", "<plist/>");
        put("QNCamera.bundle/btn_play_b.png", "png");
        Bundle::setMainPath(app.string());
        Bundle::setPreferredLocalizations({"en"});
    }
    void TearDown() override {
        Bundle::resetForTesting();
        platform::Locale::setPreferredLanguagesForTesting(std::nullopt);
    }
};

}  // namespace

TEST_F(BundleTest, FindsResourcesByNameAndType) {
    auto main = Bundle::main();
    EXPECT_EQ(main->path(), app.string());
    EXPECT_EQ(main->pathForResource("veskindexmap", "json"), (app / "veskindexmap.json").string());
    EXPECT_EQ(main->pathForResource("ExerciseImage.zip"), (app / "ExerciseImage.zip").string());
    EXPECT_EQ(main->pathForResource("plan_101", "json", "Plans"), (app / "Plans/plan_101.json").string());
    EXPECT_EQ(main->pathForResource("de", "lproj"), (app / "de.lproj").string());
    EXPECT_EQ(main->pathForResource("missing", "json"), std::nullopt);
    EXPECT_EQ(main->pathForResource("", "json"), std::nullopt);
    // Localized resources are found in the preferred language's folder.
    EXPECT_EQ(main->pathForResource("flag", "png"), std::nullopt);
    Bundle::setPreferredLocalizations({"de-DE"});
    EXPECT_EQ(main->pathForResource("flag", "png"), (app / "de.lproj/flag.png").string());
}

TEST_F(BundleTest, FindsNamedSubBundles) {
    auto main = Bundle::main();
    EXPECT_EQ(main->bundleNamed("WVSyncBundle")->path(), (app / "WVSyncBundle.bundle").string());
    EXPECT_EQ(main->bundleNamed("WVAdsLib")->path(), (app / "WVAdsLib.framework").string());
    EXPECT_EQ(main->bundleNamed("QNCamera.bundle")->pathForResource("btn_play_b", "png"),
              (app / "QNCamera.bundle/btn_play_b.png").string());
    EXPECT_TRUE(main->bundleNamed("WVAdsLibBundle")->pathForResource("app_ad_id_0", "plist"));
    EXPECT_EQ(main->bundleNamed("WVStarRateBundle"), nullptr);
    // Bundles are shared per folder.
    EXPECT_EQ(main->bundleNamed("WVSyncBundle"), Bundle::withPath((app / "WVSyncBundle.bundle/").string()));
    EXPECT_EQ(Bundle::withPath((app / "nowhere").string()), nullptr);
    EXPECT_EQ(Bundle::withPath((app / "Info.json").string()), nullptr);
}

TEST_F(BundleTest, ReadsInfoValues) {
    auto main = Bundle::main();
    EXPECT_EQ(main->displayName(), "Vesk");
    EXPECT_EQ(main->shortVersion(), "1.4.9");
    EXPECT_EQ(main->version(), "149");
    EXPECT_EQ(main->identifier(), "com.oskelvane.vesk");
    EXPECT_EQ(main->iconName(), "AppIcon");
    EXPECT_EQ(main->infoValue("GADApplicationIdentifier").stringValue(), "ca-app-pub-0~0");
    EXPECT_TRUE(main->infoValue("NoSuchKey").isNull());
    EXPECT_TRUE(main->bundleNamed("QNCamera")->infoDictionary().empty());

    // An XML property list is read first.
    put("Plist.bundle/Info.plist",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>CFBundleShortVersionString</key><string>2.0</string></dict></plist>");
    put("Plist.bundle/Info.json", R"({"CFBundleShortVersionString": "not this one"})");
    EXPECT_EQ(main->bundleNamed("Plist")->shortVersion(), "2.0");

    put("Broken.bundle/Info.json", "{\"CFBundleDisplayName\": ");
    put("BrokenPlist.bundle/Info.plist", "<plist><dict><key>a</key></plist>");
    put("Array.bundle/Info.json", "[1, 2]");
    auto sink = platform::MemoryLogSink::attach();
    EXPECT_TRUE(main->bundleNamed("Broken")->infoDictionary().empty());
    EXPECT_TRUE(main->bundleNamed("BrokenPlist")->infoDictionary().empty());
    EXPECT_TRUE(main->bundleNamed("Array")->infoDictionary().empty());
    sink->detach();
    EXPECT_TRUE(sink->contains("Broken.bundle/Info.json", platform::LogLevel::Error));
    EXPECT_TRUE(sink->contains("BrokenPlist.bundle/Info.plist", platform::LogLevel::Error));
    EXPECT_TRUE(sink->contains("Array.bundle/Info.json", platform::LogLevel::Error));
}

TEST_F(BundleTest, LanguageFoldersLookUpTextsWithTheKeyAsDefault) {
    auto main = Bundle::main();
    auto de = Bundle::withPath(*main->pathForResource("de", "lproj"));
    ASSERT_TRUE(de);
    EXPECT_EQ(de->localizedStringForKey("delete", "", "Localizable"), "Löschen");
    EXPECT_EQ(de->localizedStringForKey("delete"), "Löschen") << "Localizable is the default table";
    EXPECT_EQ(de->localizedStringForKey("only_en"), "only_en") << "a missing key gives the key";
    EXPECT_EQ(de->localizedStringForKey("only_en", "fallback"), "fallback");
    EXPECT_EQ(de->localizedStringForKey("delete", "", "NoSuchTable"), "delete");
    // A missing language folder is no bundle at all.
    EXPECT_EQ(main->pathForResource("fr", "lproj"), std::nullopt);

    auto sync = main->bundleNamed("WVSyncBundle");
    auto syncEn = Bundle::withPath(*sync->pathForResource("en", "lproj"));
    EXPECT_EQ(syncEn->localizedStringForKey("sync_now", "", "WVSyncLocalizable"), "Sync now");
    EXPECT_EQ(syncEn->localizedStringForKey("sync_never", "", "WVSyncLocalizable"), "sync_never");
    EXPECT_EQ(sync->pathForResource("de", "lproj"), std::nullopt);
}

TEST_F(BundleTest, BundleLookupsFollowThePreferredLanguageAndReload) {
    auto main = Bundle::main();
    EXPECT_EQ(main->localizedStringForKey("delete"), "Delete");
    Bundle::setPreferredLocalizations({"pt-BR", "en"});
    EXPECT_EQ(main->localizedStringForKey("delete"), "Excluir");
    Bundle::setPreferredLocalizations({"de"});
    EXPECT_EQ(main->localizedStringForKey("delete"), "Löschen");
    // No folder for the language: the development language.
    Bundle::setPreferredLocalizations({"ja"});
    EXPECT_EQ(main->localizedStringForKey("delete"), "Delete");
    // Until set, the user's preferred languages decide.
    Bundle::resetForTesting();
    Bundle::setMainPath(app.string());
    platform::Locale::setPreferredLanguagesForTesting(std::vector<std::string>{"pt-BR"});
    main = Bundle::main();
    EXPECT_EQ(main->localizedStringForKey("delete"), "Excluir");
    Bundle::setPreferredLocalizations({"ja"});
    EXPECT_EQ(main->localizedStringForKey("delete"), "Delete");

    auto ads = main->bundleNamed("WVAdsLib");
    EXPECT_EQ(ads->localizedStringForKey("ad", "", "WVAdsLib"), "ad") << "no de and no en folder there";

    // Tables are read once; a reload reads them again.
    put("en.lproj/Localizable.strings", "\"delete\" = \"Remove\";");
    EXPECT_EQ(main->localizedStringForKey("delete"), "Delete");
    main->reloadStringTables();
    EXPECT_EQ(main->localizedStringForKey("delete"), "Remove");
}
