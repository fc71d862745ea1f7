// The second network's settings and full-screen ads over the simulated network.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/ClassRegistry.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/FullScreenAdView.h"
#include "platform/services/Reachability.h"
#include "platform/services/ServiceWindow.h"
#include "platform/services/meta/MetaFullScreenAd.h"
#include "tests/platform/services/AdUiFixture.h"

using namespace platform;
using namespace platform::meta;

namespace {

using Events = std::vector<std::string>;

struct Recorder : MetaFullScreenAdDelegate {
    Events events;
    void adDidLoad(MetaFullScreenAd&) override { events.push_back("load"); }
    void adDidFailWithError(MetaFullScreenAd&, const Error& e) override { events.push_back("fail:" + std::to_string(e.code)); }
    void adWillLogImpression(MetaFullScreenAd&) override { events.push_back("impression"); }
    void adDidClick(MetaFullScreenAd&) override { events.push_back("click"); }
    void rewardedVideoAdVideoComplete(MetaFullScreenAd&) override { events.push_back("complete"); }
    void adWillClose(MetaFullScreenAd&) override { events.push_back("willClose"); }
    void adDidClose(MetaFullScreenAd&) override { events.push_back("didClose"); }
};

class MetaSdkTest : public testsupport::AdUiFixture {
protected:
    void SetUp() override {
        AdUiFixture::SetUp();
        AdSettings::resetForTesting();
    }
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(MetaSdkTest, ARewardedVideoLoadsShowsOnceAndTellsItsLife) {
    auto ad = makeRewardedVideoAd("placement-r");
    ad->setDelegate(recorder);
    ad->loadAd();
    EXPECT_FALSE(ad->isAdValid());
    drain();
    EXPECT_TRUE(ad->isAdValid());
    EXPECT_TRUE(ad->showAdFromRootViewController(nullptr));
    EXPECT_FALSE(ad->isAdValid()) << "a shown ad is used up";
    drain();
    EXPECT_TRUE(driver().tap(Point(187, 600)));
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.close")));
    EXPECT_EQ(recorder->events, (Events{"load", "impression", "click", "complete", "willClose", "didClose"}));
    EXPECT_FALSE(ad->showAdFromRootViewController(nullptr));
}

TEST_F(MetaSdkTest, AnInterstitialWithoutFillFailsAndCannotShow) {
    AdNetwork::shared().setScript("placement-i", AdScript::noFill());
    auto ad = makeInterstitialAd("placement-i");
    ad->setDelegate(recorder);
    ad->loadAdWithBidPayload("payload");
    drain();
    EXPECT_EQ(recorder->events, (Events{"fail:" + std::to_string(kAdErrorNoFill)}));
    EXPECT_FALSE(ad->isAdValid());
    EXPECT_FALSE(ad->showAdFromRootViewController(nullptr));
    EXPECT_EQ(ad->className(), "MetaInterstitialAd");
}

TEST(MetaClassesTest, AreFoundByName) {
    registerMetaClasses();
    for (const char* name : {"MetaInterstitialAd", "MetaRewardedVideoAd"}) {
        auto object = ClassRegistry::shared().create(name);
        ASSERT_TRUE(object) << name;
        EXPECT_EQ(object->className(), name);
    }
}

TEST(MetaAdSettingsTest, KeepsTheAdvertiserTrackingFlag) {
    AdSettings::resetForTesting();
    EXPECT_FALSE(AdSettings::isAdvertiserTrackingEnabled());
    AdSettings::setAdvertiserTrackingEnabled(true);
    EXPECT_TRUE(AdSettings::isAdvertiserTrackingEnabled());
    AdSettings::resetForTesting();
}

}  // namespace
