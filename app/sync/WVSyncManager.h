#pragma once
// WVSyncManager: the sync library's facade. It holds the configuration and the host delegate; made, it takes
// the shared WVSyncConfig and itself as delegate, so every host member has an answer before the app wires
// its host (start-up sets the delegate and the configuration, then calls loadConfig).
#include <functional>
#include <memory>

#include "app/sync/WVSyncProtocol.h"
#include "platform/foundation/Object.h"

class WVSyncManager : public platform::Object, public WVSyncProtocol {
public:
    static WVSyncManager& shareManager();
    std::string className() const override { return "WVSyncManager"; }

    const std::shared_ptr<WVSyncConfig>& config() const { return config_; }
    void setConfig(std::shared_ptr<WVSyncConfig> config) { config_ = std::move(config); }
    // The host; the facade itself until one is set (a null delegate puts the facade back).
    std::shared_ptr<WVSyncProtocol> delegate() const;
    void setDelegate(std::shared_ptr<WVSyncProtocol> delegate);

    // The host's configuration becomes the facade's; then the block runs at once on the main queue, or is
    // sent there from any other thread.
    void loadConfig(std::function<void()> block);

    // ---- The host members: the protocol's defaults, and the optional screens with their fallbacks ----
    std::shared_ptr<WVSyncConfig> getSyncConfig() override { return config_; }
    // The host's sign-in screen, else a plain empty screen.
    platform::ViewControllerPtr getSyncSignInVC() override;
    // The host's header view, else a plain empty view.
    std::shared_ptr<platform::View> getSyncHeaderView() override;
    // The host's account screen, else a plain empty screen.
    platform::ViewControllerPtr getSyncUserInfoEditVC() override;

    // The shared configuration and the facade as its own delegate again (tests).
    static void resetForTesting();

private:
    WVSyncManager();
    // The delegate unless it is the facade itself.
    std::shared_ptr<WVSyncProtocol> host() const;

    std::shared_ptr<WVSyncConfig> config_;
    std::shared_ptr<WVSyncProtocol> delegate_;
};
