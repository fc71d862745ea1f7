#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskManager.h"
#include "app/Tool/VeskWorkoutLibApi.h"
#include "app/ads/WVAdCommManager.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskFileManager.h"
#include "app/data/VeskWorkoutRecordModel.h"
#include "app/remote/WVDownload/WVDownloadManager.h"
#include "app/remote/WVRemoteManager.h"
#include "app/shell/VeskLaunchViewController.h"
#include "app/shell/VeskTabBarController.h"
#include "app/shell/WVWorkoutLibCore/WVWorkoutLibCoreManager.h"
#include "app/sync/WVSyncConfig.h"
#include "app/sync/WVSyncAccountBridge.h"
#include "app/sync/WVSyncHandeler.h"
#include "app/sync/WVSyncManager.h"
#include "platform/foundation/FileManager.h"
#include "platform/services/CloudAuth.h"
#include "platform/services/CloudStorage.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/foundation/TimeZone.h"
#include "platform/services/Analytics.h"
#include "platform/services/CoreEvent.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/RemoteConfig.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "tests/app/data/VeskMediaServer.h"
#include "tests/app/shell/AppShellFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/MainLoopWait.h"

namespace {

bool sentFirstOpen() { return !platform::Analytics::recordedEvents(platform::CoreEvent::kFirstOpen).empty(); }

// Writes down each start-up step as it runs, with what the stand-ins show at that moment.
class RecordingAppDelegate : public AppDelegate {
public:
    // Several labels are added only if their condition holds at that moment, so wiring that is
    // absent or late shows up as a gap when a test compares the whole list.
    std::vector<std::string> steps;
    // Kept apart from the steps because the tab bar is not part of a plain launch. A test can set
    // it back to 0 just before the action it wants to measure.
    int tabBarEntrances = 0;
    int languageChanges = 0;

    // The base runs first, because the label vouches for its result: the TimeZone key has to hold
    // a string by the time the step returns.
    void initFirebase() override {
        AppDelegate::initFirebase();
        if (platform::CrashReporter::crashlytics().customValue("TimeZone").isString()) steps.push_back("crash keys");
    }
    // Checked after the base call, so the label means that the event went out during or before
    // this step, not at some later point of start-up.
    void configServer() override {
        AppDelegate::configServer();
        if (sentFirstOpen()) steps.push_back("first open");
    }
    // The language is read before the base call, which shows that an earlier step loaded it. The
    // first-launch flag is read after the call, once the settings have been written.
    void initSetting() override {
        if (!RBInternationalHandler::userLanguage().empty()) steps.push_back("language");
        AppDelegate::initSetting();
        if (defaults().boolForKey(kNotFirstLaunchKey)) steps.push_back("first-launch settings");
    }
    // Serves as a checkpoint. The wiring is inspected on entry, before the base call, so the two
    // labels appear only if the delegates and the sync configuration were in place before the
    // clean-up and the data corrections began.
    void clearExerciseImageFolder() override {
        // Both library managers must point to the one shared VeskWorkoutLibApi object. It is cast
        // to the interface in question for each comparison, so that pointers of the same type are
        // compared.
        if (WVWorkoutLibCoreManager::share().wv_coreDelegate() ==
                std::static_pointer_cast<WVWorkoutLibCoreProtocol>(VeskWorkoutLibApi::sharePointer()) &&
            WVDownloadManager::sharedManager().wv_downloadDelegate() ==
                std::static_pointer_cast<WVDownloadProtocol>(VeskWorkoutLibApi::sharePointer())) {
            steps.push_back("host wiring");
        }
        auto& sync = WVSyncManager::shareManager();
        // Besides the delegate and the two names, this checks identity: the sync manager and the
        // sync handler must hold the same configuration object, so that a change made through one
        // is seen by the other.
        if (sync.delegate() == std::static_pointer_cast<WVSyncProtocol>(VeskWorkoutLibApi::sharePointer()) &&
            sync.config() == WVSyncConfig::config() && sync.config()->cloudDataFileName == "user_data.zip" &&
            sync.config()->storagePath == "user_data" && WVSyncHandeler::shareHandeler().config() == sync.config()) {
            steps.push_back("sync configuration");
        }
        // Pushed before the base call, as in the correction steps below, so the list shows the
        // order in which the steps are entered. These labels carry no condition.
        steps.push_back("clearExerciseImageFolder");
        AppDelegate::clearExerciseImageFolder();
    }
    void correctSetDefaultLiftWeight() override {
        steps.push_back("correctSetDefaultLiftWeight");
        AppDelegate::correctSetDefaultLiftWeight();
    }
    void correctActionPicAndVideoOf10445() override {
        steps.push_back("correctActionPicAndVideoOf10445");
        AppDelegate::correctActionPicAndVideoOf10445();
    }
    void correctActionVideoOf10288() override {
        steps.push_back("correctActionVideoOf10288");
        AppDelegate::correctActionVideoOf10288();
    }
    void correctSoundEffectSwitchData() override {
        steps.push_back("correctSoundEffectSwitchData");
        AppDelegate::correctSoundEffectSwitchData();
    }
    // Recorded under the label "repair", which is the name to look for in the expected list.
    void resetWorkoutOnGoingInfo() override {
        steps.push_back("repair");
        AppDelegate::resetWorkoutOnGoingInfo();
    }
    // The root exists only after the base call. It counts as the launch root if it is a navigation
    // stack with exactly one controller and that one is the launch screen; with another type the
    // cast gives null and no label is added.
    void setLaunchEntrance() override {
        AppDelegate::setLaunchEntrance();
        auto stack = std::dynamic_pointer_cast<platform::NavigationController>(platform::rootViewController(*window()));
        if (stack && stack->viewControllers().size() == 1 &&
            std::dynamic_pointer_cast<VeskLaunchViewController>(stack->viewControllers().front())) {
            steps.push_back("launch root");
        }
    }
    // Counts calls, whether or not the base then manages to show a tab bar, so tests check tabVC()
    // as well.
    void setTabBarEntrance() override {
        ++tabBarEntrances;
        AppDelegate::setTabBarEntrance();
    }
    void languageChanged() override {
        ++languageChanges;
        AppDelegate::languageChanged();
    }

private:
    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }
};

class AppStartUp : public AppShellFixture {};

// The lists are compared whole, so a step that is missing, repeated or moved fails the test.
// Anyone who adds or reorders a recorded start-up step has to update the list here.
TEST_F(AppStartUp, RunsItsStepsInOrderAndShowsTheLaunchScreen) {
    auto app = launch(std::make_shared<RecordingAppDelegate>());
    EXPECT_EQ(app->steps,
              (std::vector<std::string>{"crash keys", "first open", "language", "first-launch settings", "host wiring",
                                        "sync configuration", "clearExerciseImageFolder", "correctSetDefaultLiftWeight",
                                        "correctActionPicAndVideoOf10445", "correctActionVideoOf10288",
                                        "correctSoundEffectSwitchData", "repair", "launch root"}));
    EXPECT_TRUE(app->window()->isKeyWindow());
    EXPECT_EQ(AppDelegate::getDelegate(), app);
    // The launch screen is still the root at this point, and a tab bar comes only with
    // setTabBarEntrance().
    EXPECT_EQ(AppDelegate::tabVC(), nullptr);
    // The delegate is the app's analytics sink.
    EXPECT_EQ(VeskEventTracker::current(), app);
    auto& crashes = platform::CrashReporter::crashlytics();
    EXPECT_EQ(crashes.userID(), platform::Device::current().identifierForVendor().string());
    EXPECT_EQ(crashes.customValue("username_key").stringValue(), platform::Device::current().name());
}

// Start-up asks for the index map and goes on; once the map is in, the mapping is rebuilt from it.
TEST_F(AppStartUp, FetchesTheIndexMapWithoutWaitingAndRebuildsTheMappingFromIt) {
    VeskMediaServer media;
    // The body is built from the inside out: the JSON is zipped, the archive is protected, and the
    // result becomes the file the route serves. The map names one action, 99001, that the packaged
    // map is expected not to have.
    testsupport::LoopbackRoute route = VeskMediaServer::file(VeskMediaServer::protect(VeskMediaServer::zip(
        {{"veskindex.json", "[{\"action_id\":\"99001\",\"version\":\"4\",\"vesk\":{\"men_white\":\"2\"}}]"}})));
    // The server keeps the reply back until release(), which lets the test look at the app while
    // the request is still open.
    route.held = true;
    media.server.route("GET", VeskMediaServer::kIndexMapPath, route);
    auto app = launch(std::make_shared<RecordingAppDelegate>());
    // Start-up has reached its last step although the reply is still held, so it cannot have
    // waited for it.
    EXPECT_EQ(app->steps.back(), "launch root");
    auto& data = VeskDataManager::sharedInstance();
    EXPECT_FALSE(data.getActionMappingModelWithId("99001"));
    EXPECT_TRUE(data.getActionMappingModelWithId("10015")) << "the packaged map serves meanwhile";
    media.server.release();
    // The reply comes from a server and not from the test clock, so the main loop is run until the
    // new mapping appears.
    ASSERT_TRUE(testsupport::runMainLoopUntil([&] { return data.getActionMappingModelWithId("99001") != nullptr; }));
    EXPECT_EQ(data.getActionMappingModelWithId("99001")->version, "4");
    // The fetched map replaces the packaged one and is not merged into it: 10015, found a moment
    // ago, is gone because the new map does not list it.
    EXPECT_FALSE(data.getActionMappingModelWithId("10015"));
    EXPECT_EQ(media.server.requestCount(VeskMediaServer::kIndexMapPath), 1u);
}

TEST_F(AppStartUp, SendsTheFirstOpenEventOnlyWhileRemoteConfigurationNeverFetched) {
    launch();
    EXPECT_TRUE(sentFirstOpen());

    // Now the same install gets a completed fetch before its next launch. The values are set
    // first, then the fetch is started, and drain() and advance() let it finish.
    relaunch();
    platform::RemoteConfig::remoteConfig().setServerValues(platform::Dict{{"k", 1}});
    platform::RemoteConfig::remoteConfig().fetch([](platform::RemoteConfigFetchStatus, const auto&) {});
    drain();
    advance(1);
    // A fatal check, because without a successful fetch the expectation at the end would test the
    // wrong situation.
    ASSERT_EQ(platform::RemoteConfig::remoteConfig().lastFetchStatus(), platform::RemoteConfigFetchStatus::Success);
    // Starts from an empty record, so the last expectation speaks only of the launch that follows.
    platform::Analytics::resetForTesting();
    launch();
    EXPECT_FALSE(sentFirstOpen());
}

// configServer: the remote manager is made (observing the foreground), set up and fetching before the
// first-open test, which therefore still sees a fresh install; the stored promotion file is loaded before the
// promotion request is decided; nothing of it holds up start-up.
TEST_F(AppStartUp, ConfigServerStartsRemoteSettingsAndThePromotionRequestWithoutWaitingForThem) {
    testsupport::LoopbackServer server;
    server.route("POST", "/promotion", testsupport::LoopbackRoute::json(R"({"update_interval": 2})"));
    // The address has to be known before launch(), since configServer decides on the promotion
    // request while the app starts.
    WVAdCommManager::shareAdManger().setAppSDKConfig(platform::Dict{{"promotion_url", server.url("/promotion")}});
    launch();

    auto& remote = platform::RemoteConfig::remoteConfig();
    ASSERT_EQ(remote.fetchCalls().size(), 1u);
    EXPECT_EQ(remote.fetchCalls()[0].expiration, WVRemoteManager::kFetchExpiration);
    // The one fetch has been started, but its result has not been delivered yet; no queued work
    // has been run since the launch.
    EXPECT_EQ(remote.lastFetchStatus(), platform::RemoteConfigFetchStatus::NoFetchYet) << "start-up did not wait";
    EXPECT_TRUE(sentFirstOpen());
    EXPECT_TRUE(server.waitForRequests(1, 5));
    // The dictionary stays null until the promotion reply has been taken in. Only then does the
    // interval below come from the server's answer, {"update_interval": 2}.
    EXPECT_TRUE(testsupport::runMainLoopUntil([] { return WVRemoteManager::shareRemoteManger().remoteConfigDic() != nullptr; }));
    EXPECT_EQ(WVRemoteManager::shareRemoteManger().getUpdateInterval(), 2);

    // The foreground observer is in place: a fresh install refetches on its first return.
    platform::NotificationCenter::defaultCenter().post(platform::UIApplicationWillEnterForegroundNotification);
    drain();
    // One fetch from start-up and one from the return to the foreground make two.
    EXPECT_EQ(remote.fetchCalls().size(), 2u);
    server.stop();
}

TEST_F(AppStartUp, AFreshStoredPromotionFileIsInForceAtStartUpAndNotRequestedAgain) {
    testsupport::LoopbackServer server;
    server.route("POST", "/promotion", testsupport::LoopbackRoute::json("{}"));
    // The file must be there before the launch that reads it. It has just been written, so it
    // counts as fresh, and its toggle of 0 is the value looked for below.
    ASSERT_TRUE(platform::PropertyList::writeFile(WVRemoteManager::expandFilePath(),
                                                  platform::Value(platform::Dict{{"splash_interstitialad_toggle", 0}})));
    WVAdCommManager::shareAdManger().setAppSDKConfig(platform::Dict{{"promotion_url", server.url("/promotion")}});
    launch();
    EXPECT_EQ(WVRemoteManager::shareRemoteManger().getSplashInterstitialAdToggle(), 0);
    // Gives a wrongly started request time to reach the server. Without this wait the empty
    // request list would prove little.
    EXPECT_TRUE(testsupport::runMainLoopUntilQuiet());
    EXPECT_TRUE(server.requests().empty());
    server.stop();
}

// From start-up on the download manager keeps its media in the folder of the user's gender, as the host says.
TEST_F(AppStartUp, TheDownloadManagersFoldersComeFromTheHost) {
    launch();
    auto& downloads = WVDownloadManager::sharedManager();
    const std::string media = VeskFileManager::libraryPath() + "/cacheImv/";
    EXPECT_EQ(downloads.imvPath(), media + "man");
    // No relaunch follows the change: the path is expected to follow the stored gender on the next
    // call, from "man" to "woman" under the same media folder.
    VeskDataManager::updateUserGender(2);
    EXPECT_EQ(downloads.imvPath(), media + "woman");
    // Only the stored value is changed here; the language bundles are not loaded again as
    // setAppLanguage() would do.
    platform::UserDefaults::standardUserDefaults().setObject("userLanguage", platform::Value("pt_3"));
    EXPECT_TRUE(downloads.needNewTTS());
}

// The first launch leaves the counter unset, the second writes 1 and the third writes 2. The
// stored number is therefore the count of launches after the first.
TEST_F(AppStartUp, FirstLaunchSetsTheFlagsAndTheNextOnesCountLaunches) {
    launch();
    EXPECT_FLOAT_EQ(defaults().floatForKey(AppDelegate::kSoundEffectVolumeKey), 1.0f);
    EXPECT_TRUE(VeskDataManager::sharedInstance().newFirstLaunch());
    EXPECT_FALSE(defaults().hasKey(AppDelegate::kLaunchTimeKey));

    // Writes the defaults out and reads them back, so the flags and the counter must survive in
    // the file and not just in memory.
    relaunch();
    launch();
    EXPECT_FALSE(VeskDataManager::sharedInstance().newFirstLaunch());
    EXPECT_EQ(defaults().integerForKey(AppDelegate::kLaunchTimeKey), 1);

    relaunch();
    launch();
    EXPECT_EQ(defaults().integerForKey(AppDelegate::kLaunchTimeKey), 2);
}

TEST_F(AppStartUp, TheLanguageKeyIsTheFirstPreferredLanguageOrNone) {
    // Set before launch(), because the crash keys are filled in by the first recorded step of
    // start-up.
    defaults().setObject("AppleLanguages", platform::Array{"de-DE", "en"});
    launch();
    EXPECT_EQ(platform::CrashReporter::crashlytics().customValue("Language").stringValue(), "de-DE");

    relaunch();
    defaults().setObject("AppleLanguages", platform::Array{});
    // With no value left from the earlier launch, a null below means that this launch stored no
    // language for the empty list.
    platform::CrashReporter::resetForTesting();
    launch();
    EXPECT_TRUE(platform::CrashReporter::crashlytics().customValue("Language").isNull());
}

// An offset in seconds, positive east of GMT, and the text expected under the TimeZone crash key.
struct ZoneCase {
    int64_t secondsFromGMT;
    const char* text;
};

// A class of its own, since GoogleTest does not let TEST_F and TEST_P tests share one suite name.
class AppStartUpTimeZone : public AppShellFixture, public ::testing::WithParamInterface<ZoneCase> {};

// Half-hour zones show the rounding. 19800 s is 5.5 hours and gives "5"; -12600 s is -3.5 hours
// and gives "-3", where rounding down would give "-4".
TEST_P(AppStartUpTimeZone, StoresWholeHoursCutTowardZero) {
    platform::TimeZone::setSystemForTesting(platform::TimeZone::withSecondsFromGMT(GetParam().secondsFromGMT));
    AppDelegate().initFirebase();
    // The real zone is put back straight after the step and before the check, so the override
    // cannot reach later tests.
    platform::TimeZone::setSystemForTesting(std::nullopt);
    EXPECT_EQ(platform::CrashReporter::crashlytics().customValue("TimeZone").stringValue(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Offsets, AppStartUpTimeZone,
                         ::testing::Values(ZoneCase{5 * 3600 + 1800, "5"}, ZoneCase{-(3 * 3600 + 1800), "-3"},
                                           ZoneCase{0, "0"}, ZoneCase{-12 * 3600, "-12"}));

// Resetting must not pile up observers. If each reset left one more listener behind, a single
// posted notification would count as several language changes and rebuild the tab bar several
// times.
TEST_F(AppStartUp, ResetTwiceThenALanguageChangeRebuildsTheTabBarOnce) {
    auto app = launch(std::make_shared<RecordingAppDelegate>());
    defaults().setObject("somethingStored", 1);
    app->reset();
    app->reset();
    EXPECT_FALSE(defaults().hasKey("somethingStored"));
    // Back at the launch flow, as on a fresh install.
    EXPECT_TRUE(VeskDataManager::sharedInstance().newFirstLaunch());
    EXPECT_EQ(AppDelegate::tabVC(), nullptr);

    // Cleared so that the count below belongs to the language change alone, whatever the launch
    // and the two resets did.
    app->tabBarEntrances = 0;
    platform::NotificationCenter::defaultCenter().post(AppDelegate::kLanguageChanged);
    EXPECT_EQ(app->languageChanges, 1);
    EXPECT_EQ(app->tabBarEntrances, 1);
    EXPECT_NE(AppDelegate::tabVC(), nullptr);
}

TEST_F(AppStartUp, TheAccountInterfaceIsTheSyncEnginesAndAResetClearsTheSyncStateAndTheSignedInCloudCopy) {
    auto app = launch(std::make_shared<RecordingAppDelegate>());
    EXPECT_TRUE(std::dynamic_pointer_cast<WVSyncAccountBridge>(VeskGuideAccountSync::current()));
    auto& engine = WVSyncHandeler::shareHandeler();
    // Written through the engine and read through the account interface, which shows that the
    // bridge keeps no separate copy of this state.
    engine.setSyncSuccess(true);
    EXPECT_TRUE(VeskGuideAccountSync::current()->SyncSuccess());

    // Signed in with Google, with a backup and the two archive files of the last sync.
    platform::CloudAuth::auth().signInWithCredential(
        platform::CloudAuth::googleCredential(
            platform::CloudAuth::makeIdentityToken(platform::Dict{{"sub", platform::Value("g-1")}}), "access"),
        [](const auto&, const auto&) {});
    // The sign-in completes through queued work, so it has to run before the test relies on a
    // signed-in user. The upload below is drained for the same reason.
    drain();
    WVSyncConfig::config()->setLoginType(WVSyncConfig::kLoginGoogle);
    // The reference is kept from before the reset, so the same cloud object can be asked for
    // afterwards, when the user's login state may have changed.
    auto backup = engine.firebaseStorageReference();
    backup.putData(platform::Data::fromString("backup"), std::nullopt, {});
    drain();
    const std::string documents = VeskFileManager::documentPath() + "/";
    // Both local archives must exist beforehand, or their absence after the reset would prove
    // nothing.
    for (const char* name : {"user_data.zip", "cloudDataFile"})
        ASSERT_TRUE(platform::FileManager::writeText(documents + name, "archive"));

    app->reset();
    // The cloud copy is removed through queued work, so the outcome is checked only after
    // draining.
    drain();
    EXPECT_FALSE(engine.SyncSuccess());
    EXPECT_FALSE(engine.isSyncing());
    EXPECT_FALSE(platform::FileManager::exists(documents + "user_data.zip"));
    EXPECT_FALSE(platform::FileManager::exists(documents + "cloudDataFile"));
    // Stays empty if the metadata request succeeds, that is, if the backup is still there. The
    // fatal check below then stops the test before the optional is dereferenced.
    std::optional<platform::Error> missing;
    backup.metadata([&](const auto&, const std::optional<platform::Error>& error) { missing = error; });
    drain();
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->code, platform::kCloudStorageErrorObjectNotFound);
}

TEST_F(AppStartUp, ALanguageChangeReplacesTheTabBarWithANewOne) {
    auto app = launch();
    // Goes straight to the tab bar instead of playing the launch flow, as only the replacement
    // matters here.
    app->setTabBarEntrance();
    // A weak pointer, because a shared one held by the test would itself keep the old tab bar
    // alive and the check for its release could not pass.
    std::weak_ptr<VeskTabBarController> before = AppDelegate::tabVC();
    ASSERT_TRUE(before.lock());
    setAppLanguage("ar");
    platform::NotificationCenter::defaultCenter().post(AppDelegate::kLanguageChanged);
    // The old screens may still be held by queued work or a running transition; both get time to
    // end before the release is checked.
    drain();
    advance(1);
    auto after = AppDelegate::tabVC();
    ASSERT_TRUE(after);
    EXPECT_TRUE(before.expired()) << "the old tab bar is released with its screens";
    EXPECT_EQ(after->viewControllers().front()->tabBarItem()->title(), "التدريب")
        << after->viewControllers().front()->tabBarItem()->title();
}

// The notice is looked for at 0.5 s and again at 3.0 s (0.5 + 2.5). That leaves a full second
// after the two-second display for the HUD to fade and be removed.
TEST_F(AppStartUp, ServiceNoticesShowAsATextHudOverTheKeyWindowForTwoSeconds) {
    auto app = launch();
    VeskManager::syncAlert(platform::Value("Your data is synced"));
    drain();
    advance(0.5);
    auto hud = platform::ProgressHud::HUDForView(app->window());
    ASSERT_TRUE(hud);
    EXPECT_TRUE(driver().byText("Your data is synced"));
    advance(2.5);
    EXPECT_FALSE(platform::ProgressHud::HUDForView(app->window()));
}

// ---- The unfinished workout's repair ----

struct RepairCase {
    const char* name;
    int64_t savedType;
    int64_t endTimeControlType;
    bool repaired;
};

class AppStartUpRepair : public AppShellFixture, public ::testing::WithParamInterface<RepairCase> {};

// The saved workout has a duration of 1,500,000 ms (25 minutes). Ten minutes away add 600,000 ms,
// so a repaired record holds 2,100,000 ms (35 minutes), and an unrepaired one keeps its 25.
TEST_P(AppStartUpRepair, CountsTheAwayTimeOnlyForAnAutomaticEnd) {
    const auto& c = GetParam();
    const int64_t savedAt = platform::Clock::nowMs();
    VeskWorkoutRecordModel record;
    record.timeStamp = savedAt;
    record.startTime = savedAt - 1'800'000;
    record.duration = 1'500'000;
    VeskDataManager::updateWorkoutRecordOnGoing(record);
    defaults().setInteger(AppDelegate::kSaveOnGoingInfoTypeKey, c.savedType);
    defaults().setObject(VeskDataManager::kUserWorkoutAwayInfo,
                         platform::Dict{{"endTimeControlType", c.endTimeControlType}, {"endTime", savedAt}});

    advance(600);  // the app is away for ten minutes
    const int64_t now = platform::Clock::nowMs();
    // Called on a temporary delegate without a launch, so no other start-up step can touch the
    // record or the defaults.
    AppDelegate().resetWorkoutOnGoingInfo();

    auto kept = VeskDataManager::getWorkoutRecordOnGoing();
    ASSERT_TRUE(kept);
    auto away = *defaults().dictionaryForKey(VeskDataManager::kUserWorkoutAwayInfo);
    if (c.repaired) {
        EXPECT_EQ(kept->duration, 1'500'000 + 600'000);
        EXPECT_EQ(kept->timeStamp, now);
        // A repair removes the marker along with moving the time stamp to now, while the untouched
        // cases keep it.
        EXPECT_FALSE(defaults().hasKey(AppDelegate::kSaveOnGoingInfoTypeKey));
        // Written back as a floating-point number; read as either form it is the same time.
        EXPECT_TRUE(away.get("endTime").isDouble());
        EXPECT_EQ(away.get("endTime").integerValue(), now);
        EXPECT_DOUBLE_EQ(away.get("endTime").doubleValue(), static_cast<double>(now));
    } else {
        EXPECT_EQ(kept->duration, 1'500'000);
        EXPECT_EQ(kept->timeStamp, savedAt);
        EXPECT_EQ(defaults().integerForKey(AppDelegate::kSaveOnGoingInfoTypeKey), c.savedType);
        // Still an integer, as the test stored it: without a repair the dictionary is not written
        // back at all.
        EXPECT_TRUE(away.get("endTime").isInteger());
        EXPECT_EQ(away.get("endTime").integerValue(), savedAt);
    }
    // Holds on both paths: the repair changes endTime but must carry the other entry over.
    EXPECT_EQ(away.get("endTimeControlType").integerValue(), c.endTimeControlType);
}

// The last argument names each case after its first field. GoogleTest needs these names to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AppStartUpRepair,
                         ::testing::Values(RepairCase{"SavedAtTerminate", 2, 0, true},
                                           RepairCase{"SavedInBackground", 3, 0, true},
                                           RepairCase{"UserSetEnd", 3, 1, false},
                                           RepairCase{"SavedByTheLoggerItself", 1, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The marker value 3 would call for a repair, but there is no record to repair. None may be
// created, and the marker stays as it was.
TEST_F(AppStartUp, TheRepairLeavesAnInstallWithoutAnUnfinishedWorkoutAlone) {
    defaults().setInteger(AppDelegate::kSaveOnGoingInfoTypeKey, 3);
    AppDelegate().resetWorkoutOnGoingInfo();
    EXPECT_FALSE(VeskDataManager::isHaveOnGoingWorkout());
    EXPECT_EQ(defaults().integerForKey(AppDelegate::kSaveOnGoingInfoTypeKey), 3);
}

}  // namespace
