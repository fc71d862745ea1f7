/*
 * Keeps the shared instance and shows the toast at the top of the key window. showToast raises the
 * flag at once on the calling thread, then builds and presents the view on the main queue; the
 * closing callback lowers the flag and refreshes the status bars. The flag is thus up a little
 * before the toast is visible, and the branch that finds no window has to lower it itself.
 */
#include "app/Tool/VeskWorkoutLibApi.h"

#include <limits>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTopController.h"
#include "app/Tool/VeskViewFrame.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ToastView.h"

namespace {

using namespace platform;

const char* toastIconName(int64_t type) {
    switch (type) {
        case VeskWorkoutLibApi::kToastSuccess: return "icon_toast_success";
        case VeskWorkoutLibApi::kToastNotice: return "icon_toast_notice";
        case VeskWorkoutLibApi::kToastWarning: return "icon_toast_warning";
        // No icon: makeToast skips the image, yet the text keeps its 54-point indent.
        default: return nullptr;
    }
}

std::shared_ptr<ToastView> makeToast(const std::string& text, int64_t type) {
    double width = VeskScreen::width();
    // Starts below the status bar, so that the bar does not cover the icon or the text.
    double top = VeskScreen::statusBarHeight() + 13;
    auto toast = std::make_shared<ToastView>(Rect(0, 0, width, 56));
    toast->setAccessibilityIdentifier("toast");

    if (const char* icon = toastIconName(type)) {
        auto iconView = std::make_shared<ImageView>(Rect(0, top, 24, 24));
        iconView->setImage(imageNamed(icon));
        iconView->setAccessibilityIdentifier("toast.icon");
        toast->addSubview(iconView);
        VeskFrame::setLeading(*iconView, 15);
    }

    auto label = std::make_shared<Label>();
    label->setText(text);
    label->setTextColor(Color::blackColor());
    label->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), 14));
    label->setNumberOfLines(0);
    label->setTextAlignment(RBInternationalHandler::isNeedRTL() ? TextAlignment::Right : TextAlignment::Left);
    label->setAccessibilityIdentifier("toast.text");
    // 54 is the 15 margin, the 24 icon and a 15 gap, and the last 15 is the far margin: a 390-wide
    // screen leaves 321 for the text. The height is unbounded, so long text wraps and is not cut.
    Size fit = label->sizeThatFits(Size(width - 54 - 15, std::numeric_limits<double>::max()));
    label->setFrame(Rect(0, top, fit.width, fit.height));
    toast->addSubview(label);
    VeskFrame::setLeading(*label, 54);

    // Replaces the first height of 56 now that the text is measured: with a status bar of 47 and
    // text 20 high, 60 + 20 + 22 gives 102.
    toast->setFrame(Rect(0, 0, width, top + fit.height + 22));
    return toast;
}

void updateStatusBars(const ViewControllerPtr& controller) {
    if (controller) controller->setNeedsStatusBarAppearanceUpdate();
    auto top = currentTopViewController();
    // The top screen may have changed while the toast was up; the comparison avoids asking the
    // same controller twice.
    if (top && !same(top, controller)) top->setNeedsStatusBarAppearanceUpdate();
}

}  // namespace

const std::shared_ptr<VeskWorkoutLibApi>& VeskWorkoutLibApi::sharePointer() {
    // Built on the first call; the language guarantees a single construction even when several
    // threads arrive together.
    static const auto instance = std::make_shared<VeskWorkoutLibApi>();
    return instance;
}

VeskWorkoutLibApi& VeskWorkoutLibApi::share() { return *sharePointer(); }

void VeskWorkoutLibApi::resetForTesting() {
    // Lowers the flag but does not take down a toast that is on screen.
    share().setShowToast(false);
    share().setFeedbackContent("");
}

void VeskWorkoutLibApi::showToast(std::string text, int64_t type, ViewControllerPtr controller) {
    setShowToast(true);
    // The block owns the text and the controller, since the caller has moved on when it runs. It
    // holds a plain this, which relies on the instance outliving the queue, as the shared one
    // does.
    DispatchQueue::main().async([this, text = std::move(text), type, controller = std::move(controller)] {
        auto window = Application::shared().keyWindow();
        if (!window) {
            // No toast will appear, so no closing callback would lower the flag; without this line
            // it would stay up.
            setShowToast(false);
            return;
        }
        if (ToastView::find(window)) return;  // one at a time; the one showing clears the flag when it goes
        if (controller) controller->setNeedsStatusBarAppearanceUpdate();
        makeToast(text, type)->presentInWindow(window, [this, controller] {
            // The flag goes down before the bars are refreshed, so a controller that reads
            // showToast() for its bar style sees the new state.
            setShowToast(false);
            updateStatusBars(controller);
        });
    });
}

void VeskWorkoutLibApi::showToastWithType(std::string text, int64_t type, ViewControllerPtr controller) {
    showToast(std::move(text), type, std::move(controller));
}
