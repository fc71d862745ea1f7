#pragma once
// ImageContext: a bitmap to draw an image into (the platform's image context / image renderer).
//
// The bitmap is the size in points times the scale, rounded up to whole pixels; opaque contexts start black,
// others transparent. A context can also cover only a region of a larger canvas: it then holds just that
// region's pixels while drawing keeps the canvas's coordinates (clipped to the region), so a view of
// thousands of points draws only its dirty or visible part.
#include <functional>
#include <memory>

#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Painter.h"

namespace platform {

class ImageContext {
public:
    ImageContext(Size size, bool opaque, double scale);
    ImageContext(const Rect& region, bool opaque, double scale);
    // A transparent context of that size drawing into `pixels`, the words of an earlier picture of the same
    // pixel size (words of another count are not used): cleared first, or with `keep` drawn over as they are.
    ImageContext(Size size, double scale, std::vector<uint32_t> pixels, bool keep);
    ~ImageContext();
    ImageContext(const ImageContext&) = delete;
    ImageContext& operator=(const ImageContext&) = delete;

    // False when the bitmap could not be made (no area, a side above the pixel limit, a scale of 0 or less);
    // the painter then draws nowhere and image() is null.
    bool isValid() const;
    Painter& painter();
    double scale() const;
    // The region in points (origin (0, 0) unless made for a region).
    Rect bounds() const;

    // What is drawn so far, as an image of the context's scale.
    Image::Ptr image();
    // The finished picture, handed over without a copy; the context then draws nowhere (not valid, no image).
    Image::Ptr takeImage();

    // Makes a context, lets `draw` paint, and returns the image (null when the context is not valid).
    static Image::Ptr draw(Size size, bool opaque, double scale, const std::function<void(Painter&)>& draw);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
