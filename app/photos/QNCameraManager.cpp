/*
 * Runs one capture session with a camera input, a still-image output and, from the first recording
 * on, a movie output, and reports to a weakly held delegate. make builds and configures the
 * manager; startSession and stopSession act only if that succeeded. Focus, exposure, flash, torch
 * and zoom changes all take the device's configuration lock through lockDevice, which also reports
 * a refused lock. Photos return through callBackCaptureStillImage, recordings through the two
 * captureOutput methods, and the album methods pass media on to the photo library.
 */
#include "app/photos/QNCameraManager.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Device.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SystemNotifications.h"

using platform::CaptureDevice;
using platform::Error;

std::shared_ptr<QNCameraManager> QNCameraManager::make(std::weak_ptr<QNCameraManagerDelegate> delegate) {
    // A shared_ptr must own the manager before it is configured: configuration calls
    // weak_from_this, which would otherwise give an empty pointer and leave the notification
    // handler without effect.
    auto manager = std::make_shared<QNCameraManager>(std::move(delegate));
    Error error;
    if (manager->configurateSessionWithError(&error)) {
        manager->sessionConfigurateSuccess_ = true;
        manager->deviceMode_ = 1;
        // Configuration opened the default camera, and this moves on to the other one: a back
        // default with a front camera present ends up on the front. If no switch takes place, the
        // default camera and the mode set above remain.
        manager->switchCamera();
    } else if (auto d = manager->delegate()) {
        // The manager is returned after a failure too; without the success flag, startSession and
        // stopSession do nothing.
        d->captureSessionConfigurateError(error);
    }
    return manager;
}

QNCameraManager::QNCameraManager(std::weak_ptr<QNCameraManagerDelegate> delegate) : delegate_(std::move(delegate)) {}

QNCameraManager::~QNCameraManager() {
    platform::NotificationCenter::defaultCenter().removeObserver(subjectAreaToken_);
    if (movieOutput_ && movieOutput_->isRecording()) movieOutput_->stopRecording();
}

bool QNCameraManager::configurateSessionWithError(Error* error) {
    session_ = platform::CaptureSession::make();
    session_->setSessionPreset(platform::AVCaptureSessionPresetHigh);
    auto camera = CaptureDevice::defaultDeviceWithMediaType(platform::AVMediaTypeVideo);
    Error failure;
    auto input = camera ? platform::CaptureDeviceInput::make(camera, &failure) : nullptr;
    if (!input) {
        // Input is null both when there is no camera and when one could not be opened. The first
        // case gets an error made here, the second passes on the error from opening.
        if (error) *error = camera ? failure : Error(platform::AVFoundationErrorDomain, platform::AVErrorDeviceNotConnected, "No camera");
        return false;
    }
    if (session_->canAddInput(input)) {
        session_->addInput(input);
        videoInput_ = input;
    }
    imageOutput_ = platform::CaptureStillImageOutput::make();
    platform::Dict settings;
    settings[platform::AVVideoCodecKey] = platform::Value(std::string(platform::AVVideoCodecJPEG));
    imageOutput_->setOutputSettings(std::move(settings));
    if (session_->canAddOutput(imageOutput_)) session_->addOutput(imageOutput_);
    // The notification centre keeps the handler, so it holds the manager weakly; a strong pointer
    // would keep the destructor, which removes the observer, from ever running.
    std::weak_ptr<QNCameraManager> weak = weak_from_this();
    subjectAreaToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::AVCaptureDeviceSubjectAreaDidChangeNotification, [weak](const platform::Notification&) {
            auto me = weak.lock();
            if (!me || !me->autoFocusAndExpose_) return;
            if (auto d = me->delegate()) d->captureDeviceSubjectAreaDidChange();
        });
    return true;
}

void QNCameraManager::startSession() {
    if (!sessionConfigurateSuccess_ || session_->isRunning()) return;
    // startRunning blocks until the session is up, so it runs off the calling thread. The block
    // owns the session, not the manager, and can finish after the manager is gone.
    auto session = session_;
    platform::DispatchQueue::global().async([session] { session->startRunning(); });
}

void QNCameraManager::stopSession() {
    if (!sessionConfigurateSuccess_ || !session_->isRunning()) return;
    auto session = session_;
    platform::DispatchQueue::global().async([session] { session->stopRunning(); });
}

bool QNCameraManager::switchCamera() {
    if (!canSwitchCamera()) return false;
    Error error;
    auto input = platform::CaptureDeviceInput::make(inactiveCamera(), &error);
    if (!input) {
        if (auto d = delegate()) d->cameraManagerConfigurateFailed(error);
        return false;
    }
    // Changes between begin and commit take effect together. The old input goes first, because
    // canAddInput would refuse a second camera beside it.
    session_->beginConfiguration();
    if (videoInput_) session_->removeInput(videoInput_);
    if (session_->canAddInput(input)) {
        session_->addInput(input);
        videoInput_ = input;
    } else if (videoInput_) {
        // The new camera was refused, so the previous input returns and the session is not left
        // without a picture.
        session_->addInput(videoInput_);
    }
    session_->commitConfiguration();
    deviceMode_ = device() && device()->hasTorch() ? 1 : 0;
    return true;
}

// Takes the configuration lock that device setters require. True means the caller must call
// unlockForConfiguration; false means nothing is locked, and a null camera gives false, so callers
// may pass device() unchecked if they don't use it earlier. A refusal goes to the delegate unless
// silent is set.
bool QNCameraManager::lockDevice(const CaptureDevice::Ptr& camera, bool silent) {
    if (!camera) return false;
    Error error;
    if (camera->lockForConfiguration(&error)) return true;
    if (!silent)
        if (auto d = delegate()) d->cameraManagerConfigurateFailed(error);
    return false;
}

bool QNCameraManager::isCameraFocusSupported() const { return device() && device()->isFocusPointOfInterestSupported(); }

void QNCameraManager::focusAtPoint(platform::Point point) {
    auto camera = device();
    if (!camera || !camera->isFocusPointOfInterestSupported() ||
        !camera->isFocusModeSupported(platform::CaptureFocusMode::AutoFocus))
        return;
    if (!lockDevice(camera)) return;
    // Setting the point alone starts nothing; it is setting the mode afterwards that makes the
    // camera focus there.
    camera->setFocusPointOfInterest(point);
    camera->setFocusMode(platform::CaptureFocusMode::AutoFocus);
    camera->unlockForConfiguration();
}

bool QNCameraManager::isCameraExposureSupported() const {
    return device() && device()->isExposurePointOfInterestSupported();
}

// Works in two stages: continuous exposure at the point first, then, once the camera reports that
// it has stopped adjusting, a lock at the value reached. A second call replaces the pending
// observation, and a camera without a locked mode stays in continuous exposure.
void QNCameraManager::exposeAtPoint(platform::Point point) {
    auto camera = device();
    if (!camera || !camera->isExposurePointOfInterestSupported() ||
        !camera->isExposureModeSupported(platform::CaptureExposureMode::ContinuousAutoExposure))
        return;
    if (!lockDevice(camera)) return;
    camera->setExposurePointOfInterest(point);
    camera->setExposureMode(platform::CaptureExposureMode::ContinuousAutoExposure);
    camera->unlockForConfiguration();
    if (!camera->isExposureModeSupported(platform::CaptureExposureMode::Locked)) return;
    // Once the camera has adjusted to the point, the exposure is locked there.
    std::weak_ptr<QNCameraManager> weak = weak_from_this();
    // The camera is held weakly too, so that an observation of it does not keep it alive.
    std::weak_ptr<CaptureDevice> weakCamera = camera;
    exposureObservation_ = camera->observeAdjustingExposure([weak, weakCamera](const bool&, const bool& adjusting) {
        auto me = weak.lock();
        auto observed = weakCamera.lock();
        // The report that adjusting has begun is skipped; only its end leads to the lock.
        if (!me || !observed || adjusting) return;
        // The observation is dropped in a later main-queue turn, not inside its own callback,
        // where the reset could destroy the closure still running. Dropping it also makes the lock
        // happen once per call.
        platform::DispatchQueue::main().async([weak, weakCamera] {
            auto me = weak.lock();
            auto observed = weakCamera.lock();
            if (!me || !observed) return;
            me->exposureObservation_.reset();
            if (!me->lockDevice(observed)) return;
            observed->setExposureMode(platform::CaptureExposureMode::Locked);
            observed->unlockForConfiguration();
        });
    });
}

// Focus and exposure are tested separately under one lock, so a camera with fixed focus still gets
// its exposure reset. The point {0.5, 0.5} is the middle of the picture.
void QNCameraManager::resetFocusAndExposure() {
    auto camera = device();
    if (!lockDevice(camera)) return;
    if (camera->isFocusPointOfInterestSupported() &&
        camera->isFocusModeSupported(platform::CaptureFocusMode::ContinuousAutoFocus)) {
        camera->setFocusMode(platform::CaptureFocusMode::ContinuousAutoFocus);
        camera->setFocusPointOfInterest({0.5, 0.5});
    }
    if (camera->isExposurePointOfInterestSupported() &&
        camera->isExposureModeSupported(platform::CaptureExposureMode::ContinuousAutoExposure)) {
        camera->setExposureMode(platform::CaptureExposureMode::ContinuousAutoExposure);
        camera->setExposurePointOfInterest({0.5, 0.5});
    }
    camera->unlockForConfiguration();
}

bool QNCameraManager::cameraHasFlash() const { return device() && device()->hasFlash(); }
bool QNCameraManager::cameraHasTorch() const { return device() && device()->hasTorch(); }

void QNCameraManager::setFlashMode(platform::CaptureFlashMode mode) {
    auto camera = device();
    if (!camera) return;
    // A lit torch is turned off before the flash mode changes. setTorchMode takes and releases its
    // own lock, so this must come before the lock below.
    if (camera->torchMode() == platform::CaptureTorchMode::On && camera->hasTorch())
        setTorchMode(platform::CaptureTorchMode::Off);
    if (!camera->isFlashModeSupported(mode) || !lockDevice(camera)) return;
    camera->setFlashMode(mode);
    camera->unlockForConfiguration();
}

platform::CaptureTorchMode QNCameraManager::torchMode() const {
    return device() ? device()->torchMode() : platform::CaptureTorchMode::Off;
}

void QNCameraManager::setTorchMode(platform::CaptureTorchMode mode) {
    auto camera = device();
    if (!camera || !camera->isTorchModeSupported(mode) || !lockDevice(camera)) return;
    camera->setTorchMode(mode);
    camera->unlockForConfiguration();
}

void QNCameraManager::setAutoFocusAndExpose(bool on) {
    // The flag is stored before the lock is tried: the subject-area handler reads it, so turning
    // it off silences the delegate even when the device can't be locked. That lock is silent, so a
    // refusal isn't reported.
    autoFocusAndExpose_ = on;
    auto camera = device();
    if (!lockDevice(camera, true)) return;
    camera->setSubjectAreaChangeMonitoringEnabled(on);
    camera->unlockForConfiguration();
}

bool QNCameraManager::isCameraZoomSupported() const { return device() && device()->activeFormat().videoMaxZoomFactor > 1; }

// The smaller of the format's limit and kMaxZoomFactor, or 1 without a camera, which makes every
// zoom value map to factor 1.
double QNCameraManager::maxZoomFactor() const {
    return device() ? std::min(device()->activeFormat().videoMaxZoomFactor, kMaxZoomFactor) : 1;
}

void QNCameraManager::setZoomValue(double value) {
    auto camera = device();
    if (!camera || camera->isRampingVideoZoom() || !lockDevice(camera)) return;
    // The value runs from 0 to 1 on an exponential scale, so equal steps look like equal zooming.
    // With a maximum of 4, 0 gives 1, 0.5 gives 2 and 1 gives 4. Calls during a ramp are ignored
    // above.
    camera->setVideoZoomFactor(std::pow(maxZoomFactor(), value));
    camera->unlockForConfiguration();
}

void QNCameraManager::rampZoomToValue(double value) {
    auto camera = device();
    if (!lockDevice(camera)) return;
    // Same scale as setZoomValue. At rate 1 the factor doubles every second, so going from 1 to 4
    // takes two seconds.
    camera->rampToVideoZoomFactor(std::pow(maxZoomFactor(), value), 1.0);
    camera->unlockForConfiguration();
}

void QNCameraManager::cancelZoom() {
    auto camera = device();
    if (!lockDevice(camera)) return;
    camera->cancelVideoZoomRamp();
    camera->unlockForConfiguration();
}

// Inverse of the scale in setZoomValue: with a maximum of 4, factor 2 reports log 2 / log 4 = 0.5.
// A maximum of 1 is turned away because its logarithm, the divisor, is 0.
void QNCameraManager::sendZoomValue() {
    auto camera = device();
    const double largest = maxZoomFactor();
    if (!camera || largest <= 1) return;
    if (auto d = delegate()) d->cameraRampZoomToValue(std::log(camera->videoZoomFactor()) / std::log(largest));
}

// Observes the camera that is active now; after switchCamera it has to be called again to follow
// the new one. Assigning the two members replaces earlier observations.
void QNCameraManager::addZoomFactorObserver() {
    auto camera = device();
    if (!camera) return;
    std::weak_ptr<QNCameraManager> weak = weak_from_this();
    zoomFactorObservation_ = camera->observeVideoZoomFactor([weak](const double&, const double&) {
        if (auto me = weak.lock()) me->sendZoomValue();
    });
    rampingObservation_ = camera->observeRampingVideoZoom([weak](const bool&, const bool& ramping) {
        // Only the start of a ramp sends a value here; changes during it arrive through the factor
        // observation.
        if (auto me = weak.lock(); me && ramping) me->sendZoomValue();
    });
}

void QNCameraManager::removeZoomFactorObserver() {
    if (deviceMode_ != 1) return;
    zoomFactorObservation_.reset();
    rampingObservation_.reset();
}

void QNCameraManager::captureStillImage() {
    auto connection = imageOutput_ ? imageOutput_->connectionWithMediaType(platform::AVMediaTypeVideo) : nullptr;
    if (connection && connection->isVideoOrientationSupported())
        connection->setVideoOrientation(platform::CaptureVideoOrientation::Portrait);
    // Sent before the checks below, so the delegate gets this call even when the capture then
    // fails at once.
    if (auto d = delegate()) d->cameraManagerWillCaptureStillImage();
    std::weak_ptr<QNCameraManager> weak = weak_from_this();
    auto deliver = [weak](platform::Image::Ptr image, std::optional<Error> error) {
        if (auto me = weak.lock()) me->callBackCaptureStillImage(image, error);
    };
    // imageOutput_ stays null if configuration failed early; the error is then delivered directly,
    // before this method returns.
    if (!imageOutput_ || !connection) {
        deliver(nullptr, Error(platform::AVFoundationErrorDomain, platform::AVErrorDeviceNotConnected, "No camera"));
        return;
    }
    imageOutput_->captureStillImageAsynchronously(
        connection, [deliver](platform::CaptureSampleBuffer::Ptr buffer, const std::optional<Error>& error) {
            if (!buffer) {
                deliver(nullptr, error ? error : Error(platform::AVFoundationErrorDomain, platform::AVErrorSessionNotRunning, "No photo"));
                return;
            }
            auto data = platform::CaptureStillImageOutput::jpegStillImageDataRepresentation(buffer);
            // Data that can't be turned into an image arrives as a null image without an error, so
            // the delegate has to check the image as well.
            deliver(data ? platform::Image::fromData(*data) : nullptr, std::nullopt);
        });
}

void QNCameraManager::callBackCaptureStillImage(const platform::Image::Ptr& image, const std::optional<Error>& error) {
    if (auto d = delegate()) d->cameraManagerDidEndCaptureStillImage(image, error);
}

std::optional<std::string> QNCameraManager::uniqueMovieOutputURL() {
    auto sandbox = platform::Sandbox::current();
    if (!sandbox) return std::nullopt;
    auto folder = platform::FileManager::makeTemporaryDirectory(sandbox->tmpPath(), "qncamera.");
    if (!folder) return std::nullopt;
    // The file name is fixed; the folder made on each call is what keeps recordings apart.
    return *folder + "/camera_movie.mov";
}

void QNCameraManager::callBackEndRecordedWithError(const std::optional<Error>& error) {
    const std::string url = movieOutputURL_;
    if (auto d = delegate()) d->cameraManagerDidEndReocrdedVideo(url, error);
}

platform::CaptureVideoOrientation QNCameraManager::currentVideoOrientation() const {
    const auto orientation = static_cast<int>(platform::Device::current().orientation());
    // The number is carried over unchanged, so both enumerations must agree on 2 to 4. Anything
    // else, such as lying flat or unknown, counts as portrait.
    if (orientation >= 2 && orientation <= 4) return static_cast<platform::CaptureVideoOrientation>(orientation);
    return platform::CaptureVideoOrientation::Portrait;
}

void QNCameraManager::startRecording() {
    // Asked from the global queue; the recorder works on the main thread.
    std::weak_ptr<QNCameraManager> weak = weak_from_this();
    platform::DispatchQueue::main().async([weak] {
        auto me = weak.lock();
        if (!me || !me->session_ || (me->movieOutput_ && me->movieOutput_->isRecording())) return;
        auto url = uniqueMovieOutputURL();
        if (!url) {
            me->callBackEndRecordedWithError(Error(platform::AVFoundationErrorDomain, platform::AVErrorDeviceNotConnected,
                                                   "No file for the recording"));
            return;
        }
        // Created on the first recording and kept in the session for later ones.
        if (!me->movieOutput_) {
            me->movieOutput_ = platform::CaptureMovieFileOutput::make();
            if (me->session_->canAddOutput(me->movieOutput_)) me->session_->addOutput(me->movieOutput_);
        }
        me->movieOutput_->setMaxRecordedDuration(me->maxRecordedDuration);
        // Stored before recording starts, because the start and finish callbacks report this
        // member and not the path they are given.
        me->movieOutputURL_ = *url;
        me->movieOutput_->startRecordingToOutputFileURL(*url, weak);
    });
}

void QNCameraManager::stopRecording() {
    if (movieOutput_ && movieOutput_->isRecording()) movieOutput_->stopRecording();
}

double QNCameraManager::recordedDuration() const { return movieOutput_ ? movieOutput_->recordedDuration() : 0; }

void QNCameraManager::captureOutputDidStartRecording(platform::CaptureMovieFileOutput&, const std::string&) {
    const std::string url = movieOutputURL_;
    if (auto d = delegate()) d->cameraManagerDidStartReocrdingVideo(url);
}

void QNCameraManager::captureOutputDidFinishRecording(platform::CaptureMovieFileOutput&, const std::string&,
                                                      const std::optional<Error>& error) {
    const std::string url = movieOutputURL_;
    // Reaching maxRecordedDuration ends the recording with an error whose userInfo marks the file
    // as successfully finished. That case goes to the maximum-duration call; a plain stop, with no
    // error, and real failures go to the end call.
    const platform::Value* finished =
        error ? error->userInfo.find(platform::AVErrorRecordingSuccessfullyFinishedKey) : nullptr;
    if (finished && finished->boolValue()) {
        if (auto d = delegate()) d->cameraManagerDidReachMaxReocrdedDuration(url);
    } else {
        callBackEndRecordedWithError(error);
    }
    // Cleared only after the delegate has been told, so a later start that finds no folder reports
    // an empty path, not this one.
    movieOutputURL_.clear();
}

void QNCameraManager::writeImageToPhotosAlbum(const platform::Image::Ptr& image, AlbumCompletion completion) {
    if (!image) return;
    library_.writeImageToSavedPhotosAlbum(image, image->orientation(),
                                          [completion](const std::string& url, const std::optional<Error>& error) {
                                              if (completion) completion(url, error);
                                          });
}

void QNCameraManager::writeVideoToPhotosAlbumAtPath(const std::string& url, AlbumCompletion completion) {
    if (library_.videoAtPathIsCompatibleWithSavedPhotosAlbum(url)) {
        library_.writeVideoAtPathToSavedPhotosAlbum(url, [completion](const std::string& asset, const std::optional<Error>& error) {
            if (completion) completion(asset, error);
        });
    } else if (completion) {
        // An incompatible file is not written; the completion gets an empty path and a default
        // Error.
        completion({}, Error());
    }
}

bool QNCameraManager::authorizeAssetsLibrary() {
    const auto status = platform::AssetsLibrary::authorizationStatus();
    // A status not yet decided counts as allowed, since the user can still be asked.
    return status != platform::PhotoAuthorizationStatus::Restricted && status != platform::PhotoAuthorizationStatus::Denied;
}

uint64_t QNCameraManager::cameraCount() {
    return CaptureDevice::devicesWithMediaType(platform::AVMediaTypeVideo).size();
}

CaptureDevice::Ptr QNCameraManager::cameraWithPosition(platform::CaptureDevicePosition position) {
    for (const auto& camera : CaptureDevice::devicesWithMediaType(platform::AVMediaTypeVideo))
        if (camera->position() == position) return camera;
    return nullptr;
}

CaptureDevice::Ptr QNCameraManager::inactiveCamera() const {
    if (cameraCount() < 2) return nullptr;
    // Without an active camera the position is Unspecified, which selects the back camera, as an
    // active front one does.
    const auto active = device() ? device()->position() : platform::CaptureDevicePosition::Unspecified;
    return cameraWithPosition(active == platform::CaptureDevicePosition::Back ? platform::CaptureDevicePosition::Front
                                                                             : platform::CaptureDevicePosition::Back);
}
