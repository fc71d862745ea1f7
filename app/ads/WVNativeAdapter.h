#pragma once
// What a native ad adapter offers for one loaded native ad (its assets and its views), and the protocol of
// those that follow it (the library's native ad object and the native manager).
//
// Optional operations answer "none" until an adapter gives them a body, so a caller can tell an adapter that
// has them from one that has not: the views as null, the attach and render steps as false ("not done").
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Image.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

class WVNativeAdapter;

// One asset of a native ad (keys in WVAdLoaderInfo.h): a text or number, an image, or a view of the network.
using WVNativeAsset = std::variant<platform::Value, platform::Image::Ptr, platform::ViewPtr>;
using WVNativeProperties = std::map<std::string, WVNativeAsset>;

class WVNativeAdapterDelegate {
public:
    virtual ~WVNativeAdapterDelegate() = default;
    virtual platform::ViewControllerPtr viewControllerForPresentingModalView() { return nullptr; }
    virtual void nativeAdWillPresentModalForAdapter(WVNativeAdapter& adapter) { (void)adapter; }
    virtual void nativeAdDidDismissModalForAdapter(WVNativeAdapter& adapter) { (void)adapter; }
    virtual void nativeAdWillLeaveApplicationFromAdapter(WVNativeAdapter& adapter) { (void)adapter; }
    virtual void nativeAdWillLogImpression(WVNativeAdapter& adapter) { (void)adapter; }
    // One ad click.
    virtual void nativeAdDidClick(WVNativeAdapter& adapter) { (void)adapter; }
};

class WVNativeAdapter : public platform::Object {
public:
    std::string className() const override { return "WVNativeAdapter"; }

    // ---- Required ----
    virtual WVNativeProperties properties() const { return {}; }
    const std::string& placementKey() const { return placementKey_; }
    void setPlacementKey(std::string key) { placementKey_ = std::move(key); }
    // The card's media size.
    double mediaViewWidth() const { return mediaViewWidth_; }
    void setMediaViewWidth(double width) { mediaViewWidth_ = width; }
    double mediaViewHeight() const { return mediaViewHeight_; }
    void setMediaViewHeight(double height) { mediaViewHeight_ = height; }

    // ---- Optional ----
    // The ad is about to show in the view (with the card's clickable views): register it with the network.
    virtual bool willAttachToView(const platform::ViewPtr& view) {
        (void)view;
        return false;
    }
    virtual bool willAttachToViewWithAdContentViews(const platform::ViewPtr& view,
                                                    const std::vector<platform::ViewPtr>& contentViews) {
        (void)view, (void)contentViews;
        return false;
    }
    virtual bool displayContentForDAAIconTap() { return false; }
    // The network's privacy badge, media and icon views.
    virtual platform::ViewPtr privacyInformationIconView() { return nullptr; }
    virtual platform::ViewPtr mainMediaView() { return nullptr; }
    virtual platform::ViewPtr iconMediaView() { return nullptr; }
    virtual bool preloadAdsViewComponent(const platform::ViewPtr& view) {
        (void)view;
        return false;
    }
    // Puts the network's own views into the card's slots.
    virtual bool renderAdsInView(const platform::ViewPtr& view) {
        (void)view;
        return false;
    }
    std::shared_ptr<WVNativeAdapterDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<WVNativeAdapterDelegate> delegate) { delegate_ = std::move(delegate); }

private:
    std::string placementKey_;
    double mediaViewWidth_ = 0;
    double mediaViewHeight_ = 0;
    std::weak_ptr<WVNativeAdapterDelegate> delegate_;
};
