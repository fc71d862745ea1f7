#pragma once
// AdView: the second network's banner view. It is made for a placement, one of the network's sizes and the
// controller its ad's screen opens from, and shows the simulated network's banner (BannerAd) as an ad card
// filling the view. It tells its delegate: loaded or failed (each load answers once), the impression once a
// loaded banner is on screen, and on a tap the click and, when the ad's screen closes, the end of the click.
// The network asks the delegate for the controller to open the ad's screen from when the banner is tapped
// (the root view controller when the delegate has none). Main thread only.
#include <memory>
#include <string>

#include "platform/services/BannerAd.h"
#include "platform/services/BannerAdView.h"

namespace platform::meta {

class AdView;

// The network's banner sizes: a width of -1 is flexible (the view takes the width of its frame).
inline constexpr AdSize kAdSize320x50{320, 50};
inline constexpr AdSize kAdSizeHeight50Banner{-1, 50};
inline constexpr AdSize kAdSizeHeight90Banner{-1, 90};
inline constexpr AdSize kAdSizeHeight250Rectangle{-1, 250};

class AdViewDelegate {
public:
    virtual ~AdViewDelegate() = default;
    virtual void adViewDidLoad(AdView&) {}
    virtual void adViewDidFailWithError(AdView&, const Error&) {}
    virtual void adViewWillLogImpression(AdView&) {}
    virtual void adViewDidClick(AdView&) {}
    virtual void adViewDidFinishHandlingClick(AdView&) {}
    virtual std::shared_ptr<Object> viewControllerForPresentingModalView() { return nullptr; }
};

class AdView : public BannerAdView {
public:
    // initWithPlacementID:adSize:rootViewController: (the frame starts at the origin, as wide as a fixed size
    // and 0 wide for a flexible one, as high as the size).
    AdView(std::string placementID, AdSize size, const std::shared_ptr<Object>& rootViewController);
    ~AdView() override;
    std::string className() const override { return "MetaAdView"; }

    const std::string& placementID() const { return ad()->adUnitID(); }
    AdSize adSize() const { return ad()->adSize(); }
    std::shared_ptr<Object> rootViewController() const { return root_.lock(); }
    void setDelegate(std::weak_ptr<AdViewDelegate> delegate) { delegate_ = std::move(delegate); }

    void loadAd();
    void loadAdWithBidPayload(const std::string& payload);
    // The simulated banner behind it (ad()) is loaded; its root view controller is the one the last click's
    // screen opened from.
    bool isAdValid() const { return ad()->isLoaded(); }

private:
    struct Relay;
    friend struct Relay;

    std::shared_ptr<Relay> relay_;
    std::weak_ptr<Object> root_;
    std::weak_ptr<AdViewDelegate> delegate_;
};

}  // namespace platform::meta
