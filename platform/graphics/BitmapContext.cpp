#include "platform/graphics/BitmapContext.h"

#include "platform/graphics/internal/CairoSupport.h"
#include "platform/graphics/internal/Pixels.h"

namespace platform {
namespace {

uint32_t toWord(const uint8_t* p, BitmapLayout layout) {
    switch (layout) {
        case BitmapLayout::RGBAPremultiplied:
            return (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
        case BitmapLayout::RGBAUnpremultiplied:
            return pixels::premultiply(p[0], p[1], p[2], p[3]);
        case BitmapLayout::BGRAPremultiplied:
            return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
    }
    return 0;
}

void fromWord(uint32_t w, BitmapLayout layout, uint8_t* p) {
    uint8_t a = w >> 24, r = (w >> 16) & 0xff, g = (w >> 8) & 0xff, b = w & 0xff;
    switch (layout) {
        case BitmapLayout::RGBAPremultiplied:
            p[0] = r, p[1] = g, p[2] = b, p[3] = a;
            break;
        case BitmapLayout::RGBAUnpremultiplied: {
            RGBA8 c = pixels::unpremultiply(w);
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            break;
        }
        case BitmapLayout::BGRAPremultiplied:
            p[0] = b, p[1] = g, p[2] = r, p[3] = a;
            break;
    }
}

}  // namespace

struct BitmapContext::Impl {
    cairo::Surface surface;
    cairo::Context cr;
    std::unique_ptr<Painter> painter;
    int width = 0, height = 0;
    size_t bytesPerRow = 0;
    BitmapLayout layout = BitmapLayout::RGBAPremultiplied;
    bool valid = false;

    template <class Fn>
    void eachPixel(Fn fn) {
        cairo_surface_flush(surface.get());
        unsigned char* data = cairo_image_surface_get_data(surface.get());
        int stride = cairo_image_surface_get_stride(surface.get());
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
            for (int x = 0; x < width; ++x) fn(x, y, row[x]);
        }
        cairo_surface_mark_dirty(surface.get());
    }
};

BitmapContext::BitmapContext(int width, int height, BitmapLayout layout, size_t bytesPerRow, const uint8_t* initial)
    : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.layout = layout;
    if (bytesPerRow == 0 && width > 0) bytesPerRow = static_cast<size_t>(width) * 4;
    if (width > 0 && bytesPerRow >= static_cast<size_t>(width) * 4) m.surface = cairo::newSurface(width, height, false);
    m.valid = m.surface != nullptr;
    if (!m.valid) m.surface = cairo::newSurface(1, 1, false);
    m.width = m.valid ? width : 0;
    m.height = m.valid ? height : 0;
    m.bytesPerRow = m.valid ? bytesPerRow : 0;
    if (m.valid && initial)
        m.eachPixel([&](int x, int y, uint32_t& w) { w = toWord(initial + y * bytesPerRow + x * 4, layout); });
    m.cr.reset(cairo_create(m.surface.get()));
    m.painter = std::make_unique<Painter>(m.cr.get(), 1.0);
    if (!m.valid) m.painter->clipToRect(Rect(0, 0, 0, 0));
}

BitmapContext::~BitmapContext() = default;

bool BitmapContext::isValid() const { return impl_->valid; }
Painter& BitmapContext::painter() { return *impl_->painter; }
int BitmapContext::width() const { return impl_->width; }
int BitmapContext::height() const { return impl_->height; }
size_t BitmapContext::bytesPerRow() const { return impl_->bytesPerRow; }
BitmapLayout BitmapContext::layout() const { return impl_->layout; }

std::vector<uint8_t> BitmapContext::bytes() {
    Impl& m = *impl_;
    std::vector<uint8_t> out(m.bytesPerRow * m.height, 0);
    if (!m.valid) return out;
    m.painter->endOpenLayers();
    m.eachPixel([&](int x, int y, uint32_t& w) { fromWord(w, m.layout, out.data() + y * m.bytesPerRow + x * 4); });
    return out;
}

Image::Ptr BitmapContext::image() {
    if (!impl_->valid) return nullptr;
    impl_->painter->endOpenLayers();
    return cairo::imageOf(impl_->surface.get(), 1.0);
}

}  // namespace platform
