// The host's answers to the in-house libraries, asked the way the libraries ask them.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskWorkoutLibApi.h"
#include "app/sync/WVSyncConfig.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskFileManager.h"
#include "app/shell/WVWorkoutLibCore/WVWorkoutLibCoreManager.h"
#include "app/shell/WVWorkoutLibCore/WVWorkoutUtil.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/data/VeskDataFixture.h"

namespace {

// Installs the app's host object as the delegate of the library core for each test, on top of the
// data fixture. The core's manager and configuration are shared by the whole process, so both are
// reset first.
class VeskWorkoutLibApiAnswersTest : public VeskDataFixture {
protected:
    VeskWorkoutLibApiAnswersTest() {
        WVWorkoutLibCoreConfig::resetForTesting();
        WVWorkoutLibCoreManager::resetForTesting();
        // Set after the resets, so that they cannot take the delegate away again.
        WVWorkoutLibCoreManager::share().setWv_coreDelegate(VeskWorkoutLibApi::sharePointer());
    }
    ~VeskWorkoutLibApiAnswersTest() override {
        // This runs before the base fixture is destroyed, so the core lets go of the host while
        // the test's data setup still stands.
        WVWorkoutLibCoreManager::share().setWv_coreDelegate(nullptr);
        WVWorkoutLibCoreConfig::resetForTesting();
    }

    static VeskWorkoutLibApi& host() { return VeskWorkoutLibApi::share(); }
    // Stores the code just as given, without a check, so tests can also store malformed ones.
    static void storeLanguage(const char* code) {
        platform::UserDefaults::standardUserDefaults().setObject("userLanguage", platform::Value(code));
    }
    // Replaces the Info.json of the test bundle. The bundle is then reset and given its path
    // again, so that settings read earlier are not used. A failed write is reported, but the
    // assertion returns only from this helper.
    void writeInfo(const platform::Dict& info) {
        ASSERT_TRUE(platform::FileManager::writeText((bundle() / "Info.json").string(),
                                                     platform::Json::toText(platform::Value(info))));
        platform::Bundle::resetForTesting();
        platform::Bundle::setMainPath(bundle().string());
    }
};

struct VideoFolderCase {
    int64_t type;
    const char* typeFolder;
    const char* genderFolder;
};

class VeskVideoFolderTest : public VeskWorkoutLibApiAnswersTest,
                            public ::testing::WithParamInterface<VideoFolderCase> {};

TEST_P(VeskVideoFolderTest, NamesTheFoldersOfAVideoType) {
    EXPECT_EQ(host().imvTypeStrWithType(GetParam().type), GetParam().typeFolder);
    EXPECT_EQ(host().imvGenderStrWithType(GetParam().type), GetParam().genderFolder);
}

// Types 1 and 2 share one folder and 3 and 4 the other, with the odd number for "man" and the even
// one for "woman". The values 0, 5 and -1 lie outside that range and give empty names, not a
// default folder.
INSTANTIATE_TEST_SUITE_P(Types, VeskVideoFolderTest,
                         ::testing::Values(VideoFolderCase{0, "", ""}, VideoFolderCase{1, "realpeople", "man"},
                                           VideoFolderCase{2, "realpeople", "woman"},
                                           VideoFolderCase{3, "3dlink", "man"}, VideoFolderCase{4, "3dlink", "woman"},
                                           VideoFolderCase{5, "", ""}, VideoFolderCase{-1, "", ""}));

struct HelpLanguageCase {
    const char* stored;
    const char* language;
};

class VeskHelpLanguageTest : public VeskWorkoutLibApiAnswersTest,
                             public ::testing::WithParamInterface<HelpLanguageCase> {};

TEST_P(VeskHelpLanguageTest, IsTheStoredCodeAsTheHelpPagesNameIt) {
    storeLanguage(GetParam().stored);
    EXPECT_EQ(VeskWorkoutLibApi::getiCloudDriveHtmlLanguage(), GetParam().language);
}

// "in" is the old code for Indonesian and becomes "id", with or without its region. A stored
// "id-ID" is already current and passes unchanged, and "zh-Hant" gains a region.
INSTANTIATE_TEST_SUITE_P(Codes, VeskHelpLanguageTest,
                         ::testing::Values(HelpLanguageCase{"zh-Hant", "zh-Hant-TW"}, HelpLanguageCase{"in", "id"},
                                           HelpLanguageCase{"in-ID", "id"}, HelpLanguageCase{"id", "id"},
                                           HelpLanguageCase{"id-ID", "id-ID"}, HelpLanguageCase{"zh-Hans", "zh-Hans"},
                                           HelpLanguageCase{"ja", "ja"}));

TEST_F(VeskWorkoutLibApiAnswersTest, TheLibrariesReadTheAppsLookAndLanguageThroughTheCore) {
    storeLanguage("in");
    // The libraries want a region here, so the stored "in" becomes "id-ID", while the help pages
    // get "id" from the same code.
    EXPECT_EQ(WVWorkoutUtil::getUserLanguage(), "id-ID");
    storeLanguage("ja");
    EXPECT_EQ(WVWorkoutUtil::getUserLanguage(), "ja");

    auto config = WVWorkoutLibCoreManager::share().config();
    ASSERT_NE(config, nullptr);
    // Both ways of asking must lead to the same object, or the libraries could see different
    // colours depending on which one they use.
    EXPECT_EQ(config, WVWorkoutLibCoreConfig::config());
    EXPECT_EQ(config->mainColor, colorWithHexString("#354AD8"));
    EXPECT_EQ(config->mainColor_start, colorWithHexString("#354AD8"));
    EXPECT_EQ(config->mainColor_end, colorWithHexString("#354AD8"));
    EXPECT_EQ(config->backgroundColor, colorWithHexString("#F2F2F4"));
    EXPECT_EQ(config->lineColor, colorWithHexString("#888888"));
    // Values the app does not define stay unset, so a library can tell a missing colour from a
    // chosen one.
    EXPECT_FALSE(config->mainColor_dark.has_value());
    EXPECT_FALSE(config->backgroundColor1.has_value());
    EXPECT_TRUE(config->RegularFontName.empty() && config->BoldFontName.empty() && config->BlackFontName.empty());

    auto delegate = WVWorkoutLibCoreManager::share().wv_coreDelegate();
    ASSERT_NE(delegate, nullptr);
    EXPECT_EQ(delegate->isMale(), true);
    EXPECT_EQ(delegate->isDarkMode(), false);
    EXPECT_EQ(delegate->isSupportDarkMode(), false);
    EXPECT_EQ(delegate->rootNavigationController(), nullptr);
    EXPECT_EQ(delegate->fromProjectImages(), std::nullopt);
    std::string theme;
    // Only the callback that fits the mode may run. If the dark one ran after the light one, the
    // text would end as "dark".
    WVWorkoutUtil::setThemeLight([&] { theme = "light"; }, [&] { theme = "dark"; });
    EXPECT_EQ(theme, "light");
}

TEST_F(VeskWorkoutLibApiAnswersTest, GenderPathFollowsTheProfile) {
    writeEmptyProfile();
    // The gender changes twice within the test, so an answer remembered from the first call would
    // fail the second check.
    VeskDataManager::updateUserGender(2);
    EXPECT_EQ(host().genderPath(), "woman");
    VeskDataManager::updateUserGender(1);
    EXPECT_EQ(host().genderPath(), "man");
}

TEST_F(VeskWorkoutLibApiAnswersTest, DownloadAnswersAreTheAppsOwn) {
    storeLanguage("de");
    // Asked through the protocol type, as the download library sees the host.
    WVDownloadProtocol& downloads = host();
    EXPECT_EQ(downloads.languageStr(), "de");
    // The input holds real backslashes. Those before quotes are dropped, and a backslash followed
    // by "n" becomes a line break.
    EXPECT_EQ(downloads.filterSpecialText("it\\'s \\\"one\\\"\\nrep"), "it's \"one\"\nrep");
    // No voice files are kept: the system voice speaks.
    EXPECT_TRUE(downloads.useSiri());
    EXPECT_EQ(downloads.languageWorkPath(), "");
    platform::UserDefaults::standardUserDefaults().removeObjectForKey("userLanguage");
    // With nothing stored the answer is empty and does not fall back to a default language.
    EXPECT_EQ(downloads.languageStr(), "");
    EXPECT_EQ(host().getDocPath(), VeskFileManager::documentPath());
}

TEST_F(VeskWorkoutLibApiAnswersTest, SyncConfigValuesTakeTheHelpServerAndClientIdOfTheDeployment) {
    writeInfo({{"VeskSyncHelpServer", "http://127.0.0.1:8765/"},
               {"VeskGoogleClientID", "loopback-client"},
               {"VeskICloudContainerID", "iCloud.com.corventa.vesk"},
               {"VeskICloudBackupFileName", "iCloud.vesk"}});
    storeLanguage("zh-Hant");
    auto values = host().syncConfigValues();
    EXPECT_EQ(values.cloudDataFileName, "user_data.zip");
    EXPECT_EQ(values.cloudDataBackupFileName, "cloudDataFile");
    EXPECT_EQ(values.firebaseDataFileName, "user_data.zip");
    EXPECT_EQ(values.iCloudContainerId, "iCloud.com.corventa.vesk");
    EXPECT_EQ(values.iCloudBackupFileName, "iCloud.vesk");
    // The address is the server, a fixed path, the language folder and the page. The server
    // setting already ends in a slash, so none is added, and "zh-Hant" appears under its help-page
    // name.
    EXPECT_EQ(values.iCloudHelpUrl, "http://127.0.0.1:8765/icloud/vesk/zh-Hant-TW/help_ios_icloud.html");
    EXPECT_EQ(values.GoogleClientID, "loopback-client");
    EXPECT_EQ(values.storagePath, "user_data");
    EXPECT_EQ(values.customExerciseHeaderImagesStoragePath, "images");

    // A stored code that is not a plain name never reaches the address.
    storeLanguage("../../admin");
    // The language folder falls back to "en", so the rest of the address keeps its usual form.
    EXPECT_EQ(host().syncConfigValues().iCloudHelpUrl, "http://127.0.0.1:8765/icloud/vesk/en/help_ios_icloud.html");
}

TEST_F(VeskWorkoutLibApiAnswersTest, WithoutDeploymentSettingsTheHelpAddressAndClientIdAreEmpty) {
    writeInfo({});
    auto values = host().syncConfigValues();
    // Without a server the whole address is empty, not a path with its beginning missing.
    EXPECT_EQ(values.iCloudHelpUrl, "");
    EXPECT_EQ(values.GoogleClientID, "");
    EXPECT_EQ(values.iCloudContainerId, "");
    EXPECT_EQ(values.iCloudBackupFileName, "");
    // This name is fixed in the app and does not come from Info.json.
    EXPECT_EQ(values.cloudDataFileName, "user_data.zip");
}

TEST_F(VeskWorkoutLibApiAnswersTest, TheArchiveGoesToDocumentsAndAFailedExportLeavesNoneThere) {
    writeEmptyProfile();
    host().getSyncConfig();
    const std::string copy = VeskFileManager::documentPath() + "/user_data.zip";
    host().localTocloud();
    // The export is judged by the file it leaves in the documents folder.
    ASSERT_TRUE(platform::FileManager::exists(copy));
    // With no file passed in, the merge depends on the copy in documents: it gives data while that
    // copy exists and no value once it is gone.
    auto merged = host().mergeCloudfile(std::nullopt);
    ASSERT_TRUE(merged);
    EXPECT_FALSE(merged->empty());

    // An export that cannot write removes the earlier copy, so no stale archive is merged in its place.
    const auto files = std::filesystem::path(VeskFileManager::syncRootPath()).parent_path();
    std::filesystem::remove_all(files);
    // A plain file now has the name of the folder above the sync root. No folder can be made below
    // a file, so the export is bound to fail.
    ASSERT_TRUE(platform::FileManager::createFile(files.string(), "in the way"));
    host().localTocloud();
    EXPECT_FALSE(platform::FileManager::exists(copy));
    EXPECT_FALSE(host().mergeCloudfile(std::nullopt));
    // Removes the blocking file, so that the folder can be made again later.
    std::filesystem::remove(files);
}

}  // namespace
