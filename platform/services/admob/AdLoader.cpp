#include "platform/services/admob/AdLoader.h"

namespace platform::admob {

AdLoader::AdLoader(std::string adUnitID, const std::shared_ptr<Object>& rootViewController,
                   std::vector<AdLoaderAdType> adTypes, NativeAdOptions options)
    : adUnitID_(std::move(adUnitID)), root_(rootViewController), adTypes_(std::move(adTypes)), options_(options) {}

void AdLoader::loadRequest(const std::shared_ptr<Request>&) {
    loading_ = true;
    std::weak_ptr<AdLoader> weak = std::static_pointer_cast<AdLoader>(weak_from_this().lock());
    NativeAd::load(adUnitID_, options_, [weak](std::shared_ptr<NativeAd> ad, const std::optional<Error>& error) {
        auto self = weak.lock();
        if (!self) return;
        self->loading_ = false;
        auto delegate = self->delegate_.lock();
        if (!delegate) return;
        if (error) {
            delegate->adLoaderDidFailToReceiveAdWithError(*self, *error);
        } else {
            delegate->adLoaderDidReceiveNativeAd(*self, ad);
        }
        delegate->adLoaderDidFinishLoading(*self);
    });
}

}  // namespace platform::admob
