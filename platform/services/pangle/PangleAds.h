#pragma once
// The network's loaded ads over the simulated network. Every format loads with one call that takes the slot
// id, the format's request object and a completion giving the ad or an error (on the main queue, as the
// network answers; errors keep the network's domain and code). A loaded ad tells its delegate what happens
// to it: shown, clicked, dismissed and, when it cannot be shown, show failed with the error; a rewarded ad
// also tells the reward it earned, or that the reward failed (closed before its end).
//
// Full-screen ads (app open, interstitial, rewarded) are presented from a root view controller; a second
// show of one ad, an expired app-open ad (four hours) or a show while another ad is on screen fails. A banner
// ad has its banner view (an ad card of the requested size: shown once on screen, clicked on a tap, which
// opens the ad's page, dismissed when the page closes) and the root view controller its page opens from.
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/services/AdScript.h"
#include "platform/services/BannerAd.h"
#include "platform/services/BannerAdView.h"
#include "platform/services/Error.h"
#include "platform/services/pangle/PangleSdk.h"

namespace platform {
class FullScreenAd;
}

namespace platform::pangle {

class PangleAd;

struct PangleRewardModel {
    std::string rewardName;
    double rewardAmount = 0;
};

class PangleAdDelegate {
public:
    virtual ~PangleAdDelegate() = default;
    virtual void adDidShow(PangleAd&) {}
    virtual void adDidClick(PangleAd&) {}
    virtual void adDidDismiss(PangleAd&) {}
    virtual void adDidShowFail(PangleAd&, const Error&) {}
    // Rewarded ads only.
    virtual void rewardedAdUserDidEarnReward(PangleAd&, const PangleRewardModel&) {}
    virtual void rewardedAdUserDidEarnRewardFail(PangleAd&, const Error&) {}
};

class PangleAd : public Object {
public:
    void setDelegate(std::weak_ptr<PangleAdDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<PangleAdDelegate> delegate() const { return delegate_.lock(); }

protected:
    template <class F>
    void tell(F&& f) {
        if (auto delegate = delegate_.lock()) f(*delegate, *this);
    }

private:
    std::weak_ptr<PangleAdDelegate> delegate_;
};

class PangleFullScreenAd : public PangleAd {
public:
    // The loaded simulated ad (none: a placeholder made by class name, which cannot be shown).
    PangleFullScreenAd(AdFormat format, std::shared_ptr<FullScreenAd> ad);
    ~PangleFullScreenAd() override;

    AdFormat format() const { return format_; }
    const std::shared_ptr<FullScreenAd>& ad() const { return ad_; }
    void presentFromRootViewController(const std::shared_ptr<Object>& viewController);

private:
    struct Relay;

    AdFormat format_;
    std::shared_ptr<FullScreenAd> ad_;
    std::shared_ptr<Relay> relay_;
};

template <AdFormat F>
class PangleFullScreenAdOf : public PangleFullScreenAd {
public:
    using Completion = std::function<void(std::shared_ptr<PangleFullScreenAdOf>, const std::optional<Error>&)>;

    explicit PangleFullScreenAdOf(std::shared_ptr<FullScreenAd> ad = nullptr) : PangleFullScreenAd(F, std::move(ad)) {}
    // loadAdWithSlotID:request:completionHandler:
    static void loadAdWithSlotID(const std::string& slotID, const std::shared_ptr<PangleRequest<F>>& request,
                                 Completion completion);
    std::string className() const override;
};

using PangleAppOpenAd = PangleFullScreenAdOf<AdFormat::AppOpen>;
using PangleInterstitialAd = PangleFullScreenAdOf<AdFormat::Interstitial>;
using PangleRewardedAd = PangleFullScreenAdOf<AdFormat::Rewarded>;

extern template class PangleFullScreenAdOf<AdFormat::AppOpen>;
extern template class PangleFullScreenAdOf<AdFormat::Interstitial>;
extern template class PangleFullScreenAdOf<AdFormat::Rewarded>;

// The banner ad's view: its banner as an ad card filling it.
class PangleBannerView : public BannerAdView {
public:
    explicit PangleBannerView(AdSize size) : BannerAdView(Rect(0, 0, size.width, size.height), size) {}
    std::string className() const override { return "PangleBannerView"; }
    using BannerAdView::showLoadedAd;
};

class PangleBannerAd : public PangleAd {
public:
    using Completion = std::function<void(std::shared_ptr<PangleBannerAd>, const std::optional<Error>&)>;

    explicit PangleBannerAd(AdSize size = kPangleBannerSize320x50);
    ~PangleBannerAd() override;
    // loadAdWithSlotID:request:completionHandler: (no request: 320 × 50).
    static void loadAdWithSlotID(const std::string& slotID, const std::shared_ptr<PangleBannerRequest>& request,
                                 Completion completion);

    const std::shared_ptr<PangleBannerView>& bannerView() const { return view_; }
    AdSize adSize() const { return view_->ad()->adSize(); }
    void setRootViewController(const std::shared_ptr<Object>& controller);
    std::shared_ptr<Object> rootViewController() const;
    std::string className() const override { return "PangleBannerAd"; }

private:
    struct Relay;

    std::shared_ptr<PangleBannerView> view_;
    std::shared_ptr<Relay> relay_;
};

}  // namespace platform::pangle
