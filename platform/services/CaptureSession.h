#pragma once
// The capture graph (the platform's AVCaptureSession with its inputs, outputs and connections):
//   CaptureDeviceInput       a camera as a session input; making one fails for a camera that cannot be used
//                            (camera access not authorised, or the stand-in's scripted input failure);
//   CaptureStillImageOutput  photos: captureStillImageAsynchronously() hands a sample buffer holding the
//                            camera's current frame as JPEG to its handler on a background queue;
//   CaptureMovieFileOutput   recordings to a file, with the start and finish callbacks and the duration limit;
//   CaptureSession           the preset, the inputs and outputs (added between begin- and commitConfiguration
//                            when wanted), startRunning() and stopRunning().
// The session is thread-safe (the app starts and stops it on the global queue); inputs and outputs are
// configured on the main thread. Whoever shows the session (the preview layer) registers a change handler
// that runs after every start, stop and committed input change, on the thread that made the change.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/services/CaptureDevice.h"
#include "platform/services/Error.h"

namespace platform {

class CaptureSession;
class Timer;

// Session presets.
inline constexpr const char* AVCaptureSessionPresetHigh = "AVCaptureSessionPresetHigh";
inline constexpr const char* AVCaptureSessionPresetMedium = "AVCaptureSessionPresetMedium";
inline constexpr const char* AVCaptureSessionPresetLow = "AVCaptureSessionPresetLow";
inline constexpr const char* AVCaptureSessionPresetPhoto = "AVCaptureSessionPresetPhoto";
// Output settings of the still-image output.
inline constexpr const char* AVVideoCodecKey = "AVVideoCodecKey";
inline constexpr const char* AVVideoCodecJPEG = "jpeg";

// AVCaptureVideoOrientation.
enum class CaptureVideoOrientation : int { Portrait = 1, PortraitUpsideDown = 2, LandscapeRight = 3, LandscapeLeft = 4 };

class CaptureInput : public Object {
public:
    using Ptr = std::shared_ptr<CaptureInput>;
};

class CaptureDeviceInput : public CaptureInput {
public:
    using Ptr = std::shared_ptr<CaptureDeviceInput>;
    std::string className() const override { return "AVCaptureDeviceInput"; }

    // deviceInputWithDevice:error: — null with the error when the camera cannot be used.
    static Ptr make(const CaptureDevice::Ptr& device, Error* error = nullptr);
    const CaptureDevice::Ptr& device() const { return device_; }

    explicit CaptureDeviceInput(CaptureDevice::Ptr device) : device_(std::move(device)) {}

private:
    CaptureDevice::Ptr device_;
};

// One output's link to the session's camera (AVCaptureConnection).
class CaptureConnection : public Object {
public:
    using Ptr = std::shared_ptr<CaptureConnection>;
    std::string className() const override { return "AVCaptureConnection"; }

    bool isVideoOrientationSupported() const { return true; }
    CaptureVideoOrientation videoOrientation() const { return orientation_; }
    void setVideoOrientation(CaptureVideoOrientation orientation) { orientation_ = orientation; }
    // Front cameras are mirrored, as the platform adjusts it by default.
    bool isVideoMirrored() const;
    // Whether a camera feeds the connection (the output is in a session that has a camera input).
    bool isActive() const;
    CaptureDevice::Ptr device() const;

    explicit CaptureConnection(std::weak_ptr<CaptureSession> session) : session_(std::move(session)) {}
    void setSession(std::weak_ptr<CaptureSession> session) { session_ = std::move(session); }

private:
    std::weak_ptr<CaptureSession> session_;
    CaptureVideoOrientation orientation_ = CaptureVideoOrientation::Portrait;
};

class CaptureOutput : public Object {
public:
    using Ptr = std::shared_ptr<CaptureOutput>;
    // connectionWithMediaType: — the video connection once the output is in a session, else null.
    CaptureConnection::Ptr connectionWithMediaType(std::string_view mediaType) const;
    std::shared_ptr<CaptureSession> session() const { return session_.lock(); }

private:
    friend class CaptureSession;
    void attach(const std::shared_ptr<CaptureSession>& session);
    void detach();

    std::weak_ptr<CaptureSession> session_;
    CaptureConnection::Ptr connection_;
};

// A captured frame (CMSampleBufferRef): here, the photo's JPEG data.
struct CaptureSampleBuffer {
    using Ptr = std::shared_ptr<const CaptureSampleBuffer>;
    Data jpeg;
};

class CaptureStillImageOutput : public CaptureOutput {
public:
    using Ptr = std::shared_ptr<CaptureStillImageOutput>;
    using Handler = std::function<void(CaptureSampleBuffer::Ptr buffer, const std::optional<Error>& error)>;
    std::string className() const override { return "AVCaptureStillImageOutput"; }

    static Ptr make() { return std::make_shared<CaptureStillImageOutput>(); }

    const Dict& outputSettings() const { return settings_; }
    void setOutputSettings(Dict settings) { settings_ = std::move(settings); }

    // captureStillImageAsynchronouslyFromConnection:completionHandler: — the handler runs on a background
    // queue with the frame as JPEG, or with no buffer and an error: AVErrorSessionNotRunning when the session
    // is not running, AVErrorDeviceNotConnected when no camera feeds the connection.
    void captureStillImageAsynchronously(const CaptureConnection::Ptr& connection, Handler handler);
    // jpegStillImageNSDataRepresentation:
    static std::optional<Data> jpegStillImageDataRepresentation(const CaptureSampleBuffer::Ptr& buffer);

    // The stand-in: the next capture fails with this error; the delay before a capture answers (seconds on
    // the run loop's clock, 0 by default).
    void scriptNextCaptureFailure(Error error);
    void setCaptureLatency(double seconds) { latency_ = seconds; }
    size_t captureCount() const { return captures_; }

private:
    Dict settings_;
    std::mutex mutex_;
    std::optional<Error> nextFailure_;
    double latency_ = 0;
    size_t captures_ = 0;
};

class CaptureMovieFileOutput;

// AVCaptureFileOutputRecordingDelegate. Called on the main queue.
class CaptureFileOutputRecordingDelegate {
public:
    virtual ~CaptureFileOutputRecordingDelegate() = default;
    virtual void captureOutputDidStartRecording(CaptureMovieFileOutput& output, const std::string& fileURL) {
        (void)output;
        (void)fileURL;
    }
    virtual void captureOutputDidFinishRecording(CaptureMovieFileOutput& output, const std::string& fileURL,
                                                 const std::optional<Error>& error) {
        (void)output;
        (void)fileURL;
        (void)error;
    }
};

// A thin recorder: the file it writes holds the camera's frame as JPEG, not a playable movie. A recording
// that reaches maxRecordedDuration finishes with AVErrorMaximumDurationReached whose user info says
// AVErrorRecordingSuccessfullyFinishedKey YES, as the platform reports it. Main thread.
class CaptureMovieFileOutput : public CaptureOutput {
public:
    using Ptr = std::shared_ptr<CaptureMovieFileOutput>;
    std::string className() const override { return "AVCaptureMovieFileOutput"; }
    static Ptr make() { return std::make_shared<CaptureMovieFileOutput>(); }
    ~CaptureMovieFileOutput() override;

    // 0: no limit.
    double maxRecordedDuration() const { return maxDuration_; }
    void setMaxRecordedDuration(double seconds) { maxDuration_ = seconds; }

    void startRecordingToOutputFileURL(const std::string& path,
                                       std::weak_ptr<CaptureFileOutputRecordingDelegate> delegate);
    void stopRecording();
    bool isRecording() const { return recording_; }
    // Seconds since the recording started (0 when none runs).
    double recordedDuration() const;

private:
    void finish(std::optional<Error> error);

    double maxDuration_ = 0;
    bool recording_ = false;
    double startedAt_ = 0;
    std::string path_;
    std::weak_ptr<CaptureFileOutputRecordingDelegate> delegate_;
    std::shared_ptr<Timer> limitTimer_;
};

class CaptureSession : public Object {
public:
    using Ptr = std::shared_ptr<CaptureSession>;
    std::string className() const override { return "AVCaptureSession"; }
    static Ptr make() { return std::make_shared<CaptureSession>(); }

    std::string sessionPreset() const;
    bool canSetSessionPreset(std::string_view preset) const;
    void setSessionPreset(std::string preset);

    std::vector<CaptureInput::Ptr> inputs() const;
    std::vector<CaptureOutput::Ptr> outputs() const;
    // An input is accepted once, and only one camera at a time.
    bool canAddInput(const CaptureInput::Ptr& input) const;
    void addInput(const CaptureInput::Ptr& input);
    void removeInput(const CaptureInput::Ptr& input);
    bool canAddOutput(const CaptureOutput::Ptr& output) const;
    void addOutput(const CaptureOutput::Ptr& output);
    void removeOutput(const CaptureOutput::Ptr& output);

    // Changes between these take effect together at the commit (the change handlers run once).
    void beginConfiguration();
    void commitConfiguration();

    void startRunning();
    void stopRunning();
    bool isRunning() const;

    // The camera of the session's input (null without one).
    CaptureDevice::Ptr activeDevice() const;

    // Handlers told after every start, stop and committed input change; remove with the returned id.
    uint64_t addChangeHandler(std::function<void()> handler);
    void removeChangeHandler(uint64_t id);

    // The stand-in: the session refuses the inputs offered to it (as a session whose hardware is busy).
    void setRefusesInputs(bool refuses);

private:
    bool canAddInputLocked(const CaptureInput::Ptr& input) const;
    void changed();

    mutable std::mutex mutex_;
    std::string preset_ = AVCaptureSessionPresetHigh;
    std::vector<CaptureInput::Ptr> inputs_;
    std::vector<CaptureOutput::Ptr> outputs_;
    bool running_ = false;
    bool refusesInputs_ = false;
    int configurationDepth_ = 0;
    bool pendingChange_ = false;
    uint64_t nextHandler_ = 1;
    std::vector<std::pair<uint64_t, std::shared_ptr<std::function<void()>>>> handlers_;
};

}  // namespace platform
