#pragma once
// The fourth network's native ad over the simulated network, made for a numeric slot (the simulated unit is
// the slot's number as text).
//
// load() answers once: the ad's content (MyTargetNativePromoBanner: title, description, icon image address,
// the main image, call to action, rating) or no ad, with the error. The app shows the content in a view of its
// own and registers it with the loaded ad (registerView; NativeAdInteraction): a tap on one of the clickable
// views given with it, or on any part of the view when none are given, is the ad's click (onAdClick); the
// ad's page then opens in the app (onShowModal; the controller given is not needed for it), a tap on the page
// follows the ad's link out of the app (onLeaveApplication) and its closing tells onDismissModal. The network counts the impression once the view is on screen. Registering anew or
// unregisterView() lets the views go. MyTargetNativeViewsFactory makes the media view the app puts the ad's
// main image in. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/Error.h"
#include "platform/services/NativeAdInteraction.h"
#include "platform/ui/View.h"

namespace platform {
class NativeAd;
}

namespace platform::mytarget {

class MyTargetNativeAd;

struct MyTargetImageData {
    std::string url;
    double width = 0;
    double height = 0;
};

// The content of a loaded native ad; what the ad lacks is empty.
class MyTargetNativePromoBanner : public Object {
public:
    std::string className() const override { return "MyTargetNativePromoBanner"; }
    std::string title;
    std::string descriptionText;
    std::string ctaText;
    std::optional<MyTargetImageData> icon;
    std::optional<MyTargetImageData> image;
    std::optional<double> rating;
};

class MyTargetNativeAdDelegate {
public:
    virtual ~MyTargetNativeAdDelegate() = default;
    virtual void onLoadWithNativePromoBanner(const std::shared_ptr<MyTargetNativePromoBanner>&, MyTargetNativeAd&) {}
    virtual void onNoAd(const Error&, MyTargetNativeAd&) {}
    virtual void onAdClick(MyTargetNativeAd&) {}
    virtual void onShowModal(MyTargetNativeAd&) {}
    virtual void onDismissModal(MyTargetNativeAd&) {}
    virtual void onLeaveApplication(MyTargetNativeAd&) {}
};

class MyTargetNativeAd : public Object {
public:
    // initWithSlotId:
    explicit MyTargetNativeAd(uint64_t slotId);
    ~MyTargetNativeAd() override;
    std::string className() const override { return "MyTargetNativeAd"; }

    uint64_t slotId() const { return slotId_; }
    void setDelegate(std::weak_ptr<MyTargetNativeAdDelegate> delegate) { delegate_ = std::move(delegate); }
    void load();
    // The loaded content (null before a load answered with an ad).
    const std::shared_ptr<MyTargetNativePromoBanner>& banner() const { return banner_; }

    // registerView:withController: — the whole view is clickable.
    void registerView(const ViewPtr& view, const std::shared_ptr<Object>& controller);
    // registerView:withController:withClickableViews: — only these views (inside the view) are clickable.
    void registerView(const ViewPtr& view, const std::shared_ptr<Object>& controller,
                      const std::vector<ViewPtr>& clickableViews);
    void unregisterView();
    ViewPtr registeredView() const { return interaction_.container(); }

private:
    struct Relay;

    uint64_t slotId_;
    std::weak_ptr<MyTargetNativeAdDelegate> delegate_;
    std::shared_ptr<NativeAd> ad_;
    std::shared_ptr<MyTargetNativePromoBanner> banner_;
    std::shared_ptr<Relay> relay_;
    NativeAdInteraction interaction_;
    uint64_t generation_ = 0;
};

// Where the app shows the ad's main media: a dark frame with a play mark, standing for the ad's image or video.
class MyTargetMediaAdView : public View {
public:
    using View::View;
    std::string className() const override { return "MyTargetMediaAdView"; }
    void drawRect(Painter& painter, const Rect& rect) override;
};

class MyTargetNativeViewsFactory {
public:
    static std::shared_ptr<MyTargetMediaAdView> createMediaAdView();
};

}  // namespace platform::mytarget
