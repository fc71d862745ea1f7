#pragma once
// FullScreenAd: an interstitial, rewarded or app-open ad of the simulated network (the SDKs' full-screen ad
// objects), with FullScreenContentDelegate for what happens while it shows.
//
// load() answers once with an ad or an error, as the unit's script says. A loaded ad can be shown once while
// it is not expired: presentFromRootViewController() then tells the delegate adWillPresentFullScreenContent at
// once, and adDidRecordImpression (with the paid event) on the next turn of the main queue. A refused show
// (already used, expired, another ad on screen, or a scripted error) tells adDidFailToPresentFullScreenContent
// at once and nothing else. While the ad is on screen its screen (or a test) calls recordClick(), earnReward()
// and dismiss(); dismiss() tells adWillDismissFullScreenContent then adDidDismissFullScreenContent (a rewarded
// ad scripted to reward on close gives its reward first). Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Object.h"
#include "platform/services/AdScript.h"
#include "platform/services/Error.h"

namespace platform {

class FullScreenAd;

class FullScreenContentDelegate {
public:
    virtual ~FullScreenContentDelegate() = default;
    virtual void adDidRecordImpression(FullScreenAd&) {}
    virtual void adDidRecordClick(FullScreenAd&) {}
    virtual void adWillPresentFullScreenContent(FullScreenAd&) {}
    virtual void adDidFailToPresentFullScreenContent(FullScreenAd&, const Error&) {}
    virtual void adWillDismissFullScreenContent(FullScreenAd&) {}
    virtual void adDidDismissFullScreenContent(FullScreenAd&) {}
    // For networks that report an ad ageing out before it was shown.
    virtual void adDidExpire(FullScreenAd&) {}
};

class FullScreenAd : public Object {
public:
    using LoadCompletion = std::function<void(std::shared_ptr<FullScreenAd>, const std::optional<Error>&)>;
    using PaidEventHandler = std::function<void(const AdValue&)>;
    using RewardHandler = std::function<void()>;

    // loadWithAdUnitID:request:completionHandler: of the format (Banner and Native are not full-screen).
    static void load(AdFormat format, std::string adUnitID, LoadCompletion completion);

    AdFormat format() const { return format_; }
    const std::string& adUnitID() const { return adUnitID_; }
    const AdResponseInfo& responseInfo() const { return script_.responseInfo; }
    const AdReward& adReward() const { return script_.reward; }
    // When it loaded, on the wall clock.
    Date loadTime() const { return loadTime_; }

    void setDelegate(std::weak_ptr<FullScreenContentDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<FullScreenContentDelegate> delegate() const { return delegate_.lock(); }
    void setPaidEventHandler(PaidEventHandler handler) { paidHandler_ = std::move(handler); }

    // Past its lifetime (by the monotonic clock since it loaded).
    bool isExpired() const;
    // canPresentFromRootViewController:error: — none when it can be shown now.
    // (An ad another network shows through mediation answers both on its own.)
    virtual std::optional<Error> canPresentFromRootViewController(const std::shared_ptr<Object>& viewController) const;
    // presentFromRootViewController: (rewarded ads: with the handler that hears the reward).
    virtual void presentFromRootViewController(std::shared_ptr<Object> viewController, RewardHandler rewardHandler = {});
    bool isPresented() const { return presented_; }
    bool wasPresented() const { return used_; }

    // What the ad's screen reports.
    void recordClick();
    void earnReward();
    void dismiss();

    // The text the desktop shows for it: "Test ad · interstitial · <unit id>".
    std::string label() const;

    std::string className() const override { return "SimulatedFullScreenAd"; }

    FullScreenAd(AdFormat format, std::string adUnitID, AdScript script);

protected:
    // The ad has loaded now: its load time and lifetime start (an ad another network loads through mediation
    // calls it when that load succeeds).
    void markLoaded();

private:
    template <class F>
    void tell(F&& f);
    void scheduleExpiry();
    void recordImpression();
    std::optional<double> lifetime() const;

    AdFormat format_;
    std::string adUnitID_;
    AdScript script_;
    Date loadTime_;
    double loadedAt_ = 0;
    std::weak_ptr<FullScreenContentDelegate> delegate_;
    PaidEventHandler paidHandler_;
    RewardHandler rewardHandler_;
    bool presented_ = false;
    bool used_ = false;
    bool rewarded_ = false;
    bool impressionPending_ = false;
};

}  // namespace platform
