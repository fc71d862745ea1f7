// The fourth network's privacy, debug settings and full-screen ads over the simulated network.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/ClassRegistry.h"
#include "platform/services/mytarget/MyTargetAds.h"
#include "tests/platform/services/AdUiFixture.h"

using namespace platform;
using namespace platform::mytarget;

namespace {

using Events = std::vector<std::string>;

struct Recorder : MyTargetAdDelegate {
    Events events;
    void onLoad(MyTargetAd&) override { events.push_back("load"); }
    void onNoAd(MyTargetAd&, const Error& e) override { events.push_back("noAd:" + std::to_string(e.code)); }
    void onDisplay(MyTargetAd&) override { events.push_back("display"); }
    void onClick(MyTargetAd&) override { events.push_back("click"); }
    void onLeaveApplication(MyTargetAd&) override { events.push_back("leave"); }
    void onReward(MyTargetAd&) override { events.push_back("reward"); }
    void onVideoComplete(MyTargetAd&) override { events.push_back("videoComplete"); }
    void onClose(MyTargetAd&) override { events.push_back("close"); }
};

class MyTargetSdkTest : public testsupport::AdUiFixture {
protected:
    void SetUp() override {
        AdUiFixture::SetUp();
        MyTargetPrivacy::resetForTesting();
        MyTargetManager::resetForTesting();
    }
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(MyTargetSdkTest, KeepsConsentDebugModeAndTestDevices) {
    EXPECT_FALSE(MyTargetPrivacy::userConsent());
    MyTargetPrivacy::setUserConsent(true);
    EXPECT_EQ(MyTargetPrivacy::userConsent(), true);
    MyTargetManager::setDebugMode(true);
    MyTargetManager::setSdkConfig({{"test-device"}});
    EXPECT_TRUE(MyTargetManager::debugMode());
    EXPECT_EQ(MyTargetManager::sdkConfig().testDevices, (std::vector<std::string>{"test-device"}));
}

TEST_F(MyTargetSdkTest, ARewardedAdOfASlotTellsItsLife) {
    auto ad = std::make_shared<MyTargetAd>(AdFormat::Rewarded, 1234);
    ad->setDelegate(recorder);
    ad->load();
    drain();
    ad->showWithController(nullptr);
    drain();
    EXPECT_TRUE(driver().tap(Point(187, 600)));
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.close")));
    EXPECT_EQ(recorder->events, (Events{"load", "display", "click", "leave", "reward", "close"}));
    EXPECT_EQ(AdNetwork::shared().count("load", "1234"), 1u) << "the slot is the network's unit";
}

TEST_F(MyTargetSdkTest, AnInterstitialWithoutFillHasNoAdAndShowsNothing) {
    AdNetwork::shared().setScript("77", AdScript::noFill());
    auto ad = std::make_shared<MyTargetAd>(AdFormat::Interstitial, 77);
    ad->setDelegate(recorder);
    ad->load();
    drain();
    ad->showWithController(nullptr);
    EXPECT_EQ(recorder->events, (Events{"noAd:" + std::to_string(kAdErrorNoFill)}));
    EXPECT_TRUE(ServiceWindow::presented().empty());
}

TEST(MyTargetClassesTest, AreFoundByName) {
    registerMyTargetClasses();
    for (const char* name : {"MyTargetInterstitialAd", "MyTargetRewardedAd", "MyTargetPrivacy"}) {
        auto object = ClassRegistry::shared().create(name);
        ASSERT_TRUE(object) << name;
        EXPECT_EQ(object->className(), name);
    }
}

}  // namespace
