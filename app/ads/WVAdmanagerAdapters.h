#pragma once
// The Google Ad Manager family: the Google adapters of WVAdmobAdapters.h against Ad Manager (its request kind,
// banner view and interstitial load call, its log names and error domains, its own class-wide AdChoices
// corner), and its start-up class, which starts the one SDK exactly as AdMob's does (no caller: the ad
// library's start-up starts AdMob's). Paid impressions go to the one revenue report and its one total.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/ads/WVAdmobADConfig.h"
#include "app/ads/WVAdmobAdapters.h"
#include "app/ads/WVAdmobNativeAdapter.h"

class WVAdmanagerADConfig : public WVAdmobADConfig {
public:
    std::string className() const override { return "WVAdmanagerADConfig"; }
    void initAdsSDKConfig(bool consent) override;
};

class WVAdmanagerAppOpen : public WVGoogleAppOpen {
public:
    WVAdmanagerAppOpen() : WVGoogleAppOpen(WVGoogleFamily::admanager()) {}
    std::string className() const override { return "WVAdmanagerAppOpen"; }
};

class WVAdmanagerBanner : public WVGoogleBanner {
public:
    WVAdmanagerBanner() : WVGoogleBanner(WVGoogleFamily::admanager()) {}
    std::string className() const override { return "WVAdmanagerBanner"; }
};

class WVAdmanagerInterstital : public WVGoogleInterstital {
public:
    WVAdmanagerInterstital() : WVGoogleInterstital(WVGoogleFamily::admanager()) {}
    std::string className() const override { return "WVAdmanagerInterstital"; }
};

class WVAdmanagerNative : public WVGoogleNative {
public:
    WVAdmanagerNative() : WVGoogleNative(WVGoogleFamily::admanager()) {}
    std::string className() const override { return "WVAdmanagerNative"; }
    static void setAdChoicesPosition(int64_t position);
    static int64_t adChoicesPosition();
};

class WVAdmanagerRewardedVideo : public WVGoogleRewardedVideo {
public:
    WVAdmanagerRewardedVideo() : WVGoogleRewardedVideo(WVGoogleFamily::admanager()) {}
    std::string className() const override { return "WVAdmanagerRewardedVideo"; }
};

class WVAdmanagerNativeAdapter : public WVGoogleNativeAdapter {
public:
    static std::shared_ptr<WVAdmanagerNativeAdapter> initWithAdmanagerNative(std::shared_ptr<platform::NativeAd> ad);
    explicit WVAdmanagerNativeAdapter(std::shared_ptr<platform::NativeAd> ad) : WVGoogleNativeAdapter(std::move(ad)) {}
    std::string className() const override { return "WVAdmanagerNativeAdapter"; }
    const std::shared_ptr<platform::NativeAd>& admanagerNativeAd() const { return nativeAd(); }
};

void registerWVAdmanagerClasses();
