// Progress HUD: a spinner with a label and a detail text over a card, a text notice at an offset, and a
// button that shows a notice over the screen for two seconds.
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "programs/vesk-gallery/GalleryScreens.h"

namespace {

using namespace platform;

// Shows HUDs in two ways: a pair put up while the screen is built, each over its own card, and one
// made by a button's handler over the whole screen. A HUD is first attached to its host view by
// showHUDAddedTo and then configured through the pointer that call returns. The first two are
// given no hide call here, while the button's HUD is told to hide when it is shown.
ViewPtr sampleCard(const Rect& frame, const std::string& text) {
    auto view = std::make_shared<View>(frame);
    view->setBackgroundColor(Color::fromHex("#DDE3EA").value());
    view->layer().setCornerRadius(8);
    auto label = std::make_shared<Label>(Rect(12, 8, frame.width() - 24, 20));
    label->setText(text);
    label->setFont(Font::systemFontOfSize(13));
    view->addSubview(label);
    return view;
}

ViewPtr buildProgressHud(Size size) {
    auto root = std::make_shared<View>(Rect{{0, 0}, size});
    root->setBackgroundColor(Color::fromHex("#F2F2F4").value());
    double width = size.width - 32;

    auto spinnerCard = sampleCard(Rect(16, 16, width, 200), "Indeterminate, blocking");
    root->addSubview(spinnerCard);
    // The false asks for no animation, so the HUD is there without a transition when the screen is
    // first drawn.
    auto spinner = ProgressHud::showHUDAddedTo(spinnerCard, false);
    spinner->label()->setText("Loading");
    spinner->detailsLabel()->setText("Plans are being prepared");

    auto textCard = sampleCard(Rect(16, 232, width, 200), "Text only, margin 10, offset y 40");
    root->addSubview(textCard);
    auto notice = ProgressHud::showHUDAddedTo(textCard, false);
    notice->setMode(ProgressHudMode::Text);
    notice->label()->setText("Name already used");
    notice->setMargin(10);
    // Moves the notice 40 down from its usual place in the card.
    notice->setOffset(Point(0, 40));
    notice->bezelView()->layer().setCornerRadius(10);
    // Turned off so that the notice does not take touches meant for what lies under it. The
    // spinner above keeps its default.
    notice->setUserInteractionEnabled(false);

    auto show = Button::buttonWithType(ButtonType::System);
    show->setFrame(Rect(16, 448, width, 44));
    show->setTitle("Show a notice for 2 s", kControlStateNormal);
    show->setAccessibilityIdentifier("gallery.hud.show");
    // The button belongs to the screen and keeps this handler, so a strong pointer here would form
    // a cycle and the screen would never be freed.
    std::weak_ptr<View> weakRoot = root;
    show->addTarget(
        [weakRoot](Control&, const Event*) {
            auto screen = weakRoot.lock();
            // The screen may be gone by the time the handler runs, and then there is nothing to
            // show on.
            if (!screen) return;
            auto hud = ProgressHud::showHUDAddedTo(screen, true);
            hud->setMode(ProgressHudMode::Text);
            hud->label()->setText("Saved");
            hud->setMargin(10);
            hud->bezelView()->layer().setCornerRadius(10);
            hud->setUserInteractionEnabled(false);
            // Hides with animation after a delay of 2 seconds. The handler returns at once and
            // does not wait for it.
            hud->hideAnimated(true, 2);
        },
        kControlEventTouchUpInside);
    root->addSubview(show);
    return root;
}

}  // namespace

VESK_GALLERY_SCREEN("Progress HUD", buildProgressHud)
