// Marquee label: a long name scrolling leftward, one scrolling rightward (as in right-to-left languages),
// and a short one that fits and stands still; the first on a rounded band.
#include "platform/ui/Label.h"
#include "platform/ui/MarqueeLabel.h"
#include "programs/vesk-gallery/GalleryScreens.h"

namespace {

using namespace platform;

ViewPtr buildMarqueeLabel(Size size) {
    auto root = std::make_shared<View>(Rect{{0, 0}, size});
    root->setBackgroundColor(Color::fromHex("#F2F2F4").value());
    struct Row {
        const char* caption;
        const char* text;
        MarqueeScrollDirection direction;
    };
    const Row rows[] = {
        {"Leftward", "Barbell bench press with a long pause at the chest", MarqueeScrollDirection::Left},
        {"Rightward", "Romanian deadlift standing on a deficit platform", MarqueeScrollDirection::Right},
        {"Fits: still", "Squat", MarqueeScrollDirection::Left},
    };
    double y = 20;
    for (const auto& row : rows) {
        auto caption = std::make_shared<Label>(Rect(16, y, size.width - 32, 16));
        caption->setText(row.caption);
        caption->setFont(Font::systemFontOfSize(12));
        caption->setTextColor(Color::fromHex("#555560").value());
        root->addSubview(caption);
        auto band = std::make_shared<View>(Rect(16, y + 20, 220, 36));
        band->setBackgroundColor(Color::fromHex("#2DBE6C").value());
        if (&row == &rows[0]) band->layer().setCornerRadius(10);  // the fade keeps to a rounded band too
        root->addSubview(band);
        auto marquee = std::make_shared<MarqueeLabel>(Rect(12, 8, 196, 20));
        marquee->setFont(Font::boldSystemFontOfSize(14));
        marquee->setTextColor(Color::whiteColor());
        marquee->setScrollDirection(row.direction);
        if (row.direction == MarqueeScrollDirection::Right) marquee->setTextAlignment(TextAlignment::Right);
        marquee->setText(row.text);
        marquee->observeApplicationNotifications();
        band->addSubview(marquee);
        y += 80;
    }
    return root;
}

}  // namespace

VESK_GALLERY_SCREEN("Marquee label", buildMarqueeLabel)
