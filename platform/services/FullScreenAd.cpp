#include "platform/services/FullScreenAd.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/services/AdNetwork.h"

namespace platform {

FullScreenAd::FullScreenAd(AdFormat format, std::string adUnitID, AdScript script)
    : format_(format), adUnitID_(std::move(adUnitID)), script_(std::move(script)) {}

template <class F>
void FullScreenAd::tell(F&& f) {
    if (auto delegate = delegate_.lock()) f(*delegate);
}

void FullScreenAd::load(AdFormat format, std::string adUnitID, LoadCompletion completion) {
    auto& network = AdNetwork::shared();
    AdScript script = network.takeScript(adUnitID);
    network.record("load", format, adUnitID);
    AdNetwork::answer(script, [format, adUnitID, script, completion] {
        auto& network = AdNetwork::shared();
        if (auto failure = network.loadFailure(adUnitID, script)) {
            network.record("failed", format, adUnitID);
            if (completion) completion(nullptr, failure);
            return;
        }
        auto ad = std::make_shared<FullScreenAd>(format, adUnitID, script);
        ad->script_.responseInfo.responseIdentifier = network.nextResponseIdentifier();
        ad->markLoaded();
        network.record("loaded", format, adUnitID);
        if (completion) completion(ad, std::nullopt);
    });
}

void FullScreenAd::markLoaded() {
    loadTime_ = Clock::now();
    loadedAt_ = Clock::monotonicNow();
    scheduleExpiry();
}

std::optional<double> FullScreenAd::lifetime() const {
    if (script_.lifetime) return script_.lifetime;
    if (format_ == AdFormat::AppOpen) return kAppOpenAdLifetime;
    return std::nullopt;
}

bool FullScreenAd::isExpired() const {
    auto limit = lifetime();
    return limit && Clock::monotonicNow() - loadedAt_ >= *limit;
}

void FullScreenAd::scheduleExpiry() {
    auto limit = lifetime();
    if (!script_.reportsExpiry || !limit) return;
    std::weak_ptr<FullScreenAd> weak = std::static_pointer_cast<FullScreenAd>(shared_from_this());
    DispatchQueue::main().after(*limit, [weak] {
        auto ad = weak.lock();
        if (!ad || ad->used_) return;
        AdNetwork::shared().record("expire", ad->format_, ad->adUnitID_);
        ad->tell([&](FullScreenContentDelegate& d) { d.adDidExpire(*ad); });
    });
}

std::optional<Error> FullScreenAd::canPresentFromRootViewController(const std::shared_ptr<Object>&) const {
    if (used_) return Error(kAdErrorDomain, kAdErrorAdAlreadyUsed, "The ad has already been shown.");
    if (isExpired()) return Error(kAdErrorDomain, kAdErrorAdExpired, "The ad has expired.");
    auto showing = AdNetwork::shared().presentedAd();
    if (showing && showing.get() != this) {
        return Error(kAdErrorDomain, kAdErrorAnotherAdShowing, "Another ad is being shown.");
    }
    return std::nullopt;
}

void FullScreenAd::presentFromRootViewController(std::shared_ptr<Object> viewController, RewardHandler rewardHandler) {
    auto self = std::static_pointer_cast<FullScreenAd>(shared_from_this());
    auto& network = AdNetwork::shared();
    std::optional<Error> refusal = canPresentFromRootViewController(viewController);
    if (!refusal && script_.presentError) refusal = script_.presentError;
    if (refusal) {
        network.record("failToPresent", format_, adUnitID_);
        tell([&](FullScreenContentDelegate& d) { d.adDidFailToPresentFullScreenContent(*this, *refusal); });
        return;
    }
    used_ = true;
    presented_ = true;
    impressionPending_ = true;
    rewardHandler_ = std::move(rewardHandler);
    network.setPresentedAd(self);
    network.record("present", format_, adUnitID_);
    tell([&](FullScreenContentDelegate& d) { d.adWillPresentFullScreenContent(*this); });

    std::weak_ptr<FullScreenAd> weak = self;
    DispatchQueue::main().async([weak] {
        if (auto ad = weak.lock()) ad->recordImpression();
    });
    if (auto presenter = network.fullScreenPresenter()) {
        presenter(self, viewController);
    } else if (script_.closeAfter) {
        DispatchQueue::main().after(*script_.closeAfter, [weak] {
            if (auto ad = weak.lock()) ad->dismiss();
        });
    }
}

void FullScreenAd::recordImpression() {
    if (!impressionPending_) return;
    impressionPending_ = false;
    auto& network = AdNetwork::shared();
    network.record("impression", format_, adUnitID_);
    tell([&](FullScreenContentDelegate& d) { d.adDidRecordImpression(*this); });
    if (script_.paidValue && paidHandler_) {
        network.record("paid", format_, adUnitID_);
        paidHandler_(*script_.paidValue);
    }
}

void FullScreenAd::recordClick() {
    if (!presented_) return;
    AdNetwork::shared().record("click", format_, adUnitID_);
    tell([&](FullScreenContentDelegate& d) { d.adDidRecordClick(*this); });
}

void FullScreenAd::earnReward() {
    if (format_ != AdFormat::Rewarded || !presented_ || rewarded_) return;
    rewarded_ = true;
    AdNetwork::shared().record("reward", format_, adUnitID_);
    if (rewardHandler_) rewardHandler_();
}

void FullScreenAd::dismiss() {
    if (!presented_) return;
    auto self = std::static_pointer_cast<FullScreenAd>(shared_from_this());
    recordImpression();
    if (script_.rewardOnClose) earnReward();
    tell([&](FullScreenContentDelegate& d) { d.adWillDismissFullScreenContent(*this); });
    presented_ = false;
    auto& network = AdNetwork::shared();
    if (network.presentedAd().get() == this) network.setPresentedAd(nullptr);
    network.record("dismiss", format_, adUnitID_);
    tell([&](FullScreenContentDelegate& d) { d.adDidDismissFullScreenContent(*this); });
}

std::string FullScreenAd::label() const {
    return std::string("Test ad · ") + adFormatName(format_) + " · " + adUnitID_;
}

}  // namespace platform
