#pragma once
// The sync engine behind the account interface the mine tab and the questionnaire use: the engine's flags,
// its overlay, its availability test and the person's sync. The sign-in and account sheets stay the
// interface's until they are built.
#include "app/Guide/VeskGuideAccountSync.h"

class WVSyncAccountBridge : public VeskGuideAccountSync {
public:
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
