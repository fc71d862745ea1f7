// The fifth network's start and full-screen ads over the simulated network.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/ClassRegistry.h"
#include "platform/services/max/MaxAds.h"
#include "tests/platform/services/AdUiFixture.h"

using namespace platform;
using namespace platform::max;

namespace {

using Events = std::vector<std::string>;

struct Recorder : MaxAdDelegate {
    Events events;
    void didLoadAd(MaxAd&) override { events.push_back("load"); }
    void didFailToLoadAdForAdUnitIdentifier(MaxAd&, const std::string& unit, const Error& e) override {
        events.push_back("failToLoad " + unit + ":" + std::to_string(e.code));
    }
    void didDisplayAd(MaxAd&) override { events.push_back("display"); }
    void didFailToDisplayAd(MaxAd&, const Error&) override { events.push_back("failToDisplay"); }
    void didClickAd(MaxAd&) override { events.push_back("click"); }
    void didRewardUserForAd(MaxAd&, const AdReward& r) override { events.push_back("reward " + r.type); }
    void didHideAd(MaxAd&) override { events.push_back("hide"); }
};

class MaxSdkTest : public testsupport::AdUiFixture {
protected:
    void SetUp() override {
        AdUiFixture::SetUp();
        MaxSdk::shared().resetForTesting();
        MaxAd::resetForTesting();
    }
    void TearDown() override {
        MaxAd::resetForTesting();
        AdUiFixture::TearDown();
    }
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(MaxSdkTest, StartsOnlyWithAKey) {
    int answers = 0;
    MaxSdk::shared().initializeWithConfiguration({}, [&] { ++answers; });
    drain();
    EXPECT_FALSE(MaxSdk::shared().isInitialized());
    MaxSdk::shared().initializeWithConfiguration({.sdkKey = "key", .testDeviceAdvertisingIdentifiers = {"id"}},
                                                 [&] { ++answers; });
    drain();
    EXPECT_EQ(answers, 1) << "no key, no answer";
    EXPECT_TRUE(MaxSdk::shared().isInitialized());
    EXPECT_EQ(MaxSdk::shared().configuration().mediationProvider, "max");
}

TEST_F(MaxSdkTest, TheRewardedAdOfAUnitIsSharedAndTellsItsLife) {
    auto ad = MaxAd::sharedRewardedAd("unit-r");
    EXPECT_EQ(MaxAd::sharedRewardedAd("unit-r"), ad);
    ad->setDelegate(recorder);
    ad->loadAd();
    drain();
    EXPECT_TRUE(ad->isReady());
    ad->showAd();
    drain();
    EXPECT_TRUE(driver().tap(Point(187, 600)));
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.close")));
    EXPECT_EQ(recorder->events, (Events{"load", "display", "click", "reward coins", "hide"}));
    EXPECT_FALSE(ad->isReady());
}

TEST_F(MaxSdkTest, AnInterstitialWithoutFillFailsToLoadAndToDisplay) {
    AdNetwork::shared().setScript("unit-i", AdScript::noFill());
    auto ad = std::make_shared<MaxAd>(AdFormat::Interstitial, "unit-i");
    ad->setDelegate(recorder);
    ad->loadAd();
    drain();
    ad->showAd();
    EXPECT_EQ(recorder->events, (Events{"failToLoad unit-i:" + std::to_string(kAdErrorNoFill), "failToDisplay"}));
}

TEST(MaxClassesTest, AreFoundByName) {
    registerMaxClasses();
    for (const char* name : {"MaxAppOpenAd", "MaxInterstitialAd"}) {
        auto object = ClassRegistry::shared().create(name);
        ASSERT_TRUE(object) << name;
        EXPECT_EQ(object->className(), name);
    }
}

}  // namespace
