/*
 * Declares the camera screen and the interface through which it reports. A caller makes the screen
 * with one of the static factories, which set the public options before the view loads, and then
 * waits for delegate calls. The screen itself answers three other delegate interfaces, for the
 * overlay's controls, the preview's gestures and the manager's results, and joins them together.
 */
#pragma once
// QNCameraViewController: takes a photo (or, in video mode, records a clip) and hands it to its delegate.
// Three layers over its view: the live preview, the controls and, after a capture, the review panel. The
// shutter stays disabled from a capture until retake, use or a failure. With isCanEdit a used photo passes
// through the photo editor, pushed on the screen's own stack; in full screen a used photo stops the session.
// The screen is embedded in another screen's view (isAddToView: no cancel, it removes itself) or presented.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/photos/QNCameraManager.h"
#include "app/photos/QNOverlayView.h"
#include "app/photos/QNPhotoEditView.h"
#include "app/photos/QNPreviewView.h"
#include "app/photos/QNVideoEditView.h"
#include "app/shell/VeskBaseViewController.h"
#include "platform/foundation/Timer.h"

class QNCameraViewController;

// Each member has an empty default, so an implementer overrides just what it needs. The screen
// holds its delegate weakly, and calls are dropped once the delegate has gone.
class QNCameraViewControllerDelegate {
public:
    virtual ~QNCameraViewControllerDelegate() = default;
    // Sent while the view loads, when camera access is already restricted or denied.
    virtual void cameraNoAccessForMedia() {}
    // Sent when an automatic save was wanted but the album is restricted or denied; the capture
    // itself is still delivered.
    virtual void cameraNoAccessForPhotosAlbum() {}
    // Both kinds of configuration failure from the manager arrive here.
    virtual void cameraDidConfigurateError(const platform::Error& error) { (void)error; }
    // Sent only by addPhotoCameraWithDelegate, before it returns, so a delegate can get hold of
    // the camera early.
    virtual void cameraViewControllerCurrent(QNCameraViewController& camera) { (void)camera; }
    virtual void cameraViewControllerShutted(QNCameraViewController& camera) { (void)camera; }
    // The image is the photo the user accepted, or the edited one when isCanEdit is on. It is null
    // after a failed capture, and the error may then be empty too, so test the image.
    virtual void cameraViewControllerDidEndCaptureImage(QNCameraViewController& camera, const platform::Image::Ptr& image,
                                                        const std::optional<platform::Error>& error) {
        (void)camera, (void)image, (void)error;
    }
    // Sent with no error when the user accepts a clip, or with one as soon as recording fails.
    virtual void cameraViewControllerDidEndCaptureVideo(QNCameraViewController& camera, const std::string& url,
                                                        const std::optional<platform::Error>& error) {
        (void)camera, (void)url, (void)error;
    }
    virtual void cameraViewControllerFinishWriteImageToPhotosAlbum(QNCameraViewController& camera,
                                                                   const platform::Image::Ptr& image,
                                                                   const std::optional<platform::Error>& error) {
        (void)camera, (void)image, (void)error;
    }
    // The url is that of the recorded file, the same one the review panel plays from.
    virtual void cameraViewControllerFinishWriteVideoToPhotosAlbumAtPath(QNCameraViewController& camera,
                                                                         const std::string& url,
                                                                         const std::optional<platform::Error>& error) {
        (void)camera, (void)url, (void)error;
    }
    // Follows a cancel, an accepted clip, or a full-screen photo accepted without editing.
    virtual void cameraViewControllerDidDismiss(QNCameraViewController& camera) { (void)camera; }
    // Sent for a photo retake only; retaking a clip is silent.
    virtual void cameraViewControllerRephotograph(QNCameraViewController& camera) { (void)camera; }
};

// Needs shared ownership, because it hands itself out as a delegate and to closures through
// self(). Create it with make_shared or a factory, never on the stack.
class QNCameraViewController : public VeskBaseViewController,
                               public QNCameraManagerDelegate,
                               public QNPreviewViewDelegate,
                               public QNOverLayViewDelegate {
public:
    // How long a failed photo keeps the shutter disabled.
    static constexpr double kShutterRestoreDelay = 0.35;

    static std::shared_ptr<QNCameraViewController> presentPhotoCameraWithDelegate(
        std::weak_ptr<QNCameraViewControllerDelegate> delegate, bool automaticWriteToLibary, bool autoFocusAndExpose,
        bool isFullscreen);
    static std::shared_ptr<QNCameraViewController> presentVideoCameraWithDelegate(
        std::weak_ptr<QNCameraViewControllerDelegate> delegate, double maxRecordedDuration, bool automaticWriteToLibary,
        bool autoFocusAndExpose);
    // Presents from the key window's root screen. Options that viewDidLoad reads must be set on
    // the camera before this call.
    static void presentCameraVC(const std::shared_ptr<QNCameraViewController>& camera);
    // Null without a view. Embedded (fromCompleteView), the screen becomes a child of the delegate, when that
    // is a screen, with its view at the bottom of the given view.
    static std::shared_ptr<QNCameraViewController> addPhotoCameraWithDelegate(
        std::weak_ptr<QNCameraViewControllerDelegate> delegate, bool automaticWriteToLibary, bool autoFocusAndExpose,
        const platform::ViewPtr& inView, double shutterCenterY, bool fromCompleteView, bool isFullScreen);

    QNCameraViewController() = default;
    ~QNCameraViewController() override;
    std::string className() const override { return "QNCameraViewController"; }

    std::weak_ptr<QNCameraViewControllerDelegate> delegate;
    // 1 records video, anything else takes photos. Set it before the view loads, as the overlay is
    // told only then.
    uint64_t cameraMode = 0;
    // In seconds, and copied to the manager once when the camera is configured; later changes have
    // no effect.
    double maxRecordedDuration = 0;
    bool automaticWriteToLibary = false;
    // Copied to the manager at configuration, and also read here whenever the screen appears or
    // the subject area changes.
    bool autoFocusAndExpose = false;
    // Read when a photo is accepted, so it can still be set after a factory returns. It needs the
    // screen to be in a navigation controller, since the editor is pushed there.
    bool isCanEdit = false;
    // Decides both whether cancel is offered and how dismissCallback removes the screen, so it
    // must match how the screen was really shown.
    bool isAddToView = false;
    bool isFullScreen = false;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool shouldAutorotate() const override { return true; }

    void dismissCallback();
    bool checkAccessForPhotosAlbum();
    void writeToLibaryWithImage(const platform::Image::Ptr& image);
    void writeToLibaryWithVideoURL(const std::string& url);
    // Takes the accepted photo, not the raw capture: the review panel comes before it.
    void callBackCaptureStillImage(const platform::Image::Ptr& image, const std::optional<platform::Error>& error);
    void callBackEndRecordedVideo(const std::string& url, const std::optional<platform::Error>& error);
    // The manager's start report calls this, so the clock begins with the actual recording and not
    // with the tap.
    void startRecordingTimer();
    void stopRecordingTimer();
    // "%02zd:%02zd:%02zd" of whole hours, minutes and seconds.
    static std::string formatRecordedTime(double seconds);

    // Null until camera access is granted and the camera configured.
    const std::shared_ptr<QNCameraManager>& cameraManager() const { return cameraManager_; }
    // This and the next three return null before their view is made and after it is destroyed, so
    // test the result at each use.
    std::shared_ptr<QNPreviewView> previewView() const { return previewView_.lock(); }
    std::shared_ptr<QNOverlayView> overlayView() const { return overlayView_.lock(); }
    std::shared_ptr<QNPhotoEditView> photoEditView() const { return photoEditView_.lock(); }
    std::shared_ptr<QNVideoEditView> videoEditView() const { return videoEditView_.lock(); }
    const std::shared_ptr<platform::Timer>& recordingTimer() const { return recordingTimer_; }

    // QNOverLayViewDelegate
    void didSelectedShutter(QNOverlayView& overlay) override;
    void didSelectedCancel(QNOverlayView& overlay) override;
    void didSelectedFlashMode(uint64_t mode) override;
    void didSwitchCamera() override;
    void didtouchDownToCameraZoomType(uint64_t type) override;
    void didTouchUpInsideToCameraZoomType(uint64_t type) override;
    void sliderChangeToValue(double value) override;
    // QNPreviewViewDelegate
    void previewViewSingleTapAtPoint(QNPreviewView& view, platform::Point devicePoint) override;
    void previewViewPinchScaleValueDidChange(QNPreviewView& view, double change) override;
    // QNCameraManagerDelegate
    void captureSessionConfigurateError(const platform::Error& error) override;
    void cameraManagerConfigurateFailed(const platform::Error& error) override;
    void cameraManagerDidEndCaptureStillImage(const platform::Image::Ptr& image,
                                              const std::optional<platform::Error>& error) override;
    void cameraManagerDidStartReocrdingVideo(const std::string& url) override;
    void cameraManagerDidReachMaxReocrdedDuration(const std::string& url) override;
    void cameraManagerDidEndReocrdedVideo(const std::string& url, const std::optional<platform::Error>& error) override;
    void cameraRampZoomToValue(double value) override;
    void captureDeviceSubjectAreaDidChange() override;

private:
    std::shared_ptr<QNCameraViewControllerDelegate> delegateLocked() const { return delegate.lock(); }
    // A shared pointer to this screen, for handing out weak references.
    std::shared_ptr<QNCameraViewController> self();
    void configureCamera();
    void takePhoto();
    void showPhotoReview(const platform::Image::Ptr& photo);
    // One shutter tap in video mode, which starts or ends a clip depending on the overlay's state.
    void recordStep();
    void showVideoReview(const std::string& url);

    // The only strong link between the two; the manager refers back weakly.
    std::shared_ptr<QNCameraManager> cameraManager_;
    // Weak because the view hierarchy owns these views, and removing a review panel is enough to
    // free it.
    std::weak_ptr<QNPreviewView> previewView_;
    std::weak_ptr<QNOverlayView> overlayView_;
    std::weak_ptr<QNPhotoEditView> photoEditView_;
    std::weak_ptr<QNVideoEditView> videoEditView_;
    std::shared_ptr<platform::Timer> recordingTimer_;
    // The focus option as it was when the clip began, used by the tap that stops it.
    bool lastAutoFocusAndExpose_ = false;
};
