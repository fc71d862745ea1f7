/*
 * Puts one loaded Meta native ad into an app card and reports its events. A factory builds the
 * adapter, which copies the ad's texts and views into a property dictionary and then becomes the
 * ad's delegate. Rendering places the network's views in the card's slots, and attaching registers
 * the card with the network, either without a list of clickable parts or with the one left by the
 * remote no-click list. The media view exists only for the full native kind, and its absence
 * selects the banner path throughout. Impressions and clicks then flow from the network to the
 * adapter's delegate.
 */
#include "app/ads/WVFanNativeAdapter.h"

#include <algorithm>

#include "app/ads/WVAdLoaderInfo.h"
#include "app/ads/WVAdsDebugLog.h"
#include "app/ads/WVAdsViewLayout.h"
#include "app/ads/WVNativeAdRendering.h"
#include "app/remote/WVRemoteManager.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

// Does nothing if either side is null, so a card may leave out a slot. The view is added first
// because filling is done against its superview.
void fillInto(const platform::ViewPtr& slot, const platform::ViewPtr& view) {
    if (!slot || !view) return;
    slot->addSubview(view);
    gad_fillSuperview(*view);
}

}  // namespace

// The badge is built from nativeAd_, as the ad parameter has been moved from by then; this relies
// on nativeAd_ being declared before adChoicesView_ in the class. The properties start as the
// caller's and are then overwritten by the ad's. Without an ad they stay as given, though the
// views still exist.
WVFanNativeAdapterBase::WVFanNativeAdapterBase(std::shared_ptr<platform::meta::MetaNativeAd> ad,
                                               const WVNativeProperties& initial, bool withMedia)
    : nativeAd_(std::move(ad)),
      properties_(initial),
      adChoicesView_(std::make_shared<platform::meta::AdOptionsView>(nativeAd_)),
      iconView_(std::make_shared<platform::meta::AdIconView>()) {
    adChoicesView_->setShowsBackground(true);
    if (withMedia) mediaView_ = std::make_shared<platform::meta::MediaView>();
    if (!nativeAd_) return;
    const auto& remote = WVRemoteManager::shareRemoteManger();
    // Empty texts are skipped, so they cannot erase a starting value or an earlier text. The keys
    // for title, advertiser and body come from the remote settings and may coincide: if title and
    // body share one key, the body, written last, wins unless it is empty.
    auto put = [this](const std::string& key, const std::string& text) {
        if (!text.empty()) properties_[key] = platform::Value(text);
    };
    put(remote.getFirFanTitleKey(), nativeAd_->headline());
    put(remote.getFirFanAdvertiserNameKey(), nativeAd_->advertiserName());
    put(remote.getFirFanBodyKey(), nativeAd_->bodyText());
    put(WVNativeAdKeys::kCallToActionText, nativeAd_->callToAction());
    properties_[WVNativeAdKeys::kIconImageView] = platform::ViewPtr(iconView_);
    if (mediaView_) properties_[WVNativeAdKeys::kMainMediaView] = platform::ViewPtr(mediaView_);
    put("placementID", nativeAd_->placementID());
    put(WVNativeAdKeys::kSocialContext, nativeAd_->socialContext());
}

// Kept out of the constructor because sharedFrom needs the owning shared pointer, which exists
// only once make_shared has returned.
void WVFanNativeAdapterBase::adopt() {
    if (nativeAd_)
        nativeAd_->setDelegate(platform::sharedFrom(this));
}

WVFanNativeAdapterBase::~WVFanNativeAdapterBase() {
    // The loader also holds this ad, so it can outlive the adapter.
    if (nativeAd_) nativeAd_->setDelegate({});
}

// The answer is true for every view; the height changes only for a card that has a main image
// view.
bool WVFanNativeAdapterBase::preloadAdsViewComponent(const platform::ViewPtr& view) {
    auto* rendering = renderingOf(view);
    // Not 0: a positive height would replace the card's own height of its main image.
    if (rendering && rendering->nativeMainImageView()) setMediaViewHeight(-0.01);
    return true;
}

// Fails only for a null view. A view that is not a rendering card still gets the ad-choices badge,
// just no icon or media.
bool WVFanNativeAdapterBase::renderAdsInView(const platform::ViewPtr& view) {
    if (!view) return false;
    auto* rendering = renderingOf(view);
    if (rendering) {
        if (mediaView_) fillInto(rendering->nativeVideoView(), mediaView_);
        fillInto(rendering->nativeIconImageView(), iconView_);
    }
    // Added after the slots are filled, so the badge lies in front of the view's earlier subviews.
    view->addSubview(adChoicesView_);
    // No value if the view is not a rendering card or the card names no corner; corner 0 is then
    // used.
    const auto corner = rendering ? rendering->nativePrivacyCorner() : std::nullopt;
    adChoicesView_->placeInCorner(static_cast<uint32_t>(corner.value_or(0)));
    return true;
}

// No list and an empty list are different: with none the network is given no limit on clickable
// parts, while an empty vector is passed on as a list naming no part.
void WVFanNativeAdapterBase::registerCard(const platform::ViewPtr& view,
                                          std::optional<std::vector<platform::ViewPtr>> clickable) {
    if (!nativeAd_ || !view) return;
    auto delegate = this->delegate();
    const std::shared_ptr<platform::Object> controller =
        delegate ? delegate->viewControllerForPresentingModalView() : nullptr;
    // The network has one registration call with a media view and one without; the banner kind,
    // having none, takes the second.
    if (mediaView_)
        nativeAd_->registerViewForInteraction(view, mediaView_, iconView_, controller, std::move(clickable));
    else
        nativeAd_->registerViewForInteraction(view, iconView_, controller, std::move(clickable));
}

bool WVFanNativeAdapterBase::willAttachToView(const platform::ViewPtr& view) {
    registerCard(view, std::nullopt);
    return true;
}

bool WVFanNativeAdapterBase::willAttachToViewWithAdContentViews(const platform::ViewPtr& view,
                                                                const std::vector<platform::ViewPtr>& contentViews) {
    // The content views only decide which path is taken. If there are some, the registered list
    // still comes from clickableViews, not from the views passed in.
    if (contentViews.empty()) return willAttachToView(view);
    registerCard(view, clickableViews(view));
    return true;
}

// Starts from the card's parts and drops those that are missing or listed. With a no-click list of
// "title" and "icon", the advertiser, main text and button remain, followed by the video slot if
// there is a media view. A view that is not a rendering card gives an empty list.
std::vector<platform::ViewPtr> WVFanNativeAdapterBase::clickableViews(const platform::ViewPtr& view) {
    std::vector<platform::ViewPtr> clickable;
    auto* rendering = renderingOf(view);
    if (!rendering) return clickable;
    const auto noClick = WVRemoteManager::shareRemoteManger().getFirFanNoClickArea(placementKey());
    // Compares whole words exactly, so the remote list must use the very words passed to add
    // below, such as "des" for the main text.
    auto listed = [&](const char* word) { return std::find(noClick.begin(), noClick.end(), word) != noClick.end(); };
    auto add = [&](const platform::ViewPtr& part, const char* word) {
        if (part && !listed(word)) clickable.push_back(part);
    };
    add(rendering->nativeTitleTextLabel(), "title");
    add(rendering->nativeAdvertiserNameLabel(), "advertiser");
    add(rendering->nativeMainTextLabel(), "des");
    add(rendering->nativeCallToActionTextLabel(), "button");
    add(rendering->nativeIconImageView(), "icon");
    if (mediaView_) {
        // Leaving the slot out of the list is not enough here, as the media view can take touches
        // itself; so its interaction is switched off too. The banner kind has no media view, and
        // "cover" has no effect on it.
        if (listed("cover"))
            mediaView_->setUserInteractionEnabled(false);
        else if (auto video = rendering->nativeVideoView())
            clickable.push_back(video);
    }
    return clickable;
}

void WVFanNativeAdapterBase::nativeAdWillLogImpression(platform::meta::MetaNativeAd&) {
    if (auto delegate = this->delegate())
        delegate->nativeAdWillLogImpression(*this);
    else
        WVAdsDebugLog("Delegate does not implement impression tracking callback. Impressions likely not being tracked.");
}

// The click is counted before the modal is announced; nativeAdDidFinishHandlingClick later reports
// its dismissal. Without a delegate the click is only logged.
void WVFanNativeAdapterBase::nativeAdDidClick(platform::meta::MetaNativeAd&) {
    auto delegate = this->delegate();
    if (!delegate) {
        WVAdsDebugLog("Delegate does not implement click tracking callback. Clicks likely not being tracked.");
        return;
    }
    delegate->nativeAdDidClick(*this);
    delegate->nativeAdWillPresentModalForAdapter(*this);
}

void WVFanNativeAdapterBase::nativeAdDidFinishHandlingClick(platform::meta::MetaNativeAd&) {
    if (auto delegate = this->delegate()) delegate->nativeAdDidDismissModalForAdapter(*this);
}

// The way to create a working adapter: calling the constructor alone would skip adopt, and the
// ad's impressions and clicks would not reach the adapter.
std::shared_ptr<WVFanNativeAdapter> WVFanNativeAdapter::initWithFBNativeAd(
    std::shared_ptr<platform::meta::MetaNativeAd> ad, const WVNativeProperties& initial) {
    auto adapter = std::make_shared<WVFanNativeAdapter>(std::move(ad), initial);
    adapter->adopt();
    return adapter;
}

// Same two steps as for the native kind, but the constructor asks for no media view.
std::shared_ptr<WVFanBannerNativeAdapter> WVFanBannerNativeAdapter::initWithFBNativeBannerAd(
    std::shared_ptr<platform::meta::MetaNativeAd> ad, const WVNativeProperties& initial) {
    auto adapter = std::make_shared<WVFanBannerNativeAdapter>(std::move(ad), initial);
    adapter->adopt();
    return adapter;
}
