/*
 * Loads a simulated native ad, hands out its texts, icon and a drawn main view, and reports its
 * events to the delegate. The app lays out these pieces itself, so two reports start outside the
 * ad: the main view records the impression when it enters a window, and the app calls
 * reportAdClickAndOpenLandingPage() for a click. Both go to the NativeAd, whose answers return
 * through the relay. The relay also keeps pageOpen_, which stops a second page from opening over
 * the first.
 */
#include "platform/services/inmobi/InMobiNative.h"

#include <algorithm>

#include "platform/graphics/Painter.h"
#include "platform/graphics/Path.h"
#include "platform/services/NativeAd.h"
#include "platform/services/inmobi/InMobiAds.h"
#include "platform/ui/GestureRecognizer.h"

namespace platform::inmobi {

// Holds the ad weakly, so a view left in a layout does not keep a replaced ad alive; it still
// draws, as the video flag is its own copy.
InMobiPrimaryView::InMobiPrimaryView(const Rect& frame, std::weak_ptr<NativeAd> ad, bool video)
    : View(frame), ad_(std::move(ad)), video_(video) {
    setAccessibilityIdentifier("inmobi.primary");
}

void InMobiPrimaryView::drawRect(Painter& painter, const Rect& rect) {
    (void)rect;
    Rect b = bounds();
    painter.setFillColor(Color::fromRGB24(video_ ? 0x2A2F3A : 0xDCE3EE));
    painter.fillPath(Path::rect(b));
    // A play mark on a video, a landscape mark on an image.
    double side = std::min(b.width(), b.height()) * 0.3;
    Point c(b.midX(), b.midY());
    Path mark;
    // In a 320 by 180 view side is 54 and the centre (160, 90), so the play triangle has its
    // corners at (142, 63), (187, 90) and (142, 117).
    if (video_) {
        mark.moveTo(Point(c.x - side / 3, c.y - side / 2));
        mark.lineTo(Point(c.x + side / 2, c.y));
        mark.lineTo(Point(c.x - side / 3, c.y + side / 2));
    } else {
        // Two peaks, the left one higher: in the same view the line runs from (106, 117) up to
        // (146.5, 63), down to (173.5, 99), up to (187, 81) and down to (214, 117).
        mark.moveTo(Point(c.x - side, c.y + side / 2));
        mark.lineTo(Point(c.x - side / 4, c.y - side / 2));
        mark.lineTo(Point(c.x + side / 4, c.y + side / 6));
        mark.lineTo(Point(c.x + side / 2, c.y - side / 6));
        mark.lineTo(Point(c.x + side, c.y + side / 2));
    }
    // Joins the last point to the first, which gives the triangle its left edge and the landscape
    // its base.
    mark.close();
    painter.setFillColor(Color::fromRGB24(video_ ? 0xFFFFFF : 0x8C9BB4));
    painter.fillPath(mark);
}

void InMobiPrimaryView::didMoveToWindow() {
    View::didMoveToWindow();
    // This also runs when the view leaves its window; then window() is null and no impression is
    // recorded.
    if (!window()) return;
    if (auto ad = ad_.lock()) ad->recordImpression();
}

// Hears the simulated native ad and tells the SDK object's delegate.
struct InMobiNative::Relay : NativeAdDelegate {
    InMobiNative* owner = nullptr;

    template <class F>
    void tell(F&& f) {
        if (!owner) return;
        if (auto delegate = owner->delegate_.lock()) f(*delegate, *owner);
    }
    void nativeAdDidRecordImpression(NativeAd&) override {
        tell([](InMobiNativeDelegate& d, InMobiNative& n) { d.nativeAdImpressed(n); });
    }
    void nativeAdDidRecordClick(NativeAd&) override {
        // Checked here as well as in tell(), because the parameters are read from the owner before
        // tell() is reached.
        if (!owner) return;
        Dict params{{"placementId", owner->placementId_}, {"adTitle", owner->adTitle()}};
        tell([&](InMobiNativeDelegate& d, InMobiNative& n) { d.nativeDidInteractWithParams(n, params); });
    }
    void nativeAdWillPresentScreen(NativeAd&) override {
        // Set before the delegate hears, so a click reported from inside its callback returns
        // early.
        if (owner) owner->pageOpen_ = true;
        tell([](InMobiNativeDelegate& d, InMobiNative& n) { d.nativeWillPresentScreen(n); });
    }
    void nativeAdDidDismissScreen(NativeAd&) override {
        if (owner) owner->pageOpen_ = false;
        tell([](InMobiNativeDelegate& d, InMobiNative& n) { d.nativeDidDismissScreen(n); });
    }
};

InMobiNative::InMobiNative(int64_t placementId, std::weak_ptr<InMobiNativeDelegate> delegate)
    : placementId_(placementId), delegate_(std::move(delegate)), relay_(std::make_shared<Relay>()) {
    relay_->owner = this;
}

InMobiNative::~InMobiNative() { relay_->owner = nullptr; }

void InMobiNative::load() {
    uint64_t generation = ++generation_;
    ad_.reset();
    // A page of the former ad must not block the new one: with the flag left true, clicks would be
    // ignored.
    pageOpen_ = false;
    std::weak_ptr<InMobiNative> weak = std::static_pointer_cast<InMobiNative>(weak_from_this().lock());
    NativeAd::load(detail::unitOfPlacement(placementId_), NativeAdOptions{},
                   [weak, generation](std::shared_ptr<NativeAd> ad, const std::optional<Error>& error) {
                       auto self = weak.lock();
                       // Drops the answer when the object is gone or a later load() has raised the
                       // number.
                       if (!self || generation != self->generation_) return;
                       auto delegate = self->delegate_.lock();
                       if (error || !ad) {
                           // An answer with neither ad nor error counts as a failure too, so the
                           // delegate still gets a reason.
                           Error failure = error ? *error : Error(kAdErrorDomain, kAdErrorNoFill, "No ad to show.");
                           if (delegate) delegate->nativeDidFailToLoadWithError(*self, failure);
                           return;
                       }
                       self->ad_ = ad;
                       ad->setDelegate(self->relay_);
                       if (delegate) delegate->nativeDidFinishLoading(*self);
                   });
}

// Read from the current ad at each call, like the other texts: "" before a load succeeds and again
// as soon as a new one starts.
std::string InMobiNative::adTitle() const { return ad_ ? ad_->assets().headline : std::string(); }

std::string InMobiNative::adDescription() const { return ad_ ? ad_->assets().body : std::string(); }

std::string InMobiNative::adCtaText() const { return ad_ ? ad_->assets().callToAction : std::string(); }

Image::Ptr InMobiNative::adIcon() const { return ad_ ? nativeAdImageAtAddress(ad_->assets().iconURL) : nullptr; }

// Makes a new view at each call, null without an ad. The height follows from the ratio: width 320
// at ratio 2 gives 160, and a ratio of 0 or less counts as 1, a square of 320.
ViewPtr InMobiNative::primaryViewOfWidth(double width) {
    if (!ad_) return nullptr;
    const auto& assets = ad_->assets();
    double ratio = assets.mediaAspectRatio > 0 ? assets.mediaAspectRatio : 1;
    return std::make_shared<InMobiPrimaryView>(Rect(0, 0, width, width / ratio), ad_, assets.hasVideoContent);
}

void InMobiNative::reportAdClickAndOpenLandingPage() {
    if (!ad_ || pageOpen_) return;
    ad_->recordClick();
    // The click must reach nativeAdWillPresentScreen within recordClick() for the flag to be true
    // here; otherwise the click stands but no page opens.
    if (!pageOpen_) return;
    detail::openLandingPage(ad_, relay_,
                            [](InMobiNativeDelegate& d, InMobiNative& n) { d.userWillLeaveApplicationFromNative(n); });
}

void InMobiNative::reportAdClickAndOpenLandingPage(GestureRecognizer& recognizer) {
    // A recognizer can report several states during one gesture; acting on the end alone gives one
    // click for each.
    if (recognizer.state() == GestureRecognizerState::Ended) reportAdClickAndOpenLandingPage();
}

}  // namespace platform::inmobi
