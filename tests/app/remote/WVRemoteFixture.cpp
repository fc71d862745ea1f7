/*
 * Sets up and clears the surroundings of the remote-settings tests. SetUp starts the base fixture
 * first, points the bundle and the user defaults into the sandbox, resets the shared services and
 * only then writes the package's two plists; TearDown resets in the opposite order. The helpers
 * then feed server values or a dated file to the shared manager.
 */
#include "tests/app/remote/WVRemoteFixture.h"

#include <gtest/gtest.h>

#include "app/ads/WVAdCommManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/Analytics.h"
#include "platform/services/Reachability.h"
#include "platform/services/RemoteConfig.h"

namespace {

void resetServices() {
    WVRemoteManager::resetForTesting();
    WVAdCommManager::resetForTesting();
    platform::RemoteConfig::resetForTesting();
    platform::Analytics::resetForTesting();
    platform::Reachability::resetForTesting();
}

}  // namespace

void WVRemoteFixture::SetUp() {
    MainLoopFixture::SetUp();
    package_ = sandbox_.path() / "Vesk.app";
    std::filesystem::create_directories(package_);
    platform::Bundle::resetForTesting();
    platform::Bundle::setMainPath(package_.string());
    platform::UserDefaults::resetStandardForTesting(sandbox_.sandbox().preferencesPath());
    platform::Analytics::setFileOutputEnabled(false);
    resetServices();
    // Said again after resetServices(), so that file output is off whatever state the Analytics
    // reset left.
    platform::Analytics::setFileOutputEnabled(false);
    writePackagePlist("Info", {{"CFBundleDisplayName", "Vesk"}, {"CFBundleShortVersionString", "2.3.1"}});
    writePackagePlist("RemoteConfigDefaults", {{"reward_preload_time_iOS", 40}, {"ios_sync_tip_show", false}});
}

void WVRemoteFixture::TearDown() {
    resetServices();
    platform::UserDefaults::resetStandardForTesting();
    platform::Bundle::resetForTesting();
    MainLoopFixture::TearDown();
}

platform::UserDefaults& WVRemoteFixture::defaults() { return platform::UserDefaults::standardUserDefaults(); }

void WVRemoteFixture::writePackagePlist(const std::string& name, const platform::Dict& contents) {
    // A failed write ends only this helper, but during SetUp gtest then skips the test body.
    ASSERT_TRUE(platform::PropertyList::writeFile((package_ / (name + ".plist")).string(), platform::Value(contents)));
}

void WVRemoteFixture::startWithRemoteValues(const platform::Dict& values) {
    platform::RemoteConfig::remoteConfig().setServerValues(values);
    manager().initRemoteConfig({});
    // The fetch completes on the main loop, so without this drain a test would read settings not
    // yet activated.
    drain();
}

void WVRemoteFixture::writeExpandFile(const platform::Dict& contents, double ageSeconds) {
    const auto path = WVRemoteManager::expandFilePath();
    ASSERT_TRUE(platform::PropertyList::writeFile(path, platform::Value(contents)));
    // Dating follows the write, which would otherwise renew the date; 3600 makes the file one hour
    // old.
    ASSERT_TRUE(platform::FileManager::setModificationDate(path, platform::Clock::now().addingSeconds(-ageSeconds)));
}
