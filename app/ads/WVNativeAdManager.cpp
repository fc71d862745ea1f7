/*
 * Walks an ordered list of network entries until one delivers a native ad, then builds the card
 * and hands it to the caller's block. A request stores its settings, picks the list and enters the
 * walk, which starts one loader and returns; that loader's callback either builds the card or
 * resumes the walk at the next entry. The position in the list, the current loader and the banner
 * flag are shared by these callbacks, so a new request on the same manager replaces the state of
 * the one before. When the walk ends without a request, the no-ads block runs instead.
 */
#include "app/ads/WVNativeAdManager.h"

#include "app/ads/WVAdCommManager.h"
#include "app/ads/WVAdLoaderInfo.h"
#include "app/ads/WVAdNotices.h"
#include "app/ads/WVAdmobOpenBidding.h"
#include "app/ads/WVAdsDebugLog.h"
#include "app/ads/WVAdsLibUserDefault.h"
#include "app/ads/WVNativeAd.h"
#include "app/ads/WVNativeAdRendering.h"
#include "app/ads/WVNativeBaseView.h"
#include "app/remote/WVRemoteManager.h"
#include "platform/foundation/ClassRegistry.h"

namespace {

// Gives no title when the key is missing, when the property holds something other than a Value, or
// when that Value is not a string.
std::optional<std::string> titleOf(const WVNativeProperties& properties) {
    auto it = properties.find(WVNativeAdKeys::kTitle);
    if (it == properties.end()) return std::nullopt;
    const auto* value = std::get_if<platform::Value>(&it->second);
    const auto* text = value ? value->asString() : nullptr;
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

}  // namespace

WVNativeAdManager::~WVNativeAdManager() { WVAdsDebugLog("%s", {"-[WVNativeAdManager dealloc]"}); }

void WVNativeAdManager::genNativeKey(std::optional<std::string> placementKey, double cardWidth,
                                     const platform::ViewControllerPtr& rootViewController,
                                     const std::string& renderingViewClass, CompleteBlock complete) {
    genNativeKey(std::move(placementKey), cardWidth, rootViewController, renderingViewClass, true, std::move(complete));
}

void WVNativeAdManager::start(std::optional<std::string> placementKey, double cardWidth,
                              const platform::ViewControllerPtr& rootViewController,
                              const std::string& renderingViewClass, CompleteBlock complete) {
    // The hub registers the card classes when it is made; a request before anything else asked for it would
    // otherwise find no card class and deliver no card.
    WVAdCommManager::shareAdManger();
    adKey_ = std::move(placementKey);
    cardWidth_ = cardWidth;
    rootViewController_ = rootViewController;
    // An unknown class name does not stop the request: the ad still loads, but no card can be made
    // and the complete block receives null.
    renderingViewClass_ = platform::ClassRegistry::shared().exists(renderingViewClass)
                              ? std::optional<std::string>(renderingViewClass)
                              : std::nullopt;
    completeBlock_ = std::move(complete);
    priceTag_ = 0;
}

void WVNativeAdManager::genNativeKey(std::optional<std::string> placementKey, double cardWidth,
                                     const platform::ViewControllerPtr& rootViewController,
                                     const std::string& renderingViewClass, bool haveMainImage, CompleteBlock complete) {
    bannerLoader_ = false;
    haveMainImg_ = haveMainImage;
    start(std::move(placementKey), cardWidth, rootViewController, renderingViewClass, std::move(complete));
    const auto& remote = WVRemoteManager::shareRemoteManger();
    removeDuplicates_ = remote.getNativeAdRemoveDuplicates();

    std::optional<std::vector<std::string>> debugList;
    if (WVAdCommManager::getDebugMode()) debugList = WVAdCommManager::getDebugAdsOrderListWithAdsType(WVAdTypeNative);
    // A set order list wins even when it is empty, then the debug list. Otherwise a list left from
    // an earlier request on this manager is kept, and the remote list is asked for only when there
    // is none.
    if (nativeOrderArr_)
        nativeToggleArr_ = *nativeOrderArr_;
    else if (debugList)
        nativeToggleArr_ = *debugList;
    else if (nativeToggleArr_.empty())
        nativeToggleArr_ = remote.getNativeAdToggleArrayWithPlacementKey(adKey_.value_or(""));
    WVAdsLogPlacementAndList(adKey_, nativeToggleArr_);

    if (remote.getFirOpenBidding()) {
        // The walk waits for open bidding to start. The weak reference does not keep the manager
        // alive meanwhile: if its owner lets go of it first, nothing loads and no block runs.
        std::weak_ptr<WVNativeAdManager> weak = platform::weakFrom(this);
        WVAdmobOpenBidding::startOBWithCompletionHandler([weak](const platform::admob::InitializationStatus&) {
            if (auto self = weak.lock()) self->loadNativeAd();
        });
        return;
    }
    loadNativeAd();
}

void WVNativeAdManager::genNativeBannerKey(std::optional<std::string> placementKey, const std::string& bannerOrderType,
                                           double cardWidth, const platform::ViewControllerPtr& rootViewController,
                                           const std::string& renderingViewClass, CompleteBlock complete) {
    bannerLoader_ = true;
    haveMainImg_ = false;
    start(std::move(placementKey), cardWidth, rootViewController, renderingViewClass, std::move(complete));
    removeDuplicates_ = 0;
    // With a single entry, a failed load finds the list used up and goes straight to the no-ads
    // block.
    nativeToggleArr_ = {bannerOrderType};
    WVAdsLogPlacementAndList(adKey_, nativeToggleArr_);
    loadNativeBannerAd();
}

// The unit id is looked up as a native one either way; a missing main image changes only which
// adapter class is made.
void WVNativeAdManager::loadNativeAd() { step(WVAdTypeNative, haveMainImg_ ? WVAdTypeNative : WVAdTypeNativeBanner); }

void WVNativeAdManager::loadNativeBannerAd() { step(WVAdTypeNativeBanner, WVAdTypeNativeBanner); }

// Starts the next usable entry. An entry is skipped when it has no unit id, is not allowed by the
// remote settings, or has no registered class that can be made. The click limit is checked again
// before each entry, and reaching it ends the walk just as the end of the list does.
void WVNativeAdManager::step(int64_t unitType, int64_t classType) {
    auto& hub = WVAdCommManager::shareAdManger();
    const auto& remote = WVRemoteManager::shareRemoteManger();
    // An unusable entry is an immediate next step; the loop takes the place of that recursion.
    while (priceTag_ >= 0 && priceTag_ < static_cast<int64_t>(nativeToggleArr_.size()) && hub.belowMaxClickTime()) {
        const std::string entry = nativeToggleArr_[static_cast<size_t>(priceTag_)];
        const auto unitId = hub.getAdUnitId(adKey_, unitType, entry);
        WVAdsDebugLog("Native ad id %@ %@", {unitId ? platform::FormatArg(*unitId) : platform::FormatArg(nullptr), entry});
        // Moved on before any check or request, so a skipped entry cannot loop forever and a
        // failure callback resumes at the following one. With two entries, the first is requested
        // with the position at 1; if it fails, the second is requested and the position becomes 2,
        // so another failure ends the walk.
        ++priceTag_;
        const bool allowed = remote.allowRequestAd(adKey_, entry);
        if (!unitId || unitId->empty()) continue;
        const auto className = hub.getAdClassNameWithAdType(classType, entry);
        if (!allowed || !className || className->empty() || !platform::ClassRegistry::shared().exists(*className))
            continue;
        auto loader = platform::ClassRegistry::shared().createAs<WVBaseNative>(*className);
        adLoader_ = loader;
        if (!loader) {
            WVAdsDebugLog("Native loader %@ could not be made", {*className});
            continue;
        }
        if (!haveMainImg_ || bannerLoader_) loader->setIsNativeBanner(true);
        // shared_from_this needs the manager to be owned by a shared_ptr; one on the stack cannot
        // make requests.
        loader->setDelegate(std::static_pointer_cast<WVNativeAdManager>(shared_from_this()));
        WVAdsDebugLog("Start request native ad %@ %@", {*className, entry});
        platform::Dict info{{WVAdLoaderInfo::kAdUnitID, *unitId}};
        if (renderingViewClass_) info.set(WVAdLoaderInfo::kRenderClass, *renderingViewClass_);
        loader->requestAdWithLoaderInfo(info);
        // Only one request is started per call; the loader's callback decides whether the walk
        // goes on.
        return;
    }
    WVAdsDebugLog("已遍历所有广告源");
    // Runs from a local copy, so the block stays alive even if it replaces the stored one while
    // running.
    if (auto block = noAdsCompleteBlock_) block();
}

void WVNativeAdManager::nativeObjectDidLoadAd(WVBaseNative& loader, const std::shared_ptr<WVNativeAd>& ad) {
    // Reports from a loader that a later step or request has replaced are ignored, so they cannot
    // move the position or deliver a second card.
    if (adLoader_.get() != &loader || !ad) return;
    WVAdsDebugLog("Native广告加载成功");
    const auto title = titleOf(ad->properties());
    const auto last = WVAdsLibUserDefault::getLastAdsTitle();
    // The position already points past the entry that loaded. With three entries, a repeated title
    // from the first (position 1, below 2) is passed over, while one from the second (position 2)
    // is shown.
    if (removeDuplicates_ == 1 && title && title == last &&
        priceTag_ < static_cast<int64_t>(nativeToggleArr_.size()) - 1) {
        loadNativeAd();
        return;
    }
    // Stored only for an ad that is accepted; an ad without a title leaves the last one in place.
    if (title) WVAdsLibUserDefault::setLastAdsTitle(title);
    WVAdCommManager::shareAdManger().audioMixAudioSessionChange();
    auto view = retrieveViewWithAdapter(ad->adAdapter());
    if (auto block = completeBlock_) block(view);
}

void WVNativeAdManager::nativeObjectDidFailToLoadAdWithError(WVBaseNative& loader, const platform::Error& error) {
    if (adLoader_.get() != &loader) return;
    WVAdsDebugLog("Native广告加载失败：%@", {error.localizedDescription});
    // The banner and native walks look up unit ids under different types, so the walk must resume
    // on the path it started on.
    if (bannerLoader_)
        loadNativeBannerAd();
    else
        loadNativeAd();
}

platform::ViewPtr WVNativeAdManager::retrieveViewWithAdapter(const std::shared_ptr<WVNativeAdapter>& adapter) {
    if (!adapter) return nullptr;
    adapter_ = adapter;
    // Takes the delegate role over from the WVNativeAd, so modal and click reports now reach this
    // manager directly.
    adapter->setDelegate(std::static_pointer_cast<WVNativeAdManager>(shared_from_this()));
    adapter->setPlacementKey(adKey_.value_or(""));
    adapter->setMediaViewWidth(cardWidth_);
    auto card = renderingViewClass_ ? WVNativeBaseView::makeCard(*renderingViewClass_) : nullptr;
    adView_ = card;
    if (!card) return nullptr;
    adapter->preloadAdsViewComponent(card);
    // Read after the preload, so that whatever frame the preload left is kept and only the width
    // is forced to the requested one.
    auto frame = card->frame();
    frame.size.width = cardWidth_;
    card->setFrame(frame);
    // A card class need not implement the rendering interface; the adapter then still renders into
    // it and attaches with no content views.
    auto* rendering = dynamic_cast<WVNativeAdRendering*>(card.get());
    if (rendering) rendering->retrieveAdViewWithAdapter(*adapter);
    adapter->renderAdsInView(card);
    std::vector<platform::ViewPtr> contentViews;
    if (rendering) contentViews = rendering->contentViews().value_or(std::vector<platform::ViewPtr>{});
    if (!adapter->willAttachToViewWithAdContentViews(card, contentViews)) adapter->willAttachToView(card);
    return card;
}

// The codes passed on are 1 when a modal is about to show, 2 when it was dismissed and 3 when the
// app is about to be left.
void WVNativeAdManager::lifecycle(int64_t code) const {
    if (auto block = clickLifecycleBlock_) block(code);
}

void WVNativeAdManager::nativeAdWillPresentModalForAdapter(WVNativeAdapter&) { lifecycle(1); }
void WVNativeAdManager::nativeAdDidDismissModalForAdapter(WVNativeAdapter&) { lifecycle(2); }
void WVNativeAdManager::nativeAdWillLeaveApplicationFromAdapter(WVNativeAdapter&) { lifecycle(3); }

void WVNativeAdManager::nativeAdDidClick(WVNativeAdapter&) { WVAdNotices::countClick(adKey_); }
