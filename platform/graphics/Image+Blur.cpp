// Image: the blurred, desaturated and tinted copy that overlays show behind themselves.
#include <algorithm>
#include <cmath>

#include "platform/graphics/Image.h"
#include "platform/graphics/ImageContext.h"
#include "platform/graphics/internal/Blur.h"

namespace platform {
namespace {

// Moves each channel toward the pixel's luma (Rec. 709 weights) by 1 − saturation; works on premultiplied
// words because the mix is linear and leaves alpha alone.
void saturate(std::vector<uint32_t>& px, double s) {
    for (uint32_t& p : px) {
        double a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        double luma = 0.2126 * r + 0.7152 * g + 0.0722 * b;
        auto mix = [&](double c) {
            return static_cast<uint32_t>(std::clamp(std::lround(luma + s * (c - luma)), 0L, static_cast<long>(a)));
        };
        p = (p & 0xff000000u) | (mix(r) << 16) | (mix(g) << 8) | mix(b);
    }
}

}  // namespace

Image::Ptr Image::blurred(double radius, const std::optional<Color>& tint, double saturation, const Ptr& mask) const {
    Ptr source = upright();
    if (!source) return nullptr;
    bool blur = radius >= 0.01;
    bool desaturate = std::abs(saturation - 1.0) > 1e-3;
    Ptr effect = source;
    if (blur || desaturate) {
        double sigma = radius * scale_;
        // A wide blur loses nothing by working on a smaller copy: up to a quarter of the pixels each way, with
        // the deviation scaled down alike; drawing the result back at full size interpolates smoothly.
        int shrink = blur && sigma > 8 ? std::min(4, static_cast<int>(sigma / 4)) : 1;
        Ptr work = shrink > 1 ? source->scaledToSize(source->size(), scale_ / shrink) : source;
        if (!work) return nullptr;
        std::vector<uint32_t> px(work->pixels(), work->pixels() + static_cast<size_t>(work->width_) * work->height_);
        if (blur)
            blur::gaussian(reinterpret_cast<uint8_t*>(px.data()), work->width_, work->height_,
                           static_cast<size_t>(work->width_) * 4, 4, 4, sigma / shrink);
        if (desaturate) saturate(px, saturation);
        effect = fromPixels(work->width_, work->height_, std::move(px), work->scale_);
    }
    Size s = size();
    Ptr out = ImageContext::draw(s, false, scale_, [&](Painter& p) {
        Rect all(Point(), s);
        p.drawImage(*source, all);
        if (effect != source) {
            p.save();
            if (mask) p.clipToMask(*mask, all);
            p.drawImage(*effect, all);
            p.restore();
        }
        if (tint) {
            p.setFillColor(*tint);
            p.fillRect(all);
        }
    });
    return out;
}

}  // namespace platform
