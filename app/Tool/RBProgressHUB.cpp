/*
 * Builds a wait layer over a blurred snapshot and takes it down on request or when its timer
 * fires. make creates the view, then setUp stacks the parts and schedules timeOutHUB. The show
 * functions tag the overlay so that the hide functions can find it in the view tree, and hiding
 * cancels the timer before removal. The key-window pair shares one overlay, while the per-view
 * pair adds a new one on each call.
 */
#include "app/Tool/RBProgressHUB.h"

#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewSnapshot.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

// Null for a null view, for no match, or when the tagged view is of another type.
std::shared_ptr<RBProgressHUB> overlayIn(const ViewPtr& view) {
    return view ? std::dynamic_pointer_cast<RBProgressHUB>(view->viewWithTag(RBProgressHUB::kTag)) : nullptr;
}

}  // namespace

RBProgressHUB::RBProgressHUB(const Rect& frame) : View(frame) {}

RBProgressHUB::~RBProgressHUB() { cancelPrevious(*this); }

// setUp needs sharedFrom(this), so it runs once a shared pointer owns the object, not in the
// constructor.
std::shared_ptr<RBProgressHUB> RBProgressHUB::make(const Rect& frame) {
    auto hub = std::make_shared<RBProgressHUB>(frame);
    hub->setUp();
    return hub;
}

void RBProgressHUB::setUp() {
    Rect area = bounds();

    auto snapshot = std::make_shared<ImageView>(area);
    snapshot->setTag(kSnapshotTag);
    snapshot->setUserInteractionEnabled(true);  // touches stop here
    // Taken before the overlay joins the window, so it is not in its own picture. Without a window
    // or picture the view stays blank but still stops touches.
    if (auto window = Application::shared().keyWindow()) {
        if (auto picture = snapshotView(*window)) snapshot->setImage(picture->blurred(10, Color::white(0, 0.2), 1));
    }
    snapshot->setAlpha(1);
    addSubview(snapshot);

    // In a 390 × 844 area the origin is (145, 372), which puts the label's top at 372 + 100 + 16 =
    // 488.
    auto animation = std::make_shared<ImageView>(
        Rect(area.midX() - 50, area.midY() - 50, 100, 100));
    animation->setTag(kAnimationTag);
    std::vector<Image::Ptr> frames;
    for (int i = 0; i < kFrameCount; ++i) {
        // A missing image is skipped; the remaining frames still share the two-second loop.
        if (auto image = imageNamed(format("Artboard 2_%02d", {i}))) frames.push_back(std::move(image));
    }
    animation->setAnimationImages(std::move(frames));
    animation->setAnimationDuration(kLoopDuration);
    animation->startAnimating();
    addSubview(animation);

    auto label = std::make_shared<Label>(Rect(0, animation->frame().maxY() + 16, VeskScreen::width(), 21));
    label->setTag(kTextTag);
    label->setTextAlignment(TextAlignment::Center);
    label->setFont(Font::systemFontOfSize(18));
    label->setTextColor(Color::whiteColor());
    label->setText(hubText_ ? *hubText_ : localizedText("loading"));
    addSubview(label);

    performAfter(sharedFrom(this), "timeOutHUB", kTimeOut, [](RBProgressHUB& hub) { hub.timeOutHUB(); });
}

void RBProgressHUB::setHubText(std::string text) {
    hubText_ = std::move(text);
    if (auto label = std::dynamic_pointer_cast<Label>(viewWithTag(kTextTag))) label->setText(*hubText_);
}

std::shared_ptr<RBProgressHUB> RBProgressHUB::showProgressHUB() {
    auto window = Application::shared().keyWindow();
    if (!window) return nullptr;
    if (auto shown = overlayIn(window)) return shown;
    auto hub = make(Screen::main()->bounds());
    hub->setTag(kTag);
    window->addSubview(hub);
    return hub;
}

void RBProgressHUB::hideHUB() {
    // The key window is looked up when the block runs, not when hideHUB is called.
    DispatchQueue::main().async([] {
        if (auto hub = overlayIn(Application::shared().keyWindow())) {
            // Without this, an overlay still held by a caller could post its time-out after being
            // hidden.
            cancelPrevious(*hub);
            hub->removeOverlay();
        }
    });
}

std::shared_ptr<RBProgressHUB> RBProgressHUB::showProgressHUBForView(const ViewPtr& view) {
    auto hub = make(Screen::main()->bounds());
    hub->setTag(kTag);
    // With a null view the overlay is returned unattached, its timer already running.
    if (view) view->addSubview(hub);
    return hub;
}

// Works on the calling thread, unlike hideHUB, so call it on the main thread.
void RBProgressHUB::hideHUBForView(const ViewPtr& view) {
    if (auto hub = overlayIn(view)) {
        cancelPrevious(*hub);
        hub->removeOverlayAfterPause();
    }
}

void RBProgressHUB::timeOutHUB() {
    NotificationCenter::defaultCenter().post(kTimeOutNotification);
    removeOverlayAfterPause();
}

void RBProgressHUB::removeOverlay() {
    // A caller still holding the overlay then no longer keeps the snapshot in it.
    if (auto snapshot = viewWithTag(kSnapshotTag)) snapshot->removeFromSuperview();
    removeFromSuperview();
}

void RBProgressHUB::removeOverlayAfterPause() {
    // The captured pointer keeps the overlay alive until the completion has run.
    auto self = sharedFrom(this);
    View::animateWithDuration(0.5, [] {}, [self](bool) { self->removeOverlay(); });
}
