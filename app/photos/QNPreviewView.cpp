/*
 * Shows the live camera picture and turns taps and pinches into delegate calls. The recognisers
 * are attached by make(), not by the constructor. A tap marks its spot and reports a converted
 * point, while a pinch reports the difference between successive scales. The two marker boxes are
 * created on first use and share one routine that shows, shrinks and later hides them.
 */
#include "app/photos/QNPreviewView.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Object.h"
#include "platform/ui/ViewAnimation.h"

using platform::Rect;

// The base class is handed a capture preview layer as the view's own layer; the unchecked cast in
// previewLayer() relies on this.
QNPreviewView::QNPreviewView(const Rect& frame) : platform::View(platform::CaptureVideoPreviewLayer::make(), frame) {
    previewLayer().setVideoGravity(platform::AVLayerVideoGravityResizeAspectFill);
    setBackgroundColor(platform::Color::blackColor());
    setAccessibilityIdentifier("camera.preview");
}

// setEnableExpose() and setEnableZoom() use the recognisers without a null test, so they need a
// view that came from here.
std::shared_ptr<QNPreviewView> QNPreviewView::make(const Rect& frame) {
    auto view = std::make_shared<QNPreviewView>(frame);
    view->addGestures();
    return view;
}

void QNPreviewView::addGestures() {
    // Captures a bare this because the view owns the recogniser; a shared pointer would form a
    // cycle.
    singleTapGesture_ = std::make_shared<platform::TapGestureRecognizer>([this](platform::GestureRecognizer& tap) {
        handleSingleTap(tap);
    });
    addGestureRecognizer(singleTapGesture_);
    pinchGesture_ = std::make_shared<platform::PinchGestureRecognizer>([this](platform::GestureRecognizer& pinch) {
        handlePinch(pinch);
    });
    addGestureRecognizer(pinchGesture_);
}

platform::CaptureVideoPreviewLayer& QNPreviewView::previewLayer() const {
    return static_cast<platform::CaptureVideoPreviewLayer&>(layer());
}

void QNPreviewView::setSession(const platform::CaptureSession::Ptr& session) { previewLayer().setSession(session); }

void QNPreviewView::setEnableExpose(bool enable) {
    enableExpose_ = enable;
    singleTapGesture_->setEnabled(enable);
}

void QNPreviewView::setEnableZoom(bool enable) {
    enableZoom_ = enable;
    // Disabling the recogniser is what holds zoom off; handlePinch() does not read the flag.
    pinchGesture_->setEnabled(enable);
}

platform::Point QNPreviewView::captureDevicePoint(platform::Point point) const {
    return previewLayer().captureDevicePointOfInterestForPoint(point);
}

void QNPreviewView::handleSingleTap(platform::GestureRecognizer& tap) {
    // Tested again because this method is public and can be called without the recogniser.
    if (!enableExpose_) return;
    const platform::Point point = tap.locationInView(this);
    showExposeBoxAtPoint(point);
    // The box is drawn in view coordinates, but the delegate receives the point in the capture
    // device's coordinates.
    if (auto d = delegate_.lock()) d->previewViewSingleTapAtPoint(*this, captureDevicePoint(point));
}

void QNPreviewView::handlePinch(platform::GestureRecognizer& recognizer) {
    auto& pinch = static_cast<platform::PinchGestureRecognizer&>(recognizer);
    auto d = delegate_.lock();
    if (pinch.state() == platform::GestureRecognizerState::Began && d) d->previewViewWillBeginPinch(*this);
    const double scale = pinch.scale();
    // Scales of 1, 1.2 and 1.5 are reported as changes of 0, 0.2 and 0.3. A scale of exactly 1
    // counts as no change.
    const double change = scale == 1 ? 0 : scale - lastScale_;
    lastScale_ = scale;
    if (d) d->previewViewPinchScaleValueDidChange(*this, change);
    const auto state = pinch.state();
    if (state == platform::GestureRecognizerState::Ended || state == platform::GestureRecognizerState::Cancelled ||
        state == platform::GestureRecognizerState::Failed) {
        // A new pinch starts again from a scale of 1, so its first change must not be measured
        // against the end of this one.
        lastScale_ = 1;
        if (d) d->previewViewDidEndPinch(*this);
    }
}

// The slot is a reference to the member, so the first call fills it and later calls return the
// same view. The side therefore matters only on the first call.
platform::ViewPtr QNPreviewView::box(platform::ViewPtr& slot, double side) {
    if (slot) return slot;
    slot = std::make_shared<platform::View>(Rect(0, 0, side, side));
    slot->setBackgroundColor(platform::Color::clearColor());
    slot->layer().setBorderWidth(2);
    slot->layer().setBorderColor(platform::Color::rgb(1, 0.5, 0));
    slot->setUserInteractionEnabled(false);
    slot->setHidden(true);
    addSubview(slot);
    return slot;
}

void QNPreviewView::flash(const platform::ViewPtr& shown, platform::Point centre, double scale) {
    // The previous flash may have left the box scaled, so it goes back to full size before it is
    // moved and shrunk. A 150-point box at 0.5 ends at 75 points.
    shown->setTransform(platform::AffineTransform::identity());
    shown->setCenter(centre);
    shown->setHidden(false);
    std::weak_ptr<platform::View> weak = shown;
    platform::View::animateWithDuration(
        0.2, 0, platform::kViewAnimationOptionCurveLinear,
        [shown, scale] { shown->setTransform(platform::AffineTransform::makeScale(scale, scale)); },
        [weak](bool) {
            // The wait begins when the animation ends, so a box shows for about 0.7 seconds in
            // all.
            platform::DispatchQueue::main().after(0.5, [weak] {
                if (auto box = weak.lock()) {
                    box->setHidden(true);
                    box->setTransform(platform::AffineTransform::identity());
                }
            });
        });
}

void QNPreviewView::showExposeBoxAtPoint(platform::Point point) {
    // A tap takes over from the centre marker, which is null until its first use.
    if (focusBox_) focusBox_->setHidden(true);
    flash(box(exposeBox_, kExposeBoxSide), point, 0.5);
}

bool QNPreviewView::autoFocusAndExposure() {
    // A box that is not hidden counts as busy. This method draws the marker and sets neither focus
    // nor exposure itself.
    if ((exposeBox_ && !exposeBox_->isHidden()) || (focusBox_ && !focusBox_->isHidden())) return false;
    const platform::Size size = bounds().size;
    // Taking 90 off the height centres the box above the shutter bar: a view of 375 by 812 gives
    // 187.5, 361.
    flash(box(focusBox_, kFocusBoxSide), {size.width / 2, (size.height - 90) / 2}, 0.6);
    return true;
}
