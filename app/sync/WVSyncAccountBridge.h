#pragma once
// The sync engine behind the account interface the mine tab and the questionnaire use: the engine's flags,
// its overlay, its availability test and the person's sync, the sign-in sheet and the account sheet.
#include "app/Guide/VeskGuideAccountSync.h"

class WVSyncAccountBridge : public VeskGuideAccountSync {
public:
    // The sign-in sheet over the screen; closeBlock hears whether the person closed it.
    void presentSignIn(const std::shared_ptr<platform::ViewController>& from,
                       std::function<void(bool isCloseBtnClicked)> closeBlock) override;
    // The account sheet over the screen; closeBlock runs once it has slid out.
    void presentUserInfo(const std::shared_ptr<platform::ViewController>& from, std::function<void()> closeBlock) override;
    bool SyncSuccess() const override;
    bool hideSyncToast() const override;
    void hideHUB() override;
    bool isSyncing() const override;
    bool isHideStatus() const override;
    bool checkiCloudisAvailable() const override;
    void dataSyncAction() override;
    void iCloudNotAvailable() override;

    // Makes a bridge the installed account interface.
    static void install();
};
