#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <vector>

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/services/CaptureDevice.h"
#include "platform/services/CaptureSession.h"
#include "platform/services/CaptureVideoPreviewLayer.h"
#include "tests/support/MainLoopWait.h"
#include "tests/support/CurrentSandbox.h"
#include "tests/support/MainLoopFixture.h"

using namespace platform;

namespace {

class CaptureTest : public testsupport::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        CaptureDevice::resetForTesting();
        CaptureDevice::setCameraAuthorizationStatus(AuthorizationStatus::Authorized);
    }
    void TearDown() override {
        CaptureDevice::resetForTesting();
        MainLoopFixture::TearDown();
    }

    CaptureDevice::Ptr camera(CaptureDevicePosition position) {
        for (auto& d : CaptureDevice::devicesWithMediaType(AVMediaTypeVideo)) {
            if (d->position() == position) return d;
        }
        return nullptr;
    }

    // A running session on the camera with a still output, as the camera screen builds it.
    CaptureSession::Ptr runningSession(const CaptureDevice::Ptr& device, CaptureStillImageOutput::Ptr* still) {
        auto session = CaptureSession::make();
        auto input = CaptureDeviceInput::make(device);
        EXPECT_TRUE(input);
        session->addInput(input);
        *still = CaptureStillImageOutput::make();
        (*still)->setOutputSettings(Dict{{AVVideoCodecKey, AVVideoCodecJPEG}});
        session->addOutput(*still);
        session->startRunning();
        return session;
    }

    testsupport::CurrentSandbox sandbox;
};

TEST_F(CaptureTest, APhoneHasABackCameraWithFlashAndTorchAndAFrontCameraWithout) {
    auto devices = CaptureDevice::devicesWithMediaType(AVMediaTypeVideo);
    ASSERT_EQ(devices.size(), 2u);
    auto back = CaptureDevice::defaultDeviceWithMediaType(AVMediaTypeVideo);
    EXPECT_EQ(back->position(), CaptureDevicePosition::Back);
    EXPECT_TRUE(back->hasFlash() && back->hasTorch() && back->isFocusPointOfInterestSupported());
    auto front = camera(CaptureDevicePosition::Front);
    EXPECT_FALSE(front->hasFlash() || front->hasTorch() || front->isFocusPointOfInterestSupported());
    EXPECT_TRUE(front->isExposurePointOfInterestSupported());
    EXPECT_TRUE(CaptureDevice::devicesWithMediaType(AVMediaTypeAudio).empty());

    CaptureDevice::setDevicesForTesting({CaptureDeviceDescription::phoneBackCamera()});
    EXPECT_EQ(CaptureDevice::devicesWithMediaType(AVMediaTypeVideo).size(), 1u);
    CaptureDevice::setDevicesForTesting({});
    EXPECT_EQ(CaptureDevice::defaultDeviceWithMediaType(AVMediaTypeVideo), nullptr);
}

TEST_F(CaptureTest, SettingsChangeOnlyUnderTheLockAndOnlyToSupportedValues) {
    auto back = camera(CaptureDevicePosition::Back);
    back->setTorchMode(CaptureTorchMode::On);
    EXPECT_EQ(back->torchMode(), CaptureTorchMode::Off);  // not locked: refused

    ASSERT_TRUE(back->lockForConfiguration());
    back->setTorchMode(CaptureTorchMode::On);
    back->setFlashMode(CaptureFlashMode::Auto);
    back->setFocusMode(CaptureFocusMode::AutoFocus);
    back->setFocusPointOfInterest({0.2, 0.7});
    back->unlockForConfiguration();
    EXPECT_EQ(back->torchMode(), CaptureTorchMode::On);
    EXPECT_EQ(back->flashMode(), CaptureFlashMode::Auto);
    EXPECT_EQ(back->focusMode(), CaptureFocusMode::AutoFocus);
    EXPECT_EQ(back->focusPointOfInterest(), (Point{0.2, 0.7}));

    auto front = camera(CaptureDevicePosition::Front);
    ASSERT_TRUE(front->lockForConfiguration());
    front->setTorchMode(CaptureTorchMode::On);
    front->setFlashMode(CaptureFlashMode::On);
    front->setFocusPointOfInterest({0.1, 0.1});
    front->unlockForConfiguration();
    EXPECT_EQ(front->torchMode(), CaptureTorchMode::Off);
    EXPECT_EQ(front->flashMode(), CaptureFlashMode::Off);
    EXPECT_EQ(front->focusPointOfInterest(), (Point{0.5, 0.5}));

    Error error;
    back->scriptLockFailure(Error(AVFoundationErrorDomain, AVErrorDeviceLockedForConfigurationByAnotherProcess, "busy"));
    EXPECT_FALSE(back->lockForConfiguration(&error));
    EXPECT_TRUE(error.is(AVFoundationErrorDomain, AVErrorDeviceLockedForConfigurationByAnotherProcess));
    EXPECT_TRUE(back->lockForConfiguration());  // the failure was for one lock
}

TEST_F(CaptureTest, AnExposurePointAdjustsForAQuarterSecondAndObserversSeeBothEdges) {
    auto back = camera(CaptureDevicePosition::Back);
    std::vector<bool> seen;
    auto observation = back->observeAdjustingExposure([&](bool, bool now) { seen.push_back(now); });
    ASSERT_TRUE(back->lockForConfiguration());
    back->setExposurePointOfInterest({0.3, 0.3});
    back->unlockForConfiguration();
    EXPECT_TRUE(back->isAdjustingExposure());
    advance(0.2);
    EXPECT_TRUE(back->isAdjustingExposure());
    advance(0.05);
    EXPECT_FALSE(back->isAdjustingExposure());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(CaptureTest, TheZoomRampsOnTheClockAndEndsAtItsTarget) {
    auto back = camera(CaptureDevicePosition::Back);
    EXPECT_EQ(back->activeFormat().videoMaxZoomFactor, 16);
    std::vector<double> factors;
    std::vector<bool> ramping;
    auto zoom = back->observeVideoZoomFactor([&](double, double f) { factors.push_back(f); });
    auto ramp = back->observeRampingVideoZoom([&](bool, bool r) { ramping.push_back(r); });
    ASSERT_TRUE(back->lockForConfiguration());
    back->rampToVideoZoomFactor(4, 1.0);  // one doubling a second: two seconds to 4
    back->unlockForConfiguration();
    EXPECT_TRUE(back->isRampingVideoZoom());
    advance(1.0);
    EXPECT_NEAR(back->videoZoomFactor(), 2.0, 0.05);
    advance(1.1);
    EXPECT_EQ(back->videoZoomFactor(), 4.0);
    EXPECT_FALSE(back->isRampingVideoZoom());
    EXPECT_EQ(ramping, (std::vector<bool>{true, false}));
    EXPECT_TRUE(std::is_sorted(factors.begin(), factors.end()));

    ASSERT_TRUE(back->lockForConfiguration());
    back->rampToVideoZoomFactor(1, 1.0);
    advance(0.5);
    back->cancelVideoZoomRamp();
    double stopped = back->videoZoomFactor();
    advance(1.0);
    EXPECT_EQ(back->videoZoomFactor(), stopped);
    EXPECT_LT(stopped, 4.0);
    back->setVideoZoomFactor(40);
    EXPECT_EQ(back->videoZoomFactor(), 16);  // kept within the format
    back->unlockForConfiguration();
}

TEST_F(CaptureTest, TheSubjectAreaNoticeComesOnlyWhileMonitoring) {
    auto back = camera(CaptureDevicePosition::Back);
    int notices = 0;
    auto token = NotificationCenter::defaultCenter().addObserver(
        AVCaptureDeviceSubjectAreaDidChangeNotification, [&](const Notification& n) {
            EXPECT_EQ(n.objectSerial, back->serial());
            ++notices;
        });
    back->simulateSubjectAreaChange();
    ASSERT_TRUE(back->lockForConfiguration());
    back->setSubjectAreaChangeMonitoringEnabled(true);
    back->unlockForConfiguration();
    back->simulateSubjectAreaChange();
    EXPECT_EQ(notices, 1);
    NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(CaptureTest, InputsNeedCameraAccessAndASessionTakesOneCamera) {
    auto back = camera(CaptureDevicePosition::Back);
    auto front = camera(CaptureDevicePosition::Front);
    CaptureDevice::setCameraAuthorizationStatus(AuthorizationStatus::Denied);
    Error error;
    EXPECT_EQ(CaptureDeviceInput::make(back, &error), nullptr);
    EXPECT_TRUE(error.is(AVFoundationErrorDomain, AVErrorApplicationIsNotAuthorizedToUseDevice));
    CaptureDevice::setCameraAuthorizationStatus(AuthorizationStatus::Authorized);

    auto session = CaptureSession::make();
    EXPECT_EQ(session->sessionPreset(), AVCaptureSessionPresetHigh);
    auto backInput = CaptureDeviceInput::make(back);
    auto frontInput = CaptureDeviceInput::make(front);
    ASSERT_TRUE(session->canAddInput(backInput));
    session->addInput(backInput);
    EXPECT_FALSE(session->canAddInput(backInput));
    EXPECT_FALSE(session->canAddInput(frontInput));  // one camera at a time

    // A switch as the camera screen makes it: the new input refused, the old one goes back.
    session->setRefusesInputs(true);
    session->beginConfiguration();
    session->removeInput(backInput);
    EXPECT_FALSE(session->canAddInput(frontInput));
    session->setRefusesInputs(false);
    session->addInput(backInput);
    session->commitConfiguration();
    EXPECT_EQ(session->activeDevice(), back);

    front->setInputFailure(Error(AVFoundationErrorDomain, AVErrorDeviceNotConnected, "gone"));
    EXPECT_EQ(CaptureDeviceInput::make(front, &error), nullptr);
    EXPECT_TRUE(error.is(AVFoundationErrorDomain, AVErrorDeviceNotConnected));
}

TEST_F(CaptureTest, AStillArrivesOffTheMainThreadAsTheJpegOfWhatTheCameraSees) {
    auto back = camera(CaptureDevicePosition::Back);
    auto fixture = Image::fromPixels(4, 2, std::vector<uint32_t>(8, 0xFF00C000));
    back->setFixture(fixture);
    CaptureStillImageOutput::Ptr still;
    auto session = runningSession(back, &still);

    std::atomic<bool> done{false};
    std::atomic<bool> onMain{true};
    std::optional<Data> jpeg;
    still->captureStillImageAsynchronously(still->connectionWithMediaType(AVMediaTypeVideo),
                                           [&](CaptureSampleBuffer::Ptr buffer, const std::optional<Error>& error) {
                                               onMain = RunLoop::isMainThread();
                                               EXPECT_FALSE(error);
                                               jpeg = CaptureStillImageOutput::jpegStillImageDataRepresentation(buffer);
                                               done = true;
                                           });
    ASSERT_TRUE(testsupport::runMainLoopUntil([&] { return done.load(); }));
    EXPECT_FALSE(onMain);
    ASSERT_TRUE(jpeg && ImageCodec::isJPEG(jpeg->bytes.data(), jpeg->size()));
    auto image = ImageCodec::decode(*jpeg);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 4);
    EXPECT_NEAR(image->pixelAt(1, 1).g, 0xC0, 8);
}

TEST_F(CaptureTest, AStillFailsWhenTheSessionIsNotRunningOrByScript) {
    CaptureStillImageOutput::Ptr still;
    auto session = runningSession(camera(CaptureDevicePosition::Back), &still);
    auto capture = [&] {
        std::atomic<bool> done{false};
        std::optional<Error> result;
        bool hadBuffer = true;
        still->captureStillImageAsynchronously(still->connectionWithMediaType(AVMediaTypeVideo),
                                               [&](CaptureSampleBuffer::Ptr buffer, const std::optional<Error>& e) {
                                                   hadBuffer = buffer != nullptr;
                                                   result = e;
                                                   done = true;
                                               });
        EXPECT_TRUE(testsupport::runMainLoopUntil([&] { return done.load(); }));
        EXPECT_FALSE(hadBuffer);
        return result.value_or(Error());
    };
    still->scriptNextCaptureFailure(Error("Scripted", 7, "no"));
    EXPECT_TRUE(capture().is("Scripted", 7));
    session->stopRunning();
    EXPECT_TRUE(capture().is(AVFoundationErrorDomain, AVErrorSessionNotRunning));
}

TEST_F(CaptureTest, ThePreviewShowsTheRunningCameraAndBlackOtherwise) {
    auto back = camera(CaptureDevicePosition::Back);
    auto session = CaptureSession::make();
    session->addInput(CaptureDeviceInput::make(back));
    auto layer = CaptureVideoPreviewLayer::make(session);
    layer->setVideoGravity(AVLayerVideoGravityResizeAspectFill);
    EXPECT_EQ(layer->contentsGravity(), ContentsGravity::ResizeAspectFill);
    EXPECT_EQ(layer->contents(), nullptr);

    DispatchQueue::global().async([session] { session->startRunning(); });  // as the camera screen starts it
    ASSERT_TRUE(testsupport::runMainLoopUntil([&] { return layer->contents() != nullptr; }));
    EXPECT_EQ(layer->contents(), back->currentFrame());
    EXPECT_EQ(back->currentFrame()->pixelAt(10, 10), (RGBA8{0xC0, 0xC0, 0xC0, 0xFF}));  // the first bar

    session->stopRunning();
    drain();
    EXPECT_EQ(layer->contents(), nullptr);
}

struct DevicePointCase {
    Point layerPoint;
    Point devicePoint;
};

class PreviewPointTest : public CaptureTest, public ::testing::WithParamInterface<DevicePointCase> {};

// A 480 × 640 picture in a 240 × 480 layer, aspect fill: shown 360 × 480, 60 points cut on each side.
TEST_P(PreviewPointTest, LayerPointsBecomeCameraPointsOfTheShownPicture) {
    auto session = CaptureSession::make();
    session->addInput(CaptureDeviceInput::make(camera(CaptureDevicePosition::Back)));
    auto layer = CaptureVideoPreviewLayer::make(session);
    layer->setBounds(Rect{{0, 0}, Size{240, 480}});
    layer->setVideoGravity(AVLayerVideoGravityResizeAspectFill);
    Point d = layer->captureDevicePointOfInterestForPoint(GetParam().layerPoint);
    EXPECT_NEAR(d.x, GetParam().devicePoint.x, 1e-9);
    EXPECT_NEAR(d.y, GetParam().devicePoint.y, 1e-9);
    Point back = layer->pointForCaptureDevicePointOfInterest(d);
    EXPECT_NEAR(back.x, GetParam().layerPoint.x, 1e-9);
    EXPECT_NEAR(back.y, GetParam().layerPoint.y, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(AspectFill, PreviewPointTest,
                         ::testing::Values(DevicePointCase{{120, 240}, {0.5, 0.5}},   // centre
                                           DevicePointCase{{-60, 0}, {0, 1}},         // picture's top left
                                           DevicePointCase{{300, 480}, {1, 0}},       // picture's bottom right
                                           DevicePointCase{{120, 0}, {0, 0.5}},       // top middle
                                           DevicePointCase{{0, 240}, {0.5, 1 - 60.0 / 360}}));

TEST_F(CaptureTest, ARecordingStopsAtItsLimitAsACompleteFile) {
    struct Delegate : CaptureFileOutputRecordingDelegate {
        int started = 0;
        std::optional<Error> error;
        int finished = 0;
        void captureOutputDidStartRecording(CaptureMovieFileOutput&, const std::string&) override { ++started; }
        void captureOutputDidFinishRecording(CaptureMovieFileOutput&, const std::string&,
                                             const std::optional<Error>& e) override {
            error = e;
            ++finished;
        }
    };
    auto session = CaptureSession::make();
    session->addInput(CaptureDeviceInput::make(camera(CaptureDevicePosition::Back)));
    auto movie = CaptureMovieFileOutput::make();
    session->addOutput(movie);
    session->startRunning();
    movie->setMaxRecordedDuration(10);
    auto delegate = std::make_shared<Delegate>();
    std::string path = sandbox.sandbox().tmpPath() + "/camera_movie.mov";
    movie->startRecordingToOutputFileURL(path, delegate);
    drain();
    EXPECT_EQ(delegate->started, 1);
    EXPECT_TRUE(FileManager::isFile(path));
    advance(4);
    EXPECT_DOUBLE_EQ(movie->recordedDuration(), 4);
    advance(6);
    ASSERT_EQ(delegate->finished, 1);
    ASSERT_TRUE(delegate->error);
    EXPECT_TRUE(delegate->error->is(AVFoundationErrorDomain, AVErrorMaximumDurationReached));
    EXPECT_TRUE(delegate->error->userInfo.get(AVErrorRecordingSuccessfullyFinishedKey).boolValue());

    movie->startRecordingToOutputFileURL(path, delegate);
    advance(1);
    movie->stopRecording();
    drain();
    EXPECT_EQ(delegate->finished, 2);
    EXPECT_FALSE(delegate->error);
}

}  // namespace
