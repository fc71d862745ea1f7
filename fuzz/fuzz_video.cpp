// Video files (downloaded clips, after their archive and protection): any bytes either fail to open with a
// reason, or open with a picture size and give frames of that size, or none, at any time asked for.
#include <filesystem>
#include <fstream>

#include "fuzz/FuzzTarget.h"
#include "platform/services/detail/VideoCodec.h"

VESK_FUZZ_TARGET(video) {
    const auto file = std::filesystem::path(vesk::fuzz::scratchFolder()) / "input.mp4";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<long>(size));
    std::string error;
    auto decoder = platform::video::Decoder::open(file.string(), &error);
    if (!decoder) {
        VESK_FUZZ_CHECK(!error.empty());
        return 0;
    }
    const auto& info = decoder->info();
    VESK_FUZZ_CHECK(info.width > 0 && info.height > 0);
    for (double t : {0.0, info.duration / 2, 1e6, 0.0, -1.0}) {
        auto frame = decoder->frameAt(t);
        VESK_FUZZ_CHECK(!frame || (frame->pixelWidth() == info.width && frame->pixelHeight() == info.height));
    }
    return 0;
}
