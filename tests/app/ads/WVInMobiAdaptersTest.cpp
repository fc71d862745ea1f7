// The sixth network's start-up consent, numeric placements, the native card that is the ad's click as a whole,
// the rewarded adapter's own errors, the show failure ended as a close, and its units in a remote waterfall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ads/WVInMobiAdapters.h"
#include "app/ads/WVNativeAd.h"
#include "platform/host/TestDriver.h"
#include "platform/services/AdNetwork.h"
#include "platform/ui/Screen.h"
#include "tests/app/ads/WVNetworkAdsFixture.h"

namespace {

using Strings = std::vector<std::string>;
namespace im = platform::inmobi;

struct PlacementCase {
    const char* unit;
    int64_t placement;
};

class WVInMobiPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(WVInMobiPlacementTest, TheLeadingDigitsAreThePlacement) {
    EXPECT_EQ(WVInMobiPlacementId(GetParam().unit), GetParam().placement);
}

// Reading stops at the first character that is not a digit, so "12ab" gives 12. Without a leading
// digit the result is 0, and a minus sign does not count as one. Twenty nines do not fit into 64
// bits and end at the largest value instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(Units, WVInMobiPlacementTest,
                         ::testing::Values(PlacementCase{"123", 123}, PlacementCase{"12ab", 12}, PlacementCase{"ab", 0},
                                           PlacementCase{"", 0}, PlacementCase{"-5", 0},
                                           PlacementCase{"99999999999999999999", INT64_MAX}));

class WVInMobiAdapterTest : public WVNetworkAdsFixture {
protected:
    void SetUp() override {
        WVNetworkAdsFixture::SetUp();
        // The SDK's state is static. It is cleared before the app starts, so that consent left by
        // another test cannot pass for this one's, and again in TearDown.
        im::InMobiSdk::resetForTesting();
        startWithRemoteValues({});
    }
    void TearDown() override {
        im::InMobiSdk::resetForTesting();
        WVNetworkAdsFixture::TearDown();
    }
};

TEST_F(WVInMobiAdapterTest, TheStartPassesTheConsentAsText) {
    WVInMobiADConfig config;
    config.initAdsSDKConfig(false);
    // Read without draining, so the consent must be set by the time the call returns. It is the
    // text "false", not a boolean.
    EXPECT_EQ(im::InMobiSdk::consent(), (platform::Dict{{im::kInMobiGDPRConsentAvailable, "false"}}));
    EXPECT_EQ(im::InMobiSdk::logLevel(), im::InMobiLogLevel::Debug);
    config.initAdsSDKConfig(true);
    // Lets queued work finish before the account id is read.
    drain();
    EXPECT_EQ(im::InMobiSdk::consent(), (platform::Dict{{im::kInMobiGDPRConsentAvailable, "true"}}));
    EXPECT_EQ(im::InMobiSdk::accountId(), "00000000000000000000000000000000");
}

TEST_F(WVInMobiAdapterTest, ARewardedAdapterReportsItsOwnErrors) {
    auto rewarded = std::make_shared<WVInMobiRewardedVideo>();
    rewarded->setDelegate(reports_);
    // Presenting comes before any request, so there is no ad to play. The request after it has no
    // unit id, and both errors arrive inside their calls, as nothing is drained.
    rewarded->presentRewardedVideoFromViewController(nullptr);
    rewarded->requestRewardedVideoWithLoaderInfo({});
    EXPECT_EQ(reports_->events,
              (Strings{"playFailed:-1400", "failed:InMobi rewarder loader:-1500:Ad Unit ID cannot be nil."}));
}

TEST_F(WVInMobiAdapterTest, AnInterstitialShowThatFailsAfterYesEndsAsAClose) {
    platform::AdScript script;
    // The script lets the load succeed and only the presentation fail. It is filed under the unit
    // id that the request below uses.
    script.presentError = platform::Error("inmobi", 7, "cannot show");
    platform::AdNetwork::shared().setScript("321", script);
    auto interstitial = std::make_shared<WVInMobiInterstital>();
    interstitial->setDelegate(reports_);
    interstitial->requestAdWithInterstitialLoaderInfo({{"adUnitID", "321"}});
    drain();
    // The answer is yes because the failure only arrives with the next drain. It is then told as a
    // disappearance, with no appearance before it, so that whoever waits for the end of the ad
    // gets one.
    EXPECT_TRUE(interstitial->showInterstitialFromRootViewController(nullptr));
    drain();
    EXPECT_EQ(reports_->events, (Strings{"loaded", "willDisappear", "didDisappear"}));
}

// What the native adapter tells its follower.
struct NativeFollower : WVNativeAdapterDelegate {
    Strings events;
    void nativeAdWillLogImpression(WVNativeAdapter&) override { events.push_back("impression"); }
    void nativeAdDidClick(WVNativeAdapter&) override { events.push_back("click"); }
    void nativeAdWillPresentModalForAdapter(WVNativeAdapter&) override { events.push_back("modal"); }
};

class WVInMobiNativeTest : public WVInMobiAdapterTest {
protected:
    // Loads through the real adapter and returns null when no native ad arrived, so callers check
    // the result first.
    std::shared_ptr<WVInMobiNativeAdapter> load() {
        auto native = std::make_shared<WVInMobiNative>();
        native->setDelegate(reports_);
        native->requestAdWithLoaderInfo({{"adUnitID", "555"}});
        drain();
        if (!reports_->nativeAd) return nullptr;
        auto adapter = std::dynamic_pointer_cast<WVInMobiNativeAdapter>(reports_->nativeAd->adAdapter());
        // The follower is attached only after the load and is held by the fixture, so it lives
        // through the whole test.
        if (adapter) adapter->setDelegate(follower_);
        return adapter;
    }
    std::shared_ptr<NativeFollower> follower_ = std::make_shared<NativeFollower>();
};

TEST_F(WVInMobiNativeTest, ThePrimaryViewFillsTheMainImage) {
    auto adapter = load();
    ASSERT_TRUE(adapter);
    auto card = std::make_shared<testads::TestCard>();
    adapter->preloadAdsViewComponent(card);
    EXPECT_DOUBLE_EQ(adapter->mediaViewHeight(), -0.01);
    ASSERT_TRUE(adapter->renderAdsInView(card));
    ASSERT_TRUE(adapter->relatedView());
    // The network's own view goes inside the card's image view and is not laid beside it.
    EXPECT_EQ(adapter->relatedView()->superview(), card->mainImage);
    EXPECT_FALSE(adapter->relatedView()->isHidden());
}

TEST_F(WVInMobiNativeTest, ACardWithoutMainImageHidesThePrimaryViewBehindAndATapAnywhereIsTheClick) {
    auto adapter = load();
    ASSERT_TRUE(adapter);
    // The argument leaves out the main image, so the primary view has no place of its own on the
    // card.
    auto card = std::make_shared<testads::TestCard>(false);
    // The tap below goes through the screen, so the card needs a size and a place in the window to
    // be hit.
    card->setFrame(platform::Rect(0, 0, 351, 120));
    window_->addSubview(card);
    ASSERT_TRUE(adapter->renderAdsInView(card));
    ASSERT_TRUE(adapter->relatedView());
    EXPECT_EQ(adapter->relatedView()->superview(), card);
    // Hidden, yet still part of the card: the primary view is attached even when it has nowhere to
    // be seen.
    EXPECT_TRUE(adapter->relatedView()->isHidden());
    EXPECT_EQ(card->subviews().front(), adapter->relatedView()) << "behind the card's other views";
    // Drained before the tap, so that the impression is reported ahead of the click.
    drain();
    platform::TestDriver driver(platform::Screen::main());
    // The tap lands on the body text, not on a button, and still has to count as the ad's click.
    EXPECT_TRUE(driver.tap(card->body));
    drain();
    EXPECT_EQ(follower_->events, (Strings{"impression", "click", "modal"}));
}

// Builds on the network fixture directly, since the test hands its own remote values to
// showFinishInterstitial().
class WVInMobiFlowTest : public WVNetworkAdsFixture {};

TEST_F(WVInMobiFlowTest, ARemoteWaterfallEntryShowsTheFinishInterstitialThroughTheNetwork) {
    record({"interstital_ads_show", "interstital_ads_close"});
    // The waterfall has a single entry, so an ad that is shown can only have come from this
    // network.
    auto shown = showFinishInterstitial({{"ad_config_ios", R"({"I_FINISH": ["in-i-h"]})"}});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->adUnitID(), "1300201");
    shown->dismiss();
    // The close is reported through the queue, so it has to be drained before the notices are
    // compared.
    drain();
    EXPECT_EQ(notices_, (Strings{"interstital_ads_show", "interstital_ads_close"}));
}

}  // namespace
