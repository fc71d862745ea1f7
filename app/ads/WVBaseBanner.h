#pragma once
// The base of every banner adapter and the protocol of the banner manager it reports to.
//
// The manager sets the delegate and the adaptive flag, then asks once for a banner of a size (the adaptive
// initial size, else the screen width by 50 points) with the unit id as its custom event information. The
// adapter answers exactly once, loaded (handing over its view) or failed; taps count as ad clicks. Every
// operation here does nothing until an adapter or the manager gives it a body.
#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/graphics/Geometry.h"
#include "platform/services/Error.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

class WVBaseBanner;

class WVBannerDelegate {
public:
    virtual ~WVBannerDelegate() = default;
    // The controller the network's banner view presents from.
    virtual platform::ViewControllerPtr viewControllerForPresentingModalView() { return nullptr; }
    virtual void bannerObjectDidLoadAd(WVBaseBanner& adapter, const platform::ViewPtr& view) {
        (void)adapter, (void)view;
    }
    virtual void bannerObjectDidFailToLoadAdWithError(WVBaseBanner& adapter, const platform::Error& error) {
        (void)adapter, (void)error;
    }
    // A tap on the banner: one ad click.
    virtual void bannerObjectWillBeginAction(WVBaseBanner& adapter) { (void)adapter; }
    virtual void bannerObjectDidFinishAction(WVBaseBanner& adapter) { (void)adapter; }
    virtual void bannerObjectWillLeaveApplication(WVBaseBanner& adapter) { (void)adapter; }
    virtual void trackImpression() {}
    virtual void trackClick() {}
};

class WVBaseBanner : public platform::Object {
public:
    std::string className() const override { return "WVBaseBanner"; }

    std::shared_ptr<WVBannerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<WVBannerDelegate> delegate) { delegate_ = std::move(delegate); }
    bool isAdaptiveBanner() const { return isAdaptiveBanner_; }
    void setIsAdaptiveBanner(bool adaptive) { isAdaptiveBanner_ = adaptive; }

    virtual void requestAdWithSize(platform::Size size, const std::string& customEventInfo) {
        (void)size, (void)customEventInfo;
    }

private:
    std::weak_ptr<WVBannerDelegate> delegate_;
    bool isAdaptiveBanner_ = false;
};
