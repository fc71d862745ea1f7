// The sixth network's views with loaded simulated ads: its banner, and a native card as the app builds one
// (title, description, the network's primary view, call to action), where a tap anywhere reports the click
// and opens the landing page.
#include "platform/graphics/Font.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/inmobi/InMobiBanner.h"
#include "platform/services/inmobi/InMobiNative.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "programs/vesk-gallery/GalleryScreens.h"

namespace {

using namespace platform;
using namespace platform::inmobi;

constexpr int64_t kBannerPlacement = 1500000001;
constexpr int64_t kNativePlacement = 1500000002;

// The screen keeps the native ad its card shows.
class InMobiAdsScreen : public View {
public:
    using View::View;
    std::shared_ptr<InMobiNative> native;
};

std::shared_ptr<Label> makeLabel(const std::string& text, double size, Color color, Rect frame) {
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setFont(Font::systemFontOfSize(size));
    label->setTextColor(color);
    label->setNumberOfLines(2);
    return label;
}

ViewPtr buildInMobiAds(Size size) {
    // Answered inside the load call, so the screen shows its ads at once.
    AdScript script;
    script.synchronous = true;
    script.nativeAssets.headline = "Stronger in twelve weeks";
    script.nativeAssets.body = "A plan that grows with every workout you log.";
    script.nativeAssets.callToAction = "Install";
    AdNetwork::shared().setScript(std::to_string(kBannerPlacement), script);
    AdNetwork::shared().setScript(std::to_string(kNativePlacement), script);

    auto root = std::make_shared<InMobiAdsScreen>(Rect{{0, 0}, size});
    root->setBackgroundColor(Color::fromRGB24(0xF2F2F4));
    auto banner = std::make_shared<InMobiBanner>(Rect((size.width - 320) / 2, 24, 320, 50), kBannerPlacement);
    banner->load();
    root->addSubview(banner);

    root->native = std::make_shared<InMobiNative>(kNativePlacement);
    root->native->load();
    double width = size.width - 32;
    auto card = std::make_shared<View>(Rect(16, 98, width, 0));
    card->setBackgroundColor(Color::whiteColor());
    card->setAccessibilityIdentifier("gallery.inmobi.native");
    card->addSubview(makeLabel(root->native->adTitle(), 15, Color::fromRGB24(0x202024), Rect(12, 10, width - 24, 20)));
    card->addSubview(
        makeLabel(root->native->adDescription(), 12, Color::fromRGB24(0x606066), Rect(12, 32, width - 24, 32)));
    double y = 70;
    if (auto primary = root->native->primaryViewOfWidth(width)) {
        primary->setFrame(Rect(0, y, width, primary->frame().height()));
        card->addSubview(primary);
        y += primary->frame().height();
    }
    card->addSubview(
        makeLabel(root->native->adCtaText(), 14, Color::fromRGB24(0x007AFF), Rect(12, y + 8, width - 24, 20)));
    card->setFrame(Rect(16, 98, width, y + 36));
    auto tap = std::make_shared<TapGestureRecognizer>();
    tap->addTarget(root->native, &InMobiNative::reportAdClickAndOpenLandingPage);
    card->addGestureRecognizer(tap);
    root->addSubview(card);
    return root;
}

}  // namespace

VESK_GALLERY_SCREEN("InMobi ads", buildInMobiAds)
