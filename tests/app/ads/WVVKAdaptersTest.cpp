// The fourth network's adapters: numeric slots, the once-only close, readiness ended by a click, the native
// card's registration and impression, and the waterfalls of users in Russia that put the network first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ads/WVAdCommManager.h"
#include "app/ads/WVBannerAdManager.h"
#include "app/ads/WVNativeAd.h"
#include "app/ads/WVNativeAdManager.h"
#include "app/ads/WVVKAdapters.h"
#include "platform/foundation/Locale.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/FullScreenAd.h"
#include "tests/app/ads/WVNetworkAdsFixture.h"

namespace {

using Strings = std::vector<std::string>;
namespace mt = platform::mytarget;

struct SlotCase {
    // The name becomes part of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    platform::Value value;
    uint64_t slot;
};

class WVVKSlotTest : public ::testing::TestWithParam<SlotCase> {};

// A result of 0 means "no slot", and everything unusable is mapped to it: missing values, negative
// numbers and text that is not a number from end to end. "12ab" therefore gives 0 and not 12,
// whereas the number 12.9 is cut to 12.
TEST_P(WVVKSlotTest, AUnitIdReadsAsItsSlot) {
    EXPECT_EQ(WVVKInterstital::parseSlotId(GetParam().value), GetParam().slot);
}

INSTANTIATE_TEST_SUITE_P(
    Values, WVVKSlotTest,
    ::testing::Values(SlotCase{"Text", platform::Value("123"), 123}, SlotCase{"Zero", platform::Value("0"), 0},
                      SlotCase{"NotANumber", platform::Value("abc"), 0},
                      SlotCase{"TrailingLetters", platform::Value("12ab"), 0},
                      SlotCase{"Number", platform::Value(123), 123}, SlotCase{"Fraction", platform::Value(12.9), 12},
                      SlotCase{"NegativeNumber", platform::Value(-5), 0},
                      SlotCase{"NegativeText", platform::Value("-5"), 0}, SlotCase{"Missing", platform::Value(), 0}),
    [](const auto& info) { return std::string(info.param.name); });

class WVVKAdapterTest : public WVNetworkAdsFixture {
protected:
    // This network's privacy and manager state is static and not covered by the base fixture, so
    // it is cleared before the start and once more in TearDown.
    void SetUp() override {
        WVNetworkAdsFixture::SetUp();
        mt::MyTargetPrivacy::resetForTesting();
        mt::MyTargetManager::resetForTesting();
        startWithRemoteValues({});
        // Both adapters share one delegate, so a test that uses the two sees their events in a
        // single list.
        interstitial_->setDelegate(reports_);
        rewarded_->setDelegate(reports_);
    }
    void TearDown() override {
        mt::MyTargetPrivacy::resetForTesting();
        mt::MyTargetManager::resetForTesting();
        WVNetworkAdsFixture::TearDown();
    }
    std::shared_ptr<WVVKInterstital> interstitial_ = std::make_shared<WVVKInterstital>();
    std::shared_ptr<WVVKRewardedVideo> rewarded_ = std::make_shared<WVVKRewardedVideo>();
};

TEST_F(WVVKAdapterTest, TheStartUpPassesTheConsentAndOnlyInDebugModeTheTestDevice) {
    WVVKADConfig config;
    // The settings are read straight after the call, without a drain, so the start-up has to apply
    // them before it returns.
    config.initAdsSDKConfig(false);
    EXPECT_EQ(mt::MyTargetPrivacy::userConsent(), false);
    EXPECT_FALSE(mt::MyTargetManager::debugMode());
    EXPECT_TRUE(mt::MyTargetManager::sdkConfig().testDevices.empty());
    // Debug mode must be on before the start-up runs, since that is when the test device is or is
    // not passed on.
    WVAdCommManager::setDebugMode(true);
    config.initAdsSDKConfig(true);
    EXPECT_EQ(mt::MyTargetPrivacy::userConsent(), true);
    EXPECT_TRUE(mt::MyTargetManager::debugMode());
    EXPECT_EQ(mt::MyTargetManager::sdkConfig().testDevices, Strings{WVVKADConfig::kTestDeviceId});
}

TEST_F(WVVKAdapterTest, AMissingSlotFailsWithoutContactingTheNetwork) {
    // The three requests cover three ways to have no slot: the text "0", text that is not a
    // number, and no unit at all.
    interstitial_->requestAdWithInterstitialLoaderInfo({{"adUnitID", "0"}});
    rewarded_->requestRewardedVideoWithLoaderInfo({{"adUnitID", "abc"}});
    auto native = std::make_shared<WVVKNative>();
    native->setDelegate(reports_);
    native->requestAdWithLoaderInfo({});
    drain();
    // The full-screen adapters share one error domain, while the native adapter reports under its
    // own; code and text are the same.
    EXPECT_EQ(reports_->events, (Strings{"failed:MyTargetMediation:1000:Options is not correct: slotId not found",
                                         "failed:MyTargetMediation:1000:Options is not correct: slotId not found",
                                         "failed:WVVKNative:1000:Options is not correct: slotId not found"}));
    // Counting after the drain also rules out a load that was merely postponed.
    EXPECT_EQ(platform::AdNetwork::shared().count("load"), 0u);
}

TEST_F(WVVKAdapterTest, AShownInterstitialCountsItsImpressionAndReportsItsCloseOnce) {
    // The unit is given as a number here and as text further down; both are accepted, and the ad's
    // ID reads "123" in either form.
    interstitial_->requestAdWithInterstitialLoaderInfo({{"adUnitID", platform::Value(123)}});
    drain();
    ASSERT_TRUE(interstitial_->isReady());
    EXPECT_TRUE(interstitial_->showInterstitialFromRootViewController(nullptr));
    auto shown = platform::AdNetwork::shared().presentedAd();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->adUnitID(), "123");
    shown->recordClick();
    // Readiness ends with the click itself, while the ad is still on screen, and not with the
    // later dismissal.
    EXPECT_FALSE(interstitial_->isReady()) << "a click ends the readiness";
    shown->dismiss();
    mt::MyTargetAd again(platform::AdFormat::Interstitial, 123);
    // The close callback is called by hand a second time after the dismissal has already reported
    // it. The list below must still hold a single "willDisappear" and "didDisappear" pair.
    interstitial_->onClose(again);
    // The tap and the click are expected ahead of "didAppear", so do not sort this list into the
    // order of a typical showing.
    EXPECT_EQ(reports_->events, (Strings{"loaded", "impression", "tap", "click", "didAppear", "willDisappear",
                                         "didDisappear"}));
    interstitial_->requestAdWithInterstitialLoaderInfo({{"adUnitID", "123"}});
    // The flag that suppresses a second close has to be cleared by the request, before its ad has
    // loaded; otherwise the close of the next ad would be swallowed.
    EXPECT_FALSE(interstitial_->alreadyDisappear()) << "a new request reports its own close";
}

TEST_F(WVVKAdapterTest, ARewardedAdIsNotAvailableAfterAClickAndRewardsOne) {
    rewarded_->requestRewardedVideoWithLoaderInfo({{"adUnitID", "456"}});
    drain();
    ASSERT_TRUE(rewarded_->hasAdAvailable());
    rewarded_->presentRewardedVideoFromViewController(nullptr);
    auto shown = platform::AdNetwork::shared().presentedAd();
    ASSERT_TRUE(shown);
    shown->recordClick();
    // Checked while the ad is still up, so it is the click and not the dismissal that makes the ad
    // unavailable.
    EXPECT_FALSE(rewarded_->hasAdAvailable()) << "before the close";
    shown->dismiss();
    // A repeated disappearance after the dismissal must add nothing: the list holds one closing
    // pair, and the reward of 1 comes once, ahead of that pair.
    rewarded_->disappear();
    EXPECT_EQ(reports_->events,
              (Strings{"loaded", "impression", "tap", "click", "didAppear",
                       "reward:WVRewardedVideoRewardCurrencyTypeUnspecified:1", "willDisappear", "didDisappear"}));
}

// What the native adapter tells its follower.
struct VKNativeFollower : WVNativeAdapterDelegate {
    // Kept apart from reports_->events, so a test sees what the native adapter itself says and not
    // what the loader reported.
    Strings events;
    void nativeAdWillLogImpression(WVNativeAdapter&) override { events.push_back("impression"); }
    void nativeAdDidClick(WVNativeAdapter&) override { events.push_back("click"); }
    void nativeAdWillPresentModalForAdapter(WVNativeAdapter&) override { events.push_back("modal"); }
};

class VideoInImageCard : public testads::TestCard {
public:
    // The video slot lies inside the main image rather than beside it. This relies on the base
    // constructor's default of creating a main image, and on video being initialised before the
    // constructor body runs.
    VideoInImageCard() { mainImage->addSubview(video); }
    platform::ViewPtr nativeVideoView() override { return video; }
    platform::ViewPtr video = std::make_shared<platform::View>(platform::Rect(0, 0, 375, 195));
};

class WVVKNativeTest : public WVVKAdapterTest {
protected:
    std::shared_ptr<WVVKNativeAdapter> load() {
        auto native = std::make_shared<WVVKNative>();
        native->setDelegate(reports_);
        native->requestAdWithLoaderInfo({{"adUnitID", "789"}});
        drain();
        if (!reports_->nativeAd) return nullptr;
        auto adapter = std::dynamic_pointer_cast<WVVKNativeAdapter>(reports_->nativeAd->adAdapter());
        // The follower is attached only after the load, so its list starts empty and holds what
        // happens to the loaded ad from then on.
        if (adapter) adapter->setDelegate(follower_);
        return adapter;
    }
    std::shared_ptr<VKNativeFollower> follower_ = std::make_shared<VKNativeFollower>();
};

TEST_F(WVVKNativeTest, ThePropertiesHoldOnlyWhatTheAdHas) {
    // Without a banner there are no properties at all, which differs from a set that holds few
    // entries.
    EXPECT_FALSE(WVVKNativeAdapter::createPropertiesWithBanner(nullptr, nullptr));
    auto media = std::make_shared<platform::View>();
    auto bare = std::make_shared<mt::MyTargetNativePromoBanner>();
    bare->title = "Title";
    // A media view is passed, but this banner has no image, so "mainmediaview" is left out along
    // with the other absent fields.
    EXPECT_EQ(WVVKNativeAdapter::createPropertiesWithBanner(bare, media),
              (WVNativeProperties{{"title", platform::Value("Title")}}));
    // Starting from a copy of the bare banner keeps its title, so only the added fields explain
    // the extra properties.
    auto full = std::make_shared<mt::MyTargetNativePromoBanner>(*bare);
    full->descriptionText = "Body";
    full->ctaText = "Open";
    full->icon = mt::MyTargetImageData{"https://ads.example/icon.png", 40, 40};
    full->image = mt::MyTargetImageData{"https://ads.example/main.png", 320, 180};
    full->rating = 4.5;
    // The icon is given as its address, but the main image is not: its presence leads to the media
    // view being listed, and its own address appears nowhere.
    EXPECT_EQ(WVVKNativeAdapter::createPropertiesWithBanner(full, media),
              (WVNativeProperties{{"title", platform::Value("Title")},
                                  {"text", platform::Value("Body")},
                                  {"ctatext", platform::Value("Open")},
                                  {"iconimage", platform::Value("https://ads.example/icon.png")},
                                  {"mainmediaview", platform::ViewPtr(media)},
                                  {"starrating", platform::Value(4.5)}}));
}

TEST_F(WVVKNativeTest, TheMediaViewFillsTheVideoSlotAndTheMainImageKeepsItsHeight) {
    auto adapter = load();
    ASSERT_TRUE(adapter);
    auto card = std::make_shared<VideoInImageCard>();
    adapter->preloadAdsViewComponent(card);
    EXPECT_DOUBLE_EQ(adapter->mediaViewHeight(), -0.01);
    EXPECT_TRUE(adapter->renderAdsInView(card));
    // The media view goes into the inner video view and not directly into the main image that
    // surrounds it.
    EXPECT_EQ(adapter->mainMediaView()->superview().get(), card->video.get());
    // A plain card with the same slots serves as the measure. The video view is nested in the main
    // image and does not count, so an additional view placed on the card itself would make the
    // numbers differ.
    EXPECT_EQ(card->subviews().size(), testads::TestCard().subviews().size()) << "no ad-choices view";
}

TEST_F(WVVKNativeTest, ACardAttachedWithoutContentViewsIsRegisteredWholeAndCountsItsImpression) {
    auto adapter = load();
    ASSERT_TRUE(adapter);
    auto card = std::make_shared<testads::TestCard>();
    // An empty list of content views is valid input and still leads to the card being registered.
    EXPECT_TRUE(adapter->willAttachToViewWithAdContentViews(card, {}));
    EXPECT_EQ(adapter->networkAd()->registeredView(), card);
    // The impression is already there when the attach call returns; no drain or separate callback
    // from the network is needed.
    EXPECT_EQ(follower_->events, Strings{"impression"});
    // The network's callbacks are invoked directly with the adapter's own ad, to check that each
    // is passed on to the follower as exactly one event.
    adapter->onAdClick(*adapter->networkAd());
    adapter->onShowModal(*adapter->networkAd());
    EXPECT_EQ(follower_->events, (Strings{"impression", "click", "modal"}));
}

TEST_F(WVVKNativeTest, ACardAttachedWithContentViewsRegistersThemAndCountsItsImpression) {
    auto adapter = load();
    ASSERT_TRUE(adapter);
    auto card = std::make_shared<testads::TestCard>();
    // Naming a content view changes neither the registered view, which is still the whole card,
    // nor the single impression.
    EXPECT_TRUE(adapter->willAttachToViewWithAdContentViews(card, {card->callToAction}));
    EXPECT_EQ(adapter->networkAd()->registeredView(), card);
    EXPECT_EQ(follower_->events, Strings{"impression"});
}

// Users in Russia: the default waterfalls put the network first.
class WVVKFlowTest : public WVNetworkAdsFixture {
protected:
    void SetUp() override {
        // The locale is set before the base fixture starts, so whatever reads it during the start
        // already sees Russia.
        platform::Locale::setCurrentForTesting(platform::Locale("ru_RU"));
        WVNetworkAdsFixture::SetUp();
    }
    void TearDown() override {
        WVNetworkAdsFixture::TearDown();
        // The override is process-wide and has to be lifted, or later tests would run as users in
        // Russia too. It comes last, so the base fixture is taken down under the locale it was
        // started with.
        platform::Locale::setCurrentForTesting(std::nullopt);
    }
};

TEST_F(WVVKFlowTest, TheFinishInterstitialShowsThroughTheNetworkFirst) {
    record({"interstital_ads_show", "interstital_ads_close"});
    // Empty remote values leave the default waterfalls in force, so the unit checked below comes
    // from the defaults for this locale and not from the test.
    auto shown = showFinishInterstitial({});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->adUnitID(), "900201");
    shown->dismiss();
    drain();
    EXPECT_EQ(notices_, (Strings{"interstital_ads_show", "interstital_ads_close"}));
}

TEST_F(WVVKFlowTest, TheRestCardFillsThroughTheNetworksNativeAd) {
    startWithRemoteValues({});
    auto manager = WVNativeAdManager::make();
    platform::ViewPtr card;
    manager->genNativeKey("B_N_REST", 351, nullptr, "RBAdmobNativeInstallSmallCard",
                          [&](const platform::ViewPtr& view) { card = view; });
    drain();
    ASSERT_TRUE(card);
    // The card alone would not show who filled it; the count of loads for this slot ties it to
    // this network.
    EXPECT_EQ(platform::AdNetwork::shared().count("loaded", "900101"), 1u);
}

TEST_F(WVVKFlowTest, ABannerPlacementFillsThroughTheNetworksNativeAd) {
    startWithRemoteValues({});
    auto manager = WVBannerAdManager::bannerAdManager();
    manager->loadBannerWithKey("B_HISTORY");
    advance(1);
    // The slot is loaded exactly once, and the manager then counts the native ad as a ready
    // banner.
    EXPECT_EQ(platform::AdNetwork::shared().count("loaded", "900001"), 1u);
    EXPECT_TRUE(manager->isBannerReady());
}

}  // namespace
