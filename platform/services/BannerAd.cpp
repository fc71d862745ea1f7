#include "platform/services/BannerAd.h"

#include "platform/services/AdNetwork.h"

namespace platform {

BannerAd::BannerAd(AdSize size) : size_(size) {}

template <class F>
void BannerAd::tell(F&& f) {
    if (auto delegate = delegate_.lock()) f(*delegate);
}

void BannerAd::load() {
    auto& network = AdNetwork::shared();
    AdScript script = network.takeScript(adUnitID_);
    network.record("load", AdFormat::Banner, adUnitID_);
    ++loads_;
    // A newer load replaces the answer of an older one still on its way.
    uint64_t generation = ++generation_;
    std::weak_ptr<BannerAd> weak = std::static_pointer_cast<BannerAd>(shared_from_this());
    AdNetwork::answer(script, [weak, script, generation] {
        auto self = weak.lock();
        if (!self || self->generation_ != generation) return;
        auto& network = AdNetwork::shared();
        if (auto failure = network.loadFailure(self->adUnitID_, script)) {
            network.record("failed", AdFormat::Banner, self->adUnitID_);
            self->tell([&](BannerAdDelegate& d) { d.bannerViewDidFailToReceiveAd(*self, *failure); });
            return;
        }
        self->script_ = script;
        self->script_.responseInfo.responseIdentifier = network.nextResponseIdentifier();
        self->loaded_ = true;
        self->impressed_ = false;
        network.record("loaded", AdFormat::Banner, self->adUnitID_);
        self->tell([&](BannerAdDelegate& d) { d.bannerViewDidReceiveAd(*self); });
    });
}

void BannerAd::recordImpression() {
    if (!loaded_ || impressed_) return;
    impressed_ = true;
    auto& network = AdNetwork::shared();
    network.record("impression", AdFormat::Banner, adUnitID_);
    tell([&](BannerAdDelegate& d) { d.bannerViewDidRecordImpression(*this); });
    if (script_.paidValue && paidHandler_) {
        network.record("paid", AdFormat::Banner, adUnitID_);
        paidHandler_(*script_.paidValue);
    }
}

void BannerAd::recordClick() {
    if (!loaded_ || screenOpen_) return;
    screenOpen_ = true;
    AdNetwork::shared().record("click", AdFormat::Banner, adUnitID_);
    tell([&](BannerAdDelegate& d) { d.bannerViewDidRecordClick(*this); });
    tell([&](BannerAdDelegate& d) { d.bannerViewWillPresentScreen(*this); });
}

void BannerAd::dismissScreen() {
    if (!screenOpen_) return;
    screenOpen_ = false;
    AdNetwork::shared().record("dismiss", AdFormat::Banner, adUnitID_);
    tell([&](BannerAdDelegate& d) { d.bannerViewWillDismissScreen(*this); });
    tell([&](BannerAdDelegate& d) { d.bannerViewDidDismissScreen(*this); });
}

std::string BannerAd::label() const { return "Test ad · banner · " + adUnitID_; }

}  // namespace platform
