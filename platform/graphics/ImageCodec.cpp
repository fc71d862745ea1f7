#include "platform/graphics/ImageCodec.h"

namespace platform {

Image::Ptr ImageCodec::decode(const Data& data, double scale) {
    const uint8_t* p = data.bytes.data();
    size_t n = data.bytes.size();
    if (isPNG(p, n)) return decodePNG(p, n, scale);
    if (isJPEG(p, n)) return decodeJPEG(p, n, scale);
    return nullptr;
}

}  // namespace platform
