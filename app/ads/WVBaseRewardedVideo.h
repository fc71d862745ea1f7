#pragma once
// The base of every rewarded-video adapter and the protocol of the rewarded manager it reports to.
//
// The manager sets the delegate and requests once with the loader information (the unit id); the adapter
// answers exactly once, loaded or failed. Before presenting, the manager asks hasAdAvailable. While the ad
// plays, the adapter reports appear, tap (one ad click), the reward the user earned and disappear.
#include <memory>
#include <string>

#include "app/ads/WVRewardedVideoReward.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/services/Error.h"
#include "platform/ui/ViewController.h"

class WVBaseRewardedVideo;

class WVBaseRewardedVideoDelegate {
public:
    virtual ~WVBaseRewardedVideoDelegate() = default;
    virtual void rewardedVideoDidLoadAdForLoader(WVBaseRewardedVideo& adapter) { (void)adapter; }
    virtual void rewardedVideoDidFailToLoadAdForLoader(WVBaseRewardedVideo& adapter, const platform::Error& error) {
        (void)adapter, (void)error;
    }
    virtual void rewardedVideoDidExpireForLoader(WVBaseRewardedVideo& adapter) { (void)adapter; }
    virtual void rewardedVideoDidFailToPlayForLoader(WVBaseRewardedVideo& adapter, const platform::Error& error) {
        (void)adapter, (void)error;
    }
    virtual void rewardedVideoWillAppearForLoader(WVBaseRewardedVideo& adapter) { (void)adapter; }
    virtual void rewardedVideoDidAppearForLoader(WVBaseRewardedVideo& adapter) { (void)adapter; }
    virtual void rewardedVideoWillDisappearForLoader(WVBaseRewardedVideo& adapter) { (void)adapter; }
    virtual void rewardedVideoDidDisappearForLoader(WVBaseRewardedVideo& adapter) { (void)adapter; }
    virtual void rewardedVideoWillLeaveApplicationForLoader(WVBaseRewardedVideo& adapter) { (void)adapter; }
    // One ad click.
    virtual void rewardedVideoDidReceiveTapEventForLoader(WVBaseRewardedVideo& adapter) { (void)adapter; }
    virtual void rewardedVideoShouldRewardUserForLoader(WVBaseRewardedVideo& adapter,
                                                        const std::shared_ptr<WVRewardedVideoReward>& reward) {
        (void)adapter, (void)reward;
    }
    virtual void trackImpression() {}
    virtual void trackClick() {}
};

class WVBaseRewardedVideo : public platform::Object {
public:
    std::string className() const override { return "WVBaseRewardedVideo"; }

    std::shared_ptr<WVBaseRewardedVideoDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<WVBaseRewardedVideoDelegate> delegate) { delegate_ = std::move(delegate); }

    virtual void requestRewardedVideoWithLoaderInfo(const platform::Dict& info) { (void)info; }
    virtual bool hasAdAvailable() { return false; }
    virtual void presentRewardedVideoFromViewController(const platform::ViewControllerPtr& controller) {
        (void)controller;
    }

protected:
    // The load failure of a request whose loader information has no unit id (-1500).
    void failToLoadWithoutUnit(const std::string& domain) {
        if (auto delegate = this->delegate())
            delegate->rewardedVideoDidFailToLoadAdForLoader(*this, platform::Error(domain, -1500, "Ad Unit ID cannot be nil."));
    }
    // The play failure of a present with no loaded ad left to show (-1400).
    void failToPlayWithoutAd(const std::string& domain) {
        if (auto delegate = this->delegate())
            delegate->rewardedVideoDidFailToPlayForLoader(
                *this, platform::Error(domain, -1400, "Reward-based video ad has already been shown."));
    }
    // The reward of a network that names none: one of the unspecified currency.
    void rewardOneUnit() {
        if (auto delegate = this->delegate())
            delegate->rewardedVideoShouldRewardUserForLoader(*this,
                                                             std::make_shared<WVRewardedVideoReward>(platform::Value(1)));
    }

private:
    std::weak_ptr<WVBaseRewardedVideoDelegate> delegate_;
};
