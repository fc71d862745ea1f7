#pragma once
// The sixth network's native ad: made for a placement, it loads the simulated network's native ad (NativeAd)
// and offers its title, icon, description and call to action, and its primary view at a width: a view that
// draws the ad's media face, as high as the media's shape makes it. The impression counts once the primary
// view is in a window (the card it was placed on is shown), hidden or not. reportAdClickAndOpenLandingPage
// (also a tap recognizer's action) reports the interaction with its parameters and opens the landing page:
// will present screen; a tap on the page is the user leaving the app, closing it did dismiss screen. Main
// thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/graphics/Image.h"
#include "platform/services/Error.h"
#include "platform/ui/View.h"

namespace platform {
class GestureRecognizer;
class NativeAd;
}  // namespace platform

namespace platform::inmobi {

class InMobiNative;

class InMobiNativeDelegate {
public:
    virtual ~InMobiNativeDelegate() = default;
    virtual void nativeDidFinishLoading(InMobiNative&) {}
    virtual void nativeDidFailToLoadWithError(InMobiNative&, const Error&) {}
    // params: "placementId" (the ad's placement) and "adTitle".
    virtual void nativeDidInteractWithParams(InMobiNative&, const Dict& /*params*/) {}
    virtual void nativeWillPresentScreen(InMobiNative&) {}
    virtual void nativeDidDismissScreen(InMobiNative&) {}
    virtual void userWillLeaveApplicationFromNative(InMobiNative&) {}
    virtual void nativeAdImpressed(InMobiNative&) {}
};

// The primary view: the ad's media face (light for an image, dark for a video).
class InMobiPrimaryView : public View {
public:
    InMobiPrimaryView(const Rect& frame, std::weak_ptr<NativeAd> ad, bool video);
    std::string className() const override { return "InMobiPrimaryView"; }
    void drawRect(Painter& painter, const Rect& rect) override;
    void didMoveToWindow() override;

private:
    std::weak_ptr<NativeAd> ad_;
    bool video_;
};

class InMobiNative : public Object {
public:
    // initWithPlacementId:delegate: (the delegate may come later).
    explicit InMobiNative(int64_t placementId, std::weak_ptr<InMobiNativeDelegate> delegate = {});
    ~InMobiNative() override;
    std::string className() const override { return "InMobiNative"; }

    int64_t placementId() const { return placementId_; }
    void setDelegate(std::weak_ptr<InMobiNativeDelegate> delegate) { delegate_ = std::move(delegate); }
    // A new load replaces the ad of the one before.
    void load();
    bool isLoaded() const { return ad_ != nullptr; }

    // The ad's texts (empty before it loaded) and icon (null without one: the icon address names no file).
    std::string adTitle() const;
    std::string adDescription() const;
    std::string adCtaText() const;
    Image::Ptr adIcon() const;

    // primaryViewOfWidth: — a new view each call, width × width over the media's aspect ratio (null before the
    // ad loaded).
    ViewPtr primaryViewOfWidth(double width);

    // The click report: the interaction, then the landing page opens (nothing before the ad loaded, nor while
    // its page is open).
    void reportAdClickAndOpenLandingPage();
    void reportAdClickAndOpenLandingPage(GestureRecognizer& recognizer);

    const std::shared_ptr<NativeAd>& ad() const { return ad_; }

private:
    struct Relay;
    friend struct Relay;

    int64_t placementId_;
    std::weak_ptr<InMobiNativeDelegate> delegate_;
    std::shared_ptr<NativeAd> ad_;
    std::shared_ptr<Relay> relay_;
    uint64_t generation_ = 0;
    bool pageOpen_ = false;
};

}  // namespace platform::inmobi
