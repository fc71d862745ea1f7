/*
 * Carries a cloud-storage sync from its start to the upload, and holds the toast, time-out,
 * bookkeeping and clearing code around it. syncWithFirebaseStorageWithcompletionHandler numbers an
 * attempt, syncFirebaseWithIsNeedAlert downloads, mergeDownloaded merges on the global queue,
 * storeMerged writes the result into the app and upload sends it, with the attempt number handed
 * along the chain. finish and gdRequestTimeOut both take attempt_ back to 0 atomically, so just
 * one of them ends a given attempt. Small flags are atomics, mutex_ guards the text, data and
 * reference used across threads, and workLock_ keeps two merges off the same files.
 */
#include "app/sync/WVSyncHandeler.h"

#include "app/Setting/VC/VeskSyncAlertController.h"
#include "app/Tool/VeskNotificationNumber.h"
#include "app/Tool/VeskTopController.h"
#include "app/Tool/VeskWorkoutLibApi.h"
#include "app/data/VeskDataManager.h"
#include "app/remote/WVRemoteManager.h"
#include "app/sync/WVSyncConfig.h"
#include "app/sync/WVSyncManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/CloudAuth.h"
#include "platform/services/URLOpener.h"

using platform::CloudStorageReference;
using platform::Data;
using platform::DispatchQueue;

namespace {

constexpr const char* kTimeOutKey = "gdRequestTimeOut";

// An empty string stands for "nobody signed in"; checkAppleLogin and setSyncDict test for it.
std::string cloudUserID() {
    auto user = platform::CloudAuth::auth().currentUser();
    return user ? user->uid : std::string();
}

}  // namespace

// Handed out as a shared pointer so that queued blocks and the delayed time-out can hold the
// engine.
const std::shared_ptr<WVSyncHandeler>& WVSyncHandeler::sharePointer() {
    static const std::shared_ptr<WVSyncHandeler> engine = std::make_shared<WVSyncHandeler>();
    return engine;
}

WVSyncHandeler& WVSyncHandeler::shareHandeler() { return *sharePointer(); }

// lastAttempt_ is deliberately absent from the list: if attempt 3 was under way, the next start
// gets 4, so a late callback of 3 can't match it.
void WVSyncHandeler::resetForTesting() {
    auto& e = shareHandeler();
    platform::cancelPrevious(e);
    e.attempt_.store(0);
    e.tryTime_.store(0);
    e.isSyncing_.store(false);
    e.syncSuccess_.store(false);
    e.hideSyncToast_.store(false);
    e.isDataChanged_.store(false);
    e.isHideStatus_.store(false);
    std::lock_guard lock(e.mutex_);
    e.currentUserID_.clear();
    e.mergedData_.reset();
    e.dataRef_.reset();
    e.config_.reset();
}

// Queued even when called on the main thread, so observers run after the caller's current block
// has ended.
void WVSyncHandeler::postOnMainQueue(std::string name, std::shared_ptr<platform::Object> object) {
    DispatchQueue::main().async([name = std::move(name), object = std::move(object)] {
        platform::NotificationCenter::defaultCenter().post(name, object);
    });
}

// The callers use the result without a null test, so the manager's delegate must be set before a
// sync starts.
std::shared_ptr<WVSyncProtocol> WVSyncHandeler::host() const { return WVSyncManager::shareManager().delegate(); }

void WVSyncHandeler::loadConfig() {
    auto loaded = host()->getSyncConfig();
    setConfig(loaded);
    WVSyncManager::shareManager().setConfig(loaded);
}

void WVSyncHandeler::setConfig(std::shared_ptr<WVSyncConfig> config) { config_ = std::move(config); }

std::string WVSyncHandeler::currentUserID() const {
    std::lock_guard lock(mutex_);
    return currentUserID_;
}

void WVSyncHandeler::setCurrentUserID(std::string userID) {
    std::lock_guard lock(mutex_);
    currentUserID_ = std::move(userID);
}

// Returns a copy made under the mutex, because the merge writes this value on a global-queue
// thread while the upload's answer reads it on the main one.
std::optional<Data> WVSyncHandeler::mergedData() const {
    std::lock_guard lock(mutex_);
    return mergedData_;
}

void WVSyncHandeler::setMergedData(std::optional<Data> data) {
    std::lock_guard lock(mutex_);
    mergedData_ = std::move(data);
}

std::optional<CloudStorageReference> WVSyncHandeler::dataRef() const {
    std::lock_guard lock(mutex_);
    return dataRef_;
}

// ---- State

void WVSyncHandeler::setIsSyncing(bool syncing) {
    // Stored before anything is announced, so an observer of the end notice already reads "not
    // syncing" and can start a new sync. syncSuccess_ must be set before this call, since
    // refreshSyncState reads it at once.
    isSyncing_.store(syncing);
    if (syncing) return;
    refreshSyncState();
    postOnMainQueue(kSyncDoneNotification);
}

void WVSyncHandeler::setSyncAndStateSliently() {
    isSyncing_.store(false);
    syncSuccess_.store(false);
}

// The outcome and the hide flag are read at the call, not in the queued block. A completion that
// changes the hide flag after the end therefore doesn't affect this end's toast; only the login
// test is made later, on the main queue.
void WVSyncHandeler::refreshSyncState() {
    const bool succeeded = SyncSuccess();
    if (hideSyncToast()) return;
    DispatchQueue::main().async([succeeded] {
        auto& config = *WVSyncConfig::config();
        if (!config.isLoginNow()) return;
        config.showAlertViewForLoginAndSyncState(succeeded ? WVSyncConfig::kSyncStateSucceeded
                                                           : WVSyncConfig::kSyncStateFailed);
    });
}

void WVSyncHandeler::addTimeOutObserver() {
    // Replaces a time-out still pending from an earlier sync, which would otherwise fire in the
    // middle of this one; finish does not cancel it.
    platform::cancelPrevious(*this, kTimeOutKey);
    const bool iCloud = WVSyncConfig::config()->getLoginType() == static_cast<int64_t>(WVSyncConfig::kLoginICloud);
    platform::performAfter(sharePointer(), kTimeOutKey, iCloud ? kICloudTimeOut : kCloudStorageTimeOut,
                           [](WVSyncHandeler& engine) { engine.gdRequestTimeOut(); });
}

// Ends the sync without running the road's completion block. A later finish for the same attempt
// finds attempt_ at 0 and returns, so the block is not run afterwards either.
void WVSyncHandeler::gdRequestTimeOut() {
    if (!isSyncing()) return;
    // The attempt is over: whatever of it is still under way finds it so and does nothing more.
    if (attempt_.exchange(0) != 0) platform::Log::error("sync: no answer in time, the sync failed");
    syncSuccess_.store(false);
    setIsSyncing(false);
}

// The compare-and-exchange lets one caller through: with attempt 5 running, the first finish(5)
// swaps 5 for 0 and goes on, a second one finds 0 and returns. The block runs before observers get
// the end notice, which is queued behind it.
void WVSyncHandeler::finish(uint64_t attempt, std::optional<bool> success, int64_t result,
                            const ResultCompletion& completion) {
    platform::runOnMain([self = sharePointer(), attempt, success, result, completion] {
        uint64_t expected = attempt;
        // Attempt 0 needs its own test: with no sync running attempt_ is 0 as well, so the
        // exchange would succeed and announce an end that never happened.
        if (attempt == 0 || !self->attempt_.compare_exchange_strong(expected, 0)) return;
        if (success) self->syncSuccess_.store(*success);
        self->setIsSyncing(false);
        if (completion) completion(result);
    });
}

// ---- Helpers

bool WVSyncHandeler::checkAppleLogin() const { return !cloudUserID().empty(); }

void WVSyncHandeler::iCloudNotAvailable() { host()->iCloudNotAvailable(); }

void WVSyncHandeler::showHUB() { host()->showHUB(); }

void WVSyncHandeler::hideHUB() { host()->hideHUB(); }

// A stored value that is missing or not an array starts a new list. Keys are appended without a
// search, so an account synced twice is listed twice, which judgeSync tolerates because it stops
// at the first match.
void WVSyncHandeler::setSyncDict() {
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    platform::Array accounts;
    const platform::Value stored = defaults.objectForKey(kSyncedAccountsKey);
    if (const platform::Array* list = stored.asArray()) accounts = *list;
    if (WVSyncConfig::config()->getLoginType() == static_cast<int64_t>(WVSyncConfig::kLoginICloud)) {
        accounts.push_back(platform::Value(kICloudAccountKey));
    } else if (auto uid = cloudUserID(); !uid.empty()) {
        accounts.push_back(platform::Value(uid));
    }
    defaults.setObject(kSyncedAccountsKey, platform::Value(std::move(accounts)));
    defaults.synchronize();
}

// Builds the key by the same rule as setSyncDict; the two must change together or earlier syncs
// are no longer recognised. Entries that are not strings are skipped.
bool WVSyncHandeler::judgeSync() const {
    const platform::Value stored = platform::UserDefaults::standardUserDefaults().objectForKey(kSyncedAccountsKey);
    const platform::Array* accounts = stored.asArray();
    if (!accounts) return false;
    std::string key = kICloudAccountKey;
    if (WVSyncConfig::config()->getLoginType() != static_cast<int64_t>(WVSyncConfig::kLoginICloud)) key = cloudUserID();
    for (const auto& account : *accounts) {
        if (account.isString() && account.stringValue() == key) return true;
    }
    return false;
}

// ---- Starting

void WVSyncHandeler::dataSyncAction() {
    // Set before the road starts, and left set on the early returns below; afterwards only the
    // completion given to the road clears it.
    setHideSyncToast(true);
    switch (WVSyncConfig::config()->getLoginType()) {
        case static_cast<int64_t>(WVSyncConfig::kLoginICloud):
            if (!checkiCloudisAvailable()) {
                iCloudNotAvailable();
                return;
            }
            // This completion gets no result, so the flag is cleared however the road ended.
            syncWithiCloudWithcompletionHandler([] { shareHandeler().setHideSyncToast(false); });
            return;
        case static_cast<int64_t>(WVSyncConfig::kLoginApple):
            if (!checkAppleLogin()) return;
            // A failure (0) keeps the toast hidden; both an upload (1) and an answered notice (10)
            // allow it again.
            syncWithFirebaseStorageWithcompletionHandler([](int64_t result) {
                if (result != kResultFailed) shareHandeler().setHideSyncToast(false);
            });
            return;
        case static_cast<int64_t>(WVSyncConfig::kLoginGoogle):
            // Differs from the Apple case: an answered notice (10) keeps the toast hidden, while a
            // failure (0) or an upload (1) allows it again.
            syncWithFirebaseStorageWithcompletionHandler(
                [](int64_t result) { shareHandeler().setHideSyncToast(result == kResultNoticeAnswered); });
            return;
        default:
            return;
    }
}

CloudStorageReference WVSyncHandeler::firebaseStorageReference() const {
    const auto& names = *WVSyncConfig::config();
    return platform::CloudStorage::storage()
        .reference()
        .child(names.storagePath)
        .child(cloudUserID())
        .child(names.firebaseDataFileName);
}

// Must be called on the main thread: the test and the set of isSyncing_ are two separate steps,
// and lastAttempt_ is a plain integer.
void WVSyncHandeler::syncWithFirebaseStorageWithcompletionHandler(ResultCompletion completion) {
    setIsDataChanged(false);
    setIsHideStatus(false);
    if (isSyncing()) return;
    isSyncing_.store(true);
    // Incremented before use, so the first attempt is 1 and 0 stays free to mean "none".
    attempt_.store(++lastAttempt_);
    postStart();
    if (!WVRemoteManager::shareRemoteManger().getDataSyncTipShow()) {
        syncFirebaseWithIsNeedAlert(false, std::move(completion));
        return;
    }
    // Captured by value because the version answer comes later, when attempt_ may already hold 0
    // or a newer number.
    const uint64_t attempt = attempt_.load();
    VeskDataManager::checkRemoteDataVersion([attempt, completion = std::move(completion)](bool newer) mutable {
        auto& engine = shareHandeler();
        if (!engine.isRunning(attempt)) return;
        engine.syncFirebaseWithIsNeedAlert(newer, std::move(completion));
    });
}

void WVSyncHandeler::syncFirebaseWithIsNeedAlert(bool isNeedAlert, ResultCompletion completion) {
    const uint64_t attempt = attempt_.load();
    // Without a started attempt nothing is downloaded and the completion is not run.
    if (attempt == 0) return;
    addTimeOutObserver();
    auto ref = firebaseStorageReference();
    {
        std::lock_guard lock(mutex_);
        dataRef_ = ref;
    }
    const std::string target = host()->getDocPath() + "/" + WVSyncConfig::config()->cloudDataBackupFileName;
    ref.writeToFile(target, [attempt, isNeedAlert, completion = std::move(completion)](
                                const std::optional<std::string>& path, const std::optional<platform::Error>& error) mutable {
        auto self = sharePointer();
        if (!self->isRunning(attempt)) return;
        // Only "object not found" counts as an empty cloud. Treating another error, such as a lost
        // connection, the same way would make the local data a first backup and upload it over the
        // existing one.
        const bool missing = error && error->code == platform::kCloudStorageErrorObjectNotFound;
        if (error && !missing) {
            platform::Log::error("sync: the backup could not be downloaded (" + std::to_string(error->code) + ")");
            self->finish(attempt, false, kResultFailed, completion);
            return;
        }
        std::optional<Data> cloudData;
        if (!missing) {
            cloudData = path ? platform::FileManager::readData(*path) : std::nullopt;
            // A download that can't be read back has to fail here, because an empty cloudData
            // tells mergeDownloaded that the cloud holds no backup.
            if (!cloudData) {
                self->finish(attempt, false, kResultFailed, completion);
                return;
            }
        }
        // Leaves the callback's thread because mergeDownloaded may block on the work lock until an
        // older merge is done.
        DispatchQueue::global().async([self, attempt, isNeedAlert, cloudData = std::move(cloudData),
                                       completion = std::move(completion)]() mutable {
            self->mergeDownloaded(attempt, isNeedAlert, std::move(cloudData), std::move(completion));
        });
    });
}

void WVSyncHandeler::mergeDownloaded(uint64_t attempt, bool isNeedAlert, std::optional<Data> cloudData,
                                     ResultCompletion completion) {
    WorkLock lock(workLock_);
    // Tested again once the lock is held, as the wait may have outlasted the attempt. The same
    // test follows each long host call, so an attempt that timed out meanwhile stores nothing.
    if (!isRunning(attempt)) return;
    auto& config = *WVSyncConfig::config();
    if (!cloudData && config.getUserNickName().empty()) config.setUserNickName(config.getCacheUserNickName());
    auto host = this->host();
    // The local archive is written first because the merge that follows works on it.
    host->localTocloud();
    if (!isRunning(attempt)) return;
    auto merged = host->mergeCloudfile(cloudData);
    if (!isRunning(attempt)) return;
    // An empty result ends the sync before the restore and the upload, so it replaces neither the
    // app's data nor the backup.
    if (!merged || merged->bytes.empty()) {
        platform::Log::error("sync: the backup could not be merged; nothing is stored or uploaded");
        finish(attempt, false, kResultFailed, completion);
        return;
    }
    // Kept in the engine for the steps that run later: storeMerged, the notice's continue block
    // and the upload's answer.
    setMergedData(merged);
    if (cloudData && isNeedAlert && isDataChanged()) {
        // The person decides; the merged files wait in the sync root, which no other attempt enters while
        // this one runs.
        lock.release();
        platform::runOnMain([self = sharePointer(), attempt, completion = std::move(completion)]() mutable {
            // The time-out armed at the download keeps counting while the notice is up. If it
            // fires first, a later "continue" stores and uploads nothing.
            self->showNotice(attempt, completion, [attempt, completion] {
                DispatchQueue::global().async([self = sharePointer(), attempt, completion] {
                    WorkLock lock(self->workLock_);
                    // The arguments follow from the branch: a download existed, so this is no
                    // first backup, and the merge changed data, so the version file is due.
                    if (!self->storeMerged(attempt, false, true)) {
                        self->finish(attempt, false, kResultFailed, completion);
                        return;
                    }
                    lock.release();
                    self->upload(attempt, self->mergedData(), completion);
                });
            });
        });
        return;
    }
    // With no cloud copy the flags are true and true; with a merge that changed data, false and
    // true; with one that changed nothing, false and false, so the version file is not uploaded.
    if (!storeMerged(attempt, !cloudData, !cloudData || isDataChanged())) {
        finish(attempt, false, kResultFailed, completion);
        return;
    }
    // The upload sends the copy in memory and needs no files, so a waiting attempt may enter now.
    lock.release();
    upload(attempt, merged, std::move(completion));
}

// The restore comes first and can refuse; the host's callback, the new-user notice, the version
// file and the photos follow only once the app holds the merged data. On false the caller calls
// finish, which does nothing if the attempt was already over.
bool WVSyncHandeler::storeMerged(uint64_t attempt, bool firstBackup, bool uploadVersion) {
    if (!isRunning(attempt)) return false;
    if (!VeskDataManager::saveMergedDataToApp()) {
        platform::Log::error("sync: the merged backup was refused; the app's data stay as they were");
        return false;
    }
    if (auto merged = mergedData()) host()->mergeDataSuccess(*merged);
    postOnMainQueue(kIsNewUserNotification, VeskNotificationNumber::withBool(firstBackup));
    if (uploadVersion) VeskDataManager::uploadVersionFile();
    startImageSync(attempt);
    return true;
}

// Nobody waits for the photos: the sync can end while they are still being transferred, and the
// attempt is tested only before they start.
void WVSyncHandeler::startImageSync(uint64_t attempt) {
    if (!isRunning(attempt)) return;
    DispatchQueue::global().async([self = sharePointer()] { self->mergedCutomeExerciseHeaderImage(); });
}

// Without a top controller no notice appears, and the attempt stays open until the time-out ends
// it.
void WVSyncHandeler::showNotice(uint64_t attempt, ResultCompletion completion, std::function<void()> onContinue) {
    if (!isRunning(attempt)) return;
    auto notice = std::make_shared<VeskSyncAlertController>();
    notice->setContinueClosure(std::move(onContinue));
    notice->setUpdateClosure([attempt, completion] {
        // No success value is passed, so SyncSuccess keeps the previous sync's outcome. The store
        // page is opened even if the attempt is already over.
        shareHandeler().finish(attempt, std::nullopt, kResultNoticeAnswered, completion);
        const std::string store = VeskWorkoutLibApi::deploymentSetting(VeskWorkoutLibApi::kStorePageAddressKey);
        if (!store.empty()) platform::URLOpener::openURL(store);
    });
    notice->setCancelClosure([attempt, completion] {
        auto& engine = shareHandeler();
        // The two flags below are shared by all attempts, so a late cancel must not change them
        // for a newer sync.
        if (!engine.isRunning(attempt)) return;
        // Has to precede finish, which reads the flag when it decides on the toast; with no new
        // outcome set, the toast would show the previous sync's.
        engine.setHideSyncToast(true);
        engine.setIsHideStatus(true);
        engine.finish(attempt, std::nullopt, kResultNoticeAnswered, completion);
    });
    if (auto top = currentTopViewController()) top->presentViewController(notice, true);
}

// Joins whichever attempt is running; when none is, nothing is sent and the completion is not run.
void WVSyncHandeler::uploadToFirebaseStorageWithData(const std::optional<Data>& data, ResultCompletion completion) {
    upload(attempt_.load(), data, std::move(completion));
}

void WVSyncHandeler::upload(uint64_t attempt, const std::optional<Data>& data, ResultCompletion completion) {
    if (!isRunning(attempt)) return;
    // Missing or empty data fail the sync instead of overwriting the backup with nothing.
    if (!data || data->bytes.empty()) {
        finish(attempt, false, kResultFailed, completion);
        return;
    }
    auto ref = firebaseStorageReference();
    {
        std::lock_guard lock(mutex_);
        dataRef_ = ref;
    }
    ref.putData(*data, std::nullopt,
                [attempt, completion = std::move(completion)](const std::optional<platform::CloudStorageMetadata>&,
                                                              const std::optional<platform::Error>& error) {
                    platform::runOnMain([attempt, completion, error] {
                        auto self = sharePointer();
                        // An answer after the time-out is dropped: the object may have reached the
                        // cloud, but neither the account list nor the sync date records it.
                        if (!self->isRunning(attempt)) return;
                        if (error) {
                            platform::Log::error("sync: the backup could not be uploaded (" +
                                                 std::to_string(error->code) + "); the app keeps the merged data");
                            self->finish(attempt, false, kResultFailed, completion);
                            return;
                        }
                        // These records are written before finish, so the completion and the
                        // observers of the end notice already see the new account entry and date.
                        if (auto merged = self->mergedData()) self->host()->uploadDataSuccess(*merged);
                        self->setSyncDict();
                        WVSyncConfig::config()->setSyncDate(platform::Clock::now(), cloudUserID());
                        self->finish(attempt, true, kResultUploaded, completion);
                    });
                });
}

// ---- Clearing

void WVSyncHandeler::clearCloudData() {
    // Falls back to the shared configuration when setConfig has not yet given the engine one.
    auto config = config_ ? config_ : WVSyncConfig::config();
    if (!config->isLoginNow()) return;
    switch (config->getLoginType()) {
        case static_cast<int64_t>(WVSyncConfig::kLoginApple):
        case static_cast<int64_t>(WVSyncConfig::kLoginGoogle):
            clearFirebaseData();
            return;
        case static_cast<int64_t>(WVSyncConfig::kLoginICloud):
            clearIcloudData();
            return;
        default:
            return;
    }
}

void WVSyncHandeler::clearFirebaseData() {
    // This result is ignored and not waited for; the backup's deletion alone decides between the
    // logout notice and hiding the overlay.
    VeskDataManager::getVersionFileStorageRefrence().deleteObject([](const std::optional<platform::Error>&) {});
    auto ref = firebaseStorageReference();
    {
        std::lock_guard lock(mutex_);
        dataRef_ = ref;
    }
    ref.deleteObject([](const std::optional<platform::Error>& error) {
        if (error) {
            shareHandeler().hideHUB();
            return;
        }
        postOnMainQueue(kLogoutNotification);
    });
}
