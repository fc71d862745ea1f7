#pragma once
// The base of every app-open adapter and the protocol of the app-open manager it reports to: the same steps
// and meanings as the interstitial's (WVBaseInterstital.h), under app-open names.
#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/services/Error.h"
#include "platform/ui/ViewController.h"

class WVBaseAppOpen;

class WVBaseAppOpenDelegate {
public:
    virtual ~WVBaseAppOpenDelegate() = default;
    virtual void openAdLoaderDidLoadAd(WVBaseAppOpen& adapter, const std::shared_ptr<platform::Object>& ad) {
        (void)adapter, (void)ad;
    }
    virtual void openAdLoaderDidFailToLoadAdWithError(WVBaseAppOpen& adapter, const platform::Error& error) {
        (void)adapter, (void)error;
    }
    virtual void openAdLoaderDidExpire(WVBaseAppOpen& adapter) { (void)adapter; }
    virtual void openAdLoaderWillAppear(WVBaseAppOpen& adapter) { (void)adapter; }
    virtual void openAdLoaderDidAppear(WVBaseAppOpen& adapter) { (void)adapter; }
    virtual void openAdLoaderWillDisappear(WVBaseAppOpen& adapter) { (void)adapter; }
    virtual void openAdLoaderDidDisappear(WVBaseAppOpen& adapter) { (void)adapter; }
    // One ad click.
    virtual void openAdLoaderDidReceiveTapEvent(WVBaseAppOpen& adapter) { (void)adapter; }
    virtual void openAdLoaderWillLeaveApplication(WVBaseAppOpen& adapter) { (void)adapter; }
    virtual void trackImpression() {}
    virtual void trackClick() {}
};

class WVBaseAppOpen : public platform::Object {
public:
    std::string className() const override { return "WVBaseAppOpen"; }

    std::shared_ptr<WVBaseAppOpenDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<WVBaseAppOpenDelegate> delegate) { delegate_ = std::move(delegate); }

    // The loader information carries the unit id and the orientation.
    virtual void requestAdWithOpenAdLoaderInfo(const platform::Dict& info) { (void)info; }
    virtual bool isReady() { return false; }
    virtual bool showOpenAdFromRootViewController(const platform::ViewControllerPtr& controller) {
        (void)controller;
        return false;
    }

private:
    std::weak_ptr<WVBaseAppOpenDelegate> delegate_;
};
