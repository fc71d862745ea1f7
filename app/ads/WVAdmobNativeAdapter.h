#pragma once
// The view side of one loaded Google native ad (either Google family), between the ad and the library's
// native ad object.
//
// The card shows the ad's texts in its own style; the adapter encloses the card in the SDK's native ad view,
// which counts impressions and clicks, and lays clear copies of the headline, body and call to action over
// the card's labels, registered with the SDK. The media view takes the card's width and a height of the
// media's own shape between 1.78 : 1 and 1.92 : 1, else 1.92 : 1.
//
// The SDK reports a click as a recorded click, as a presented screen, or both: whichever kind reports the
// first click of the adapter reports all its clicks, and the other kind is ignored, so each click counts once.
#include <cstdint>
#include <memory>
#include <string>

#include "app/ads/WVNativeAdapter.h"
#include "platform/services/NativeAd.h"

namespace platform::admob {
class AdChoicesView;
class MediaView;
class NativeAdView;
}  // namespace platform::admob

class WVGoogleNativeAdapter : public WVNativeAdapter, public platform::NativeAdDelegate {
public:
    // Which kind of event reported the first click.
    enum ClickResponse : int64_t { kClickNone = 0, kClickRecorded = 1, kClickScreen = 2 };

    ~WVGoogleNativeAdapter() override;

    WVNativeProperties properties() const override { return properties_; }
    platform::ViewPtr privacyInformationIconView() override;
    bool preloadAdsViewComponent(const platform::ViewPtr& view) override;
    bool renderAdsInView(const platform::ViewPtr& view) override;

    const std::shared_ptr<platform::NativeAd>& nativeAd() const { return nativeAd_; }
    int64_t clickResponse() const { return clickResponse_; }
    const std::shared_ptr<platform::admob::NativeAdView>& networkAdView() const { return networkAdView_; }
    const std::shared_ptr<platform::admob::MediaView>& mainMediaImageView() const { return mainMediaImageView_; }
    // The media height for a width and the media's width over its height.
    static double mediaHeight(double width, double ratio);

    void nativeAdDidRecordImpression(platform::NativeAd&) override;
    void nativeAdDidRecordClick(platform::NativeAd&) override;
    void nativeAdWillPresentScreen(platform::NativeAd&) override;
    void nativeAdDidDismissScreen(platform::NativeAd&) override;

protected:
    // The ad's delegate is the adapter once it is held by a shared pointer (see the families' factories).
    explicit WVGoogleNativeAdapter(std::shared_ptr<platform::NativeAd> ad);
    void adopt();

private:
    std::shared_ptr<platform::NativeAd> nativeAd_;
    int64_t clickResponse_ = kClickNone;
    WVNativeProperties properties_;
    std::shared_ptr<platform::admob::AdChoicesView> adChoicesView_;
    std::shared_ptr<platform::admob::NativeAdView> networkAdView_;
    std::shared_ptr<platform::admob::MediaView> mainMediaImageView_;
};

class WVAdmobNativeAdapter : public WVGoogleNativeAdapter {
public:
    static std::shared_ptr<WVAdmobNativeAdapter> initWithAdMobNative(std::shared_ptr<platform::NativeAd> ad);
    explicit WVAdmobNativeAdapter(std::shared_ptr<platform::NativeAd> ad) : WVGoogleNativeAdapter(std::move(ad)) {}
    std::string className() const override { return "WVAdmobNativeAdapter"; }
    const std::shared_ptr<platform::NativeAd>& adMobNativeAd() const { return nativeAd(); }
};
