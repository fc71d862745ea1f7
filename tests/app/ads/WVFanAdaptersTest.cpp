// The second network's adapters: the advertiser-tracking flag, the banner sizes, the native cards' fields and
// clickable parts, the one-show interstitial and the rewarded video's readiness.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ads/WVAdCustomManager.h"
#include "app/ads/WVFanAdapters.h"
#include "app/ads/WVFanNativeAdapter.h"
#include "app/ads/WVNativeAd.h"
#include "app/ads/WVNativeAdManager.h"
#include "app/ads/WVRewardedVideoReward.h"
#include "platform/foundation/Device.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/FullScreenAd.h"
#include "platform/services/TrackingManager.h"
#include "tests/app/ads/WVNetworkAdsFixture.h"

namespace {

using Strings = std::vector<std::string>;
using platform::TrackingAuthorizationStatus;

// ---- Advertiser tracking ----

struct TrackingCase {
    const char* name;
    const char* system;
    TrackingAuthorizationStatus status;
    // Passed in as the remote value att_switch_ios. The rows that set it to 0 still expect false,
    // or no flag at all on 13.7.
    int attSwitch;
    // The expected answer. An empty optional means that no flag is produced, which differs from
    // false: the network's setting must then keep its earlier value.
    std::optional<bool> flag;
};

class WVFanTrackingTest : public WVNetworkAdsFixture, public ::testing::WithParamInterface<TrackingCase> {};

// Each row is checked twice, first as the computed flag and then as the setting that
// initAdsSDKConfig leaves in the network's SDK.
TEST_P(WVFanTrackingTest, TheNetworkHearsTrackingIsAllowedOnlyOnceThePersonAllowedIt) {
    const auto& c = GetParam();
    startWithRemoteValues({{"att_switch_ios", c.attSwitch}});
    platform::Device::current().setSystemVersion(c.system);
    platform::TrackingManager::setStatus(c.status);
    // Seeding with true makes a written false visible. It also gives the rows without a flag a
    // known value to keep: for OldSystem, c.flag.value_or(true) yields this same true.
    platform::meta::AdSettings::setAdvertiserTrackingEnabled(true);
    EXPECT_EQ(WVFanADConfig::advertiserTrackingFlag(), c.flag);
    WVFanADConfig().initAdsSDKConfig(true);
    // Below system 14 the setting is left as it was.
    EXPECT_EQ(platform::meta::AdSettings::isAdvertiserTrackingEnabled(), c.flag.value_or(true));
}

// Denied gives false on 16.0 but no flag on 13.7, so the system version outranks the status. An
// undecided person counts as not allowed on 14.2, 14.6 and 16.0, whatever the switch says.
INSTANTIATE_TEST_SUITE_P(
    Status, WVFanTrackingTest,
    ::testing::Values(TrackingCase{"Authorised", "16.0", TrackingAuthorizationStatus::Authorized, 1, true},
                      TrackingCase{"Denied", "16.0", TrackingAuthorizationStatus::Denied, 1, false},
                      TrackingCase{"Restricted", "16.0", TrackingAuthorizationStatus::Restricted, 1, false},
                      TrackingCase{"UndecidedWithPrompt", "16.0", TrackingAuthorizationStatus::NotDetermined, 1,
                                   false},
                      TrackingCase{"UndecidedWithoutPrompt", "14.6", TrackingAuthorizationStatus::NotDetermined, 0,
                                   false},
                      TrackingCase{"BeforeThePromptExisted", "14.2", TrackingAuthorizationStatus::NotDetermined, 0,
                                   false},
                      TrackingCase{"OldSystem", "13.7", TrackingAuthorizationStatus::Denied, 0, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Banner ----

struct FanBannerCase {
    const char* name;
    platform::Size requested;
    // The size the network is asked for, or empty when no network size fits and the request has to
    // fail.
    std::optional<platform::AdSize> network;
};

class WVFanBannerSizeTest : public WVNetworkAdsFixture, public ::testing::WithParamInterface<FanBannerCase> {};

// Two sizes are kept apart here: the ad size handed to the network and the frame of the view. For
// WideAndLow the network gets its 50-high banner while the frame stays at the requested 414 by 60.
TEST_P(WVFanBannerSizeTest, TheRequestedSizeChoosesTheNetworkSize) {
    const auto& c = GetParam();
    startWithRemoteValues({});
    auto banner = std::make_shared<WVFanBanner>();
    banner->setDelegate(reports_);
    banner->requestAdWithSize(c.requested, "placement-b");
    // The failure is expected without a drain, so it has to be reported before requestAdWithSize
    // returns.
    if (!c.network) {
        EXPECT_FALSE(banner->bannerView());
        EXPECT_EQ(reports_->events, Strings{"failed::0:"}) << "a failure without an error object";
        return;
    }
    ASSERT_TRUE(banner->bannerView());
    EXPECT_EQ(banner->bannerView()->adSize().width, c.network->width);
    EXPECT_EQ(banner->bannerView()->adSize().height, c.network->height);
    EXPECT_EQ(banner->bannerView()->frame().size, c.requested);
    // The view and its sizes are checked before this drain, so the request itself must create
    // them. Only the loaded report may wait for the queued work.
    drain();
    EXPECT_EQ(reports_->events, Strings{"loaded"});
    EXPECT_EQ(reports_->bannerView, banner->bannerView());
}

// Where there is no exact match the height falls to a smaller network size: 60 becomes the 50-high
// banner, while 40 lies below the lowest one and gets nothing.
INSTANTIATE_TEST_SUITE_P(Sizes, WVFanBannerSizeTest,
                         ::testing::Values(FanBannerCase{"Fixed", {320, 50}, platform::meta::kAdSize320x50},
                                           FanBannerCase{"Rectangle", {300, 250}, platform::meta::kAdSizeHeight250Rectangle},
                                           FanBannerCase{"Leaderboard", {728, 90}, platform::meta::kAdSizeHeight90Banner},
                                           FanBannerCase{"WideAndLow", {414, 60}, platform::meta::kAdSizeHeight50Banner},
                                           FanBannerCase{"TooLow", {320, 40}, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain TEST_F on a parameterised fixture runs once and has no parameter, so GetParam() must not
// be called here. The size is the one that succeeds in the Fixed row, which leaves the empty unit
// as the only cause of the failure.
TEST_F(WVFanBannerSizeTest, ABannerWithoutAUnitFailsWithoutAnErrorObject) {
    startWithRemoteValues({});
    auto banner = std::make_shared<WVFanBanner>();
    banner->setDelegate(reports_);
    banner->requestAdWithSize({320, 50}, "");
    EXPECT_FALSE(banner->bannerView());
    EXPECT_EQ(reports_->events, Strings{"failed::0:"});
}

// ---- Native ----

// The test card with the advertiser label and the video slot the network's cards have.
class MetaCard : public testads::TestCard {
public:
    MetaCard() {
        advertiser = std::make_shared<platform::Label>(platform::Rect(80, 58, 200, 16));
        video = std::make_shared<platform::View>(platform::Rect(0, 80, 375, 195));
        addSubview(advertiser);
        // The video slot sits inside the main image, not directly on the card, so its frame is
        // relative to that image.
        mainImage->addSubview(video);
    }
    // The overrides hand out the same objects the fields hold, which lets the tests compare views
    // by identity.
    std::shared_ptr<platform::Label> nativeAdvertiserNameLabel() override { return advertiser; }
    platform::ViewPtr nativeVideoView() override { return video; }

    std::shared_ptr<platform::Label> advertiser;
    platform::ViewPtr video;
};

class WVFanNativeTest : public WVNetworkAdsFixture {
protected:
    // Loads a native ad (or native banner ad) for the unit and hands back its adapter.
    std::shared_ptr<WVFanNativeAdapterBase> load(const std::shared_ptr<WVFanNativeLoader>& loader) {
        // The delegate has to be in place before the request, because the loaded ad is picked up
        // from reports_ afterwards.
        loader->setDelegate(reports_);
        loader->requestAdWithLoaderInfo({{"adUnitID", "placement-n"}});
        drain();
        // A failed load ends here as null, and so does an adapter of another type through the cast
        // below. Callers therefore assert the result before using it.
        if (!reports_->nativeAd) return nullptr;
        return std::dynamic_pointer_cast<WVFanNativeAdapterBase>(reports_->nativeAd->adAdapter());
    }
    // A missing key and a value that isn't text come back as different markers, so a failed
    // comparison shows which of the two happened.
    static std::string text(const WVNativeProperties& properties, const std::string& key) {
        auto found = properties.find(key);
        if (found == properties.end()) return "<none>";
        const auto* value = std::get_if<platform::Value>(&found->second);
        return value && value->asString() ? *value->asString() : "<not a text>";
    }
};

TEST_F(WVFanNativeTest, AMissingUnitFailsWithTheLoadersOwnError) {
    startWithRemoteValues({});
    // Both elements are converted to the base pointer because a braced list in a range-for needs a
    // single element type.
    for (const std::shared_ptr<WVFanNativeLoader>& loader :
         {std::shared_ptr<WVFanNativeLoader>(std::make_shared<WVFanNative>()),
          std::shared_ptr<WVFanNativeLoader>(std::make_shared<WVFanBannerNative>())}) {
        loader->setDelegate(reports_);
        loader->requestAdWithLoaderInfo({});
    }
    // The error's domain is the concrete loader's name, although both calls go through the base
    // type. The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(reports_->events, (Strings{"failed:WVFanNative:-1500:Invalid Facebook placement ID",
                                         "failed:WVFanBannerNative:-1500:Invalid Facebook placement ID"}));
}

TEST_F(WVFanNativeTest, TheRemoteFieldNamesMoveTheTextsIntoOtherLabels) {
    // Each key is the network's field and each value is the property it should fill: the headline
    // goes to "text" and the body to "title". The call to action isn't listed, so it is expected
    // under its default "ctatext".
    startWithRemoteValues({{"fan_native_ad_config_ios", R"({"title": "text", "body": "title"})"}});
    auto adapter = load(std::make_shared<WVFanNative>());
    ASSERT_TRUE(adapter);
    const auto& ad = *adapter->networkAd();
    const auto properties = adapter->properties();
    EXPECT_EQ(text(properties, "text"), ad.headline());
    EXPECT_EQ(text(properties, "title"), ad.bodyText());
    EXPECT_EQ(text(properties, "ctatext"), ad.callToAction());
    // A native ad without video must still carry the key with false; at() throws if the key is
    // absent.
    EXPECT_EQ(properties.at("video_enabled"), WVNativeAsset(platform::Value(false)));
    EXPECT_TRUE(properties.count("iconimageview") && properties.count("mainmediaview"));
}

TEST_F(WVFanNativeTest, TheDefaultNoClickListLeavesOnlyTheCallToActionClickable) {
    startWithRemoteValues({});
    auto adapter = load(std::make_shared<WVFanNative>());
    ASSERT_TRUE(adapter);
    auto card = std::make_shared<MetaCard>();
    // The no-click lists are looked up by placement, so the key is set before the card is prepared
    // and rendered.
    adapter->setPlacementKey("B_N_REST");
    adapter->preloadAdsViewComponent(card);
    EXPECT_DOUBLE_EQ(adapter->mediaViewHeight(), -0.01);
    adapter->renderAdsInView(card);
    // The network's views go into the card's own slots, while the privacy icon is added directly
    // to the card.
    EXPECT_EQ(adapter->mainMediaView()->superview().get(), card->video.get());
    EXPECT_EQ(adapter->iconMediaView()->superview().get(), card->icon.get());
    EXPECT_EQ(adapter->privacyInformationIconView()->superview().get(), card.get());
    EXPECT_EQ(adapter->clickableViews(card), std::vector<platform::ViewPtr>{card->callToAction});
    // Leaving the video out of the clickable views goes together with switching off touches on the
    // media view itself. The next test checks the opposite pair.
    EXPECT_FALSE(adapter->mainMediaView()->isUserInteractionEnabled());
    adapter->willAttachToViewWithAdContentViews(card, {card->title});
    // The whole card is registered with the network, even though only the title was passed as a
    // content view.
    EXPECT_EQ(adapter->networkAd()->registeredView(), card);
}

TEST_F(WVFanNativeTest, APlacementsOwnNoClickListDecidesTheClickableParts) {
    // The list names what must not be clickable. With only "button" in it, the call to action
    // drops out and the other five parts stay; it replaces the default list and isn't added to it.
    startWithRemoteValues({{"fan_no_click_area_ios", R"({"B_N_REST": ["button"]})"}});
    auto adapter = load(std::make_shared<WVFanNative>());
    ASSERT_TRUE(adapter);
    auto card = std::make_shared<MetaCard>();
    adapter->setPlacementKey("B_N_REST");
    adapter->renderAdsInView(card);
    // Vector equality also fixes the order of the parts.
    EXPECT_EQ(adapter->clickableViews(card),
              (std::vector<platform::ViewPtr>{card->title, card->advertiser, card->body, card->icon, card->video}));
    EXPECT_TRUE(adapter->mainMediaView()->isUserInteractionEnabled());
}

// Rendering has to cope with a null main media view, and the two media properties are left out
// altogether, not set to null or false.
TEST_F(WVFanNativeTest, ANativeBannerHasNoMediaPart) {
    startWithRemoteValues({});
    auto adapter = load(std::make_shared<WVFanBannerNative>());
    ASSERT_TRUE(adapter);
    EXPECT_FALSE(adapter->mainMediaView());
    EXPECT_FALSE(adapter->properties().count("mainmediaview"));
    EXPECT_FALSE(adapter->properties().count("video_enabled"));
    auto card = std::make_shared<MetaCard>();
    adapter->setPlacementKey("B_N_REST");
    adapter->renderAdsInView(card);
    EXPECT_EQ(adapter->clickableViews(card), std::vector<platform::ViewPtr>{card->callToAction});
}

// ---- Interstitial and rewarded ----

class WVFanFullScreenTest : public WVNetworkAdsFixture {
protected:
    // The base SetUp is called by hand because gtest runs only the most derived override.
    void SetUp() override {
        WVNetworkAdsFixture::SetUp();
        startWithRemoteValues({});
        interstitial_->setDelegate(reports_);
        rewarded_->setDelegate(reports_);
    }
    // Both adapters are built with the fixture, before SetUp supplies the remote values, and anew
    // for each test.
    std::shared_ptr<WVFanInterstital> interstitial_ = std::make_shared<WVFanInterstital>();
    std::shared_ptr<WVFanRewardedVideo> rewarded_ = std::make_shared<WVFanRewardedVideo>();
};

TEST_F(WVFanFullScreenTest, AnInterstitialIsReadyForOneShowAttemptButStillShowsWhileValid) {
    // Another ad on screen makes the first attempt fail and leaves this ad valid.
    auto other = std::make_shared<WVFanInterstital>();
    other->requestAdWithInterstitialLoaderInfo({{"adUnitID", "placement-other"}});
    interstitial_->requestAdWithInterstitialLoaderInfo({{"adUnitID", "placement-i"}});
    drain();
    ASSERT_TRUE(interstitial_->isReady());
    ASSERT_TRUE(other->showInterstitialFromRootViewController(nullptr));
    // The failed attempt uses up readiness but not the ad, so isReady() turns false while a later
    // show can still succeed.
    EXPECT_FALSE(interstitial_->showInterstitialFromRootViewController(nullptr));
    EXPECT_FALSE(interstitial_->isReady()) << "one attempt per request";
    platform::AdNetwork::shared().presentedAd()->dismiss();
    drain();
    // Dropping the earlier reports leaves just those of the second, successful show for the
    // comparison below.
    reports_->events.clear();
    EXPECT_TRUE(interstitial_->showInterstitialFromRootViewController(nullptr));
    EXPECT_EQ(platform::AdNetwork::shared().presentedAd()->adUnitID(), "placement-i");
    platform::AdNetwork::shared().presentedAd()->recordClick();
    platform::AdNetwork::shared().presentedAd()->dismiss();
    drain();
    // One recorded click is reported twice, as a tap and then as a click.
    EXPECT_EQ(reports_->events, (Strings{"willAppear", "didAppear", "tap", "click", "willDisappear", "didDisappear"}));
    EXPECT_TRUE(interstitial_->hasTrackedImpression());
    // A shown ad is no longer valid: a further show reports its expiry.
    EXPECT_FALSE(interstitial_->showInterstitialFromRootViewController(nullptr));
    interstitial_->requestAdWithInterstitialLoaderInfo({{"adUnitID", "placement-i"}});
    drain();
    EXPECT_TRUE(interstitial_->isReady()) << "a new request resets the attempt";
}

TEST_F(WVFanFullScreenTest, RequestsWithoutAUnitFailWithoutAnErrorObject) {
    interstitial_->requestAdWithInterstitialLoaderInfo({});
    rewarded_->requestRewardedVideoWithLoaderInfo({});
    EXPECT_EQ(reports_->events, (Strings{"failed::0:", "failed::0:"}));
}

TEST_F(WVFanFullScreenTest, ARewardedVideoPresentedBeforeItsLoadFailsToPlay) {
    rewarded_->requestRewardedVideoWithLoaderInfo({{"adUnitID", "placement-v"}});
    // With no drain since the request the load is still pending, so presenting must report a play
    // failure and no load.
    rewarded_->presentRewardedVideoFromViewController(nullptr);
    EXPECT_EQ(reports_->events, Strings{"playFailed:-1500"});
    EXPECT_FALSE(rewarded_->fanReady());
}

TEST_F(WVFanFullScreenTest, ARewardedVideoIsReadyFromItsLoadUntilItIsWatched) {
    rewarded_->requestRewardedVideoWithLoaderInfo({{"adUnitID", "placement-v"}});
    drain();
    ASSERT_TRUE(rewarded_->hasAdAvailable());
    rewarded_->presentRewardedVideoFromViewController(nullptr);
    // The ad is fetched while it is on screen, since the test needs it to trigger the dismissal.
    auto shown = platform::AdNetwork::shared().presentedAd();
    ASSERT_TRUE(shown);
    shown->dismiss();
    drain();
    EXPECT_FALSE(rewarded_->hasAdAvailable());
    // The reward comes before the disappearing reports, with the unspecified currency and an
    // amount of 0.
    EXPECT_EQ(reports_->events,
              (Strings{"loaded", "willAppear", "didAppear", "reward:" + std::string(WVRewardedVideoReward::kCurrencyTypeUnspecified) + ":0",
                       "willDisappear", "didDisappear"}));
}

// ---- Through the managers ----

class WVFanFlowTest : public WVNetworkAdsFixture {};

TEST_F(WVFanFlowTest, TheFinishInterstitialFillsThroughTheNetwork) {
    record({"interstital_ads_show", "interstital_ads_close"});
    // The unit that is finally shown contains both the placement key and this entry: I_FINISH and
    // f-i-h.
    startWithRemoteValues({{"ad_config_ios", R"({"I_FINISH": ["f-i-h"]})"}});
    auto& ads = WVAdCustomManager::shareAdManger();
    ads.preLoadEndInterstitalAd();
    // The preload gets time to finish before the show is tried, and the presentation gets its own
    // time afterwards.
    advance(1);
    ASSERT_TRUE(ads.showEndInterstitial());
    advance(5);
    auto shown = platform::AdNetwork::shared().presentedAd();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->adUnitID(), "vesk-0/interstitial/I_FINISH/f-i-h");
    shown->dismiss();
    drain();
    EXPECT_EQ(notices_, (Strings{"interstital_ads_show", "interstital_ads_close"}));
}

TEST_F(WVFanFlowTest, TheRestCardFillsThroughTheNetworksNativeAd) {
    startWithRemoteValues({{"ad_config_ios", R"({"B_N_REST": ["f-n-h"]})"}});
    auto manager = WVNativeAdManager::make();
    platform::ViewPtr card;
    // The card arrives through the callback, which captures the local by reference and so must run
    // while this test is active.
    manager->genNativeKey("B_N_REST", 351, nullptr, "RBAdmobNativeInstallSmallCard",
                          [&](const platform::ViewPtr& view) { card = view; });
    drain();
    ASSERT_TRUE(card);
    // Exactly one load is expected, so a second request for the same card would fail here.
    EXPECT_EQ(platform::AdNetwork::shared().count("loaded", "vesk-0/native/B_N_REST/f-n-h"), 1u);
    // Only direct subviews are searched, so a badge nested deeper in the card would not count.
    bool badge = false;
    for (const auto& view : card->subviews())
        badge |= std::dynamic_pointer_cast<platform::meta::AdOptionsView>(view) != nullptr;
    EXPECT_TRUE(badge) << "the network's ad-choices badge sits on the card";
}

}  // namespace
