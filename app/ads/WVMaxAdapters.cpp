/*
 * Connects the ad managers to the MAX SDK for app-open, banner, interstitial, native and rewarded
 * ads. Each request goes through WVMaxADConfig::runWhenStarted, which runs it at once or after the
 * SDK has started, then creates or fetches the network object, makes the adapter its delegate and
 * loads. The SDK's callbacks are turned into calls on the adapter's own delegate, with load errors
 * first moved to the "Max" domain. A native load has a second stage: WVMaxNative hands the loaded
 * ad, its loader and its view to a WVMaxNativeAdapter, which takes over as the loader's delegate.
 * Waiting steps hold adapters weakly, so a request whose adapter has gone ends silently.
 */
#include "app/ads/WVMaxAdapters.h"

#include "app/ads/WVAdCommManager.h"
#include "app/ads/WVAdLoaderInfo.h"
#include "app/ads/WVAdsDebugLog.h"
#include "app/ads/WVAdsInitManager.h"
#include "app/ads/WVAdsViewLayout.h"
#include "app/ads/WVNativeAd.h"
#include "app/ads/WVNativeAdRendering.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/services/TrackingManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr const char* kMaxRewardedDomain = "Max rewarder loader";

// Null when the info has no unit id as text. The pointer does not own the string, so callers copy
// it before anything is deferred.
const std::string* maxUnitOf(const platform::Dict& info) { return info.get(WVAdLoaderInfo::kAdUnitID).asString(); }

// Folds a missing unit into an empty string. The rewarded request uses maxUnitOf directly because
// it has to tell a missing unit from a present one.
std::string unitTextOf(const platform::Dict& info) {
    const auto* unit = maxUnitOf(info);
    return unit ? *unit : std::string();
}

// A step that runs only while the adapter is still there.
template <class Adapter, class F>
std::function<void()> stepOf(Adapter& adapter, F&& f) {
    // The adapter needs a shared owner at this point, so these helpers cannot be used from a
    // constructor. A strong pointer here would keep a dropped adapter alive until the SDK has
    // started.
    std::weak_ptr<Adapter> weak = std::static_pointer_cast<Adapter>(adapter.shared_from_this());
    return [weak, f = std::forward<F>(f)] {
        // The locked pointer is held while f runs, so the adapter cannot be destroyed halfway
        // through, even if its manager drops it from a callback.
        if (auto self = weak.lock()) f(*self);
    };
}

// The same guard as stepOf for the path where the SDK cannot start: a dropped adapter reports no
// failure.
template <class Adapter, class F>
std::function<void(const platform::Error&)> failureOf(Adapter& adapter, F&& f) {
    std::weak_ptr<Adapter> weak = std::static_pointer_cast<Adapter>(adapter.shared_from_this());
    return [weak, f = std::forward<F>(f)](const platform::Error& error) {
        if (auto self = weak.lock()) f(*self, error);
    };
}

}  // namespace

// ---- Start-up ----

void WVMaxADConfig::initAdsSDKConfig(bool consent) { initAdsSDKConfigWithCompletionHandler(consent, {}); }

void WVMaxADConfig::initAdsSDKConfigWithCompletionHandler(bool, std::function<void()> completion) {
    const auto key = WVAdsInitManager::getMaxSDKKey();
    // Returns without calling completion. runWhenStarted therefore checks the key itself before
    // coming here, otherwise its step would be lost without an answer.
    if (!key || key->empty()) return;
    WVAdsDebugLog("Max初始化");
    platform::max::MaxSdkInitializationConfiguration configuration;
    configuration.sdkKey = *key;
    configuration.mediationProvider = "max";
    // The device is registered for test ads only in debug mode and only while test ids are not
    // disabled; in other cases the list keeps its default.
    if (WVAdCommManager::getDebugMode() && !WVAdCommManager::getTestIDDisable())
        configuration.testDeviceAdvertisingIdentifiers = {
            platform::AdvertisingIdentifierManager::advertisingIdentifierString()};
    // The callback captures only completion and not the config object, which may be a temporary
    // that is gone when the SDK answers. The check is needed because initAdsSDKConfig passes an
    // empty function, and calling one would throw.
    platform::max::MaxSdk::shared().initializeWithConfiguration(std::move(configuration), [completion] {
        if (completion) completion();
    });
}

void WVMaxADConfig::runWhenStarted(std::function<void()> step,
                                   std::function<void(const platform::Error&)> failure) {
    // With a running SDK the step is executed inside this call, so a request can already be under
    // way, or even answered, when runWhenStarted returns.
    if (platform::max::MaxSdk::shared().isInitialized()) {
        step();
        return;
    }
    const auto key = WVAdsInitManager::getMaxSDKKey();
    if (!key || key->empty()) {
        // The SDK never starts without its key: the request ends here instead of waiting for ever.
        WVAdsDebugLog("Max SDK key is missing");
        // Delivered synchronously, so a manager may see this failure before its own request call
        // has returned.
        if (failure) failure(platform::Error("Max", -1500, "Max SDK key is missing"));
        return;
    }
    // Each request made before the start-up has finished comes through here and hands the SDK its
    // own step as the completion.
    WVMaxADConfig().initAdsSDKConfigWithCompletionHandler(true, std::move(step));
}

platform::Error WVMaxADConfig::maxError(const platform::Error& error) {
    // Keeps the code and the text and replaces only the domain, so that managers see load failures
    // of this network under one name.
    return platform::Error("Max", error.code, error.localizedDescription);
}

// ---- App open ----

WVMaxAppOpen::~WVMaxAppOpen() {
    // The ad is shared with the delegate through openAdLoaderDidLoadAd and may outlive the
    // adapter, so it must not go on reporting to it.
    if (appOpenAd_) appOpenAd_->setDelegate({});
}

void WVMaxAppOpen::requestAdWithOpenAdLoaderInfo(const platform::Dict& info) {
    WVAdsDebugLog("Requesting Max App Open");
    // Copied out now because the step may run long after this call, when the caller's info no
    // longer exists.
    const auto unit = unitTextOf(info);
    WVMaxADConfig::runWhenStarted(stepOf(*this,
                                         [unit](WVMaxAppOpen& self) {
                                             self.placementID_ = unit;
                                             // The callbacks below do not check which ad they come
                                             // from. Detaching the previous ad keeps its late
                                             // events from being taken for those of the new one.
                                             if (self.appOpenAd_) self.appOpenAd_->setDelegate({});
                                             self.appOpenAd_ = std::make_shared<platform::max::MaxAd>(
                                                 platform::AdFormat::AppOpen, unit);
                                             // Set before loadAd so that no result can arrive
                                             // without a receiver.
                                             self.appOpenAd_->setDelegate(
                                                 platform::sharedFrom(&self));
                                             self.appOpenAd_->loadAd();
                                         }),
                                  failureOf(*this, [](WVMaxAppOpen& self, const platform::Error& error) {
                                      if (auto delegate = self.delegate())
                                          delegate->openAdLoaderDidFailToLoadAdWithError(self, error);
                                  }));
}

bool WVMaxAppOpen::showOpenAdFromRootViewController(const platform::ViewControllerPtr&) {
    if (!platform::max::MaxSdk::shared().isInitialized()) return false;
    if (!appOpenAd_) return true;
    if (appOpenAd_->isReady())
        appOpenAd_->showAd();
    else
        appOpenAd_->loadAd();
    return true;
}

void WVMaxAppOpen::didLoadAd(platform::max::MaxAd&) {
    if (auto delegate = this->delegate()) delegate->openAdLoaderDidLoadAd(*this, appOpenAd_);
    WVAdsDebugLog("Max App Open did load");
}

void WVMaxAppOpen::didFailToLoadAdForAdUnitIdentifier(platform::max::MaxAd&, const std::string&,
                                                      const platform::Error& error) {
    const auto maxError = WVMaxADConfig::maxError(error);
    if (auto delegate = this->delegate()) delegate->openAdLoaderDidFailToLoadAdWithError(*this, maxError);
    WVAdsDebugLog("Max App Open failed to load with error: %@", {maxError.localizedDescription});
}

void WVMaxAppOpen::didDisplayAd(platform::max::MaxAd&) {
    WVAdsDebugLog("Max App Open will present");
    if (auto delegate = this->delegate()) {
        // The SDK reports a display with a single callback, so both appear events are sent from
        // it, in the order the manager expects from a presentation.
        delegate->openAdLoaderWillAppear(*this);
        delegate->openAdLoaderDidAppear(*this);
    }
}

void WVMaxAppOpen::didFailToDisplayAd(platform::max::MaxAd&, const platform::Error& error) {
    WVAdsDebugLog("Max App Open fail %@", {error.localizedDescription});
    // The show already answered YES: the manager ends the ad as closed.
    if (auto delegate = this->delegate()) {
        delegate->openAdLoaderWillDisappear(*this);
        delegate->openAdLoaderDidDisappear(*this);
    }
}

void WVMaxAppOpen::didClickAd(platform::max::MaxAd&) {
    WVAdsDebugLog("Max App Open Receive Tap");
    if (auto delegate = this->delegate()) {
        // One SDK click becomes three events: the tap, leaving the application and the tracked
        // click. Leaving is reported on the click itself, not on an observed switch to another
        // application.
        delegate->openAdLoaderDidReceiveTapEvent(*this);
        delegate->openAdLoaderWillLeaveApplication(*this);
        delegate->trackClick();
    }
}

void WVMaxAppOpen::didHideAd(platform::max::MaxAd&) {
    WVAdsDebugLog("Max App Open will dismiss");
    // Read once so that both disappear events go to the same delegate, even if the first one makes
    // the manager detach itself.
    auto delegate = this->delegate();
    if (delegate) delegate->openAdLoaderWillDisappear(*this);
    WVAdsDebugLog("Max App Open did dismiss");
    if (delegate) delegate->openAdLoaderDidDisappear(*this);
}

// ---- Banner ----

WVMaxBanner::~WVMaxBanner() {
    if (bannerView_) bannerView_->setDelegate({});
}

// For banners the unit id arrives as customEventInfo and not in a loader info. Both it and the
// size are copied into the step, which may run after the caller has returned.
void WVMaxBanner::requestAdWithSize(platform::Size size, const std::string& customEventInfo) {
    WVAdsDebugLog("Requesting Max banner");
    WVMaxADConfig::runWhenStarted(
        stepOf(*this,
               [size, customEventInfo](WVMaxBanner& self) {
                   // The old view is detached before it is replaced, for it may still be on screen
                   // and reporting after the manager received it in didLoadAd.
                   if (self.bannerView_) self.bannerView_->setDelegate({});
                   self.bannerView_ = std::make_shared<platform::max::MaxAdView>(customEventInfo);
                   self.bannerView_->setDelegate(platform::sharedFrom(&self));
                   // The view gets the requested size before the load starts; its origin stays at
                   // 0,0 and positioning is left to whoever places it.
                   self.bannerView_->setFrame(platform::Rect(0, 0, size.width, size.height));
                   self.bannerView_->loadAd();
               }),
        failureOf(*this, [](WVMaxBanner& self, const platform::Error& error) {
            if (auto delegate = self.delegate()) delegate->bannerObjectDidFailToLoadAdWithError(self, error);
        }));
}

void WVMaxBanner::didLoadAd(platform::max::MaxAdView&) {
    WVAdsDebugLog("Max Banner did load");
    if (auto delegate = this->delegate()) delegate->bannerObjectDidLoadAd(*this, bannerView_);
}

void WVMaxBanner::didFailToLoadAdForAdUnitIdentifier(platform::max::MaxAdView&, const std::string&,
                                                     const platform::Error& error) {
    const auto maxError = WVMaxADConfig::maxError(error);
    WVAdsDebugLog("Max Banner failed to load with error: %@", {maxError.localizedDescription});
    if (auto delegate = this->delegate()) delegate->bannerObjectDidFailToLoadAdWithError(*this, maxError);
}

void WVMaxBanner::didClickAd(platform::max::MaxAdView&) {
    WVAdsDebugLog("Max Banner Receive Tap");
    // A tap is only tracked here. The begin and finish of an action follow from the expand and
    // collapse callbacks instead.
    if (auto delegate = this->delegate()) delegate->trackClick();
}

void WVMaxBanner::didExpandAd(platform::max::MaxAdView&) {
    WVAdsDebugLog("Max Banner expanded");
    // Paired with bannerObjectDidFinishAction in didCollapseAd: an expanded banner counts as an
    // action in progress until it collapses.
    if (auto delegate = this->delegate()) delegate->bannerObjectWillBeginAction(*this);
}

void WVMaxBanner::didCollapseAd(platform::max::MaxAdView&) {
    WVAdsDebugLog("Max Banner collapsed");
    if (auto delegate = this->delegate()) delegate->bannerObjectDidFinishAction(*this);
}

// ---- Interstitial ----

WVMaxInterstital::~WVMaxInterstital() {
    // The delegate receives this ad in didLoadAd and may hold it longer than the adapter lives.
    if (interstitial_) interstitial_->setDelegate({});
}

void WVMaxInterstital::requestAdWithInterstitialLoaderInfo(const platform::Dict& info) {
    WVAdsDebugLog("Requesting Max interstitial");
    const auto unit = unitTextOf(info);
    WVMaxADConfig::runWhenStarted(
        stepOf(*this,
               [unit](WVMaxInterstital& self) {
                   // As with the app-open ad, the previous ad is silenced first because the
                   // callbacks do not compare the ad they are given.
                   if (self.interstitial_) self.interstitial_->setDelegate({});
                   self.interstitial_ = std::make_shared<platform::max::MaxAd>(platform::AdFormat::Interstitial, unit);
                   self.interstitial_->setDelegate(platform::sharedFrom(&self));
                   self.interstitial_->loadAd();
               }),
        failureOf(*this, [](WVMaxInterstital& self, const platform::Error& error) {
            if (auto delegate = self.delegate()) delegate->interstitialLoaderDidFailToLoadAdWithError(self, error);
        }));
}

bool WVMaxInterstital::showInterstitialFromRootViewController(const platform::ViewControllerPtr&) {
    // Readiness is read once, so the answer always agrees with whether showAd was called. The
    // controller is unused, as showAd takes none; NO means nothing was started and no display
    // callbacks are owed.
    const bool ready = isReady();
    if (ready) interstitial_->showAd();
    return ready;
}

void WVMaxInterstital::didLoadAd(platform::max::MaxAd&) {
    WVAdsDebugLog("Max Interstitial did load");
    if (auto delegate = this->delegate()) delegate->interstitialLoaderDidLoadAd(*this, interstitial_);
}

void WVMaxInterstital::didFailToLoadAdForAdUnitIdentifier(platform::max::MaxAd&, const std::string&,
                                                          const platform::Error& error) {
    const auto maxError = WVMaxADConfig::maxError(error);
    WVAdsDebugLog("Max Interstitial failed to load with error: %@", {maxError.localizedDescription});
    if (auto delegate = this->delegate()) delegate->interstitialLoaderDidFailToLoadAdWithError(*this, maxError);
}

void WVMaxInterstital::didDisplayAd(platform::max::MaxAd&) {
    auto delegate = this->delegate();
    WVAdsDebugLog("Max Interstitial will present");
    if (delegate) delegate->interstitialLoaderWillAppear(*this);
    WVAdsDebugLog("Max Interstitial did present");
    if (delegate) {
        // The impression is tracked only on an actual display and after the appear event, so a
        // show that fails to display counts none.
        delegate->interstitialLoaderDidAppear(*this);
        delegate->trackImpression();
    }
}

void WVMaxInterstital::didFailToDisplayAd(platform::max::MaxAd&, const platform::Error& error) {
    WVAdsDebugLog("Max Interstitial failed to display: %@", {error.localizedDescription});
    // The show already answered YES: the manager ends the ad as closed.
    if (auto delegate = this->delegate()) {
        delegate->interstitialLoaderWillDisappear(*this);
        delegate->interstitialLoaderDidDisappear(*this);
    }
}

void WVMaxInterstital::didClickAd(platform::max::MaxAd&) {
    WVAdsDebugLog("Max Interstitial Receive Tap");
    if (auto delegate = this->delegate()) {
        delegate->interstitialLoaderDidReceiveTapEvent(*this);
        delegate->trackClick();
    }
}

void WVMaxInterstital::didHideAd(platform::max::MaxAd&) {
    // Held across both calls: the manager may drop this adapter on the first event, and the second
    // must still reach it.
    auto delegate = this->delegate();
    WVAdsDebugLog("Max Interstitial will dismiss");
    if (delegate) delegate->interstitialLoaderWillDisappear(*this);
    WVAdsDebugLog("Max Interstitial did dismiss");
    if (delegate) delegate->interstitialLoaderDidDisappear(*this);
}

// ---- Native ----

void WVMaxNative::requestAdWithLoaderInfo(const platform::Dict& info) {
    WVAdsDebugLog("Requesting Max native ad");
    const auto unit = unitTextOf(info);
    WVMaxADConfig::runWhenStarted(
        stepOf(*this,
               [unit](WVMaxNative& self) {
                   self.loader_ = std::make_shared<platform::max::MaxNativeAdLoader>(unit);
                   // This object is the loader's delegate only until an ad arrives;
                   // initWithMaxNative then puts the native adapter in its place.
                   self.loader_->setNativeAdDelegate(platform::sharedFrom(&self));
                   self.loader_->loadAd();
               }),
        failureOf(*this, [](WVMaxNative& self, const platform::Error& error) {
            if (auto delegate = self.delegate()) delegate->nativeObjectDidFailToLoadAdWithError(self, error);
        }));
}

void WVMaxNative::didLoadNativeAd(const std::shared_ptr<platform::max::MaxNativeAdView>& adView,
                                  const std::shared_ptr<platform::max::MaxLoadedAd>& ad) {
    WVAdsDebugLog("Max native ad did load");
    // The adapter is given the loader and the view as well as the ad, so it keeps all three alive
    // once this request object has been released. It becomes the loader's delegate before the
    // manager hears of the ad, so a click cannot fall between the two.
    auto adapter = WVMaxNativeAdapter::initWithMaxNative(ad, loader_, adView);
    if (auto delegate = this->delegate()) delegate->nativeObjectDidLoadAd(*this, WVNativeAd::initWithAdAdapter(adapter));
}

void WVMaxNative::didFailToLoadNativeAdForAdUnitIdentifier(const std::string&, const platform::Error& error) {
    const auto maxError = WVMaxADConfig::maxError(error);
    WVAdsDebugLog("Max native ad failed to load with error: %@", {maxError.localizedDescription});
    if (auto delegate = this->delegate()) delegate->nativeObjectDidFailToLoadAdWithError(*this, maxError);
}

std::shared_ptr<platform::max::MaxNativeAdView> WVMaxNative::createNativeAdView() {
    // A 375 x 300 template with 10-point margins. Full-width parts are 375 - 2 * 10 = 355 wide,
    // and the rows are 6 apart: the icon ends at 60 and the body starts at 66, the media runs from
    // 108 to 248, and the button from 254 to 290.
    auto view = std::make_shared<platform::max::MaxNativeAdView>(platform::Rect(0, 0, 375, 300));
    // Each part is tagged as it is added; the tags are the only link between these views and the
    // binder below.
    auto tagged = [&view](platform::ViewPtr part, int64_t tag) {
        part->setTag(tag);
        view->addSubview(part);
    };
    tagged(std::make_shared<platform::ImageView>(platform::Rect(10, 10, 50, 50)), WVMaxADConfig::kIconTag);
    tagged(std::make_shared<platform::Label>(platform::Rect(70, 10, 240, 20)), WVMaxADConfig::kTitleTag);
    tagged(std::make_shared<platform::Label>(platform::Rect(70, 34, 240, 16)), WVMaxADConfig::kAdvertiserTag);
    // The options and media parts are plain empty views that serve as containers for content the
    // SDK puts in.
    tagged(std::make_shared<platform::View>(platform::Rect(345, 10, 20, 20)), WVMaxADConfig::kOptionsTag);
    tagged(std::make_shared<platform::Label>(platform::Rect(10, 66, 355, 36)), WVMaxADConfig::kBodyTag);
    tagged(std::make_shared<platform::View>(platform::Rect(10, 108, 355, 140)), WVMaxADConfig::kMediaTag);
    tagged(std::make_shared<platform::Button>(platform::Rect(10, 254, 355, 36)), WVMaxADConfig::kCallToActionTag);
    // Every tag given to a part above has to be named here too; a part left out of the binder
    // would not be filled with the ad's content.
    platform::max::MaxNativeAdViewBinder binder;
    binder.titleLabelTag = WVMaxADConfig::kTitleTag;
    binder.advertiserLabelTag = WVMaxADConfig::kAdvertiserTag;
    binder.bodyLabelTag = WVMaxADConfig::kBodyTag;
    binder.callToActionButtonTag = WVMaxADConfig::kCallToActionTag;
    binder.iconImageViewTag = WVMaxADConfig::kIconTag;
    binder.mediaContentViewTag = WVMaxADConfig::kMediaTag;
    binder.optionsContentViewTag = WVMaxADConfig::kOptionsTag;
    // Has to follow the adding of all parts, because the binding looks them up by tag among the
    // view's subviews.
    view->bindViewsWithAdViewBinder(binder);
    return view;
}

WVMaxNativeAdapter::WVMaxNativeAdapter(std::shared_ptr<platform::max::MaxLoadedAd> ad,
                                       std::shared_ptr<platform::max::MaxNativeAdLoader> loader,
                                       std::shared_ptr<platform::max::MaxNativeAdView> adView)
    : ad_(std::move(ad)), loader_(std::move(loader)), nativeAdView_(std::move(adView)) {
    const auto native = ad_ ? ad_->nativeAd() : nullptr;
    // Without a native ad the adapter still exists, but with empty properties.
    if (!native) return;
    auto put = [this](const char* key, const std::string& text) {
        // An empty text leaves its key out, so readers can take a missing key to mean that the ad
        // has no such text.
        if (!text.empty()) properties_[key] = platform::Value(text);
    };
    put(WVNativeAdKeys::kTitle, native->title);
    // Only an icon that already carries its image is listed; nothing is downloaded here.
    if (native->icon && native->icon->image()) properties_[WVNativeAdKeys::kIconImage] = native->icon->image();
    put(WVNativeAdKeys::kText, native->body);
    put(WVNativeAdKeys::kCallToActionText, native->callToAction);
}

std::shared_ptr<WVMaxNativeAdapter> WVMaxNativeAdapter::initWithMaxNative(
    std::shared_ptr<platform::max::MaxLoadedAd> ad, std::shared_ptr<platform::max::MaxNativeAdLoader> loader,
    std::shared_ptr<platform::max::MaxNativeAdView> adView) {
    auto adapter = std::make_shared<WVMaxNativeAdapter>(std::move(ad), std::move(loader), std::move(adView));
    if (adapter->loader_) {
        // Done here and not in the constructor, since a shared pointer to the adapter exists only
        // after make_shared. It replaces WVMaxNative as the delegate, so clicks from now on reach
        // the adapter.
        adapter->loader_->setNativeAdDelegate(std::static_pointer_cast<platform::max::MaxNativeAdDelegate>(adapter));
        adapter->loader_->setRevenueDelegate(std::static_pointer_cast<platform::max::MaxAdRevenueDelegate>(adapter));
    }
    return adapter;
}

bool WVMaxNativeAdapter::preloadAdsViewComponent(const platform::ViewPtr& view) {
    // A null view, or one that is no WVNativeAdRendering, gives null here, and the frame is then
    // never read. A ratio of 0 or less is skipped as well, which rules out a division by zero. For
    // example, a view 320 wide with a ratio of 1.6 gets a media height of 320 / 1.6 = 200.
    auto* rendering = dynamic_cast<WVNativeAdRendering*>(view.get());
    const auto native = ad_ ? ad_->nativeAd() : nullptr;
    // The ratio is the media's width over its height.
    if (rendering && rendering->nativeMainImageView() && native && native->mediaContentAspectRatio > 0)
        setMediaViewHeight(view->frame().size.width / native->mediaContentAspectRatio);
    // YES in every case: without a usable ratio the media height just stays as it was.
    return true;
}

bool WVMaxNativeAdapter::renderAdsInView(const platform::ViewPtr& view) {
    // Checked before anything is touched, so a NO leaves the card unchanged.
    if (!view || !nativeAdView_) return false;
    view->addSubview(nativeAdView_);
    // Filling the superview needs one, so this has to come after addSubview.
    gad_fillSuperview(*nativeAdView_);
    // The network's view covers the whole card, so it goes to the back to keep the card's own
    // views on top.
    view->sendSubviewToBack(nativeAdView_.get());
    return true;
}

void WVMaxNativeAdapter::didClickNativeAd(platform::max::MaxLoadedAd&) {
    WVAdsDebugLog("Max native did click");
    if (auto delegate = this->delegate()) delegate->nativeAdDidClick(*this);
}

// ---- Rewarded ----

void WVMaxRewardedVideo::requestRewardedVideoWithLoaderInfo(const platform::Dict& info) {
    const auto* unit = maxUnitOf(info);
    // Keeps a missing unit apart from a present one until the step runs. The unit is checked only
    // there, so when the SDK key is missing too, the start-up failure is the one reported.
    const std::optional<std::string> unitId = unit ? std::optional<std::string>(*unit) : std::nullopt;
    auto fail = [](WVMaxRewardedVideo& self, const platform::Error& error) {
        if (auto delegate = self.delegate()) delegate->rewardedVideoDidFailToLoadAdForLoader(self, error);
    };
    WVMaxADConfig::runWhenStarted(
        stepOf(*this,
               [unitId](WVMaxRewardedVideo& self) {
                   if (!unitId) {
                       self.failToLoadWithoutUnit(kMaxRewardedDomain);
                       return;
                   }
                   // The SDK hands out one shared rewarded ad per unit instead of a new one per
                   // request, so setting the delegate redirects the events of that shared object
                   // to this adapter.
                   self.rewardedAd_ = platform::max::MaxAd::sharedRewardedAd(*unitId);
                   self.rewardedAd_->setDelegate(platform::sharedFrom(&self));
                   self.rewardedAd_->loadAd();
               }),
        failureOf(*this, fail));
}

void WVMaxRewardedVideo::presentRewardedVideoFromViewController(const platform::ViewControllerPtr&) {
    if (hasAdAvailable()) {
        rewardedAd_->showAd();
        return;
    }
    // This method returns nothing, so the caller learns that no ad was available only through the
    // failure reported here.
    failToPlayWithoutAd(kMaxRewardedDomain);
}

void WVMaxRewardedVideo::didLoadAd(platform::max::MaxAd&) {
    WVAdsDebugLog("Max rewarded did load");
    if (auto delegate = this->delegate()) delegate->rewardedVideoDidLoadAdForLoader(*this);
}

void WVMaxRewardedVideo::didFailToLoadAdForAdUnitIdentifier(platform::max::MaxAd&, const std::string&,
                                                            const platform::Error& error) {
    const auto maxError = WVMaxADConfig::maxError(error);
    WVAdsDebugLog("Max rewarded failed to load with error: %@", {maxError.localizedDescription});
    if (auto delegate = this->delegate()) delegate->rewardedVideoDidFailToLoadAdForLoader(*this, maxError);
}

void WVMaxRewardedVideo::didDisplayAd(platform::max::MaxAd&) {
    // One delegate is used for the whole sequence of will appear, did appear and impression,
    // although the SDK sends only this one callback.
    auto delegate = this->delegate();
    WVAdsDebugLog("Max rewarded will present");
    if (delegate) delegate->rewardedVideoWillAppearForLoader(*this);
    WVAdsDebugLog("Max rewarded did present");
    if (delegate) {
        delegate->rewardedVideoDidAppearForLoader(*this);
        delegate->trackImpression();
    }
}

void WVMaxRewardedVideo::didFailToDisplayAd(platform::max::MaxAd&, const platform::Error& error) {
    WVAdsDebugLog("Max rewarded failed to display: %@", {error.localizedDescription});
}

void WVMaxRewardedVideo::didClickAd(platform::max::MaxAd&) {
    WVAdsDebugLog("Max rewarded Receive Tap");
    if (auto delegate = this->delegate()) {
        delegate->rewardedVideoDidReceiveTapEventForLoader(*this);
        delegate->trackClick();
    }
}

void WVMaxRewardedVideo::didRewardUserForAd(platform::max::MaxAd&, const platform::AdReward&) {
    WVAdsDebugLog("Max rewarded ad should reward user");
    // The reward object from the SDK is not read: whatever amount it names, the user is given one
    // unit.
    rewardOneUnit();
}

void WVMaxRewardedVideo::didHideAd(platform::max::MaxAd&) {
    // Read once for both events, so that a manager which lets go of the adapter on the first still
    // gets the second.
    auto delegate = this->delegate();
    WVAdsDebugLog("Max rewarded will dismiss");
    if (delegate) delegate->rewardedVideoWillDisappearForLoader(*this);
    WVAdsDebugLog("Max rewarded did dismiss");
    if (delegate) delegate->rewardedVideoDidDisappearForLoader(*this);
}

// Makes the adapters creatable by name, as WVInterstitalAdManager::requestEntry does through
// ClassRegistry, so this has to run before the first request. The strings must match the class
// names used for those lookups exactly. WVMaxNativeAdapter is left out because it is built
// directly around a loaded ad.
void registerWVMaxClasses() {
    auto& registry = platform::ClassRegistry::shared();
    registry.add<WVMaxADConfig>("WVMaxADConfig");
    registry.add<WVMaxAppOpen>("WVMaxAppOpen");
    registry.add<WVMaxBanner>("WVMaxBanner");
    registry.add<WVMaxInterstital>("WVMaxInterstital");
    registry.add<WVMaxNative>("WVMaxNative");
    registry.add<WVMaxRewardedVideo>("WVMaxRewardedVideo");
}
