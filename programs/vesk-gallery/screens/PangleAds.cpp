// The network's views with loaded simulated ads: its two banner sizes, and a native card built as an app
// builds one, with the related view's media view (a video) and ad-choices badge, registered for its clicks.
#include "platform/graphics/Font.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/NativeAd.h"
#include "platform/services/pangle/PangleAds.h"
#include "platform/services/pangle/PangleNativeAd.h"
#include "platform/ui/Label.h"
#include "programs/vesk-gallery/GalleryScreens.h"

namespace {

using namespace platform;
using namespace platform::pangle;

// The screen keeps the ads its views show.
class PangleAdsScreen : public View {
public:
    using View::View;
    std::vector<std::shared_ptr<PangleBannerAd>> banners;
    std::shared_ptr<PangleNativeAd> native;
    std::shared_ptr<PangleNativeAdRelatedView> related;
};

// A banner of the size, loaded at once from a script that answers inside the load.
std::shared_ptr<PangleBannerAd> loadBanner(const std::string& slot, AdSize size) {
    AdScript script;
    script.synchronous = true;
    // Set before the load below, so that the request finds its script.
    AdNetwork::shared().setScript(slot, script);
    // The callback writes to this local by reference, which works because the script answers
    // before loadAdWithSlotID returns. A script that answered later would write after the function
    // had ended. The result stays null if no ad is handed over, so callers test it.
    std::shared_ptr<PangleBannerAd> banner;
    PangleBannerAd::loadAdWithSlotID(slot, PangleBannerRequest::requestWithBannerSize(size),
                                     [&](std::shared_ptr<PangleBannerAd> ad, const std::optional<Error>&) { banner = ad; });
    return banner;
}

std::shared_ptr<Label> colouredLabel(const std::string& text, double size, uint32_t rgb, Rect frame) {
    auto l = std::make_shared<Label>(frame);
    l->setText(text);
    l->setFont(Font::systemFontOfSize(size));
    l->setTextColor(Color::fromRGB24(rgb));
    return l;
}

ViewPtr buildPangleAds(Size size) {
    auto root = std::make_shared<PangleAdsScreen>(Rect{{0, 0}, size});
    root->setBackgroundColor(Color::fromRGB24(0xF2F2F4));
    // Centres a column 320 wide: a screen of 375 gives 27.5. A narrower screen is held at 0
    // instead of starting off its left edge.
    double x = std::max(0.0, (size.width - 320) / 2);

    if (auto small = loadBanner("gallery-pangle-banner", kPangleBannerSize320x50)) {
        small->bannerView()->setFrame(Rect(x, 16, 320, 50));
        root->addSubview(small->bannerView());
        // The screen holds the ad as well as its view, as the local pointer ends with this block.
        root->banners.push_back(small);
    }

    // Unlike the banners' scripts, this one goes straight into the NativeAd constructor and is not
    // set on the shared network.
    AdScript script;
    script.nativeAssets.headline = "Strength coach";
    script.nativeAssets.body = "Plan every set, log every lift.";
    script.nativeAssets.callToAction = "Install";
    script.nativeAssets.hasVideoContent = true;
    root->native = std::make_shared<PangleNativeAd>(
        std::make_shared<NativeAd>("gallery-pangle-native", NativeAdOptions{}, script));
    const auto& data = root->native->data();
    // The card runs from 82 to 282, which leaves 16 below the small banner (ending at 66) and 16
    // above the large one (starting at 298).
    auto card = std::make_shared<View>(Rect(x, 82, 320, 200));
    card->setBackgroundColor(Color::whiteColor());
    auto icon = std::make_shared<View>(Rect(8, 8, 36, 36));
    icon->setBackgroundColor(Color::fromRGB24(0xC99A2E));
    auto title = colouredLabel(data.adTitle, 15, 0x202024, Rect(52, 8, 260, 18));
    auto text = colouredLabel(data.adDescription, 12, 0x606066, Rect(52, 28, 260, 16));
    // An empty holder for the network's media view, which is put in once the related view has been
    // given the ad.
    auto video = std::make_shared<View>(Rect(8, 52, 304, 112));
    auto button = colouredLabel(data.buttonText, 14, 0x007AFF, Rect(8, 172, 120, 20));
    auto choices = std::make_shared<View>(Rect(292, 172, 20, 20));
    // The labels are converted to ViewPtr because a braced list in a range-for needs one element
    // type.
    for (const auto& v : {icon, ViewPtr(title), ViewPtr(text), video, ViewPtr(button), choices}) card->addSubview(v);
    root->related = std::make_shared<PangleNativeAdRelatedView>();
    // The related view is given the ad before its media view and badge are placed in the card.
    root->related->refreshWithNativeAd(root->native);
    // Uses the holder's bounds, not its frame: the media view sits inside the holder, so it needs
    // the origin 0, 0 with the size 304 by 112. The frame's 8, 52 would shift it a second time.
    root->related->mediaView()->setFrame(video->bounds());
    video->addSubview(root->related->mediaView());
    choices->addSubview(root->related->adChoicesView());
    // The second argument lists the views registered for clicks. The choices holder is left out of
    // it, so the badge is not among them. A new clickable part of the card must be added here as
    // well as to the card.
    root->native->registerContainer(card, {title, text, button, icon, video});
    root->addSubview(card);

    if (auto large = loadBanner("gallery-pangle-banner-large", kPangleBannerSize300x250)) {
        // Centred on its own width of 300, not on x: a screen of 375 gives 37.5.
        large->bannerView()->setFrame(Rect(std::max(0.0, (size.width - 300) / 2), 298, 300, 250));
        root->addSubview(large->bannerView());
        root->banners.push_back(large);
    }
    return root;
}

}  // namespace

VESK_GALLERY_SCREEN("Pangle ads", buildPangleAds)
