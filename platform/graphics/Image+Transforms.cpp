// Image: redrawn copies (turns, mirrors, scaling, crops, composition, tint).
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/graphics/Image.h"
#include "platform/graphics/ImageContext.h"
#include "platform/graphics/internal/Pixels.h"

namespace platform {
namespace {

// A size that came out of floating-point sums, as whole pixels (10.0000001 is 10, not 11).
double wholePixels(double v) { return std::max(1.0, std::ceil(v - 1e-6)); }

}  // namespace

Image::Ptr Image::rotatedByOrientationCode(int code) const {
    if (code < 1 || code > 7) return self();
    // The stored pixels shown under the code, one pixel per point.
    Ptr shown = withOrientation(static_cast<ImageOrientation>(code), 1);
    Size s = shown->size();
    return ImageContext::draw(s, false, 1, [&](Painter& p) { p.drawImage(*shown, Rect(Point(), s)); });
}

Image::Ptr Image::rotatedByRadians(double radians) const {
    Size s = size();
    double w = s.width * scale_, h = s.height * scale_;
    Rect box = AffineTransform::makeRotation(radians).apply(Rect(0, 0, w, h));
    Size out(wholePixels(box.width()), wholePixels(box.height()));
    return ImageContext::draw(out, false, 1, [&](Painter& p) {
        p.translate(out.width / 2, out.height / 2);
        p.rotate(radians);
        p.drawImage(*this, Rect(-w / 2, -h / 2, w, h));
    });
}

Image::Ptr Image::rotatedByDegrees(double degrees) const { return rotatedByRadians(degrees * std::numbers::pi / 180); }

Image::Ptr Image::upright() const {
    if (orientation_ == ImageOrientation::Up) return self();
    Size s = size();
    Ptr out = ImageContext::draw(s, false, scale_, [&](Painter& p) { p.drawImage(*this, Rect(Point(), s)); });
    return out ? out->withFlagsOf(*this) : nullptr;
}

Image::Ptr Image::scaledToSize(Size s, double scale) const {
    return ImageContext::draw(s, false, scale, [&](Painter& p) { p.drawImage(*this, Rect(Point(), s)); });
}

Image::Ptr Image::cropped(const Rect& pixelRect) const {
    Rect r = pixelRect.integral().intersection(Rect(0, 0, width_, height_));
    if (r.isNull() || r.isEmpty()) return nullptr;
    int x0 = static_cast<int>(r.minX()), y0 = static_cast<int>(r.minY());
    int w = static_cast<int>(r.width()), h = static_cast<int>(r.height());
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels_->data() + static_cast<size_t>(y0 + y) * width_ + x0, w,
                    px.data() + static_cast<size_t>(y) * w);
    return fromPixels(w, h, std::move(px), 1);
}

Image::Ptr Image::tiled(Size s) const {
    // One stored pixel per point, repeated from the top left.
    Ptr tile = withOrientation(orientation_, 1)->resizable(EdgeInsets(), ImageResizingMode::Tile);
    return ImageContext::draw(s, false, 1, [&](Painter& p) { p.drawImage(*tile, Rect(Point(), s)); });
}

Image::Ptr Image::merged(const Image& first, const Image& second) {
    Ptr a = first.withOrientation(first.orientation(), 1), b = second.withOrientation(second.orientation(), 1);
    Size sa = a->size(), sb = b->size();
    Size out(std::max(sa.width, sb.width), std::max(sa.height, sb.height));
    return ImageContext::draw(out, false, 1, [&](Painter& p) {
        p.drawImage(*a, Point());
        p.drawImage(*b, Point());
    });
}

Image::Ptr Image::tinted(const Color& color) const {
    RGBA8 c = color.bytes();
    std::vector<uint32_t> px(pixels_->size());
    for (size_t i = 0; i < px.size(); ++i) {
        uint32_t a = (uint32_t{pixels::alphaOf((*pixels_)[i])} * c.a + 127) / 255;
        px[i] = pixels::premultiply(c.r, c.g, c.b, static_cast<uint8_t>(a));
    }
    Ptr out = fromPixels(width_, height_, std::move(px), scale_, orientation_);
    return out->withFlagsOf(*this)->withRenderingMode(ImageRenderingMode::AlwaysOriginal);
}

}  // namespace platform
