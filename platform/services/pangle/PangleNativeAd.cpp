/*
 * Wraps the simulated native ad, copies its texts and icon into plain data, and draws the views
 * that accompany it. A load hands its completion either an error or a wrapper whose data is ready;
 * the app then registers its card, and impressions, clicks and dismissals come back through the
 * relay to the delegate. The related view is filled separately by refreshWithNativeAd, which picks
 * the media view's face from the ad's assets.
 */
#include "platform/services/pangle/PangleNativeAd.h"

#include "platform/graphics/Painter.h"
#include "platform/graphics/Path.h"
#include "platform/services/NativeAd.h"

namespace platform::pangle {

namespace {

PangleNativeAdData dataOf(const NativeAd& ad) {
    const auto& assets = ad.assets();
    PangleNativeAdData data{assets.headline, assets.body, std::nullopt, assets.callToAction};
    if (!assets.iconURL.empty()) data.icon = PangleImage{assets.iconURL};
    return data;
}

}  // namespace

// Hears the simulated ad and tells the SDK object's delegate.
struct PangleNativeAd::Relay : NativeAdDelegate {
    PangleNativeAd* owner = nullptr;

    template <class F>
    void tell(F&& f) {
        if (owner) owner->tell(std::forward<F>(f));
    }
    void nativeAdDidRecordImpression(NativeAd&) override {
        tell([](PangleAdDelegate& d, PangleAd& a) { d.adDidShow(a); });
    }
    void nativeAdDidRecordClick(NativeAd&) override {
        tell([](PangleAdDelegate& d, PangleAd& a) { d.adDidClick(a); });
    }
    void nativeAdDidDismissScreen(NativeAd&) override {
        tell([](PangleAdDelegate& d, PangleAd& a) { d.adDidDismiss(a); });
    }
};

PangleNativeAd::PangleNativeAd(std::shared_ptr<NativeAd> ad) : ad_(std::move(ad)), relay_(std::make_shared<Relay>()) {
    relay_->owner = this;
    // A placeholder keeps its default, empty data and has no ad to listen to.
    if (!ad_) return;
    data_ = dataOf(*ad_);
    ad_->setDelegate(relay_);
}

PangleNativeAd::~PangleNativeAd() { relay_->owner = nullptr; }

void PangleNativeAd::loadAdWithSlotID(const std::string& slotID, const std::shared_ptr<PangleNativeRequest>&,
                                      Completion completion) {
    NativeAd::load(slotID, NativeAdOptions{}, [completion](std::shared_ptr<NativeAd> ad, const std::optional<Error>& error) {
        if (!completion) return;
        // The error is checked first, so it is passed on whether or not an ad came with it.
        if (error) {
            completion(nullptr, error);
            return;
        }
        // The completion gives an ad or an error: a load that delivered nothing is no fill.
        if (!ad) {
            completion(nullptr, Error(kAdErrorDomain, kAdErrorNoFill, "No ad was delivered."));
            return;
        }
        completion(std::make_shared<PangleNativeAd>(std::move(ad)), std::nullopt);
    });
}

void PangleNativeAd::registerContainer(const ViewPtr& container, const std::vector<ViewPtr>& clickableViews) {
    // The list is passed on unchanged; an empty one is not widened to the whole container here.
    interaction_.registerViews(ad_, container, clickableViews);
}

void PangleNativeAd::unregister() { interaction_.unregister(); }

void PangleMediaView::setShowsVideo(bool video) {
    video_ = video;
    // The flag is only read while drawing, so a change needs a redraw to show.
    setNeedsDisplay();
}

void PangleMediaView::drawRect(Painter& painter, const Rect&) {
    Rect b = bounds();
    painter.setFillColor(Color::fromRGB24(video_ ? 0x2A2A30 : 0xDADAE0));
    painter.fillPath(Path::rect(b));
    if (!video_) return;
    // For bounds of 300 by 200 the side is 60: the corners lie 20 left and 40 right of the centre,
    // which puts the triangle's centroid exactly on it.
    double side = std::min(b.width(), b.height()) * 0.3;
    Point c(b.midX(), b.midY());
    Path play;
    play.moveTo(Point(c.x - side / 3, c.y - side / 2));
    play.lineTo(Point(c.x + side * 2 / 3, c.y));
    play.lineTo(Point(c.x - side / 3, c.y + side / 2));
    play.close();
    painter.setFillColor(Color::whiteColor());
    painter.fillPath(play);
}

// With interaction off, the badge does not take taps itself.
PangleAdChoicesView::PangleAdChoicesView() : View(Rect(0, 0, kSide, kSide)) { setUserInteractionEnabled(false); }

void PangleAdChoicesView::drawRect(Painter& painter, const Rect&) {
    Rect b = bounds();
    painter.setFillColor(Color::fromRGB24(0x8A8A92));
    // At the 20-point size the inset leaves a 16 by 16 badge.
    painter.fillPath(Path::roundedRect(b.insetBy(2, 2), 4));
    painter.setFillColor(Color::whiteColor());
    // The dot spans 5 to 8 points from the top and the bar 9 to 15, which together form an "i"
    // with a one-point gap.
    painter.fillPath(Path::circle(Point(b.midX(), b.minY() + 6.5), 1.5));
    painter.fillPath(Path::rect(Rect(b.midX() - 1.25, b.minY() + 9, 2.5, 6)));
}

PangleNativeAdRelatedView::PangleNativeAdRelatedView()
    : media_(std::make_shared<PangleMediaView>()), adChoices_(std::make_shared<PangleAdChoicesView>()) {}

void PangleNativeAdRelatedView::refreshWithNativeAd(const std::shared_ptr<PangleNativeAd>& ad) {
    // Held weakly, so the related view does not keep the ad alive and nativeAd() returns null once
    // it is gone.
    ad_ = ad;
    // A null ad, or a placeholder without a simulated ad, falls back to the light image face; the
    // order of the checks keeps assets() from being reached through null.
    media_->setShowsVideo(ad && ad->ad() && ad->ad()->assets().hasVideoContent);
}

}  // namespace platform::pangle
