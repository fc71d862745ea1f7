#pragma once
// DeviceAudioOutput: the audio players' sound on the desktop's sound device (SDL2 audio; MP3 decoded with
// mpg123, WAV read by SDL). open() gives none when the machine has no sound device or server, and the players
// keep the recording output then. Each playing player is one voice, mixed at its volume; pause, stop and the
// end of the sound silence it. Decoded sounds are kept for the next play. Thread-safe.
#include <memory>

#include "platform/services/AudioPlayer.h"

namespace platform {

class DeviceAudioOutput : public AudioOutput {
public:
    static std::shared_ptr<DeviceAudioOutput> open();
    ~DeviceAudioOutput() override;

    void handle(const AudioPlaybackEvent& event) override;
    // The voices sounding now.
    size_t activeVoices() const;

    struct Impl;
    explicit DeviceAudioOutput(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
