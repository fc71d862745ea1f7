#pragma once
// Painter: drawing in points onto a bitmap (the platform's CGContext with UIBezierPath drawing), over Cairo.
//
// A painter belongs to the context that made it (ImageContext, BitmapContext, a window's frame). Coordinates
// are points with y pointing down from the top left; the context's scale turns them into pixels. Each fill,
// stroke, image or gradient is drawn with the current global alpha and shadow and through the current clip and
// masks. save()/restore() keep the colours, line settings, alpha, shadow, transform, clip and masks.
//
// Opaque fills keep their exact 8-bit colour, and an image drawn unscaled on whole pixels keeps its pixels.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Path.h"

// Cairo's context type, for the platform's own text drawing (see Painter::cairoContext()).
struct _cairo;

namespace platform {

class Image;

enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };

// A shadow under what is drawn: the drawn shape's alpha, blurred, in the colour (its alpha times opacity),
// moved by the offset. Offset and blur are in points and do not follow the current transform.
struct Shadow {
    Color color = Color::blackColor();
    Size offset;
    // A Gaussian blur whose standard deviation is half this value.
    double blur = 0;
    double opacity = 1;
};

// Colour stops of a linear gradient. Without locations, the colours spread evenly from 0 to 1.
struct Gradient {
    std::vector<Color> colors;
    std::vector<double> locations;
};

// Whether a linear gradient also fills the area before its start point and after its end point with the end
// colours.
enum GradientDrawing : uint32_t {
    kGradientDrawsNeither = 0,
    kGradientDrawsBeforeStart = 1,
    kGradientDrawsAfterEnd = 2,
    kGradientDrawsBoth = 3,
};

class Painter {
public:
    // A painter over a Cairo context whose current transform maps points to device pixels; `scale` is the
    // number of pixels per point (for shadows). Contexts make painters; the platform's window does too.
    Painter(_cairo* cr, double scale);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    double scale() const;

    // ---- State ----
    void save();
    // Unbalanced restores are ignored.
    void restore();

    void translate(double x, double y);
    void rotate(double radians);
    void scaleBy(double sx, double sy);
    void concat(const AffineTransform& t);
    // The transform from user space to the context's points.
    AffineTransform transform() const;

    void setFillColor(const Color& c);
    void setStrokeColor(const Color& c);
    Color fillColor() const;
    void setLineWidth(double width);
    void setLineCap(LineCap cap);
    void setLineJoin(LineJoin join);
    void setMiterLimit(double limit);
    // Dash lengths (points, alternating on and off) starting `phase` points into the pattern. No lengths,
    // a negative length or only zeros give a solid line.
    void setLineDash(double phase, const std::vector<double>& lengths);
    // Global alpha (0–1) applied to everything drawn afterwards.
    void setAlpha(double alpha);
    void setShadow(const Shadow& shadow);
    void clearShadow();

    // ---- Clipping and masks ----
    void clip(const Path& path, FillRule rule = FillRule::NonZero);
    void clipToRect(const Rect& r);
    // Drawing shows only inside the rectangle, and there only as much as the image's alpha (stretched over
    // the rectangle) lets through.
    void clipToMask(const Image& mask, const Rect& r);
    // Drawing shows only where the stroke of the path (current line settings) would paint.
    void clipToStroke(const Path& path);
    // Drawing shows only as much as the alpha of what `drawMask` draws (with this painter's transform).
    void clipToDrawnMask(const std::function<void(Painter&)>& drawMask);
    // The box around the area drawing can still reach, in user space.
    Rect clipBoundingBox() const;

    // ---- Drawing ----
    void fillPath(const Path& path, FillRule rule = FillRule::NonZero);
    void strokePath(const Path& path);
    void fillRect(const Rect& r);
    void strokeRect(const Rect& r);
    void fillEllipse(const Rect& r);
    // Makes the rectangle transparent (no alpha, shadow or masks involved).
    void clearRect(const Rect& r);
    // The image as shown (orientation applied) scaled into the rectangle; stretchable images keep their caps.
    void drawImage(const Image& image, const Rect& r, double alpha = 1.0);
    // The image at its point size.
    void drawImage(const Image& image, Point at);
    // Fills the clip area with a linear gradient from `start` to `end` (user space).
    void drawLinearGradient(const Gradient& g, Point start, Point end, uint32_t drawing = kGradientDrawsBoth);
    // Only the shadow a filled path would cast (a layer's shadow path).
    void drawShadowOfPath(const Path& path, const Shadow& shadow);
    // The same shadow of a path in pixels, as drawShadowOfPath draws it into a clear picture of the area
    // (whole pixels, at scale 1), made without that picture; null where the offset is not whole pixels (the
    // shadow then falls between them) or the area is not usable.
    static std::shared_ptr<const Image> shadowOfPath(const Path& path, const Shadow& shadow, const Rect& area);
    // Only the shadow the image drawn into the rectangle would cast (a layer tree's shadow from its alpha).
    void drawShadowOfImage(const Image& image, const Rect& r, const Shadow& shadow);

    // Everything drawn until endTransparencyLayer() is composed first, then laid down as one picture with the
    // alpha, shadow and masks current at begin (so overlapping parts cast one shadow).
    void beginTransparencyLayer();
    void endTransparencyLayer();

    // For the platform's own text drawing: runs `draw` on the Cairo context with the fill colour as source,
    // under the painter's alpha, shadow and masks.
    void drawWithCairo(const std::function<void(_cairo*)>& draw);
    // The Cairo context itself, for the platform's own text drawing (measuring, font options). Drawing on it
    // directly bypasses the alpha, shadow and masks; use drawWithCairo for that.
    _cairo* cairoContext() const;

    // Ends transparency layers left open, so that what they hold reaches the bitmap.
    void endOpenLayers();

private:
    // Draws the shadow that what drawShape() draws would cast, without the shape itself.
    void castShadow(const Shadow& shadow, const std::function<void()>& drawShape);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
