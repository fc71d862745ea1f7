#pragma once
// WVSyncHandeler: the sync engine. One shared object that runs a backup-and-merge sync of the signed-in
// account, keeps the state the screens show, reports the end of every sync and clears the cloud copy.
//
// Login types 1 (Apple) and 3 (Google) take the cloud-storage road: the backup object is downloaded into
// Documents/cloudDataBackupFileName (a missing object makes the local data the first backup), the host writes
// the local archive and merges it with the download on the global queue, a backup of a newer app version asks
// first (the sync notice) when the merge changed data, the merged data are written into the app, the version
// file and the custom-exercise photos follow, and the merged archive is uploaded.
//
// One sync at a time: isSyncing is tested and set on the main thread at a road's start. Each start is an
// attempt with a number of its own; the time-out, a notice answer or the road's end finishes it, and every
// later step of an attempt that is no longer the running one does nothing (no restore, no upload, no second
// "SyncDone"). The export, the merge and the restore share the sync root: they run under the work lock, so
// an attempt started while a timed-out one is still merging waits for it.
//
// Notices, posted on the main queue: "kDataSyncActionStart" when a road starts, "SyncDone" at every end,
// "kIsNewUserNotication" (a boolean number: YES for a first backup, NO when a backup was merged) and
// "kLogoutNotification" once the cloud copy was cleared. Every completion of a road runs on the main queue.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Semaphore.h"
#include "platform/foundation/Value.h"
#include "platform/services/CloudStorage.h"

class WVSyncConfig;
class WVSyncProtocol;

inline constexpr const char* kDataSyncActionStartNotification = "kDataSyncActionStart";
inline constexpr const char* kSyncDoneNotification = "SyncDone";
inline constexpr const char* kIsNewUserNotification = "kIsNewUserNotication";
inline constexpr const char* kLogoutNotification = "kLogoutNotification";

class WVSyncHandeler : public platform::Object {
public:
    // Results of the cloud-storage road.
    static constexpr int64_t kResultFailed = 0;
    static constexpr int64_t kResultUploaded = 1;
    static constexpr int64_t kResultNoticeAnswered = 10;
    // Seconds before a sync that has not ended is failed.
    static constexpr double kICloudTimeOut = 300;
    static constexpr double kCloudStorageTimeOut = 120;
    // Seconds between two reads of the iCloud document; a sync reads it at most four times.
    static constexpr double kICloudRetryDelay = 3;
    // The user default listing the account key of every successful sync.
    static constexpr const char* kSyncedAccountsKey = "syncedAcountArr";
    static constexpr const char* kICloudAccountKey = "iCloud";

    using Completion = std::function<void()>;
    using ResultCompletion = std::function<void(int64_t result)>;

    static WVSyncHandeler& shareHandeler();
    static const std::shared_ptr<WVSyncHandeler>& sharePointer();
    std::string className() const override { return "WVSyncHandeler"; }

    // The host's configuration becomes the engine's and the facade's.
    void loadConfig();

    // ---- Starting ----
    // The sync of the stored account, started by the person: no status toast of the engine; the completion
    // decides whether the mine tab may show its own.
    void dataSyncAction();
    // The iCloud road (WVSyncHandeler+ICloud.cpp). While a sync runs the block runs at once (without one,
    // the overlay is hidden) and nothing else happens.
    void syncWithiCloudWithcompletionHandler(Completion completion);
    // The merge of the document's content with the local data, then the save and the restore.
    void syncDocumentData(const platform::Data& data, bool isNeedAlert, Completion completion);
    // Empties the backup document; "kLogoutNotification" once saved, the overlay hidden when iCloud or the
    // document cannot be reached.
    void clearIcloudData();
    // The cloud-storage road. Nothing happens, and the block never runs, while a sync runs.
    void syncWithFirebaseStorageWithcompletionHandler(ResultCompletion completion);
    // Download, merge and upload of the running sync.
    void syncFirebaseWithIsNeedAlert(bool isNeedAlert, ResultCompletion completion);
    // Uploads the archive to the backup object and ends the running sync: result 1, or 0 for missing data or
    // an upload error.
    void uploadToFirebaseStorageWithData(const std::optional<platform::Data>& data, ResultCompletion completion);
    // storagePath/<the cloud user's id>/firebaseDataFileName.
    platform::CloudStorageReference firebaseStorageReference() const;

    // ---- Clearing ----
    // The cloud copy of the signed-in account: nothing unless signed in.
    void clearCloudData();
    // Deletes the version object and the backup object; "kLogoutNotification" once the backup is gone, the
    // overlay hidden when it could not be deleted.
    void clearFirebaseData();

    // ---- State ----
    // Ends the sync state without toast or notice.
    void setSyncAndStateSliently();
    bool isSyncing() const { return isSyncing_.load(); }
    // YES: stored. NO: stored, the status toast, then "SyncDone" on the main queue.
    void setIsSyncing(bool syncing);
    // The success or failure toast of the last end, unless hidden or signed out.
    void refreshSyncState();
    bool SyncSuccess() const { return syncSuccess_.load(); }
    void setSyncSuccess(bool success) { syncSuccess_.store(success); }
    bool hideSyncToast() const { return hideSyncToast_.load(); }
    void setHideSyncToast(bool hide) { hideSyncToast_.store(hide); }
    bool isDataChanged() const { return isDataChanged_.load(); }
    void setIsDataChanged(bool changed) { isDataChanged_.store(changed); }
    bool isHideStatus() const { return isHideStatus_.load(); }
    void setIsHideStatus(bool hide) { isHideStatus_.store(hide); }
    int64_t tryTime() const { return tryTime_.load(); }
    void setTryTime(int64_t times) { tryTime_.store(times); }
    std::string currentUserID() const;
    void setCurrentUserID(std::string userID);
    std::optional<platform::Data> mergedData() const;
    void setMergedData(std::optional<platform::Data> data);
    std::optional<platform::CloudStorageReference> dataRef() const;
    const std::shared_ptr<WVSyncConfig>& config() const { return config_; }
    void setConfig(std::shared_ptr<WVSyncConfig> config);

    // ---- Helpers ----
    // Sets the document library up with the configured container and answers its availability.
    bool checkiCloudisAvailable();
    // YES when the cloud account has a user with a non-empty id.
    bool checkAppleLogin() const;
    void iCloudNotAvailable();
    void showHUB();
    void hideHUB();
    // Appends the current account key to "syncedAcountArr" (after every successful sync).
    void setSyncDict();
    // YES when "syncedAcountArr" holds the current account key.
    bool judgeSync() const;
    void loginWithSyncType(int64_t) {}
    void gdSignTimeOut() { setIsSyncing(false); }
    void icloudTry() { setTryTime(0); }

    // ---- Custom-exercise photos (WVSyncHandeler+Images.cpp), on a global-queue thread, never the main one ----
    // Compares each photo of a custom exercise that is not deleted with its cloud object, then uploads the
    // newer local ones and downloads the newer cloud ones; at most four requests in flight in each phase.
    void mergedCutomeExerciseHeaderImage();
    void startUploadCustomExerciseHeaderImages(const std::vector<std::string>& paths);
    void startDownloadCustomExerciseHeaderImages(const std::vector<std::string>& paths);
    // The file's creation time in whole seconds (halves away from zero) times 1000; 0 without a file.
    static int64_t getCustomExerciseHeaderImageTimestamp(const std::string& path);
    platform::CloudStorageReference customExerciseHeaderImagesFirebaseStorageReferenceWithImageName(
        const std::string& imageName) const;

    // Every flag and text back to a new process's, no running attempt (tests): a late step of an earlier
    // attempt finds its attempt over.
    static void resetForTesting();

    WVSyncHandeler() = default;

private:
    // Held from construction to release() or the end of the scope.
    class WorkLock {
    public:
        explicit WorkLock(const platform::Semaphore& lock) : lock_(lock) { lock_.wait(); }
        ~WorkLock() { release(); }
        WorkLock(const WorkLock&) = delete;
        WorkLock& operator=(const WorkLock&) = delete;
        void release() {
            if (held_) lock_.signal();
            held_ = false;
        }

    private:
        const platform::Semaphore& lock_;
        bool held_ = true;
    };

    static void postOnMainQueue(std::string name, std::shared_ptr<platform::Object> object = nullptr);
    std::shared_ptr<WVSyncProtocol> host() const;
    // Arms the time-out of the running attempt (300 s for iCloud, else 120 s).
    void addTimeOutObserver();
    void gdRequestTimeOut();
    // Whether the attempt is still the running one.
    bool isRunning(uint64_t attempt) const { return attempt != 0 && attempt_.load() == attempt; }
    // Ends the attempt on the main queue: SyncSuccess set (kept when none), isSyncing NO, then the block with
    // the result; nothing when the attempt is no longer the running one.
    void finish(uint64_t attempt, std::optional<bool> success, int64_t result, const ResultCompletion& completion);
    // The merge of the downloaded backup (none: the cloud has none), on the global queue.
    void mergeDownloaded(uint64_t attempt, bool isNeedAlert, std::optional<platform::Data> cloudData,
                         ResultCompletion completion);
    // Writes the merged data into the app and starts what follows them; false (the sync failed) when the
    // restore refused or the attempt is over. Under the work lock.
    bool storeMerged(uint64_t attempt, bool firstBackup, bool uploadVersion);
    void upload(uint64_t attempt, const std::optional<platform::Data>& data, ResultCompletion completion);
    // The notice on the top screen; its continue runs onContinue.
    void showNotice(uint64_t attempt, ResultCompletion completion, std::function<void()> onContinue);
    // The iCloud road after a good read, on the global queue.
    void iCloudReadEnded(uint64_t attempt, const platform::Data& content, const ResultCompletion& end);
    void mergeDocument(uint64_t attempt, const platform::Data& data, bool isNeedAlert, const ResultCompletion& end);
    // Saves the merged data into the document, then writes them into the app.
    void saveDocument(uint64_t attempt, const ResultCompletion& end);
    void postStart() { postOnMainQueue("kDataSyncActionStart"); }
    void startImageSync(uint64_t attempt);

    std::atomic<int64_t> tryTime_{0};
    std::atomic<bool> isSyncing_{false};
    std::atomic<bool> syncSuccess_{false};
    std::atomic<bool> hideSyncToast_{false};
    std::atomic<bool> isDataChanged_{false};
    std::atomic<bool> isHideStatus_{false};
    std::shared_ptr<WVSyncConfig> config_;
    mutable std::mutex mutex_;
    std::string currentUserID_;
    std::optional<platform::Data> mergedData_;
    std::optional<platform::CloudStorageReference> dataRef_;

    // The running attempt (0: none) and the last number handed out.
    std::atomic<uint64_t> attempt_{0};
    uint64_t lastAttempt_ = 0;
    // Held from the export to the end of the restore.
    platform::Semaphore workLock_{1};
};
