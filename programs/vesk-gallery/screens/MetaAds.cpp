// The second network's views with loaded simulated ads: its banner view, a native card with the media, icon
// and ad-options views, and a native banner card (the ads answer at once here).
#include "platform/graphics/Font.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/meta/MetaAdView.h"
#include "platform/services/meta/MetaNativeAd.h"
#include "platform/ui/Label.h"
#include "programs/vesk-gallery/GalleryScreens.h"

namespace {

using namespace platform;
using namespace platform::meta;

// The screen keeps the ads its cards show.
class MetaAdsScreen : public View {
public:
    using View::View;
    std::shared_ptr<MetaNativeAd> native;
    std::shared_ptr<MetaNativeAd> nativeBanner;
};

// Stores the script under the ad's own placement before loading, so the ad is answered inside
// loadAd. Callers rely on that: they read the headline and other texts from the returned ad
// straight away to build its card.
std::shared_ptr<MetaNativeAd> loaded(std::shared_ptr<MetaNativeAd> ad) {
    AdScript script;
    script.synchronous = true;
    script.nativeAssets.socialContext = "Liked by 12 lifters";
    AdNetwork::shared().setScript(ad->placementID(), script);
    ad->loadAd();
    return ad;
}

std::shared_ptr<Label> adLabel(const std::string& text, double size, Rect frame) {
    auto l = std::make_shared<Label>(frame);
    l->setText(text);
    l->setFont(Font::systemFontOfSize(size));
    return l;
}

// A white card with the ad's icon, headline, a line under it and the call to action.
struct Card {
    // The parts a caller still needs once the card is built: the view to add to the screen, and
    // the icon and action to style or hand to the ad on registration.
    ViewPtr view;
    std::shared_ptr<AdIconView> icon;
    std::shared_ptr<Label> action;
};

// Builds the card but does not put it on a screen or register it; the caller adds what is special
// to its ad and then does both. The action's frame is in the card's coordinates.
Card adCard(const MetaNativeAd& ad, Rect frame, const std::string& subtitle, Rect actionFrame) {
    Card c{std::make_shared<View>(frame), std::make_shared<AdIconView>(Rect(10, 10, 40, 40)),
           adLabel(ad.callToAction(), 13, actionFrame)};
    c.view->setBackgroundColor(Color::whiteColor());
    c.view->layer().setBorderWidth(1);
    c.view->layer().setBorderColor(Color::fromRGB24(0xD0D0D6));
    c.view->addSubview(c.icon);
    // The texts start at 58, just right of the icon, which ends at 50. A card 358 wide gives them
    // 258.
    double textWidth = frame.width() - 100;
    c.view->addSubview(adLabel(ad.headline(), 14, Rect(58, 10, textWidth, 18)));
    c.view->addSubview(adLabel(subtitle, 11, Rect(58, 30, textWidth, 16)));
    c.action->setTextAlignment(TextAlignment::Center);
    c.action->setTextColor(Color::fromRGB24(0x2E7D6B));
    // Added after the texts, so it lies above them where their frames meet.
    c.view->addSubview(c.action);
    return c;
}

ViewPtr buildMetaAds(Size size) {
    auto root = std::make_shared<MetaAdsScreen>(Rect{{0, 0}, size});
    root->setBackgroundColor(Color::fromRGB24(0xF2F2F4));
    double width = size.width - 32;

    // The banner gets its own script, as the helper above takes native ads only; it too must be
    // set before loadAd.
    AdNetwork::shared().setScript("gallery-meta-banner", [] {
        AdScript s;
        s.synchronous = true;
        return s;
    }());
    auto banner = std::make_shared<AdView>("gallery-meta-banner", kAdSize320x50, nullptr);
    banner->setFrame(Rect((size.width - 320) / 2, 16, 320, 50));
    banner->loadAd();
    root->addSubview(banner);

    // Stored in the screen first, so the reference taken next stays valid and the ad lives on
    // after this function returns.
    root->native = loaded(makeNativeAd("gallery-meta-native"));
    const auto& ad = root->native;
    Card native = adCard(*ad, Rect(16, 82, width, 290), ad->advertiserName() + " · " + ad->socialContext(),
                       Rect(width - 90, 246, 80, 28));
    native.action->setTextColor(Color::whiteColor());
    native.action->setBackgroundColor(Color::fromRGB24(0x2E7D6B));
    // Fills the card's full width from 60 to 230, between the icon row and the body text at 238.
    auto media = std::make_shared<MediaView>(Rect(0, 60, width, 170));
    native.view->addSubview(media);
    native.view->addSubview(adLabel(ad->bodyText(), 12, Rect(10, 238, width - 110, 40)));
    auto options = std::make_shared<AdOptionsView>(ad);
    options->setShowsBackground(true);
    native.view->addSubview(options);
    options->placeInCorner(kCornerTopRight);
    // Comes after the card is put together: it ties the ad to the finished view and hands over the
    // media and icon views, which were created without content. The action is the sole entry in
    // the list of views passed along.
    ad->registerViewForInteraction(native.view, media, native.icon, nullptr, std::vector<ViewPtr>{native.action});
    root->addSubview(native.view);

    root->nativeBanner = loaded(makeNativeBannerAd("gallery-meta-native-banner"));
    const auto& small = root->nativeBanner;
    // Starts 16 below the first card, which ends at 82 + 290 = 372. At 60 high it has room for the
    // icon row alone, so there is no media or body text.
    Card nativeBanner = adCard(*small, Rect(16, 388, width, 60), small->advertiserName(), Rect(width - 90, 16, 70, 28));
    auto smallOptions = std::make_shared<AdOptionsView>(small);
    nativeBanner.view->addSubview(smallOptions);
    smallOptions->placeInCorner(kCornerBottomRight);
    // A native banner registers with its icon where the larger card passes a media view as well,
    // and without a list of views.
    small->registerViewForInteraction(nativeBanner.view, nativeBanner.icon, nullptr);
    root->addSubview(nativeBanner.view);
    return root;
}

}  // namespace

VESK_GALLERY_SCREEN("Meta ads", buildMetaAds)
