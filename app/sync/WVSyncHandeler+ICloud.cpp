// The iCloud road: the backup is one document of the app's container. A failed read is tried again 3 s later
// (at most four reads), an empty document makes the local data the first backup, and a backup is merged,
// saved back into the document and only then written into the app.
#include "app/Tool/VeskNotificationNumber.h"
#include "app/data/VeskDataManager.h"
#include "app/remote/WVRemoteManager.h"
#include "app/sync/WVSyncConfig.h"
#include "app/sync/WVSyncHandeler.h"
#include "app/sync/WVSyncProtocol.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/DocumentSync.h"

using platform::Data;
using platform::DispatchQueue;
using platform::DocumentSync;

namespace {

constexpr const char* kRetryKey = "iCloudRetry";

// The caller's block, or the overlay hidden when there is none.
WVSyncHandeler::ResultCompletion endBlock(WVSyncHandeler::Completion completion) {
    // The result code is dropped: the caller's block hears only that the sync has ended, in the
    // same way for success and failure.
    return [completion = std::move(completion)](int64_t) {
        if (completion) completion();
        else WVSyncHandeler::shareHandeler().hideHUB();
    };
}

// Called only after the document was saved, so a failed save leaves the last sync date as it was.
void recordICloudSync() {
    auto& engine = WVSyncHandeler::shareHandeler();
    engine.setSyncDict();
    auto& config = *WVSyncConfig::config();
    config.setSyncDate(platform::Clock::now(), std::string(WVSyncHandeler::kICloudAccountKey));
    config.setAccountName(std::string("iCloud"));
}

}  // namespace

// More than a question: it first points the shared DocumentSync at the configured container,
// because setup and check act on the same object.
bool WVSyncHandeler::checkiCloudisAvailable() {
    auto& library = DocumentSync::shared();
    library.setupiCloudDocumentSyncWithUbiquityContainer(WVSyncConfig::config()->iCloudContainerId);
    return library.checkCloudAvailability();
}

// Starts one attempt and reads the document. The attempt's number travels through iCloudReadEnded,
// mergeDocument and saveDocument, which ask isRunning before they act and again after waiting, so
// an answer that arrives once the attempt was given up changes nothing.
void WVSyncHandeler::syncWithiCloudWithcompletionHandler(Completion completion) {
    setIsDataChanged(false);
    auto end = endBlock(completion);
    // A call during a running sync gets its end directly and not through finish, so it does not
    // close the attempt that is under way.
    if (isSyncing()) {
        end(kResultFailed);
        return;
    }
    isSyncing_.store(true);
    // A fresh number sets this attempt apart from earlier ones whose callbacks may still arrive.
    attempt_.store(++lastAttempt_);
    const uint64_t attempt = attempt_.load();
    postStart();
    addTimeOutObserver();
    if (!checkiCloudisAvailable()) {
        finish(attempt, false, kResultFailed, end);
        return;
    }
    DocumentSync::shared().retrieveCloudDocumentWithName(
        WVSyncConfig::config()->iCloudBackupFileName,
        [attempt, completion = std::move(completion), end](const Data& content, const std::optional<platform::Error>& error) {
            auto self = sharePointer();
            if (!self->isRunning(attempt)) return;
            if (error) {
                // tryTime counts the failed reads: the first three find 0, 1 and 2 and are tried
                // again, the fourth finds 3 and ends the sync. Going back to 0 gives the next sync
                // its full four reads.
                if (self->tryTime() > 2) {
                    self->setTryTime(0);
                    self->finish(attempt, false, kResultFailed, end);
                    return;
                }
                // Tried again shortly, as a new attempt; meanwhile no sync runs and nothing is told.
                self->attempt_.store(0);
                // Must be off before the delayed call, which would otherwise be turned away by the
                // busy check at the top.
                self->isSyncing_.store(false);
                self->setTryTime(self->tryTime() + 1);
                // The caller's own completion goes into the retry and end is not called here, so
                // the caller is not told of a failure that is still being retried.
                platform::performAfter(self, kRetryKey, kICloudRetryDelay, [completion](WVSyncHandeler& engine) {
                    engine.syncWithiCloudWithcompletionHandler(completion);
                });
                return;
            }
            self->setTryTime(0);
            // The next steps wait for the work lock and handle files, so they leave the callback's
            // thread.
            DispatchQueue::global().async([self, attempt, content, end] { self->iCloudReadEnded(attempt, content, end); });
        });
}

void WVSyncHandeler::iCloudReadEnded(uint64_t attempt, const Data& content, const ResultCompletion& end) {
    if (!isRunning(attempt)) return;
    if (!content.bytes.empty()) {
        bool isNeedAlert = false;
        // A notice needs this setting on and a backup version that can be read and is judged
        // newer. If the version cannot be read, the merge goes on without a notice.
        if (WVRemoteManager::shareRemoteManger().getDataSyncTipShow()) {
            WorkLock lock(workLock_);
            auto version = VeskDataManager::getVersionFromCloudData(content);
            isNeedAlert = version && VeskDataManager::isBackupVersionNewer(*version);
        }
        mergeDocument(attempt, content, isNeedAlert, end);
        return;
    }
    // A first backup: the local data go into the document as they are.
    postOnMainQueue(kIsNewUserNotification, VeskNotificationNumber::withBool(true));
    auto& config = *WVSyncConfig::config();
    config.setUserNickName(config.getCacheUserNickName());
    std::optional<Data> archive;
    {
        // Writing the archive and reading it back share one hold of the lock, so no other work
        // under the lock can replace the file in between. The check inside catches an attempt
        // given up while it waited.
        WorkLock lock(workLock_);
        if (!isRunning(attempt)) return;
        host()->localTocloud();
        archive = platform::FileManager::readData(host()->getDocPath() + "/" + config.cloudDataFileName);
    }
    // An empty document is what marks a first backup, so saving empty data would look like no
    // backup at all to the next sync.
    if (!archive || archive->bytes.empty()) {
        platform::Log::error("sync: the local backup could not be written; nothing is saved");
        finish(attempt, false, kResultFailed, end);
        return;
    }
    DocumentSync::shared().saveAndCloseDocumentWithName(config.iCloudBackupFileName, *archive,
                                                        [attempt, end](bool saved) {
                                                            auto self = sharePointer();
                                                            if (!self->isRunning(attempt)) return;
                                                            if (saved) recordICloudSync();
                                                            self->finish(attempt, saved, kResultUploaded, end);
                                                        });
}

// Joins the attempt whose number is now in attempt_ and starts none of its own.
void WVSyncHandeler::syncDocumentData(const Data& data, bool isNeedAlert, Completion completion) {
    mergeDocument(attempt_.load(), data, isNeedAlert, endBlock(std::move(completion)));
}

// Merges under the work lock but saves only after releasing it. isRunning is asked before, between
// and after the two host calls, so a sync given up meanwhile stops before its next step.
void WVSyncHandeler::mergeDocument(uint64_t attempt, const Data& data, bool isNeedAlert, const ResultCompletion& end) {
    std::optional<Data> merged;
    {
        WorkLock lock(workLock_);
        if (!isRunning(attempt)) return;
        host()->localTocloud();
        if (!isRunning(attempt)) return;
        merged = host()->mergeCloudfile(data);
    }
    if (!isRunning(attempt)) return;
    if (!merged || merged->bytes.empty()) {
        platform::Log::error("sync: the backup could not be merged; nothing is saved or stored");
        finish(attempt, false, kResultFailed, end);
        return;
    }
    // Must be set before the save can start, because saveDocument and the final step fetch the
    // merge from mergedData instead of receiving it.
    setMergedData(merged);
    auto save = [attempt, end] { sharePointer()->saveDocument(attempt, end); };
    // syncWithiCloudWithcompletionHandler clears the changed flag at its start, so within such a
    // sync it is true only if something set it since. The return leaves the attempt open:
    // showNotice receives both save, to go on, and end.
    if (isNeedAlert && isDataChanged()) {
        platform::runOnMain([self = sharePointer(), attempt, end, save] { self->showNotice(attempt, end, save); });
        return;
    }
    save();
}

void WVSyncHandeler::saveDocument(uint64_t attempt, const ResultCompletion& end) {
    auto merged = mergedData();
    if (!isRunning(attempt) || !merged) return;
    DocumentSync::shared().saveAndCloseDocumentWithName(
        WVSyncConfig::config()->iCloudBackupFileName, *merged, [attempt, end](bool saved) {
            auto self = sharePointer();
            if (!self->isRunning(attempt)) return;
            if (!saved) {
                platform::Log::error("sync: the backup document could not be saved; the app's data stay as they were");
                self->finish(attempt, false, kResultFailed, end);
                return;
            }
            // Saved: now into the app, off the main thread and under the work lock.
            DispatchQueue::global().async([self, attempt, end] {
                bool stored = false;
                {
                    WorkLock lock(self->workLock_);
                    if (!self->isRunning(attempt)) return;
                    // The document already holds the merge at this point. If the app refuses it,
                    // no sync date is recorded and the sync ends as failed.
                    stored = VeskDataManager::saveMergedDataToApp();
                }
                if (!stored) {
                    platform::Log::error("sync: the merged backup was refused; the app's data stay as they were");
                    self->finish(attempt, false, kResultFailed, end);
                    return;
                }
                platform::runOnMain([self, attempt, end] {
                    if (!self->isRunning(attempt)) return;
                    // The host gets the merged data and the sync date is recorded before finish is
                    // called, so whoever waits for the end finds both done.
                    if (auto data = self->mergedData()) self->host()->mergeDataSuccess(*data);
                    recordICloudSync();
                    postOnMainQueue(kIsNewUserNotification, VeskNotificationNumber::withBool(false));
                    self->finish(attempt, true, kResultUploaded, end);
                });
            });
        });
}

// Empties the backup instead of deleting it: zero bytes are saved under the configured name, which
// iCloudReadEnded takes for a first backup. No attempt is opened, so failures hide the overlay
// directly and do not go through finish.
void WVSyncHandeler::clearIcloudData() {
    auto& library = DocumentSync::shared();
    const std::string configured = WVSyncConfig::config()->iCloudBackupFileName;
    library.setupiCloudDocumentSyncWithUbiquityContainer(WVSyncConfig::config()->iCloudContainerId);
    // The newest document of the container is read first.
    std::string name = configured;
    std::optional<platform::Date> newest;
    for (const auto& file : library.listCloudFiles()) {
        auto modified = library.fileModifiedDate(file);
        // Files without a date are passed over, and of equal dates the first listed stays. Times
        // 100, 300 and 200 pick the second file; if no file has a date, the configured name
        // remains.
        if (modified && (!newest || modified->secondsSince1970 > newest->secondsSince1970)) {
            newest = modified;
            name = file;
        }
    }
    addTimeOutObserver();
    if (!checkiCloudisAvailable()) {
        hideHUB();
        return;
    }
    library.retrieveCloudDocumentWithName(name, [configured](const Data&, const std::optional<platform::Error>& error) {
        if (error) {
            shareHandeler().hideHUB();
            return;
        }
        DocumentSync::shared().saveAndCloseDocumentWithName(configured, Data{}, [](bool) {
            postOnMainQueue(kLogoutNotification);
        });
    });
}
