// Circular progress: rings at several fractions, and one that a button moves on, animated.
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/Label.h"
#include "programs/vesk-gallery/GalleryScreens.h"

namespace {

using namespace platform;

ViewPtr buildCircularProgress(Size size) {
    auto root = std::make_shared<View>(Rect{{0, 0}, size});
    root->setBackgroundColor(Color::fromHex("#F2F2F4").value());
    const double fractions[] = {0, 0.25, 0.6, 1};
    // Four equal columns, each with a 60-point ring in its middle. At a width of 390 a column is
    // 97.5 and the ring starts 18.75 into it.
    double column = size.width / 4;
    for (int i = 0; i < 4; ++i) {
        auto ring = std::make_shared<CircularProgressView>(Rect(column * i + (column - 60) / 2, 24, 60, 60));
        ring->setTrackColor(Color::fromHex("#DADCE3").value());
        ring->setProgressColor(Color::fromHex("#3A4BDB").value());
        ring->setProgress(fractions[i]);
        root->addSubview(ring);
        auto caption = std::make_shared<Label>(Rect(column * i, 92, column, 16));
        // The cast cuts off and does not round. The fractions used here come out whole (0.25 gives
        // 25), but one such as 0.29 would show 28%.
        caption->setText(std::to_string(static_cast<int>(fractions[i] * 100)) + "%");
        caption->setFont(Font::systemFontOfSize(12));
        caption->setTextAlignment(TextAlignment::Center);
        root->addSubview(caption);
    }

    auto big = std::make_shared<CircularProgressView>(Rect((size.width - 120) / 2, 140, 120, 120));
    big->setTrackColor(Color::fromHex("#E5E5EA").value());
    big->setProgressColor(Color::fromHex("#34C759").value());
    big->setProgress(0.4);
    root->addSubview(big);
    auto step = Button::buttonWithType(ButtonType::System);
    step->setFrame(Rect(16, 276, size.width - 32, 44));
    step->setTitle("Add 15%, animated", kControlStateNormal);
    step->setAccessibilityIdentifier("gallery.progress.step");
    // The handler holds the ring weakly, so the button does not keep it alive and a tap after it
    // is gone does nothing.
    std::weak_ptr<CircularProgressView> weak = big;
    step->addTarget(
        [weak](Control&, const Event*) {
            // Each tap builds on the ring's current progress: from 0.4 it goes to about 0.55, 0.7,
            // 0.85 and 1, and then back to 0. The test is for 1 or more because steps from 0 do
            // not land on 1: 0.9 is followed by 1.05.
            if (auto ring = weak.lock()) ring->setProgress(ring->progress() >= 1 ? 0 : ring->progress() + 0.15, true);
        },
        kControlEventTouchUpInside);
    root->addSubview(step);
    return root;
}

}  // namespace

VESK_GALLERY_SCREEN("Circular progress", buildCircularProgress)
