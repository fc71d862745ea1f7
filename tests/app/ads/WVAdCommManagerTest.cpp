/*
 * Checks the hub's two debug switches, its SDK configuration and the debug log that depends on
 * debug mode. The switches are kept in user defaults, while the configuration comes from a
 * packaged property list that must be written before the first shareAdManger call.
 */
#include "app/ads/WVAdCommManager.h"

#include <gtest/gtest.h>

#include "app/ads/WVAdsDebugLog.h"
#include "platform/foundation/MemoryLogSink.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/remote/WVRemoteFixture.h"

namespace {

class WVAdCommManagerTest : public WVRemoteFixture {};

TEST_F(WVAdCommManagerTest, TheDebugSwitchesReadNoUntilSetAndReachTheDiskAtOnce) {
    EXPECT_FALSE(WVAdCommManager::getDebugMode());
    EXPECT_FALSE(WVAdCommManager::getTestIDDisable());
    WVAdCommManager::setDebugMode(true);
    WVAdCommManager::setTestIDDisable(true);
    // A new process reads them from the file.
    platform::UserDefaults::resetStandardForTesting(sandbox_.sandbox().preferencesPath());
    EXPECT_TRUE(WVAdCommManager::getDebugMode());
    EXPECT_TRUE(WVAdCommManager::getTestIDDisable());
}

TEST_F(WVAdCommManagerTest, TheSdkConfigurationIsReadOnceWhenTheHubIsMade) {
    writePackagePlist("app_sdk_config", {{"promotion_url", "http://127.0.0.1:9/p"}, {"app_domain", "http://127.0.0.1:9/"}});
    auto& hub = WVAdCommManager::shareAdManger();
    EXPECT_EQ(hub.getPromoteURL(), "http://127.0.0.1:9/p");
    EXPECT_EQ(hub.getAppDomain(), "http://127.0.0.1:9/");

    writePackagePlist("app_sdk_config", {{"promotion_url", "http://127.0.0.1:9/other"}});
    EXPECT_EQ(&WVAdCommManager::shareAdManger(), &hub);
    // Even an explicit second call keeps the values of the first reading, although the file has
    // changed.
    hub.genAdsSDKConfigDic();
    EXPECT_EQ(hub.getPromoteURL(), "http://127.0.0.1:9/p");
}

TEST_F(WVAdCommManagerTest, WithoutAnSdkConfigurationThereAreNoAddresses) {
    auto& hub = WVAdCommManager::shareAdManger();
    EXPECT_EQ(hub.appSDKConfig(), std::nullopt);
    EXPECT_EQ(hub.getPromoteURL(), std::nullopt);
    EXPECT_EQ(hub.getAppDomain(), std::nullopt);
}

TEST_F(WVAdCommManagerTest, TheDebugLogWritesOnlyInAdsDebugModeWithItsPrefix) {
    auto log = platform::MemoryLogSink::attach();
    WVAdsDebugLog("plain");
    WVAdsDebugLog("%@ took %0.1f s", {"fetch", 1.25});
    EXPECT_TRUE(log->messages().empty());

    WVAdCommManager::setDebugMode(true);
    WVAdsDebugLog("%@ took %0.1f s", {"fetch", 1.25});
    log->detach();
    // 1.25 is exact in binary and lies halfway, so it rounds to the even digit: 1.2, not 1.3.
    EXPECT_EQ(log->messages(), std::vector<std::string>{"WVADSLog: fetch took 1.2 s"});
}

}  // namespace
