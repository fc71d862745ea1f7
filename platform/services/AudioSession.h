#pragma once
// AudioSession: how the app's sound mixes with the device's (the platform's AVAudioSession).
//
// The category starts solo-ambient with no options and the session inactive. setCategory() takes the
// platform's category texts and option bits; an unknown category fails with paramErr (-50) in
// NSOSStatusErrorDomain and changes nothing. outputVolume() is the device's volume (0 … 1, the same as
// Device::systemVolume()), which the device side sets (setOutputVolume: a volume view's slider, tests). simulateRouteChange() posts
// AVAudioSessionRouteChangeNotification with the reason under AVAudioSessionRouteChangeReasonKey, as when
// headphones are unplugged (reason 2). Thread-safe.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "platform/services/Error.h"

namespace platform {

inline constexpr const char* AVAudioSessionCategoryAmbient = "AVAudioSessionCategoryAmbient";
inline constexpr const char* AVAudioSessionCategorySoloAmbient = "AVAudioSessionCategorySoloAmbient";
inline constexpr const char* AVAudioSessionCategoryPlayback = "AVAudioSessionCategoryPlayback";
inline constexpr const char* AVAudioSessionCategoryRecord = "AVAudioSessionCategoryRecord";
inline constexpr const char* AVAudioSessionCategoryPlayAndRecord = "AVAudioSessionCategoryPlayAndRecord";
inline constexpr const char* AVAudioSessionRouteChangeReasonKey = "AVAudioSessionRouteChangeReasonKey";
inline constexpr const char* NSOSStatusErrorDomain = "NSOSStatusErrorDomain";

// AVAudioSessionCategoryOptions bits.
enum AudioSessionCategoryOptions : uint64_t {
    AudioSessionCategoryOptionMixWithOthers = 1,
    AudioSessionCategoryOptionDuckOthers = 2,
    AudioSessionCategoryOptionAllowBluetooth = 4,
    AudioSessionCategoryOptionDefaultToSpeaker = 8,
};

// AVAudioSessionRouteChangeReason.
enum class AudioSessionRouteChangeReason : int64_t {
    Unknown = 0,
    NewDeviceAvailable = 1,
    OldDeviceUnavailable = 2,
    CategoryChange = 3,
};

class AudioSession {
public:
    static AudioSession& sharedInstance();

    std::string category() const;
    uint64_t categoryOptions() const;
    bool setCategory(const std::string& category, uint64_t options = 0, Error* error = nullptr);
    bool setActive(bool active, Error* error = nullptr);
    bool isActive() const;
    float outputVolume() const;

    // ---- The stand-in ----
    void setOutputVolume(float volume);
    // The next setCategory or setActive fails with this error (once).
    void scriptNextFailure(Error error);
    void simulateRouteChange(AudioSessionRouteChangeReason reason);
    void resetForTesting();

private:
    AudioSession() = default;
    bool takeFailure(Error* error);

    mutable std::mutex mutex_;
    std::string category_ = AVAudioSessionCategorySoloAmbient;
    uint64_t options_ = 0;
    bool active_ = false;
    std::optional<Error> nextFailure_;
};

}  // namespace platform
