// The fourth network's native ad in a card of the app's kind: its texts and the network's media view, the card
// registered with the loaded simulated ad (a tap is the ad's click).
#include "platform/graphics/Font.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/mytarget/MyTargetNativeAd.h"
#include "platform/ui/Label.h"
#include "programs/vesk-gallery/GalleryScreens.h"

namespace {

using namespace platform;
using namespace platform::mytarget;

// Builds a screen whose card is made by the ad's own load callback. The builder scripts the
// network to answer synchronously and calls load on the ad, and the callback lays out the texts
// and media view before load returns. The returned screen thus already has its card. The screen is
// both the delegate and the holder of the ad.
std::shared_ptr<Label> cardLabel(const Rect& frame, double size, Color color, const std::string& text) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(Font::systemFontOfSize(size));
    label->setTextColor(color);
    label->setText(text);
    return label;
}

// The screen keeps the ad its card shows.
class MyTargetAdScreen : public View, public MyTargetNativeAdDelegate {
public:
    using View::View;
    std::shared_ptr<MyTargetNativeAd> ad;
    void onLoadWithNativePromoBanner(const std::shared_ptr<MyTargetNativePromoBanner>& banner,
                                     MyTargetNativeAd& native) override {
        double width = bounds().width() - 32;
        // The media keeps the image's proportions: at width 343, a 1200 by 628 image gives 343 *
        // 628 / 1200, about 179.5. Without an image the height is 0 and the texts close up.
        double mediaHeight = banner->image ? width * banner->image->height / banner->image->width : 0;
        auto card = std::make_shared<View>(Rect(16, 24, width, 104 + mediaHeight));
        card->setBackgroundColor(Color::whiteColor());
        card->addSubview(cardLabel(Rect(12, 10, width - 24, 20), 15, Color::fromRGB24(0x202024), banner->title));
        card->addSubview(
            cardLabel(Rect(12, 34, width - 24, 18), 12, Color::fromRGB24(0x606066), banner->descriptionText));
        auto media = MyTargetNativeViewsFactory::createMediaAdView();
        media->setFrame(Rect(0, 60, width, mediaHeight));
        card->addSubview(media);
        card->addSubview(
            cardLabel(Rect(12, 72 + mediaHeight, width - 24, 20), 14, Color::fromRGB24(0x007AFF), banner->ctaText));
        addSubview(card);
        // Registered last, once the texts and media view are inside the card.
        native.registerView(card, nullptr);
    }
};

ViewPtr buildMyTargetAds(Size size) {
    auto root = std::make_shared<MyTargetAdScreen>(Rect{{0, 0}, size});
    root->setBackgroundColor(Color::fromRGB24(0xF2F2F4));
    AdScript at_once;
    at_once.synchronous = true;
    // The script is keyed by the ad's number as text and must be set before load asks for an
    // answer.
    AdNetwork::shared().setScript("4242", at_once);
    root->ad = std::make_shared<MyTargetNativeAd>(4242);
    // The delegate has to be in place before load, which answers during the call.
    root->ad->setDelegate(std::static_pointer_cast<MyTargetAdScreen>(root));
    root->ad->load();
    return root;
}

}  // namespace

VESK_GALLERY_SCREEN("MyTarget native ad", buildMyTargetAds)
