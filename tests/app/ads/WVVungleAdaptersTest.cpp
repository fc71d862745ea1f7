// The third network's start-up and its interstitial and rewarded adapters under the remote switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ads/WVVungleAdapters.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/FullScreenAd.h"
#include "platform/services/vungle/VungleAds.h"
#include "tests/app/ads/WVNetworkAdsFixture.h"

namespace {

using Strings = std::vector<std::string>;
using platform::vungle::VunglePrivacySettings;

// One start-up run: the remote value of vungle_switch and the consent passed to initAdsSDKConfig.
// The name becomes the test's suffix, so it must be unique and limited to letters, digits and
// underscores.
struct SwitchCase {
    const char* name;
    int switchValue;
    bool consent;
};

// The parameter comes in through WithParamInterface rather than TestWithParam, because the fixture
// already brings in ::testing::Test and a second copy of that base would be ambiguous.
class WVVungleStartTest : public WVNetworkAdsFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(WVVungleStartTest, TheSwitchDecidesTheStartAndTheRequests) {
    const auto& c = GetParam();
    startWithRemoteValues({{"vungle_switch", c.switchValue}});
    WVVungleAdConfig::sharedConfig()->initAdsSDKConfig(c.consent);
    drain();
    auto interstitial = std::make_shared<WVVungleInterstital>();
    interstitial->setDelegate(reports_);
    interstitial->requestAdWithInterstitialLoaderInfo({{"adUnitID", "placement-i"}});
    auto rewarded = std::make_shared<WVVungleRewardedVideo>();
    rewarded->setDelegate(reports_);
    rewarded->requestRewardedVideoWithLoaderInfo({{"adUnitID", "placement-v"}});
    // With the switch closed both requests fail at once, before the queue is drained. The drain
    // that follows gives a late load the chance to show up, so a count of 0 also rules out
    // deferred requests.
    if (c.switchValue != 1) {
        EXPECT_FALSE(platform::vungle::VungleAds::isInitialized());
        // The Off case passes consent as true, so a false status here shows that the consent was
        // not forwarded to the network's privacy settings.
        EXPECT_FALSE(VunglePrivacySettings::gdprStatus());
        EXPECT_EQ(reports_->events, (Strings{"failed:Vungle interstitial loader:-1500:Vungle remote is closed",
                                             "failed:Vungle rewarder loader:-1500:Vungle remote is closed"}));
        drain();
        EXPECT_EQ(platform::AdNetwork::shared().count("load"), 0u);
        return;
    }
    EXPECT_TRUE(platform::vungle::VungleAds::isInitialized());
    EXPECT_EQ(VunglePrivacySettings::gdprStatus(), c.consent);
    EXPECT_EQ(VunglePrivacySettings::gdprMessageVersion(), "v1.0.0");
    EXPECT_EQ(VunglePrivacySettings::ccpaStatus(), true);
    // Loads are delivered by drain(), not inside the request call, so nothing may have been
    // reported yet.
    EXPECT_TRUE(reports_->events.empty());
    drain();
    // Both adapters report to the same recorder and their load events look alike; the two
    // readiness checks below show that each adapter holds its own ad.
    EXPECT_EQ(reports_->events, (Strings{"loaded", "loaded"}));
    EXPECT_TRUE(interstitial->isReady());
    EXPECT_TRUE(rewarded->hasAdAvailable());
}

INSTANTIATE_TEST_SUITE_P(Switch, WVVungleStartTest,
                         ::testing::Values(SwitchCase{"Off", 0, true}, SwitchCase{"OnWithConsent", 1, true},
                                           SwitchCase{"OnWithoutConsent", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Opens the switch for adapters that are built as members, thus before SetUp() runs. The switch
// value therefore arrives after their construction.
class WVVungleAdapterTest : public WVNetworkAdsFixture {
protected:
    void SetUp() override {
        WVNetworkAdsFixture::SetUp();
        startWithRemoteValues({{"vungle_switch", 1}});
        interstitial_->setDelegate(reports_);
        rewarded_->setDelegate(reports_);
    }
    std::shared_ptr<WVVungleInterstital> interstitial_ = std::make_shared<WVVungleInterstital>();
    std::shared_ptr<WVVungleRewardedVideo> rewarded_ = std::make_shared<WVVungleRewardedVideo>();
    // An ad that neither adapter requested, used to deliver an extra load callback by hand.
    platform::vungle::VungleAd other_{platform::AdFormat::Interstitial, "other"};
};

TEST_F(WVVungleAdapterTest, AnInterstitialReportsOneLoadPerRequest) {
    interstitial_->requestAdWithInterstitialLoaderInfo({{"adUnitID", "placement-i"}});
    drain();
    // The request has already reported its load, so this further callback must add no event. The
    // next request arms the report again, drops readiness until its own load arrives, and ends
    // with a second "loaded".
    interstitial_->adDidLoad(other_);
    EXPECT_EQ(reports_->events, Strings{"loaded"});
    interstitial_->requestAdWithInterstitialLoaderInfo({{"adUnitID", "placement-i"}});
    EXPECT_FALSE(interstitial_->isReady());
    drain();
    EXPECT_EQ(reports_->events, (Strings{"loaded", "loaded"}));
}

TEST_F(WVVungleAdapterTest, RequestsWithoutPlacementFail) {
    interstitial_->requestAdWithInterstitialLoaderInfo({});
    rewarded_->requestRewardedVideoWithLoaderInfo({});
    // Failures are recorded as domain:code:message. The interstitial passes on an empty error,
    // hence "failed::0:", while the rewarded adapter names its domain, code and reason. Both
    // arrive without a drain.
    EXPECT_EQ(reports_->events,
              (Strings{"failed::0:", "failed:Vungle rewarder loader:-1500:Ad Unit ID cannot be nil."}));
}

TEST_F(WVVungleAdapterTest, AnInterstitialShowsCountsItsImpressionAndClosesUnavailable) {
    EXPECT_FALSE(interstitial_->showInterstitialFromRootViewController(nullptr)) << "nothing requested";
    interstitial_->requestAdWithInterstitialLoaderInfo({{"adUnitID", "placement-i"}});
    drain();
    EXPECT_TRUE(interstitial_->showInterstitialFromRootViewController(nullptr));
    auto shown = platform::AdNetwork::shared().presentedAd();
    ASSERT_TRUE(shown);
    shown->recordClick();
    shown->dismiss();
    EXPECT_EQ(reports_->events, (Strings{"loaded", "willAppear", "didAppear", "impression", "tap", "click",
                                         "impression", "willDisappear", "didDisappear"}));
    EXPECT_FALSE(interstitial_->isReady());
}

TEST_F(WVVungleAdapterTest, AnInterstitialsFailureToPresentIsALoadFailure) {
    platform::AdScript script;
    script.presentError = platform::Error("vungle", 7, "cannot play");
    platform::AdNetwork::shared().setScript("placement-i", script);
    interstitial_->requestAdWithInterstitialLoaderInfo({{"adUnitID", "placement-i"}});
    drain();
    // The call returns true although presenting fails: the result doesn't tell whether the ad
    // appeared, and the error reaches the delegate as a load failure.
    EXPECT_TRUE(interstitial_->showInterstitialFromRootViewController(nullptr));
    EXPECT_EQ(reports_->events, (Strings{"loaded", "failed:vungle:7:cannot play", "impression"}));
    EXPECT_FALSE(interstitial_->isReady());
}

TEST_F(WVVungleAdapterTest, ARewardedPresentBeforeTheLoadIsOnlyLogged) {
    rewarded_->presentRewardedVideoFromViewController(nullptr);
    rewarded_->requestRewardedVideoWithLoaderInfo({{"adUnitID", "placement-v"}});
    // This second attempt falls between the request and its drain, so the ad is requested but not
    // loaded. Like the attempt before the request, it neither reports an event nor presents an ad.
    rewarded_->presentRewardedVideoFromViewController(nullptr);
    EXPECT_TRUE(reports_->events.empty());
    EXPECT_FALSE(platform::AdNetwork::shared().presentedAd());
}

TEST_F(WVVungleAdapterTest, ARewardedAdRewardsOneAndIsUsedUpByItsClose) {
    rewarded_->requestRewardedVideoWithLoaderInfo({{"adUnitID", "placement-v"}});
    drain();
    rewarded_->presentRewardedVideoFromViewController(nullptr);
    // Closing the ad brings the reward, an amount of 1, ahead of the two disappear events. A
    // delegate can thus grant it before it handles the close.
    platform::AdNetwork::shared().presentedAd()->dismiss();
    EXPECT_EQ(reports_->events,
              (Strings{"loaded", "willAppear", "didAppear", "impression",
                       "reward:WVRewardedVideoRewardCurrencyTypeUnspecified:1", "willDisappear", "didDisappear"}));
    EXPECT_FALSE(rewarded_->hasAdAvailable());
}

}  // namespace
