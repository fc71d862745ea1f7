#include "platform/graphics/Image.h"

#include <cmath>

#include "platform/graphics/internal/CairoSupport.h"
#include "platform/graphics/internal/Pixels.h"

namespace platform {
namespace {

bool quarterTurned(ImageOrientation o) {
    return o == ImageOrientation::Left || o == ImageOrientation::Right || o == ImageOrientation::LeftMirrored ||
           o == ImageOrientation::RightMirrored;
}

bool usableSide(int side) { return side > 0 && side <= Image::kMaxPixelSide; }

}  // namespace

Image::Image(Token, int width, int height, std::shared_ptr<const std::vector<uint32_t>> pixels, double scale,
             ImageOrientation orientation)
    : width_(width),
      height_(height),
      pixels_(std::move(pixels)),
      scale_(scale > 0 && std::isfinite(scale) ? scale : 1),
      orientation_(orientation) {}

Image::Ptr Image::fromPixels(int width, int height, std::vector<uint32_t> argb, double scale,
                             ImageOrientation orientation) {
    if (!usableSide(width) || !usableSide(height)) return nullptr;
    if (argb.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) return nullptr;
    // Not const itself, so that releasePixels may take the words of an image no one else holds.
    auto store = std::make_shared<std::vector<uint32_t>>(std::move(argb));
    return std::make_shared<const Image>(Token{}, width, height, std::move(store), scale, orientation);
}

std::vector<uint32_t> Image::releasePixels(Ptr& image) {
    if (!image || image.use_count() != 1 || image->pixels_.use_count() != 1) return {};
    // Every store is made by fromPixels, as a vector that is not const.
    std::vector<uint32_t> px = std::move(const_cast<std::vector<uint32_t>&>(*image->pixels_));
    image.reset();
    return px;
}

Image::Ptr Image::fromRGBA(int width, int height, const uint8_t* rgba, size_t bytesPerRow, double scale) {
    if (!rgba || !usableSide(width) || !usableSide(height)) return nullptr;
    if (bytesPerRow == 0) bytesPerRow = static_cast<size_t>(width) * 4;
    if (bytesPerRow < static_cast<size_t>(width) * 4) return nullptr;
    std::vector<uint32_t> px(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + y * bytesPerRow;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = row + x * 4;
            px[static_cast<size_t>(y) * width + x] = pixels::premultiply(p[0], p[1], p[2], p[3]);
        }
    }
    return fromPixels(width, height, std::move(px), scale);
}

Size Image::size() const {
    double w = width_ / scale_, h = height_ / scale_;
    return quarterTurned(orientation_) ? Size(h, w) : Size(w, h);
}

bool Image::isOpaque() const {
    for (uint32_t p : *pixels_)
        if (pixels::alphaOf(p) != 255) return false;
    return true;
}

RGBA8 Image::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels::unpremultiply((*pixels_)[static_cast<size_t>(y) * width_ + x]);
}

RGBA8 Image::pixelAtPoint(Point p) const {
    // From the shown image in points to shown pixels, then back through the orientation to stored pixels.
    cairo_matrix_t m = cairo::orientationMatrix(*this);
    cairo_matrix_invert(&m);
    double x = p.x * scale_, y = p.y * scale_;
    cairo_matrix_transform_point(&m, &x, &y);
    return pixelAt(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

std::vector<uint8_t> Image::rgbaBytes() const {
    std::vector<uint8_t> out(pixels_->size() * 4);
    for (size_t i = 0; i < pixels_->size(); ++i) {
        RGBA8 c = pixels::unpremultiply((*pixels_)[i]);
        out[i * 4] = c.r;
        out[i * 4 + 1] = c.g;
        out[i * 4 + 2] = c.b;
        out[i * 4 + 3] = c.a;
    }
    return out;
}

Image::Ptr Image::self() const { return std::static_pointer_cast<const Image>(shared_from_this()); }

Image::Ptr Image::copyWith(const std::function<void(Image&)>& change) const {
    auto copy = std::make_shared<Image>(*this);
    change(*copy);
    return copy;
}

Image::Ptr Image::withFlagsOf(const Image& source) const {
    return copyWith([&](Image& i) {
        i.renderingMode_ = source.renderingMode_;
        i.resizable_ = source.resizable_;
        i.capInsets_ = source.capInsets_;
        i.resizingMode_ = source.resizingMode_;
        i.flipsForRTL_ = source.flipsForRTL_;
    });
}

Image::Ptr Image::withRenderingMode(ImageRenderingMode mode) const {
    if (mode == renderingMode_) return self();
    return copyWith([mode](Image& i) { i.renderingMode_ = mode; });
}

Image::Ptr Image::resizable(const EdgeInsets& caps, ImageResizingMode mode) const {
    return copyWith([&](Image& i) {
        i.resizable_ = true;
        i.capInsets_ = caps;
        i.resizingMode_ = mode;
    });
}

Image::Ptr Image::imageFlippedForRightToLeftLayoutDirection() const {
    return copyWith([](Image& i) { i.flipsForRTL_ = true; });
}

Image::Ptr Image::withOrientation(ImageOrientation orientation, double scale) const {
    return copyWith([&](Image& i) {
        i.orientation_ = orientation;
        i.scale_ = scale > 0 && std::isfinite(scale) ? scale : 1;
    });
}

Image::Ptr Image::withHorizontallyFlippedOrientation() const {
    static constexpr ImageOrientation flipped[8] = {
        ImageOrientation::UpMirrored,   ImageOrientation::DownMirrored, ImageOrientation::RightMirrored,
        ImageOrientation::LeftMirrored, ImageOrientation::Up,           ImageOrientation::Down,
        ImageOrientation::Right,        ImageOrientation::Left,
    };
    return withOrientation(flipped[static_cast<int>(orientation_) & 7], scale_);
}

}  // namespace platform
