/*
 * Forwards the account calls straight to the shared sync engine and opens the two sheets, keeping
 * no state of its own, so each answer is the engine's at that moment.
 */
#include "app/sync/WVSyncAccountBridge.h"

#include <memory>

#include "app/sync/VeskBackupSignInVC.h"
#include "app/sync/VeskUserInfoEditController.h"
#include "app/sync/WVSyncHandeler.h"

namespace {
WVSyncHandeler& engine() { return WVSyncHandeler::shareHandeler(); }
}  // namespace

void WVSyncAccountBridge::presentSignIn(const std::shared_ptr<platform::ViewController>& from,
                                        std::function<void(bool isCloseBtnClicked)> closeBlock) {
    // The close block has to ask the sheet, but the sheet is known only once present returns, so
    // the block captures a shared holder that is filled afterwards. The pointer inside is weak,
    // since a strong one could let the sheet keep itself alive through its own block. If the sheet
    // is already gone, lock gives null and closeBlock hears false.
    auto holder = std::make_shared<std::weak_ptr<VeskBackupSignInVC>>();
    *holder = VeskBackupSignInVC::present(from, [holder, closeBlock] {
        auto sheet = holder->lock();
        if (closeBlock) closeBlock(sheet && sheet->isCloseBtnClicked());
    });
}

void WVSyncAccountBridge::presentUserInfo(const std::shared_ptr<platform::ViewController>& from,
                                          std::function<void()> closeBlock) {
    VeskUserInfoEditController::present(from, std::move(closeBlock));
}

bool WVSyncAccountBridge::SyncSuccess() const { return engine().SyncSuccess(); }
bool WVSyncAccountBridge::hideSyncToast() const { return engine().hideSyncToast(); }
void WVSyncAccountBridge::hideHUB() { engine().hideHUB(); }
bool WVSyncAccountBridge::isSyncing() const { return engine().isSyncing(); }
bool WVSyncAccountBridge::isHideStatus() const { return engine().isHideStatus(); }
bool WVSyncAccountBridge::checkiCloudisAvailable() const { return engine().checkiCloudisAvailable(); }
void WVSyncAccountBridge::dataSyncAction() { engine().dataSyncAction(); }
void WVSyncAccountBridge::iCloudNotAvailable() { engine().iCloudNotAvailable(); }

void WVSyncAccountBridge::install() { VeskGuideAccountSync::install(std::make_shared<WVSyncAccountBridge>()); }
