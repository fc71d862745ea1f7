#pragma once
// Image: an immutable bitmap with a point size, a scale and an orientation (the platform's UIImage).
//
// Pixels are 32-bit ARGB words with premultiplied alpha, row after row without padding (the painter's native
// format). The point size is the pixel size, with width and height swapped for the quarter-turn orientations,
// divided by the scale. Images are shared as Image::Ptr; every operation that changes something returns a new
// image and leaves the receiver alone, so one image can be read from several threads.
//
// Orientations (as the platform numbers them) say how the stored pixels are shown:
//   0 up, 1 down (half turn), 2 left (a quarter turn counter-clockwise), 3 right (a quarter turn clockwise),
//   4 up mirrored (left to right), 5 down mirrored (top to bottom), 6 left mirrored, 7 right mirrored.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

namespace platform {

struct Data;  // platform/foundation/Value.h

enum class ImageOrientation : int {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
    UpMirrored = 4,
    DownMirrored = 5,
    LeftMirrored = 6,
    RightMirrored = 7,
};

// How an image view shows the image: as drawn, or as a template whose alpha is painted in the tint colour.
enum class ImageRenderingMode { Automatic = 0, AlwaysOriginal = 1, AlwaysTemplate = 2 };

// How the part between the cap insets of a stretchable image fills a larger size.
enum class ImageResizingMode { Tile = 0, Stretch = 1 };

class Image : public Object {
    struct Token {};

public:
    using Ptr = std::shared_ptr<const Image>;
    // The largest side of any bitmap, in pixels; larger sizes give no image.
    static constexpr int kMaxPixelSide = 32767;

    // ---- Making and loading ----

    // From premultiplied ARGB words (width × height of them); null when the sizes do not match.
    static Ptr fromPixels(int width, int height, std::vector<uint32_t> premultipliedARGB, double scale = 1,
                          ImageOrientation orientation = ImageOrientation::Up);
    // The pixel words of an image that nothing else holds (neither the pointer nor its words are shared),
    // taken out to draw a new picture of the same size in; the pointer is then null. Empty, and the image
    // left as it is, when either is shared.
    static std::vector<uint32_t> releasePixels(Ptr& image);
    // From un-premultiplied bytes red, green, blue, alpha (bytesPerRow of 0 means width × 4).
    static Ptr fromRGBA(int width, int height, const uint8_t* rgba, size_t bytesPerRow = 0, double scale = 1);
    // PNG or JPEG data (or SVG text); null when the data is no image of these kinds.
    static Ptr fromData(const Data& data, double scale = 1);
    // A PNG, JPEG or SVG file; the scale comes from an "@2x" or "@3x" before the extension, else 1.
    static Ptr fromFile(const std::string& path);
    // An SVG document rendered at its own size (in points) times the scale; null when it cannot be read.
    static Ptr fromSVG(const Data& svg, double scale);

    // An image by name from an image folder (imageNamed:). The name may carry an extension and sub-folders.
    // Without an extension the folder is searched for "name@Nx.png" (then .jpg) with N the screen scale first,
    // then the other scales from the highest down, then plain "name.png"/"name.jpg" (scale 1); failing those,
    // "name.svg" is rendered at its point size × the screen scale. Results are cached per folder, name and
    // scale, so the same name gives the same image object; a missing image is null and is not cached.
    static Ptr named(std::string_view name, const std::string& folder, double screenScale);
    static void clearNamedCache();

    // ---- Reading ----

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // width × height premultiplied ARGB words.
    const uint32_t* pixels() const { return pixels_->data(); }
    Size size() const;
    double scale() const { return scale_; }
    ImageOrientation orientation() const { return orientation_; }
    // Whether every pixel is fully opaque.
    bool isOpaque() const;

    // The stored pixel at (x, y) with alpha taken out; zero outside the bitmap.
    RGBA8 pixelAt(int x, int y) const;
    // The pixel under a point of the image as shown (orientation applied), in points.
    RGBA8 pixelAtPoint(Point p) const;
    // All stored pixels as un-premultiplied RGBA bytes, row after row.
    std::vector<uint8_t> rgbaBytes() const;

    // ---- Variants that share the pixels ----

    ImageRenderingMode renderingMode() const { return renderingMode_; }
    Ptr withRenderingMode(ImageRenderingMode mode) const;

    // A stretchable copy: the cap insets (points) keep their size and the middle tiles or stretches when the
    // image is drawn larger (resizableImageWithCapInsets:resizingMode:, default tile).
    Ptr resizable(const EdgeInsets& capInsets, ImageResizingMode mode = ImageResizingMode::Tile) const;
    bool isResizable() const { return resizable_; }
    const EdgeInsets& capInsets() const { return capInsets_; }
    ImageResizingMode resizingMode() const { return resizingMode_; }

    // Marked to be shown mirrored in right-to-left layouts (image views honour the mark).
    Ptr imageFlippedForRightToLeftLayoutDirection() const;
    bool flipsForRightToLeftLayoutDirection() const { return flipsForRTL_; }
    // The same pixels shown under another orientation and scale (imageWithCGImage:scale:orientation:).
    Ptr withOrientation(ImageOrientation orientation, double scale) const;
    // The same pixels with the mirrored form of this orientation (up ↔ up mirrored, left ↔ right mirrored …).
    Ptr withHorizontallyFlippedOrientation() const;

    // ---- Redrawn copies (new bitmaps) ----

    // The stored pixels redrawn as they show under the orientation code, at scale 1 (the rotate: helper): 1 half
    // turn; 2, 3 quarter turns (width and height swap); 4 mirrored left to right; 5 top to bottom; 6, 7 mirrored
    // quarter turns. Code 0 and any other code give this very image.
    Ptr rotatedByOrientationCode(int code) const;
    // Turned about the centre into a bitmap (scale 1) the size of the turned rectangle's bounding box.
    Ptr rotatedByRadians(double radians) const;
    Ptr rotatedByDegrees(double degrees) const;
    Ptr flippedHorizontally() const { return rotatedByOrientationCode(4); }
    Ptr flippedVertically() const { return rotatedByOrientationCode(5); }
    // The image as shown, redrawn with orientation up at its scale; an upright image is returned itself.
    Ptr upright() const;
    // Drawn into exactly that size (points, aspect not kept) at the scale.
    Ptr scaledToSize(Size size, double scale) const;
    // The stored pixels inside the rectangle (pixels; clipped to the bitmap), at scale 1; null when nothing is
    // left.
    Ptr cropped(const Rect& pixelRect) const;
    // The image repeated over a bitmap of that size (points) at scale 1.
    Ptr tiled(Size size) const;
    // A bitmap (scale 1) as large as the larger of the two, with `first` at the top left and `second` over it,
    // each at its pixel size.
    static Ptr merged(const Image& first, const Image& second);

    // The image's alpha painted in one colour (template rendering).
    Ptr tinted(const Color& color) const;
    // A blurred copy: box passes that approximate a Gaussian of the radius (points), then the saturation factor
    // (1 keeps the colours, 0 is grey), then the tint colour laid over; with a mask image, the effect shows only
    // where the mask has alpha. A radius below a hundredth of a point blurs nothing.
    Ptr blurred(double radius, const std::optional<Color>& tint, double saturation = 1.0,
                const Ptr& mask = nullptr) const;

    // For the factories only.
    Image(Token, int width, int height, std::shared_ptr<const std::vector<uint32_t>> pixels, double scale,
          ImageOrientation orientation);

private:
    Ptr copyWith(const std::function<void(Image&)>& change) const;
    Ptr self() const;
    // A copy carrying the source's rendering mode, caps and right-to-left mark.
    Ptr withFlagsOf(const Image& source) const;

    int width_ = 0;
    int height_ = 0;
    std::shared_ptr<const std::vector<uint32_t>> pixels_;
    double scale_ = 1;
    ImageOrientation orientation_ = ImageOrientation::Up;
    ImageRenderingMode renderingMode_ = ImageRenderingMode::Automatic;
    bool resizable_ = false;
    EdgeInsets capInsets_;
    ImageResizingMode resizingMode_ = ImageResizingMode::Tile;
    bool flipsForRTL_ = false;
};

}  // namespace platform
