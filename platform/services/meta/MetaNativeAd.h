#pragma once
// The second network's native ad and native banner ad, and the views the app shows them with.
//
// A native (banner) ad is made for a placement, loads (plainly or with a bid payload) and tells its delegate
// loaded or failed, once per load; a loaded ad is valid and gives its texts. registerViewForInteraction shows a
// loaded ad in the app's own view: the impression is logged once when that view is on screen, and a tap on one of
// the clickable views given (on the whole view when no list is given; none with an empty list) is the ad's
// click: the delegate hears it, the ad's screen opens, and when it closes the click is finished. The listed
// views take touches while registered; every other view, the media view included, keeps the user
// interaction the app gave it. unregisterView (or a new registration) gives the views back.
//
// MediaView shows the ad's main media, AdIconView its icon, AdOptionsView the network's ad-choices badge,
// which placeInCorner puts into a corner of its superview. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/services/NativeAd.h"
#include "platform/services/NativeAdInteraction.h"
#include "platform/ui/View.h"

namespace platform::meta {

class MetaNativeAd;

enum class NativeAdKind { Native, NativeBanner };

class MetaNativeAdDelegate {
public:
    virtual ~MetaNativeAdDelegate() = default;
    virtual void nativeAdDidLoad(MetaNativeAd&) {}
    virtual void nativeAdDidFailWithError(MetaNativeAd&, const Error&) {}
    virtual void nativeAdWillLogImpression(MetaNativeAd&) {}
    virtual void nativeAdDidClick(MetaNativeAd&) {}
    virtual void nativeAdDidFinishHandlingClick(MetaNativeAd&) {}
};

// A view that shows a part of a loaded ad: a plain face until it has one.
class NativeAdPartView : public View {
public:
    using View::View;
    const std::shared_ptr<NativeAd>& nativeAd() const { return ad_; }
    void setNativeAd(std::shared_ptr<NativeAd> ad);

private:
    std::shared_ptr<NativeAd> ad_;
};

class MediaView : public NativeAdPartView {
public:
    using NativeAdPartView::NativeAdPartView;
    std::string className() const override { return "MetaMediaView"; }
    void drawRect(Painter& painter, const Rect& rect) override;
};

class AdIconView : public NativeAdPartView {
public:
    using NativeAdPartView::NativeAdPartView;
    std::string className() const override { return "MetaAdIconView"; }
    void drawRect(Painter& painter, const Rect& rect) override;
};

class AdOptionsView : public View {
public:
    static constexpr double kSide = 20;
    // initWithNativeAd: (the ad may come later).
    explicit AdOptionsView(std::shared_ptr<MetaNativeAd> nativeAd = nullptr);
    std::string className() const override { return "MetaAdOptionsView"; }

    std::shared_ptr<MetaNativeAd> nativeAd() const { return ad_; }
    void setNativeAd(std::shared_ptr<MetaNativeAd> ad);
    bool showsBackground() const { return showsBackground_; }
    void setShowsBackground(bool shows);
    // Moves the badge into one corner of its superview (a single RectCorner; any other value: top right) and
    // keeps it there as the superview changes size.
    void placeInCorner(uint32_t corner);
    void drawRect(Painter& painter, const Rect& rect) override;

private:
    std::shared_ptr<MetaNativeAd> ad_;
    bool showsBackground_ = false;
};

class MetaNativeAd : public Object {
public:
    // initWithPlacementID: (NativeAdKind::Native or NativeBanner).
    MetaNativeAd(NativeAdKind kind, std::string placementID);
    ~MetaNativeAd() override;
    std::string className() const override;

    NativeAdKind kind() const { return kind_; }
    const std::string& placementID() const { return placementID_; }
    void setDelegate(std::weak_ptr<MetaNativeAdDelegate> delegate) { delegate_ = std::move(delegate); }
    void loadAd();
    void loadAdWithBidPayload(const std::string& payload);
    bool isAdValid() const { return ad_ != nullptr; }

    // The loaded ad's texts (empty before it loaded).
    std::string headline() const;
    std::string advertiserName() const;
    std::string bodyText() const;
    std::string callToAction() const;
    std::string socialContext() const;

    // registerViewForInteraction:mediaView:iconView:viewController:clickableViews: (a native ad).
    void registerViewForInteraction(const ViewPtr& view, const std::shared_ptr<MediaView>& mediaView,
                                    const std::shared_ptr<AdIconView>& iconView,
                                    const std::shared_ptr<Object>& viewController,
                                    std::optional<std::vector<ViewPtr>> clickableViews = std::nullopt);
    // registerViewForInteraction:iconView:viewController:clickableViews: (a native banner ad).
    void registerViewForInteraction(const ViewPtr& view, const std::shared_ptr<AdIconView>& iconView,
                                    const std::shared_ptr<Object>& viewController,
                                    std::optional<std::vector<ViewPtr>> clickableViews = std::nullopt);
    void unregisterView();
    ViewPtr registeredView() const { return interaction_.container(); }
    std::shared_ptr<Object> viewController() const { return viewController_.lock(); }

    // The simulated network's ad behind it, once loaded.
    const std::shared_ptr<NativeAd>& ad() const { return ad_; }

private:
    struct Relay;

    NativeAdKind kind_;
    std::string placementID_;
    std::weak_ptr<MetaNativeAdDelegate> delegate_;
    std::shared_ptr<NativeAd> ad_;
    std::shared_ptr<Relay> relay_;
    uint64_t generation_ = 0;
    std::weak_ptr<Object> viewController_;
    NativeAdInteraction interaction_;
};

inline std::shared_ptr<MetaNativeAd> makeNativeAd(std::string placementID) {
    return std::make_shared<MetaNativeAd>(NativeAdKind::Native, std::move(placementID));
}
inline std::shared_ptr<MetaNativeAd> makeNativeBannerAd(std::string placementID) {
    return std::make_shared<MetaNativeAd>(NativeAdKind::NativeBanner, std::move(placementID));
}

}  // namespace platform::meta
