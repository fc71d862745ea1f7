// own-unit: the media libraries' C headers and macros stay out of the neighbouring files.
#include "platform/services/detail/VideoCodec.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

namespace platform::video {

namespace {

// The libraries report on standard error by default; failures reach the caller as texts instead.
void quietLibraries() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

std::string errorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

bool fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

struct FrameDeleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketDeleter {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct CodecDeleter {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct ScaleDeleter {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecDeleter>;
using ScalePtr = std::unique_ptr<SwsContext, ScaleDeleter>;

// Pixels in the layout the scaler wants: its vector code reads and writes whole blocks past the end of a
// row, so rows are padded to 64 bytes and room is left after the last one.
struct PaddedPixels {
    static constexpr int kAlign = 64;
    int width, height, stride;
    std::vector<uint8_t> bytes;
    PaddedPixels(int w, int h)
        : width(w), height(h), stride((w * 4 + kAlign - 1) / kAlign * kAlign), bytes(size_t(stride) * (h + 1) + kAlign) {}
    uint8_t* row(int y) { return bytes.data() + size_t(stride) * y; }
};

}  // namespace

// ---- Decoder ----

struct Decoder::Impl {
    AVFormatContext* format = nullptr;
    CodecPtr codec;
    int stream = -1;
    AVRational timeBase{1, 1};
    int64_t startPts = 0;
    ClipInfo info;
    PacketPtr packet{av_packet_alloc()};
    FramePtr current;   // the frame last given out (or about to be)
    FramePtr next;      // decoded ahead, shown once the time reaches it
    bool drained = false;  // the decoder gave its last frame
    bool flushing = false; // the file's packets are all sent
    ScalePtr scale;
    Image::Ptr currentImage;

    ~Impl() { avformat_close_input(&format); }

    double secondsOf(const AVFrame& f) const {
        int64_t pts = f.best_effort_timestamp != AV_NOPTS_VALUE ? f.best_effort_timestamp : f.pts;
        if (pts == AV_NOPTS_VALUE) return 0;
        return double(pts - startPts) * av_q2d(timeBase);
    }

    // The next decoded frame; null at the end of the file or on an error.
    FramePtr decodeOne(std::string* error) {
        FramePtr frame(av_frame_alloc());
        while (!drained) {
            int got = avcodec_receive_frame(codec.get(), frame.get());
            if (got == 0) return frame;
            if (got == AVERROR_EOF) {
                drained = true;
                break;
            }
            if (got != AVERROR(EAGAIN)) {
                fail(error, "the picture track cannot be decoded: " + errorText(got));
                drained = true;
                break;
            }
            if (flushing) {
                drained = true;
                break;
            }
            int read = av_read_frame(format, packet.get());
            if (read < 0) {
                flushing = true;
                avcodec_send_packet(codec.get(), nullptr);
                continue;
            }
            if (packet->stream_index == stream) {
                int sent = avcodec_send_packet(codec.get(), packet.get());
                // A damaged packet is skipped: the pictures around it may still decode.
                (void)sent;
            }
            av_packet_unref(packet.get());
        }
        return nullptr;
    }

    void seekTo(double seconds) {
        int64_t target = startPts + int64_t(std::floor(seconds / av_q2d(timeBase)));
        av_seek_frame(format, stream, target, AVSEEK_FLAG_BACKWARD);
        avcodec_flush_buffers(codec.get());
        current.reset();
        next.reset();
        currentImage.reset();
        drained = false;
        flushing = false;
    }

    Image::Ptr convert(const AVFrame& f) {
        int w = f.width, h = f.height;
        scale.reset(sws_getCachedContext(scale.release(), w, h, AVPixelFormat(f.format), w, h, AV_PIX_FMT_BGRA,
                                         SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!scale) return nullptr;
        PaddedPixels out(w, h);
        uint8_t* planes[4] = {out.row(0), nullptr, nullptr, nullptr};
        int strides[4] = {out.stride, 0, 0, 0};
        sws_scale(scale.get(), f.data, f.linesize, 0, h, planes, strides);
        // BGRA bytes read as ARGB words on a little-endian machine; every pixel is opaque, so premultiplied.
        std::vector<uint32_t> pixels(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y) std::memcpy(pixels.data() + size_t(w) * y, out.row(y), size_t(w) * 4);
        return Image::fromPixels(w, h, std::move(pixels));
    }
};

Decoder::Decoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Decoder::~Decoder() = default;

std::unique_ptr<Decoder> Decoder::open(const std::string& path, std::string* error) {
    quietLibraries();
    auto impl = std::make_unique<Impl>();
    int opened = avformat_open_input(&impl->format, path.c_str(), nullptr, nullptr);
    if (opened < 0) {
        impl->format = nullptr;
        fail(error, "not a video file (" + errorText(opened) + "): " + path);
        return nullptr;
    }
    int found = avformat_find_stream_info(impl->format, nullptr);
    if (found < 0) {
        fail(error, "the file's tracks cannot be read (" + errorText(found) + "): " + path);
        return nullptr;
    }
    const AVCodec* decoder = nullptr;
    impl->stream = av_find_best_stream(impl->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (impl->stream < 0 || !decoder) {
        fail(error, "the file holds no picture track: " + path);
        return nullptr;
    }
    AVStream* stream = impl->format->streams[impl->stream];
    impl->codec.reset(avcodec_alloc_context3(decoder));
    if (!impl->codec || avcodec_parameters_to_context(impl->codec.get(), stream->codecpar) < 0 ||
        avcodec_open2(impl->codec.get(), decoder, nullptr) < 0) {
        fail(error, "the picture track's format cannot be decoded: " + path);
        return nullptr;
    }
    if (impl->codec->width <= 0 || impl->codec->height <= 0 || impl->codec->width > Image::kMaxPixelSide ||
        impl->codec->height > Image::kMaxPixelSide) {
        fail(error, "the picture track has no usable size: " + path);
        return nullptr;
    }
    impl->timeBase = stream->time_base;
    impl->startPts = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;

    ClipInfo& info = impl->info;
    info.width = impl->codec->width;
    info.height = impl->codec->height;
    AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    info.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        info.duration = double(stream->duration) * av_q2d(stream->time_base);
    else if (impl->format->duration != AV_NOPTS_VALUE && impl->format->duration > 0)
        info.duration = double(impl->format->duration) / AV_TIME_BASE;
    info.frameCount = stream->nb_frames > 0 ? stream->nb_frames : int64_t(std::llround(info.duration * info.frameRate));
    for (unsigned i = 0; i < impl->format->nb_streams; ++i)
        if (impl->format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) info.hasAudio = true;
    if (auto* title = av_dict_get(impl->format->metadata, "title", nullptr, 0)) info.title = title->value;
    return std::unique_ptr<Decoder>(new Decoder(std::move(impl)));
}

const ClipInfo& Decoder::info() const { return impl_->info; }

double ClipInfo::frameStart(double seconds) const {
    if (frameRate <= 0 || frameCount <= 0) return std::max(0.0, seconds);
    int64_t index = std::clamp<int64_t>(int64_t(std::floor(seconds * frameRate + 1e-6)), 0, frameCount - 1);
    return double(index) / frameRate;
}

Image::Ptr Decoder::frameAt(double seconds, std::string* error) {
    Impl& d = *impl_;
    // Half a frame of slack: a time read off a frame's start finds that frame despite rounding.
    double slack = d.info.frameRate > 0 ? 0.5 / d.info.frameRate : 1e-3;
    double target = seconds + slack;
    if (d.current && d.secondsOf(*d.current) > target) d.seekTo(seconds);
    // Far ahead: a seek is cheaper than decoding every frame on the way.
    else if (d.current ? target - d.secondsOf(*d.current) > 2 && !d.drained : seconds > 2) d.seekTo(seconds);

    bool changed = false;
    while (true) {
        if (d.next) {
            if (!d.current || d.secondsOf(*d.next) <= target) {
                d.current = std::move(d.next);
                changed = true;
                continue;
            }
            break;
        }
        d.next = d.decodeOne(error);
        if (!d.next) break;
    }
    if (!d.current) {
        if (error && error->empty()) *error = "the picture track holds no frame";
        return nullptr;
    }
    if (changed || !d.currentImage) d.currentImage = d.convert(*d.current);
    return d.currentImage;
}

// ---- Encoding ----

namespace {

struct Output {
    AVFormatContext* format = nullptr;
    ~Output() {
        if (!format) return;
        if (format->pb) avio_closep(&format->pb);
        avformat_free_context(format);
    }
};

bool drainPackets(AVCodecContext* codec, AVFormatContext* format, AVStream* stream, std::string* error) {
    PacketPtr packet(av_packet_alloc());
    while (true) {
        int got = avcodec_receive_packet(codec, packet.get());
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
        if (got < 0) return fail(error, "encoding failed: " + errorText(got));
        if (packet->duration <= 0) packet->duration = 1;  // one frame: the last one counts in the clip's length
        av_packet_rescale_ts(packet.get(), codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        int written = av_interleaved_write_frame(format, packet.get());
        if (written < 0) return fail(error, "writing the video failed: " + errorText(written));
    }
}

}  // namespace

bool encode(const std::string& path, const EncodeOptions& options, int frameCount,
            const std::function<Image::Ptr(int)>& frame, std::string* error) {
    quietLibraries();
    if (options.width <= 0 || options.height <= 0 || options.width % 2 || options.height % 2 || frameCount <= 0 ||
        options.frameRate <= 0)
        return fail(error, "a video needs an even size, a frame rate and at least one frame");
    std::string partial = path + ".part";
    bool ok = [&] {
        Output out;
        if (avformat_alloc_output_context2(&out.format, nullptr, "mp4", partial.c_str()) < 0 || !out.format)
            return fail(error, "the MP4 format is not available");
        const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_H264);
        if (!encoder) encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
        if (!encoder) return fail(error, "no video encoder is available");
        CodecPtr codec(avcodec_alloc_context3(encoder));
        codec->width = options.width;
        codec->height = options.height;
        codec->time_base = AVRational{1, options.frameRate};
        codec->framerate = AVRational{options.frameRate, 1};
        codec->pix_fmt = AV_PIX_FMT_YUV420P;
        codec->gop_size = options.frameRate;
        codec->max_b_frames = 0;
        codec->thread_count = 1;  // the content build runs clips side by side
        if (out.format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (encoder->id == AV_CODEC_ID_H264) {
            av_opt_set(codec->priv_data, "preset", "veryfast", 0);
            av_opt_set(codec->priv_data, "crf", "23", 0);
        }
        int opened = avcodec_open2(codec.get(), encoder, nullptr);
        if (opened < 0) return fail(error, "the video encoder cannot start: " + errorText(opened));
        AVStream* stream = avformat_new_stream(out.format, nullptr);
        if (!stream) return fail(error, "the MP4 file cannot take a track");
        stream->time_base = codec->time_base;
        avcodec_parameters_from_context(stream->codecpar, codec.get());
        if (!options.title.empty()) av_dict_set(&out.format->metadata, "title", options.title.c_str(), 0);
        int io = avio_open(&out.format->pb, partial.c_str(), AVIO_FLAG_WRITE);
        if (io < 0) return fail(error, "cannot write " + partial + ": " + errorText(io));
        AVDictionary* muxing = nullptr;
        av_dict_set(&muxing, "movflags", "+faststart", 0);  // the index first: playable while it downloads
        int header = avformat_write_header(out.format, &muxing);
        av_dict_free(&muxing);
        if (header < 0) return fail(error, "the MP4 header cannot be written: " + errorText(header));

        FramePtr picture(av_frame_alloc());
        picture->format = codec->pix_fmt;
        picture->width = codec->width;
        picture->height = codec->height;
        if (av_frame_get_buffer(picture.get(), 0) < 0) return fail(error, "out of memory");
        ScalePtr scale;
        for (int i = 0; i < frameCount; ++i) {
            auto image = frame(i);
            if (!image) return fail(error, "frame " + std::to_string(i) + " has no picture");
            int w = image->pixelWidth(), h = image->pixelHeight();
            scale.reset(sws_getCachedContext(scale.release(), w, h, AV_PIX_FMT_BGRA, codec->width, codec->height,
                                             codec->pix_fmt, SWS_BICUBIC, nullptr, nullptr, nullptr));
            if (!scale) return fail(error, "frame " + std::to_string(i) + " cannot be converted");
            if (av_frame_make_writable(picture.get()) < 0) return fail(error, "out of memory");
            PaddedPixels in(w, h);
            for (int y = 0; y < h; ++y) std::memcpy(in.row(y), image->pixels() + size_t(w) * y, size_t(w) * 4);
            const uint8_t* planes[4] = {in.row(0), nullptr, nullptr, nullptr};
            int strides[4] = {in.stride, 0, 0, 0};
            sws_scale(scale.get(), planes, strides, 0, h, picture->data, picture->linesize);
            picture->pts = i;
            int sent = avcodec_send_frame(codec.get(), picture.get());
            if (sent < 0) return fail(error, "encoding failed: " + errorText(sent));
            if (!drainPackets(codec.get(), out.format, stream, error)) return false;
        }
        avcodec_send_frame(codec.get(), nullptr);
        if (!drainPackets(codec.get(), out.format, stream, error)) return false;
        int trailer = av_write_trailer(out.format);
        if (trailer < 0) return fail(error, "the MP4 index cannot be written: " + errorText(trailer));
        return true;
    }();
    std::error_code ec;
    if (ok) std::filesystem::rename(partial, path, ec);
    if (ok && ec) ok = fail(error, "cannot move the video into place: " + ec.message());
    if (!ok) std::filesystem::remove(partial, ec);
    return ok;
}

}  // namespace platform::video
