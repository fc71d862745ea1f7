#pragma once
// QNCameraManager: the capture session behind the camera screen: one camera input (the default camera, then
// switched once to the other camera at creation, so a phone starts on its front camera), a JPEG still
// output, focus and exposure, flash and torch, zoom on a logarithmic scale (value v gives the largest factor,
// at most 4, to the power v), subject-area monitoring, album writes and a thin movie recording.
//
// The session starts and stops on the global queue; everything else runs on the main thread. Results go to
// the delegate, whose members all do nothing unless answered.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Observable.h"
#include "platform/graphics/Image.h"
#include "platform/services/AssetsLibrary.h"
#include "platform/services/CaptureSession.h"
#include "platform/services/Error.h"

class QNCameraManagerDelegate {
public:
    virtual ~QNCameraManagerDelegate() = default;
    virtual void captureSessionConfigurateError(const platform::Error& error) { (void)error; }
    virtual void cameraManagerConfigurateFailed(const platform::Error& error) { (void)error; }
    virtual void cameraManagerWillCaptureStillImage() {}
    virtual void cameraManagerDidEndCaptureStillImage(const platform::Image::Ptr& image,
                                                      const std::optional<platform::Error>& error) {
        (void)image, (void)error;
    }
    virtual void cameraManagerDidStartReocrdingVideo(const std::string& url) { (void)url; }
    virtual void cameraManagerDidReachMaxReocrdedDuration(const std::string& url) { (void)url; }
    virtual void cameraManagerDidEndReocrdedVideo(const std::string& url, const std::optional<platform::Error>& error) {
        (void)url, (void)error;
    }
    virtual void cameraRampZoomToValue(double value) { (void)value; }
    virtual void captureDeviceSubjectAreaDidChange() {}
};

class QNCameraManager : public platform::CaptureFileOutputRecordingDelegate,
                        public std::enable_shared_from_this<QNCameraManager> {
public:
    using AlbumCompletion = std::function<void(const std::string& assetURL, const std::optional<platform::Error>& error)>;
    static constexpr double kMaxZoomFactor = 4.0;

    // Configures the session with the delegate already set, so that a failure reaches it.
    static std::shared_ptr<QNCameraManager> make(std::weak_ptr<QNCameraManagerDelegate> delegate);
    explicit QNCameraManager(std::weak_ptr<QNCameraManagerDelegate> delegate);
    ~QNCameraManager() override;

    bool autoFocusAndExpose() const { return autoFocusAndExpose_; }
    bool sessionConfigurateSuccess() const { return sessionConfigurateSuccess_; }
    const platform::CaptureSession::Ptr& session() const { return session_; }
    uint64_t deviceMode() const { return deviceMode_; }
    uint64_t cameraMode = 0;
    double maxRecordedDuration = 0;
    const platform::CaptureDeviceInput::Ptr& videoInput() const { return videoInput_; }
    const platform::CaptureStillImageOutput::Ptr& imageOutput() const { return imageOutput_; }
    const std::string& movieOutputURL() const { return movieOutputURL_; }
    platform::CaptureDevice::Ptr device() const { return videoInput_ ? videoInput_->device() : nullptr; }

    bool configurateSessionWithError(platform::Error* error);
    void startSession();
    void stopSession();

    bool canSwitchCamera() const { return cameraCount() > 1; }
    bool switchCamera();
    bool isCameraFocusSupported() const;
    void focusAtPoint(platform::Point point);
    bool isCameraExposureSupported() const;
    // Exposes at the tapped point and locks the exposure once the camera has adjusted to it.
    void exposeAtPoint(platform::Point point);
    void resetFocusAndExposure();
    bool cameraHasFlash() const;
    bool cameraHasTorch() const;
    void setFlashMode(platform::CaptureFlashMode mode);
    platform::CaptureTorchMode torchMode() const;
    void setTorchMode(platform::CaptureTorchMode mode);
    void setAutoFocusAndExpose(bool on);

    bool isCameraZoomSupported() const;
    double maxZoomFactor() const;
    void setZoomValue(double value);
    void rampZoomToValue(double value);
    void cancelZoom();
    void addZoomFactorObserver();
    void removeZoomFactorObserver();

    void captureStillImage();
    void callBackCaptureStillImage(const platform::Image::Ptr& image, const std::optional<platform::Error>& error);
    // A new folder "qncamera.XXXXXX" in the temporary folder and "camera_movie.mov" in it; none when it cannot
    // be made.
    static std::optional<std::string> uniqueMovieOutputURL();
    void callBackEndRecordedWithError(const std::optional<platform::Error>& error);
    platform::CaptureVideoOrientation currentVideoOrientation() const;

    // Recording to a new movie file, stopping by itself at maxRecordedDuration.
    void startRecording();
    void stopRecording();
    double recordedDuration() const;

    void writeImageToPhotosAlbum(const platform::Image::Ptr& image, AlbumCompletion completion);
    void writeVideoToPhotosAlbumAtPath(const std::string& url, AlbumCompletion completion);
    // No only for a restricted or denied album.
    static bool authorizeAssetsLibrary();

    static uint64_t cameraCount();
    static platform::CaptureDevice::Ptr cameraWithPosition(platform::CaptureDevicePosition position);
    platform::CaptureDevice::Ptr inactiveCamera() const;

    // CaptureFileOutputRecordingDelegate
    void captureOutputDidStartRecording(platform::CaptureMovieFileOutput& output, const std::string& fileURL) override;
    void captureOutputDidFinishRecording(platform::CaptureMovieFileOutput& output, const std::string& fileURL,
                                         const std::optional<platform::Error>& error) override;

private:
    std::shared_ptr<QNCameraManagerDelegate> delegate() const { return delegate_.lock(); }
    // Locks the device, reporting a failure to the delegate; false when it could not be locked.
    bool lockDevice(const platform::CaptureDevice::Ptr& device, bool silent = false);
    void sendZoomValue();

    bool autoFocusAndExpose_ = false;
    bool sessionConfigurateSuccess_ = false;
    platform::CaptureSession::Ptr session_;
    uint64_t deviceMode_ = 0;
    std::weak_ptr<QNCameraManagerDelegate> delegate_;
    platform::CaptureDeviceInput::Ptr videoInput_;
    platform::CaptureStillImageOutput::Ptr imageOutput_;
    platform::CaptureMovieFileOutput::Ptr movieOutput_;
    std::string movieOutputURL_;
    platform::NotificationToken subjectAreaToken_;
    std::optional<platform::Observation> exposureObservation_;
    std::optional<platform::Observation> zoomFactorObservation_;
    std::optional<platform::Observation> rampingObservation_;
    platform::AssetsLibrary library_;
};
