#include "platform/graphics/ImageContext.h"

#include <cmath>

#include "platform/graphics/internal/CairoSupport.h"

namespace platform {

struct ImageContext::Impl {
    cairo::Surface surface;
    cairo::Context cr;
    std::unique_ptr<Painter> painter;
    double scale = 1;
    Rect bounds;
    bool valid = false;

    void make(const Rect& region, bool opaque, double s) {
        bool usable = s > 0 && std::isfinite(s) && region.width() > 0 && region.height() > 0 &&
                      std::isfinite(region.width()) && std::isfinite(region.height()) && !region.isNull();
        if (usable) {
            // Whole pixels of the canvas, so that a region's pixels line up with the full picture's.
            Rect r = region.standardized();
            double x0 = std::floor(r.minX() * s + 1e-6), y0 = std::floor(r.minY() * s + 1e-6);
            double x1 = std::ceil(r.maxX() * s - 1e-6), y1 = std::ceil(r.maxY() * s - 1e-6);
            if (x1 - x0 >= 1 && y1 - y0 >= 1 && x1 - x0 <= Image::kMaxPixelSide && y1 - y0 <= Image::kMaxPixelSide)
                surface = cairo::newSurface(static_cast<int>(x1 - x0), static_cast<int>(y1 - y0), opaque);
            if (surface) {
                valid = true;
                scale = s;
                bounds = Rect(x0 / s, y0 / s, (x1 - x0) / s, (y1 - y0) / s);
            }
        }
        if (!valid) surface = cairo::newSurface(1, 1, false);
        cr.reset(cairo_create(surface.get()));
        if (valid) {
            cairo_scale(cr.get(), scale, scale);
            cairo_translate(cr.get(), -bounds.minX(), -bounds.minY());
        }
        painter = std::make_unique<Painter>(cr.get(), scale);
        if (!valid) painter->clipToRect(Rect(0, 0, 0, 0));
    }
};

ImageContext::ImageContext(Size size, bool opaque, double scale) : impl_(std::make_unique<Impl>()) {
    // A negative side is no size at all here (a region's rectangle may be given either way round).
    impl_->make(size.width > 0 && size.height > 0 ? Rect(Point(), size) : Rect(), opaque, scale);
}

ImageContext::ImageContext(const Rect& region, bool opaque, double scale) : impl_(std::make_unique<Impl>()) {
    impl_->make(region, opaque, scale);
}

ImageContext::~ImageContext() = default;

bool ImageContext::isValid() const { return impl_->valid; }
Painter& ImageContext::painter() { return *impl_->painter; }
double ImageContext::scale() const { return impl_->scale; }
Rect ImageContext::bounds() const { return impl_->bounds; }

Image::Ptr ImageContext::image() {
    if (!impl_->valid) return nullptr;
    impl_->painter->endOpenLayers();
    return cairo::imageOf(impl_->surface.get(), impl_->scale);
}

Image::Ptr ImageContext::draw(Size size, bool opaque, double scale, const std::function<void(Painter&)>& draw) {
    ImageContext ctx(size, opaque, scale);
    if (!ctx.isValid()) return nullptr;
    draw(ctx.painter());
    return ctx.image();
}

}  // namespace platform
