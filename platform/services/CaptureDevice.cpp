#include "platform/services/CaptureDevice.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/foundation/Timer.h"
#include "platform/services/detail/PermissionPrompt.h"

namespace platform {

namespace {

constexpr double kExposureAdjustmentSeconds = 0.25;
constexpr double kRampStepSeconds = 1.0 / 60.0;

struct CameraRegistry {
    std::mutex mutex;
    bool made = false;
    std::vector<CaptureDeviceDescription> descriptions;
    std::vector<CaptureDevice::Ptr> devices;

    // Caller holds the mutex.
    const std::vector<CaptureDevice::Ptr>& all() {
        if (!made) {
            if (descriptions.empty()) {
                descriptions = {CaptureDeviceDescription::phoneBackCamera(),
                                CaptureDeviceDescription::phoneFrontCamera()};
            }
            devices.clear();
            for (auto& d : descriptions) devices.push_back(std::make_shared<CaptureDevice>(d));
            made = true;
        }
        return devices;
    }
};

CameraRegistry& cameras() {
    static auto* r = new CameraRegistry;
    return *r;
}

detail::PermissionPrompt& cameraPermission() {
    static auto* p = new detail::PermissionPrompt("CameraAuthorization", 3, 2, 3);
    return *p;
}

// Colour bars over a band of the position's colour, 480 × 640 pixels (a portrait frame).
Image::Ptr testPattern(CaptureDevicePosition position) {
    constexpr int kWidth = 480;
    constexpr int kHeight = 640;
    constexpr uint32_t kBars[] = {0xFFC0C0C0, 0xFFC0C000, 0xFF00C0C0, 0xFF00C000,
                                  0xFFC000C0, 0xFFC00000, 0xFF0000C0};
    uint32_t band = position == CaptureDevicePosition::Front ? 0xFF1E7A3C : 0xFF1E3C7A;
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            pixels[static_cast<size_t>(y) * kWidth + x] = y < kHeight * 3 / 4 ? kBars[x * 7 / kWidth] : band;
        }
    }
    return Image::fromPixels(kWidth, kHeight, std::move(pixels));
}

bool contains(const auto& list, auto value) { return std::find(list.begin(), list.end(), value) != list.end(); }

}  // namespace

CaptureDeviceDescription CaptureDeviceDescription::phoneBackCamera() {
    CaptureDeviceDescription d;
    d.uniqueID = "com.vesk.camera.back";
    d.localizedName = "Back Camera";
    d.position = CaptureDevicePosition::Back;
    d.hasFlash = true;
    d.hasTorch = true;
    d.focusPointOfInterestSupported = true;
    d.exposurePointOfInterestSupported = true;
    d.focusModes = {CaptureFocusMode::Locked, CaptureFocusMode::AutoFocus, CaptureFocusMode::ContinuousAutoFocus};
    d.exposureModes = {CaptureExposureMode::Locked, CaptureExposureMode::AutoExpose,
                       CaptureExposureMode::ContinuousAutoExposure, CaptureExposureMode::Custom};
    d.videoMaxZoomFactor = 16;
    return d;
}

CaptureDeviceDescription CaptureDeviceDescription::phoneFrontCamera() {
    CaptureDeviceDescription d;
    d.uniqueID = "com.vesk.camera.front";
    d.localizedName = "Front Camera";
    d.position = CaptureDevicePosition::Front;
    d.exposurePointOfInterestSupported = true;
    d.focusModes = {CaptureFocusMode::Locked};
    d.exposureModes = {CaptureExposureMode::Locked, CaptureExposureMode::AutoExpose,
                       CaptureExposureMode::ContinuousAutoExposure, CaptureExposureMode::Custom};
    d.videoMaxZoomFactor = 8;
    return d;
}

std::vector<CaptureDevice::Ptr> CaptureDevice::devicesWithMediaType(std::string_view mediaType) {
    if (mediaType != AVMediaTypeVideo) return {};
    auto& r = cameras();
    std::lock_guard lock(r.mutex);
    return r.all();
}

CaptureDevice::Ptr CaptureDevice::defaultDeviceWithMediaType(std::string_view mediaType) {
    auto devices = devicesWithMediaType(mediaType);
    for (auto& d : devices) {
        if (d->position() == CaptureDevicePosition::Back) return d;
    }
    return devices.empty() ? nullptr : devices.front();
}

AuthorizationStatus CaptureDevice::authorizationStatusForMediaType(std::string_view mediaType) {
    if (mediaType != AVMediaTypeVideo) return AuthorizationStatus::Authorized;
    return static_cast<AuthorizationStatus>(cameraPermission().status());
}

void CaptureDevice::requestAccessForMediaType(std::string_view mediaType, std::function<void(bool)> completion) {
    if (mediaType != AVMediaTypeVideo) {
        DispatchQueue::global().async([completion] {
            if (completion) completion(true);
        });
        return;
    }
    cameraPermission().request([completion](int64_t status) {
        if (completion) completion(status == static_cast<int64_t>(AuthorizationStatus::Authorized));
    });
}

void CaptureDevice::setDevicesForTesting(std::vector<CaptureDeviceDescription> list) {
    auto& r = cameras();
    std::lock_guard lock(r.mutex);
    r.descriptions = std::move(list);
    if (r.descriptions.empty()) {
        r.devices.clear();
        r.made = true;  // no camera at all
    } else {
        r.made = false;
    }
}

void CaptureDevice::setCameraPromptPresenter(std::function<void(std::function<void(bool)>)> presenter) {
    cameraPermission().setPresenter(std::move(presenter));
}

void CaptureDevice::setScriptedCameraAnswer(AuthorizationStatus answer, double latency) {
    cameraPermission().setScriptedAnswer(static_cast<int64_t>(answer), latency);
}

void CaptureDevice::setCameraAuthorizationStatus(AuthorizationStatus status) {
    cameraPermission().setStatus(static_cast<int64_t>(status));
}

size_t CaptureDevice::cameraPromptCount() { return cameraPermission().promptCount(); }

void CaptureDevice::resetForTesting() {
    cameraPermission().resetForTesting();
    auto& r = cameras();
    std::lock_guard lock(r.mutex);
    r.descriptions.clear();
    r.devices.clear();
    r.made = false;
}

CaptureDevice::CaptureDevice(CaptureDeviceDescription description) : description_(std::move(description)) {
    if (!isFocusModeSupported(focusMode_) && !description_.focusModes.empty()) {
        focusMode_ = description_.focusModes.front();
    }
}

CaptureDevice::~CaptureDevice() {
    if (rampTimer_) rampTimer_->invalidate();
}

bool CaptureDevice::lockForConfiguration(Error* error) {
    if (lockFailure_) {
        if (error) *error = *lockFailure_;
        lockFailure_.reset();
        return false;
    }
    locked_ = true;
    return true;
}

void CaptureDevice::unlockForConfiguration() { locked_ = false; }

bool CaptureDevice::requireLock(const char* change) const {
    if (locked_) return true;
    Log::error(std::string("AVCaptureDevice: ") + change + " without lockForConfiguration is refused");
    return false;
}

bool CaptureDevice::isFlashModeSupported(CaptureFlashMode mode) const {
    return mode == CaptureFlashMode::Off || description_.hasFlash;
}

void CaptureDevice::setFlashMode(CaptureFlashMode mode) {
    if (!requireLock("setFlashMode") || !isFlashModeSupported(mode)) return;
    flashMode_ = mode;
}

bool CaptureDevice::isTorchModeSupported(CaptureTorchMode mode) const {
    return mode == CaptureTorchMode::Off || description_.hasTorch;
}

void CaptureDevice::setTorchMode(CaptureTorchMode mode) {
    if (!requireLock("setTorchMode") || !isTorchModeSupported(mode)) return;
    torchMode_ = mode;
}

bool CaptureDevice::isFocusModeSupported(CaptureFocusMode mode) const {
    return contains(description_.focusModes, mode);
}

void CaptureDevice::setFocusMode(CaptureFocusMode mode) {
    if (!requireLock("setFocusMode") || !isFocusModeSupported(mode)) return;
    focusMode_ = mode;
}

void CaptureDevice::setFocusPointOfInterest(Point point) {
    if (!requireLock("setFocusPointOfInterest") || !isFocusPointOfInterestSupported()) return;
    focusPoint_ = point;
}

bool CaptureDevice::isExposureModeSupported(CaptureExposureMode mode) const {
    return contains(description_.exposureModes, mode);
}

void CaptureDevice::setExposureMode(CaptureExposureMode mode) {
    if (!requireLock("setExposureMode") || !isExposureModeSupported(mode)) return;
    exposureMode_ = mode;
    if (mode == CaptureExposureMode::AutoExpose || mode == CaptureExposureMode::ContinuousAutoExposure) {
        startExposureAdjustment();
    }
}

void CaptureDevice::setExposurePointOfInterest(Point point) {
    if (!requireLock("setExposurePointOfInterest") || !isExposurePointOfInterestSupported()) return;
    exposurePoint_ = point;
    if (exposureMode_ != CaptureExposureMode::Locked && exposureMode_ != CaptureExposureMode::Custom) {
        startExposureAdjustment();
    }
}

void CaptureDevice::startExposureAdjustment() {
    uint64_t generation = ++exposureGeneration_;
    if (!adjustingExposure_.get()) adjustingExposure_.set(true);
    std::weak_ptr<CaptureDevice> weak = weakFrom(this);
    DispatchQueue::main().after(kExposureAdjustmentSeconds, [weak, generation] {
        auto self = weak.lock();
        if (!self || self->exposureGeneration_ != generation) return;
        self->adjustingExposure_.set(false);
    });
}

Observation CaptureDevice::observeAdjustingExposure(Observable<bool>::Handler handler, bool initial) {
    return adjustingExposure_.observe(std::move(handler), initial);
}

void CaptureDevice::setSubjectAreaChangeMonitoringEnabled(bool enabled) {
    if (!requireLock("setSubjectAreaChangeMonitoringEnabled")) return;
    subjectAreaMonitoring_ = enabled;
}

void CaptureDevice::simulateSubjectAreaChange() {
    if (!subjectAreaMonitoring_) return;
    NotificationCenter::defaultCenter().post(AVCaptureDeviceSubjectAreaDidChangeNotification, sharedFrom(this));
}

void CaptureDevice::setVideoZoomFactor(double factor) {
    if (!requireLock("setVideoZoomFactor")) return;
    if (ramping_.get()) cancelVideoZoomRamp();
    zoomFactor_.set(std::clamp(factor, 1.0, description_.videoMaxZoomFactor));
}

void CaptureDevice::rampToVideoZoomFactor(double factor, double rate) {
    if (!requireLock("rampToVideoZoomFactor")) return;
    rampTarget_ = std::clamp(factor, 1.0, description_.videoMaxZoomFactor);
    rampRate_ = std::abs(rate);
    if (rampRate_ <= 0 || rampTarget_ == zoomFactor_.get()) {
        zoomFactor_.set(rampTarget_);
        return;
    }
    if (!rampTimer_) {
        std::weak_ptr<CaptureDevice> weak = weakFrom(this);
        rampTimer_ = Timer::make(kRampStepSeconds, true, [weak](Timer&) {
            if (auto self = weak.lock()) self->rampStep();
        });
        RunLoop::main().addTimer(rampTimer_, RunLoopMode::Common);
    }
    if (!ramping_.get()) ramping_.set(true);
}

void CaptureDevice::rampStep() {
    double current = zoomFactor_.get();
    double step = std::pow(2.0, rampRate_ * kRampStepSeconds);
    double next = rampTarget_ > current ? std::min(rampTarget_, current * step) : std::max(rampTarget_, current / step);
    zoomFactor_.set(next);
    if (next == rampTarget_) cancelVideoZoomRamp();
}

void CaptureDevice::cancelVideoZoomRamp() {
    if (rampTimer_) {
        rampTimer_->invalidate();
        rampTimer_.reset();
    }
    if (ramping_.get()) ramping_.set(false);
}

Observation CaptureDevice::observeVideoZoomFactor(Observable<double>::Handler handler, bool initial) {
    return zoomFactor_.observe(std::move(handler), initial);
}

Observation CaptureDevice::observeRampingVideoZoom(Observable<bool>::Handler handler, bool initial) {
    return ramping_.observe(std::move(handler), initial);
}

Image::Ptr CaptureDevice::currentFrame() const {
    if (description_.fixture) return description_.fixture;
    if (!frame_) frame_ = testPattern(description_.position);
    return frame_;
}

void CaptureDevice::setFixture(Image::Ptr image) { description_.fixture = std::move(image); }

void CaptureDevice::scriptLockFailure(Error error) { lockFailure_ = std::move(error); }

void CaptureDevice::setInputFailure(std::optional<Error> error) { inputFailure_ = std::move(error); }

}  // namespace platform
