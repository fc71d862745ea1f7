#pragma once
// ImageCodec: PNG and JPEG data to images and back.
//
// PNG is decoded and written without gamma or colour-profile handling, as 8-bit red, green, blue and alpha,
// so pixels survive a round trip exactly. JPEG quality runs from 0 to 1 (1 is the best); JPEG has no alpha, so
// transparent parts come out as if laid over black. Images are encoded as shown (orientation applied).
// Decoding refuses sides above Image::kMaxPixelSide and pictures above kMaxDecodedPixels.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/foundation/Value.h"
#include "platform/graphics/Image.h"

namespace platform {

class ImageCodec {
public:
    // 64 megapixels: far beyond any photo the app handles, small enough that a hostile file cannot make the
    // decoder ask for gigabytes.
    static constexpr size_t kMaxDecodedPixels = size_t{1} << 26;

    static bool isPNG(const uint8_t* data, size_t size);
    static bool isJPEG(const uint8_t* data, size_t size);

    // PNG or JPEG by their signature; null for anything else or broken data.
    static Image::Ptr decode(const Data& data, double scale = 1);
    static Image::Ptr decodePNG(const uint8_t* data, size_t size, double scale = 1);
    static Image::Ptr decodeJPEG(const uint8_t* data, size_t size, double scale = 1);

    static std::optional<Data> encodePNG(const Image& image);
    static std::optional<Data> encodeJPEG(const Image& image, double quality);
};

}  // namespace platform
