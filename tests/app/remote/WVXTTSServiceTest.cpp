/*
 * Tests the voice service: which voice and indexes it takes for an app language, when a voice
 * package or phrase counts as present, and how packages and phrases are installed or downloaded.
 * Test delegates supply the app language, the folders and the package address. The service reads
 * them when it is asked, so a test can change language or folder midway through the shared
 * pointers it keeps. Files live in a sandbox with one folder per voice below "tts", and choices
 * live in user defaults that are reset for each test. The server fixture adds a local media
 * server, and its tests run the main loop until the download state settles.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/remote/WVDownload/WVDownloadManager.h"
#include "app/remote/WVDownload/WVXTTSService.h"
#include "app/shell/WVWorkoutLibCore/WVWorkoutLibCoreManager.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/HttpTask.h"
#include "platform/services/Reachability.h"
#include "tests/app/data/VeskMediaServer.h"
#include "tests/app/remote/WVDownloadTestHost.h"
#include "tests/support/CurrentSandbox.h"
#include "tests/support/MainLoopWait.h"

namespace {

namespace fs = std::filesystem;
using platform::FileManager;
using testsupport::runMainLoopUntil;
using Reports = std::vector<std::tuple<bool, size_t, size_t>>;

// Tests change the language after the delegate is registered to switch the app language.
struct LanguageCore : WVWorkoutLibCoreProtocol {
    std::string language;
    std::optional<std::string> appUserLanguage() override { return language; }
};

// Without a server the address of the packages stays empty; WVXTTSServerTest fills it in.
struct TestVoices : WVXTTSServiceDelegate {
    std::string packaged, front, package = "base.zip";
    bool newUser = false;
    std::string rtsPath() override { return packaged; }
    std::string basePackageFrontUrl() override { return front; }
    std::string basePackageName() override { return package; }
    bool isNewUser() override { return newUser; }
};

class WVXTTSServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::RunLoop::main().resetForTesting();
        platform::UserDefaults::resetStandardForTesting(sandbox_.sandbox().preferencesPath());
        // The sandbox path must be known before setVoiceFolder(), which builds the host's folders
        // from it.
        root_ = sandbox_.path();
        host_->ttsWork = (root_ / "tts").string();
        setVoiceFolder("de");
        core_->language = "de";
        voices_->packaged = (root_ / "package").string();
        WVWorkoutLibCoreManager::share().setWv_coreDelegate(core_);
        WVWorkoutLibCoreManager::share().setWv_workoutBaseDelegate(base_);
        WVDownloadManager::sharedManager().setWv_downloadDelegate(host_);
        service().setWv_downloadDelegate(host_);
        service().setWv_ttsDelegate(voices_);
    }
    void TearDown() override {
        // Work still queued is finished while the delegates and the service are there; after the
        // lines below it would meet a reset service.
        EXPECT_TRUE(testsupport::runMainLoopUntilQuiet());
        WVXTTSService::resetForTesting();
        WVDownloadManager::sharedManager().setWv_downloadDelegate({});
        WVWorkoutLibCoreManager::share().setWv_coreDelegate(nullptr);
        WVWorkoutLibCoreManager::share().setWv_workoutBaseDelegate(nullptr);
        platform::NotificationCenter::defaultCenter().removeObserver(token_);
        platform::RunLoop::main().resetForTesting();
        platform::UserDefaults::resetStandardForTesting();
    }

    static WVXTTSService& service() { return WVXTTSService::service(); }
    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }
    // The host's folder of the current voice language's files.
    void setVoiceFolder(const std::string& voice) {
        // This changes the folder only, not the app language, so the two can be set apart on
        // purpose. The voice "en_1" gives tts/en_1.
        host_->work = (root_ / "tts" / voice).string();
        host_->ttsDefault = host_->work;
    }
    fs::path work() const { return host_->work; }
    static void write(const fs::path& path, const std::string& text) { FileManager::writeText(path.string(), text); }
    // The marker makes a file that can't be read differ from an empty one in a comparison.
    static std::string read(const fs::path& path) { return FileManager::readText(path.string()).value_or("<none>"); }
    // The objects posted as "ttsDownloadProgress", as they were when posted.
    void recordProgress() {
        // The block holds this, so the observer has to be removed through token_ in TearDown
        // before the fixture goes away.
        token_ = platform::NotificationCenter::defaultCenter().addObserver(
            WVXTTSService::kProgressNotification, [this](const platform::Notification& n) {
                // Stored by value, because the service goes on changing the same object after it
                // has posted it.
                if (auto object = n.objectAs<WVTTSDownloadObject>()) posted_.push_back(*object);
            });
    }

    testsupport::CurrentSandbox sandbox_;
    fs::path root_;
    std::shared_ptr<WVDownloadTestHost> host_ = std::make_shared<WVDownloadTestHost>();
    std::shared_ptr<LanguageCore> core_ = std::make_shared<LanguageCore>();
    std::shared_ptr<TestVoices> voices_ = std::make_shared<TestVoices>();
    std::shared_ptr<WVDownloadTestBase> base_ = std::make_shared<WVDownloadTestBase>();
    platform::NotificationToken token_;
    std::vector<WVTTSDownloadObject> posted_;
};

struct FolderCase {
    const char* voice;
    const char* folder;
};

class WVVoiceFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(WVVoiceFolderTest, NamesTheServerFolderOfAVoice) {
    EXPECT_EQ(WVXTTSService::convertLanguageName(GetParam().voice), GetParam().folder);
}

// The folder can't be put together from the voice code alone: plain "es" is served from es_MX
// while "es_1" is served from es, and the part before the slash depends on the voice.
INSTANTIATE_TEST_SUITE_P(Voices, WVVoiceFolderTest,
                         ::testing::Values(FolderCase{"en_3", "man/en_BR"}, FolderCase{"es", "woman/es_MX"},
                                           FolderCase{"ko", "woman/ko"}, FolderCase{"en", "woman/en"},
                                           FolderCase{"en_2", "woman/en_BR"}, FolderCase{"de_1", "man/de"},
                                           FolderCase{"pt_2", "woman/pt_BR"}, FolderCase{"pt_3", "man/pt_BR"},
                                           FolderCase{"zh", "woman/zh_CN"}, FolderCase{"es_1", "woman/es"}));

TEST(WVVoiceTable, EveryChoosableLanguageEndsWithTheSystemVoiceAndNamesItsVoicesApart) {
    for (const auto& [language, voices] : WVXTTSService::langDict()) {
        // Must stop the test here, as back() on an empty list is undefined.
        ASSERT_FALSE(voices.empty()) << language;
        EXPECT_EQ(voices.back().name, WVXTTSService::kSiriName) << language;
        // The last entry is the system voice and is left out of the loc check. The inner loop does
        // reach it, so no other voice may share its name.
        for (size_t i = 0; i + 1 < voices.size(); ++i) {
            EXPECT_FALSE(voices[i].loc.empty()) << language << i;
            for (size_t j = i + 1; j < voices.size(); ++j) EXPECT_NE(voices[i].name, voices[j].name) << language;
        }
    }
    EXPECT_EQ(WVXTTSService::langDict().size(), 7u);
    // Five entries put the system voice of "pt" at index 4, the number used in the choice and
    // set-up cases below.
    EXPECT_EQ(WVXTTSService::langDict().at("pt").size(), 5u);
    EXPECT_EQ(WVXTTSService::supportedLanguages().size(), 26u);
    EXPECT_TRUE(WVXTTSService::ttsIsMale("pt_3"));
    EXPECT_FALSE(WVXTTSService::ttsIsMale("pt_2"));
    EXPECT_FALSE(WVXTTSService::isLanguageHasTips("es"));
    EXPECT_TRUE(WVXTTSService::isLanguageHasTips("es_1"));
}

// The voice name and whether the system voice speaks, by app language and what was stored.
struct ChoiceCase {
    const char* language;
    std::optional<int64_t> storedIndex;
    // An empty text stands for no stored name.
    const char* storedName;
    const char* name;
    bool useSiri;
    bool selectSiri;
};

class WVVoiceChoiceTest : public WVXTTSServiceTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(WVVoiceChoiceTest, FollowsTheStoredChoice) {
    const auto& c = GetParam();
    core_->language = c.language;
    // Both choices are stored as dictionaries keyed by app language, so a choice made for one
    // language says nothing about another.
    if (c.storedIndex) defaults().setObject(WVXTTSService::kSelectKey, platform::Dict{{c.language, *c.storedIndex}});
    if (*c.storedName) defaults().setObject(WVXTTSService::kNameKey, platform::Dict{{c.language, c.storedName}});
    EXPECT_EQ(service().getTTSVoiceName(), c.name);
    EXPECT_EQ(service().useSiri(), c.useSiri);
    EXPECT_EQ(service().selectSiri(), c.selectSiri);
}

// useSiri and selectSiri are separate answers. German with nothing stored has both, while
// Portuguese with index 4, its last entry, has the system voice selected but useSiri false.
// Japanese names "Siri" and yet has neither, and English with nothing stored starts with its own
// voice Emma.
INSTANTIATE_TEST_SUITE_P(
    Languages, WVVoiceChoiceTest,
    ::testing::Values(ChoiceCase{"de", std::nullopt, "", "Siri", true, true},
                      ChoiceCase{"en", std::nullopt, "", "Emma", false, false},
                      ChoiceCase{"de", 1, "Lukas", "Lukas", false, false},
                      ChoiceCase{"pt", 4, "", "Siri", false, true},
                      ChoiceCase{"ja", std::nullopt, "", "Siri", false, false},
                      ChoiceCase{"id", std::nullopt, "", "Siri", false, true},
                      ChoiceCase{"zh-Hant", std::nullopt, "", "Siri", false, true}));

// The voice indexes set-up takes for an app language and a user.
struct ConfigCase {
    const char* language;
    bool newUser;
    std::optional<int64_t> storedIndex;
    // The default may differ from the voice in use: current and selected follow a stored choice,
    // the default does not.
    int64_t defaultIndex, current, selected, siri;
};

class WVVoiceConfigTest : public WVXTTSServiceTest, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(WVVoiceConfigTest, TakesTheIndexesOfTheLanguageAndUser) {
    const auto& c = GetParam();
    core_->language = c.language;
    voices_->newUser = c.newUser;
    if (c.storedIndex) defaults().setObject(WVXTTSService::kSelectKey, platform::Dict{{c.language, *c.storedIndex}});
    // Set to 1 first, so that the 0 checked at the end proves that set-up cleared it.
    service().setChangeToPre(1);
    service().setupTTSConfig();
    EXPECT_EQ(service().defaultTTSIndex(), c.defaultIndex);
    EXPECT_EQ(service().currentDownloadTTSIndex(), c.defaultIndex);
    EXPECT_EQ(service().currentTTSIndex(), c.current);
    EXPECT_EQ(service().currentSelectTTSIndex(), c.selected);
    EXPECT_EQ(service().siriIndex(), c.siri);
    EXPECT_EQ(service().changeToPre(), 0);
}

// A new Spanish user has voice 2 as default and selection, while the current index is 3, the
// system voice. For a new German user a stored 0 wins for current and selected, and the default
// stays 1. A user who is not new gets 0 for all three.
INSTANTIATE_TEST_SUITE_P(Users, WVVoiceConfigTest,
                         ::testing::Values(ConfigCase{"en", true, std::nullopt, 1, 1, 1, 2},
                                           ConfigCase{"es", true, std::nullopt, 2, 3, 2, 3},
                                           ConfigCase{"pt", true, std::nullopt, 1, 4, 1, 4},
                                           ConfigCase{"de", true, 0, 1, 0, 0, 2},
                                           ConfigCase{"de", false, std::nullopt, 0, 0, 0, 2}));

TEST_F(WVXTTSServiceTest, VoiceLanguagesComeFromTheAppLanguageAndItsChosenIndex) {
    core_->language = "pt";
    EXPECT_EQ(service().getLanguage(), "pt");
    service().setTTSVoiceIndex(2, "pt");
    EXPECT_EQ(service().getLanguage(), "pt_2");
    // Index 0 is the bare language code; a higher index is added after an underscore, as in
    // "pt_2".
    EXPECT_EQ(service().getTTSVoiceStringLanguageWithIndex(0), "pt");
    // Without a voice choice the voice is the working language, with "zh-Hans" as "zh".
    core_->language = "zh-Hans";
    service().setMLanguage("zh-Hans");
    EXPECT_EQ(service().getLanguage(), "zh");
    EXPECT_EQ(service().mLanguage(), "zh");
    service().setTTSVoiceIndex(1, "zh-Hans");
    // The dictionary exists because the "pt" index was stored above, which makes the dereference
    // valid. For a language without a voice choice the call stores nothing.
    EXPECT_FALSE(defaults().dictionaryForKey(WVXTTSService::kSelectKey)->contains("zh-Hans"));
    EXPECT_TRUE(service().isNewTTS());
    core_->language = "sv";
    EXPECT_FALSE(service().isNewTTS());

    // The flag is kept per language and reads false until it has been set.
    EXPECT_FALSE(service().getTTSSelectFirstFlag("de"));
    service().setTTSSelectFirstFlag("de");
    EXPECT_TRUE(service().getTTSSelectFirstFlag("de"));
}

TEST_F(WVXTTSServiceTest, ABasePackageIsReadyOnlyWithAFileInItsCommonFolder) {
    EXPECT_FALSE(service().isBaseTTSReady());
    // The hidden file that macOS leaves in folders must not count as a voice clip.
    write(work() / "common/.DS_Store", "");
    EXPECT_FALSE(service().isBaseTTSReady());
    write(work() / "common/one.mp3", "x");
    EXPECT_TRUE(service().isBaseTTSReady());
    EXPECT_EQ(service().getKeyPath("one.mp3"), (work() / "common/one.mp3").string());
    // A name that climbs out of the common folder gives an empty string and not a path.
    EXPECT_EQ(service().getKeyPath("../one.mp3"), "");
    // A language whose voices ship with the app needs no package.
    setVoiceFolder("fr");
    EXPECT_FALSE(service().isBaseTTSReady());
    // The folder of "fr" is still empty here. What makes the package count as ready is that the
    // host's list holds "de", the app language.
    host_->local = {"de"};
    EXPECT_TRUE(service().isBaseTTSReady());
    // No folder from the host: nothing is ready and no path is made.
    host_->work.clear();
    // The list has to be emptied too, or "de" would still count as shipped with the app.
    host_->local.clear();
    EXPECT_FALSE(service().isBaseTTSReady());
    EXPECT_EQ(service().commonPath(), "");
}

TEST_F(WVXTTSServiceTest, EachVoiceOfTheLanguageNeedsItsOwnPackage) {
    core_->language = "en";
    service().setMLanguage("en");
    // The first two English voices need none.
    EXPECT_TRUE(service().isBaseTTSReadyWithIndex(0));
    EXPECT_TRUE(service().isBaseTTSReadyWithIndex(1));
    EXPECT_FALSE(service().isBaseTTSReadyWithIndex(2));
    // The path comes from the voice asked about, not from the host's current folder, which is
    // still that of "de".
    write(root_ / "tts/en_2/common/one.mp3", "x");
    EXPECT_TRUE(service().isBaseTTSReadyWithIndex(2));
    // One package is in place, but "en_3" still lacks its own, and a single gap is enough for
    // false.
    EXPECT_FALSE(service().ttsAllReady());
    write(root_ / "tts/en_3/common/one.mp3", "x");
    EXPECT_TRUE(service().ttsAllReady());
    // Without a voice choice no voice counts as ready.
    core_->language = "ja";
    EXPECT_FALSE(service().isBaseTTSReadyWithIndex(2));
}

TEST_F(WVXTTSServiceTest, BaseProgressOnlyGrowsAndAFinishedPackageStoresTheChosenVoice) {
    recordProgress();
    // This is the index that gets stored for the language once the package has reached 1.
    service().setCurrentSelectTTSIndex(1);
    service().updateBaseProgress(0.6, "de_1");
    // A lower value than the 0.6 before it is ignored and posts nothing, so there is a single post
    // below.
    service().updateBaseProgress(0.4, "de_1");
    auto object = service().downloadObject("de_1");
    ASSERT_NE(object, nullptr);
    EXPECT_DOUBLE_EQ(object->baseProgress, 0.6);
    // The package makes up half of the total: 0.6 / 2 = 0.3, and a finished package without tips
    // gives 0.5.
    EXPECT_DOUBLE_EQ(object->totalProgress, 0.3);
    EXPECT_EQ(posted_.size(), 1u);
    // An unfinished package must not change the user's stored voice.
    EXPECT_FALSE(defaults().hasKey(WVXTTSService::kSelectKey));

    service().updateBaseProgress(1, "de_1");
    EXPECT_DOUBLE_EQ(object->totalProgress, 0.5);
    ASSERT_EQ(posted_.size(), 2u);
    EXPECT_EQ(posted_.back().langStr, "de_1");
    EXPECT_DOUBLE_EQ(posted_.back().baseProgress, 1);
    EXPECT_EQ(service().getTTSVoiceIndexWithLanguage("de"), 1);
    EXPECT_EQ(service().getTTSVoiceName(), "Lukas");

    // Tip progress moves the total both ways and posts nothing.
    service().updateTipProgress(0.5, "de_1");
    service().updateTipProgress(0.25, "de_1");
    // Half for the package and half of the last tip value: 0.5 + 0.25 / 2 = 0.625. The 0.5 before
    // it had brought the total to 0.75.
    EXPECT_DOUBLE_EQ(object->totalProgress, 0.625);
    EXPECT_EQ(posted_.size(), 2u);

    // Without a voice choice nothing is kept.
    core_->language = "ja";
    service().updateBaseProgress(0.5, "ja");
    EXPECT_EQ(service().downloadObject("ja"), nullptr);
}

TEST_F(WVXTTSServiceTest, MissingPhrasesAreTheExercisesNamesAndTipsWithoutAFile) {
    // The data holds two traps: the second exercise has a number as its name, which is left out,
    // and "Brace" comes twice but is listed once. One tip has a backslash before its apostrophe.
    base_->exercises = platform::Value(platform::Dict{
        {"1", platform::Dict{{"name", "Squat"},
                             {"tips", platform::Array{platform::Dict{{"text", "Brace"}},
                                                      platform::Dict{{"text", "Don\\'t lock"}}}}}},
        {"2", platform::Dict{{"name", 7}, {"tips", platform::Array{platform::Dict{{"text", "Brace"}}}}}}});
    EXPECT_EQ(service().allNames(), (std::vector<std::string>{"Squat"}));
    EXPECT_EQ(service().allTips(), (std::vector<std::string>{"Brace", "Don\\'t lock"}));
    // The file of a phrase is named by the MD5 of its text, in the "action" folder of the voice.
    write(work() / "action" / platform::Crypto::md5Hex("Brace"), "v");
    // Names come before tips. "Brace" is gone because its file exists, and the backslash is taken
    // out here although allTips() keeps it.
    EXPECT_EQ(service().getMissingTips(), (std::vector<std::string>{"Squat", "Don't lock"}));
    EXPECT_FALSE(service().isActionTTSReady());
    // The system voice is chosen for "de" while nothing is stored: no phrase is missing.
    EXPECT_TRUE(service().getKindUnavailableValues("action", {"Squat"}).empty());
    // With a recorded voice stored by name, a phrase needs its file again.
    defaults().setObject(WVXTTSService::kNameKey, platform::Dict{{"de", "Hanna"}});
    EXPECT_EQ(service().getKindUnavailableValues("action", {"Squat", "Brace"}), (std::vector<std::string>{"Squat"}));
    // Phrases that ship with the app are all there.
    host_->local = {"de"};
    EXPECT_TRUE(service().getMissingTips().empty());
    EXPECT_TRUE(service().isActionTTSReady());
}

TEST_F(WVXTTSServiceTest, SetUpInstallsThePackagedVoicesAndRunsItsBlockOnTheMainQueue) {
    write(root_ / "package/en_1/common/a.mp3", "en_1");
    write(root_ / "package/de/common/b.mp3", "de");
    auto setUp = [&] {
        bool ran = false;
        bool onMain = false;
        // The block writes to locals of this lambda by reference, so the lambda must not return
        // before the block has run.
        service().setupWithPath(voices_->packaged, [&] {
            onMain = platform::RunLoop::isMainThread();
            ran = true;
        });
        EXPECT_TRUE(runMainLoopUntil([&] { return ran; }));
        EXPECT_TRUE(onMain);
    };
    setUp();
    EXPECT_EQ(read(root_ / "tts/en_1/common/a.mp3"), "en_1");
    EXPECT_EQ(read(root_ / "tts/de/common/b.mp3"), "de");

    // An install without the later voice gets that one and keeps the rest as it is.
    fs::remove_all(root_ / "tts/en_1");
    // The changed text would show if the second set-up copied the folder again: the file would
    // read "de".
    write(root_ / "tts/de/common/b.mp3", "kept");
    setUp();
    EXPECT_EQ(read(root_ / "tts/en_1/common/a.mp3"), "en_1");
    EXPECT_EQ(read(root_ / "tts/de/common/b.mp3"), "kept");

    // Once installed, set-up configures the voices and takes the app language, whose package is there.
    recordProgress();
    service().setupTTS();
    EXPECT_EQ(service().mLanguage(), "de");
    EXPECT_TRUE(fs::is_directory(work() / "action"));
    // The package is already in place, so a single post with 1 is expected and no download is left
    // running.
    ASSERT_EQ(posted_.size(), 1u);
    EXPECT_DOUBLE_EQ(posted_.back().baseProgress, 1);
    EXPECT_EQ(service().downloadStatus(), 0);
}

class WVXTTSServerTest : public WVXTTSServiceTest {
protected:
    void SetUp() override {
        WVXTTSServiceTest::SetUp();
        // The delegate was registered in the base SetUp; the service sees the new address because
        // it holds the same object.
        voices_->front = server_.server.url("/voices");
    }
    void serve(const std::string& path, const std::string& body) {
        server_.server.route("GET", path, VeskMediaServer::file(body));
    }
    VeskMediaServer server_;
};

struct PackageCase {
    const char* name;
    std::vector<platform::ZipArchive::Entry> entries;
    bool unpacked;
};

class WVBasePackageTest : public WVXTTSServerTest, public ::testing::WithParamInterface<PackageCase> {};

TEST_P(WVBasePackageTest, IsUnpackedIntoTheCommonFolderOrRefusedWhole) {
    // The path is the front address, then the server folder of the voice, then the package name.
    serve("/voices/woman/de/base.zip", VeskMediaServer::zip(GetParam().entries));
    recordProgress();
    // Choosing the language starts the download by itself, and the language is listed before the
    // main loop has run.
    service().setCurrentLanguage("de");
    EXPECT_EQ(service().downloadingLanguageArray(), (std::vector<std::string>{"de"}));
    // A second request while it downloads starts nothing.
    service().prepareTTSForLanguage();
    ASSERT_TRUE(runMainLoopUntil([] { return service().downloadStatus() == 0; }));
    EXPECT_TRUE(service().downloadingLanguageArray().empty());
    EXPECT_TRUE(service().downloadingTaskArray().empty());
    EXPECT_EQ(server_.server.requests().size(), 1u);
    // The archive itself has to go whether it was unpacked or refused.
    EXPECT_FALSE(fs::exists(work() / "base.zip"));
    if (GetParam().unpacked) {
        EXPECT_EQ(read(work() / "common/one.mp3"), "clip");
        ASSERT_FALSE(posted_.empty());
        EXPECT_DOUBLE_EQ(posted_.back().baseProgress, 1);
        EXPECT_TRUE(service().isBaseTTSReady());
    } else {
        // The first entry of the refused archive is harmless, yet it must not be left behind
        // either. The folder has to exist, as is_empty throws for a missing path.
        EXPECT_TRUE(fs::is_empty(work() / "common"));
        // Where "../../evil" would land depends on the folder it starts from: from tts/de it is
        // the sandbox root, from tts/de/common it is tts. Both places are checked.
        EXPECT_FALSE(fs::exists(root_ / "evil"));
        EXPECT_FALSE(fs::exists(root_ / "tts/evil"));
        // A listener must not be told that a refused package is finished.
        for (const auto& object : posted_) EXPECT_LT(object.baseProgress, 1);
        EXPECT_EQ(service().downloadObject("de"), nullptr);
        EXPECT_FALSE(service().isBaseTTSReady());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Archives, WVBasePackageTest,
    ::testing::Values(PackageCase{"plain", {{"one.mp3", "clip"}, {"numbers/", ""}, {"numbers/1.mp3", "1"}}, true},
                      PackageCase{"climbing", {{"one.mp3", "clip"}, {"../../evil", "x"}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WVXTTSServerTest, AFailedBasePackageLeavesTheLanguageToBePreparedAgain) {
    // No route is set yet, so the first download can't succeed.
    service().setCurrentLanguage("de");
    ASSERT_TRUE(runMainLoopUntil([] { return service().downloadStatus() == 0; }));
    EXPECT_TRUE(service().downloadingLanguageArray().empty());
    serve("/voices/woman/de/base.zip", VeskMediaServer::zip({{"one.mp3", "clip"}}));
    // The chosen language is still "de". The failure has to clear it from the downloading list, or
    // this call would start nothing.
    service().prepareTTSForLanguage();
    ASSERT_TRUE(runMainLoopUntil([] { return service().downloadStatus() == 0; }));
    EXPECT_TRUE(service().isBaseTTSReady());
    EXPECT_EQ(server_.server.requests().size(), 2u);
}

TEST_F(WVXTTSServerTest, WithoutNetworkNoBasePackageIsAsked) {
    platform::Reachability::resetForTesting();
    WVWorkoutLibCoreManager::resetForTesting();
    // The reset manager has lost its delegate, so the app language must be supplied again.
    WVWorkoutLibCoreManager::share().setWv_coreDelegate(core_);
    platform::Reachability::setNetworkStatus(platform::ReachabilityStatus::NotReachable);
    // The status reaches the manager through the main loop. Without this wait the language could
    // be chosen while the old status still holds.
    ASSERT_TRUE(runMainLoopUntil([] { return WVWorkoutLibCoreManager::share().networkStatus() == 1; }));
    service().setCurrentLanguage("de");
    EXPECT_EQ(service().downloadStatus(), 0);
    EXPECT_TRUE(service().downloadingLanguageArray().empty());
    EXPECT_TRUE(service().downloadingTaskArray().empty());
    platform::Reachability::setNetworkStatus(platform::ReachabilityStatus::ReachableViaWiFi);
    ASSERT_TRUE(runMainLoopUntil([] { return WVWorkoutLibCoreManager::share().networkStatus() == 2; }));
    // Checked after the network is back, so its return alone has sent nothing so far.
    EXPECT_TRUE(server_.server.requests().empty());
}

TEST_F(WVXTTSServerTest, ACancelledDownloadLeavesNothingRunning) {
    testsupport::LoopbackRoute slow = VeskMediaServer::file(VeskMediaServer::zip({{"one.mp3", "clip"}}));
    // With the answer held, the download is sure to be still running when it is cancelled.
    slow.held = true;
    server_.server.route("GET", "/voices/woman/de/base.zip", slow);
    service().setCurrentLanguage("de");
    // Kept apart, because cancelling empties the service's own list and the task is watched
    // further below.
    auto tasks = service().downloadingTaskArray();
    ASSERT_EQ(tasks.size(), 1u);
    service().cancelTTSDownload();
    EXPECT_EQ(service().downloadStatus(), 0);
    EXPECT_TRUE(service().downloadingLanguageArray().empty());
    EXPECT_TRUE(service().downloadingTaskArray().empty());
    ASSERT_TRUE(runMainLoopUntil([&] { return tasks[0]->state() == platform::HttpTask::State::Completed; }));
    // Once the task has ended, what it left on the main loop is handled too. The checks that
    // follow show that a late completion neither changes the status nor installs the package.
    EXPECT_TRUE(testsupport::runMainLoopUntilQuiet());
    EXPECT_EQ(service().downloadStatus(), 0);
    EXPECT_FALSE(service().isBaseTTSReady());
    EXPECT_FALSE(fs::exists(work() / "base.zip"));
}

// A phrase counts only when its file came or the English voice's file was copied.
struct PhraseCase {
    const char* language;
    std::optional<int64_t> voiceIndex;
    const char* voiceFolder;
    const char* serverFolder;
    // The reports expected, in order: whether the phrases are complete, how many are there, and
    // how many were asked for.
    Reports reports;
    bool copied;
};

class WVPhraseDownloadTest : public WVXTTSServerTest, public ::testing::WithParamInterface<PhraseCase> {};

TEST_P(WVPhraseDownloadTest, CountsOnlyPhrasesThatAreThere) {
    const auto& c = GetParam();
    core_->language = c.language;
    if (c.voiceIndex) service().setTTSVoiceIndex(*c.voiceIndex, c.language);
    setVoiceFolder(c.voiceFolder);
    // Three phrases for three outcomes: the server has the first, the English voice's folder has
    // the second, and the third is nowhere.
    std::string got = platform::Crypto::md5Hex("Got"), english = platform::Crypto::md5Hex("English"),
                none = platform::Crypto::md5Hex("None");
    serve("/tts/" + std::string(c.serverFolder) + "/" + got, "voice");
    write(root_ / "tts/en/action" / english, "en voice");
    Reports reports;
    service().downloadValues({"Got", "English", "None"}, "action",
                             [&](bool all, size_t done, size_t total) { reports.emplace_back(all, done, total); });
    // Three requests show that the server is asked for the second phrase too, before its English
    // file can stand in.
    ASSERT_TRUE(server_.server.waitForRequests(3, 5));
    runMainLoopUntil([&] { return reports.size() == c.reports.size(); });
    // Reaching the expected count is not enough; running on until quiet would bring up a report
    // too many.
    EXPECT_TRUE(testsupport::runMainLoopUntilQuiet());
    EXPECT_EQ(reports, c.reports);
    EXPECT_EQ(read(work() / "action" / got), "voice");
    EXPECT_EQ(fs::exists(work() / "action" / english), c.copied);
    EXPECT_FALSE(fs::exists(work() / "action" / none));
}

// In German the served phrase and the copied one give 1 of 3 and 2 of 3. The voice "en_1" takes no
// copy from the folder of "en", so it stops at 1 of 3. The missing third phrase keeps the first
// value false in both cases.
INSTANTIATE_TEST_SUITE_P(Voices, WVPhraseDownloadTest,
                         ::testing::Values(PhraseCase{"de", std::nullopt, "de", "woman/de",
                                                      Reports{{false, 1, 3}, {false, 2, 3}}, true},
                                           PhraseCase{"en", 1, "en_1", "man/en", Reports{{false, 1, 3}}, false}));

}  // namespace
