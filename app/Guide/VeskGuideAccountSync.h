#pragma once
// What the questionnaire's existing-account path asks of the sign-in sheet and the sync engine: present the
// sheet over the questionnaire's screen (and say, after it has gone, whether the user closed it), whether the
// last sync succeeded, whether the result toast is switched off, and hiding the sync's loading overlay.
// "SyncDone" is posted by the engine when a sync ends.
//
// The sync set installs its own; until then the default presents nothing, reports no successful sync and
// has no overlay to hide.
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
    virtual bool SyncSuccess() const { return false; }
    virtual bool hideSyncToast() const { return false; }
    virtual void hideHUB() {}

    // The installed engine, else the default. Never null.
    static std::shared_ptr<VeskGuideAccountSync> current();
    // Null puts the default back.
    static void install(std::shared_ptr<VeskGuideAccountSync> sync);
};
