#include "platform/services/AudioSession.h"

#include <algorithm>

#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemNotifications.h"

namespace platform {

namespace {

constexpr int64_t kParamErr = -50;

bool isCategory(const std::string& c) {
    for (auto known : {AVAudioSessionCategoryAmbient, AVAudioSessionCategorySoloAmbient, AVAudioSessionCategoryPlayback,
                       AVAudioSessionCategoryRecord, AVAudioSessionCategoryPlayAndRecord}) {
        if (c == known) return true;
    }
    return false;
}

}  // namespace

AudioSession& AudioSession::sharedInstance() {
    static auto* session = new AudioSession;
    return *session;
}

std::string AudioSession::category() const {
    std::lock_guard lock(mutex_);
    return category_;
}

uint64_t AudioSession::categoryOptions() const {
    std::lock_guard lock(mutex_);
    return options_;
}

bool AudioSession::takeFailure(Error* error) {
    if (!nextFailure_) return false;
    if (error) *error = *nextFailure_;
    nextFailure_.reset();
    return true;
}

bool AudioSession::setCategory(const std::string& category, uint64_t options, Error* error) {
    std::lock_guard lock(mutex_);
    if (takeFailure(error)) return false;
    if (!isCategory(category)) {
        if (error) *error = Error(NSOSStatusErrorDomain, kParamErr, "The operation couldn't be completed. (-50)");
        return false;
    }
    category_ = category;
    options_ = options;
    return true;
}

bool AudioSession::setActive(bool active, Error* error) {
    std::lock_guard lock(mutex_);
    if (takeFailure(error)) return false;
    active_ = active;
    return true;
}

bool AudioSession::isActive() const {
    std::lock_guard lock(mutex_);
    return active_;
}

float AudioSession::outputVolume() const { return Device::current().systemVolume(); }

void AudioSession::setOutputVolume(float volume) { Device::current().setSystemVolume(volume); }

void AudioSession::scriptNextFailure(Error error) {
    std::lock_guard lock(mutex_);
    nextFailure_ = std::move(error);
}

void AudioSession::simulateRouteChange(AudioSessionRouteChangeReason reason) {
    NotificationCenter::defaultCenter().post(AVAudioSessionRouteChangeNotification, nullptr,
                                             Dict{{AVAudioSessionRouteChangeReasonKey, static_cast<int64_t>(reason)}});
}

void AudioSession::resetForTesting() {
    std::lock_guard lock(mutex_);
    category_ = AVAudioSessionCategorySoloAmbient;
    options_ = 0;
    active_ = false;
    nextFailure_.reset();
    Device::current().setSystemVolume(1.0f);
}

}  // namespace platform
