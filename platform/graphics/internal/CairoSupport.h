#pragma once
// Private to the graphics library (included only by its .cpp files): Cairo handles and the bridge between
// images and Cairo surfaces.
#include <cairo.h>

#include <memory>

#include "platform/graphics/Image.h"
#include "platform/graphics/Path.h"

namespace platform::cairo {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct PatternDeleter {
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;
using Pattern = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

// A surface that reads the image's stored pixels in place (no copy); the image must outlive it. Drawing
// into it is not allowed.
Surface surfaceOf(const Image& image);

// A new image surface of that pixel size, cleared; null when the size is not usable.
Surface newSurface(int width, int height, bool opaque);

// A copy of an image surface's pixels as an image (opaque surfaces get full alpha).
Image::Ptr imageOf(cairo_surface_t* surface, double scale);

// The transform from stored pixels to the image as shown, in pixels (orientation applied).
cairo_matrix_t orientationMatrix(const Image& image);

// Adds the path to the context's current path, in user space.
void appendPath(cairo_t* cr, const Path& path);

}  // namespace platform::cairo
