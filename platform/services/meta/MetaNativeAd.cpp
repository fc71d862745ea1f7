/*
 * Loads the second network's native ads and connects them to the app's own views. loadAd stores
 * the answer in ad_, and registerViewForInteraction then gives that ad to the media and icon views
 * and lets interaction_ handle the container and its clickable views. Events return through Relay
 * to the weakly held delegate. The part views paint simple placeholder shapes from whatever ad
 * they hold, so an ad must be loaded before views are registered.
 */
#include "platform/services/meta/MetaNativeAd.h"

#include "platform/graphics/Painter.h"
#include "platform/graphics/Path.h"

namespace platform::meta {

void NativeAdPartView::setNativeAd(std::shared_ptr<NativeAd> ad) {
    ad_ = std::move(ad);
    // drawRect picks its colours by the ad, so a change needs a repaint, also when the ad is taken
    // away.
    setNeedsDisplay();
}

void MediaView::drawRect(Painter& painter, const Rect&) {
    const auto& ad = nativeAd();
    // Three faces: pale without an ad, dark for an ad with video, mid grey for an ad without.
    painter.setFillColor(Color::fromRGB24(!ad ? 0xEEEEF0 : ad->assets().hasVideoContent ? 0x303038 : 0xD8D8DE));
    painter.fillPath(Path::rect(bounds()));
    if (!ad) return;
    // A play mark in the middle: the media is the ad's.
    Rect b = bounds();
    // Taken from the shorter side so the mark fits any shape: a 300 by 150 view gives 45, a circle
    // of radius 22.5.
    double side = std::min(b.width(), b.height()) * 0.3;
    painter.setFillColor(Color::fromRGB24(0xFFFFFF));
    painter.fillPath(Path::circle(Point(b.midX(), b.midY()), side / 2));
}

void AdIconView::drawRect(Painter& painter, const Rect&) {
    Rect b = bounds();
    painter.setFillColor(Color::fromRGB24(nativeAd() ? 0x2E7D6B : 0xD8D8DE));
    painter.fillPath(Path::roundedRect(b, std::min(b.width(), b.height()) * 0.2));
    if (!nativeAd()) return;
    painter.setFillColor(Color::fromRGB24(0xFFFFFF));
    // The inset is 30% on each side, so the mark covers the middle 40%: in a 50 by 50 icon it is
    // 20 by 20, inside corners of radius 10.
    painter.fillPath(Path::oval(b.insetBy(b.width() * 0.3, b.height() * 0.3)));
}

AdOptionsView::AdOptionsView(std::shared_ptr<MetaNativeAd> nativeAd)
    : View(Rect(0, 0, kSide, kSide)), ad_(std::move(nativeAd)) {
    // The badge is display only and takes no touches itself.
    setUserInteractionEnabled(false);
}

void AdOptionsView::setNativeAd(std::shared_ptr<MetaNativeAd> ad) {
    ad_ = std::move(ad);
    setNeedsDisplay();
}

void AdOptionsView::setShowsBackground(bool shows) {
    showsBackground_ = shows;
    setNeedsDisplay();
}

// Needs a superview at the time of the call. Without one nothing happens and the corner isn't
// remembered, so add the badge to its container first.
void AdOptionsView::placeInCorner(uint32_t corner) {
    auto container = superview();
    if (!container) return;
    Rect b = container->bounds();
    bool left = corner == kCornerTopLeft || corner == kCornerBottomLeft;
    bool bottom = corner == kCornerBottomLeft || corner == kCornerBottomRight;
    // In a container 320 by 250 with its origin at zero, the bottom right corner gives x = 300 and
    // y = 230.
    double x = left ? b.minX() : b.maxX() - kSide;
    double y = bottom ? b.maxY() - kSide : b.minY();
    setFrame(Rect(x, y, kSide, kSide));
    // The margins facing away from the corner are the flexible ones. They absorb a change of the
    // container's size, which leaves the distance to the chosen corner fixed.
    setAutoresizingMask((left ? kAutoresizingFlexibleRightMargin : kAutoresizingFlexibleLeftMargin) |
                        (bottom ? kAutoresizingFlexibleTopMargin : kAutoresizingFlexibleBottomMargin));
}

void AdOptionsView::drawRect(Painter& painter, const Rect&) {
    Rect b = bounds();
    if (showsBackground_) {
        painter.setFillColor(Color::fromRGB24(0xFFFFFF).withAlphaComponent(0.8));
        painter.fillPath(Path::roundedRect(b, 4));
    }
    painter.setFillColor(Color::fromRGB24(ad_ ? 0x2E7D6B : 0xA0A0A8));
    // With the 20-point side this leaves a circle 12 across.
    painter.fillPath(Path::oval(b.insetBy(4, 4)));
}

// Hears the simulated ad and tells the SDK object's delegate.
struct MetaNativeAd::Relay : NativeAdDelegate {
    // Not owning: set by the ad's constructor and cleared by its destructor, and tell checks it
    // before each use.
    MetaNativeAd* owner = nullptr;

    template <class F>
    void tell(F&& f) {
        if (!owner) return;
        if (auto delegate = owner->delegate_.lock()) f(*delegate, *owner);
    }
    void nativeAdDidRecordImpression(NativeAd&) override {
        tell([](MetaNativeAdDelegate& d, MetaNativeAd& a) { d.nativeAdWillLogImpression(a); });
    }
    void nativeAdDidRecordClick(NativeAd&) override {
        tell([](MetaNativeAdDelegate& d, MetaNativeAd& a) { d.nativeAdDidClick(a); });
    }
    void nativeAdDidDismissScreen(NativeAd&) override {
        tell([](MetaNativeAdDelegate& d, MetaNativeAd& a) { d.nativeAdDidFinishHandlingClick(a); });
    }
};

MetaNativeAd::MetaNativeAd(NativeAdKind kind, std::string placementID)
    : kind_(kind), placementID_(std::move(placementID)), relay_(std::make_shared<Relay>()) {
    relay_->owner = this;
}

MetaNativeAd::~MetaNativeAd() { relay_->owner = nullptr; }

std::string MetaNativeAd::className() const {
    return kind_ == NativeAdKind::NativeBanner ? "MetaNativeBannerAd" : "MetaNativeAd";
}

void MetaNativeAd::loadAd() {
    // Only the newest load may answer: a callback with an older number is ignored. ad_ isn't
    // cleared here, so an ad loaded before stays valid and registered until a new one replaces it,
    // and also if this load fails.
    uint64_t generation = ++generation_;
    // Empty when no shared_ptr owns this object, and then the answer is ignored.
    std::weak_ptr<MetaNativeAd> weak = std::static_pointer_cast<MetaNativeAd>(weak_from_this().lock());
    NativeAd::load(placementID_, NativeAdOptions{},
                   [weak, generation](std::shared_ptr<NativeAd> ad, const std::optional<Error>& error) {
                       auto self = weak.lock();
                       if (!self || generation != self->generation_) return;
                       auto delegate = self->delegate_.lock();
                       // The network always answers a load with an ad or an error: no ad is no fill.
                       if (error || !ad) {
                           if (delegate) {
                               delegate->nativeAdDidFailWithError(
                                   *self, error ? *error : Error(kAdErrorDomain, kAdErrorNoFill, "No ad to show."));
                           }
                           return;
                       }
                       // Replaces only the stored ad. Views registered with the previous ad keep
                       // it until registerViewForInteraction is called again.
                       self->ad_ = ad;
                       ad->setDelegate(self->relay_);
                       if (delegate) delegate->nativeAdDidLoad(*self);
                   });
}

// The simulated network serves the placement's script whatever the bid.
void MetaNativeAd::loadAdWithBidPayload(const std::string&) { loadAd(); }

std::string MetaNativeAd::headline() const { return ad_ ? ad_->assets().headline : std::string(); }
std::string MetaNativeAd::advertiserName() const { return ad_ ? ad_->assets().advertiser : std::string(); }
std::string MetaNativeAd::bodyText() const { return ad_ ? ad_->assets().body : std::string(); }
std::string MetaNativeAd::callToAction() const { return ad_ ? ad_->assets().callToAction : std::string(); }
std::string MetaNativeAd::socialContext() const { return ad_ ? ad_->assets().socialContext : std::string(); }

void MetaNativeAd::registerViewForInteraction(const ViewPtr& view, const std::shared_ptr<MediaView>& mediaView,
                                              const std::shared_ptr<AdIconView>& iconView,
                                              const std::shared_ptr<Object>& viewController,
                                              std::optional<std::vector<ViewPtr>> clickableViews) {
    // Comes before the checks, so a call with a null view or without a loaded ad still ends the
    // previous registration.
    unregisterView();
    if (!view || !ad_) return;
    viewController_ = viewController;
    // The part views share ownership of the ad. unregisterView doesn't take it from them, so they
    // go on painting it until they are given another or null.
    if (mediaView) mediaView->setNativeAd(ad_);
    if (iconView) iconView->setNativeAd(ad_);
    // No list and an empty list differ: nullopt becomes the container itself, while an empty
    // vector is passed on as it is and makes nothing clickable.
    interaction_.registerViews(ad_, view, clickableViews ? *clickableViews : std::vector<ViewPtr>{view});
}

void MetaNativeAd::registerViewForInteraction(const ViewPtr& view, const std::shared_ptr<AdIconView>& iconView,
                                              const std::shared_ptr<Object>& viewController,
                                              std::optional<std::vector<ViewPtr>> clickableViews) {
    // A null media view is skipped by the full overload; the rest is handled alike.
    registerViewForInteraction(view, nullptr, iconView, viewController, std::move(clickableViews));
}

void MetaNativeAd::unregisterView() {
    interaction_.unregister();
    viewController_.reset();
}

}  // namespace platform::meta
