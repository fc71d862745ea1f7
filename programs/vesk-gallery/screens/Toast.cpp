// Toast: the top notice at rest (square top, rounded bottom corners, shadow cast by its path) and a button
// that slides one in on the window, holds it two seconds and slides it away.
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ToastView.h"
#include "programs/vesk-gallery/GalleryScreens.h"

namespace {

using namespace platform;

std::shared_ptr<ToastView> makeToast(double width, double top, const std::string& text) {
    auto toast = std::make_shared<ToastView>(Rect(0, 0, width, top + 13 + 20 + 22));
    auto label = std::make_shared<Label>(Rect(54, top + 13, width - 54 - 15, 20));
    label->setText(text);
    label->setFont(Font::systemFontOfSize(14));
    toast->addSubview(label);
    auto icon = std::make_shared<View>(Rect(15, top + 13, 24, 24));
    icon->setBackgroundColor(Color::fromHex("#34C759").value());
    icon->layer().setCornerRadius(12);
    toast->addSubview(icon);
    return toast;
}

ViewPtr buildToast(Size size) {
    auto root = std::make_shared<View>(Rect{{0, 0}, size});
    root->setBackgroundColor(Color::fromHex("#F2F2F4").value());
    auto sample = makeToast(size.width, 0, "Workout saved");
    sample->setTag(0);  // a sample on the screen, not the window's notice
    root->addSubview(sample);

    auto show = Button::buttonWithType(ButtonType::System);
    show->setFrame(Rect(16, 120, size.width - 32, 44));
    show->setTitle("Slide a toast in", kControlStateNormal);
    show->setAccessibilityIdentifier("gallery.toast.show");
    double width = size.width;
    show->addTarget(
        [width](Control& sender, const Event*) {
            auto window = sender.window();
            if (!window || ToastView::find(window)) return;  // one at a time
            makeToast(width, 44, "Feedback sent, thank you")->presentInWindow(window);
        },
        kControlEventTouchUpInside);
    root->addSubview(show);
    return root;
}

}  // namespace

VESK_GALLERY_SCREEN("Toast", buildToast)
