#include "platform/graphics/ImageContext.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/graphics/internal/CairoSupport.h"

namespace platform {

struct ImageContext::Impl {
    // The bitmap's words, which the surface draws into (rows of exactly the width), so that the finished
    // picture can become the image without a copy.
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    bool opaque = false;
    cairo::Surface surface;
    cairo::Context cr;
    std::unique_ptr<Painter> painter;
    double scale = 1;
    Rect bounds;
    bool valid = false;
    // Words to draw into instead of new ones, and whether to keep what they hold.
    std::vector<uint32_t> recycled;
    bool keep = false;

    void make(const Rect& region, bool opaqueBitmap, double s) {
        bool usable = s > 0 && std::isfinite(s) && region.width() > 0 && region.height() > 0 &&
                      std::isfinite(region.width()) && std::isfinite(region.height()) && !region.isNull();
        opaque = opaqueBitmap;
        if (usable) {
            // Whole pixels of the canvas, so that a region's pixels line up with the full picture's.
            Rect r = region.standardized();
            double x0 = std::floor(r.minX() * s + 1e-6), y0 = std::floor(r.minY() * s + 1e-6);
            double x1 = std::ceil(r.maxX() * s - 1e-6), y1 = std::ceil(r.maxY() * s - 1e-6);
            if (x1 - x0 >= 1 && y1 - y0 >= 1 && x1 - x0 <= Image::kMaxPixelSide && y1 - y0 <= Image::kMaxPixelSide)
                surface = ownSurface(static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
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

    // A cleared surface over `pixels` (an opaque one starts black); null when it cannot be made.
    cairo::Surface ownSurface(int w, int h) {
        const cairo_format_t format = opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
        if (cairo_format_stride_for_width(format, w) != w * 4) return cairo::newSurface(w, h, opaque);
        const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
        if (recycled.size() == n) {
            pixels = std::move(recycled);
            if (!keep) std::fill(pixels.begin(), pixels.end(), 0u);
        } else {
            pixels.assign(n, 0);
        }
        recycled = {};
        cairo::Surface made(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                                format, w, h, w * 4));
        if (cairo_surface_status(made.get()) != CAIRO_STATUS_SUCCESS) {
            pixels = {};
            return nullptr;
        }
        width = w;
        height = h;
        return made;
    }
};

ImageContext::ImageContext(Size size, bool opaque, double scale) : impl_(std::make_unique<Impl>()) {
    // A negative side is no size at all here (a region's rectangle may be given either way round).
    impl_->make(size.width > 0 && size.height > 0 ? Rect(Point(), size) : Rect(), opaque, scale);
}

ImageContext::ImageContext(const Rect& region, bool opaque, double scale) : impl_(std::make_unique<Impl>()) {
    impl_->make(region, opaque, scale);
}

ImageContext::ImageContext(Size size, double scale, std::vector<uint32_t> pixels, bool keep)
    : impl_(std::make_unique<Impl>()) {
    impl_->recycled = std::move(pixels);
    impl_->keep = keep;
    impl_->make(size.width > 0 && size.height > 0 ? Rect(Point(), size) : Rect(), false, scale);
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

Image::Ptr ImageContext::takeImage() {
    Impl& d = *impl_;
    if (!d.valid) return nullptr;
    Image::Ptr taken;
    if (d.pixels.empty()) {
        // Drawn into a surface of cairo's own: copied out.
        taken = image();
    } else {
        d.painter->endOpenLayers();
        // Nothing reaches the words once the surface is finished.
        cairo_surface_finish(d.surface.get());
        std::vector<uint32_t> px = std::move(d.pixels);
        if (d.opaque)
            for (uint32_t& p : px) p |= 0xff000000u;
        taken = Image::fromPixels(d.width, d.height, std::move(px), d.scale);
    }
    d.painter.reset();
    d.cr.reset();
    d.surface.reset();
    d.pixels = {};
    d.valid = false;
    d.make(Rect(), false, 1);
    return taken;
}

Image::Ptr ImageContext::draw(Size size, bool opaque, double scale, const std::function<void(Painter&)>& draw) {
    ImageContext ctx(size, opaque, scale);
    if (!ctx.isValid()) return nullptr;
    draw(ctx.painter());
    return ctx.takeImage();
}

}  // namespace platform
