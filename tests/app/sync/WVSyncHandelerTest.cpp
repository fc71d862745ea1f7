// The sync engine over the app's real host, database and archive with the cloud stand-ins, on the manual
// clock: the state and its notices, the cloud-storage road, the newer-backup notice, the time-out and the work
// lock, hostile backups, and the custom-exercise photos.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/Setting/VC/VeskSyncAlertController.h"
#include "app/Tool/VeskScreen.h"
#include "app/shell/WVWorkoutLibCore/WVSignButton.h"
#include "app/shell/WVWorkoutLibCore/WVWorkoutLibCoreManager.h"
#include "app/sync/VeskBackupSignInVC.h"
#include "app/sync/WVAppleSignInManager.h"
#include "app/sync/WVSyncAccountBridge.h"
#include "platform/host/ViewQuery.h"
#include "app/Tool/VeskImageHelpers.h"
#include "app/Tool/VeskNotificationNumber.h"
#include "app/Tool/VeskWorkoutLibApi.h"
#include "app/data/KRWeightModel.h"
#include "app/data/VeskCustomExerciseModel.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskFileManager.h"
#include "app/data/VeskUserDataModel.h"
#include "app/data/VeskWorkoutRecordModel.h"
#include "app/remote/WVRemoteManager.h"
#include "app/sync/WVSyncConfig.h"
#include "app/sync/WVSyncHandeler.h"
#include "app/sync/WVSyncManager.h"
#include "app/sync/WVSyncTool.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Semaphore.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/services/CloudAuth.h"
#include "platform/services/CloudStorage.h"
#include "platform/services/AppleSignIn.h"
#include "platform/services/DocumentSync.h"
#include "platform/services/GoogleSignIn.h"
#include "platform/foundation/ZipArchive.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/URLOpener.h"
#include "platform/host/TestDriver.h"
#include "platform/ui/ViewController.h"
#include "tests/app/Tool/VeskAppUiFixture.h"
#include "tests/app/sync/WVSyncFixture.h"
#include "tests/support/SharedCloudFolder.h"
#include "tests/support/TempSandbox.h"
#include "tests/support/MainLoopWait.h"

namespace {

// A touch on the notice's control of that id; the backdrop is touched beside the card.
bool touch(platform::TestDriver& driver, VeskSyncAlertController& notice, const std::string& id) {
    // The notice's card starts 25 points from the left edge, so x = 12 lies on the bare backdrop.
    // Tapping the middle of the backdrop view could hit the card on top of it.
    if (id == "syncNotice.backdrop") return driver.tap(platform::Point{12, 80});
    return driver.tap(notice.view()->viewWithAccessibilityIdentifier(id));
}

using platform::CloudStorage;
using platform::DispatchQueue;
using Op = platform::CloudStorage::Operation;
using Engine = WVSyncHandeler;

// The app's host, recording what the engine asks of it; a merge may be held or its report replaced.
struct RecordingHost : VeskWorkoutLibApi {
    // Guards steps, toasts and merges. With inline dispatch off, the merge runs on a background
    // thread while the test reads the same lists.
    std::mutex mutex;
    std::vector<std::string> steps;
    std::vector<std::pair<std::string, int64_t>> toasts;
    // Set: the first merge waits for hold.signal() after telling entered.
    bool holdFirstMerge = false;
    // Signalled from inside the first merge just before it blocks, so a test that has waited for
    // it knows that the attempt has reached the merge and is still there.
    platform::Semaphore entered{0};
    // Waited for without a time limit: a test that sets holdFirstMerge has to signal it, or the
    // merging thread stays blocked.
    platform::Semaphore hold{0};
    // Overrides the engine's changed flag after a real merge. Setting it to false lets a test run
    // the path for unchanged data whatever the merge found.
    std::optional<bool> reportedChange;
    int merges = 0;

    void step(std::string name) {
        std::lock_guard lock(mutex);
        steps.push_back(std::move(name));
    }
    // The step is noted before the real export runs. A merge notes "merge" on entry and "merged"
    // on return, so the list shows whether two attempts overlapped.
    void localTocloud() override {
        step("export");
        VeskWorkoutLibApi::localTocloud();
    }
    std::optional<platform::Data> mergeCloudfile(const std::optional<platform::Data>& cloudData) override {
        step("merge");
        bool wait = false;
        {
            // The lock covers just the decision and the counter. Keeping it across hold.wait()
            // would block recordedSteps() and step(), and the test could not look at the steps
            // while the merge is held.
            std::lock_guard lock(mutex);
            wait = holdFirstMerge && merges == 0;
            ++merges;
        }
        if (wait) {
            entered.signal();
            hold.wait();
        }
        auto merged = VeskWorkoutLibApi::mergeCloudfile(cloudData);
        // Written after the real merge, so that it replaces any value the merge has set.
        if (reportedChange) WVSyncHandeler::shareHandeler().setIsDataChanged(*reportedChange);
        step("merged");
        return merged;
    }
    void showToastWithType(std::string text, int64_t type, platform::ViewControllerPtr) override {
        std::lock_guard lock(mutex);
        toasts.emplace_back(std::move(text), type);
    }
    void iCloudNotAvailable() override { step("iCloud help"); }
    void hideHUB() override { ++hubsHidden; }
    // Atomic because it is raised without the mutex, possibly from another thread than the one
    // that reads it.
    std::atomic<int> hubsHidden{0};
    // Hands out a copy taken under the lock, so the caller can compare it while background work
    // goes on adding steps.
    std::vector<std::string> recordedSteps() {
        std::lock_guard lock(mutex);
        return steps;
    }
};

class WVSyncEngineTest : public VeskAppUiFixture {
protected:
    // The singletons are reset before the recording host is installed and the configuration
    // loaded, so no later reset wipes either. Observers are added last, which keeps notices of the
    // set-up out of the counts.
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        VeskDataManager::resetForTesting();
        platform::CloudAuth::resetForTesting();
        CloudStorage::resetForTesting();
        platform::RemoteConfig::resetForTesting();
        WVRemoteManager::resetForTesting();
        platform::URLOpener::resetForTesting();
        WVSyncConfig::resetForTesting();
        WVSyncManager::resetForTesting();
        Engine::resetForTesting();
        host_ = std::make_shared<RecordingHost>();
        WVSyncManager::shareManager().setDelegate(host_);
        WVSyncManager::shareManager().loadConfig({});
        // Background blocks run inline by default, so a drain() is enough to carry a sync forward.
        // Tests that need real concurrency turn this off for themselves.
        DispatchQueue::setInlineForTesting(true);
        for (const char* name : {kDataSyncActionStartNotification, kSyncDoneNotification, kIsNewUserNotification}) {
            tokens_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                name, [this, name](const platform::Notification& n) {
                    std::lock_guard lock(noticesMutex_);
                    notices_.push_back(name);
                    // Keeps the payload of the new-user notice in order of arrival: true after a
                    // first backup, false after an existing backup was merged. An empty optional
                    // stands for a notice without a readable flag.
                    if (std::string(name) == kIsNewUserNotification) newUser_.push_back(VeskNotificationNumber::boolOf(n));
                }));
        }
        // The newer-backup notice is presented on this controller, and shownNotice() looks for it
        // there.
        platform::setRootViewController(window(), std::make_shared<platform::ViewController>());
    }
    void TearDown() override {
        // Queued blocks run while the engine, host and observers still exist. The observers
        // capture this, so they are removed next, before the singletons are reset.
        drain();
        for (const auto& token : tokens_) platform::NotificationCenter::defaultCenter().removeObserver(token);
        Engine::resetForTesting();
        WVSyncManager::resetForTesting();
        WVSyncConfig::resetForTesting();
        WVRemoteManager::resetForTesting();
        platform::RemoteConfig::resetForTesting();
        CloudStorage::resetForTesting();
        platform::CloudAuth::resetForTesting();
        VeskDataManager::resetForTesting();
        VeskAppUiFixture::TearDown();
    }

    static Engine& engine() { return Engine::shareHandeler(); }
    static WVSyncConfig& config() { return *WVSyncConfig::config(); }
    static platform::Database& db() { return VeskDataManager::sharedInstance().globalHelper(); }

    // Signs an account in with the cloud service and stores the login type; its user id.
    std::string signIn(uint64_t loginType = WVSyncConfig::kLoginGoogle, const std::string& account = "g-1") {
        std::string uid = signInGoogleCloudAccount(account, [this] { drain(); });
        // The cloud user comes from a Google credential whatever type is passed; an Apple case
        // differs just by the login type stored here.
        config().setLoginType(loginType);
        return uid;
    }

    static void saveRecord(int64_t timeStamp, const std::string& title) {
        VeskWorkoutRecordModel record;
        record.timeStamp = timeStamp;
        record.title = title;
        record.updateTime = 1;
        ASSERT_TRUE(db().save(record));
    }
    // Sorted by time stamp, so expected lists do not depend on the order in which a merge inserted
    // the rows.
    static std::vector<int64_t> recordStamps() {
        std::vector<int64_t> stamps;
        for (const auto& r : db().search<VeskWorkoutRecordModel>({}, "timeStamp ASC")) stamps.push_back(r.timeStamp);
        return stamps;
    }

    // One run of the cloud-storage road to its end; the results its block received.
    std::vector<int64_t> sync() {
        // Shared with the block, because a sync that timed out may still hold it after this
        // function has returned; a reference to a local would dangle. Two entries would mean that
        // the block ran twice.
        auto results = std::make_shared<std::vector<int64_t>>();
        engine().syncWithFirebaseStorageWithcompletionHandler([results](int64_t r) { results->push_back(r); });
        drain();
        drain();
        return *results;
    }

    // Maps a cloud path to the file behind it. Tests read, plant and rewrite objects through it
    // without adding entries to the storage's call log, which callsOf() counts.
    std::string objectFile(const std::string& path) const {
        return (std::filesystem::path(CloudStorage::folder()) / "objects" / path).string();
    }
    std::string backupObject(const std::string& uid) const { return objectFile("user_data/" + uid + "/user_data.zip"); }

    static size_t callsOf(Op op, const std::string& suffix = "") {
        size_t n = 0;
        for (const auto& call : CloudStorage::storage().calls()) {
            // The size test guards the subtraction below: for a path shorter than the suffix it
            // would wrap around and compare() would throw. An empty suffix matches every call of
            // the operation.
            if (call.operation == op && call.path.size() >= suffix.size() &&
                call.path.compare(call.path.size() - suffix.size(), suffix.size(), suffix) == 0)
                ++n;
        }
        return n;
    }

    size_t count(const std::string& name) {
        std::lock_guard lock(noticesMutex_);
        return static_cast<size_t>(std::count(notices_.begin(), notices_.end(), name));
    }

    // A cloud backup holding one record the device does not have: the record synced, then removed here.
    void backupWithACloudOnlyRecord(const std::string& uid) {
        // Leaves record 5000 in the cloud and record 6000 on the device, so a merge has to give
        // 5000 and 6000, and a sync that stores nothing leaves 6000 alone.
        saveRecord(5000, "Only in the cloud");
        ASSERT_EQ(sync(), std::vector<int64_t>{Engine::kResultUploaded});
        ASSERT_TRUE(platform::FileManager::isFile(backupObject(uid)));
        auto stored = db().searchSingle<VeskWorkoutRecordModel>(platform::Dict{{"timeStamp", 5000}});
        ASSERT_TRUE(stored);
        ASSERT_TRUE(db().remove(*stored));
        saveRecord(6000, "Only here");
        std::lock_guard lock(noticesMutex_);
        // Notices of this preparing sync are dropped so that a test counts its own from zero. The
        // storage's call log is kept, so upload counts still include this first backup.
        notices_.clear();
        newUser_.clear();
    }

    // The cloud's version object names a version above the running app's; the remote switch is on when
    // asked (else the launch has no remote values, and the switch reads off).
    void newerBackupVersion(const std::string& uid, bool tipSwitch) {
        // Planted straight into the file behind the object, so it adds no upload to the call log.
        // A sync that uploads its own version file overwrites it, and a test that needs it again
        // has to plant it again.
        ASSERT_TRUE(platform::FileManager::writeText(
            objectFile("user_data/" + uid + "/version.txt"),
            platform::Json::toText(platform::Value(platform::Dict{{"versionName", "99.0.0"}, {"os", "iOS"}}))));
        if (!tipSwitch) return;
        // The server value has to be in place before initRemoteConfig() fetches, and the drain
        // lets the fetch finish; the assertion then makes sure that the switch really reads on.
        platform::RemoteConfig::remoteConfig().setServerValues(platform::Dict{{"ios_sync_tip_show", "true"}});
        WVRemoteManager::shareRemoteManger().initRemoteConfig({});
        drain();
        ASSERT_TRUE(WVRemoteManager::shareRemoteManger().getDataSyncTipShow());
    }

    std::shared_ptr<VeskSyncAlertController> shownNotice() {
        // Null when nothing is presented and also when some other kind of controller is, so a test
        // can use it both to wait for the notice and to prove its absence.
        auto top = platform::rootViewController(*window());
        return top ? std::dynamic_pointer_cast<VeskSyncAlertController>(top->presentedViewController()) : nullptr;
    }

    std::shared_ptr<RecordingHost> host_;
    std::vector<platform::NotificationToken> tokens_;
    std::mutex noticesMutex_;
    std::vector<std::string> notices_;
    std::vector<std::optional<bool>> newUser_;
};

// ---- State

TEST_F(WVSyncEngineTest, TheEndOfASyncToastsThenPostsSyncDoneOnALaterTurn) {
    signIn();
    engine().setIsSyncing(true);
    drain();
    EXPECT_EQ(count(kSyncDoneNotification), 0u) << "a start posts nothing";
    EXPECT_TRUE(host_->toasts.empty());

    engine().setSyncSuccess(true);
    engine().setIsSyncing(false);
    EXPECT_EQ(count(kSyncDoneNotification), 0u) << "not before the next turn";
    drain();
    EXPECT_EQ(count(kSyncDoneNotification), 1u);
    ASSERT_EQ(host_->toasts.size(), 1u);
    EXPECT_EQ(host_->toasts[0].second, 0) << "the success toast";

    // Hidden toasts: the notice alone.
    engine().setHideSyncToast(true);
    // The flag is already false at this point and the setter still announces an end, so the notice
    // does not hang on a change from true to false.
    engine().setIsSyncing(false);
    drain();
    EXPECT_EQ(count(kSyncDoneNotification), 2u);
    EXPECT_EQ(host_->toasts.size(), 1u);
}

TEST_F(WVSyncEngineTest, SettingTheStateSilentlyPostsNothingAndTheRoadStillEndsTheSync) {
    signIn();
    // Keeps the first request unanswered, so that the state can be reset while the sync is still
    // on its way.
    CloudStorage::storage().setLatency(2);
    std::vector<int64_t> results;
    engine().syncWithFirebaseStorageWithcompletionHandler([&](int64_t r) { results.push_back(r); });
    engine().setSyncSuccess(true);
    // Clears both the running and the success flag without a notice. The request goes on, and its
    // end below sets success again and posts as usual.
    engine().setSyncAndStateSliently();
    drain();
    EXPECT_FALSE(engine().isSyncing());
    EXPECT_FALSE(engine().SyncSuccess());
    EXPECT_EQ(count(kSyncDoneNotification), 0u);

    advance(5);
    drain();
    EXPECT_EQ(results, std::vector<int64_t>{Engine::kResultUploaded});
    EXPECT_EQ(count(kSyncDoneNotification), 1u);
    EXPECT_TRUE(engine().SyncSuccess());
}

struct PersonCase {
    const char* name;
    uint64_t loginType;
    bool signedIn;
    enum Scenario { Uploads, NoticeCancelled, UploadFails } scenario;
    // Expected value of the engine's switch after the run, not a setting made beforehand.
    bool hideSyncToast;
    // Whether the start notice is expected. It is false for an Apple login without a cloud user,
    // where the action ends before a sync begins.
    bool started;
};

class WVSyncPersonStarts : public WVSyncEngineTest, public ::testing::WithParamInterface<PersonCase> {};

// The same answer has a different effect by login type: cancelling the notice leaves the toast
// hidden for Google but not for Apple, while a failing Apple upload hides it. An Apple login
// without a cloud user hides it as well.
TEST_P(WVSyncPersonStarts, TheToastSwitchFollowsTheLoginTypeAndTheResult) {
    const auto c = GetParam();
    std::string uid;
    if (c.signedIn) {
        uid = signIn(c.loginType);
    } else {
        config().setLoginType(c.loginType);
    }
    if (c.scenario == PersonCase::NoticeCancelled) {
        backupWithACloudOnlyRecord(uid);
        newerBackupVersion(uid, true);
    }
    if (c.scenario == PersonCase::UploadFails) {
        // Scripted answers are used up in the order of the requests: the download finds no backup,
        // the version file goes through, and the upload of the backup fails. Adding or moving a
        // request on this road shifts them.
        CloudStorage::storage().scriptObjectNotFound();
        CloudStorage::storage().scriptNextCall({});  // the version file
        CloudStorage::storage().scriptNextCall({platform::Error("CloudStorageErrorDomain", -13000, "offline")});
    }
    engine().dataSyncAction();
    drain();
    drain();
    if (c.scenario == PersonCase::NoticeCancelled) {
        auto notice = shownNotice();
        ASSERT_TRUE(notice);
        ASSERT_TRUE(touch(driver(), *notice, "syncNotice.backdrop"));
        // The notice runs its closure after it has been dismissed, so the clock has to pass the
        // animation before the sync can end.
        advance(1);
        drain();
    }
    EXPECT_EQ(engine().hideSyncToast(), c.hideSyncToast);
    EXPECT_EQ(count(kDataSyncActionStartNotification), c.started ? 1u : 0u);
    EXPECT_FALSE(engine().isSyncing());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WVSyncPersonStarts,
    ::testing::Values(PersonCase{"GoogleUploads", WVSyncConfig::kLoginGoogle, true, PersonCase::Uploads, false, true},
                      PersonCase{"GoogleCancelsTheNotice", WVSyncConfig::kLoginGoogle, true, PersonCase::NoticeCancelled,
                                 true, true},
                      PersonCase{"AppleCancelsTheNotice", WVSyncConfig::kLoginApple, true, PersonCase::NoticeCancelled,
                                 false, true},
                      PersonCase{"AppleUploadFails", WVSyncConfig::kLoginApple, true, PersonCase::UploadFails, true, true},
                      PersonCase{"AppleWithoutCloudUser", WVSyncConfig::kLoginApple, false, PersonCase::Uploads, true,
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WVSyncEngineTest, EverySuccessfulSyncAddsTheAccountAgain) {
    const std::string uid = signIn();
    EXPECT_FALSE(engine().judgeSync());
    ASSERT_EQ(sync(), std::vector<int64_t>{Engine::kResultUploaded});
    ASSERT_EQ(sync(), std::vector<int64_t>{Engine::kResultUploaded});
    auto stored = platform::UserDefaults::standardUserDefaults().objectForKey(Engine::kSyncedAccountsKey);
    ASSERT_TRUE(stored.asArray());
    // Two syncs leave the id in the list twice, as adding does not look for an earlier entry. Code
    // that reads this key has to expect duplicates.
    EXPECT_EQ(*stored.asArray(), (platform::Array{platform::Value(uid), platform::Value(uid)}));
    EXPECT_TRUE(engine().judgeSync());
    EXPECT_TRUE(config().getSyncDate());
}

TEST_F(WVSyncEngineTest, SigningOutForgetsTheCurrentUser) {
    engine().setCurrentUserID("google-user");
    config().setLoginType(WVSyncConfig::kLoginGoogle);
    EXPECT_EQ(engine().currentUserID(), "google-user");
    // Storing the type "none" reaches beyond the defaults and empties the engine's current user,
    // so an id cannot carry over into the next sign-in.
    config().setLoginType(WVSyncConfig::kLoginNone);
    EXPECT_EQ(engine().currentUserID(), "");
}

// ---- The road

TEST_F(WVSyncEngineTest, AFirstAccountWithoutBackupUploadsTheLocalDataAsTheFirstBackup) {
    const std::string uid = signIn();
    config().setCacheUserNickName("GoogleUser");
    saveRecord(5000, "First");
    // An earlier account's download is still in Documents: it must not be merged.
    const std::string leftover = VeskFileManager::documentPath() + "/cloudDataFile";
    ASSERT_TRUE(platform::FileManager::writeText(leftover, "an older account's backup"));

    // The leftover text is no archive, and a backup that is no archive fails the sync. The
    // uploaded result therefore shows that the file was passed over.
    EXPECT_EQ(sync(), std::vector<int64_t>{Engine::kResultUploaded});
    // The name proposed at sign-in waits in the cache field and becomes the user's nickname once
    // the account proves to be new.
    EXPECT_EQ(config().getUserNickName(), "GoogleUser");
    EXPECT_TRUE(platform::FileManager::isFile(backupObject(uid)));
    EXPECT_EQ(newUser_, (std::vector<std::optional<bool>>{true}));
    EXPECT_EQ(callsOf(Op::PutFile, "/version.txt"), 1u);
    // A Write call is a download into a local file, so this counts how often the version object
    // was read, while PutFile counts its uploads.
    EXPECT_EQ(callsOf(Op::Write, "/version.txt"), 0u) << "the remote switch is off";
    EXPECT_EQ(count(kSyncDoneNotification), 1u);
    EXPECT_TRUE(engine().SyncSuccess());
    EXPECT_EQ(recordStamps(), std::vector<int64_t>{5000});
}

TEST_F(WVSyncEngineTest, ABackupIsMergedStoredAndUploadedWithTheVersionFileOnlyWhenDataChanged) {
    const std::string uid = signIn();
    backupWithACloudOnlyRecord(uid);
    EXPECT_EQ(sync(), std::vector<int64_t>{Engine::kResultUploaded});
    EXPECT_EQ(recordStamps(), (std::vector<int64_t>{5000, 6000}));
    // False although this is a fresh start for the test: a backup was found, so the account is not
    // new.
    EXPECT_EQ(newUser_, (std::vector<std::optional<bool>>{false}));
    EXPECT_EQ(callsOf(Op::Write, "/version.txt"), 0u);
    EXPECT_EQ(callsOf(Op::PutFile, "/version.txt"), 2u) << "the first backup's and this changed one's";

    // The backup itself is still uploaded in this run, as the result shows; just the version file
    // depends on the changed flag. Its count therefore stays at 2.
    host_->reportedChange = false;
    EXPECT_EQ(sync(), std::vector<int64_t>{Engine::kResultUploaded});
    EXPECT_EQ(callsOf(Op::PutFile, "/version.txt"), 2u) << "nothing changed";
}

TEST_F(WVSyncEngineTest, ASecondStartWhileOneRunsDoesNothing) {
    signIn();
    // The latency keeps the first sync in flight while the second call arrives.
    CloudStorage::storage().setLatency(3);
    std::vector<int64_t> first, second;
    engine().syncWithFirebaseStorageWithcompletionHandler([&](int64_t r) { first.push_back(r); });
    engine().syncWithFirebaseStorageWithcompletionHandler([&](int64_t r) { second.push_back(r); });
    advance(10);
    drain();
    EXPECT_EQ(first, std::vector<int64_t>{Engine::kResultUploaded});
    // The second block is dropped without a call, so a caller on this road cannot count on hearing
    // back. The iCloud road differs and runs the block of a second start at once.
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(count(kDataSyncActionStartNotification), 1u);
    EXPECT_EQ(count(kSyncDoneNotification), 1u);
}

TEST_F(WVSyncEngineTest, ADownloadErrorOtherThanNotFoundFailsTheSync) {
    signIn();
    saveRecord(5000, "Kept");
    // Meets the first request, the download. A missing object leads to a first backup, but any
    // such reading of another error would upload local data over a backup that may exist.
    CloudStorage::storage().scriptNextCall({platform::Error("CloudStorageErrorDomain", -13020, "unauthorised")});
    EXPECT_EQ(sync(), std::vector<int64_t>{Engine::kResultFailed});
    EXPECT_FALSE(engine().SyncSuccess());
    EXPECT_EQ(callsOf(Op::PutData), 0u);
    EXPECT_TRUE(host_->recordedSteps().empty()) << "nothing was exported or merged";
    EXPECT_EQ(count(kSyncDoneNotification), 1u);
}

struct HostileCase {
    const char* name;
    // A std::string rather than a C string, because the truncated archive contains zero bytes; its
    // row passes the length 8 so that they are kept.
    std::string bytes;
};

class WVSyncHostileBackup : public WVSyncEngineTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(WVSyncHostileBackup, FailsWithoutStoringOrUploadingAndLeavesTheCloudObject) {
    const std::string uid = signIn();
    saveRecord(5000, "Here");
    ASSERT_TRUE(platform::FileManager::writeText(backupObject(uid), GetParam().bytes));
    EXPECT_EQ(sync(), std::vector<int64_t>{Engine::kResultFailed});
    EXPECT_FALSE(engine().SyncSuccess());
    // The bytes are compared as well as the call counts, which shows that the object is untouched
    // whichever operation might have written it.
    EXPECT_EQ(platform::FileManager::readText(backupObject(uid)), GetParam().bytes);
    EXPECT_EQ(callsOf(Op::PutData), 0u);
    EXPECT_EQ(callsOf(Op::PutFile), 0u);
    // The local record has survived, so a failed unpack must not clear or replace what the device
    // holds.
    EXPECT_EQ(recordStamps(), std::vector<int64_t>{5000});
    EXPECT_TRUE(newUser_.empty());
}

INSTANTIATE_TEST_SUITE_P(Archives, WVSyncHostileBackup,
                         ::testing::Values(HostileCase{"NoZip", "not a zip at all"},
                                           HostileCase{"TruncatedZip", std::string("PK\x03\x04\x14\x00\x00\x00", 8)}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two devices of one account on one cloud folder: each sandbox with its own defaults, database and
// signed-in cloud user.
class WVSyncTwoDevices : public WVSyncEngineTest, public ::testing::WithParamInterface<uint64_t> {
protected:
    void TearDown() override {
        WVSyncEngineTest::TearDown();
        // Comes after the base tear-down, whose drain may still run blocks that use the document
        // store.
        platform::DocumentSync::resetForTesting();
    }
    // One sync of the road of the login type: whether it succeeded.
    bool syncOnce() {
        // The two roads report differently: cloud storage hands a result to its block, while the
        // iCloud block carries none. There, success is read from the engine, and the block has to
        // have run exactly once.
        if (GetParam() != WVSyncConfig::kLoginICloud) return sync() == std::vector<int64_t>{Engine::kResultUploaded};
        int ends = 0;
        engine().syncWithiCloudWithcompletionHandler([&] { ++ends; });
        drain();
        drain();
        return ends == 1 && engine().SyncSuccess();
    }
    struct Device {
        // Declared before the sandbox because the sandbox's initialiser uses its path.
        testsupport::TempSandbox folder;
        std::shared_ptr<const platform::Sandbox> sandbox = std::make_shared<const platform::Sandbox>(folder.path().string());
    };
    // Turns the process into the other device. Pending blocks are drained first, while the former
    // sandbox is still current; then the sandbox changes, and the defaults, database and cloud
    // session are reset so that they are taken from the new one.
    void use(Device& device) {
        drain();
        ASSERT_TRUE(platform::Sandbox::setCurrent(device.sandbox));
        // Set after the sandbox has changed and to the same folder for both devices, which is what
        // makes them meet in one cloud.
        CloudStorage::setFolder(cloud_.path().string());
        platform::UserDefaults::resetStandardForTesting(device.sandbox->preferencesPath());
        VeskDataManager::resetForTesting();
        platform::CloudAuth::resetForTesting();
        setAppLanguage("en");
        // A device that comes back may still have its cloud session, so it signs in just when
        // there is none. Both use the default account and therefore share one backup.
        if (!platform::CloudAuth::auth().currentUser()) signIn(GetParam());
    }
    // Takes the update time as an argument, unlike the base helper, which stores 1. The test needs
    // different times to say which edit of the same record is newer.
    static void saveRecord(int64_t timeStamp, const std::string& title, int64_t updateTime) {
        VeskWorkoutRecordModel record;
        record.timeStamp = timeStamp;
        record.title = title;
        record.updateTime = updateTime;
        ASSERT_TRUE(db().save(record));
    }
    // Joins the stamp with the title, so the comparison covers which records exist and also whose
    // edit of a shared record won.
    static std::vector<std::string> titles() {
        std::vector<std::string> all;
        for (const auto& r : db().search<VeskWorkoutRecordModel>({}, "timeStamp ASC"))
            all.push_back(std::to_string(r.timeStamp) + " " + r.title.value_or(""));
        return all;
    }
    testsupport::SharedCloudFolder cloud_;
    Device a_, b_;
};

// A uploads 1000 and its edit of 3000 with update time 5. B brings 2000 and its own 3000 with time
// 9; since 9 beats 5, B's title wins. A learns of both changes on its second sync.
TEST_P(WVSyncTwoDevices, AfterASyncOnEachAndAnotherOnTheFirstBothHoldTheUnionByTheRules) {
    use(a_);
    saveRecord(1000, "A's workout", 1);
    saveRecord(3000, "Edited on A first", 5);
    ASSERT_TRUE(syncOnce());

    use(b_);
    saveRecord(2000, "B's workout", 1);
    saveRecord(3000, "Edited on B later", 9);
    ASSERT_TRUE(syncOnce());
    const std::vector<std::string> together{"1000 A's workout", "2000 B's workout", "3000 Edited on B later"};
    EXPECT_EQ(titles(), together);

    use(a_);
    ASSERT_TRUE(syncOnce());
    EXPECT_EQ(titles(), together);
    // B is looked at again without a sync: what it stored earlier already was the union, and A's
    // second sync has nothing to add to it.
    use(b_);
    EXPECT_EQ(titles(), together);
}

INSTANTIATE_TEST_SUITE_P(Roads, WVSyncTwoDevices,
                         ::testing::Values(WVSyncConfig::kLoginGoogle, WVSyncConfig::kLoginICloud),
                         [](const auto& info) { return info.param == WVSyncConfig::kLoginICloud ? "ICloud" : "Google"; });

// ---- The notice

struct NoticeCase {
    const char* name;
    const char* button;  // the accessibility id tapped
    // Value handed to the block: 10 when the person updates or cancels, 1 when the person
    // continues and the backup is uploaded.
    int64_t result;
    // Whether the merged data reaches the device. The records, the weight, the photo and the
    // upload are all checked against this one flag.
    bool stored;
    // Expected for both the toast switch and the hide status. Just the cancel sets them; leaving
    // for the store page does not.
    bool hidden;
};

class WVSyncNoticeAnswers : public WVSyncEngineTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(WVSyncNoticeAnswers, EachAnswerEndsTheSyncItsWay) {
    const auto c = GetParam();
    const std::string uid = signIn();
    // The backup also holds a body weight this device has lost since, and a custom exercise changed there last.
    auto user = VeskDataManager::getUser();
    ASSERT_TRUE(user);
    // The braces with int64_t make this a 64-bit product: 86,400,000 times 19,000 is
    // 1,641,600,000,000, far beyond the range of a 32-bit int.
    user->weightInfos = {{int64_t{86'400'000} * 19'000, 1, 150}};
    ASSERT_TRUE(VeskDataManager::updateUseInfo(*user));
    std::vector<uint8_t> rgba(8 * 8 * 4, 200);
    VeskCustomExerciseModel custom;
    custom.ID = 11;
    // Higher than the 1 stored on the device further down, so the cloud's row with the photo
    // counts as the later change and wins the merge.
    custom.updateTime = 2;
    custom.headerImageBase64Str = WVSyncTool::UIImageToBase64Str(platform::Image::fromRGBA(8, 8, rgba.data()));
    ASSERT_TRUE(db().save(custom));
    backupWithACloudOnlyRecord(uid);
    // Read again after the backup, so that just the weights are taken out and nothing the sync
    // stored in the user is written back in an older state.
    user = VeskDataManager::getUser();
    user->weightInfos.clear();
    ASSERT_TRUE(VeskDataManager::updateUseInfo(*user));
    // Weights have a table of their own besides the list in the user. Both are emptied, so a row
    // found at the end must come from the backup.
    ASSERT_TRUE(db().dropTable<KRWeightModel>());
    // Makes the device's row older than the backup's and takes its photo away. The assertion below
    // confirms that no photo is left before the sync starts.
    custom.updateTime = 1;
    custom.headerImageBase64Str.reset();
    ASSERT_TRUE(db().save(custom));
    ASSERT_FALSE(VeskDataManager::getCustomExerciseHeaderImageWithActionID(11));
    newerBackupVersion(uid, true);
    // The preparing backup has already uploaded once; the difference to this number is what the
    // answer itself caused.
    const size_t uploadsBefore = callsOf(Op::PutData);
    std::vector<int64_t> results;
    engine().syncWithFirebaseStorageWithcompletionHandler([&](int64_t r) { results.push_back(r); });
    drain();
    drain();
    auto notice = shownNotice();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(results.empty()) << "the person decides first";
    // The merge has already run by now, yet the device still shows its old data. Storing waits for
    // the answer, and so do the weight and the photo checked below.
    EXPECT_EQ(recordStamps(), std::vector<int64_t>{6000});
    EXPECT_EQ(db().count<KRWeightModel>(), 0) << "the merge stores no weight";
    EXPECT_FALSE(VeskDataManager::getCustomExerciseHeaderImageWithActionID(11)) << "the merge writes no photo";

    ASSERT_TRUE(touch(driver(), *notice, c.button));
    advance(1);
    drain();
    drain();
    EXPECT_FALSE(shownNotice());
    EXPECT_EQ(results, std::vector<int64_t>{c.result});
    EXPECT_EQ(recordStamps(), c.stored ? (std::vector<int64_t>{5000, 6000}) : (std::vector<int64_t>{6000}));
    EXPECT_EQ(db().count<KRWeightModel>(), c.stored ? 1 : 0);
    EXPECT_EQ(VeskDataManager::getCustomExerciseHeaderImageWithActionID(11) != nullptr, c.stored);
    EXPECT_EQ(callsOf(Op::PutData) - uploadsBefore, c.stored ? 1u : 0u);
    EXPECT_EQ(engine().hideSyncToast(), c.hidden);
    EXPECT_EQ(engine().isHideStatus(), c.hidden);
    // Every answer ends the sync with one notice, the ones that store nothing included; a listener
    // waiting for the end is not left hanging.
    EXPECT_EQ(count(kSyncDoneNotification), 1u);
    const auto opened = platform::URLOpener::openedURLs();
    if (std::string(c.name) == "Update") {
        // Checked before the element is read. Leaving for an update opens the store page once, and
        // the other answers open nothing.
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], VeskWorkoutLibApi::deploymentSetting(VeskWorkoutLibApi::kStorePageAddressKey));
    } else {
        EXPECT_TRUE(opened.empty());
    }
    if (c.stored) {
        EXPECT_GE(callsOf(Op::PutFile, "/version.txt"), 2u) << "the version file goes with a continue";
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, WVSyncNoticeAnswers,
                         ::testing::Values(NoticeCase{"Update", "syncNotice.update", 10, false, false},
                                           NoticeCase{"Cancel", "syncNotice.backdrop", 10, false, true},
                                           NoticeCase{"Continue", "syncNotice.continue", 1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WVSyncEngineTest, ANewerBackupAsksOnlyWhenTheSwitchIsOnAndTheMergeChangedData) {
    const std::string uid = signIn();
    backupWithACloudOnlyRecord(uid);
    newerBackupVersion(uid, false);
    EXPECT_EQ(sync(), std::vector<int64_t>{Engine::kResultUploaded}) << "switch off";
    EXPECT_FALSE(shownNotice());

    // The sync above changed data and therefore uploaded a version file of its own, so the higher
    // version has to be planted again. With the switch on it is read this time, but an unchanged
    // merge still asks nothing.
    newerBackupVersion(uid, true);
    host_->reportedChange = false;
    EXPECT_EQ(sync(), std::vector<int64_t>{Engine::kResultUploaded}) << "nothing changed";
    EXPECT_FALSE(shownNotice());
    EXPECT_EQ(callsOf(Op::Write, "/version.txt"), 1u) << "read only with the switch on";
}

// ---- The time-out and the work lock

TEST_F(WVSyncEngineTest, ATimedOutDownloadFailsOnceAndItsLateAnswerDoesNothing) {
    signIn();
    saveRecord(5000, "Here");
    std::vector<int64_t> results;
    // Answers without an error, but 200 on the manual clock after the request, which is later than
    // the time-out. The download thus succeeds for a sync that has already ended.
    CloudStorage::storage().scriptNextCall({std::nullopt, 200});
    engine().syncWithFirebaseStorageWithcompletionHandler([&](int64_t r) { results.push_back(r); });
    advance(Engine::kCloudStorageTimeOut);
    drain();
    EXPECT_FALSE(engine().isSyncing());
    EXPECT_FALSE(engine().SyncSuccess());
    EXPECT_EQ(count(kSyncDoneNotification), 1u);

    // Gives the late answer its turn. It must neither start the merge nor upload, and the number
    // of end notices stays at one.
    advance(100);
    drain();
    EXPECT_TRUE(host_->recordedSteps().empty()) << "no export, merge or restore";
    EXPECT_EQ(callsOf(Op::PutData), 0u);
    EXPECT_EQ(count(kSyncDoneNotification), 1u);
    // A sync that times out ends by its notice alone and its block does not run. Callers that wait
    // for the block have to watch the notice as well.
    EXPECT_TRUE(results.empty());
}

TEST_F(WVSyncEngineTest, ATimedOutUploadFailsOnceAndItsLateCompletionIsNotReported) {
    signIn();
    std::vector<int64_t> results;
    // Three answers in the order of the requests: no backup, the version file accepted, and then a
    // backup upload that completes long after the time-out.
    CloudStorage::storage().scriptObjectNotFound();
    CloudStorage::storage().scriptNextCall({});  // the version file
    CloudStorage::storage().scriptNextCall({std::nullopt, 200});
    engine().syncWithFirebaseStorageWithcompletionHandler([&](int64_t r) { results.push_back(r); });
    drain();
    advance(Engine::kCloudStorageTimeOut);
    drain();
    EXPECT_EQ(count(kSyncDoneNotification), 1u);
    EXPECT_FALSE(engine().SyncSuccess());

    advance(100);
    drain();
    EXPECT_EQ(count(kSyncDoneNotification), 1u) << "no second end";
    EXPECT_TRUE(results.empty());
    // The late upload went through, yet neither the account list nor the sync date records it: the
    // person was told that this sync failed, and the stored state agrees.
    EXPECT_FALSE(platform::UserDefaults::standardUserDefaults().hasKey(Engine::kSyncedAccountsKey));
    EXPECT_FALSE(config().getSyncDate());
}

TEST_F(WVSyncEngineTest, ASyncStartedAfterATimeOutWaitsForTheLateAttemptToLeaveTheSyncRoot) {
    // Real threads are needed: run inline, the held merge would block the test's own thread before
    // it could signal.
    DispatchQueue::setInlineForTesting(false);
    signIn();
    saveRecord(5000, "Here");
    host_->holdFirstMerge = true;
    std::vector<int64_t> first, second;
    engine().syncWithFirebaseStorageWithcompletionHandler([&](int64_t r) { first.push_back(r); });
    drain();
    // The wait has a limit, so a first attempt that does not reach the merge fails the test
    // instead of hanging it.
    ASSERT_TRUE(host_->entered.wait(10)) << "the first attempt merges";
    advance(Engine::kCloudStorageTimeOut);
    drain();
    EXPECT_EQ(count(kSyncDoneNotification), 1u);

    engine().syncWithFirebaseStorageWithcompletionHandler([&](int64_t r) { second.push_back(r); });
    drain();
    // Real time, because the manual clock does not move background threads. It gives the second
    // attempt a chance to run on if nothing held it back.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(host_->recordedSteps(), (std::vector<std::string>{"export", "merge"})) << "the second waits";

    host_->hold.signal();
    // Polls with a real limit of 20 seconds. Each round drains the main queue, as the second sync
    // needs main-queue turns between its background steps.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (second.empty() && std::chrono::steady_clock::now() < until) {
        drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(second, std::vector<int64_t>{Engine::kResultUploaded});
    EXPECT_TRUE(first.empty());
    // The first attempt leaves its merge before the second one exports, so the two do not mix in
    // the folder they share. After "merged" the first goes no further.
    EXPECT_EQ(host_->recordedSteps(), (std::vector<std::string>{"export", "merge", "merged", "export", "merge", "merged"}));
    // One end for the first attempt's time-out and one for the second's success; the released
    // first attempt adds none.
    EXPECT_EQ(count(kSyncDoneNotification), 2u);
    EXPECT_EQ(newUser_, (std::vector<std::optional<bool>>{true})) << "only the second attempt stored its data";
    // The photo sync of the second attempt finishes before the store goes away.
    EXPECT_TRUE(testsupport::runMainLoopUntilQuiet());
}

// ---- Clearing

TEST_F(WVSyncEngineTest, ClearingDeletesTheBackupAndTheVersionObjectThenTellsTheLogOut) {
    const std::string uid = signIn();
    // A sync first, because it creates both the backup and the version object that the clearing
    // has to remove.
    ASSERT_EQ(sync(), std::vector<int64_t>{Engine::kResultUploaded});
    size_t logouts = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kLogoutNotification, [&](const platform::Notification&) { ++logouts; });
    engine().clearCloudData();
    drain();
    drain();
    platform::NotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_FALSE(platform::FileManager::exists(backupObject(uid)));
    EXPECT_FALSE(platform::FileManager::exists(objectFile("user_data/" + uid + "/version.txt")));
    EXPECT_EQ(logouts, 1u);

    platform::CloudAuth::auth().signOut();
    engine().clearCloudData();
    drain();
    // Still the 2 deletions of the first clearing, one for each object. Without a cloud user there
    // is no path to clear, and no request goes out.
    EXPECT_EQ(callsOf(Op::Delete), 2u) << "signed out: nothing";
}

// ---- The iCloud road (one document of the container)

class WVSyncICloud : public WVSyncEngineTest {
protected:
    void SetUp() override {
        WVSyncEngineTest::SetUp();
        platform::DocumentSync::resetForTesting();
        // The type alone counts as signed in for iCloud; these tests run without a cloud user.
        config().setLoginType(WVSyncConfig::kLoginICloud);
    }
    void TearDown() override {
        WVSyncEngineTest::TearDown();
        // After the base tear-down for the same reason as with two devices: its last drain may
        // still touch the document store.
        platform::DocumentSync::resetForTesting();
    }
    std::string document() const {
        return (std::filesystem::path(CloudStorage::folder()) / "documents" / config().iCloudContainerId /
                config().iCloudBackupFileName)
            .string();
    }
    // Starts the road; the number of times its block ran so far is kept in ends_.
    void start() {
        // Counts in a member and not in a local, so a block that runs after a retry delay still
        // finds its counter.
        engine().syncWithiCloudWithcompletionHandler([this] { ++ends_; });
        drain();
        drain();
    }
    static size_t reads() {
        size_t n = 0;
        for (const auto& call : platform::DocumentSync::shared().calls()) n += call.operation == platform::DocumentSync::Operation::Read;
        return n;
    }
    // The document rewritten as a backup of a newer app version.
    void makeDocumentNewer() {
        // On this road the version travels inside the archive, so the document is unpacked, its
        // version.txt replaced and the folder packed again. Planting the cloud-storage version
        // object would have no effect here.
        const std::string dir = VeskFileManager::cachePath() + "/newer";
        ASSERT_TRUE(platform::ZipArchive::unzip(document(), dir));
        ASSERT_TRUE(platform::FileManager::writeText(
            dir + "/version.txt",
            platform::Json::toText(platform::Value(platform::Dict{{"versionName", "99.0.0"}, {"os", "iOS"}}))));
        ASSERT_TRUE(platform::ZipArchive::zipFolderContents(dir, document()));
        // The helper is used twice in one test, and the folder must not carry files of the first
        // round into the second archive.
        platform::FileManager::removeItem(dir);
    }
    int ends_ = 0;
};

TEST_F(WVSyncICloud, AnEmptyDocumentTakesTheLocalDataAsTheFirstBackup) {
    config().setCacheUserNickName("iCloudUser0307");
    saveRecord(5000, "First");
    start();
    EXPECT_EQ(ends_, 1);
    EXPECT_TRUE(engine().SyncSuccess());
    EXPECT_EQ(newUser_, (std::vector<std::optional<bool>>{true}));
    EXPECT_EQ(config().getUserNickName(), "iCloudUser0307");
    EXPECT_EQ(config().getAccountName(), "iCloud");
    EXPECT_TRUE(config().getSyncDate());
    EXPECT_TRUE(platform::FileManager::isFile(document()));
    EXPECT_EQ(count(kSyncDoneNotification), 1u);
}

TEST_F(WVSyncICloud, ABackupIsMergedSavedIntoTheDocumentAndThenStored) {
    saveRecord(5000, "Only in the cloud");
    start();
    ASSERT_TRUE(engine().SyncSuccess());
    auto stored = db().searchSingle<VeskWorkoutRecordModel>(platform::Dict{{"timeStamp", 5000}});
    ASSERT_TRUE(stored && db().remove(*stored));
    saveRecord(6000, "Only here");
    start();
    EXPECT_EQ(ends_, 2);
    EXPECT_TRUE(engine().SyncSuccess());
    EXPECT_EQ(recordStamps(), (std::vector<int64_t>{5000, 6000}));
    // The first run found an empty document and the second a backup, hence true and then false.
    EXPECT_EQ(newUser_, (std::vector<std::optional<bool>>{true, false}));
}

TEST_F(WVSyncICloud, ThreeFailedReadsAreTriedAgainThreeSecondsApartThenTheFourthRead) {
    // One read fails at the start and two more on the first two retries; the fourth succeeds.
    platform::DocumentSync::shared().failNextReads(3);
    start();
    for (int retry = 0; retry < 3; ++retry) {
        // The running flag drops during the pause, though no end notice is posted yet. Code that
        // takes a false flag for a finished sync would be wrong in these gaps.
        EXPECT_FALSE(engine().isSyncing()) << "between two reads no sync runs";
        EXPECT_EQ(count(kSyncDoneNotification), 0u);
        advance(Engine::kICloudRetryDelay);
        drain();
        drain();
    }
    EXPECT_EQ(reads(), 4u);
    // Each retry goes through the full start and posts its notice again, so there are 4 starts but
    // a single end.
    EXPECT_EQ(count(kDataSyncActionStartNotification), 4u);
    EXPECT_EQ(count(kSyncDoneNotification), 1u);
    EXPECT_TRUE(engine().SyncSuccess());
    // The retry counter is back at zero, so the next sync has its full number of attempts again.
    EXPECT_EQ(engine().tryTime(), 0);
    EXPECT_EQ(ends_, 1);
}

TEST_F(WVSyncICloud, FourFailedReadsFailTheSyncAboutNineSecondsLater) {
    platform::DocumentSync::shared().failNextReads(4);
    start();
    // Three pauses of 3 seconds put the last read at 9 seconds. At 8.9 the sync has not ended, and
    // 0.2 later, at 9.1, it has.
    advance(8.9);
    drain();
    EXPECT_EQ(count(kSyncDoneNotification), 0u);
    advance(0.2);
    drain();
    drain();
    EXPECT_EQ(reads(), 4u);
    EXPECT_EQ(count(kSyncDoneNotification), 1u);
    EXPECT_FALSE(engine().SyncSuccess());
    EXPECT_EQ(engine().tryTime(), 0);
    EXPECT_EQ(ends_, 1);
}

TEST_F(WVSyncICloud, UnavailableFailsTheSyncAndTheButtonShowsTheHelp) {
    platform::DocumentSync::shared().setAvailable(false);
    start();
    EXPECT_EQ(ends_, 1);
    EXPECT_FALSE(engine().SyncSuccess());
    EXPECT_EQ(count(kSyncDoneNotification), 1u);
    // An unavailable container fails at once: no read is tried, so none of the retry pauses apply.
    EXPECT_EQ(reads(), 0u);

    engine().dataSyncAction();
    drain();
    EXPECT_EQ(host_->recordedSteps(), std::vector<std::string>{"iCloud help"});
    EXPECT_TRUE(engine().hideSyncToast());
    // The one start belongs to the direct call above. The button's action stops at the help and
    // does not start a sync.
    EXPECT_EQ(count(kDataSyncActionStartNotification), 1u);
}

TEST_F(WVSyncICloud, AStartWhileOneRunsOnlyEndsItsBlockOrHidesTheOverlay) {
    platform::DocumentSync::shared().setLatency(2);
    engine().syncWithiCloudWithcompletionHandler([this] { ++ends_; });
    int second = 0;
    // While a sync runs, a second start calls its block at once so that its caller can go on. With
    // no block to call, the host is asked to hide its overlay instead.
    engine().syncWithiCloudWithcompletionHandler([&] { ++second; });
    engine().syncWithiCloudWithcompletionHandler({});
    EXPECT_EQ(second, 1);
    EXPECT_EQ(host_->hubsHidden, 1);
    // Latency 2 applies to the read and to the save in turn. The save is not requested until the
    // read's answer has been handled, so the clock moves in two steps with a drain between them.
    advance(3);  // the read
    drain();
    advance(3);  // the save
    drain();
    EXPECT_EQ(ends_, 1);
    EXPECT_EQ(count(kDataSyncActionStartNotification), 1u);
}

TEST_F(WVSyncICloud, ANewerBackupAsksOnlyWithTheRemoteSwitchOn) {
    saveRecord(5000, "Only in the cloud");
    start();
    auto stored = db().searchSingle<VeskWorkoutRecordModel>(platform::Dict{{"timeStamp", 5000}});
    ASSERT_TRUE(stored && db().remove(*stored));
    makeDocumentNewer();
    start();
    EXPECT_FALSE(shownNotice()) << "switch off";
    EXPECT_EQ(ends_, 2);

    // The sync above has brought the record back. It is removed again, since a merge that changes
    // nothing would not ask.
    ASSERT_TRUE(db().remove(*stored));
    makeDocumentNewer();
    // Called for the remote switch. The object it also plants under "unused" belongs to the
    // cloud-storage road and plays no part here.
    newerBackupVersion("unused", true);
    start();
    auto notice = shownNotice();
    ASSERT_TRUE(notice);
    // Still the 2 earlier runs: the block of this sync waits for the person's answer.
    EXPECT_EQ(ends_, 2);
    ASSERT_TRUE(touch(driver(), *notice, "syncNotice.backdrop"));
    advance(1);
    drain();
    EXPECT_EQ(ends_, 3);
    EXPECT_TRUE(engine().hideSyncToast());
    EXPECT_EQ(recordStamps(), std::vector<int64_t>{}) << "nothing stored";
}

TEST_F(WVSyncICloud, AFailedSaveStoresNothingInTheApp) {
    saveRecord(5000, "Only in the cloud");
    start();
    auto stored = db().searchSingle<VeskWorkoutRecordModel>(platform::Dict{{"timeStamp", 5000}});
    ASSERT_TRUE(stored && db().remove(*stored));
    const auto before = platform::FileManager::readData(document());
    platform::DocumentSync::shared().setLatency(1);
    engine().syncWithiCloudWithcompletionHandler([this] { ++ends_; });
    // The read is already under way when the container goes away, so the failure hits the save.
    // The merged record must not be stored then, or the device would hold data of a sync that
    // failed.
    platform::DocumentSync::shared().setAvailable(false);
    advance(2);
    drain();
    drain();
    EXPECT_EQ(ends_, 2);
    EXPECT_FALSE(engine().SyncSuccess());
    EXPECT_TRUE(recordStamps().empty());
    EXPECT_EQ(platform::FileManager::readData(document()), before);
}

TEST_F(WVSyncICloud, ClearingSavesAnEmptyDocumentAndTellsTheLogOut) {
    start();
    ASSERT_GT(platform::FileManager::fileSize(document()).value_or(0), 0u);
    size_t logouts = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kLogoutNotification, [&](const platform::Notification&) { ++logouts; });
    engine().clearCloudData();
    drain();
    drain();
    platform::NotificationCenter::defaultCenter().removeObserver(token);
    // Clearing empties the document rather than removing it. The fallback of 1 makes a missing
    // file fail this check, just as the 0 does in the check before the clearing.
    EXPECT_EQ(platform::FileManager::fileSize(document()).value_or(1), 0u);
    EXPECT_EQ(logouts, 1u);
}

// ---- Sign in with Apple's nonce

TEST(WVAppleNonce, ThirtyTwoCharactersOfTheAlphabetNeverW) {
    // 300 nonces of 32 characters give 9,600 draws; a single nonce could miss a wrong character by
    // luck.
    for (int run = 0; run < 300; ++run) {
        const std::string nonce = WVAppleSignInManager::randomNonce(WVAppleSignInManager::kNonceLength);
        ASSERT_EQ(nonce.size(), 32u);
        for (char c : nonce) ASSERT_NE(WVAppleSignInManager::kNonceAlphabet.find(c), std::string_view::npos) << nonce;
        ASSERT_EQ(nonce.find('W'), std::string::npos);
    }
}

TEST(WVAppleNonce, BytesOfSixtyFourAndAboveAreDiscarded) {
    // 64, 200 and 255 are out of range and dropped; 0, 1, 63, 36 and 10 give "01_bA". The sixth
    // character needs the list from its start again, where 64 is dropped and 0 gives the last "0".
    std::vector<uint8_t> bytes{64, 0, 200, 1, 63, 255, 36, 10};
    size_t at = 0;
    auto source = [&](size_t count) {
        platform::Data d;
        // Wraps around at the end, so the source can serve any number of bytes however the nonce
        // code splits its requests.
        for (size_t i = 0; i < count; ++i) d.bytes.push_back(bytes[at++ % bytes.size()]);
        return d;
    };
    EXPECT_EQ(WVAppleSignInManager::randomNonce(6, source), "01_bA0");
}

// Whole strings are compared, so the letter case and leading zeros of the digest are fixed too;
// Apple's sign-in is given this text and not the nonce itself.
TEST(WVAppleNonce, TheDigestIsLowerCaseSha256) {
    EXPECT_EQ(WVAppleSignInManager::stringBySha256HashingString(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(WVAppleSignInManager::stringBySha256HashingString("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// ---- The sign-in sheet

class VeskSignInSheet : public WVSyncEngineTest {
protected:
    void SetUp() override {
        WVSyncEngineTest::SetUp();
        platform::DocumentSync::resetForTesting();
        platform::AppleSignIn::resetForTesting();
        platform::GoogleSignIn::resetForTesting();
        // The iCloud, Apple and Google buttons act differently for an account that is already
        // signed in, so every test begins without one.
        config().setLoginType(WVSyncConfig::kLoginNone);
        // The sync library's texts follow the app's language through the core's delegate.
        WVWorkoutLibCoreManager::share().setWv_coreDelegate(VeskWorkoutLibApi::sharePointer());
        for (const char* name : {VeskBackupSignInVC::kSyncSuccessNotification}) {
            tokens_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                name, [this](const platform::Notification&) { ++syncSuccesses_; }));
        }
    }
    void TearDown() override {
        // The delegate is the process-wide app host, so it is taken out again and the next suite
        // does not inherit it.
        WVWorkoutLibCoreManager::share().setWv_coreDelegate(nullptr);
        WVSyncEngineTest::TearDown();
        platform::AppleSignIn::resetForTesting();
        platform::GoogleSignIn::resetForTesting();
        platform::DocumentSync::resetForTesting();
    }
    std::shared_ptr<VeskBackupSignInVC> open() {
        // Starts from zero for each opening, as some tests open the sheet twice.
        closes_ = 0;
        auto sheet = VeskBackupSignInVC::present(platform::rootViewController(*window()), [this] { ++closes_; });
        advance(0.5);
        drain();
        return sheet;
    }
    void tapAccount(const std::shared_ptr<VeskBackupSignInVC>& sheet, int64_t tag) {
        ASSERT_TRUE(driver().tap(sheet->button(tag)));
        // Four turns of half a second: the sign-in, the first sync and the closing animation each
        // queue work for a later turn, and one long step would not let them follow one another.
        for (int i = 0; i < 4; ++i) {
            advance(0.5);
            drain();
        }
    }
    bool isOpen() { return platform::rootViewController(*window())->presentedViewController() != nullptr; }
    // The last notice toast (type 1): the sheet's failure toast.
    std::string toastText() {
        // Searched from the end, passing over toasts of type 0, so a success toast shown later
        // does not hide a failure.
        for (auto it = host_->toasts.rbegin(); it != host_->toasts.rend(); ++it) {
            if (it->second == 1) return it->first;
        }
        return "";
    }

    int closes_ = 0;
    int syncSuccesses_ = 0;
};

TEST_F(VeskSignInSheet, AppleSignsInToTheCloudRunsTheFirstSyncAndCloses) {
    auto sheet = open();
    tapAccount(sheet, VeskBackupSignInVC::kAppleTag);
    ASSERT_EQ(platform::AppleSignIn::shared().performedRequests().size(), 1u);
    const auto request = platform::AppleSignIn::shared().performedRequests()[0];
    EXPECT_EQ(request.requestedScopes, (std::vector<std::string>{"full_name", "email"}));
    // 64 is the length of a SHA-256 digest in hexadecimal. The request carries the hashed nonce;
    // the plain one has 32 characters.
    EXPECT_EQ(request.nonce.size(), 64u);
    EXPECT_TRUE(platform::CloudAuth::auth().currentUser()) << "the cloud service matched the nonce";
    EXPECT_EQ(config().getLoginType(), static_cast<int64_t>(WVSyncConfig::kLoginApple));
    EXPECT_EQ(config().getAccountName(), "Apple id");
    EXPECT_EQ(config().getCacheUserNickName(), "AppleUser0115") << "no nickname part: the proposed one of the day";
    EXPECT_EQ(syncSuccesses_, 1);
    EXPECT_TRUE(engine().SyncSuccess());
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(closes_, 1);
    // The finished sync closed the sheet, not the person. The account interface relies on this
    // difference when it tells how the sheet closed.
    EXPECT_FALSE(sheet->isCloseBtnClicked());
}

TEST_F(VeskSignInSheet, AnAppleRefusalEndsTheSyncAsFailedAndHidesTheOverlay) {
    // Scripts the person's own cancel on Apple's dialog. It stores no login type and leaves the
    // sheet open, so that another account can be tried.
    platform::AppleSignIn::shared().scriptNextAuthorization(
        {std::nullopt, platform::Error(platform::kAuthorizationErrorDomain, platform::kAuthorizationErrorCanceled, "")});
    auto sheet = open();
    tapAccount(sheet, VeskBackupSignInVC::kAppleTag);
    EXPECT_FALSE(engine().SyncSuccess());
    // The sheet posts an end although no data was synced, so whatever waits for the sign-in and
    // its sync is released.
    EXPECT_EQ(count(kSyncDoneNotification), 1u);
    EXPECT_GE(host_->hubsHidden.load(), 1);
    EXPECT_EQ(config().getLoginType(), 0);
    EXPECT_TRUE(isOpen());
}

TEST_F(VeskSignInSheet, TheAppleButtonSignsInAgainOnceTheCloudSessionIsGone) {
    // The stored type with no cloud user behind it: the defaults still say Apple, but isLoginNow()
    // would answer no, and the button has to sign in afresh.
    config().setLoginType(WVSyncConfig::kLoginApple);
    auto sheet = open();
    tapAccount(sheet, VeskBackupSignInVC::kAppleTag);
    EXPECT_EQ(platform::AppleSignIn::shared().performedRequests().size(), 1u);
    EXPECT_TRUE(config().isLoginNow());

    // Signed in: the button only closes.
    sheet = open();
    tapAccount(sheet, VeskBackupSignInVC::kAppleTag);
    // Still the one request from before: with a valid session the tap closes the sheet without
    // asking Apple again.
    EXPECT_EQ(platform::AppleSignIn::shared().performedRequests().size(), 1u);
    EXPECT_FALSE(isOpen());
}

TEST_F(VeskSignInSheet, ICloudTakesTheProposedNicknameAndBacksUp) {
    auto sheet = open();
    tapAccount(sheet, VeskBackupSignInVC::kICloudTag);
    EXPECT_EQ(config().getLoginType(), static_cast<int64_t>(WVSyncConfig::kLoginICloud));
    EXPECT_EQ(config().getCacheUserNickName(), "iCloudUser0115");
    // The proposed name first goes into the cache field, and the first sync takes it over as the
    // nickname because no backup existed.
    EXPECT_EQ(config().getUserNickName(), "iCloudUser0115");
    EXPECT_EQ(config().getAccountName(), "iCloud");
    EXPECT_TRUE(engine().SyncSuccess());
    EXPECT_FALSE(isOpen());

    // Already with iCloud: the button only closes.
    const size_t reads = platform::DocumentSync::shared().calls().size();
    sheet = open();
    tapAccount(sheet, VeskBackupSignInVC::kICloudTag);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(platform::DocumentSync::shared().calls().size(), reads);
}

TEST_F(VeskSignInSheet, ICloudUnavailableShowsTheHelpAndKeepsTheLoginType) {
    platform::DocumentSync::shared().setAvailable(false);
    auto sheet = open();
    tapAccount(sheet, VeskBackupSignInVC::kICloudTag);
    EXPECT_EQ(host_->recordedSteps(), std::vector<std::string>{"iCloud help"});
    // The login type stays at none. Storing iCloud here would count as signed in, since that type
    // needs no cloud user.
    EXPECT_EQ(config().getLoginType(), 0);
    EXPECT_TRUE(isOpen());
}

struct GoogleCase {
    const char* name;
    // None means that Google's own step succeeds. The cloud sign-in is a second step with its own
    // switch below, and each can fail by itself.
    std::optional<int64_t> googleError;
    bool cloudFails;
    bool toast;
    int64_t loginType;
    bool open;
};

class VeskSignInGoogle : public VeskSignInSheet, public ::testing::WithParamInterface<GoogleCase> {};

TEST_P(VeskSignInGoogle, TheResultDecidesTheToastTheLoginTypeAndTheSheet) {
    const auto c = GetParam();
    platform::GoogleSignIn::Script script{platform::GoogleSignInAccount{"g-7", "Gina", "gina@example.com", true}};
    // Replaces the account by an error. A cancel is expected to stay silent, while another error
    // shows the toast.
    if (c.googleError) script = {std::nullopt, platform::Error(platform::kGoogleSignInErrorDomain, *c.googleError, "")};
    platform::GoogleSignIn::shared().scriptNextSignIn(script);
    if (c.cloudFails) {
        platform::CloudAuth::auth().scriptNextSignIn(
            {platform::Error(platform::kCloudAuthErrorDomain, platform::kCloudAuthErrorNetwork, "offline")});
    }
    auto sheet = open();
    tapAccount(sheet, VeskBackupSignInVC::kGoogleTag);
    EXPECT_EQ(platform::GoogleSignIn::shared().calls().at(0).clientID, config().GoogleClientID);
    EXPECT_EQ(!toastText().empty(), c.toast) << toastText();
    if (c.toast) {
        // rfind with position 0 tests for a prefix, so whatever follows "Sign-in failed" in the
        // toast is left open.
        EXPECT_EQ(toastText().rfind("Sign-in failed", 0), 0u) << toastText();
    }
    EXPECT_EQ(config().getLoginType(), c.loginType);
    EXPECT_EQ(isOpen(), c.open);
    EXPECT_GE(host_->hubsHidden.load(), 1);
    // Google's profile is stored as soon as its own step succeeds. In the case where the cloud
    // sign-in fails after it, the email and name are kept although the login type stays 0.
    if (!c.googleError) {
        EXPECT_EQ(config().getUserEmail(), "gina@example.com");
        EXPECT_EQ(config().getUserNickName(), "Gina");
        EXPECT_NE(config().getUserAvatarURL().find("sz=150"), std::string::npos);
    }
    if (c.loginType == static_cast<int64_t>(WVSyncConfig::kLoginGoogle)) {
        EXPECT_TRUE(config().isLoginNow());
        EXPECT_EQ(config().getAccountName(), "Google");
        EXPECT_EQ(syncSuccesses_, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Results, VeskSignInGoogle,
    ::testing::Values(GoogleCase{"Cancelled", platform::kGoogleSignInErrorCanceled, false, false, 0, true},
                      GoogleCase{"Failed", platform::kGoogleSignInErrorUnknown, false, true, 0, true},
                      GoogleCase{"SignedIn", std::nullopt, false, false, 3, false},
                      GoogleCase{"CloudSignInFails", std::nullopt, true, true, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VeskSignInSheet, TheBackdropClosesAsThePersonsChoice) {
    auto sheet = open();
    // The panel sits at the bottom edge of the screen, so a point 100 from the top is on the
    // backdrop above it.
    ASSERT_TRUE(driver().tap(platform::Point{20, 100}));
    advance(0.5);
    drain();
    EXPECT_TRUE(sheet->isCloseBtnClicked());
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(closes_, 1);
}

TEST_F(VeskSignInSheet, TheAccountInterfacePresentsTheSheetAndTellsHowItClosed) {
    WVSyncAccountBridge bridge;
    std::vector<bool> closed;
    // The closure gets true when the person dismissed the sheet and false when the finished sync
    // did. The list is kept over both openings, so its length also shows that each closing is told
    // once.
    bridge.presentSignIn(platform::rootViewController(*window()), [&](bool byPerson) { closed.push_back(byPerson); });
    advance(0.5);
    drain();
    ASSERT_TRUE(isOpen());
    ASSERT_TRUE(driver().tap(platform::Point{20, 100}));
    advance(0.5);
    drain();
    EXPECT_EQ(closed, std::vector<bool>{true});

    bridge.presentSignIn(platform::rootViewController(*window()), [&](bool byPerson) { closed.push_back(byPerson); });
    advance(0.5);
    drain();
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("signIn.button.12")));
    for (int i = 0; i < 4; ++i) {
        advance(0.5);
        drain();
    }
    EXPECT_EQ(closed, (std::vector<bool>{true, false})) << "closed by the finished sync";
}

TEST_F(VeskSignInSheet, TheLayoutInBothDirections) {
    auto sheet = open();
    const auto panel = sheet->signInView()->frame();
    EXPECT_DOUBLE_EQ(panel.maxY(), sheet->view()->bounds().height());
    // The close button sits at the right edge here and at 0 in the right-to-left layout further
    // down, so the two checks together pin the mirroring.
    EXPECT_DOUBLE_EQ(sheet->closeBtn()->frame().minX(), VeskScreen::width() - 54);
    const auto apple = sheet->button(VeskBackupSignInVC::kAppleTag);
    EXPECT_DOUBLE_EQ(apple->frame().minY(), sheet->titleLabel()->frame().maxY() + 15);
    // Rows are 69 points apart. Two rows below the Apple button means an offset of 138, so exactly
    // one button lies between the two.
    EXPECT_DOUBLE_EQ(sheet->button(VeskBackupSignInVC::kGoogleTag)->frame().minY(), apple->frame().minY() + 2 * 69);
    EXPECT_LT(apple->imageFrame().minX(), apple->titleFrame().minX());
    keepPNG("sign-in-sheet-en");
    sheet->closeView();
    advance(0.5);
    drain();

    // Switched while no sheet is open; the next open() builds a new one, whose layout then follows
    // the right-to-left language.
    setAppLanguage("ar");
    sheet = open();
    EXPECT_DOUBLE_EQ(sheet->closeBtn()->frame().minX(), 0);
    const auto mirrored = sheet->button(VeskBackupSignInVC::kAppleTag);
    EXPECT_GT(mirrored->imageFrame().minX(), mirrored->titleFrame().minX());
    EXPECT_EQ(sheet->titleLabel()->textAlignment(), platform::TextAlignment::Right);
    keepPNG("sign-in-sheet-ar");
}

// ---- The custom-exercise photos (on the pool's threads; the cloud answers on the main queue)

class WVSyncPhotos : public WVSyncEngineTest {
protected:
    void SetUp() override {
        WVSyncEngineTest::SetUp();
        // Overrides the inline mode of the base class; runPhotoSync() does the waiting that a
        // plain drain() does elsewhere.
        DispatchQueue::setInlineForTesting(false);
        uid_ = signIn();
    }

    static std::string photoPath(int64_t id) { return VeskDataManager::getCustomExerciseHeaderImageFilePathWithActionID(id); }
    // A deleted exercise keeps its row and just carries the flag. It can be given a photo too,
    // which lets a test show that the flag and not a missing file keeps it out of the sync.
    static void addExercise(int64_t id, bool withPhoto, bool deleted = false) {
        VeskCustomExerciseModel row;
        row.ID = id;
        row.isDeleted = deleted;
        ASSERT_TRUE(db().save(row));
        if (withPhoto) {
            auto image = platform::Image::fromPixels(2, 2, std::vector<uint32_t>(4, 0xFF336699u));
            ASSERT_TRUE(VeskDataManager::saveToLocalFileWithCustomExerciseHeaderImage(*image, id, false));
        }
    }
    // Runs the photo sync on the global queue, turning the clock until it has handed out its work, every
    // request has been answered and no block is left to run on any queue.
    void runPhotoSync() {
        std::atomic<bool> handedOut{false};
        DispatchQueue::global().async([&] {
            engine().mergedCutomeExerciseHeaderImage();
            handedOut = true;
        });
        // All three have to hold: the sync has returned, no cloud request is open, and no
        // background block is left. Any one alone can be true for a moment between two steps.
        const auto quiet = [&] {
            return handedOut && CloudStorage::storage().inFlight() == 0 && DispatchQueue::unfinishedBackgroundBlocks() == 0;
        };
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until) {
            advance(0.5);
            // The check is repeated after the drain, because blocks on the main queue or threads
            // finishing meanwhile may have started new work. A drain that ran nothing, between two
            // quiet checks, ends the loop.
            if (quiet() && drain() == 0 && quiet()) break;
            // Real time for the pool's threads, which the manual clock does not drive; advance()
            // above delivers the answers that depend on latency.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(quiet());
    }

    std::string imageObject(int64_t id) const { return "user_data/" + uid_ + "/images/" + std::to_string(id) + ".jpg"; }
    std::string uid_;
};

TEST_F(WVSyncPhotos, SevenPhotosNeverHaveMoreThanFourRequestsInFlight) {
    for (int64_t id = 1; id <= 7; ++id) addExercise(id, true);
    // With a latency the requests overlap and the peak becomes visible; answered at once, they
    // might finish one by one.
    CloudStorage::storage().setLatency(1);
    runPhotoSync();
    EXPECT_EQ(callsOf(Op::Metadata), 7u);
    EXPECT_EQ(callsOf(Op::PutFile), 7u);
    // Equal to 4 and not merely at most 4: the limit has to hold, and the photos also have to be
    // worked on in parallel.
    EXPECT_EQ(CloudStorage::storage().peakInFlight(), 4u);
    for (int64_t id = 1; id <= 7; ++id) {
        std::optional<platform::CloudStorageMetadata> answer;
        CloudStorage::storage().reference().child(imageObject(id)).metadata(
            [&](const auto& m, const auto&) { answer = m; });
        advance(1);
        ASSERT_TRUE(answer) << id;
        // The upload carries the photo file's creation time as custom metadata, in the form the
        // timestamp function returns, so another device can compare the two.
        EXPECT_EQ(answer->customMetadata.at("file_create_time"),
                  std::to_string(Engine::getCustomExerciseHeaderImageTimestamp(photoPath(id))));
    }
}

TEST_F(WVSyncPhotos, WithoutALocalPhotoOnlyACloudObjectIsDownloadedIntoTheRow) {
    // Three situations: exercise 1 has no photo anywhere, 2 gets one in the cloud, and 3 has a
    // local photo but is deleted. Just exercise 2 should cause a transfer.
    addExercise(1, false);
    addExercise(2, false);
    addExercise(3, true, true);
    // Exercise 2's photo is in the cloud.
    auto image = platform::Image::fromPixels(2, 2, std::vector<uint32_t>(4, 0xFF993366u));
    // No exercise row has the id 99, so this file is not synced itself; it supplies encoded image
    // bytes for the cloud object of exercise 2.
    ASSERT_TRUE(VeskDataManager::saveToLocalFileWithCustomExerciseHeaderImage(*image, 99, false));
    auto bytes = platform::FileManager::readData(photoPath(99));
    ASSERT_TRUE(bytes);
    platform::CloudStorageMetadata metadata;
    metadata.customMetadata["file_create_time"] = "1000";
    CloudStorage::storage().reference().child(imageObject(2)).putData(*bytes, metadata, {});
    drain();
    // Forgets the upload made by the preparation, so the counts below start at zero. The object
    // stays in the folder, as the later download shows.
    CloudStorage::resetForTesting();

    runPhotoSync();
    EXPECT_EQ(callsOf(Op::Metadata), 2u) << "the deleted exercise is never compared";
    EXPECT_EQ(callsOf(Op::Metadata, "/3.jpg"), 0u);
    EXPECT_EQ(callsOf(Op::PutFile), 0u);
    EXPECT_EQ(callsOf(Op::Write), 1u);
    EXPECT_FALSE(platform::FileManager::exists(photoPath(1)));
    EXPECT_TRUE(platform::FileManager::isFile(photoPath(2)));
    // The row is filled in after the file has been written and may lag behind it, so the test
    // polls in real time for up to 10 seconds.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::optional<VeskCustomExerciseModel> row;
    while (std::chrono::steady_clock::now() < until) {
        row = db().searchSingle<VeskCustomExerciseModel>(platform::Dict{{"ID", 2}});
        if (row && row->headerImageBase64Str) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(row && row->headerImageBase64Str);
    EXPECT_EQ(*row->headerImageBase64Str, VeskImage::getBase64Str(platform::Image::fromFile(photoPath(2))));
    // The text is one unbroken line; a base64 encoder that wraps its output would change what is
    // stored in the row.
    EXPECT_EQ(row->headerImageBase64Str->find('\n'), std::string::npos);
    EXPECT_EQ(db().searchSingle<VeskCustomExerciseModel>(platform::Dict{{"ID", 1}})->headerImageBase64Str.value_or(""), "");
}

struct StampCase {
    double fraction;
    int64_t seconds;
};

class WVSyncPhotoStamps : public WVSyncEngineTest, public ::testing::WithParamInterface<StampCase> {};

TEST_P(WVSyncPhotoStamps, ACreationTimeIsRoundedToWholeSecondsHalvesAwayFromZero) {
    const std::string path = VeskFileManager::documentPath() + "/stamped.jpg";
    ASSERT_TRUE(platform::FileManager::writeText(path, "jpeg"));
    // 12:00:00 plus the fraction, on a day in 2026.
    const double noon = 1781611200;
    ASSERT_TRUE(platform::FileManager::setCreationDate(path, platform::Date{noon + GetParam().fraction}));
    // The stamp is in milliseconds but has whole-second precision: a fraction of 0.5 gives
    // 1781611201000 and 0.4 gives 1781611200000. Rounding keeps file systems with finer times from
    // making equal photos look different.
    EXPECT_EQ(Engine::getCustomExerciseHeaderImageTimestamp(path), (static_cast<int64_t>(noon) + GetParam().seconds) * 1000);
    // A missing file yields 0, which is older than any real photo, so a comparison needs no
    // special case for it.
    EXPECT_EQ(Engine::getCustomExerciseHeaderImageTimestamp(path + ".missing"), 0);
}

INSTANTIATE_TEST_SUITE_P(Fractions, WVSyncPhotoStamps,
                         ::testing::Values(StampCase{0.6, 1}, StampCase{0.5, 1}, StampCase{0.4, 0}, StampCase{0, 0}));

// ---- The notice on screen

class VeskSyncNoticeScreen : public VeskAppUiFixture {
protected:
    // The closures write through the pointer, so the list has to outlive the notice. The clock
    // passes the opening animation and the layout is forced, so frames read afterwards are final.
    std::shared_ptr<VeskSyncAlertController> present(std::vector<std::string>* calls) {
        auto host = std::make_shared<platform::ViewController>();
        host->view()->setBackgroundColor(platform::Color::whiteColor());
        platform::setRootViewController(window(), host);
        auto notice = std::make_shared<VeskSyncAlertController>();
        notice->setContinueClosure([calls] { calls->push_back("continue"); });
        notice->setUpdateClosure([calls] { calls->push_back("update"); });
        notice->setCancelClosure([calls] { calls->push_back("cancel"); });
        host->presentViewController(notice, true);
        advance(0.5);
        notice->view()->layoutIfNeeded();
        return notice;
    }
};

TEST_F(VeskSyncNoticeScreen, TheCardGrowsWithItsTextAndEachTouchRunsOnlyItsClosureAfterTheDismissal) {
    for (const char* id : {"syncNotice.backdrop", "syncNotice.update", "syncNotice.continue"}) {
        std::vector<std::string> calls;
        auto notice = present(&calls);
        EXPECT_DOUBLE_EQ(notice->bgView()->alpha(), 0.5);
        // An identity transform shows that the opening animation has finished; frames measured
        // during it could be scaled.
        EXPECT_EQ(notice->contentView()->transform(), platform::AffineTransform{});
        const auto card = notice->contentView()->frame();
        EXPECT_DOUBLE_EQ(card.minX(), 25);
        // The fixed heights and gaps add up to 167, plus the title. A card higher than that leaves
        // room for the description, so its height follows the text.
        EXPECT_GT(card.height(), 30 + 8 + 13 + 44 + 8 + 44 + 20 + notice->titleLabel()->frame().height());
        EXPECT_NEAR(notice->continueButton()->frame().maxY(), card.height() - 20, 0.5);
        ASSERT_TRUE(touch(driver(), *notice, id));
        // The result is ignored on purpose, since the second touch may find nothing to hit. What
        // counts is the list below, which must hold one entry and not two.
        touch(driver(), *notice, id);
        EXPECT_TRUE(calls.empty()) << "not before the notice has gone";
        advance(1);
        EXPECT_FALSE(notice->presentingViewController());
        const std::string expected = std::string(id) == "syncNotice.backdrop" ? "cancel"
                                     : std::string(id) == "syncNotice.update" ? "update"
                                                                                : "continue";
        EXPECT_EQ(calls, std::vector<std::string>{expected}) << id;
    }
}

TEST_F(VeskSyncNoticeScreen, PicturesInEnglishAndArabic) {
    std::vector<std::string> calls;
    auto notice = present(&calls);
    EXPECT_EQ(notice->titleLabel()->textAlignment(), platform::TextAlignment::Left);
    keepPNG("sync-notice-en");
    // Dismissed without animation, so the notice is gone before the language changes and present()
    // puts up a new root and a new notice.
    notice->dismissViewControllerAnimated(false);
    setAppLanguage("ar");
    notice = present(&calls);
    EXPECT_EQ(notice->titleLabel()->textAlignment(), platform::TextAlignment::Right);
    EXPECT_EQ(notice->desLabel()->textAlignment(), platform::TextAlignment::Right);
    keepPNG("sync-notice-ar");
}

}  // namespace
