/*
 * Builds a capture graph in which outputs reach the camera through their session: an output's
 * connection asks the session for its active device each time, so nothing has to be rewired when
 * the camera changes. Stills and recordings first check that the session runs and has a camera,
 * then encode the camera's current frame as JPEG and report back later through a handler or a
 * delegate. The session guards its lists and flags with one mutex and sends starts, stops and
 * input changes through changed(), which holds the notice back while a configuration is open. An
 * output must be added to a session before it has a connection to capture from.
 */
#include "platform/services/CaptureSession.h"

#include <algorithm>

#include "platform/foundation/Clock.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/services/detail/Deliver.h"

namespace platform {

namespace {

constexpr double kStillJpegQuality = 0.9;

Error captureError(int64_t code, std::string text) {
    return Error(AVFoundationErrorDomain, code, std::move(text));
}

}  // namespace

// ---- Inputs and connections ----

CaptureDeviceInput::Ptr CaptureDeviceInput::make(const CaptureDevice::Ptr& device, Error* error) {
    auto fail = [&](Error e) -> Ptr {
        if (error) *error = std::move(e);
        return nullptr;
    };
    // The null check comes first because the permission error reads the device's name. Permission
    // is tested before the scripted failure, so a camera with both problems reports the missing
    // permission.
    if (!device) return fail(captureError(AVErrorDeviceNotConnected, "Cannot Open Camera"));
    if (CaptureDevice::authorizationStatusForMediaType(AVMediaTypeVideo) != AuthorizationStatus::Authorized) {
        return fail(captureError(AVErrorApplicationIsNotAuthorizedToUseDevice, "Cannot use " + device->localizedName()));
    }
    if (device->inputFailure()) return fail(*device->inputFailure());
    return std::make_shared<CaptureDeviceInput>(device);
}

// Looked up afresh on each call, through a weak pointer: the connection does not keep the session
// alive, and it gives null once the session is gone or has no camera.
CaptureDevice::Ptr CaptureConnection::device() const {
    auto session = session_.lock();
    return session ? session->activeDevice() : nullptr;
}

bool CaptureConnection::isVideoMirrored() const {
    auto d = device();
    return d && d->position() == CaptureDevicePosition::Front;
}

bool CaptureConnection::isActive() const { return device() != nullptr; }

CaptureConnection::Ptr CaptureOutput::connectionWithMediaType(std::string_view mediaType) const {
    if (mediaType != AVMediaTypeVideo) return nullptr;
    return connection_;
}

// A connection is still here when the earlier session was destroyed without removeOutput(). It is
// then pointed at the new session and keeps its video orientation.
void CaptureOutput::attach(const std::shared_ptr<CaptureSession>& session) {
    session_ = session;
    if (!connection_) {
        connection_ = std::make_shared<CaptureConnection>(session);
    } else {
        connection_->setSession(session);
    }
}

// Dropping the connection means that the next attach() makes a new one, with the orientation back
// at portrait.
void CaptureOutput::detach() {
    session_.reset();
    connection_.reset();
}

// ---- Stills ----

void CaptureStillImageOutput::captureStillImageAsynchronously(const CaptureConnection::Ptr& connection,
                                                              Handler handler) {
    std::optional<Error> failure;
    double latency;
    {
        std::lock_guard lock(mutex_);
        ++captures_;
        // Taking the scripted failure out here makes it count for one capture only. It also wins
        // over the session and camera checks below, which run only while no failure is set.
        failure = std::exchange(nextFailure_, std::nullopt);
        latency = latency_;
    }
    auto session = this->session();
    CaptureDevice::Ptr device = connection ? connection->device() : nullptr;
    if (!failure && (!session || !session->isRunning())) {
        failure = captureError(AVErrorSessionNotRunning, "Cannot Record");
    }
    if (!failure && !device) failure = captureError(AVErrorDeviceNotConnected, "Cannot Record");
    Image::Ptr frame = failure ? nullptr : device->currentFrame();
    // The frame is read now, on the caller's thread; the JPEG is made and handed over in the background.
    detail::deliverOnMain(latency, [handler = std::move(handler), failure, frame] {
        // The delay runs out on the main thread, then the work moves to the global queue, so
        // neither the encoding nor the handler holds up the main thread. Errors take the same
        // route as photos.
        DispatchQueue::global().async([handler, failure, frame] {
            if (!handler) return;
            if (failure) {
                handler(nullptr, failure);
                return;
            }
            auto jpeg = ImageCodec::encodeJPEG(*frame, kStillJpegQuality);
            if (!jpeg) {
                handler(nullptr, captureError(AVErrorDeviceNotConnected, "Cannot Record"));
                return;
            }
            handler(std::make_shared<CaptureSampleBuffer>(CaptureSampleBuffer{std::move(*jpeg)}), std::nullopt);
        });
    });
}

std::optional<Data> CaptureStillImageOutput::jpegStillImageDataRepresentation(const CaptureSampleBuffer::Ptr& buffer) {
    if (!buffer) return std::nullopt;
    return buffer->jpeg;
}

// A second call before the next capture replaces the first error; they do not queue up.
void CaptureStillImageOutput::scriptNextCaptureFailure(Error error) {
    std::lock_guard lock(mutex_);
    nextFailure_ = std::move(error);
}

// ---- Recording ----

CaptureMovieFileOutput::~CaptureMovieFileOutput() {
    if (limitTimer_) limitTimer_->invalidate();
}

// Returns nothing, so each outcome reaches the delegate in a later turn of the main queue. The
// path and delegate are stored before the checks because a failed start is also reported through
// finish(), which uses both.
void CaptureMovieFileOutput::startRecordingToOutputFileURL(const std::string& path,
                                                           std::weak_ptr<CaptureFileOutputRecordingDelegate> delegate) {
    if (recording_) return;
    delegate_ = std::move(delegate);
    path_ = path;
    auto session = this->session();
    auto device = session ? session->activeDevice() : nullptr;
    std::optional<Error> failure;
    if (!session || !session->isRunning()) failure = captureError(AVErrorSessionNotRunning, "Cannot Record");
    if (!failure && !device) failure = captureError(AVErrorDeviceNotConnected, "Cannot Record");
    std::optional<Data> frame;
    // The file's whole content is written here, at the start. Stopping or reaching the limit adds
    // nothing to it.
    if (!failure) frame = ImageCodec::encodeJPEG(*device->currentFrame(), kStillJpegQuality);
    std::string writeError;
    if (!failure && (!frame || !FileManager::writeData(path, *frame, &writeError))) {
        failure = captureError(AVErrorDeviceNotConnected, "Cannot Record: " + writeError);
    }
    std::weak_ptr<CaptureMovieFileOutput> weak = weakFrom(this);
    if (failure) {
        DispatchQueue::main().async([weak, failure] {
            if (auto self = weak.lock()) {
                // finish() ignores an output that is not recording, so the flag is raised just for
                // this call. The delegate hears of the finish without having heard of a start.
                self->recording_ = true;
                self->finish(failure);
            }
        });
        return;
    }
    recording_ = true;
    startedAt_ = Clock::monotonicNow();
    // With a limit of 15 the timer fires once after 15 seconds and finishes the recording; zero or
    // a negative value sets no timer. The weak pointer keeps the timer from prolonging the
    // output's life.
    if (maxDuration_ > 0) {
        limitTimer_ = Timer::make(maxDuration_, false, [weak](Timer&) {
            auto self = weak.lock();
            if (!self) return;
            Dict info{{AVErrorRecordingSuccessfullyFinishedKey, true}};
            self->finish(Error(AVFoundationErrorDomain, AVErrorMaximumDurationReached, "Recording Stopped", info));
        });
        RunLoop::main().addTimer(limitTimer_, RunLoopMode::Common);
    }
    DispatchQueue::main().async([weak, path] {
        auto self = weak.lock();
        if (!self) return;
        if (auto d = self->delegate_.lock()) d->captureOutputDidStartRecording(*self, path);
    });
}

void CaptureMovieFileOutput::stopRecording() {
    if (!recording_) return;
    std::weak_ptr<CaptureMovieFileOutput> weak = weakFrom(this);
    recording_ = false;  // no second stop; the finish comes on the next turn, as the platform's does
    DispatchQueue::main().async([weak] {
        if (auto self = weak.lock()) {
            // Raised again so that finish() goes through. If the limit timer fires between the
            // stop and this block, it finds the flag down and does nothing, so the delegate is
            // told of one finish, without an error.
            self->recording_ = true;
            self->finish(std::nullopt);
        }
    });
}

// Measured on the monotonic clock: started at 100.0 and asked at 103.5, it gives 3.5. It is
// already 0 when the finish callback runs, because finish() lowers the flag first.
double CaptureMovieFileOutput::recordedDuration() const {
    return recording_ ? Clock::monotonicNow() - startedAt_ : 0;
}

// The one way a recording ends, for a stop, the limit and a failed start alike. The flag and the
// timer are cleared before the delegate is called, so it sees an output that no longer records.
void CaptureMovieFileOutput::finish(std::optional<Error> error) {
    if (!recording_) return;
    recording_ = false;
    if (limitTimer_) {
        limitTimer_->invalidate();
        limitTimer_.reset();
    }
    if (auto d = delegate_.lock()) d->captureOutputDidFinishRecording(*this, path_, error);
}

// ---- The session ----

std::string CaptureSession::sessionPreset() const {
    std::lock_guard lock(mutex_);
    return preset_;
}

bool CaptureSession::canSetSessionPreset(std::string_view preset) const {
    return preset == AVCaptureSessionPresetHigh || preset == AVCaptureSessionPresetMedium ||
           preset == AVCaptureSessionPresetLow || preset == AVCaptureSessionPresetPhoto;
}

// An unknown preset is ignored and the old one stays. Change handlers are not told of a new
// preset.
void CaptureSession::setSessionPreset(std::string preset) {
    if (!canSetSessionPreset(preset)) return;
    std::lock_guard lock(mutex_);
    preset_ = std::move(preset);
}

std::vector<CaptureInput::Ptr> CaptureSession::inputs() const {
    std::lock_guard lock(mutex_);
    return inputs_;
}

std::vector<CaptureOutput::Ptr> CaptureSession::outputs() const {
    std::lock_guard lock(mutex_);
    return outputs_;
}

// The caller must hold mutex_, which is not recursive; that is why addInput() uses this and not
// canAddInput(). To switch cameras, the old input has to be removed before the new one is added.
bool CaptureSession::canAddInputLocked(const CaptureInput::Ptr& input) const {
    if (!input || refusesInputs_) return false;
    if (std::find(inputs_.begin(), inputs_.end(), input) != inputs_.end()) return false;
    bool isCamera = std::dynamic_pointer_cast<CaptureDeviceInput>(input) != nullptr;
    for (auto& i : inputs_) {
        if (isCamera && std::dynamic_pointer_cast<CaptureDeviceInput>(i)) return false;
    }
    return true;
}

bool CaptureSession::canAddInput(const CaptureInput::Ptr& input) const {
    std::lock_guard lock(mutex_);
    return canAddInputLocked(input);
}

// The check and the insertion share one lock, so two threads cannot both add a camera. The lock is
// released before changed(), which takes it again.
void CaptureSession::addInput(const CaptureInput::Ptr& input) {
    {
        std::lock_guard lock(mutex_);
        if (!canAddInputLocked(input)) return;
        inputs_.push_back(input);
    }
    changed();
}

void CaptureSession::removeInput(const CaptureInput::Ptr& input) {
    {
        std::lock_guard lock(mutex_);
        auto it = std::find(inputs_.begin(), inputs_.end(), input);
        if (it == inputs_.end()) return;
        inputs_.erase(it);
    }
    changed();
}

bool CaptureSession::canAddOutput(const CaptureOutput::Ptr& output) const {
    std::lock_guard lock(mutex_);
    // An output belongs to one session at a time. One whose session has been destroyed counts as
    // free, since its weak pointer then gives null.
    return output && !output->session() && std::find(outputs_.begin(), outputs_.end(), output) == outputs_.end();
}

void CaptureSession::addOutput(const CaptureOutput::Ptr& output) {
    if (!canAddOutput(output)) return;
    {
        std::lock_guard lock(mutex_);
        outputs_.push_back(output);
    }
    // Only the output's own link is set up here; adding or removing outputs does not run the
    // change handlers.
    output->attach(sharedFrom(this));
}

void CaptureSession::removeOutput(const CaptureOutput::Ptr& output) {
    {
        std::lock_guard lock(mutex_);
        auto it = std::find(outputs_.begin(), outputs_.end(), output);
        if (it == outputs_.end()) return;
        outputs_.erase(it);
    }
    output->detach();
}

void CaptureSession::beginConfiguration() {
    std::lock_guard lock(mutex_);
    ++configurationDepth_;
}

// Pairs may nest. After begin, begin, removeInput, addInput, the first commit takes the depth from
// 2 to 1 and tells nobody; the second reaches 0 and runs the handlers once. A commit without a
// begin leaves the depth at 0.
void CaptureSession::commitConfiguration() {
    bool tell;
    {
        std::lock_guard lock(mutex_);
        if (configurationDepth_ > 0) --configurationDepth_;
        tell = configurationDepth_ == 0 && std::exchange(pendingChange_, false);
    }
    if (tell) changed();
}

// Starting a running session does nothing and sends no notice. Inside an open configuration the
// session counts as running at once, while the notice waits for the commit.
void CaptureSession::startRunning() {
    {
        std::lock_guard lock(mutex_);
        if (running_) return;
        running_ = true;
    }
    changed();
}

void CaptureSession::stopRunning() {
    {
        std::lock_guard lock(mutex_);
        if (!running_) return;
        running_ = false;
    }
    changed();
}

bool CaptureSession::isRunning() const {
    std::lock_guard lock(mutex_);
    return running_;
}

// Takes mutex_, so it must not be called with the lock held. The first camera found is the only
// one, as canAddInputLocked() refuses a second.
CaptureDevice::Ptr CaptureSession::activeDevice() const {
    std::lock_guard lock(mutex_);
    for (auto& input : inputs_) {
        if (auto camera = std::dynamic_pointer_cast<CaptureDeviceInput>(input)) return camera->device();
    }
    return nullptr;
}

uint64_t CaptureSession::addChangeHandler(std::function<void()> handler) {
    std::lock_guard lock(mutex_);
    uint64_t id = nextHandler_++;
    // Held by shared pointer so that changed() can call a handler outside the lock even if it is
    // removed meanwhile.
    handlers_.emplace_back(id, std::make_shared<std::function<void()>>(std::move(handler)));
    return id;
}

// A round of notices already under way may still call the handler once after this returns. An
// unknown id is ignored.
void CaptureSession::removeChangeHandler(uint64_t id) {
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [id](auto& h) { return h.first == id; });
}

void CaptureSession::setRefusesInputs(bool refuses) {
    std::lock_guard lock(mutex_);
    refusesInputs_ = refuses;
}

// Must be called without the lock. Handlers are copied under it and run after its release, in
// order of registration, so they can query the session or remove themselves without a deadlock.
// While a configuration is open, any number of changes leave just one pending notice.
void CaptureSession::changed() {
    std::vector<std::shared_ptr<std::function<void()>>> handlers;
    {
        std::lock_guard lock(mutex_);
        if (configurationDepth_ > 0) {
            pendingChange_ = true;
            return;
        }
        for (auto& h : handlers_) handlers.push_back(h.second);
    }
    for (auto& h : handlers) {
        // Calling an empty std::function would throw, so one registered that way is skipped.
        if (*h) (*h)();
    }
}

}  // namespace platform
