#include "app/Tool/VeskImageHelpers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskStringHelpers.h"
#include "app/Tool/VeskViewSnapshot.h"
#include "platform/foundation/Base64.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/GeneratedImage.h"
#include "platform/graphics/ImageCodec.h"

namespace VeskImage {

Image::Ptr rotate(const Image::Ptr& image, int64_t code) {
    if (!image || code < 1 || code > 7) return image;
    return image->rotatedByOrientationCode(static_cast<int>(code));
}

Image::Ptr flipHorizontal(const Image::Ptr& image) { return rotate(image, 4); }
Image::Ptr flipVertical(const Image::Ptr& image) { return rotate(image, 5); }

Image::Ptr imageRotatedByRadians(const Image::Ptr& image, double radians) {
    return image ? image->rotatedByRadians(radians) : nullptr;
}

Image::Ptr imageRotatedByDegrees(const Image::Ptr& image, double degrees) {
    return imageRotatedByRadians(image, degrees * M_PI / 180);
}

Image::Ptr fixOrientation(const Image::Ptr& image) { return image ? image->upright() : nullptr; }

Image::Ptr rescaleImageToSize(const Image::Ptr& image, platform::Size size) {
    return image ? image->scaledToSize(size, 1) : nullptr;
}

Image::Ptr rescaleImageToPX(const Image::Ptr& image, double px) {
    if (!image) return nullptr;
    auto size = image->size();
    if (size.width <= px && size.height <= px) return image;
    platform::Size target = size.width >= size.height ? platform::Size(px, px * size.height / size.width)
                                                      : platform::Size(px * size.width / size.height, px);
    return rescaleImageToSize(image, target);
}

Image::Ptr scaleToSize(const Image::Ptr& image, platform::Size size) {
    return image ? image->scaledToSize(size, VeskScreen::scale()) : nullptr;
}

Image::Ptr subImageWithRect(const Image::Ptr& image, const platform::Rect& pixelRect) {
    return image ? image->cropped(pixelRect) : nullptr;
}

Image::Ptr getTiledImageWithSize(const Image::Ptr& image, platform::Size size) {
    return image ? image->tiled(size) : nullptr;
}

Image::Ptr mergeImage(const Image::Ptr& first, const Image::Ptr& second) {
    return first && second ? Image::merged(*first, *second) : nullptr;
}

Image::Ptr imageFromView(const platform::View& view) { return VeskViewSnapshot::snapshot(view); }

Image::Ptr convertToGrayImage(const Image::Ptr& image) {
    if (!image) return nullptr;
    platform::Size size(std::floor(image->size().width), std::floor(image->size().height));
    auto drawn = image->scaledToSize(size, 1);
    if (!drawn) return nullptr;
    int width = drawn->pixelWidth(), height = drawn->pixelHeight();
    std::vector<uint32_t> grey(size_t(width) * size_t(height));
    const uint32_t* source = drawn->pixels();
    for (size_t i = 0; i < grey.size(); ++i) {
        // Premultiplied colour is the colour drawn over black.
        uint32_t p = source[i];
        double r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        auto y = static_cast<uint32_t>(std::lround(0.299 * r + 0.587 * g + 0.114 * b));
        grey[i] = 0xFF000000u | (y << 16) | (y << 8) | y;
    }
    return Image::fromPixels(width, height, std::move(grey), 1);
}

Image::Ptr vesk_imageWithColor(const std::optional<platform::Color>& color, platform::Size size,
                               std::string_view text, const platform::TextAttributes& textAttributes,
                               bool circular) {
    if (!color || size.width <= 0 || size.height <= 0) return nullptr;
    platform::AttributedString string(text, textAttributes);
    return platform::GeneratedImage::badge(*color, size, VeskScreen::scale(), circular,
                                           [&](platform::Painter& painter, const platform::Rect& bounds) {
                                               auto measured = string.size();
                                               string.drawAtPoint(painter,
                                                                  {(bounds.size.width - measured.width) / 2,
                                                                   (bounds.size.height - measured.height) / 2});
                                           });
}

Image::Ptr vesk_imageWithColor(const platform::Color& color, platform::Size size, uint32_t corners,
                               double cornerRadii) {
    return platform::GeneratedImage::roundedRect(color, size, corners, cornerRadii, VeskScreen::scale());
}

namespace {

std::string jpegBase64(const Image::Ptr& image, double quality, platform::Base64::Lines lines) {
    if (!image) return "";
    auto jpeg = platform::ImageCodec::encodeJPEG(*image, quality);
    return jpeg ? platform::Base64::encode(*jpeg, lines) : "";
}

}  // namespace

std::string UIImageToBase64Str(const Image::Ptr& image) {
    return jpegBase64(image, 1.0, platform::Base64::Lines::Length64);
}

Image::Ptr Base64StrToUIImage(std::string_view text) { return decodeBase64DataStrToImage(text); }

std::string getBase64Str(const Image::Ptr& image) { return jpegBase64(image, 0.5, platform::Base64::Lines::None); }

}  // namespace VeskImage
