/*
 * Builds the camera screen, turns taps and gestures into calls on the manager, and turns the
 * manager's reports into review panels and delegate calls. Loading the view creates the preview
 * and the overlay and settles camera access; the manager is made only once access is there, so
 * handlers cope with a missing one. A shutter tap goes to the manager, whose answer comes back
 * through a delegate method that shows a review panel, and the panel's buttons then decide between
 * retake and delivery. Closures kept by timers, panels and queues hold the screen weakly, so a
 * late answer finds nothing to do once it has gone.
 */
#include "app/photos/QNCameraViewController.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "app/Tool/Gallery/VeskEditPhotoViewController.h"
#include "app/Tool/VeskBlockTimer.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/CaptureDevice.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

using platform::Error;
using platform::Image;

namespace {

// Null when there is no key window, in which case presentCameraVC shows nothing.
platform::ViewControllerPtr keyWindowRoot() {
    auto window = platform::Application::shared().keyWindow();
    return window ? platform::rootViewController(*window) : nullptr;
}

}  // namespace

// Goes through the ViewController base to reach the shared owner, then casts back down. The screen
// must already be owned by a shared_ptr, as it is after make_shared in the factories, so this
// cannot be used from the constructor or the destructor.
std::shared_ptr<QNCameraViewController> QNCameraViewController::self() {
    return std::static_pointer_cast<QNCameraViewController>(platform::sharedFrom(static_cast<platform::ViewController*>(this)));
}

// The options are set before presenting because viewDidLoad reads isFullScreen and passes
// autoFocusAndExpose on to the manager. cameraMode keeps its default of 0, which means photos.
std::shared_ptr<QNCameraViewController> QNCameraViewController::presentPhotoCameraWithDelegate(
    std::weak_ptr<QNCameraViewControllerDelegate> delegate, bool automaticWriteToLibary, bool autoFocusAndExpose,
    bool isFullscreen) {
    auto camera = std::make_shared<QNCameraViewController>();
    camera->delegate = std::move(delegate);
    camera->automaticWriteToLibary = automaticWriteToLibary;
    camera->autoFocusAndExpose = autoFocusAndExpose;
    camera->isFullScreen = isFullscreen;
    presentCameraVC(camera);
    return camera;
}

std::shared_ptr<QNCameraViewController> QNCameraViewController::presentVideoCameraWithDelegate(
    std::weak_ptr<QNCameraViewControllerDelegate> delegate, double maxRecordedDuration, bool automaticWriteToLibary,
    bool autoFocusAndExpose) {
    auto camera = std::make_shared<QNCameraViewController>();
    camera->delegate = std::move(delegate);
    // Must be set before the view loads: the overlay is given its mode once, in viewDidLoad, while
    // the shutter handler reads this field at each tap, and the two have to agree.
    camera->cameraMode = 1;
    camera->maxRecordedDuration = maxRecordedDuration;
    camera->automaticWriteToLibary = automaticWriteToLibary;
    camera->autoFocusAndExpose = autoFocusAndExpose;
    presentCameraVC(camera);
    return camera;
}

void QNCameraViewController::presentCameraVC(const std::shared_ptr<QNCameraViewController>& camera) {
    // Has to be set before presenting. This style leaves the presenting screen's view in place
    // beneath the camera.
    camera->setModalPresentationStyle(platform::ModalPresentationStyle::OverCurrentContext);
    // Without a root screen nothing is presented, yet the factories still return the camera they
    // made.
    if (auto root = keyWindowRoot()) root->presentViewController(camera, true);
}

std::shared_ptr<QNCameraViewController> QNCameraViewController::addPhotoCameraWithDelegate(
    std::weak_ptr<QNCameraViewControllerDelegate> delegate, bool automaticWriteToLibary, bool autoFocusAndExpose,
    const platform::ViewPtr& inView, double shutterCenterY, bool fromCompleteView, bool isFullScreen) {
    if (!inView) return nullptr;
    auto camera = std::make_shared<QNCameraViewController>();
    // Copied rather than moved, unlike in the other factories, because the delegate is locked
    // again further down.
    camera->delegate = delegate;
    camera->automaticWriteToLibary = automaticWriteToLibary;
    camera->autoFocusAndExpose = autoFocusAndExpose;
    // Set before view() is first called, since that call runs viewDidLoad, which uses this flag to
    // disable the cancel button.
    camera->isAddToView = fromCompleteView;
    camera->isFullScreen = isFullScreen;
    const platform::Rect bounds = inView->bounds();
    // Asking for the view loads it, and viewDidLoad creates the preview and the overlay. The two
    // lookups below would find null if they came before this line.
    camera->view()->setFrame(bounds);
    if (auto preview = camera->previewView()) preview->setFrame(bounds);
    if (auto overlay = camera->overlayView()) {
        overlay->setFrame(bounds);
        overlay->setCameraModeViewCenterY(shutterCenterY);
    }
    if (fromCompleteView) {
        // A delegate that is not a screen gets no child. The view is still inserted, but then no
        // parent owns the camera and the caller has to keep the returned pointer.
        if (auto parent = std::dynamic_pointer_cast<platform::ViewController>(delegate.lock())) {
            parent->addChildViewController(camera);
        }
        inView->insertSubviewAt(camera->view(), 0);
    }
    // Comes last, when the view has its frame and place. Loading the view may already have made
    // other delegate calls, such as cameraNoAccessForMedia, so this is not necessarily the first
    // one.
    if (auto d = delegate.lock()) d->cameraViewControllerCurrent(*camera);
    return camera;
}

QNCameraViewController::~QNCameraViewController() {
    // The main run loop also holds a scheduled timer, so dropping our pointer alone would leave it
    // firing.
    if (recordingTimer_) recordingTimer_->invalidate();
}

void QNCameraViewController::viewDidLoad() {
    setIsNavigationBarHide(true);
    VeskBaseViewController::viewDidLoad();
    const auto& root = view();
    root->setBackgroundColor(platform::Color::blackColor());
    auto me = self();
    // Added first so that it lies under the overlay; review panels are added later and cover both.
    // The root view owns the subviews, and the weak members only find them again.
    auto preview = QNPreviewView::make(root->bounds());
    preview->setDelegate(me);
    root->addSubview(preview);
    previewView_ = preview;
    auto overlay = std::make_shared<QNOverlayView>(root->bounds());
    overlay->setCameraMode(cameraMode);
    overlay->setDelegate(me);
    if (isAddToView) overlay->setCancelEnable(false);
    overlay->setIsFullscreen(isFullScreen);
    root->addSubview(overlay);
    overlayView_ = overlay;

    switch (platform::CaptureDevice::authorizationStatusForMediaType(platform::AVMediaTypeVideo)) {
        case platform::AuthorizationStatus::Authorized: configureCamera(); break;
        case platform::AuthorizationStatus::NotDetermined: {
            // The user may answer long after the screen has gone, and the answer need not arrive
            // on the main thread. Hence the weak pointer and the hop to the main queue before any
            // view or the manager is touched.
            std::weak_ptr<QNCameraViewController> weak = me;
            platform::CaptureDevice::requestAccessForMediaType(platform::AVMediaTypeVideo, [weak](bool granted) {
                if (!granted) return;
                platform::DispatchQueue::main().async([weak] {
                    if (auto camera = weak.lock()) camera->configureCamera();
                });
            });
            break;
        }
        case platform::AuthorizationStatus::Restricted:
        case platform::AuthorizationStatus::Denied:
            if (auto d = delegateLocked()) d->cameraNoAccessForMedia();
            break;
    }
}

// Called from viewDidLoad when access is already granted, otherwise after the user grants it. The
// preview gets the session before it starts.
void QNCameraViewController::configureCamera() {
    // Keeps a second call from replacing a manager whose session is already running.
    if (cameraManager_) return;
    // The screen owns the manager and the manager refers back weakly, so there is no ownership
    // cycle. A configuration failure can be reported from inside make, while cameraManager_ is
    // still null; the error handlers therefore only forward to the delegate.
    cameraManager_ = QNCameraManager::make(std::static_pointer_cast<QNCameraManagerDelegate>(self()));
    cameraManager_->maxRecordedDuration = maxRecordedDuration;
    cameraManager_->setAutoFocusAndExpose(autoFocusAndExpose);
    if (auto preview = previewView()) preview->setSession(cameraManager_->session());
    cameraManager_->startSession();
}

// Also runs when the screen comes back into view, for example after the photo editor is popped.
// While camera access is still being asked for there is no manager, and nothing to reset.
void QNCameraViewController::viewDidAppear(bool animated) {
    VeskBaseViewController::viewDidAppear(animated);
    if (!autoFocusAndExpose || !cameraManager_) return;
    cameraManager_->resetFocusAndExposure();
    if (auto preview = previewView()) preview->autoFocusAndExposure();
}

void QNCameraViewController::viewWillDisappear(bool animated) {
    VeskBaseViewController::viewWillDisappear(animated);
    stopRecordingTimer();
}

// Undoes whichever way the screen was shown: an embedded camera takes its view and itself out of
// the parent, a presented one is dismissed. The delegate is told straight away, without waiting
// for the animation to end.
void QNCameraViewController::dismissCallback() {
    if (isAddToView) {
        view()->removeFromSuperview();
        removeFromParentViewController();
    } else {
        dismissViewControllerAnimated(true);
    }
    if (auto d = delegateLocked()) d->cameraViewControllerDidDismiss(*this);
}

// An album whose access has not been decided yet passes this check; only a restricted or denied
// one fails and reaches the delegate.
bool QNCameraViewController::checkAccessForPhotosAlbum() {
    if (QNCameraManager::authorizeAssetsLibrary()) return true;
    if (auto d = delegateLocked()) d->cameraNoAccessForPhotosAlbum();
    return false;
}

void QNCameraViewController::writeToLibaryWithImage(const Image::Ptr& image) {
    // The access check stands last so that the delegate hears about a closed album only when a
    // save was really wanted.
    if (!automaticWriteToLibary || !cameraManager_ || !checkAccessForPhotosAlbum()) return;
    std::weak_ptr<QNCameraViewController> weak = self();
    // The closure keeps the image alive until the write ends, so the delegate gets back the same
    // image along with the outcome. The asset's address in the album is dropped.
    cameraManager_->writeImageToPhotosAlbum(image, [weak, image](const std::string&, const std::optional<Error>& error) {
        auto me = weak.lock();
        if (!me) return;
        if (auto d = me->delegateLocked()) d->cameraViewControllerFinishWriteImageToPhotosAlbum(*me, image, error);
    });
}

void QNCameraViewController::writeToLibaryWithVideoURL(const std::string& url) {
    if (!automaticWriteToLibary || !cameraManager_ || !checkAccessForPhotosAlbum()) return;
    std::weak_ptr<QNCameraViewController> weak = self();
    // The delegate receives the recorded file's url, not the address of the new album asset.
    cameraManager_->writeVideoToPhotosAlbumAtPath(url, [weak, url](const std::string&, const std::optional<Error>& error) {
        auto me = weak.lock();
        if (!me) return;
        if (auto d = me->delegateLocked()) d->cameraViewControllerFinishWriteVideoToPhotosAlbumAtPath(*me, url, error);
    });
}

// ---- Controls ----

void QNCameraViewController::didSelectedShutter(QNOverlayView&) {
    // Mode 1 records and any other value takes photos. The delegate call below follows each tap,
    // so a clip started and stopped by hand gives two of them.
    if (cameraMode == 1) recordStep();
    else takePhoto();
    if (auto d = delegateLocked()) d->cameraViewControllerShutted(*this);
}

void QNCameraViewController::didSelectedCancel(QNOverlayView&) {
    if (cameraManager_) cameraManager_->stopSession();
    dismissCallback();
}

// When the switch fails, the controls stay as they were. Otherwise deviceMode is read after the
// switch and so describes the new camera; exposure taps follow what that camera supports, and
// pinch zoom is off in device mode 0.
void QNCameraViewController::didSwitchCamera() {
    if (!cameraManager_ || !cameraManager_->switchCamera()) return;
    if (auto overlay = overlayView()) overlay->switchDeviceMode(cameraManager_->deviceMode());
    if (auto preview = previewView()) {
        preview->setEnableExpose(cameraManager_->isCameraExposureSupported());
        preview->setEnableZoom(cameraManager_->deviceMode() != 0);
    }
}

void QNCameraViewController::didSelectedFlashMode(uint64_t mode) {
    if (!cameraManager_ || !cameraManager_->cameraHasFlash()) return;
    // Values 0 to 2 are cast straight to the flash enum, so the overlay's numbering has to match
    // it. Value 3 toggles the torch instead, and higher values are ignored.
    if (mode <= 2) {
        cameraManager_->setFlashMode(static_cast<platform::CaptureFlashMode>(mode));
    } else if (mode == 3 && cameraManager_->cameraHasTorch()) {
        // A torch in any state but Off is switched off, so only a dark torch is turned on.
        cameraManager_->setTorchMode(cameraManager_->torchMode() == platform::CaptureTorchMode::Off
                                         ? platform::CaptureTorchMode::On
                                         : platform::CaptureTorchMode::Off);
    }
}

// Holding a zoom button ramps towards one end of the scale: type 1 to value 1.0, the largest
// factor, any other type to 0.0, which is factor 1. Releasing the button cancels the ramp on the
// way.
void QNCameraViewController::didtouchDownToCameraZoomType(uint64_t type) {
    if (cameraManager_ && cameraManager_->isCameraZoomSupported()) cameraManager_->rampZoomToValue(type == 1 ? 1.0 : 0.0);
}

void QNCameraViewController::didTouchUpInsideToCameraZoomType(uint64_t) {
    if (cameraManager_ && cameraManager_->isCameraZoomSupported()) cameraManager_->cancelZoom();
}

void QNCameraViewController::sliderChangeToValue(double value) {
    if (cameraManager_ && cameraManager_->isCameraZoomSupported()) cameraManager_->setZoomValue(value);
}

void QNCameraViewController::previewViewSingleTapAtPoint(QNPreviewView&, platform::Point devicePoint) {
    if (cameraManager_) cameraManager_->exposeAtPoint(devicePoint);
}

// The overlay holds the current zoom value, and the pinch adds its change to that. At 0.9 a change
// of 0.25 gives 1.15, which is clamped to 1.0. The result must be written back to the overlay, or
// the next change would start from the old value.
void QNCameraViewController::previewViewPinchScaleValueDidChange(QNPreviewView&, double change) {
    auto overlay = overlayView();
    if (!cameraManager_ || !overlay) return;
    const double value = std::clamp(overlay->currentZoomValue() + change, 0.0, 1.0);
    cameraManager_->setZoomValue(value);
    overlay->updateZoomValue(value);
}

void QNCameraViewController::captureSessionConfigurateError(const Error& error) {
    if (auto d = delegateLocked()) d->cameraDidConfigurateError(error);
}

void QNCameraViewController::cameraManagerConfigurateFailed(const Error& error) {
    if (auto d = delegateLocked()) d->cameraDidConfigurateError(error);
}

// Keeps the overlay's value in step while a ramp moves the zoom, so that a later pinch continues
// from where the ramp ended.
void QNCameraViewController::cameraRampZoomToValue(double value) {
    if (auto overlay = overlayView()) overlay->updateZoomValue(value);
}

void QNCameraViewController::captureDeviceSubjectAreaDidChange() {
    if (!autoFocusAndExpose) return;
    if (auto preview = previewView()) preview->autoFocusAndExposure();
    if (cameraManager_) cameraManager_->resetFocusAndExposure();
}

// ---- Photo ----

void QNCameraViewController::takePhoto() {
    auto overlay = overlayView();
    if (!cameraManager_ || !overlay) return;
    // Blocks a second capture while this one is pending. The shutter comes back after a failure,
    // or when a button of the review panel is pressed.
    overlay->setShutterEnable(false);
    cameraManager_->captureStillImage();
}

void QNCameraViewController::cameraManagerDidEndCaptureStillImage(const Image::Ptr& image,
                                                                  const std::optional<Error>& error) {
    std::weak_ptr<QNCameraViewController> weak = self();
    // Handled on the main queue whatever thread the report came on, since views are changed below.
    platform::DispatchQueue::main().async([weak, image, error] {
        auto me = weak.lock();
        if (!me) return;
        if (error || !image) {
            // A missing image counts as a failure even without an error, so the delegate can get a
            // null image together with an empty error.
            if (auto d = me->delegateLocked()) d->cameraViewControllerDidEndCaptureImage(*me, nullptr, error);
            platform::DispatchQueue::main().after(kShutterRestoreDelay, [weak] {
                if (auto camera = weak.lock())
                    if (auto overlay = camera->overlayView()) overlay->setShutterEnable(true);
            });
            return;
        }
        me->showPhotoReview(image);
    });
}

// The panel is owned by this screen's view and holds both closures, so a strong pointer to the
// screen in them would form a cycle. The first closure is retake, the second is use.
void QNCameraViewController::showPhotoReview(const Image::Ptr& photo) {
    std::weak_ptr<QNCameraViewController> weak = self();
    auto panel = QNPhotoEditView::photoEditViewWithPhoto(
        photo,
        [weak] {
            auto me = weak.lock();
            if (!me) return;
            if (auto review = me->photoEditView()) review->removeFromSuperview();
            if (auto overlay = me->overlayView()) overlay->setShutterEnable(true);
            if (auto d = me->delegateLocked()) d->cameraViewControllerRephotograph(*me);
        },
        [weak, photo] {
            auto me = weak.lock();
            if (!me) return;
            // Deliver first, then dismiss, so the delegate has the photo before it hears that the
            // camera is gone.
            me->callBackCaptureStillImage(photo, std::nullopt);
            if (me->isFullScreen) {
                // With editing on, the screen must stay, because the editor has just been pushed
                // on its navigation stack.
                if (!me->isCanEdit) me->dismissCallback();
                if (me->cameraManager_) me->cameraManager_->stopSession();
            }
            if (auto overlay = me->overlayView()) overlay->setShutterEnable(true);
        });
    // Lines the panel's buttons up with the overlay's control row, including a centre set through
    // addPhotoCameraWithDelegate.
    if (auto overlay = overlayView()) panel->setToolViewCenterY(overlay->getCameraModeViewCenterY());
    panel->setIsFullscreen(isFullScreen);
    panel->setFrame(view()->bounds());
    view()->addSubview(panel);
    photoEditView_ = panel;
}

// Failures, and photos when editing is off, go straight to the delegate. Otherwise the editor
// opens and the delegate hears nothing until it returns the edited image, which is delivered in
// place of the original.
void QNCameraViewController::callBackCaptureStillImage(const Image::Ptr& image, const std::optional<Error>& error) {
    if (error || !image || !isCanEdit) {
        if (auto d = delegateLocked()) d->cameraViewControllerDidEndCaptureImage(*this, image, error);
        return;
    }
    auto editor = std::make_shared<VeskEditPhotoViewController>();
    editor->setPhotoImage(image);
    std::weak_ptr<QNCameraViewController> weak = self();
    editor->setEditedImageBlock([weak](const Image::Ptr& edited) {
        auto me = weak.lock();
        if (!me) return;
        if (auto d = me->delegateLocked()) d->cameraViewControllerDidEndCaptureImage(*me, edited, std::nullopt);
    });
    if (auto stack = navigationController()) stack->pushViewController(editor, true);
}

// ---- Video ----

void QNCameraViewController::recordStep() {
    auto overlay = overlayView();
    if (!cameraManager_ || !overlay) return;
    // The overlay keeps the recording state: true means this tap starts a clip, false that it ends
    // one.
    if (overlay->prepareToRecording()) {
        // Remembered so that the stopping tap restores automatic focus only if it was on at the
        // start. Only the manager's setting is switched off for the clip; the public field keeps
        // its value.
        lastAutoFocusAndExpose_ = autoFocusAndExpose;
        if (lastAutoFocusAndExpose_) cameraManager_->setAutoFocusAndExpose(false);
        std::weak_ptr<QNCameraManager> manager = cameraManager_;
        // Starting runs on a global queue, so the main thread does not wait for it, and the weak
        // pointer lets the manager go if the screen closes first.
        platform::DispatchQueue::global().async([manager] {
            if (auto m = manager.lock()) m->startRecording();
        });
    } else {
        cameraManager_->stopRecording();
        // The clip is finished only when the manager reports it. Until then another tap must not
        // start a new one.
        overlay->setShutterEnable(false);
        if (lastAutoFocusAndExpose_) cameraManager_->setAutoFocusAndExpose(true);
    }
}

// The fraction is cut off, not rounded: 3725.9 becomes 3725, giving 1 hour, 62 % 60 = 2 minutes
// and 5 seconds, so "01:02:05". Hours do not wrap, and 360000 seconds gives "100:00:00".
std::string QNCameraViewController::formatRecordedTime(double seconds) {
    const auto whole = static_cast<int64_t>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%02" PRId64 ":%02" PRId64 ":%02" PRId64, whole / 3600, (whole / 60) % 60, whole % 60);
    return text;
}

void QNCameraViewController::startRecordingTimer() {
    // Ends an earlier timer first, so that at most one updates the label.
    stopRecordingTimer();
    std::weak_ptr<QNCameraViewController> weak = self();
    // Each tick reads the duration from the manager instead of counting, so late or missed ticks
    // cause no drift. At half a second the label lags the true time by about that much at most.
    recordingTimer_ = VeskBlockTimer::qn_timerWithTimeInterval(0.5, true, [weak] {
        auto me = weak.lock();
        if (!me || !me->cameraManager_) return;
        if (auto overlay = me->overlayView())
            overlay->setRecordingFormattedTime(formatRecordedTime(me->cameraManager_->recordedDuration()));
    });
    // Common mode keeps the clock running while the user is dragging a control, when the default
    // mode would pause it.
    if (recordingTimer_) platform::RunLoop::main().addTimer(recordingTimer_, platform::RunLoopMode::Common);
}

void QNCameraViewController::stopRecordingTimer() {
    if (recordingTimer_) recordingTimer_->invalidate();
    recordingTimer_.reset();
}

void QNCameraViewController::cameraManagerDidStartReocrdingVideo(const std::string&) { startRecordingTimer(); }

// Reaching the limit is a normal end: the clip goes to review like one stopped by hand.
void QNCameraViewController::cameraManagerDidReachMaxReocrdedDuration(const std::string& url) {
    cameraManagerDidEndReocrdedVideo(url, std::nullopt);
}

void QNCameraViewController::cameraManagerDidEndReocrdedVideo(const std::string& url, const std::optional<Error>& error) {
    stopRecordingTimer();
    if (auto overlay = overlayView()) overlay->endRedording();
    // A failed clip gets no review panel, so the shutter has to be enabled here; after a good one
    // the panel's buttons do that.
    if (error) {
        callBackEndRecordedVideo(url, error);
        if (auto overlay = overlayView()) overlay->setShutterEnable(true);
        return;
    }
    showVideoReview(url);
    // The album write starts as soon as the review appears and does not wait for the user's
    // choice.
    writeToLibaryWithVideoURL(url);
}

// Unlike a used photo, a used clip dismisses the screen whether or not it is full screen, and the
// delegate gets the url before that. Retake only removes the panel and enables the shutter,
// without a delegate call.
void QNCameraViewController::showVideoReview(const std::string& url) {
    std::weak_ptr<QNCameraViewController> weak = self();
    auto panel = QNVideoEditView::videoEditViewWithVideoURL(
        url,
        [weak] {
            auto me = weak.lock();
            if (!me) return;
            if (auto overlay = me->overlayView()) overlay->setShutterEnable(true);
            if (auto review = me->videoEditView()) review->removeFromSuperview();
        },
        [weak, url] {
            auto me = weak.lock();
            if (!me) return;
            if (auto overlay = me->overlayView()) overlay->setShutterEnable(true);
            if (auto d = me->delegateLocked()) d->cameraViewControllerDidEndCaptureVideo(*me, url, std::nullopt);
            me->dismissCallback();
        });
    panel->setFrame(view()->bounds());
    view()->addSubview(panel);
    videoEditView_ = panel;
}

void QNCameraViewController::callBackEndRecordedVideo(const std::string& url, const std::optional<Error>& error) {
    if (auto d = delegateLocked()) d->cameraViewControllerDidEndCaptureVideo(*this, url, error);
}
