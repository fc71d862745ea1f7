#pragma once
// Reading and writing video files through the system's media libraries, which stay inside VideoCodec.cpp.
//
//   ClipInfo   what a file holds: its length, its picture size and frame rate, its title and tracks
//   Decoder    one open file; pictures by time, the last frame that starts at or before the time asked for.
//              Not shared between threads: one thread at a time uses one decoder.
//   encode     writes frames as H.264 in an MP4 file, through a temporary file so a reader never sees half of one
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/graphics/Image.h"

namespace platform::video {

struct ClipInfo {
    double duration = 0;    // seconds
    double frameRate = 0;   // frames a second of the picture track
    int64_t frameCount = 0;
    int width = 0;
    int height = 0;
    bool hasAudio = false;
    std::string title;      // the file's title item, "" when none

    // The start of the frame shown at `seconds` (a constant frame rate assumed; the time itself without one).
    double frameStart(double seconds) const;
};

class Decoder {
public:
    // Null with a reason in `error` when the file cannot be read or holds no picture track.
    static std::unique_ptr<Decoder> open(const std::string& path, std::string* error = nullptr);
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    const ClipInfo& info() const;
    // The frame shown at `seconds` (the first frame before it, the last one after the end), as an opaque image
    // of the clip's size; null with a reason when nothing can be decoded.
    Image::Ptr frameAt(double seconds, std::string* error = nullptr);

private:
    struct Impl;
    explicit Decoder(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

struct EncodeOptions {
    int width = 0;   // even sizes; pictures of another size are scaled to it
    int height = 0;
    int frameRate = 25;
    std::string title;
};

// Writes `frameCount` pictures, frame(i) giving the i-th, to `path`. False with a reason when it cannot.
bool encode(const std::string& path, const EncodeOptions& options, int frameCount,
            const std::function<Image::Ptr(int)>& frame, std::string* error = nullptr);

}  // namespace platform::video
