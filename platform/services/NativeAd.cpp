#include "platform/services/NativeAd.h"

#include "platform/graphics/Image.h"
#include "platform/services/AdNetwork.h"

namespace platform {

std::shared_ptr<const Image> nativeAdImageAtAddress(const std::string& url) {
    std::string path = url.rfind("file://", 0) == 0 ? url.substr(7) : url;
    if (path.empty() || path[0] != '/') return nullptr;
    return Image::fromFile(path);
}

NativeAd::NativeAd(std::string adUnitID, NativeAdOptions options, AdScript script)
    : adUnitID_(std::move(adUnitID)), options_(options), script_(std::move(script)) {}

template <class F>
void NativeAd::tell(F&& f) {
    if (auto delegate = delegate_.lock()) f(*delegate);
}

void NativeAd::load(std::string adUnitID, NativeAdOptions options, LoadCompletion completion) {
    auto& network = AdNetwork::shared();
    AdScript script = network.takeScript(adUnitID);
    network.record("load", AdFormat::Native, adUnitID);
    AdNetwork::answer(script, [adUnitID, options, script, completion] {
        auto& network = AdNetwork::shared();
        if (auto failure = network.loadFailure(adUnitID, script)) {
            network.record("failed", AdFormat::Native, adUnitID);
            if (completion) completion(nullptr, failure);
            return;
        }
        if (script.nativeWithoutAd) {
            network.record("loaded", AdFormat::Native, adUnitID);
            if (completion) completion(nullptr, std::nullopt);
            return;
        }
        auto ad = std::make_shared<NativeAd>(adUnitID, options, script);
        ad->script_.responseInfo.responseIdentifier = network.nextResponseIdentifier();
        network.record("loaded", AdFormat::Native, adUnitID);
        if (completion) completion(ad, std::nullopt);
    });
}

void NativeAd::recordImpression() {
    if (impressed_) return;
    impressed_ = true;
    auto& network = AdNetwork::shared();
    network.record("impression", AdFormat::Native, adUnitID_);
    tell([&](NativeAdDelegate& d) { d.nativeAdDidRecordImpression(*this); });
    if (script_.paidValue && paidHandler_) {
        network.record("paid", AdFormat::Native, adUnitID_);
        paidHandler_(*script_.paidValue);
    }
}

void NativeAd::recordClick() {
    if (screenOpen_) return;
    screenOpen_ = true;
    AdNetwork::shared().record("click", AdFormat::Native, adUnitID_);
    tell([&](NativeAdDelegate& d) { d.nativeAdDidRecordClick(*this); });
    tell([&](NativeAdDelegate& d) { d.nativeAdWillPresentScreen(*this); });
}

void NativeAd::leaveApplication() {
    if (!screenOpen_) return;
    tell([&](NativeAdDelegate& d) { d.nativeAdWillLeaveApplication(*this); });
}

void NativeAd::dismissScreen() {
    if (!screenOpen_) return;
    screenOpen_ = false;
    AdNetwork::shared().record("dismiss", AdFormat::Native, adUnitID_);
    tell([&](NativeAdDelegate& d) { d.nativeAdWillDismissScreen(*this); });
    tell([&](NativeAdDelegate& d) { d.nativeAdDidDismissScreen(*this); });
}

std::string NativeAd::label() const { return "Test ad · native · " + adUnitID_; }

}  // namespace platform
