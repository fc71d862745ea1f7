#include "platform/services/AudioPlayer.h"

#include <algorithm>
#include <fstream>
#include <mutex>

#include "platform/foundation/Clock.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileManager.h"
#include "platform/services/AudioSession.h"

namespace platform {

namespace {

std::mutex outputMutex;
std::shared_ptr<AudioOutput> currentOutput;

uint32_t littleEndian(const std::vector<uint8_t>& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<size_t>(i)];
    return v;
}

std::optional<double> wavDuration(const std::vector<uint8_t>& b) {
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        return std::nullopt;
    }
    uint32_t byteRate = 0;
    size_t i = 12;
    while (i + 8 <= b.size()) {
        std::string id(b.begin() + static_cast<long>(i), b.begin() + static_cast<long>(i) + 4);
        uint32_t size = littleEndian(b, i + 4, 4);
        if (id == "fmt " && size >= 12 && i + 20 <= b.size()) byteRate = littleEndian(b, i + 16, 4);
        if (id == "data") {
            if (byteRate == 0) return std::nullopt;
            size_t available = std::min<size_t>(size, b.size() - (i + 8));
            return static_cast<double>(available) / byteRate;
        }
        i += 8 + size + (size & 1);
    }
    return std::nullopt;
}

// Sums the frames of an MPEG audio stream (layers I–III, MPEG 1, 2 and 2.5), after any ID3v2 tag.
std::optional<double> mpegDuration(const std::vector<uint8_t>& b) {
    static constexpr int kBitrates[5][16] = {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},  // MPEG 1, layer I
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},     // MPEG 1, layer II
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},      // MPEG 1, layer III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},     // MPEG 2/2.5, layer I
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},          // MPEG 2/2.5, layers II, III
    };
    static constexpr int kSampleRates[3] = {44100, 48000, 32000};
    size_t i = 0;
    if (b.size() >= 10 && b[0] == 'I' && b[1] == 'D' && b[2] == '3') {
        size_t tag = (size_t{b[6]} << 21) | (size_t{b[7]} << 14) | (size_t{b[8]} << 7) | b[9];
        i = 10 + tag + ((b[5] & 0x10) ? 10 : 0);
    }
    double seconds = 0;
    int frames = 0;
    while (i + 4 <= b.size()) {
        if (b[i] != 0xFF || (b[i + 1] & 0xE0) != 0xE0) {
            ++i;
            continue;
        }
        int version = (b[i + 1] >> 3) & 3;  // 3: MPEG 1, 2: MPEG 2, 0: MPEG 2.5
        int layer = 4 - ((b[i + 1] >> 1) & 3);
        int bitrateIndex = b[i + 2] >> 4;
        int rateIndex = (b[i + 2] >> 2) & 3;
        int padding = (b[i + 2] >> 1) & 1;
        if (version == 1 || layer == 4 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
            ++i;
            continue;
        }
        bool mpeg1 = version == 3;
        int table = mpeg1 ? layer - 1 : (layer == 1 ? 3 : 4);
        int bitrate = kBitrates[table][bitrateIndex] * 1000;
        int rate = kSampleRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
        int samples = layer == 1 ? 384 : (layer == 3 && !mpeg1) ? 576 : 1152;
        size_t length = layer == 1 ? static_cast<size_t>((12 * bitrate / rate + padding) * 4)
                                   : static_cast<size_t>(samples / 8 * bitrate / rate + padding);
        if (length < 4) {
            ++i;
            continue;
        }
        seconds += static_cast<double>(samples) / rate;
        ++frames;
        i += length;
    }
    if (frames == 0) return std::nullopt;
    return seconds;
}

}  // namespace

const std::shared_ptr<RecordingAudioOutput>& RecordingAudioOutput::shared() {
    static auto* output = new std::shared_ptr<RecordingAudioOutput>(std::make_shared<RecordingAudioOutput>());
    return *output;
}

void RecordingAudioOutput::handle(const AudioPlaybackEvent& event) {
    std::lock_guard lock(mutex_);
    events_.push_back(event);
}

std::vector<AudioPlaybackEvent> RecordingAudioOutput::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

void RecordingAudioOutput::clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
}

void AudioPlayer::setOutput(std::shared_ptr<AudioOutput> output) {
    std::lock_guard lock(outputMutex);
    currentOutput = std::move(output);
}

std::shared_ptr<AudioOutput> AudioPlayer::output() {
    std::lock_guard lock(outputMutex);
    if (currentOutput) return currentOutput;
    return RecordingAudioOutput::shared();
}

std::optional<double> AudioPlayer::soundDuration(const std::vector<uint8_t>& bytes) {
    if (auto wav = wavDuration(bytes)) return wav;
    return mpegDuration(bytes);
}

AudioPlayer::Ptr AudioPlayer::make(const std::string& path, Error* error) {
    if (!FileManager::isFile(path)) {
        if (error) *error = Error(NSOSStatusErrorDomain, kAudioFileNotFoundError, "The file " + path + " is missing");
        return nullptr;
    }
    auto data = FileManager::readData(path);
    std::optional<double> duration;
    if (data) duration = soundDuration(data->bytes);
    if (!duration) {
        if (error) {
            *error = Error(NSOSStatusErrorDomain, kAudioFileUnsupportedFileTypeError, "The file " + path +
                                                                                          " is no sound");
        }
        return nullptr;
    }
    return std::make_shared<AudioPlayer>(path, *duration);
}

void AudioPlayer::emit(AudioPlaybackEvent::Kind kind) {
    output()->handle(AudioPlaybackEvent{kind, serial(), path_, volume_, currentTime()});
}

void AudioPlayer::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (playing_) emit(AudioPlaybackEvent::Kind::Volume);
}

bool AudioPlayer::prepareToPlay() {
    prepared_ = true;
    return true;
}

bool AudioPlayer::play() {
    if (playing_) return true;
    prepareToPlay();
    if (position_ >= duration_) position_ = 0;
    playing_ = true;
    startedAt_ = Clock::monotonicNow() - position_;
    uint64_t generation = ++generation_;
    std::weak_ptr<AudioPlayer> weak = weakFrom(this);
    DispatchQueue::main().after(duration_ - position_, [weak, generation] {
        if (auto self = weak.lock()) self->finished(generation);
    });
    emit(AudioPlaybackEvent::Kind::Play);
    return true;
}

void AudioPlayer::pause() {
    if (!playing_) return;
    position_ = currentTime();
    playing_ = false;
    ++generation_;
    emit(AudioPlaybackEvent::Kind::Pause);
}

void AudioPlayer::stop() {
    bool wasPlaying = playing_;
    if (playing_) position_ = currentTime();
    playing_ = false;
    prepared_ = false;
    ++generation_;
    if (wasPlaying) emit(AudioPlaybackEvent::Kind::Stop);
}

double AudioPlayer::currentTime() const {
    if (!playing_) return position_;
    return std::min(duration_, Clock::monotonicNow() - startedAt_);
}

void AudioPlayer::setCurrentTime(double seconds) {
    position_ = std::clamp(seconds, 0.0, duration_);
    if (playing_) {
        pause();
        play();
    }
}

void AudioPlayer::finished(uint64_t generation) {
    if (!playing_ || generation != generation_) return;
    position_ = duration_;
    emit(AudioPlaybackEvent::Kind::Finish);
    playing_ = false;
    position_ = 0;
    if (auto d = delegate_.lock()) d->audioPlayerDidFinishPlaying(*this, true);
}

}  // namespace platform
