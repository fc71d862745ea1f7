#pragma once
// BannerAd: a banner of the simulated network (the SDKs' banner view, without its drawing), with
// BannerAdDelegate for its events.
//
// load() asks the network for an ad for the unit; each load answers once, bannerViewDidReceiveAd or
// bannerViewDidFailToReceiveAd, as the unit's script says. The view that shows the banner calls
// recordImpression() when a loaded ad is on screen (once per loaded ad, with the paid event), recordClick()
// when it is tapped (a click, then the ad's screen opens: bannerViewWillPresentScreen) and dismissScreen()
// when that screen closes. Main thread only.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/services/AdScript.h"
#include "platform/services/Error.h"

namespace platform {

class BannerAd;

struct AdSize {
    double width = 320;
    double height = 50;
};

class BannerAdDelegate {
public:
    virtual ~BannerAdDelegate() = default;
    virtual void bannerViewDidReceiveAd(BannerAd&) {}
    virtual void bannerViewDidFailToReceiveAd(BannerAd&, const Error&) {}
    virtual void bannerViewDidRecordImpression(BannerAd&) {}
    virtual void bannerViewDidRecordClick(BannerAd&) {}
    virtual void bannerViewWillPresentScreen(BannerAd&) {}
    virtual void bannerViewWillDismissScreen(BannerAd&) {}
    virtual void bannerViewDidDismissScreen(BannerAd&) {}
};

class BannerAd : public Object {
public:
    using PaidEventHandler = std::function<void(const AdValue&)>;

    explicit BannerAd(AdSize size = {});

    AdSize adSize() const { return size_; }
    void setAdSize(AdSize size) { size_ = size; }
    const std::string& adUnitID() const { return adUnitID_; }
    void setAdUnitID(std::string id) { adUnitID_ = std::move(id); }
    // The controller the ad's screen opens from (held weakly).
    void setRootViewController(const std::shared_ptr<Object>& controller) { root_ = controller; }
    std::shared_ptr<Object> rootViewController() const { return root_.lock(); }
    void setDelegate(std::weak_ptr<BannerAdDelegate> delegate) { delegate_ = std::move(delegate); }
    void setPaidEventHandler(PaidEventHandler handler) { paidHandler_ = std::move(handler); }

    void load();
    bool isLoaded() const { return loaded_; }
    size_t loadCount() const { return loads_; }
    const AdResponseInfo& responseInfo() const { return script_.responseInfo; }

    void recordImpression();
    void recordClick();
    void dismissScreen();

    // "Test ad · banner · <unit id>"
    std::string label() const;

    std::string className() const override { return "SimulatedBannerView"; }

private:
    template <class F>
    void tell(F&& f);

    AdSize size_;
    std::string adUnitID_;
    std::weak_ptr<Object> root_;
    std::weak_ptr<BannerAdDelegate> delegate_;
    PaidEventHandler paidHandler_;
    AdScript script_;
    bool loaded_ = false;
    bool impressed_ = false;
    bool screenOpen_ = false;
    size_t loads_ = 0;
    uint64_t generation_ = 0;
};

}  // namespace platform
