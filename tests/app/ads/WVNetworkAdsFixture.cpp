/*
 * Puts the simulated ad services into a known state around each test and turns what adapters and
 * managers say into strings that a test can compare as one list. SetUp starts the base fixture and
 * then clears the static state of the networks, which would otherwise carry scripts and counts
 * from one test to the next; TearDown clears it again before the base fixture goes down. Within a
 * test, adapters talk to a Reports object set as their delegate, while record() collects the
 * managers' notices separately. Both lists keep arrival order, so a comparison checks order and
 * number as well as content.
 */
#include "tests/app/ads/WVNetworkAdsFixture.h"

#include "app/ads/WVAdCustomManager.h"
#include "app/ads/WVNativeAd.h"
#include "app/ads/WVRewardedVideoReward.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/FullScreenAdView.h"
#include "platform/services/Reachability.h"
#include "platform/services/ServiceWindow.h"
#include "platform/services/meta/MetaFullScreenAd.h"
#include "platform/services/vungle/VungleAds.h"

namespace testads {

void Reports::failed(const platform::Error& e) {
    // The text comes last because it may hold colons itself, as in
    // "failed:WVPangleNative:1000:Options is not correct: slotId not found".
    events.push_back("failed:" + e.domain + ":" + std::to_string(e.code) + ":" + e.localizedDescription);
}

void Reports::openAdLoaderDidLoadAd(WVBaseAppOpen&, const std::shared_ptr<platform::Object>& ad) {
    fullScreenAd = ad;
    events.push_back("loaded");
}

void Reports::interstitialLoaderDidLoadAd(WVBaseInterstital&, const std::shared_ptr<platform::Object>& ad) {
    fullScreenAd = ad;
    events.push_back("loaded");
}

void Reports::rewardedVideoShouldRewardUserForLoader(WVBaseRewardedVideo&,
                                                     const std::shared_ptr<WVRewardedVideoReward>& reward) {
    // The currency stands before the amount, so a reward of one reads
    // "reward:WVRewardedVideoRewardCurrencyTypeUnspecified:1".
    events.push_back("reward:" + reward->currencyType() + ":" + std::to_string(reward->amount().integerValue()));
}

void Reports::bannerObjectDidLoadAd(WVBaseBanner&, const platform::ViewPtr& view) {
    bannerView = view;
    events.push_back("loaded");
}

void Reports::nativeObjectDidLoadAd(WVBaseNative&, const std::shared_ptr<WVNativeAd>& ad) {
    nativeAd = ad;
    events.push_back("loaded");
}

// A slot that was not asked for stays null and its getter returns null, which is how a test
// presents a card without that view.
TestCard::TestCard(bool withMainImage, bool withPrivacy) : platform::View(platform::Rect(0, 0, 375, 300)) {
    title = std::make_shared<platform::Label>(platform::Rect(80, 10, 200, 20));
    body = std::make_shared<platform::Label>(platform::Rect(80, 34, 200, 20));
    callToAction = std::make_shared<platform::Label>(platform::Rect(290, 10, 70, 30));
    icon = std::make_shared<platform::ImageView>(platform::Rect(10, 10, 60, 60));
    for (const auto& view : std::initializer_list<platform::ViewPtr>{title, body, callToAction, icon}) addSubview(view);
    if (withMainImage) {
        mainImage = std::make_shared<platform::ImageView>(platform::Rect(0, 80, 375, 195));
        addSubview(mainImage);
    }
    if (withPrivacy) {
        privacy = std::make_shared<platform::ImageView>(platform::Rect(350, 280, 20, 20));
        addSubview(privacy);
    }
}

std::optional<int64_t>& TestCard::corner() {
    // One value serves all cards, so a corner set by a test outlives its card until SetUp or
    // TearDown clears it.
    static std::optional<int64_t> value;
    return value;
}

}  // namespace testads

void WVNetworkAdsFixture::SetUp() {
    WVAdsFixture::SetUp();
    platform::AdNetwork::resetForTesting();
    platform::Reachability::resetForTesting();
    platform::vungle::VungleAds::resetForTesting();
    platform::vungle::VunglePrivacySettings::resetForTesting();
    platform::meta::AdSettings::resetForTesting();
    platform::FullScreenAdView::install();
    testads::TestCard::corner() = std::nullopt;
}

void WVNetworkAdsFixture::TearDown() {
    // Windows still showing an ad are dismissed before the network behind them is reset.
    platform::ServiceWindow::dismissAllForTesting();
    platform::AdNetwork::resetForTesting();
    platform::vungle::VungleAds::resetForTesting();
    platform::vungle::VunglePrivacySettings::resetForTesting();
    platform::meta::AdSettings::resetForTesting();
    testads::TestCard::corner() = std::nullopt;
    WVAdsFixture::TearDown();
}

// Only the listed names reach notices_, so call this before the action under test and expect no
// trace of other notices.
void WVNetworkAdsFixture::record(const std::vector<std::string>& names) {
    for (const auto& name : names)
        platform::NotificationCenter::defaultCenter().addObserver(
            name, [this](const platform::Notification& n) { notices_.push_back(n.name); });
}

std::shared_ptr<platform::FullScreenAd> WVNetworkAdsFixture::showFinishInterstitial(const platform::Dict& remoteValues) {
    startWithRemoteValues(remoteValues);
    auto& ads = WVAdCustomManager::shareAdManger();
    ads.preLoadEndInterstitalAd();
    advance(2);
    // A refused show ends here, so callers must check for null before they use the ad.
    if (!ads.showEndInterstitial()) return nullptr;
    advance(5);
    return platform::AdNetwork::shared().presentedAd();
}
