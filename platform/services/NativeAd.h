#pragma once
// NativeAd: a native ad of the simulated network (the SDKs' native ad and its loader), with NativeAdDelegate
// for its events. load() answers once: an ad with the script's assets, an error, or, when the script says so,
// neither (a loader that delivers no ad object). The card that shows the ad calls recordImpression() when it
// is on screen (once, with the paid event), recordClick() on a tap (a click, then the ad's screen opens),
// leaveApplication() when the user follows the ad's link from that screen out of the app, and dismissScreen()
// when that screen closes. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/services/AdScript.h"
#include "platform/services/Error.h"

namespace platform {

class Image;
class NativeAd;

// The image a native ad names by address: a file address or an absolute path gives its image, other
// addresses none.
std::shared_ptr<const Image> nativeAdImageAtAddress(const std::string& url);

class NativeAdDelegate {
public:
    virtual ~NativeAdDelegate() = default;
    virtual void nativeAdDidRecordImpression(NativeAd&) {}
    virtual void nativeAdDidRecordClick(NativeAd&) {}
    virtual void nativeAdWillPresentScreen(NativeAd&) {}
    virtual void nativeAdWillLeaveApplication(NativeAd&) {}
    virtual void nativeAdWillDismissScreen(NativeAd&) {}
    virtual void nativeAdDidDismissScreen(NativeAd&) {}
};

// The loader's options, kept with the ad.
struct NativeAdOptions {
    // The SDK's AdChoices corner: 0 top-right, 1 top-left, 2 bottom-right, 3 bottom-left.
    int adChoicesPosition = 0;
    // 0 unknown, 1 any, 2 landscape, 3 portrait, 4 square.
    int mediaAspectRatio = 0;
    bool startVideoMuted = true;
    bool disableImageLoading = false;
};

class NativeAd : public Object {
public:
    using LoadCompletion = std::function<void(std::shared_ptr<NativeAd>, const std::optional<Error>&)>;
    using PaidEventHandler = std::function<void(const AdValue&)>;

    static void load(std::string adUnitID, NativeAdOptions options, LoadCompletion completion);

    const std::string& adUnitID() const { return adUnitID_; }
    const NativeAdAssets& assets() const { return script_.nativeAssets; }
    const NativeAdOptions& options() const { return options_; }
    const AdResponseInfo& responseInfo() const { return script_.responseInfo; }
    void setDelegate(std::weak_ptr<NativeAdDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<NativeAdDelegate> delegate() const { return delegate_.lock(); }
    void setPaidEventHandler(PaidEventHandler handler) { paidHandler_ = std::move(handler); }

    void recordImpression();
    void recordClick();
    // Only while the ad's screen is open.
    void leaveApplication();
    void dismissScreen();

    // "Test ad · native · <unit id>"
    std::string label() const;

    std::string className() const override { return "SimulatedNativeAd"; }

    NativeAd(std::string adUnitID, NativeAdOptions options, AdScript script);

private:
    template <class F>
    void tell(F&& f);

    std::string adUnitID_;
    NativeAdOptions options_;
    AdScript script_;
    std::weak_ptr<NativeAdDelegate> delegate_;
    PaidEventHandler paidHandler_;
    bool impressed_ = false;
    bool screenOpen_ = false;
};

}  // namespace platform
