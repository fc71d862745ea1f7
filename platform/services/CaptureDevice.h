#pragma once
// CaptureDevice: a camera of the device (the platform's AVCaptureDevice), with the camera permission.
//
// The stand-in has the cameras of a phone unless a test sets others (setDevicesForTesting): a back camera
// with flash, torch, focus and exposure points and a largest zoom factor of 16, and a front camera with
// exposure point only and neither flash nor torch. Each camera shows a fixture image, by default a test
// pattern of its own (colour bars over a band whose colour tells the position: blue for the back camera, green for the front), which the capture session delivers as
// stills and its preview layer shows.
//
// Like the platform, every setting is changed between lockForConfiguration() and unlockForConfiguration();
// a change made without the lock is refused and logged (the platform raises). Unsupported modes and points
// are refused likewise. Properties that the platform lets observe ("adjustingExposure", "videoZoomFactor",
// "rampingVideoZoom") are observed through observe…(), which return an Observation. The device works on
// the main thread, as the app uses it; only the permission calls and the list of devices are thread-safe.
//
// Stand-in behaviour: an exposure point or a continuous exposure mode makes the device adjust its exposure
// for 0.25 s on the run loop's clock; a zoom ramp moves the factor by `rate` powers of two a second, in
// steps of a sixtieth of a second; simulateSubjectAreaChange() posts the subject-area notice when
// monitoring is on.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Observable.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"
#include "platform/services/Error.h"

namespace platform {

class Timer;

// The platform's media types.
inline constexpr const char* AVMediaTypeVideo = "vide";
inline constexpr const char* AVMediaTypeAudio = "soun";

// The platform's capture error domain and the codes the stand-ins report.
inline constexpr const char* AVFoundationErrorDomain = "AVFoundationErrorDomain";
inline constexpr int64_t AVErrorDeviceNotConnected = -11814;
inline constexpr int64_t AVErrorSessionNotRunning = -11803;
inline constexpr int64_t AVErrorMaximumDurationReached = -11810;
inline constexpr int64_t AVErrorApplicationIsNotAuthorizedToUseDevice = -11852;
inline constexpr int64_t AVErrorDeviceLockedForConfigurationByAnotherProcess = -11817;
// User-info key of a recording that stopped at a limit with its file complete.
inline constexpr const char* AVErrorRecordingSuccessfullyFinishedKey = "AVErrorRecordingSuccessfullyFinishedKey";

// AVAuthorizationStatus.
enum class AuthorizationStatus : int { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

enum class CaptureDevicePosition : int { Unspecified = 0, Back = 1, Front = 2 };
enum class CaptureFlashMode : int { Off = 0, On = 1, Auto = 2 };
enum class CaptureTorchMode : int { Off = 0, On = 1, Auto = 2 };
enum class CaptureFocusMode : int { Locked = 0, AutoFocus = 1, ContinuousAutoFocus = 2 };
enum class CaptureExposureMode : int { Locked = 0, AutoExpose = 1, ContinuousAutoExposure = 2, Custom = 3 };

// What a camera of the stand-in is like.
struct CaptureDeviceDescription {
    std::string uniqueID;
    std::string localizedName;
    CaptureDevicePosition position = CaptureDevicePosition::Back;
    bool hasFlash = false;
    bool hasTorch = false;
    bool focusPointOfInterestSupported = false;
    bool exposurePointOfInterestSupported = false;
    std::vector<CaptureFocusMode> focusModes;
    std::vector<CaptureExposureMode> exposureModes;
    double videoMaxZoomFactor = 1;
    // The picture the camera sees (the preview and the stills); a test pattern of the camera when null.
    Image::Ptr fixture;

    static CaptureDeviceDescription phoneBackCamera();
    static CaptureDeviceDescription phoneFrontCamera();
};

// The active format (AVCaptureDeviceFormat): only what the app reads of it.
struct CaptureDeviceFormat {
    double videoMaxZoomFactor = 1;
};

class CaptureDevice : public Object {
public:
    using Ptr = std::shared_ptr<CaptureDevice>;
    std::string className() const override { return "AVCaptureDevice"; }

    // devicesWithMediaType:, defaultDeviceWithMediaType: (the back camera when there is one). Only video has
    // devices here.
    static std::vector<Ptr> devicesWithMediaType(std::string_view mediaType);
    static Ptr defaultDeviceWithMediaType(std::string_view mediaType);

    // authorizationStatusForMediaType:, requestAccessForMediaType:completionHandler: (the answer comes on a
    // background queue). Audio is always authorised here: the app records no sound.
    static AuthorizationStatus authorizationStatusForMediaType(std::string_view mediaType);
    static void requestAccessForMediaType(std::string_view mediaType, std::function<void(bool granted)> completion);

    // The stand-in: the cameras, and the camera permission's prompt, script and system setting (as
    // TrackingManager's).
    static void setDevicesForTesting(std::vector<CaptureDeviceDescription> cameras);
    static void setCameraPromptPresenter(std::function<void(std::function<void(bool allow)>)> presenter);
    static void setScriptedCameraAnswer(AuthorizationStatus answer, double latency = 0);
    static void setCameraAuthorizationStatus(AuthorizationStatus status);
    static size_t cameraPromptCount();
    // The phone's two cameras again, and the permission read from the sandbox again.
    static void resetForTesting();

    explicit CaptureDevice(CaptureDeviceDescription description);
    ~CaptureDevice() override;

    const std::string& uniqueID() const { return description_.uniqueID; }
    const std::string& localizedName() const { return description_.localizedName; }
    CaptureDevicePosition position() const { return description_.position; }
    bool hasMediaType(std::string_view mediaType) const { return mediaType == AVMediaTypeVideo; }

    bool lockForConfiguration(Error* error = nullptr);
    void unlockForConfiguration();
    bool isLockedForConfiguration() const { return locked_; }

    bool hasFlash() const { return description_.hasFlash; }
    bool isFlashModeSupported(CaptureFlashMode mode) const;
    CaptureFlashMode flashMode() const { return flashMode_; }
    void setFlashMode(CaptureFlashMode mode);
    bool hasTorch() const { return description_.hasTorch; }
    bool isTorchModeSupported(CaptureTorchMode mode) const;
    CaptureTorchMode torchMode() const { return torchMode_; }
    void setTorchMode(CaptureTorchMode mode);

    bool isFocusPointOfInterestSupported() const { return description_.focusPointOfInterestSupported; }
    bool isFocusModeSupported(CaptureFocusMode mode) const;
    CaptureFocusMode focusMode() const { return focusMode_; }
    void setFocusMode(CaptureFocusMode mode);
    Point focusPointOfInterest() const { return focusPoint_; }
    void setFocusPointOfInterest(Point point);

    bool isExposurePointOfInterestSupported() const { return description_.exposurePointOfInterestSupported; }
    bool isExposureModeSupported(CaptureExposureMode mode) const;
    CaptureExposureMode exposureMode() const { return exposureMode_; }
    void setExposureMode(CaptureExposureMode mode);
    Point exposurePointOfInterest() const { return exposurePoint_; }
    void setExposurePointOfInterest(Point point);
    bool isAdjustingExposure() const { return adjustingExposure_.get(); }
    [[nodiscard]] Observation observeAdjustingExposure(Observable<bool>::Handler handler, bool initial = false);

    bool isSubjectAreaChangeMonitoringEnabled() const { return subjectAreaMonitoring_; }
    void setSubjectAreaChangeMonitoringEnabled(bool enabled);

    CaptureDeviceFormat activeFormat() const { return {description_.videoMaxZoomFactor}; }
    double videoZoomFactor() const { return zoomFactor_.get(); }
    // Kept within 1 … the format's largest factor.
    void setVideoZoomFactor(double factor);
    void rampToVideoZoomFactor(double factor, double rate);
    void cancelVideoZoomRamp();
    bool isRampingVideoZoom() const { return ramping_.get(); }
    [[nodiscard]] Observation observeVideoZoomFactor(Observable<double>::Handler handler, bool initial = false);
    [[nodiscard]] Observation observeRampingVideoZoom(Observable<bool>::Handler handler, bool initial = false);

    // ---- The stand-in ----
    // What the camera sees now.
    Image::Ptr currentFrame() const;
    void setFixture(Image::Ptr image);
    // The next lockForConfiguration() fails with this error (once).
    void scriptLockFailure(Error error);
    // Making an input for this camera fails with this error until cleared.
    void setInputFailure(std::optional<Error> error);
    const std::optional<Error>& inputFailure() const { return inputFailure_; }
    // The scene changed: posts AVCaptureDeviceSubjectAreaDidChangeNotification (object: this device) when
    // subject-area monitoring is on.
    void simulateSubjectAreaChange();

private:
    bool requireLock(const char* change) const;
    void startExposureAdjustment();
    void rampStep();

    CaptureDeviceDescription description_;
    bool locked_ = false;
    std::optional<Error> lockFailure_;
    std::optional<Error> inputFailure_;
    CaptureFlashMode flashMode_ = CaptureFlashMode::Off;
    CaptureTorchMode torchMode_ = CaptureTorchMode::Off;
    CaptureFocusMode focusMode_ = CaptureFocusMode::ContinuousAutoFocus;
    CaptureExposureMode exposureMode_ = CaptureExposureMode::ContinuousAutoExposure;
    Point focusPoint_{0.5, 0.5};
    Point exposurePoint_{0.5, 0.5};
    bool subjectAreaMonitoring_ = false;
    Observable<bool> adjustingExposure_{false};
    Observable<double> zoomFactor_{1.0};
    Observable<bool> ramping_{false};
    uint64_t exposureGeneration_ = 0;
    double rampTarget_ = 1;
    double rampRate_ = 0;
    std::shared_ptr<Timer> rampTimer_;
    mutable Image::Ptr frame_;
};

}  // namespace platform
