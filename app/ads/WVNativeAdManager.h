#pragma once
// One native ad for one card slot: genNativeKey walks the placement's native waterfall one entry at a time,
// lets the entry's native loader fetch an ad, skips an ad whose title repeats the last one shown (when the
// promotion setting "native_ad_remove_duplicates" is 1 and at least two entries remain after it), renders
// the ad into a card of the named class and hands the card to the completion. genNativeBannerKey loads one
// native-banner entry for the banner manager.
//
// Each start restarts the walk; there is no lock. A used-up walk calls only noAdsCompleteBlock. A card class
// that names no class gives the completion a missing card. The manager stays the rendered ad's adapter
// delegate, so its owner keeps it as long as the card is on screen.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ads/WVBaseNative.h"
#include "app/ads/WVNativeAdapter.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

class WVNativeAd;

class WVNativeAdManager : public platform::Object, public WVBaseNativeDelegate, public WVNativeAdapterDelegate {
public:
    using CompleteBlock = std::function<void(const platform::ViewPtr& card)>;

    static std::shared_ptr<WVNativeAdManager> make() { return std::make_shared<WVNativeAdManager>(); }
    ~WVNativeAdManager() override;
    std::string className() const override { return "WVNativeAdManager"; }

    // A native walk with a main image.
    void genNativeKey(std::optional<std::string> placementKey, double cardWidth,
                      const platform::ViewControllerPtr& rootViewController, const std::string& renderingViewClass,
                      CompleteBlock complete);
    void genNativeKey(std::optional<std::string> placementKey, double cardWidth,
                      const platform::ViewControllerPtr& rootViewController, const std::string& renderingViewClass,
                      bool haveMainImage, CompleteBlock complete);
    // A native-banner walk over the one entry.
    void genNativeBannerKey(std::optional<std::string> placementKey, const std::string& bannerOrderType,
                            double cardWidth, const platform::ViewControllerPtr& rootViewController,
                            const std::string& renderingViewClass, CompleteBlock complete);
    void loadNativeAd();
    void loadNativeBannerAd();
    // Renders the adapter's ad into a new card of the card class; null without adapter or card class.
    platform::ViewPtr retrieveViewWithAdapter(const std::shared_ptr<WVNativeAdapter>& adapter);

    const std::optional<std::string>& adKey() const { return adKey_; }
    int64_t priceTag() const { return priceTag_; }
    const std::vector<std::string>& nativeToggleArr() const { return nativeToggleArr_; }
    double cardWidth() const { return cardWidth_; }
    bool bannerLoader() const { return bannerLoader_; }
    bool haveMainImg() const { return haveMainImg_; }
    const std::optional<std::vector<std::string>>& nativeOrderArr() const { return nativeOrderArr_; }
    void setNativeOrderArr(std::optional<std::vector<std::string>> list) { nativeOrderArr_ = std::move(list); }
    void setCompleteBlock(CompleteBlock block) { completeBlock_ = std::move(block); }
    void setNoAdsCompleteBlock(std::function<void()> block) { noAdsCompleteBlock_ = std::move(block); }
    // 1 a modal view will be presented, 2 it was dismissed, 3 the user leaves the app.
    void setClickLifecycleBlock(std::function<void(int64_t)> block) { clickLifecycleBlock_ = std::move(block); }
    const platform::ViewPtr& adView() const { return adView_; }
    const std::shared_ptr<WVNativeAdapter>& adapter() const { return adapter_; }
    // The card class's name when a class of that name exists.
    const std::optional<std::string>& renderingViewClass() const { return renderingViewClass_; }
    const std::shared_ptr<WVBaseNative>& adLoader() const { return adLoader_; }
    platform::ViewControllerPtr rootViewController() const { return rootViewController_.lock(); }
    int64_t removeDuplicates() const { return removeDuplicates_; }

    void nativeObjectDidLoadAd(WVBaseNative& loader, const std::shared_ptr<WVNativeAd>& ad) override;
    void nativeObjectDidFailToLoadAdWithError(WVBaseNative& loader, const platform::Error& error) override;

    platform::ViewControllerPtr viewControllerForPresentingModalView() override { return rootViewController(); }
    void nativeAdWillPresentModalForAdapter(WVNativeAdapter& adapter) override;
    void nativeAdDidDismissModalForAdapter(WVNativeAdapter& adapter) override;
    void nativeAdWillLeaveApplicationFromAdapter(WVNativeAdapter& adapter) override;
    void nativeAdDidClick(WVNativeAdapter& adapter) override;

private:
    void start(std::optional<std::string> placementKey, double cardWidth,
               const platform::ViewControllerPtr& rootViewController, const std::string& renderingViewClass,
               CompleteBlock complete);
    // One step of either walk: the unit type and the class type of its entries.
    void step(int64_t unitType, int64_t classType);
    void lifecycle(int64_t code) const;

    std::optional<std::string> adKey_;
    int64_t priceTag_ = 0;
    std::vector<std::string> nativeToggleArr_;
    double cardWidth_ = 0;
    bool bannerLoader_ = false;
    bool haveMainImg_ = true;
    std::optional<std::vector<std::string>> nativeOrderArr_;
    CompleteBlock completeBlock_;
    std::function<void()> noAdsCompleteBlock_;
    std::function<void(int64_t)> clickLifecycleBlock_;
    platform::ViewPtr adView_;
    std::shared_ptr<WVNativeAdapter> adapter_;
    std::optional<std::string> renderingViewClass_;
    std::shared_ptr<WVBaseNative> adLoader_;
    std::weak_ptr<platform::ViewController> rootViewController_;
    int64_t removeDuplicates_ = 0;
};
