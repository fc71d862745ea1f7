#pragma once
// The maker's own apps as a native source ("s" in a native waterfall): WVSelfNative picks a promotion of the
// promotion configuration's "self_ad" list (WVAdsInitManager::getWVAd) and answers inside its request;
// WVSelfNativeAdapter gives the promotion's texts and image addresses as the ad's assets, makes the whole
// card one tap area, counts each showing under the app's package in "recommended_list" and, on a tap, hides
// the app for good (count 10) and opens its store link. Its views and taps are not ad clicks: they count
// toward no click cap.
#include <memory>
#include <string>

#include "app/ads/RBSelfNativeAd.h"
#include "app/ads/WVBaseNative.h"
#include "app/ads/WVNativeAdapter.h"

class WVSelfNative : public WVBaseNative {
public:
    static constexpr const char* kErrorDomain = "WVSelfNative";
    static constexpr int64_t kNoAdsCode = 1000;

    std::string className() const override { return "WVSelfNative"; }
    void requestAdWithLoaderInfo(const platform::Dict& info) override;

    const std::shared_ptr<RBSelfNativeAd>& selfAd() const { return selfAd_; }

private:
    std::shared_ptr<RBSelfNativeAd> selfAd_;
};

class WVSelfNativeAdapter : public WVNativeAdapter {
public:
    // initWithSelfNativeAd:adProperties: the given assets with the promotion's fields added.
    WVSelfNativeAdapter(std::shared_ptr<RBSelfNativeAd> ad, const WVNativeProperties& properties = {});
    std::string className() const override { return "WVSelfNativeAdapter"; }

    WVNativeProperties properties() const override { return properties_; }
    bool willAttachToView(const platform::ViewPtr& view) override;
    void tapSelfAd();

    const std::shared_ptr<RBSelfNativeAd>& selfNativeAd() const { return selfNativeAd_; }

private:
    // "recommended_list" with the package's count changed.
    void storeCount(const std::function<int64_t(int64_t)>& change) const;

    WVNativeProperties properties_;
    std::shared_ptr<RBSelfNativeAd> selfNativeAd_;
};
