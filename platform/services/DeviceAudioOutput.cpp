#include "platform/services/DeviceAudioOutput.h"

#include <SDL.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/TextCase.h"

namespace platform {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;

using Pcm = std::vector<int16_t>;  // interleaved stereo at kRate

// Converts 16-bit or other SDL sample data to the device's format.
std::shared_ptr<Pcm> convert(const uint8_t* data, size_t bytes, SDL_AudioFormat format, int channels, int rate) {
    SDL_AudioStream* stream = SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, kChannels, kRate);
    if (!stream) return nullptr;
    auto pcm = std::make_shared<Pcm>();
    if (SDL_AudioStreamPut(stream, data, static_cast<int>(bytes)) == 0 && SDL_AudioStreamFlush(stream) == 0) {
        pcm->resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(int16_t));
        int got = SDL_AudioStreamGet(stream, pcm->data(), static_cast<int>(pcm->size() * sizeof(int16_t)));
        pcm->resize(got > 0 ? static_cast<size_t>(got) / sizeof(int16_t) : 0);
    }
    SDL_FreeAudioStream(stream);
    return pcm;
}

std::shared_ptr<Pcm> decodeMp3(const std::string& path) {
    int error = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    if (!handle) return nullptr;
    std::shared_ptr<Pcm> pcm;
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_open(handle, path.c_str()) == MPG123_OK && mpg123_getformat(handle, &rate, &channels, &encoding) == MPG123_OK) {
        mpg123_format_none(handle);
        mpg123_format(handle, rate, channels, MPG123_ENC_SIGNED_16);
        std::vector<uint8_t> decoded;
        std::vector<uint8_t> buffer(64 * 1024);
        for (;;) {
            size_t done = 0;
            int status = mpg123_read(handle, buffer.data(), buffer.size(), &done);
            decoded.insert(decoded.end(), buffer.begin(), buffer.begin() + static_cast<long>(done));
            if (status == MPG123_NEW_FORMAT) continue;
            if (status != MPG123_OK) break;
        }
        pcm = convert(decoded.data(), decoded.size(), AUDIO_S16SYS, channels, static_cast<int>(rate));
        mpg123_close(handle);
    }
    mpg123_delete(handle);
    return pcm;
}

std::shared_ptr<Pcm> decodeWav(const std::string& path) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length)) return nullptr;
    auto pcm = convert(data, length, spec.format, spec.channels, spec.freq);
    SDL_FreeWAV(data);
    return pcm;
}

struct Voice {
    std::shared_ptr<Pcm> pcm;
    size_t at = 0;  // index of the next sample
    float volume = 1;
};

}  // namespace

struct DeviceAudioOutput::Impl {
    SDL_AudioDeviceID device = 0;
    std::mutex mutex;
    std::map<uint64_t, Voice> voices;
    std::map<std::string, std::shared_ptr<Pcm>> sounds;

    static void callback(void* self, Uint8* stream, int length) {
        static_cast<Impl*>(self)->mix(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(length) / sizeof(int16_t));
    }

    void mix(int16_t* out, size_t samples) {
        std::vector<float> sum(samples, 0.0f);
        {
            std::lock_guard lock(mutex);
            for (auto it = voices.begin(); it != voices.end();) {
                Voice& v = it->second;
                size_t n = std::min(samples, v.pcm->size() - std::min(v.at, v.pcm->size()));
                for (size_t i = 0; i < n; ++i) sum[i] += (*v.pcm)[v.at + i] * v.volume;
                v.at += n;
                it = v.at >= v.pcm->size() ? voices.erase(it) : std::next(it);
            }
        }
        for (size_t i = 0; i < samples; ++i) out[i] = static_cast<int16_t>(std::clamp(sum[i], -32768.0f, 32767.0f));
    }

    std::shared_ptr<Pcm> sound(const std::string& path) {
        {
            std::lock_guard lock(mutex);
            if (auto it = sounds.find(path); it != sounds.end()) return it->second;
        }
        std::string lower = text::lowercase(path);
        bool wav = lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".wav") == 0;
        auto pcm = wav ? decodeWav(path) : decodeMp3(path);
        if (!pcm) {
            Log::warning("audio: cannot decode " + path);
            return nullptr;
        }
        std::lock_guard lock(mutex);
        sounds[path] = pcm;
        return pcm;
    }
};

std::shared_ptr<DeviceAudioOutput> DeviceAudioOutput::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    auto impl = std::make_unique<Impl>();
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = &Impl::callback;
    want.userdata = impl.get();
    SDL_AudioSpec have{};
    impl->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (impl->device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(impl->device, 0);
    return std::make_shared<DeviceAudioOutput>(std::move(impl));
}

DeviceAudioOutput::DeviceAudioOutput(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

DeviceAudioOutput::~DeviceAudioOutput() {
    SDL_CloseAudioDevice(impl_->device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

size_t DeviceAudioOutput::activeVoices() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->voices.size();
}

void DeviceAudioOutput::handle(const AudioPlaybackEvent& event) {
    using Kind = AudioPlaybackEvent::Kind;
    if (event.kind == Kind::Play) {
        auto pcm = impl_->sound(event.path);
        if (!pcm) return;
        auto at = static_cast<size_t>(std::llround(event.position * kRate)) * kChannels;
        std::lock_guard lock(impl_->mutex);
        impl_->voices[event.player] = Voice{pcm, at, event.volume};
        return;
    }
    std::lock_guard lock(impl_->mutex);
    if (event.kind == Kind::Volume) {
        if (auto it = impl_->voices.find(event.player); it != impl_->voices.end()) it->second.volume = event.volume;
    } else {
        impl_->voices.erase(event.player);
    }
}

}  // namespace platform
