#pragma once
// One banner for one placement: loadBannerWithKey walks the placement's banner waterfall and keeps the loaded
// banner as the only subview of its container (contentView, tag 20161026), which the placement puts on
// screen; "banner_ads_ready" tells it. Entries naming a native format (containing "-n", or "vk") load through
// a WVNativeAdManager into the card class (RBBannerView unless set); the others through a WVBaseBanner
// adapter of the screen width by 50 (or the adaptive size).
//
// With "banner_auto_request_switch" 1 the manager has a refresh timer (WVTimer, every
// "banner_auto_request_interval" seconds) that is paused in the background and, on return, resumed or kept
// paused by needAutomaticallyRefreshingContents. A refresh while a walk runs is ignored; a failed refresh
// keeps the banner on display. The native manager of the banner on display stays until a new banner replaces
// it, since it is that banner's adapter delegate.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ads/WVBaseBanner.h"
#include "platform/foundation/Mutex.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/View.h"

class WVNativeAdManager;
class WVTimer;

class WVBannerAdManager : public platform::Object, public WVBannerDelegate {
public:
    static constexpr int64_t kContentViewTag = 20161026;
    static constexpr const char* kDefaultPlacementKey = "allbanner";
    static constexpr const char* kDefaultCardClass = "RBBannerView";
    static constexpr const char* kReadyNotification = "banner_ads_ready";
    // The class name the first network's in-app store sheet has; nothing is presented from it.
    static constexpr const char* kStoreSheetClassName = "MetaStoreSheetViewController";

    // A new manager, with its timer and life-cycle observers when refreshing is switched on.
    static std::shared_ptr<WVBannerAdManager> bannerAdManager();
    ~WVBannerAdManager() override;
    std::string className() const override { return "WVBannerAdManager"; }

    // Starts a walk unless one runs; the first key given stays for the manager's life.
    void loadBannerWithKey(std::optional<std::string> key);
    // Loaded banners of this size go to the block instead of the container.
    void loadAdaptiveBannerWithKey(std::optional<std::string> key, platform::Size size,
                                   std::function<void(const platform::ViewPtr&)> complete);
    void setNeedAutomaticallyRefreshingContents(bool refresh);
    bool needAutomaticallyRefreshingContents() const { return needAutomaticallyRefreshingContents_; }

    void scheduleRefreshTimer();
    void refreshTimer();
    void pauseRefreshTimer();
    void startAutomaticallyRefreshing();

    // The top-most controller, kept below the store sheet.
    static platform::ViewControllerPtr topMostController();
    platform::ViewControllerPtr viewControllerForPresentingModalView() override { return topMostController(); }

    void didLoadBannerAd(const platform::ViewPtr& view);
    void bannerObjectDidLoadAd(WVBaseBanner& adapter, const platform::ViewPtr& view) override;
    void bannerObjectDidFailToLoadAdWithError(WVBaseBanner& adapter, const platform::Error& error) override;
    // A tap on the banner on display (or one still loading): one ad click.
    void bannerObjectWillBeginAction(WVBaseBanner& adapter) override;

    const std::optional<std::string>& adKey() const { return adKey_; }
    int64_t priceTag() const { return priceTag_; }
    const std::vector<std::string>& bannerOrderArr() const { return bannerOrderArr_; }
    bool inLoading() const { return inLoading_; }
    bool isBannerReady() const { return isBannerReady_; }
    const platform::ViewPtr& contentView() const { return contentView_; }
    const std::optional<std::string>& bannerViewClassName() const { return bannerViewClassName_; }
    void setBannerViewClassName(std::optional<std::string> name) { bannerViewClassName_ = std::move(name); }
    const std::shared_ptr<WVBaseBanner>& bannerLoader() const { return bannerLoader_; }
    const std::shared_ptr<WVNativeAdManager>& nativeBannerLoader() const { return nativeBannerLoader_; }
    // The native manager of the native banner on display, kept while it shows.
    const std::shared_ptr<WVNativeAdManager>& displayedNativeLoader() const { return displayedNativeLoader_; }
    const std::shared_ptr<WVTimer>& timer() const { return timer_; }
    platform::Size adaptiveInitSize() const { return adaptiveInitSize_; }

    WVBannerAdManager() = default;

private:
    void loadBanner();
    // A card of the native manager: it becomes the banner on display.
    void didLoadNativeBanner(const std::shared_ptr<WVNativeAdManager>& loader, const platform::ViewPtr& card);

    platform::RecursiveMutex lock_;
    std::optional<std::string> adKey_;
    int64_t priceTag_ = 0;
    std::vector<std::string> bannerOrderArr_;
    bool inLoading_ = false;
    bool needAutomaticallyRefreshingContents_ = false;
    bool isBannerReady_ = false;
    platform::ViewPtr contentView_;
    std::optional<std::string> bannerViewClassName_;
    std::shared_ptr<WVBaseBanner> bannerLoader_;
    std::shared_ptr<WVNativeAdManager> nativeBannerLoader_;
    std::shared_ptr<WVNativeAdManager> displayedNativeLoader_;
    // The classic adapter of the banner on display.
    std::shared_ptr<WVBaseBanner> displayedBannerLoader_;
    std::shared_ptr<WVTimer> timer_;
    std::function<void(const platform::ViewPtr&)> adaptiveComplete_;
    platform::Size adaptiveInitSize_;
    std::vector<platform::NotificationToken> observers_;
};
