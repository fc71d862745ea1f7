/*
 * Shows a native ad inside the app's own views and turns what happens to them into impressions and
 * clicks. Setting the ad fills the media view and, for a mediated ad, places that ad's own media
 * and badge views and reports the rendering. A touch passes through hitTest, which notes the asset
 * it fell on, and then click, which reads that note. Asset views are held weakly, so each use must
 * allow for one that is gone.
 */
#include "platform/services/admob/NativeAdView.h"

#include "platform/graphics/Painter.h"
#include "platform/graphics/Path.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/FullScreenAdView.h"
#include "platform/services/admob/Mediation.h"
#include "platform/ui/Window.h"

namespace platform::admob {

void MediaView::drawRect(Painter& painter, const Rect& rect) {
    (void)rect;
    painter.setFillColor(Color::fromRGB24(content_.hasVideoContent ? 0x303038 : 0xD8D8DE));
    painter.fillPath(Path::rect(bounds()));
}

AdChoicesView::AdChoicesView() : View(Rect(0, 0, kSide, kSide)) { setUserInteractionEnabled(false); }

void AdChoicesView::drawRect(Painter& painter, const Rect& rect) {
    (void)rect;
    // A mediated ad's own badge stands in its place.
    if (!subviews().empty()) return;
    painter.setFillColor(Color::fromRGB24(0x00AECD));
    painter.fillPath(Path::oval(bounds().insetBy(3, 3)));
}

// Reads the member url_, not the parameter, which has been moved from by then; this relies on url_
// being declared before image_.
NativeAdImage::NativeAdImage(std::string url, double scale)
    : url_(std::move(url)), scale_(scale), image_(nativeAdImageAtAddress(url_)) {}

void VideoController::play() const {
    if (hasVideo) AdNetwork::shared().record("play", AdFormat::Native, adUnitID);
}

MediaContent mediaContentOf(const NativeAd& ad) {
    bool video = ad.assets().hasVideoContent;
    return {ad.assets().mediaAspectRatio, video, VideoController{ad.adUnitID(), video}};
}

NativeAdView::NativeAdView(const Rect& frame) : Control(frame), adChoices_(std::make_shared<AdChoicesView>()) {
    addSubview(adChoices_);
    addTarget([this](Control&, const Event*) { click(); }, kControlEventTouchUpInside);
}

namespace {

// Null both for a plain ad and for no ad, so callers need no separate check of ad_.
mediation::MediatedNativeAd* mediatedOf(const std::shared_ptr<NativeAd>& ad) {
    return dynamic_cast<mediation::MediatedNativeAd*>(ad.get());
}

// Puts a mediated ad's view into one of ours, filling it.
void placeInto(const std::shared_ptr<View>& host, const ViewPtr& view, std::weak_ptr<View>& placed) {
    // A view already in its host is left alone, which lets attachMediatedViews run again when only
    // the media view has changed.
    if (!host || !view || view->superview() == host) return;
    view->setFrame(host->bounds());
    view->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
    host->addSubview(view);
    placed = view;
}

}  // namespace

void NativeAdView::setNativeAd(std::shared_ptr<NativeAd> ad) {
    if (ad == ad_) return;
    // Must come before ad_ is replaced: detaching finds the outgoing mediated ad through ad_.
    detachMediatedViews();
    ad_ = std::move(ad);
    if (auto media = mediaView(); media && ad_) media->setMediaContent(mediaContentOf(*ad_));
    if (auto* mediated = mediatedOf(ad_)) {
        attachMediatedViews();
        std::map<std::string, ViewPtr> clickable;
        for (const auto& [name, weak] : {std::pair{kNativeHeadlineAsset, headline_}, std::pair{kNativeBodyAsset, body_},
                                         std::pair{kNativeCallToActionAsset, callToAction_},
                                         std::pair{kNativeIconAsset, icon_}}) {
            // Only views registered and still alive at this moment are reported as clickable, so
            // the app sets its asset views before the ad; the later setters do not report again.
            if (auto view = weak.lock()) clickable[name] = view;
        }
        if (auto media = mediaView()) clickable[kNativeMediaAsset] = media;
        mediated->rendered(sharedFrom(this), clickable);
    }
    // Covers a view already in a window when its ad arrives; didMoveToWindow covers the opposite
    // order.
    recordImpressionIfShown();
}

void NativeAdView::setMediaView(const std::shared_ptr<MediaView>& view) {
    media_ = view;
    if (view && ad_) view->setMediaContent(mediaContentOf(*ad_));
    attachMediatedViews();
}

// Called from both setNativeAd and setMediaView, so the ad and the media view can be set in either
// order; placeInto skips whichever view is absent.
void NativeAdView::attachMediatedViews() {
    auto* mediated = mediatedOf(ad_);
    if (!mediated) return;
    placeInto(mediaView(), mediated->mediatedAd()->mediaView(), mediatedMedia_);
    placeInto(adChoices_, mediated->mediatedAd()->adChoicesView(), mediatedAdChoices_);
}

void NativeAdView::detachMediatedViews() {
    auto* mediated = mediatedOf(ad_);
    if (!mediated) return;
    for (auto* placed : {&mediatedMedia_, &mediatedAdChoices_}) {
        if (auto view = placed->lock()) view->removeFromSuperview();
        placed->reset();
    }
    mediated->untracked(sharedFrom(this));
}

void NativeAdView::didMoveToWindow() {
    Control::didMoveToWindow();
    recordImpressionIfShown();
}

// Can run several times for one ad, for instance when the view leaves a window and enters another,
// and keeps no record of earlier calls itself.
void NativeAdView::recordImpressionIfShown() {
    if (!ad_ || !window() || isHidden()) return;
    if (auto* mediated = mediatedOf(ad_)) {
        mediated->impressionShown();
    } else {
        ad_->recordImpression();
    }
}

// Returns this view instead of the asset, so that the touch reaches the control's own click
// target; null lets it pass through. The first match in list order wins: where the icon overlaps
// the media view, the icon is noted. The point is converted to the asset's coordinates first: for
// a direct, untransformed subview at (10, 10), a touch at (15, 12) is tested as (5, 2).
ViewPtr NativeAdView::hitTest(Point point, const Event* event) {
    if (!isUserInteractionEnabled() || isHidden() || !pointInside(point, event)) return nullptr;
    std::shared_ptr<View> media = mediaView();
    for (const auto& [name, asset] : {std::pair{kNativeHeadlineAsset, headline_.lock()},
                                      std::pair{kNativeBodyAsset, body_.lock()},
                                      std::pair{kNativeCallToActionAsset, callToAction_.lock()},
                                      std::pair{kNativeIconAsset, icon_.lock()}, std::pair{kNativeMediaAsset, media}}) {
        if (asset && asset->bounds().contains(asset->convertPointFromView(point, this))) {
            touchedAsset_ = name;
            touchedView_ = asset;
            return sharedFrom(this);
        }
    }
    return nullptr;
}

void NativeAdView::click() {
    // A mediated ad's taps are its event's own when it handles them: the SDK then records and opens nothing.
    if (auto* mediated = mediatedOf(ad_); mediated && !mediated->clickedAsset(touchedAsset_, touchedView_.lock())) return;
    // Reached for a plain ad, and for a mediated one whose clickedAsset returned true and so has
    // already been told of the click.
    FullScreenAdView::clickNativeAd(ad_);
}

}  // namespace platform::admob
