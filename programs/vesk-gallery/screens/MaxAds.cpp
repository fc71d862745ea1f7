// The fifth network's banner view and its SDK-rendered native ad view, each with a loaded simulated ad.
#include "platform/services/AdNetwork.h"
#include "platform/services/max/MaxAdView.h"
#include "platform/services/max/MaxNativeAd.h"
#include "programs/vesk-gallery/GalleryScreens.h"

namespace {

using namespace platform;
using namespace platform::max;

// The screen keeps the loader whose ad it shows.
class MaxAdsScreen : public View, public MaxNativeAdDelegate {
public:
    using View::View;
    std::shared_ptr<MaxNativeAdLoader> loader;
    // Reached from inside loadAd here, because the script answers synchronously. The frame takes
    // its width from the screen's bounds, which are set at construction, and starts 24 below the
    // banner's end at 74.
    void didLoadNativeAd(const std::shared_ptr<MaxNativeAdView>& adView, const std::shared_ptr<MaxLoadedAd>&) override {
        adView->setFrame(Rect(16, 98, bounds().width() - 32, 280));
        addSubview(adView);
    }
};

ViewPtr buildMaxAds(Size size) {
    auto root = std::make_shared<MaxAdsScreen>(Rect{{0, 0}, size});
    root->setBackgroundColor(Color::fromRGB24(0xF2F2F4));
    AdScript at_once;
    at_once.synchronous = true;
    // Scripts are stored by placement name, so these names must match the ones given to the views
    // below, and they must be set before loading starts.
    AdNetwork::shared().setScript("gallery-max-banner", at_once);
    AdNetwork::shared().setScript("gallery-max-native", at_once);
    auto banner = std::make_shared<MaxAdView>("gallery-max-banner", Rect(0, 24, size.width, 50));
    root->addSubview(banner);
    banner->loadAd();
    root->loader = std::make_shared<MaxNativeAdLoader>("gallery-max-native");
    // The delegate has to be in place before loadAd: the answer arrives during that call, and the
    // ad view is added only in the callback.
    root->loader->setNativeAdDelegate(std::static_pointer_cast<MaxAdsScreen>(root));
    root->loader->loadAd();
    return root;
}

}  // namespace

VESK_GALLERY_SCREEN("Max banner and native ad", buildMaxAds)
