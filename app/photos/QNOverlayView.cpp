/*
 * Builds the camera's control bar and turns taps on its buttons into calls on a weakly held
 * delegate. A tap climbs the superview chain from the button to the enclosing overlay, whose
 * handler changes any button state first and then tells the delegate. The position setters only
 * record a value and ask for layout; layoutSubviews() alone turns those values into the bar's
 * frame. The shutter's selected flag doubles as the recording state.
 */
#include "app/photos/QNOverlayView.h"

#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskScreen.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Object.h"

using platform::Rect;

namespace {

std::shared_ptr<platform::Button> barButton(const char* image, const char* id) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    button->setImage(imageNamed(image), platform::kControlStateNormal);
    button->setBackgroundColor(platform::Color::clearColor());
    button->setAccessibilityIdentifier(id);
    return button;
}

}  // namespace

QNCameraModeView::QNCameraModeView() {
    cancelButton_ = barButton("camera_back", "camera.cancel");
    shutterButton_ = barButton("camera_shot", "camera.shutter");
    switchButton_ = barButton("camera_switch", "camera.switch");
    // The shutter takes one press at a time by its own enabled state; the switch re-enables itself.
    shutterButton_->setIsIgnore(true);
    switchButton_->setIsIgnore(true);
    addSubview(cancelButton_);
    addSubview(shutterButton_);
    addSubview(switchButton_);
}

// In a bar 375 wide and 90 high the shutter lands at x 153.5, y 7, so its centre is at y 41; the
// two 44-point side buttons then start at y 19, with the switch at x 307.
void QNCameraModeView::layoutSubviews() {
    platform::View::layoutSubviews();
    const platform::Size size = bounds().size;
    shutterButton_->setFrame(Rect((size.width - 68) / 2, size.height - 15 - 68, 68, 68));
    // Read back from the frame just set, so the shutter must be placed before the side buttons
    // that line up with it.
    const double centreY = shutterButton_->frame().center().y;
    cancelButton_->setFrame(Rect(24, centreY - 22, 44, 44));
    switchButton_->setFrame(Rect(size.width - 24 - 44, centreY - 22, 44, 44));
}

QNOverlayView::QNOverlayView(const Rect& frame) : platform::View(frame) {
    setBackgroundColor(platform::Color::clearColor());
    cameraModeView_ = std::make_shared<QNCameraModeView>();
    cameraModeView_->setAccessibilityIdentifier("camera.bar");
    addSubview(cameraModeView_);
    // The handler looks for the overlay at tap time. A shared pointer to the overlay is not
    // available inside its own constructor, and one stored in a button the overlay owns would form
    // a cycle.
    auto hook = [](const std::shared_ptr<platform::Button>& button, void (QNOverlayView::*action)()) {
        addTargetEventforControlEvents(*button, platform::kControlEventTouchUpInside, [action](platform::Button& sender) {
            for (auto view = sender.superview(); view; view = view->superview())
                if (auto overlay = std::dynamic_pointer_cast<QNOverlayView>(view)) {
                    ((*overlay).*action)();
                    // Stops at the nearest overlay, so one tap runs the action once.
                    return;
                }
        });
    };
    hook(cameraModeView_->switchButton(), &QNOverlayView::switchCamera);
    hook(cameraModeView_->shutterButton(), &QNOverlayView::shutter);
    hook(cameraModeView_->cancelButton(), &QNOverlayView::cancel);
    // Comes after the bar is made, because it sets the bar's background.
    setCameraMode(0);
}

void QNOverlayView::layoutSubviews() {
    platform::View::layoutSubviews();
    const platform::Size size = bounds().size;
    // A centre of 0 or less counts as not given. A centre of 700 puts the top at 655; without one,
    // a height of 812 gives 722.
    double top = cameraModeViewCenterY_ > 0 ? cameraModeViewCenterY_ - QNCameraModeView::kHeight / 2
                                            : size.height - QNCameraModeView::kHeight;
    // Full screen overrides a given centre: a height of 812 gives 688 when there is a bottom safe
    // area, 722 when there is none.
    if (isFullscreen_) top = size.height - (VeskScreen::bottomSafeHeight() > 0 ? 34 : 0) - QNCameraModeView::kHeight;
    cameraModeView_->setFrame(Rect(0, top, size.width, QNCameraModeView::kHeight));
}

// Both the point and the bar's frame are in this view's coordinates. The frame is that of the last
// layout, so a newly set centre counts here only after the next one.
platform::ViewPtr QNOverlayView::hitTest(platform::Point point, const platform::Event* event) {
    if (!cameraModeView_->frame().contains(point)) return nullptr;
    return platform::View::hitTest(point, event);
}

void QNOverlayView::setCameraModeViewCenterY(double centerY) {
    cameraModeViewCenterY_ = centerY;
    setNeedsLayout();
}

// Runs pending layout first, so a centre set just before is taken into account. The result is the
// real position, not the stored value: with no centre given and a height of 812 it is 767, not 0.
double QNOverlayView::getCameraModeViewCenterY() {
    layoutIfNeeded();
    return cameraModeView_->frame().center().y;
}

void QNOverlayView::setIsFullscreen(bool fullscreen) {
    isFullscreen_ = fullscreen;
    setNeedsLayout();
}

void QNOverlayView::setCameraMode(uint64_t mode) {
    cameraMode_ = mode;
    cameraModeView_->setBackgroundColor(mode == 1 ? platform::Color::blackColor().withAlphaComponent(0.4)
                                                  : platform::Color::whiteColor().withAlphaComponent(0));
}

void QNOverlayView::setShutterEnable(bool enable) { cameraModeView_->shutterButton()->setEnabled(enable); }

// A disabled cancel button also disappears, whereas a disabled shutter keeps its place on screen.
void QNOverlayView::setCancelEnable(bool enable) {
    cameraModeView_->cancelButton()->setEnabled(enable);
    cameraModeView_->cancelButton()->setHidden(!enable);
}

// True from the press that selects the shutter until the next press or endRedording() clears it.
bool QNOverlayView::prepareToRecording() const { return cameraModeView_->shutterButton()->isSelected(); }

void QNOverlayView::endRedording() { cameraModeView_->shutterButton()->setSelected(false); }

void QNOverlayView::switchCamera() {
    auto button = cameraModeView_->switchButton();
    // Blocks a second switch while the first is under way. The button comes back after 0.35
    // seconds whether or not a delegate was there to act.
    button->setEnabled(false);
    if (auto d = delegate()) d->didSwitchCamera();
    // Weak, so the pending timer does not keep the button alive once the overlay is gone.
    std::weak_ptr<platform::Button> weak = button;
    platform::DispatchQueue::main().after(0.35, [weak] {
        if (auto b = weak.lock()) b->setEnabled(true);
    });
}

void QNOverlayView::shutter() {
    auto& button = *cameraModeView_->shutterButton();
    // Flipped before the delegate is called, so prepareToRecording() already gives the new state
    // there: true on the first press, false on the second.
    button.setSelected(!button.isSelected());
    if (auto d = delegate()) d->didSelectedShutter(*this);
}

void QNOverlayView::cancel() {
    if (auto d = delegate()) d->didSelectedCancel(*this);
}

// The zoom handlers pass the direction as a number, 0 for out and 1 for in, on both touch down and
// touch up.
void QNOverlayView::zoomOutTouchDown() {
    if (auto d = delegate()) d->didtouchDownToCameraZoomType(0);
}
void QNOverlayView::zoomOutTouchUpInside() {
    if (auto d = delegate()) d->didTouchUpInsideToCameraZoomType(0);
}
void QNOverlayView::zoomInTouchDown() {
    if (auto d = delegate()) d->didtouchDownToCameraZoomType(1);
}
void QNOverlayView::zoomInTouchUpInside() {
    if (auto d = delegate()) d->didTouchUpInsideToCameraZoomType(1);
}
// Passes the value on as it is and leaves currentZoomValue_ alone; updateZoomValue() is what
// changes that.
void QNOverlayView::sliderValueChanged(double value) {
    if (auto d = delegate()) d->sliderChangeToValue(value);
}
void QNOverlayView::sliderTouchDown() {
    if (auto d = delegate()) d->didTouchDownZoomSliderView(*this);
}
void QNOverlayView::sliderTouchUpInside() {
    if (auto d = delegate()) d->didTouchUpInsideZoomSliderView(*this);
}
