#include "platform/graphics/internal/CairoSupport.h"

#include <cstring>

namespace platform::cairo {

Surface surfaceOf(const Image& image) {
    // Cairo takes a mutable pointer, but the surface is only ever used as a source.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(image.pixels()));
    return Surface(cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, image.pixelWidth(),
                                                       image.pixelHeight(), image.pixelWidth() * 4));
}

Surface newSurface(int width, int height, bool opaque) {
    if (width <= 0 || height <= 0 || width > Image::kMaxPixelSide || height > Image::kMaxPixelSide) return nullptr;
    Surface s(cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return s;
}

Image::Ptr imageOf(cairo_surface_t* surface, double scale) {
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return nullptr;
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || w <= 0 || h <= 0) return nullptr;
    bool opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        std::memcpy(&px[static_cast<size_t>(y) * w], data + static_cast<size_t>(y) * stride,
                    static_cast<size_t>(w) * 4);
        if (opaque)
            for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] |= 0xff000000u;
    }
    return Image::fromPixels(w, h, std::move(px), scale);
}

cairo_matrix_t orientationMatrix(const Image& image) {
    double w = image.pixelWidth(), h = image.pixelHeight();
    cairo_matrix_t m;
    switch (image.orientation()) {
        case ImageOrientation::Up:
            cairo_matrix_init(&m, 1, 0, 0, 1, 0, 0);
            break;
        case ImageOrientation::Down:
            cairo_matrix_init(&m, -1, 0, 0, -1, w, h);
            break;
        // (u, v) → (v, w − u): a quarter turn counter-clockwise.
        case ImageOrientation::Left:
            cairo_matrix_init(&m, 0, -1, 1, 0, 0, w);
            break;
        // (u, v) → (h − v, u): a quarter turn clockwise.
        case ImageOrientation::Right:
            cairo_matrix_init(&m, 0, 1, -1, 0, h, 0);
            break;
        case ImageOrientation::UpMirrored:
            cairo_matrix_init(&m, -1, 0, 0, 1, w, 0);
            break;
        case ImageOrientation::DownMirrored:
            cairo_matrix_init(&m, 1, 0, 0, -1, 0, h);
            break;
        // (u, v) → (v, u): mirrored, then turned counter-clockwise.
        case ImageOrientation::LeftMirrored:
            cairo_matrix_init(&m, 0, 1, 1, 0, 0, 0);
            break;
        // (u, v) → (h − v, w − u): mirrored, then turned clockwise.
        case ImageOrientation::RightMirrored:
            cairo_matrix_init(&m, 0, -1, -1, 0, h, w);
            break;
        default:
            cairo_matrix_init_identity(&m);
            break;
    }
    return m;
}

void appendPath(cairo_t* cr, const Path& path) {
    for (const PathElement& e : path.elements()) {
        switch (e.type) {
            case PathElement::Type::MoveTo:
                cairo_move_to(cr, e.points[0].x, e.points[0].y);
                break;
            case PathElement::Type::LineTo:
                cairo_line_to(cr, e.points[0].x, e.points[0].y);
                break;
            case PathElement::Type::CurveTo:
                cairo_curve_to(cr, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y, e.points[2].x,
                               e.points[2].y);
                break;
            case PathElement::Type::Close:
                cairo_close_path(cr);
                break;
        }
    }
}

}  // namespace platform::cairo
