/*
 * Ties a loaded native ad to its network adapter: the factory makes the ad the adapter's delegate,
 * and the adapter's modal reports are then forwarded to the ad's own delegate, which is held
 * weakly, so they are dropped once it is gone.
 */
#include "app/ads/WVNativeAd.h"

#include <atomic>

#include "platform/foundation/Clock.h"

namespace {

std::atomic<uint64_t> nextIdentifier{0};

}  // namespace

std::shared_ptr<WVNativeAd> WVNativeAd::initWithAdAdapter(std::shared_ptr<WVNativeAdapter> adapter) {
    auto ad = std::make_shared<WVNativeAd>(adapter);
    // Done here and not in the constructor, since the adapter is given a shared pointer to the ad
    // and none exists while it is being constructed.
    if (adapter) adapter->setDelegate(ad);
    return ad;
}

WVNativeAd::WVNativeAd(std::shared_ptr<WVNativeAdapter> adapter)
    : adAdapter_(std::move(adapter)),
      adIdentifier_(std::to_string(nextIdentifier.fetch_add(1))),
      creationDate_(platform::Clock::now()) {}

WVNativeProperties WVNativeAd::properties() const { return adAdapter_ ? adAdapter_->properties() : WVNativeProperties{}; }

bool WVNativeAd::willAttachToView(const platform::ViewPtr& view, const std::vector<platform::ViewPtr>& contentViews) {
    if (!adAdapter_) return false;
    // The plain attach is tried only when the attach with content views answers false.
    return adAdapter_->willAttachToViewWithAdContentViews(view, contentViews) || adAdapter_->willAttachToView(view);
}

platform::ViewControllerPtr WVNativeAd::viewControllerForPresentingModalView() {
    auto d = delegate();
    return d ? d->viewControllerForPresentingModalView() : nullptr;
}

void WVNativeAd::nativeAdWillPresentModalForAdapter(WVNativeAdapter&) {
    if (auto d = delegate()) d->willPresentModalForNativeAd(*this);
}

void WVNativeAd::nativeAdDidDismissModalForAdapter(WVNativeAdapter&) {
    if (auto d = delegate()) d->didDismissModalForNativeAd(*this);
}

void WVNativeAd::nativeAdWillLeaveApplicationFromAdapter(WVNativeAdapter&) {
    if (auto d = delegate()) d->willLeaveApplicationFromNativeAd(*this);
}
