#pragma once
// The sync library on a fresh sandbox and manual clock: an app package of its own whose sync bundle has
// small tables ("en", "de", "id-ID", "pt"), the cloud account signed out, the facade with a recording host,
// and the system version put back at the end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/sync/WVSyncConfig.h"
#include "app/sync/WVSyncManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/FileManager.h"
#include "platform/services/CloudAuth.h"
#include "tests/app/shell/WVWorkoutLibCore/WVWorkoutLibCoreFixture.h"
#include "tests/support/TempSandbox.h"

// Signs a Google account in on the cloud account stand-in, turning the main queue with drain; its user id.
template <class Drain>
std::string signInGoogleCloudAccount(const std::string& account, Drain drain) {
    std::string uid;
    platform::CloudAuth::auth().signInWithCredential(
        platform::CloudAuth::googleCredential(
            platform::CloudAuth::makeIdentityToken(platform::Dict{{"sub", platform::Value(account)}}), "access"),
        [&](const std::optional<platform::CloudUser>& user, const std::optional<platform::Error>&) {
            if (user) uid = user->uid;
        });
    drain();
    EXPECT_FALSE(uid.empty());
    return uid;
}

// A host that writes down the toasts it is asked to show.
struct WVRecordingSyncHost : WVSyncProtocol {
    struct Toast {
        std::string text;
        int64_t type;
    };
    std::vector<Toast> toasts;
    platform::ViewControllerPtr signInScreen;

    void showToastWithType(std::string text, int64_t type, platform::ViewControllerPtr) override {
        toasts.push_back({std::move(text), type});
    }
    platform::ViewControllerPtr getSyncSignInVC() override { return signInScreen; }
};

class WVSyncFixture : public WVWorkoutLibCoreFixture {
protected:
    void SetUp() override {
        WVWorkoutLibCoreFixture::SetUp();
        writeTable("en",
                   "\"cancel\" = \"Cancel\";\n\"today\" = \"Today\";\n\"yesterday\" = \"Yesterday\";\n"
                   "\"drive_sync_successful\" = \"Synced \";\n\"toast_network_error\" = \"Sync failed %@\";\n");
        writeTable("de", "\"cancel\" = \"Abbrechen\";\n\"today\" = \"Heute\";\n\"yesterday\" = \"Gestern\";\n");
        writeTable("id-ID", "\"cancel\" = \"Batal\";\n\"today\" = \"Hari ini\";\n");
        writeTable("pt", "\"cancel\" = \"Cancelar\";\n");
        platform::Bundle::resetForTesting();
        platform::Bundle::setMainPath(package_.path().string());
        platform::CloudAuth::resetForTesting();
        WVSyncManager::resetForTesting();
        WVSyncConfig::resetForTesting();
        host_->language = "en";
        syncHost_ = std::make_shared<WVRecordingSyncHost>();
    }
    void TearDown() override {
        WVSyncManager::resetForTesting();
        WVSyncConfig::resetForTesting();
        platform::CloudAuth::resetForTesting();
        platform::Device::resetForTesting();
        platform::Bundle::resetForTesting();
        WVWorkoutLibCoreFixture::TearDown();
    }

    void writeTable(const std::string& folder, const std::string& text) {
        auto dir = package_.path() / "WVSyncBundle.bundle" / (folder + ".lproj");
        ASSERT_TRUE(platform::FileManager::createDirectory(dir.string()));
        ASSERT_TRUE(platform::FileManager::writeText((dir / "WVSyncLocalizable.strings").string(), text));
    }

    // Signs a Google account in on the cloud account stand-in; its user id.
    std::string signInCloudUser(const std::string& account = "g-1") {
        return signInGoogleCloudAccount(account, [this] { drain(); });
    }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }
    static WVSyncConfig& config() { return *WVSyncConfig::config(); }

    testsupport::TempSandbox package_;
    std::shared_ptr<WVRecordingSyncHost> syncHost_;
};
