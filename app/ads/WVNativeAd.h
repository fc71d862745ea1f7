#pragma once
// The native ad object a native loader hands to the native manager: it wraps the network's adapter, which
// carries the ad's assets, and passes the adapter's modal reports on to its own delegate. Each ad gets the
// next number of a process-wide counter as its identifier ("0", "1", …), safe from any thread.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ads/WVNativeAdapter.h"
#include "platform/foundation/Date.h"

class WVNativeAd;

class WVNativeAdDelegate {
public:
    virtual ~WVNativeAdDelegate() = default;
    virtual platform::ViewControllerPtr viewControllerForPresentingModalView() { return nullptr; }
    virtual void willPresentModalForNativeAd(WVNativeAd& ad) { (void)ad; }
    virtual void didDismissModalForNativeAd(WVNativeAd& ad) { (void)ad; }
    virtual void willLeaveApplicationFromNativeAd(WVNativeAd& ad) { (void)ad; }
};

class WVNativeAd : public platform::Object, public WVNativeAdapterDelegate {
public:
    // initWithAdAdapter: the ad becomes the adapter's delegate.
    static std::shared_ptr<WVNativeAd> initWithAdAdapter(std::shared_ptr<WVNativeAdapter> adapter);
    explicit WVNativeAd(std::shared_ptr<WVNativeAdapter> adapter);
    std::string className() const override { return "WVNativeAd"; }

    // The adapter's assets.
    WVNativeProperties properties() const;
    // The adapter's attach with the content views, or its plain attach when it offers only that.
    bool willAttachToView(const platform::ViewPtr& view, const std::vector<platform::ViewPtr>& contentViews);

    const std::shared_ptr<WVNativeAdapter>& adAdapter() const { return adAdapter_; }
    const std::string& adIdentifier() const { return adIdentifier_; }
    const platform::Date& creationDate() const { return creationDate_; }
    std::shared_ptr<WVNativeAdDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<WVNativeAdDelegate> delegate) { delegate_ = std::move(delegate); }

    bool hasTrackedImpression = false;
    bool hasTrackedClick = false;
    bool hasAttachedToView = false;
    std::set<std::string> clickTrackerURLs;
    std::set<std::string> impressionTrackerURLs;

    platform::ViewControllerPtr viewControllerForPresentingModalView() override;
    void nativeAdWillPresentModalForAdapter(WVNativeAdapter& adapter) override;
    void nativeAdDidDismissModalForAdapter(WVNativeAdapter& adapter) override;
    void nativeAdWillLeaveApplicationFromAdapter(WVNativeAdapter& adapter) override;

private:
    std::shared_ptr<WVNativeAdapter> adAdapter_;
    std::string adIdentifier_;
    platform::Date creationDate_;
    std::weak_ptr<WVNativeAdDelegate> delegate_;
};
