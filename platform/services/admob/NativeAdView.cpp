#include "platform/services/admob/NativeAdView.h"

#include "platform/graphics/Painter.h"
#include "platform/graphics/Path.h"
#include "platform/services/FullScreenAdView.h"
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
    painter.setFillColor(Color::fromRGB24(0x00AECD));
    painter.fillPath(Path::oval(bounds().insetBy(3, 3)));
}

NativeAdImage::NativeAdImage(std::string url, double scale)
    : url_(std::move(url)), scale_(scale), image_(nativeAdImageAtAddress(url_)) {}

MediaContent mediaContentOf(const NativeAd& ad) {
    return {ad.assets().mediaAspectRatio, ad.assets().hasVideoContent};
}

NativeAdView::NativeAdView(const Rect& frame) : Control(frame), adChoices_(std::make_shared<AdChoicesView>()) {
    addSubview(adChoices_);
    addTarget([this](Control&, const Event*) { click(); }, kControlEventTouchUpInside);
}

void NativeAdView::setNativeAd(std::shared_ptr<NativeAd> ad) {
    ad_ = std::move(ad);
    if (auto media = mediaView(); media && ad_) media->setMediaContent(mediaContentOf(*ad_));
    recordImpressionIfShown();
}

void NativeAdView::setMediaView(const std::shared_ptr<MediaView>& view) {
    media_ = view;
    if (view && ad_) view->setMediaContent(mediaContentOf(*ad_));
}

void NativeAdView::didMoveToWindow() {
    Control::didMoveToWindow();
    recordImpressionIfShown();
}

void NativeAdView::recordImpressionIfShown() {
    if (ad_ && window() && !isHidden()) ad_->recordImpression();
}

ViewPtr NativeAdView::hitTest(Point point, const Event* event) {
    if (!isUserInteractionEnabled() || isHidden() || !pointInside(point, event)) return nullptr;
    for (const auto& weak : {headline_, body_, callToAction_, icon_}) {
        auto asset = weak.lock();
        if (!asset) continue;
        if (asset->bounds().contains(asset->convertPointFromView(point, this))) return sharedFrom(this);
    }
    if (auto media = mediaView()) {
        if (media->bounds().contains(media->convertPointFromView(point, this))) return sharedFrom(this);
    }
    return nullptr;
}

void NativeAdView::click() { FullScreenAdView::clickNativeAd(ad_); }

}  // namespace platform::admob
