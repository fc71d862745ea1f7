// The simulated network's ads as the desktop shows them: a banner card and a native card, and a full-screen
// rewarded ad with its close button (shown here in place, not in a window of its own).
#include "platform/services/AdCardView.h"
#include "platform/services/BannerAd.h"
#include "platform/services/FullScreenAd.h"
#include "platform/services/FullScreenAdView.h"
#include "platform/services/NativeAd.h"
#include "programs/vesk-gallery/GalleryScreens.h"

namespace {

using namespace platform;

// The screen keeps the ads its cards show.
class AdCardsScreen : public View {
public:
    using View::View;
    std::shared_ptr<BannerAd> banner;
    std::shared_ptr<NativeAd> native;
};

ViewPtr buildCards(Size size) {
    auto root = std::make_shared<AdCardsScreen>(Rect{{0, 0}, size});
    root->setBackgroundColor(Color::fromRGB24(0xF2F2F4));
    root->banner = std::make_shared<BannerAd>();
    root->banner->setAdUnitID("gallery-banner");
    auto banner = std::make_shared<AdCardView>(Rect(0, 24, size.width, 50));
    banner->setBannerAd(root->banner);
    root->addSubview(banner);
    root->native = std::make_shared<NativeAd>("gallery-native", NativeAdOptions{}, AdScript{});
    auto native = std::make_shared<AdCardView>(Rect(16, 98, size.width - 32, 100));
    native->setNativeAd(root->native);
    root->addSubview(native);
    return root;
}

ViewPtr buildFullScreen(Size size) {
    auto ad = std::make_shared<FullScreenAd>(AdFormat::Rewarded, "gallery-rewarded", AdScript{});
    auto view = std::make_shared<FullScreenAdView>(Rect{{0, 0}, size}, ad->label(), "Reward: 1 coins", nullptr, nullptr);
    view->setAccessibilityIdentifier("gallery.screen.full-screen-ad");
    return view;
}

}  // namespace

VESK_GALLERY_SCREEN("Ad cards", buildCards)
VESK_GALLERY_SCREEN("Full-screen ad", buildFullScreen)
