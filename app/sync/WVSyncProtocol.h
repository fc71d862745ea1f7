#pragma once
// WVSyncProtocol: what the sync library asks of the app's host object. The library knows nothing of the
// app's data: the host writes and merges the backup archive, shows toasts and the loading overlay, and
// gives the screens the library opens.
//
// The required members are sent to the delegate without testing; each has the facade's harmless answer
// here, so that WVSyncManager (its own delegate until the host is wired) answers them all. The three optional
// getters answer null here, which tells the facade the host has none, so it falls back to a plain screen or
// view.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/ViewController.h"

class WVSyncConfig;
namespace platform {
class NavigationController;
class View;
}  // namespace platform

class WVSyncProtocol {
public:
    virtual ~WVSyncProtocol() = default;

    // ---- Required ----
    // The filled configuration (the facade answers its own).
    virtual std::shared_ptr<WVSyncConfig> getSyncConfig();
    // A navigation controller (the facade: the one of the application window's root screen).
    virtual std::shared_ptr<platform::NavigationController> rootNavi();
    // Tells the person how to switch iCloud on.
    virtual void iCloudNotAvailable() {}
    // Told after an upload and after the merged data were stored in the app, with the archive's bytes.
    virtual void uploadDataSuccess(const platform::Data& /*data*/) {}
    virtual void mergeDataSuccess(const platform::Data& /*data*/) {}
    // The Documents folder ("" from the facade).
    virtual std::string getDocPath() { return ""; }
    // Writes the local backup archive to Documents/cloudDataFileName, synchronously.
    virtual void localTocloud() {}
    // The archive merged from Documents/cloudDataFileName and the cloud's bytes (none when the cloud has no
    // backup); none when the merge failed. The facade answers an empty archive.
    virtual std::optional<platform::Data> mergeCloudfile(const std::optional<platform::Data>& /*cloudData*/) {
        return platform::Data{};
    }
    // A top toast: type 0 success, 1 notice, 2 warning, over the screen that asks.
    virtual void showToastWithType(std::string /*text*/, int64_t /*type*/, platform::ViewControllerPtr /*controller*/) {
    }
    // The blocking loading overlay.
    virtual void showHUB() {}
    virtual void hideHUB() {}
    // Offers camera or album for a new avatar, on the presenting screen.
    virtual void editAvatar(platform::ViewControllerPtr /*controller*/) {}

    // ---- Optional: null when the host has none ----
    virtual platform::ViewControllerPtr getSyncSignInVC() { return nullptr; }
    virtual std::shared_ptr<platform::View> getSyncHeaderView() { return nullptr; }
    virtual platform::ViewControllerPtr getSyncUserInfoEditVC() { return nullptr; }
};
