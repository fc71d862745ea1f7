/*
 * Wraps the simulated network's native ad for a numeric slot. load() requests an ad and, when one
 * arrives, stores it, connects the relay and builds the banner that the delegate is given. Clicks
 * and screen events then travel from the stored ad through the relay to the delegate. registerView
 * passes that same stored ad, together with the app's views, to the interaction helper, so a load
 * has to succeed before there is an ad to register.
 */
#include "platform/services/mytarget/MyTargetNativeAd.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/Painter.h"
#include "platform/graphics/Path.h"
#include "platform/services/AdScript.h"
#include "platform/services/NativeAd.h"

namespace platform::mytarget {

namespace {

// The main image's size as the network reports it: 1000 points wide, of the media's shape.
constexpr double kImageWidth = 1000;

std::shared_ptr<MyTargetNativePromoBanner> promoBannerOf(const NativeAdAssets& assets) {
    auto banner = std::make_shared<MyTargetNativePromoBanner>();
    banner->title = assets.headline;
    banner->descriptionText = assets.body;
    banner->ctaText = assets.callToAction;
    if (!assets.iconURL.empty()) banner->icon = MyTargetImageData{assets.iconURL};
    // A ratio of zero or less leaves the image unset and keeps the division from running on zero.
    // A ratio of 1.5 gives round(1000 / 1.5) = 667, so the image is reported as 1000 by 667.
    if (assets.mediaAspectRatio > 0) {
        banner->image = MyTargetImageData{"", kImageWidth, std::round(kImageWidth / assets.mediaAspectRatio)};
    }
    banner->rating = assets.starRating;
    return banner;
}

}  // namespace

// Hears the simulated ad and tells the native ad's delegate.
struct MyTargetNativeAd::Relay : NativeAdDelegate {
    // A plain back pointer, set by the constructor and cleared by the destructor, so an event that
    // reaches a relay still held elsewhere is dropped instead of touching a destroyed ad.
    MyTargetNativeAd* owner = nullptr;

    template <class F>
    void tell(F&& f) {
        if (!owner) return;
        if (auto delegate = owner->delegate_.lock()) f(*delegate, *owner);
    }
    void nativeAdDidRecordClick(NativeAd&) override {
        tell([](MyTargetNativeAdDelegate& d, MyTargetNativeAd& a) { d.onAdClick(a); });
    }
    void nativeAdWillPresentScreen(NativeAd&) override {
        tell([](MyTargetNativeAdDelegate& d, MyTargetNativeAd& a) { d.onShowModal(a); });
    }
    void nativeAdWillLeaveApplication(NativeAd&) override {
        tell([](MyTargetNativeAdDelegate& d, MyTargetNativeAd& a) { d.onLeaveApplication(a); });
    }
    void nativeAdDidDismissScreen(NativeAd&) override {
        tell([](MyTargetNativeAdDelegate& d, MyTargetNativeAd& a) { d.onDismissModal(a); });
    }
};

MyTargetNativeAd::MyTargetNativeAd(uint64_t slotId) : slotId_(slotId), relay_(std::make_shared<Relay>()) {
    relay_->owner = this;
}

MyTargetNativeAd::~MyTargetNativeAd() { relay_->owner = nullptr; }

void MyTargetNativeAd::load() {
    // Two calls before any answer take numbers 1 and 2; the answer to 1 then no longer matches and
    // is dropped without telling the delegate.
    uint64_t generation = ++generation_;
    // The ad must already be held by a shared_ptr here. The callback keeps only a weak pointer, so
    // a pending load does not keep the ad alive.
    std::weak_ptr<MyTargetNativeAd> weak = std::static_pointer_cast<MyTargetNativeAd>(shared_from_this());
    NativeAd::load(std::to_string(slotId_), {},
                   [weak, generation](std::shared_ptr<NativeAd> ad, const std::optional<Error>& error) {
                       auto self = weak.lock();
                       if (!self || generation != self->generation_) return;
                       auto delegate = self->delegate_.lock();
                       // A failed load leaves ad_ and banner_ as an earlier load set them.
                       if (!ad) {
                           // The network answers every load: an ad, or why there is none.
                           Error failure = error.value_or(Error(kAdErrorDomain, kAdErrorNoFill, "No ad to show."));
                           if (delegate) delegate->onNoAd(failure, *self);
                           return;
                       }
                       self->ad_ = std::move(ad);
                       self->ad_->setDelegate(self->relay_);
                       self->banner_ = promoBannerOf(self->ad_->assets());
                       // Told last, so the delegate can already read banner() or call registerView
                       // from inside this callback.
                       if (delegate) delegate->onLoadWithNativePromoBanner(self->banner_, *self);
                   });
}

void MyTargetNativeAd::registerView(const ViewPtr& view, const std::shared_ptr<Object>& controller) {
    registerView(view, controller, {});
}

void MyTargetNativeAd::registerView(const ViewPtr& view, const std::shared_ptr<Object>&,
                                    const std::vector<ViewPtr>& clickableViews) {
    // The two-argument overload passes an empty list and relies on this fallback to the whole
    // view. ad_ goes along as it stands, null until a load has succeeded.
    interaction_.registerViews(ad_, view, clickableViews.empty() ? std::vector<ViewPtr>{view} : clickableViews);
}

void MyTargetNativeAd::unregisterView() { interaction_.unregister(); }

void MyTargetMediaAdView::drawRect(Painter& painter, const Rect& rect) {
    (void)rect;
    Rect b = bounds();
    painter.setFillColor(Color::fromRGB24(0x2B2F36));
    painter.fillPath(Path::rect(b));
    // Sized by the shorter side so the circle fits either orientation: bounds of 320 by 180 give a
    // radius of 32.4.
    double radius = std::min(b.width(), b.height()) * 0.18;
    Point c(b.width() / 2, b.height() / 2);
    painter.setFillColor(Color::fromRGB24(0xF2F2F4));
    painter.fillPath(Path::circle(c, radius));
    Path play;
    // Reaching 0.35 of the radius to the left but 0.55 to the right puts the triangle's centroid
    // close to the circle's centre.
    play.moveTo(Point(c.x - radius * 0.35, c.y - radius * 0.5));
    play.lineTo(Point(c.x + radius * 0.55, c.y));
    play.lineTo(Point(c.x - radius * 0.35, c.y + radius * 0.5));
    play.close();
    painter.setFillColor(Color::fromRGB24(0x2B2F36));
    painter.fillPath(play);
}

std::shared_ptr<MyTargetMediaAdView> MyTargetNativeViewsFactory::createMediaAdView() {
    return std::make_shared<MyTargetMediaAdView>();
}

}  // namespace platform::mytarget
