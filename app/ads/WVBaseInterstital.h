#pragma once
// The base of every interstitial adapter and the protocol of the interstitial manager it reports to.
//
// The manager sets the delegate and requests once with the loader information (the unit id); the adapter
// answers exactly once, loaded or failed. Before showing, the manager asks isReady; the show answers YES when
// the network took it. While the ad shows, the adapter reports appear, tap (one ad click) and disappear.
#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/services/Error.h"
#include "platform/ui/ViewController.h"

class WVBaseInterstital;

class WVBaseInterstitalDelegate {
public:
    virtual ~WVBaseInterstitalDelegate() = default;
    // The network's ad object is the second argument.
    virtual void interstitialLoaderDidLoadAd(WVBaseInterstital& adapter, const std::shared_ptr<platform::Object>& ad) {
        (void)adapter, (void)ad;
    }
    virtual void interstitialLoaderDidFailToLoadAdWithError(WVBaseInterstital& adapter, const platform::Error& error) {
        (void)adapter, (void)error;
    }
    virtual void interstitialLoaderDidExpire(WVBaseInterstital& adapter) { (void)adapter; }
    virtual void interstitialLoaderWillAppear(WVBaseInterstital& adapter) { (void)adapter; }
    virtual void interstitialLoaderDidAppear(WVBaseInterstital& adapter) { (void)adapter; }
    virtual void interstitialLoaderWillDisappear(WVBaseInterstital& adapter) { (void)adapter; }
    virtual void interstitialLoaderDidDisappear(WVBaseInterstital& adapter) { (void)adapter; }
    // One ad click.
    virtual void interstitialLoaderDidReceiveTapEvent(WVBaseInterstital& adapter) { (void)adapter; }
    virtual void interstitialLoaderWillLeaveApplication(WVBaseInterstital& adapter) { (void)adapter; }
    virtual void trackImpression() {}
    virtual void trackClick() {}
};

class WVBaseInterstital : public platform::Object {
public:
    std::string className() const override { return "WVBaseInterstital"; }

    std::shared_ptr<WVBaseInterstitalDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<WVBaseInterstitalDelegate> delegate) { delegate_ = std::move(delegate); }

    virtual void requestAdWithInterstitialLoaderInfo(const platform::Dict& info) { (void)info; }
    virtual bool isReady() { return false; }
    virtual bool showInterstitialFromRootViewController(const platform::ViewControllerPtr& controller) {
        (void)controller;
        return false;
    }

private:
    std::weak_ptr<WVBaseInterstitalDelegate> delegate_;
};
