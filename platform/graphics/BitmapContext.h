#pragma once
// BitmapContext: a bitmap of given pixel bytes to draw into and read back (the platform's bitmap context).
//
// One pixel per point, y pointing down from the top-left pixel. Bytes are four per pixel, in the layout's
// order, rows `bytesPerRow()` apart. Whatever the layout, what is drawn follows the same exact-colour rules
// as every other context.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/Image.h"
#include "platform/graphics/Painter.h"

namespace platform {

enum class BitmapLayout {
    // Red, green, blue, alpha with the colours premultiplied by alpha.
    RGBAPremultiplied,
    // Red, green, blue, alpha with the colours not premultiplied: a pixel reads back as the colour drawn and
    // the fourth byte as its coverage. This is what a one-pixel "red, green, blue, skip" read-back gets.
    RGBAUnpremultiplied,
    // Blue, green, red, alpha premultiplied (the painter's own word layout on little-endian machines).
    BGRAPremultiplied,
};

class BitmapContext {
public:
    // `initial` holds bytesPerRow × height bytes of starting content in the layout (null: all zero).
    // bytesPerRow 0 means width × 4.
    BitmapContext(int width, int height, BitmapLayout layout, size_t bytesPerRow = 0, const uint8_t* initial = nullptr);
    ~BitmapContext();
    BitmapContext(const BitmapContext&) = delete;
    BitmapContext& operator=(const BitmapContext&) = delete;

    bool isValid() const;
    Painter& painter();
    int width() const;
    int height() const;
    size_t bytesPerRow() const;
    BitmapLayout layout() const;

    // The pixels as bytes in the layout.
    std::vector<uint8_t> bytes();
    Image::Ptr image();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
