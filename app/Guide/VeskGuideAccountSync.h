#pragma once
// What the questionnaire's existing-account path and the mine tab ask of the sign-in and account sheets and
// the sync engine: present the sign-in sheet over a screen (and say, after it has gone, whether the user
// closed it) or the account sheet, whether the last sync succeeded, whether the result toast is switched
// off, hiding the sync's loading overlay, whether a sync runs and whether its status line is hidden, and
// starting a sync (iCloud only when it is there, else its help page). "kDataSyncActionStart" and "SyncDone"
// are posted by the engine when a sync starts and ends.
//
// The sync set installs its own; until then the default presents nothing, reports no sync, successful or
// running, has no overlay to hide and starts nothing.
#include <functional>
#include <memory>

namespace platform {
class ViewController;
}

class VeskGuideAccountSync {
public:
    virtual ~VeskGuideAccountSync() = default;

    // Presents the sign-in sheet from the controller; closeBlock runs once after the sheet was dismissed, with
    // whether the user closed it with its close button or the dimmed background (isCloseBtnClicked).
    virtual void presentSignIn(const std::shared_ptr<platform::ViewController>& from,
                               std::function<void(bool isCloseBtnClicked)> closeBlock) {
        (void)from;
        (void)closeBlock;
    }
    // The account sheet of a signed-in person; closeBlock runs once after it was dismissed.
    virtual void presentUserInfo(const std::shared_ptr<platform::ViewController>& from, std::function<void()> closeBlock) {
        (void)from;
        (void)closeBlock;
    }
    virtual bool SyncSuccess() const { return false; }
    virtual bool hideSyncToast() const { return false; }
    virtual void hideHUB() {}
    virtual bool isSyncing() const { return false; }
    virtual bool isHideStatus() const { return false; }
    virtual bool checkiCloudisAvailable() const { return false; }
    virtual void dataSyncAction() {}
    // The iCloud help page, when iCloud was chosen but is not there.
    virtual void iCloudNotAvailable() {}

    // The installed engine, else the default. Never null.
    static std::shared_ptr<VeskGuideAccountSync> current();
    // Null puts the default back.
    static void install(std::shared_ptr<VeskGuideAccountSync> sync);
};
