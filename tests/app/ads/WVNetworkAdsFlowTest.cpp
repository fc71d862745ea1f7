// The default waterfalls filled by the first network's adapters on the simulated network: the end-of-workout
// interstitial and the rest countdown's native card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ads/WVAdCustomManager.h"
#include "app/ads/WVNativeAdManager.h"
#include "app/ads/WVNativeCards.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/FullScreenAd.h"
#include "platform/services/admob/NativeAdView.h"
#include "tests/app/ads/WVNetworkAdsFixture.h"

namespace {

using Strings = std::vector<std::string>;

// The placement and the waterfall entry are both part of the unit's ID. The tests use it to script
// the network as well as to check what was shown, so it must match the "a-i-h" entry that finish()
// configures.
const char* const kFinishUnit = "vesk-0/interstitial/I_FINISH/a-i-h";

class WVNetworkAdsFlowTest : public WVNetworkAdsFixture {
protected:
    // Four notices are recorded for every test here, so an expected list without one of them also
    // proves that it was not posted.
    void SetUp() override {
        WVNetworkAdsFixture::SetUp();
        record({"wv_interstital_ads_ready", "interstital_ads_show", "interstital_ads_will_close",
                "interstital_ads_close"});
    }
    // The end-of-workout interstitial preloaded and shown at the finish.
    bool finish(const std::string& loadingTime = "") {
        platform::Dict values{{"ad_config_ios", R"({"I_FINISH": ["a-i-h"]})"}};
        // An empty argument leaves the key out altogether, so the show runs without a configured
        // loading window.
        if (!loadingTime.empty()) values.set("interstital_loading_time_config_ios", loadingTime);
        startWithRemoteValues(values);
        auto& ads = WVAdCustomManager::shareAdManger();
        ads.preLoadEndInterstitalAd();
        advance(1);
        // The answer is kept before time moves on: it is what the caller was told at the moment of
        // the show, even if presenting fails during the next five seconds.
        const bool shown = ads.showEndInterstitial();
        advance(5);
        return shown;
    }
};

TEST_F(WVNetworkAdsFlowTest, TheFinishInterstitialShowsFromTheNetworkAndItsClosePostsTheNotices) {
    ASSERT_TRUE(finish());
    auto shown = platform::AdNetwork::shared().presentedAd();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->adUnitID(), kFinishUnit);
    // The two closing notices depend on the dismissal, and drain() lets pending work run before
    // the list is compared.
    shown->dismiss();
    drain();
    EXPECT_EQ(notices_, (Strings{"wv_interstital_ads_ready", "interstital_ads_show", "interstital_ads_will_close",
                                 "interstital_ads_close"}));
}

TEST_F(WVNetworkAdsFlowTest, AFailureToPresentAfterYesEndsAsAClose) {
    platform::AdScript script;
    script.presentError = platform::Error(platform::kAdErrorDomain, platform::kAdErrorInternalError, "refused");
    // Scripts are looked up by unit ID, so this one has to be in place before finish() loads and
    // shows the ad.
    platform::AdNetwork::shared().setScript(kFinishUnit, script);
    // Behind a loading window the finish is told YES before the ad is presented.
    ASSERT_TRUE(finish(R"({"admob_i_loading_time": {"I_FINISH": 1}})"));
    EXPECT_FALSE(platform::AdNetwork::shared().presentedAd());
    // The show notice is absent because the ad never came up, yet both closing notices arrive, so
    // a caller that was told YES and waits for the close can go on.
    EXPECT_EQ(notices_, (Strings{"wv_interstital_ads_ready", "interstital_ads_will_close", "interstital_ads_close"}));
}

TEST_F(WVNetworkAdsFlowTest, AFailureToPresentInsideTheShowAnswersNoAndPostsNothing) {
    platform::AdScript script;
    script.presentError = platform::Error(platform::kAdErrorDomain, platform::kAdErrorInternalError, "refused");
    platform::AdNetwork::shared().setScript(kFinishUnit, script);
    // With no loading window the presentation is tried within the show call, so the failure is
    // known in time to be the answer. No close is posted, since the caller was never told to wait
    // for one.
    EXPECT_FALSE(finish());
    EXPECT_EQ(notices_, Strings{"wv_interstital_ads_ready"});
}

TEST_F(WVNetworkAdsFlowTest, TheRestCardLoadsIntoTheSmallCard) {
    startWithRemoteValues({{"ad_config_ios", R"({"B_N_REST": ["a-n-h"]})"}});
    auto manager = WVNativeAdManager::make();
    platform::ViewPtr card;
    // The card class is chosen by its name, and the finished card comes back through the callback,
    // hence the drain before it is examined.
    manager->genNativeKey("B_N_REST", 351, nullptr, "RBAdmobNativeInstallSmallCard",
                          [&](const platform::ViewPtr& view) { card = view; });
    drain();
    ASSERT_TRUE(std::dynamic_pointer_cast<RBAdmobNativeInstallSmallCard>(card));
    EXPECT_EQ(platform::AdNetwork::shared().count("loaded", "vesk-0/native/B_N_REST/a-n-h"), 1u);
    // Only the card's direct subviews are searched, so the network's view has to sit immediately
    // under the card.
    bool enclosed = false;
    for (const auto& view : card->subviews())
        enclosed |= std::dynamic_pointer_cast<platform::admob::NativeAdView>(view) != nullptr;
    EXPECT_TRUE(enclosed) << "the network's view encloses the card's assets";
}


TEST_F(WVNetworkAdsFlowTest, AnAdmobUnitServedThroughTheInterstitialEventShowsItsAdManagerUnit) {
    platform::AdScript script;
    script.customEvent = platform::AdCustomEvent{"AdMobAdhInterstitialCustomEvent", "/adx/finish", "",
                                                 platform::AdFormat::Interstitial};
    // The finish unit itself is still the one requested; the script makes the network answer it
    // with a custom event that names another unit.
    platform::AdNetwork::shared().setScript(kFinishUnit, script);
    ASSERT_TRUE(finish());
    auto shown = platform::AdNetwork::shared().presentedAd();
    ASSERT_TRUE(shown);
    // The ad on screen carries the event's unit rather than kFinishUnit, which shows that the
    // event's own ad was loaded and presented. The notices below are the same as for a directly
    // served ad.
    EXPECT_EQ(shown->adUnitID(), "/adx/finish");
    shown->dismiss();
    drain();
    EXPECT_EQ(notices_, (Strings{"wv_interstital_ads_ready", "interstital_ads_show", "interstital_ads_will_close",
                                 "interstital_ads_close"}));
}

}  // namespace
