#pragma once
// The view side of one loaded Meta native ad (WVFanNativeAdapter) or native banner ad
// (WVFanBannerNativeAdapter).
//
// The texts go under the field names the remote settings give (so they can move the headline, body and
// advertiser into other labels of the card); the network's icon view (and media view) fill the card's icon
// (and video) slot and its ad-choices badge sits in the card's privacy corner. The card is registered with the
// network with its clickable parts less those the remote no-click list names for the placement; a listed
// "cover" keeps the media view from taking touches.
#include <memory>
#include <string>
#include <vector>

#include "app/ads/WVNativeAdapter.h"
#include "platform/services/meta/MetaNativeAd.h"

class WVFanNativeAdapterBase : public WVNativeAdapter, public platform::meta::MetaNativeAdDelegate {
public:
    ~WVFanNativeAdapterBase() override;

    WVNativeProperties properties() const override { return properties_; }
    platform::ViewPtr privacyInformationIconView() override { return adChoicesView_; }
    platform::ViewPtr iconMediaView() override { return iconView_; }
    bool preloadAdsViewComponent(const platform::ViewPtr& view) override;
    bool renderAdsInView(const platform::ViewPtr& view) override;
    bool willAttachToView(const platform::ViewPtr& view) override;
    bool willAttachToViewWithAdContentViews(const platform::ViewPtr& view,
                                            const std::vector<platform::ViewPtr>& contentViews) override;

    const std::shared_ptr<platform::meta::MetaNativeAd>& networkAd() const { return nativeAd_; }
    // The card's parts that take the ad's click, by the no-click list of the placement.
    std::vector<platform::ViewPtr> clickableViews(const platform::ViewPtr& view);

    void nativeAdWillLogImpression(platform::meta::MetaNativeAd&) override;
    void nativeAdDidClick(platform::meta::MetaNativeAd&) override;
    void nativeAdDidFinishHandlingClick(platform::meta::MetaNativeAd&) override;

protected:
    WVFanNativeAdapterBase(std::shared_ptr<platform::meta::MetaNativeAd> ad, const WVNativeProperties& initial,
                           bool withMedia);
    void adopt();
    void registerCard(const platform::ViewPtr& view, std::optional<std::vector<platform::ViewPtr>> clickable);

    std::shared_ptr<platform::meta::MetaNativeAd> nativeAd_;
    WVNativeProperties properties_;
    std::shared_ptr<platform::meta::AdOptionsView> adChoicesView_;
    std::shared_ptr<platform::meta::AdIconView> iconView_;
    std::shared_ptr<platform::meta::MediaView> mediaView_;
};

class WVFanNativeAdapter : public WVFanNativeAdapterBase {
public:
    static std::shared_ptr<WVFanNativeAdapter> initWithFBNativeAd(std::shared_ptr<platform::meta::MetaNativeAd> ad,
                                                                  const WVNativeProperties& initial);
    WVFanNativeAdapter(std::shared_ptr<platform::meta::MetaNativeAd> ad, const WVNativeProperties& initial)
        : WVFanNativeAdapterBase(std::move(ad), initial, true) {}
    std::string className() const override { return "WVFanNativeAdapter"; }
    platform::ViewPtr mainMediaView() override { return mediaView_; }
};

class WVFanBannerNativeAdapter : public WVFanNativeAdapterBase {
public:
    static std::shared_ptr<WVFanBannerNativeAdapter> initWithFBNativeBannerAd(
        std::shared_ptr<platform::meta::MetaNativeAd> ad, const WVNativeProperties& initial);
    WVFanBannerNativeAdapter(std::shared_ptr<platform::meta::MetaNativeAd> ad, const WVNativeProperties& initial)
        : WVFanNativeAdapterBase(std::move(ad), initial, false) {}
    std::string className() const override { return "WVFanBannerNativeAdapter"; }
};
