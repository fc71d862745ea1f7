// ImageCodec: JPEG through libjpeg.
// jpeglib.h uses size_t and FILE without including their headers.
#include <cstddef>
#include <cstdio>
// (kept apart so that include sorting leaves the order alone)
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdlib>
#include <vector>

#include "platform/graphics/ImageCodec.h"

namespace platform {
namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void onError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }
void noMessage(j_common_ptr) {}

// Decodes into straight RGBX bytes. Only plain values live across setjmp; the buffer belongs to the caller.
bool decodeInto(const uint8_t* data, size_t size, std::vector<uint8_t>* rgbx, int* width, int* height) {
    jpeg_decompress_struct info;
    ErrorManager err;
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = onError;
    err.base.output_message = noMessage;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Adobe CMYK pictures are not handled; every other colour space converts to RGB.
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_EXT_RGBX;
    jpeg_start_decompress(&info);
    int w = static_cast<int>(info.output_width), h = static_cast<int>(info.output_height);
    if (w <= 0 || h <= 0 || w > Image::kMaxPixelSide || h > Image::kMaxPixelSide ||
        static_cast<size_t>(w) * h > ImageCodec::kMaxDecodedPixels || info.output_components != 4) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    rgbx->resize(static_cast<size_t>(w) * h * 4);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgbx->data() + static_cast<size_t>(info.output_scanline) * w * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    *width = w;
    *height = h;
    return true;
}

bool encodeInto(const std::vector<uint8_t>& rgb, int w, int h, int quality, unsigned char** out,
                unsigned long* outSize) {
    jpeg_compress_struct info;
    ErrorManager err;
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = onError;
    err.base.output_message = noMessage;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, outSize);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + static_cast<size_t>(info.next_scanline) * w * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

bool ImageCodec::isJPEG(const uint8_t* data, size_t size) {
    return data && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

Image::Ptr ImageCodec::decodeJPEG(const uint8_t* data, size_t size, double scale) {
    if (!isJPEG(data, size)) return nullptr;
    std::vector<uint8_t> rgbx;
    int w = 0, h = 0;
    if (!decodeInto(data, size, &rgbx, &w, &h)) return nullptr;
    for (size_t i = 3; i < rgbx.size(); i += 4) rgbx[i] = 0xff;
    return Image::fromRGBA(w, h, rgbx.data(), 0, scale);
}

std::optional<Data> ImageCodec::encodeJPEG(const Image& image, double quality) {
    Image::Ptr shown = image.upright();
    if (!shown) return std::nullopt;
    int w = shown->pixelWidth(), h = shown->pixelHeight();
    // Premultiplied colour is the picture laid over black.
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    const uint32_t* px = shown->pixels();
    for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
        rgb[i * 3] = (px[i] >> 16) & 0xff;
        rgb[i * 3 + 1] = (px[i] >> 8) & 0xff;
        rgb[i * 3 + 2] = px[i] & 0xff;
    }
    if (std::isnan(quality)) quality = 1;
    int q = static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100));
    q = std::clamp(q, 1, 100);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    bool ok = encodeInto(rgb, w, h, q, &out, &outSize);
    std::optional<Data> result;
    if (ok && out) result = Data(std::vector<uint8_t>(out, out + outSize));
    std::free(out);
    return result;
}

}  // namespace platform
