#pragma once
// AudioPlayer: plays one sound file (the platform's AVAudioPlayer), and AudioOutput, where its sound goes.
//
// A player is made from an MP3 or WAV file, whose length it reads from the file (MPEG frame headers, the WAV
// format and data chunks); a missing file fails with fnfErr (-43) and any other file with
// kAudioFileUnsupportedFileTypeError (1954115647), both in NSOSStatusErrorDomain. Playback runs on the main
// run loop's clock: a playing player ends by itself after the rest of its length, tells its delegate and goes
// back to the start. stop() keeps the position, as the platform's does. Main thread only.
//
// What a player does reaches the audio output as events (play, pause, stop, finish, volume). The default
// output records them (RecordingAudioOutput::shared()), which is what tests read; a device backend takes
// the same events and sounds them.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/services/Error.h"

namespace platform {

inline constexpr int64_t kAudioFileNotFoundError = -43;
inline constexpr int64_t kAudioFileUnsupportedFileTypeError = 1954115647;

class AudioPlayer;

struct AudioPlaybackEvent {
    enum class Kind { Play, Pause, Stop, Finish, Volume };
    Kind kind = Kind::Play;
    uint64_t player = 0;  // the player's serial
    std::string path;
    float volume = 1;
    double position = 0;  // seconds into the sound
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void handle(const AudioPlaybackEvent& event) = 0;
};

class RecordingAudioOutput : public AudioOutput {
public:
    static const std::shared_ptr<RecordingAudioOutput>& shared();
    void handle(const AudioPlaybackEvent& event) override;
    std::vector<AudioPlaybackEvent> events() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<AudioPlaybackEvent> events_;
};

// AVAudioPlayerDelegate.
class AudioPlayerDelegate {
public:
    virtual ~AudioPlayerDelegate() = default;
    virtual void audioPlayerDidFinishPlaying(AudioPlayer& player, bool successfully) {
        (void)player;
        (void)successfully;
    }
};

class AudioPlayer : public Object {
public:
    using Ptr = std::shared_ptr<AudioPlayer>;
    std::string className() const override { return "AVAudioPlayer"; }

    // initWithContentsOfURL:error:
    static Ptr make(const std::string& path, Error* error = nullptr);

    // Where every player's sound goes; the recording output by default (also after null).
    static void setOutput(std::shared_ptr<AudioOutput> output);
    static std::shared_ptr<AudioOutput> output();

    const std::string& path() const { return path_; }
    double duration() const { return duration_; }
    // 0 … 1; other values are clamped.
    float volume() const { return volume_; }
    void setVolume(float volume);
    bool prepareToPlay();
    bool play();
    void pause();
    void stop();
    bool isPlaying() const { return playing_; }
    double currentTime() const;
    void setCurrentTime(double seconds);
    void setDelegate(std::weak_ptr<AudioPlayerDelegate> delegate) { delegate_ = std::move(delegate); }

    // The length of an MP3 or WAV sound in these bytes; none for anything else.
    static std::optional<double> soundDuration(const std::vector<uint8_t>& bytes);

    AudioPlayer(std::string path, double duration) : path_(std::move(path)), duration_(duration) {}

private:
    void emit(AudioPlaybackEvent::Kind kind);
    void finished(uint64_t generation);

    std::string path_;
    double duration_;
    float volume_ = 1;
    bool prepared_ = false;
    bool playing_ = false;
    double position_ = 0;   // while not playing
    double startedAt_ = 0;  // monotonic time of position 0 while playing
    uint64_t generation_ = 0;
    std::weak_ptr<AudioPlayerDelegate> delegate_;
};

}  // namespace platform
