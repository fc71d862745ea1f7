/*
 * Turns a loaded Google native ad into the text table and the views that a card needs. The
 * constructor copies the ad's texts into properties_, preloadAdsViewComponent builds the SDK view
 * and sizes the media, and renderAdsInView puts both into the card and registers the overlays.
 * Preloading has to come first, since rendering returns false while networkAdView_ is unset. SDK
 * events arrive through the ad's delegate link, set by adopt, and are passed to the adapter's own
 * delegate.
 */
#include "app/ads/WVAdmobNativeAdapter.h"

#include "app/ads/WVAdLoaderInfo.h"
#include "app/ads/WVAdsDebugLog.h"
#include "app/ads/WVAdsViewLayout.h"
#include "app/ads/WVNativeAdRendering.h"
#include "platform/services/admob/NativeAdView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

// Gives an empty string for a missing key, an entry of another kind or a value that is not text,
// so callers can set a label from it without a check.
std::string textOf(const WVNativeProperties& properties, const char* key) {
    auto found = properties.find(key);
    if (found == properties.end()) return {};
    const auto* value = std::get_if<platform::Value>(&found->second);
    const auto* text = value ? value->asString() : nullptr;
    return text ? *text : std::string();
}

}  // namespace

WVGoogleNativeAdapter::WVGoogleNativeAdapter(std::shared_ptr<platform::NativeAd> ad)
    : nativeAd_(std::move(ad)), adChoicesView_(std::make_shared<platform::admob::AdChoicesView>()) {
    adChoicesView_->setFrame(platform::Rect(0, 0, 20, 20));
    adChoicesView_->setUserInteractionEnabled(false);
    // Without an ad the table stays empty, but the badge view made above still exists for
    // privacyInformationIconView to return.
    if (!nativeAd_) return;
    const auto& assets = nativeAd_->assets();
    auto put = [this](const char* key, const std::string& text) {
        // An empty text gets no entry, so a text key found in the table has something to show.
        if (!text.empty()) properties_[key] = platform::Value(text);
    };
    put(WVNativeAdKeys::kTitle, assets.headline);
    put(WVNativeAdKeys::kIconImage, assets.iconURL);
    put(WVNativeAdKeys::kText, assets.body);
    if (assets.starRating) properties_[WVNativeAdKeys::kStarRating] = platform::Value(*assets.starRating);
    put(WVNativeAdKeys::kCallToActionText, assets.callToAction);
    put(WVNativeAdKeys::kPrice, assets.price);
    put(WVNativeAdKeys::kStore, assets.store);
}

// Cannot be done in the constructor: sharedFrom needs a shared pointer that already owns the
// adapter.
void WVGoogleNativeAdapter::adopt() {
    if (nativeAd_)
        nativeAd_->setDelegate(platform::sharedFrom(this));
}

// The ad is shared and may outlive the adapter, so the link back is cleared here.
WVGoogleNativeAdapter::~WVGoogleNativeAdapter() {
    if (nativeAd_) nativeAd_->setDelegate({});
}

platform::ViewPtr WVGoogleNativeAdapter::privacyInformationIconView() { return adChoicesView_; }

double WVGoogleNativeAdapter::mediaHeight(double width, double ratio) {
    if (ratio < 1.78 || ratio > 1.92) return width / 1.92;
    return width / ratio;
}

bool WVGoogleNativeAdapter::preloadAdsViewComponent(const platform::ViewPtr& view) {
    networkAdView_ = std::make_shared<platform::admob::NativeAdView>();
    // The SDK's view carries its own badge: it is the one the card shows.
    adChoicesView_ = networkAdView_->adChoicesView();
    // The view gets its ad before the media view is registered and the media's ratio is read
    // below.
    networkAdView_->setNativeAd(nativeAd_);
    auto* rendering = renderingOf(view);
    if (rendering && rendering->nativeMainImageView()) {
        const double width = mediaViewWidth();
        // The height starts at 0 because it depends on the ratio, which is read only once the
        // media view is registered; the real frame follows.
        auto media = std::make_shared<platform::admob::MediaView>(platform::Rect(0, 0, width, 0));
        networkAdView_->setMediaView(media);
        const double ratio = media->mediaContent().aspectRatio;
        const double height = mediaHeight(width, ratio);
        WVAdsDebugLog("ratio %f height %f", {ratio, height});
        media->setFrame(platform::Rect(0, 0, width, height));
        mainMediaImageView_ = media;
        setMediaViewHeight(height);
    }
    return true;
}

// A card that offers no rendering interface still gets the SDK view and counts as rendered, but no
// text, media or icon view is placed.
bool WVGoogleNativeAdapter::renderAdsInView(const platform::ViewPtr& view) {
    if (!view || !networkAdView_) return false;
    view->addSubview(networkAdView_);
    gad_fillSuperview(*networkAdView_);
    auto* rendering = renderingOf(view);
    if (!rendering) return true;
    // This reference keeps the chosen assets alive to the end of the function; the text references
    // in TextAsset point into them.
    const auto& assets = nativeAd_ ? nativeAd_->assets() : platform::NativeAdAssets();
    struct TextAsset {
        std::shared_ptr<platform::Label> cardLabel;
        const std::string& text;
        const char* key;
        void (platform::admob::NativeAdView::*registerView)(const platform::ViewPtr&);
    };
    for (const auto& asset :
         {TextAsset{rendering->nativeTitleTextLabel(), assets.headline, WVNativeAdKeys::kTitle,
                    &platform::admob::NativeAdView::setHeadlineView},
          TextAsset{rendering->nativeMainTextLabel(), assets.body, WVNativeAdKeys::kText,
                    &platform::admob::NativeAdView::setBodyView},
          TextAsset{rendering->nativeCallToActionTextLabel(), assets.callToAction, WVNativeAdKeys::kCallToActionText,
                    &platform::admob::NativeAdView::setCallToActionView}}) {
        // A label the card lacks is skipped, so no overlay is registered with the SDK for that
        // text.
        if (!asset.cardLabel) continue;
        auto overlay = std::make_shared<platform::Label>();
        overlay->setText(asset.text);
        // The overlay holds the same text as the label beneath it; a visible colour would draw the
        // text twice.
        overlay->setTextColor(platform::Color::clearColor());
        ((*networkAdView_).*asset.registerView)(overlay);
        asset.cardLabel->addSubview(overlay);
        gad_fillSuperview(*overlay);
        asset.cardLabel->setText(textOf(properties_, asset.key));
    }
    if (auto image = rendering->nativeMainImageView(); image && mainMediaImageView_) {
        networkAdView_->addSubview(mainMediaImageView_);
        // The image's frame is in its superview's coordinates, while the media view now sits in
        // the SDK view, which fills the card. An image at (10, 5) in a container at (0, 100)
        // therefore lands at (10, 105). This frame replaces the one set while preloading.
        const auto superview = image->superview();
        mainMediaImageView_->setFrame(superview ? superview->convertRectToView(image->frame(), view.get())
                                                : image->frame());
    }
    if (auto icon = rendering->nativeIconImageView()) {
        const platform::admob::NativeAdImage adImage(textOf(properties_, WVNativeAdKeys::kIconImage), 1);
        auto iconView = std::make_shared<platform::ImageView>();
        iconView->setImage(adImage.image());
        networkAdView_->setIconView(iconView);
        icon->addSubview(iconView);
        gad_fillSuperview(*iconView);
    }
    // After preloading this is the SDK view's own badge, not the one made in the constructor.
    if (auto privacy = rendering->nativePrivacyInformationIconImageView()) privacy->addSubview(adChoicesView_);
    return true;
}

void WVGoogleNativeAdapter::nativeAdDidRecordImpression(platform::NativeAd&) {
    if (auto delegate = this->delegate()) delegate->nativeAdWillLogImpression(*this);
}

// With both kinds arriving, the sequence recorded, screen, recorded gives two nativeAdDidClick
// calls: the first sets kClickRecorded, the screen event returns early, and the third event is
// reported again.
void WVGoogleNativeAdapter::nativeAdDidRecordClick(platform::NativeAd&) {
    if (clickResponse_ == kClickScreen) return;
    clickResponse_ = kClickRecorded;
    if (auto delegate = this->delegate()) delegate->nativeAdDidClick(*this);
}

// Mirror of the recorded click: if this event comes first, clickResponse_ becomes kClickScreen and
// stays so, since nothing here sets it back.
void WVGoogleNativeAdapter::nativeAdWillPresentScreen(platform::NativeAd&) {
    if (clickResponse_ == kClickRecorded) return;
    clickResponse_ = kClickScreen;
    if (auto delegate = this->delegate()) delegate->nativeAdDidClick(*this);
}

// Passed on whichever kind of event reports the clicks.
void WVGoogleNativeAdapter::nativeAdDidDismissScreen(platform::NativeAd&) {
    if (auto delegate = this->delegate()) delegate->nativeAdDidDismissModalForAdapter(*this);
}

// Constructing the adapter directly leaves the ad's delegate unset; only this path calls adopt
// after make_shared.
std::shared_ptr<WVAdmobNativeAdapter> WVAdmobNativeAdapter::initWithAdMobNative(
    std::shared_ptr<platform::NativeAd> ad) {
    auto adapter = std::make_shared<WVAdmobNativeAdapter>(std::move(ad));
    adapter->adopt();
    return adapter;
}
