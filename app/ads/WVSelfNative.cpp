/*
 * Serves an ad supplied by WVAdsInitManager as a native ad and keeps a count per package in the
 * user defaults. A request wraps the ad in an adapter and reports to the delegate; attaching the
 * adapter to a view raises the count, and a tap sets it to the limit and opens the ad's URL.
 */
#include "app/ads/WVSelfNative.h"

#include "app/ads/WVAdsDebugLog.h"
#include "app/ads/WVAdsInitManager.h"
#include "app/ads/WVAdsLibUserDefault.h"
#include "app/ads/WVNativeAd.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/TapGestureRecognizer.h"

void WVSelfNative::requestAdWithLoaderInfo(const platform::Dict&) {
    WVAdsDebugLog("Requesting Self native ad");
    selfAd_ = WVAdsInitManager::getWVAd();
    auto d = delegate();
    // Name, description and icon are required; an ad without a cover, action or package still
    // loads.
    if (selfAd_ && !selfAd_->app_name.empty() && !selfAd_->app_des.empty() && !selfAd_->app_icon.empty()) {
        auto ad = WVNativeAd::initWithAdAdapter(std::make_shared<WVSelfNativeAdapter>(selfAd_));
        if (d) d->nativeObjectDidLoadAd(*this, ad);
        return;
    }
    if (d) d->nativeObjectDidFailToLoadAdWithError(*this, platform::Error(kErrorDomain, kNoAdsCode, "No self Ads"));
}

WVSelfNativeAdapter::WVSelfNativeAdapter(std::shared_ptr<RBSelfNativeAd> ad, const WVNativeProperties& properties)
    : properties_(properties), selfNativeAd_(std::move(ad)) {
    if (!selfNativeAd_) return;
    const std::pair<const char*, const std::string*> fields[] = {
        {"title", &selfNativeAd_->app_name},     {"text", &selfNativeAd_->app_des},
        {"ctatext", &selfNativeAd_->action},     {"iconimage", &selfNativeAd_->app_icon},
        {"mainimage", &selfNativeAd_->app_cover}, {"placementID", &selfNativeAd_->package}};
    // An empty field is skipped, so a property passed in under the same key survives; a filled
    // field replaces it.
    for (const auto& [key, value] : fields)
        if (!value->empty()) properties_[key] = platform::Value(*value);
}

void WVSelfNativeAdapter::storeCount(const std::function<int64_t(int64_t)>& change) const {
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    const auto stored = defaults.objectForKey(WVAdsLibUserDefault::kRecommendedListKey);
    // Works on a copy of the whole dictionary, so the counts of other packages are written back
    // unchanged.
    platform::Dict counts = stored.asDict() ? *stored.asDict() : platform::Dict{};
    const std::string package = selfNativeAd_ ? selfNativeAd_->package : "";
    counts.set(package, change(counts.get(package).integerValue()));
    defaults.setObject(WVAdsLibUserDefault::kRecommendedListKey, counts);
    defaults.synchronize();
}

bool WVSelfNativeAdapter::willAttachToView(const platform::ViewPtr& view) {
    if (!view) return false;
    // Held weakly so that the view's recognizer doesn't keep the adapter alive; a tap after it is
    // gone does nothing.
    std::weak_ptr<WVSelfNativeAdapter> weak = platform::weakFrom(this);
    auto tap = std::make_shared<platform::TapGestureRecognizer>([weak](platform::GestureRecognizer&) {
        if (auto self = weak.lock()) self->tapSelfAd();
    });
    view->addGestureRecognizer(tap);
    view->setUserInteractionEnabled(true);
    storeCount([](int64_t shown) { return shown + 1; });
    return true;
}

void WVSelfNativeAdapter::tapSelfAd() {
    // Ignores the old count and is stored before the URL check, so a tap counts even when nothing
    // can be opened.
    storeCount([](int64_t) { return WVAdsInitManager::kSelfAdShowLimit; });
    const std::string url = selfNativeAd_ ? selfNativeAd_->market_url : "";
    auto& app = platform::Application::shared();
    if (!url.empty() && app.canOpenURL(url)) app.openURL(url, {}, {});
}
