// ImageCodec: PNG through libpng. Gamma, colour-profile and sRGB chunks are neither applied nor written.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/internal/Pixels.h"

namespace platform {
namespace {

struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (length > r->size - r->pos) png_error(png, "truncated PNG data");
    std::memcpy(out, r->data + r->pos, length);
    r->pos += length;
}

void writeToMemory(png_structp png, png_bytep in, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), in, in + length);
}

void flushNothing(png_structp) {}

// Keeps libpng's messages off stderr; errors still end in the longjmp below.
void quietWarning(png_structp, png_const_charp) {}
void quietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Decodes into `rgba` (straight RGBA, rows without padding). Only plain values live across setjmp here; the
// vectors belong to the caller, so a longjmp leaves nothing undestroyed.
bool decodeInto(const uint8_t* data, size_t size, std::vector<uint8_t>* rgba, std::vector<png_bytep>* rows,
                png_uint_32* width, png_uint_32* height) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    MemoryReader reader{data, size, 0};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_user_limits(png, Image::kMaxPixelSide, Image::kMaxPixelSide);
    png_set_read_fn(png, &reader, readFromMemory);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (static_cast<size_t>(w) * h > ImageCodec::kMaxDecodedPixels) png_error(png, "PNG too large");
    int colorType = png_get_color_type(png, info);
    png_set_expand(png);  // palette → RGB, low-bit grey → 8 bits, tRNS → alpha
    png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) png_error(png, "unexpected PNG row layout");
    rgba->resize(static_cast<size_t>(w) * h * 4);
    rows->resize(h);
    for (png_uint_32 y = 0; y < h; ++y) (*rows)[y] = rgba->data() + static_cast<size_t>(y) * w * 4;
    png_read_image(png, rows->data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    *width = w;
    *height = h;
    return true;
}

bool encodeInto(const std::vector<uint8_t>& rgba, int w, int h, std::vector<png_bytep>* rows,
                std::vector<uint8_t>* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, writeToMemory, flushNothing);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Fast compression: snapshots are written often, and their size matters little. One row filter ("up":
    // each row against the one above, which suits drawn screens) instead of trying all five on every row takes
    // a quarter of the time for files some 4 % larger.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 2);
    png_write_info(png, info);
    rows->resize(h);
    for (int y = 0; y < h; ++y) (*rows)[y] = const_cast<png_bytep>(rgba.data() + static_cast<size_t>(y) * w * 4);
    png_write_image(png, rows->data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool ImageCodec::isPNG(const uint8_t* data, size_t size) {
    return data && size >= 8 && png_sig_cmp(const_cast<png_bytep>(data), 0, 8) == 0;
}

Image::Ptr ImageCodec::decodePNG(const uint8_t* data, size_t size, double scale) {
    if (!isPNG(data, size)) return nullptr;
    std::vector<uint8_t> rgba;
    std::vector<png_bytep> rows;
    png_uint_32 w = 0, h = 0;
    if (!decodeInto(data, size, &rgba, &rows, &w, &h)) return nullptr;
    return Image::fromRGBA(static_cast<int>(w), static_cast<int>(h), rgba.data(), 0, scale);
}

std::optional<Data> ImageCodec::encodePNG(const Image& image) {
    Image::Ptr shown = image.upright();
    if (!shown) return std::nullopt;
    std::vector<uint8_t> rgba = shown->rgbaBytes();
    std::vector<png_bytep> rows;
    std::vector<uint8_t> out;
    out.reserve(rgba.size() / 4);
    if (!encodeInto(rgba, shown->pixelWidth(), shown->pixelHeight(), &rows, &out)) return std::nullopt;
    return Data(std::move(out));
}

}  // namespace platform
