// The camera: its capture session over the stand-in cameras (which camera it starts on, switching, zoom,
// flash and torch, exposure, failures reaching the delegate, movie files, the album permission) and its
// screen in a headless window (embedded or presented, the shutter, the review's use with the editor).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Tool/Gallery/VeskEditPhotoViewController.h"
#include "app/photos/QNCameraManager.h"
#include "app/photos/QNCameraViewController.h"
#include "app/photos/QNVideoEditView.h"
#include "app/shell/VeskBaseNavigationController.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Sandbox.h"
#include "platform/host/ViewQuery.h"
#include "platform/services/CaptureDevice.h"
#include "platform/services/PhotoLibrary.h"
#include "platform/ui/NavigationController.h"
#include "tests/app/photos/PhotoScreenFixture.h"
#include "tests/support/CurrentSandbox.h"
#include "tests/support/MainLoopFixture.h"

namespace {

using namespace platform;

// Keeps two kinds of error apart: configurationErrors when the session could not be set up,
// failures when a later step such as switching or locking the camera goes wrong.
struct ManagerRecorder : QNCameraManagerDelegate {
    std::vector<Error> configurationErrors, failures;
    void captureSessionConfigurateError(const Error& error) override { configurationErrors.push_back(error); }
    void cameraManagerConfigurateFailed(const Error& error) override { failures.push_back(error); }
};

class CameraManager : public testsupport::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        CaptureDevice::resetForTesting();
        CaptureDevice::setCameraAuthorizationStatus(AuthorizationStatus::Authorized);
    }
    void TearDown() override {
        manager_.reset();
        CaptureDevice::resetForTesting();
        PhotoLibrary::resetForTesting();
        MainLoopFixture::TearDown();
    }
    // A second call replaces manager_, so a reference from an earlier call must not be used
    // afterwards.
    QNCameraManager& make() {
        manager_ = QNCameraManager::make(recorder_);
        return *manager_;
    }
    // On the phone's back camera, which has flash, torch and a zoom of 16.
    QNCameraManager& onBackCamera() {
        auto& manager = make();
        // A new manager starts on the front camera, so one switch leads to the back one. These are
        // EXPECT checks because gtest's ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(manager.switchCamera());
        EXPECT_EQ(manager.device()->position(), CaptureDevicePosition::Back);
        return manager;
    }

    std::shared_ptr<ManagerRecorder> recorder_ = std::make_shared<ManagerRecorder>();
    std::shared_ptr<QNCameraManager> manager_;
    // Gives the test a sandbox of its own, whose temporary folder receives the movie addresses.
    testsupport::CurrentSandbox sandbox_;
};

TEST_F(CameraManager, APhoneStartsOnItsFrontCamera) {
    auto& manager = make();
    EXPECT_TRUE(manager.sessionConfigurateSuccess());
    EXPECT_TRUE(manager.canSwitchCamera());
    EXPECT_EQ(manager.device()->position(), CaptureDevicePosition::Front);
    EXPECT_EQ(manager.deviceMode(), 0u);  // the front camera has no torch
    // The front camera can expose at a point but not focus there, so the focus tests have to
    // switch to the back camera first.
    EXPECT_FALSE(manager.isCameraFocusSupported());
    EXPECT_TRUE(manager.isCameraExposureSupported());
}

struct CameraSet {
    const char* name;
    std::vector<CaptureDeviceDescription> cameras;
    // When false, exactly one configuration error must also reach the delegate.
    bool configured;
    uint64_t deviceMode;
};

class CameraSets : public CameraManager, public ::testing::WithParamInterface<CameraSet> {};

// The cameras are set before the manager is made, since it configures its session while being
// made. With one camera or none there is nothing to switch to, so switchCamera must return false
// in both cases.
TEST_P(CameraSets, ConfigureOnWhatTheDeviceHas) {
    CaptureDevice::setDevicesForTesting(GetParam().cameras);
    auto& manager = make();
    EXPECT_EQ(manager.sessionConfigurateSuccess(), GetParam().configured);
    EXPECT_EQ(recorder_->configurationErrors.size(), GetParam().configured ? 0u : 1u);
    EXPECT_FALSE(manager.canSwitchCamera());
    EXPECT_FALSE(manager.switchCamera());
    EXPECT_EQ(manager.deviceMode(), GetParam().deviceMode);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraSets,
                         ::testing::Values(CameraSet{"OneBackCamera", {CaptureDeviceDescription::phoneBackCamera()}, true, 1},
                                           CameraSet{"NoCamera", {}, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Here the input can be made but the session turns it down. The manager must then stay with the
// front camera and not be left without one.
TEST_F(CameraManager, ARefusedInputKeepsTheCameraInUse) {
    auto& manager = make();
    manager.session()->setRefusesInputs(true);
    manager.switchCamera();
    EXPECT_EQ(manager.device()->position(), CaptureDevicePosition::Front);
}

TEST_F(CameraManager, AnInputThatCannotBeMadeReachesTheDelegate) {
    auto& manager = make();
    // The failure is set on the back camera itself, the one the switch will try to open. It
    // strikes before the session is asked to take an input, and the delegate hears of it once.
    QNCameraManager::cameraWithPosition(CaptureDevicePosition::Back)->setInputFailure(Error("test", 1, "busy"));
    EXPECT_FALSE(manager.switchCamera());
    EXPECT_EQ(recorder_->failures.size(), 1u);
    EXPECT_EQ(manager.device()->position(), CaptureDevicePosition::Front);
}

// The zoom value runs from 0 to 1 and the factor is the maximum raised to that value: 4^0.5 = 2
// and 4^1 = 4. The device offers 16, but the manager stops at 4.
TEST_F(CameraManager, ZoomRunsOnALogScaleUpToFour) {
    auto& manager = onBackCamera();
    EXPECT_TRUE(manager.isCameraZoomSupported());
    EXPECT_DOUBLE_EQ(manager.maxZoomFactor(), 4);
    manager.setZoomValue(0.5);
    EXPECT_DOUBLE_EQ(manager.device()->videoZoomFactor(), 2);
    manager.setZoomValue(1);
    EXPECT_DOUBLE_EQ(manager.device()->videoZoomFactor(), 4);
    auto flat = CaptureDeviceDescription::phoneBackCamera();
    // A maximum of 1 leaves no room to zoom. A new manager is made so that it picks up the changed
    // camera.
    flat.videoMaxZoomFactor = 1;
    CaptureDevice::setDevicesForTesting({flat});
    EXPECT_FALSE(make().isCameraZoomSupported());
}

// The torch is switched on and checked first, so that finding it off later can only come from
// setting the flash.
TEST_F(CameraManager, AFlashModeTurnsTheTorchOff) {
    auto& manager = onBackCamera();
    manager.setTorchMode(CaptureTorchMode::On);
    ASSERT_EQ(manager.torchMode(), CaptureTorchMode::On);
    manager.setFlashMode(CaptureFlashMode::On);
    EXPECT_EQ(manager.torchMode(), CaptureTorchMode::Off);
    EXPECT_EQ(manager.device()->flashMode(), CaptureFlashMode::On);
}

TEST_F(CameraManager, ExposureIsLockedOnceTheCameraHasAdjustedToTheTappedPoint) {
    auto& manager = make();
    manager.exposeAtPoint({0.2, 0.7});
    EXPECT_EQ(manager.device()->exposurePointOfInterest(), (Point{0.2, 0.7}));
    EXPECT_EQ(manager.device()->exposureMode(), CaptureExposureMode::ContinuousAutoExposure);
    advance(0.3);
    drain();
    EXPECT_EQ(manager.device()->exposureMode(), CaptureExposureMode::Locked);
    // The reset must also undo the lock, or the exposure would stay fixed after the point returns
    // to the centre.
    manager.resetFocusAndExposure();
    EXPECT_EQ(manager.device()->exposurePointOfInterest(), (Point{0.5, 0.5}));
    EXPECT_EQ(manager.device()->exposureMode(), CaptureExposureMode::ContinuousAutoExposure);
}

TEST_F(CameraManager, ACameraThatCannotBeLockedReachesTheDelegateAndKeepsItsSettings) {
    auto& manager = onBackCamera();
    // The scripted failure is used up by one attempt. The first call therefore reports it and
    // leaves the point at the centre, and the same call made again succeeds.
    manager.device()->scriptLockFailure(Error(AVFoundationErrorDomain, AVErrorDeviceLockedForConfigurationByAnotherProcess, "locked"));
    manager.focusAtPoint({0.1, 0.1});
    EXPECT_EQ(recorder_->failures.size(), 1u);
    EXPECT_EQ(manager.device()->focusPointOfInterest(), (Point{0.5, 0.5}));
    manager.focusAtPoint({0.1, 0.1});
    EXPECT_EQ(manager.device()->focusPointOfInterest(), (Point{0.1, 0.1}));
}

TEST_F(CameraManager, EveryMovieGetsAFolderOfItsOwnInTheTemporaryFolder) {
    const auto first = QNCameraManager::uniqueMovieOutputURL(), second = QNCameraManager::uniqueMovieOutputURL();
    // Either address may be missing, so both are checked before they are read.
    ASSERT_TRUE(first && second);
    const std::string tmp = Sandbox::current()->tmpPath();
    for (const auto& url : {*first, *second}) {
        EXPECT_EQ(url.rfind(tmp, 0), 0u) << url;
        EXPECT_NE(url.find("/qncamera."), std::string::npos) << url;
        // "/camera_movie.mov" has 17 characters. The file name is the same each time, so the
        // difference between two addresses comes from the folder.
        EXPECT_EQ(url.substr(url.size() - 17), "/camera_movie.mov");
    }
    EXPECT_NE(*first, *second);
}

class AlbumAccess : public CameraManager,
                    public ::testing::WithParamInterface<std::pair<PhotoAuthorizationStatus, bool>> {};

// Access not yet decided counts as allowed, so only an outright refusal or a restriction stops the
// caller.
TEST_P(AlbumAccess, IsRefusedOnlyWhenDeniedOrRestricted) {
    PhotoLibrary::setAuthorizationStatus(GetParam().first);
    EXPECT_EQ(QNCameraManager::authorizeAssetsLibrary(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Cases, AlbumAccess,
                         ::testing::Values(std::pair{PhotoAuthorizationStatus::NotDetermined, true},
                                           std::pair{PhotoAuthorizationStatus::Authorized, true},
                                           std::pair{PhotoAuthorizationStatus::Denied, false},
                                           std::pair{PhotoAuthorizationStatus::Restricted, false}));

class RecordedTime : public ::testing::TestWithParam<std::pair<double, const char*>> {};

// Fractions are cut off and not rounded, so 59.9 stays at 59 seconds. For 3725.4 the parts are
// 3600 + 2 * 60 + 5, which reads 01:02:05.
TEST_P(RecordedTime, ReadsInWholeHoursMinutesAndSeconds) {
    EXPECT_EQ(QNCameraViewController::formatRecordedTime(GetParam().first), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordedTime,
                         ::testing::Values(std::pair{0.0, "00:00:00"}, std::pair{59.9, "00:00:59"},
                                           std::pair{3725.4, "01:02:05"}));

// ---- The screen ----

struct ScreenRecorder : ViewController, QNCameraViewControllerDelegate {
    // Holds one entry for each report, with a null image for a photo that failed, so its size
    // counts reports and not pictures.
    std::vector<Image::Ptr> images;
    int dismissed = 0;
    void cameraViewControllerDidEndCaptureImage(QNCameraViewController&, const Image::Ptr& image,
                                                const std::optional<Error>&) override {
        images.push_back(image);
    }
    void cameraViewControllerDidDismiss(QNCameraViewController&) override { ++dismissed; }
};

// The recorder is both the root screen that presents the camera and the delegate that receives its
// photos.
class CameraScreen : public PhotoScreenFixture<ScreenRecorder> {
protected:
    // The camera as the photo source sheet opens it: full screen, editing, on a stack of its own.
    std::shared_ptr<QNCameraViewController> present() {
        auto camera = QNCameraViewController::addPhotoCameraWithDelegate(host_, false, true, host_->view(), 0, false, true);
        // With editing on, using a photo opens the editor first, and the delegate gets the image
        // only when the editor is done.
        camera->isCanEdit = true;
        stack_ = std::make_shared<VeskBaseNavigationController>(camera);
        stack_->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
        host_->presentViewController(stack_, false);
        advance(0.5);
        drain();
        return camera;
    }
    // Kept so that a test can see which screen is on top of the camera's stack.
    std::shared_ptr<VeskBaseNavigationController> stack_;
};

// Without a view to go into, the maker returns null and no camera.
TEST_F(CameraScreen, IsMadeOnlyIntoAView) {
    EXPECT_EQ(QNCameraViewController::addPhotoCameraWithDelegate(host_, false, false, nullptr, 0, true, false), nullptr);
}

TEST_F(CameraScreen, EmbeddedHasNoCancelAndRemovesItself) {
    auto camera = QNCameraViewController::addPhotoCameraWithDelegate(host_, false, false, host_->view(), 500, true, false);
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->parentViewController(), host_);
    EXPECT_EQ(camera->view()->superview(), host_->view());
    // The camera's view goes in at the back, so the host's other views stay above it.
    EXPECT_EQ(host_->view()->subviews().front(), camera->view());
    EXPECT_TRUE(camera->overlayView()->cameraModeView()->cancelButton()->isHidden());
    // An embedded camera has no presentation to end, so it takes out its view, leaves its parent
    // and tells the delegate once.
    camera->dismissCallback();
    EXPECT_EQ(camera->view()->superview(), nullptr);
    EXPECT_EQ(camera->parentViewController(), nullptr);
    EXPECT_EQ(host_->dismissed, 1);
}

TEST_F(CameraScreen, TwoQuickShutterPressesTakeOnePhoto) {
    auto camera = present();
    // The delay keeps the first photo under way when the second press comes. settle() then runs
    // past 0.3 s, so the capture is finished when it is counted.
    camera->cameraManager()->imageOutput()->setCaptureLatency(0.3);
    ASSERT_TRUE(driver().tap(ViewQuery::identifier("camera.shutter")));
    ASSERT_TRUE(driver().tap(ViewQuery::identifier("camera.shutter")));
    settle();
    EXPECT_EQ(camera->cameraManager()->imageOutput()->captureCount(), 1u);
    EXPECT_TRUE(camera->photoEditView());
}

// Control passes from the shutter to the review, then to the editor, and only then to the
// delegate. The camera's stack stays presented meanwhile, but the session must already have
// stopped.
TEST_F(CameraScreen, UsingAPhotoOpensTheEditorOnTheCamerasStackAndStopsTheSession) {
    auto camera = present();
    ASSERT_TRUE(driver().tap(ViewQuery::identifier("camera.shutter")));
    settle();
    ASSERT_TRUE(driver().tap(ViewQuery::identifier("camera.use")));
    settle(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<VeskEditPhotoViewController>(stack_->topViewController()));
    EXPECT_EQ(host_->presentedViewController(), stack_);
    EXPECT_FALSE(camera->cameraManager()->session()->isRunning());
    // The delegate must not hear of the photo while it can still be edited.
    EXPECT_TRUE(host_->images.empty());
    ASSERT_TRUE(driver().tap(ViewQuery::identifier("editPhoto.done")));
    settle();
    ASSERT_EQ(host_->images.size(), 1u);
    EXPECT_TRUE(host_->images.front());
}

TEST_F(CameraScreen, AFailedPhotoReportsNoneAndFreesTheShutterAfterAMoment) {
    auto camera = present();
    camera->cameraManager()->imageOutput()->scriptNextCaptureFailure(Error(AVFoundationErrorDomain, AVErrorSessionNotRunning, "no"));
    ASSERT_TRUE(driver().tap(ViewQuery::identifier("camera.shutter")));
    // Only queued work is run here. Letting time pass, as settle() does, could bring the shutter
    // back before its disabled state is checked.
    drain();
    ASSERT_EQ(host_->images.size(), 1u);
    // A failure still reaches the delegate, as a null image, so a delegate must be ready for null.
    EXPECT_EQ(host_->images.front(), nullptr);
    EXPECT_FALSE(camera->photoEditView());
    const auto& shutter = camera->overlayView()->cameraModeView()->shutterButton();
    EXPECT_FALSE(shutter->isEnabled());
    // Goes just past the delay, so the shutter is free again without another press or a new
    // screen.
    advance(QNCameraViewController::kShutterRestoreDelay + 0.01);
    drain();
    EXPECT_TRUE(shutter->isEnabled());
}

// The presented camera starts on the front one, and selecting a flash mode there must leave both
// flash and torch off.
TEST_F(CameraScreen, FlashOnACameraWithoutOneChangesNothing) {
    auto camera = present();
    ASSERT_EQ(camera->cameraManager()->device()->position(), CaptureDevicePosition::Front);
    camera->didSelectedFlashMode(1);
    camera->didSelectedFlashMode(3);
    EXPECT_EQ(camera->cameraManager()->device()->flashMode(), CaptureFlashMode::Off);
    EXPECT_EQ(camera->cameraManager()->torchMode(), CaptureTorchMode::Off);
}

// Each call passes a change and not a new value: 0.5 + 0.75 = 1.25, held at 1, which gives a
// factor of 4. Were the second change taken as the value, the factor would be 4^0.75, about 2.8.
TEST_F(CameraScreen, APinchMovesTheZoomFromTheLastValue) {
    auto camera = present();
    camera->didSwitchCamera();
    ASSERT_EQ(camera->cameraManager()->device()->position(), CaptureDevicePosition::Back);
    auto preview = camera->previewView();
    camera->previewViewPinchScaleValueDidChange(*preview, 0.5);
    camera->previewViewPinchScaleValueDidChange(*preview, 0.75);
    EXPECT_DOUBLE_EQ(camera->overlayView()->currentZoomValue(), 1);
    EXPECT_DOUBLE_EQ(camera->cameraManager()->device()->videoZoomFactor(), 4);
}

TEST_F(CameraScreen, ATouchOutsideTheBarReachesThePreview) {
    auto camera = present();
    const auto overlay = camera->overlayView();
    const Rect bar = overlay->cameraModeView()->frame();
    // The overlay lies over the preview, so it must return null outside the bar or it would
    // swallow the taps and pinches meant for the preview.
    EXPECT_EQ(overlay->hitTest({bar.midX(), bar.minY() - 40}, nullptr), nullptr);
    EXPECT_NE(overlay->hitTest({bar.midX(), bar.midY()}, nullptr), nullptr);
}

TEST_F(CameraScreen, ATapOnThePreviewExposesThereAndHoldsTheFocusBoxBack) {
    auto camera = present();
    auto preview = camera->previewView();
    const auto& device = camera->cameraManager()->device();
    // With exposing off, the same tap must leave the point at the centre, which shows that the
    // later change comes from the switch and not from the tap alone.
    preview->setEnableExpose(false);
    ASSERT_TRUE(driver().tap(Point{100, 200}));
    settle();
    EXPECT_EQ(device->exposurePointOfInterest(), (Point{0.5, 0.5}));
    preview->setEnableExpose(true);
    ASSERT_TRUE(driver().tap(Point{100, 200}));
    drain();
    EXPECT_NE(device->exposurePointOfInterest(), (Point{0.5, 0.5}));
    ASSERT_TRUE(preview->exposeBox());
    EXPECT_FALSE(preview->exposeBox()->isHidden());
    // While the exposure box is showing, automatic focus and exposure are held off. They return
    // once the box has hidden itself.
    EXPECT_FALSE(preview->autoFocusAndExposure());
    settle(0.8);
    EXPECT_TRUE(preview->exposeBox()->isHidden());
    EXPECT_TRUE(preview->autoFocusAndExposure());
}

struct BarCase {
    // Zero means that no centre is set, and the bar then stands on the bottom edge.
    double centreY;
    bool fullscreen;
    double top;
};

class OverlayBar : public CameraScreen, public ::testing::WithParamInterface<BarCase> {};

// The bar is 90 pt high. On the bottom edge its top is 812 - 90 = 722, and centred on 500 it is
// 500 - 45 = 455. Full screen overrides the centre and leaves 34 pt free below: 812 - 34 - 90 =
// 688.
TEST_P(OverlayBar, StandsAtItsCentreOrOnTheBottomEdge) {
    auto overlay = std::make_shared<QNOverlayView>(Rect(0, 0, 375, 812));
    overlay->setCameraModeViewCenterY(GetParam().centreY);
    overlay->setIsFullscreen(GetParam().fullscreen);
    overlay->layoutIfNeeded();
    EXPECT_EQ(overlay->cameraModeView()->frame(), Rect(0, GetParam().top, 375, QNCameraModeView::kHeight));
}

// The phone has a home indicator: full screen keeps the bar above it.
INSTANTIATE_TEST_SUITE_P(Cases, OverlayBar,
                         ::testing::Values(BarCase{0, false, 722}, BarCase{500, false, 455}, BarCase{500, true, 688}));

// The reported change is the scale less 1, so 1.5 gives 0.5 and 1.0 gives 0. It is not measured
// from the scale before, which would give -0.5 for the second step.
TEST_F(CameraScreen, APinchAtItsStartingScaleChangesNothing) {
    struct Pinches : QNPreviewViewDelegate {
        std::vector<double> changes;
        void previewViewPinchScaleValueDidChange(QNPreviewView&, double change) override { changes.push_back(change); }
    };
    auto pinches = std::make_shared<Pinches>();
    auto preview = QNPreviewView::make(Rect(0, 0, 375, 812));
    preview->setDelegate(pinches);
    auto& pinch = *preview->pinchGesture();
    for (double scale : {1.5, 1.0}) {
        pinch.setScale(scale);
        // The handler is called directly with a scale set by hand, so no touches have to be
        // played.
        preview->handlePinch(pinch);
    }
    EXPECT_EQ(pinches->changes, (std::vector<double>{0.5, 0}));
}

TEST_F(CameraScreen, AClipDoesNotPlayBeforeItIsReady) {
    // Nothing has been recorded at this new address, so the clip cannot be ready when play() is
    // called and the player's rate must stay at 0.
    auto review = QNVideoEditView::videoEditViewWithVideoURL(*QNCameraManager::uniqueMovieOutputURL(), {}, {});
    review->play();
    EXPECT_EQ(review->player()->rate(), 0);
}

class CameraPictures : public CameraScreen, public ::testing::WithParamInterface<const char*> {};

TEST_P(CameraPictures, CameraAndReview) {
    // The language is set before the camera is made, so its texts and layout are built in that
    // language.
    setAppLanguage(GetParam());
    present();
    keepPNG(std::string("camera-") + GetParam());
    ASSERT_TRUE(driver().tap(ViewQuery::identifier("camera.shutter")));
    settle();
    // Makes sure the review is up, or the second picture would show the camera again.
    ASSERT_TRUE(driver().byId("camera.use"));
    keepPNG(std::string("camera-review-") + GetParam());
}

// Arabic runs from right to left, so the second set of pictures shows the mirrored layout.
INSTANTIATE_TEST_SUITE_P(Languages, CameraPictures, ::testing::Values("en", "ar"));

}  // namespace
