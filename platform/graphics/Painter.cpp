/*
 * Draws paths, images, gradients and shadows on a Cairo context, and adds global alpha, shadows
 * and soft masks, which Cairo's graphics state does not hold. Setters store values in the current
 * State; fills, strokes, images and gradients go through Impl::draw, which calls Cairo directly
 * or, when an effect applies, collects the drawing in a group for compose. A shadow is a group's
 * alpha, blurred into a ShadowPlane and coloured through ShadowColors. The transform and hard clip
 * live in Cairo, so its save stack must move in step with the saved and layers vectors.
 */
#include "platform/graphics/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/graphics/Image.h"
#include "platform/graphics/internal/Blur.h"
#include "platform/graphics/internal/CairoSupport.h"

namespace platform {
namespace {

// An alpha mask that several saved states can point to at once. pushMask makes a new one instead
// of drawing into the mask in force, so a restore finds the older mask unchanged.
struct SharedSurface {
    cairo::Surface surface;
    int x = 0, y = 0;  // device position of the surface's top-left pixel
};

void setSource(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.red(), c.green(), c.blue(), c.alpha()); }

// Cairo's init order is xx, yx, xy, yy, x0, y0, so b is yx and c is xy. fromCairo reads the fields
// in the same order, and the two must stay mirror images.
cairo_matrix_t toCairo(const AffineTransform& t) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    return m;
}

AffineTransform fromCairo(const cairo_matrix_t& m) { return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}; }

// Rejects a zero, infinite or NaN determinant. Handing Cairo a singular matrix would put the
// context into an error state that it never leaves.
bool invertible(const cairo_matrix_t& m) {
    double det = m.xx * m.yy - m.yx * m.xy;
    return det != 0 && std::isfinite(det);
}

// The device-space box (whole pixels) of the current clip.
void deviceClipBox(cairo_t* cr, int* x0, int* y0, int* x1, int* y1) {
    // Clip extents are reported in user space, so the identity matrix is set for the query to get
    // device pixels. The save and restore pair brings the caller's transform back.
    cairo_save(cr);
    cairo_identity_matrix(cr);
    double a, b, c, d;
    cairo_clip_extents(cr, &a, &b, &c, &d);
    cairo_restore(cr);
    *x0 = static_cast<int>(std::floor(a));
    *y0 = static_cast<int>(std::floor(b));
    *x1 = static_cast<int>(std::ceil(c));
    *y1 = static_cast<int>(std::ceil(d));
}

// A shadow's colour for each of its alphas (premultiplied), at the shadow's strength.
class ShadowColors {
public:
    // Builds the table once, so colouring a pixel is a single lookup. Channels are scaled by the
    // final alpha and rounded, because Cairo expects premultiplied colour. Opaque red at opacity
    // 0.5 turns coverage 255 into a = 128 and red (255 * 128 + 127) / 255 = 128; no channel can
    // exceed its alpha.
    explicit ShadowColors(const Shadow& sh) {
        const double strength = sh.color.alpha() * std::clamp(sh.opacity, 0.0, 1.0);
        const RGBA8 c = sh.color.withAlphaComponent(1).bytes();
        for (uint32_t v = 0; v < 256; ++v) {
            const uint32_t a = static_cast<uint32_t>(std::lround(v * strength));
            auto mul = [a](uint32_t ch) { return (ch * a + 127) / 255; };
            colors_[v] = (a << 24) | (mul(c.r) << 16) | (mul(c.g) << 8) | mul(c.b);
        }
    }
    // Turns n coverage bytes into native-endian ARGB words, as both Cairo's ARGB32 surfaces and
    // shadowOfPath's pixel vector take them.
    void paint(const uint8_t* alpha, int n, uint32_t* out) const {
        for (int i = 0; i < n; ++i) out[i] = colors_[alpha[i]];
    }

private:
    uint32_t colors_[256];
};

// A shadow's blurred alpha, worked out only around the shape and as far as the blur carries (the rest is
// clear), and one pixel more for sampling between pixels; where it lies relative to the shape's picture.
struct ShadowPlane {
    // Rows are packed without padding, width bytes each. x and y may be negative, since the blur
    // can reach past the picture's left and top edges.
    std::vector<uint8_t> alpha;
    int x = 0, y = 0, width = 0, height = 0;
};

// Blurs the alpha of a picture of the shape (w × h pixels; without alpha, all of it counts) as if inside a clear
// plane reaching from (x0, y0) to (x1, y1) in the picture's pixels, whose edges the blur repeats. False when
// nothing is covered.
bool blurredCoverage(const unsigned char* data, int w, int h, int stride, bool argb, double sigma, int x0, int y0,
                     int x1, int y1, ShadowPlane* plane) {
    // ARGB32 pixels are native-endian 32-bit words with alpha in the top byte, so shifting the
    // word works on either byte order where picking a byte would not.
    auto alphaAt = [&](const unsigned char* row, int x) -> uint8_t {
        return argb ? reinterpret_cast<const uint32_t*>(row)[x] >> 24 : 255;
    };
    // The shape's box.
    int bx0 = w, by0 = h, bx1 = 0, by1 = 0;
    // Each row is scanned inwards from both ends. The box starts inside out (left = w, right = 0),
    // so it stays that way if no row has coverage.
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = data + static_cast<size_t>(y) * stride;
        int first = 0;
        while (first < w && alphaAt(row, first) == 0) ++first;
        // A wholly clear row must be left here: the scan from the right has no bounds check and
        // relies on finding a covered pixel.
        if (first == w) continue;
        int last = w - 1;
        while (alphaAt(row, last) == 0) --last;
        bx0 = std::min(bx0, first), bx1 = std::max(bx1, last + 1);
        by0 = std::min(by0, y), by1 = y + 1;
    }
    if (bx1 <= bx0) return false;
    // The plane is the shape's box grown by the spread, then cut to the limits. If the spread were
    // 8 and x0 were -6, a shape starting at pixel 10 would give x = 2, while one starting at pixel
    // 0 would be held at -6.
    const int spread = blur::reach(sigma) + 2;
    plane->x = std::max(x0, bx0 - spread), plane->y = std::max(y0, by0 - spread);
    plane->width = std::min(x1, bx1 + spread) - plane->x, plane->height = std::min(y1, by1 + spread) - plane->y;
    // Everything starts clear, because the copy below touches only the overlap of plane and
    // picture and the blur also reads the border around it.
    plane->alpha.assign(static_cast<size_t>(plane->width) * plane->height, 0);
    for (int y = std::max(0, plane->y); y < std::min(h, plane->y + plane->height); ++y) {
        const unsigned char* row = data + static_cast<size_t>(y) * stride;
        // Shifted by plane->x so that it can be indexed with the picture's own column: with
        // plane->x = 2, picture column 5 is written to plane column 3.
        uint8_t* to = plane->alpha.data() + static_cast<size_t>(y - plane->y) * plane->width - plane->x;
        for (int x = std::max(0, plane->x); x < std::min(w, plane->x + plane->width); ++x) to[x] = alphaAt(row, x);
    }
    blur::gaussian(plane->alpha.data(), plane->width, plane->height, static_cast<size_t>(plane->width), 1, 1, sigma);
    return true;
}

}  // namespace

// Holds what Cairo cannot keep for the painter, and the steps that apply it. Cairo's save depth
// must match saved plus the open groups, so a push or pop on one side needs its partner on the
// other.
struct Painter::Impl {
    // The settings copied by save() and by the start of a layer. The transform and clip are absent
    // because cairo_save and cairo_push_group keep them.
    struct State {
        Color fill = Color::blackColor();
        Color stroke = Color::blackColor();
        double lineWidth = 1;
        LineCap cap = LineCap::Butt;
        LineJoin join = LineJoin::Miter;
        double miterLimit = 10;
        // Either empty, meaning a solid line, or a list that Cairo accepts; setLineDash filters
        // the input.
        std::vector<double> dash;
        double dashPhase = 0;
        double alpha = 1;
        std::optional<Shadow> shadow;
        // Null means no mask. It is fixed in device pixels, so later transform changes do not move
        // it.
        std::shared_ptr<SharedSurface> mask;
        // Set once the transform collapsed (a zero scale): nothing can be drawn until restore.
        bool degenerate = false;
    };

    // Borrowed: the painter neither references nor destroys it, so the context must outlive the
    // painter.
    cairo_t* cr;
    double scale;
    // The transform found at construction, which transform() divides out again to report points
    // rather than device pixels.
    cairo_matrix_t base;
    State st;
    std::vector<State> saved;
    // The state outside each open layer, innermost last. It supplies the effects for laying the
    // layer down and becomes the current state again afterwards.
    std::vector<State> layers;
    // How many saves were open when each layer began; restores never reach below it.
    std::vector<size_t> layerSaveDepth;

    // A zero, negative or NaN scale fails the comparison and becomes 1.
    Impl(cairo_t* c, double s) : cr(c), scale(s > 0 ? s : 1) { cairo_get_matrix(cr, &base); }

    // Cairo errors are sticky: once the status is bad, later calls on the context do nothing.
    // Checking here also avoids building groups and masks for nothing.
    bool canDraw() const { return !st.degenerate && cairo_status(cr) == CAIRO_STATUS_SUCCESS; }

    // Passes the line settings to Cairo just before a stroke or not at all, since the setters only
    // change the State. The lower bounds keep a negative width or a miter limit below 1 from
    // reaching Cairo.
    void applyStroke() {
        cairo_set_line_width(cr, std::max(0.0, st.lineWidth));
        cairo_set_line_cap(cr, st.cap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                               : st.cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                           : CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr, st.join == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                                : st.join == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                             : CAIRO_LINE_JOIN_MITER);
        cairo_set_miter_limit(cr, std::max(1.0, st.miterLimit));
        cairo_set_dash(cr, st.dash.empty() ? nullptr : st.dash.data(), static_cast<int>(st.dash.size()), st.dashPhase);
    }

    // Runs one drawing operation; when alpha, a shadow or a mask applies, the operation is drawn into a group
    // first and then laid down with them.
    void draw(const std::function<void()>& op) {
        if (!canDraw()) return;
        // Without effects the operation draws straight onto the target and saves the cost of a
        // group.
        bool effects = st.alpha < 1 || st.shadow.has_value() || st.mask;
        if (!effects) {
            op();
            return;
        }
        // Pushing a group also saves Cairo's graphics state and popping restores it, so sources,
        // operators and line settings made by the operation do not leak out.
        cairo_push_group(cr);
        op();
        cairo::Pattern content(cairo_pop_group(cr));
        compose(content.get(), st);
    }

    // Lays down a group's content with the alpha, shadow and mask of the given state.
    void compose(cairo_pattern_t* content, const State& s) {
        // With a mask, shadow and content are first gathered in one more group, so the mask is
        // applied once to their combined result. The shadow is painted first to lie beneath the
        // content, and both are scaled by the state's alpha.
        if (s.mask) cairo_push_group(cr);
        if (s.shadow) paintShadow(content, *s.shadow, s.alpha);
        cairo_set_source(cr, content);
        cairo_paint_with_alpha(cr, s.alpha);
        if (s.mask) {
            cairo_pop_group_to_source(cr);
            paintThroughMask(*s.mask);
        }
    }

    // Paints the current source through the mask. The source must be set beforehand: Cairo fixes a
    // source's placement when it is set, so the identity matrix used here to position the mask in
    // device pixels does not move it.
    void paintThroughMask(const SharedSurface& mask) {
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_mask_surface(cr, mask.surface.get(), mask.x, mask.y);
        cairo_restore(cr);
    }

    // The blurred, coloured alpha of a group's content, moved by the offset, drawn in device space.
    void paintShadow(cairo_pattern_t* content, const Shadow& sh, double alpha) {
        double shadowAlpha = sh.color.alpha() * std::clamp(sh.opacity, 0.0, 1.0);
        if (shadowAlpha <= 0) return;
        // The pattern keeps ownership of this surface, so it is not destroyed here.
        cairo_surface_t* group = nullptr;
        if (cairo_pattern_get_surface(content, &group) != CAIRO_STATUS_SUCCESS || !group) return;
        // Mapping gives access to the pixels whatever kind of surface backs the group. It has to
        // be undone with cairo_surface_unmap_image, after which data may no longer be read.
        cairo_surface_t* img = cairo_surface_map_to_image(group, nullptr);
        if (!img || cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) return;
        int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
        int stride = cairo_image_surface_get_stride(img);
        const unsigned char* data = cairo_image_surface_get_data(img);
        double devX = 0, devY = 0;
        cairo_surface_get_device_offset(group, &devX, &devY);

        // The blur is in points and its standard deviation is half of it. A blur of 4 at scale 2
        // gives sigma = 4 pixels and a margin of 12, the distance the plane may extend past the
        // group on each side.
        double sigma = std::max(0.0, sh.blur) * scale / 2;
        int margin = static_cast<int>(std::ceil(3 * sigma));
        ShadowPlane plane;
        bool covered = data && blurredCoverage(data, w, h, stride, cairo_image_surface_get_format(img) == CAIRO_FORMAT_ARGB32,
                                               sigma, -margin, -margin, w + margin, h + margin, &plane);
        // The plane holds its own copy of the coverage by now, so the mapping can end before the
        // early return.
        cairo_surface_unmap_image(group, img);
        if (!covered) return;
        cairo::Surface shadow = cairo::newSurface(plane.width, plane.height, false);
        if (!shadow) return;
        // Cairo requires a flush before its pixels are written directly and mark_dirty afterwards;
        // without them it could work from stale contents.
        cairo_surface_flush(shadow.get());
        unsigned char* out = cairo_image_surface_get_data(shadow.get());
        const int outStride = cairo_image_surface_get_stride(shadow.get());
        const ShadowColors colors(sh);
        for (int y = 0; y < plane.height; ++y)
            colors.paint(plane.alpha.data() + static_cast<size_t>(y) * plane.width, plane.width,
                         reinterpret_cast<uint32_t*>(out + static_cast<size_t>(y) * outStride));
        cairo_surface_mark_dirty(shadow.get());
        cairo_save(cr);
        cairo_identity_matrix(cr);
        // The group's device offset is the negative of its device position. A group starting at
        // device x = 40 has devX = -40; with plane.x = -6 and an offset of 3 points at scale 2,
        // the shadow lands at 40 - 6 + 6 = 40. The identity matrix keeps the user transform from
        // turning or scaling the offset.
        cairo_set_source_surface(cr, shadow.get(), -devX + plane.x + sh.offset.width * scale,
                                 -devY + plane.y + sh.offset.height * scale);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    }

    // A new mask in device space over the current clip, drawn by `fill` (on a context with the painter's
    // transform), intersected with the mask in force.
    void pushMask(const std::function<void(cairo_t*)>& fill) {
        // When drawing is impossible the callback is not run and the mask in force stays as it is.
        if (!canDraw()) return;
        int x0, y0, x1, y1;
        deviceClipBox(cr, &x0, &y0, &x1, &y1);
        auto mask = std::make_shared<SharedSurface>();
        mask->x = x0;
        mask->y = y0;
        // An empty clip still gets a 1 × 1 surface, so that the context created next has a valid
        // target.
        if (x1 > x0 && y1 > y0 && x1 - x0 <= Image::kMaxPixelSide && y1 - y0 <= Image::kMaxPixelSide)
            mask->surface.reset(cairo_image_surface_create(CAIRO_FORMAT_A8, x1 - x0, y1 - y0));
        else
            mask->surface.reset(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
        cairo::Context mc(cairo_create(mask->surface.get()));
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        cairo_matrix_t shift;
        cairo_matrix_init_translate(&shift, -x0, -y0);
        // Cairo applies the left matrix first: user space goes to device space, then shifts by the
        // clip box's corner. With a box starting at (40, 20), device pixel (40, 20) becomes pixel
        // (0, 0) of the mask.
        cairo_matrix_multiply(&m, &m, &shift);
        cairo_set_matrix(mc.get(), &m);
        fill(mc.get());
        // DEST_IN multiplies the new alpha by the old mask's, so half coverage in both leaves a
        // quarter. Pixels outside the old mask's surface become clear. The identity matrix is
        // needed because the old mask is placed in device pixels, relative to the new corner.
        if (st.mask) {
            cairo_identity_matrix(mc.get());
            cairo_set_operator(mc.get(), CAIRO_OPERATOR_DEST_IN);
            cairo_set_source_surface(mc.get(), st.mask->surface.get(), st.mask->x - x0, st.mask->y - y0);
            cairo_paint(mc.get());
        }
        cairo_surface_flush(mask->surface.get());
        st.mask = std::move(mask);
    }
};

Painter::Painter(_cairo* cr, double scale) : impl_(std::make_unique<Impl>(cr, scale)) {}

Painter::~Painter() = default;

double Painter::scale() const { return impl_->scale; }

// ---- State ----

void Painter::save() {
    // Both stacks are pushed together; restore() pops them together.
    cairo_save(impl_->cr);
    impl_->saved.push_back(impl_->st);
}

// Inside a layer the floor is the number of saves open when it began. With two saves open at that
// point, a third can be undone but the first two cannot, as Cairo treats a restore across a group
// boundary as an error. Restoring also brings back the earlier degenerate flag.
void Painter::restore() {
    size_t floor = impl_->layerSaveDepth.empty() ? 0 : impl_->layerSaveDepth.back();
    if (impl_->saved.size() <= floor) return;
    cairo_restore(impl_->cr);
    impl_->st = std::move(impl_->saved.back());
    impl_->saved.pop_back();
}

// The new transform acts on points before the existing one does. A singular matrix, such as the
// one from scaleBy(0, 1), never reaches Cairo; it marks the state as degenerate and the last
// usable transform stays in place.
void Painter::concat(const AffineTransform& t) {
    cairo_matrix_t m = toCairo(t);
    if (!invertible(m)) {
        impl_->st.degenerate = true;
        return;
    }
    cairo_transform(impl_->cr, &m);
}

void Painter::translate(double x, double y) { concat(AffineTransform::makeTranslation(x, y)); }
void Painter::rotate(double radians) { concat(AffineTransform::makeRotation(radians)); }
void Painter::scaleBy(double sx, double sy) { concat(AffineTransform::makeScale(sx, sy)); }

// Multiplies the current matrix by the inverse of the base. With a base scale of 2, translate(10,
// 0) gives a device shift of 20, reported as 10. A painter made by clipToDrawnMask starts from the
// identity here, because its base already includes the outer transform.
AffineTransform Painter::transform() const {
    cairo_matrix_t m, inv = impl_->base;
    cairo_get_matrix(impl_->cr, &m);
    if (cairo_matrix_invert(&inv) != CAIRO_STATUS_SUCCESS) return {};
    cairo_matrix_multiply(&m, &m, &inv);
    return fromCairo(m);
}

// These setters do not touch Cairo; the values take effect when the next drawing operation reads
// the State.
void Painter::setFillColor(const Color& c) { impl_->st.fill = c; }
void Painter::setStrokeColor(const Color& c) { impl_->st.stroke = c; }
Color Painter::fillColor() const { return impl_->st.fill; }
void Painter::setLineWidth(double width) { impl_->st.lineWidth = width; }
void Painter::setLineCap(LineCap cap) { impl_->st.cap = cap; }
void Painter::setLineJoin(LineJoin join) { impl_->st.join = join; }
void Painter::setMiterLimit(double limit) { impl_->st.miterLimit = limit; }

void Painter::setLineDash(double phase, const std::vector<double>& lengths) {
    // Cairo refuses (and stops drawing for good) on negative or all-zero dashes; those mean a solid line here.
    bool usable = !lengths.empty() &&
                  std::none_of(lengths.begin(), lengths.end(), [](double v) { return v < 0 || !std::isfinite(v); }) &&
                  std::any_of(lengths.begin(), lengths.end(), [](double v) { return v > 0; });
    impl_->st.dash = usable ? lengths : std::vector<double>{};
    // The phase falls back to 0 when it is not finite or when there is no pattern to start in.
    impl_->st.dashPhase = usable && std::isfinite(phase) ? phase : 0;
}

// NaN is handled apart because clamp would let it through, and comparisons such as alpha < 1 would
// then be false.
void Painter::setAlpha(double alpha) { impl_->st.alpha = std::isnan(alpha) ? 1 : std::clamp(alpha, 0.0, 1.0); }
void Painter::setShadow(const Shadow& shadow) { impl_->st.shadow = shadow; }
void Painter::clearShadow() { impl_->st.shadow.reset(); }

// ---- Clipping and masks ----

void Painter::clip(const Path& path, FillRule rule) {
    cairo_t* cr = impl_->cr;
    cairo_new_path(cr);
    cairo::appendPath(cr, path);
    cairo_set_fill_rule(cr, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr);
}

void Painter::clipToRect(const Rect& r) { clip(Path::rect(r)); }

// Clipping to the rectangle first matters twice: it hides everything outside, and it limits the
// mask surface that pushMask allocates to the rectangle's device box.
void Painter::clipToMask(const Image& mask, const Rect& r) {
    clipToRect(r);
    clipToDrawnMask([&](Painter& p) { p.drawImage(mask, r); });
}

// The painter that draws the mask begins with default settings, so the line style has to be
// carried over. Alpha and shadow are left behind, and the default stroke colour is opaque black,
// so the mask holds the plain stroke coverage.
void Painter::clipToStroke(const Path& path) {
    Impl::State style = impl_->st;
    clipToDrawnMask([&](Painter& p) {
        p.setLineWidth(style.lineWidth);
        p.setLineCap(style.cap);
        p.setLineJoin(style.join);
        p.setMiterLimit(style.miterLimit);
        p.setLineDash(style.dashPhase, style.dash);
        p.strokePath(path);
    });
}

// Runs the callback with a temporary painter on the mask's context. Layers it leaves open must be
// closed before it returns, since pushMask goes on to intersect and read that surface and would
// otherwise miss what the open groups hold.
void Painter::clipToDrawnMask(const std::function<void(Painter&)>& drawMask) {
    double s = impl_->scale;
    impl_->pushMask([&](cairo_t* mc) {
        Painter p(mc, s);
        drawMask(p);
        p.endOpenLayers();
    });
}

// Reports the hard clip's bounding box in the current user space. Soft masks are not taken into
// account, and under a rotation the box may be larger than the clip itself.
Rect Painter::clipBoundingBox() const {
    double x0, y0, x1, y1;
    cairo_clip_extents(impl_->cr, &x0, &y0, &x1, &y1);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// ---- Drawing ----

void Painter::fillPath(const Path& path, FillRule rule) {
    impl_->draw([&] {
        cairo_t* cr = impl_->cr;
        cairo_new_path(cr);
        cairo::appendPath(cr, path);
        cairo_set_fill_rule(cr, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        setSource(cr, impl_->st.fill);
        cairo_fill(cr);
    });
}

void Painter::strokePath(const Path& path) {
    // A line without width paints nothing, so no group or shadow is set up for it.
    if (impl_->st.lineWidth <= 0) return;
    impl_->draw([&] {
        cairo_t* cr = impl_->cr;
        cairo_new_path(cr);
        cairo::appendPath(cr, path);
        impl_->applyStroke();
        setSource(cr, impl_->st.stroke);
        cairo_stroke(cr);
    });
}

void Painter::fillRect(const Rect& r) { fillPath(Path::rect(r)); }
void Painter::strokeRect(const Rect& r) { strokePath(Path::rect(r)); }
void Painter::fillEllipse(const Rect& r) { fillPath(Path::oval(r)); }

// Bypasses draw(), but the hard clip and transform still apply. The save and restore pair keeps
// the CLEAR operator from affecting later drawing.
void Painter::clearRect(const Rect& r) {
    if (!impl_->canDraw()) return;
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo::appendPath(cr, Path::rect(r));
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
}

namespace {

// Fills a rectangle of user space with a part of the bitmap: the pixels (sx, sy, sw, sh) fill `dest`, either
// stretched or repeated at `pixelsPerPoint`.
void fillCell(cairo_t* cr, cairo_surface_t* bitmap, double sx, double sy, double sw, double sh, const Rect& dest,
              bool tile, double pixelsPerPoint) {
    // Empty cells are normal: an image without caps on one side, or caps that use up the whole
    // destination, produce them.
    if (dest.width() <= 0 || dest.height() <= 0 || sw <= 0 || sh <= 0) return;
    // The sub-surface confines sampling to this cell, so padding and repeating work on its own
    // pixels and do not pull in neighbouring ones.
    cairo::Surface part(cairo_surface_create_for_rectangle(bitmap, sx, sy, sw, sh));
    cairo::Pattern pattern(cairo_pattern_create_for_surface(part.get()));
    cairo_matrix_t m;
    // A pattern matrix maps user space to source pixels. Stretching 40 pixels over a width of 20
    // starting at x = 10 gives kx = 2, so x = 10 reads pixel 0 and x = 30 reads pixel 40. Tiles
    // keep their natural size and start at the cell's top-left corner.
    double kx = tile ? pixelsPerPoint : sw / dest.width();
    double ky = tile ? pixelsPerPoint : sh / dest.height();
    cairo_matrix_init(&m, kx, 0, 0, ky, -dest.minX() * kx, -dest.minY() * ky);
    cairo_pattern_set_matrix(pattern.get(), &m);
    cairo_pattern_set_extend(pattern.get(), tile ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_GOOD);
    cairo_set_source(cr, pattern.get());
    cairo_rectangle(cr, dest.minX(), dest.minY(), dest.width(), dest.height());
    cairo_fill(cr);
}

// The three spans of one axis: source pixels [0, a), [a, b), [b, n) and their destination lengths.
struct Spans {
    double src[4];
    double dst[4];
};

// For caps of 10 and 10 in a 30-point image at 2 pixels per point, drawn over 0 to 100, src is 0,
// 20, 40, 60 and dst is 0, 10, 90, 100. Over a length of 10 the caps shrink by half and dst
// becomes 0, 5, 5, 10, leaving an empty middle that fillCell skips.
Spans spans(double capStart, double capEnd, double imagePoints, double pixelsPerPoint, double destStart,
            double destLength) {
    // Negative caps become 0, and the end cap gets at most what the start cap leaves of the image.
    capStart = std::clamp(capStart, 0.0, imagePoints);
    capEnd = std::clamp(capEnd, 0.0, imagePoints - capStart);
    double n = std::round(imagePoints * pixelsPerPoint);
    double a = std::round(capStart * pixelsPerPoint), b = n - std::round(capEnd * pixelsPerPoint);
    // A middle without pixels of its own repeats the pixel next to the first cap.
    if (b <= a) {
        // Caps of 15 and 15 in that same image both cut at pixel 30, so the middle becomes pixel
        // 30 alone, from 30 to 31. Limiting a to n - 1 keeps this pixel inside the bitmap when the
        // first cap covers the whole image.
        a = std::min(a, n - 1);
        b = a + 1;
    }
    // Caps that do not fit shrink together.
    double caps = capStart + capEnd, shrink = caps > destLength && caps > 0 ? destLength / caps : 1.0;
    double d0 = destStart, d1 = destStart + capStart * shrink, d3 = destStart + destLength;
    double d2 = d3 - capEnd * shrink;
    // The max guards against rounding in the shrunken caps that could put d2 slightly before d1
    // and give the middle a negative length.
    return {{0, a, b, n}, {d0, d1, std::max(d1, d2), d3}};
}

}  // namespace

void Painter::drawImage(const Image& image, const Rect& r0, double alpha) {
    Rect r = r0.standardized();
    if (r.isEmpty() || !impl_->canDraw()) return;
    // At its natural size a resizable image needs no slicing and takes the plain path, which can
    // also apply the orientation.
    Size natural = image.size();
    bool sliced = image.isResizable() && !(r.size == natural);

    Image::Ptr upright;
    const Image* src = &image;
    // Slicing cuts straight into the stored pixels and applies no orientation matrix, so a turned
    // image is replaced by its upright version first. The upright pointer keeps that version alive
    // for as long as src refers to it.
    if (sliced && image.orientation() != ImageOrientation::Up) {
        upright = image.upright();
        if (!upright) return;
        src = upright.get();
    }
    cairo::Surface bitmap = cairo::surfaceOf(*src);
    double oldAlpha = impl_->st.alpha;
    // The image's alpha is folded into the state so that draw() applies it along with the shadow
    // and mask; 0.5 on top of 0.5 draws at 0.25. The old value has to be put back at the end.
    impl_->st.alpha = oldAlpha * std::clamp(alpha, 0.0, 1.0);
    impl_->draw([&] {
        cairo_t* cr = impl_->cr;
        cairo_new_path(cr);
        if (!sliced) {
            // User space → shown pixels → stored pixels.
            Size shown = src->size();
            double px = src->scale();
            cairo_matrix_t orient = cairo::orientationMatrix(*src), place, m;
            // Scales shown pixels into the rectangle: an image 100 points wide at scale 2 has 200
            // pixels, so in a rectangle 50 wide each takes 0.25 units. The combined matrix is then
            // inverted, because a pattern matrix runs from user space to the source.
            cairo_matrix_init(&place, r.width() / (shown.width * px), 0, 0, r.height() / (shown.height * px), r.minX(),
                              r.minY());
            cairo_matrix_multiply(&m, &orient, &place);
            if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS) return;
            cairo::Pattern pattern(cairo_pattern_create_for_surface(bitmap.get()));
            cairo_pattern_set_matrix(pattern.get(), &m);
            // Padding repeats the border pixels, so filtering at the rectangle's edges does not
            // blend in transparency from outside the bitmap.
            cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
            cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_GOOD);
            cairo_set_source(cr, pattern.get());
            cairo_rectangle(cr, r.minX(), r.minY(), r.width(), r.height());
            cairo_fill(cr);
            return;
        }
        // Nine cells. They are added into one group, so that cells meeting inside a pixel add up to full
        // coverage instead of leaving a seam.
        const EdgeInsets& caps = src->capInsets();
        bool tile = src->resizingMode() == ImageResizingMode::Tile;
        double k = src->scale();
        Spans xs = spans(caps.left, caps.right, src->size().width, k, r.minX(), r.width());
        Spans ys = spans(caps.top, caps.bottom, src->size().height, k, r.minY(), r.height());
        cairo_push_group(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                Rect dest = Rect::spanning({xs.dst[col], ys.dst[row]}, {xs.dst[col + 1], ys.dst[row + 1]});
                // The four corner cells are not tiled; the edge cells and the centre are, when the
                // image asks for it.
                bool tiled = tile && (row == 1 || col == 1);
                fillCell(cr, bitmap.get(), xs.src[col], ys.src[row], xs.src[col + 1] - xs.src[col],
                         ys.src[row + 1] - ys.src[row], dest, tiled, k);
            }
        // Popping the group also ends the ADD operator set inside it, so the finished picture is
        // laid down with the operator that was in force before.
        cairo_pop_group_to_source(cr);
        cairo_rectangle(cr, r.minX(), r.minY(), r.width(), r.height());
        cairo_fill(cr);
    });
    impl_->st.alpha = oldAlpha;
}

void Painter::drawImage(const Image& image, Point at) {
    Size s = image.size();
    drawImage(image, Rect(at, s));
}

void Painter::drawLinearGradient(const Gradient& g, Point start, Point end, uint32_t drawing) {
    if (g.colors.empty()) return;
    impl_->draw([&] {
        cairo_t* cr = impl_->cr;
        cairo::Pattern pattern(cairo_pattern_create_linear(start.x, start.y, end.x, end.y));
        size_t n = g.colors.size();
        for (size_t i = 0; i < n; ++i) {
            // Stops without a location are spread evenly by index: three colours fall at 0, 0.5
            // and 1. A single colour is handled apart to avoid dividing by zero.
            double at = i < g.locations.size() ? g.locations[i] : (n == 1 ? 0.0 : static_cast<double>(i) / (n - 1));
            const Color& c = g.colors[i];
            cairo_pattern_add_color_stop_rgba(pattern.get(), std::clamp(at, 0.0, 1.0), c.red(), c.green(), c.blue(),
                                              c.alpha());
        }
        bool before = drawing & kGradientDrawsBeforeStart, after = drawing & kGradientDrawsAfterEnd;
        // Cairo's extend mode covers both ends at once. If just one side is wanted, both are
        // padded and the clip below removes the other.
        cairo_pattern_set_extend(pattern.get(), before || after ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
        cairo_save(cr);
        if (before != after) {
            // Keep only the half-plane on the drawn side of the start (or end) line.
            double dx = end.x - start.x, dy = end.y - start.y, len = std::hypot(dx, dy);
            // Coinciding points give no direction to build a half-plane from, so no clip is set.
            if (len > 0) {
                // The half-plane is a large rectangle whose edge runs at right angles through o.
                // For a gradient from (0, 0) to (10, 0) drawn only after the end, o is the start
                // and the area kept is x from 0 to 1e6; drawn only before the start, o is the end
                // and x from 10 - 1e6 to 10 is kept.
                double ux = dx / len, uy = dy / len, big = 1e6;
                Point o = after ? start : end;
                double sign = after ? 1 : -1;
                Path half;
                half.moveTo({o.x - uy * big, o.y + ux * big});
                half.lineTo({o.x + uy * big, o.y - ux * big});
                half.lineTo({o.x + uy * big + sign * ux * big, o.y - ux * big + sign * uy * big});
                half.lineTo({o.x - uy * big + sign * ux * big, o.y + ux * big + sign * uy * big});
                half.close();
                cairo_new_path(cr);
                cairo::appendPath(cr, half);
                cairo_clip(cr);
            }
        }
        cairo_set_source(cr, pattern.get());
        cairo_paint(cr);
        cairo_restore(cr);
    });
}

// The shape is filled in opaque black because just its alpha feeds the shadow; castShadow discards
// the shape itself.
void Painter::drawShadowOfPath(const Path& path, const Shadow& shadow) {
    castShadow(shadow, [&] {
        cairo_t* cr = impl_->cr;
        cairo_new_path(cr);
        cairo::appendPath(cr, path);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_fill(cr);
    });
}

std::shared_ptr<const Image> Painter::shadowOfPath(const Path& path, const Shadow& shadow, const Rect& area) {
    auto whole = [](double v) { return v == std::floor(v); };
    // Whole numbers let the offset and area be applied by moving pixels, without resampling. A NaN
    // fails the test too, as it never equals itself.
    if (!whole(shadow.offset.width) || !whole(shadow.offset.height) || area.isNull() || !whole(area.minX()) ||
        !whole(area.minY()) || !whole(area.width()) || !whole(area.height()))
        return nullptr;
    const int w = static_cast<int>(area.width()), h = static_cast<int>(area.height());
    if (w <= 0 || h <= 0 || w > Image::kMaxPixelSide || h > Image::kMaxPixelSide) return nullptr;
    const int dx = static_cast<int>(shadow.offset.width), dy = static_cast<int>(shadow.offset.height);
    // The shape as the picture would hold it, drawn only over its own box.
    ShadowPlane plane;
    bool covered = false;
    // No scale factor appears, because at scale 1 points and pixels are the same; otherwise this
    // follows paintShadow.
    const double sigma = std::max(0.0, shadow.blur) / 2;
    const int margin = static_cast<int>(std::ceil(3 * sigma));
    const Rect bounds = path.bounds();
    const bool visible = shadow.color.alpha() * std::clamp(shadow.opacity, 0.0, 1.0) > 0;
    if (visible && !path.isEmpty() && !bounds.isNull()) {
        // The shape's box in the picture's pixels, rounded outwards and cut to the picture. If
        // nothing of it lies inside, no surface is made, covered stays false and the result is a
        // clear image.
        const int x0 = std::max(0, static_cast<int>(std::floor(bounds.minX() - area.minX())));
        const int y0 = std::max(0, static_cast<int>(std::floor(bounds.minY() - area.minY())));
        const int x1 = std::min(w, static_cast<int>(std::ceil(bounds.maxX() - area.minX())));
        const int y1 = std::min(h, static_cast<int>(std::ceil(bounds.maxY() - area.minY())));
        cairo::Surface shape = x1 > x0 && y1 > y0 ? cairo::newSurface(x1 - x0, y1 - y0, false) : nullptr;
        if (shape) {
            cairo::Context cr(cairo_create(shape.get()));
            // Moves the box's corner to the surface's origin: with area.minX() = 100 and x0 = 4,
            // the point x = 104 falls on pixel 0.
            cairo_translate(cr.get(), -area.minX() - x0, -area.minY() - y0);
            cairo::appendPath(cr.get(), path);
            cairo_set_source_rgba(cr.get(), 0, 0, 0, 1);
            cairo_fill(cr.get());
            cairo_surface_flush(shape.get());
            // The plane reaches the margin beyond the picture's edges, as the picture's would.
            covered = blurredCoverage(cairo_image_surface_get_data(shape.get()), x1 - x0, y1 - y0,
                                      cairo_image_surface_get_stride(shape.get()), true, sigma, -x0 - margin,
                                      -y0 - margin, w - x0 + margin, h - y0 + margin, &plane);
            // blurredCoverage placed the plane relative to the shape's surface; adding the box's
            // corner makes it relative to the picture.
            plane.x += x0, plane.y += y0;
        }
    }
    // Row by row: clear, then the coloured plane where it falls, moved by the offset.
    std::vector<uint32_t> px;
    px.reserve(static_cast<size_t>(w) * h);
    const ShadowColors colors(shadow);
    // The columns the shifted plane covers, cut to the picture. With w = 100, plane.x = -6, a
    // plane width of 40 and dx = 3, left is 0 and right is 37, and the row is read from plane
    // column 0 - 3 + 6 = 3. Without coverage left equals right and nothing is coloured.
    const int left = covered ? std::clamp(plane.x + dx, 0, w) : w;
    const int right = covered ? std::clamp(plane.x + dx + plane.width, 0, w) : w;
    // Each pass appends exactly w pixels, either all clear or left + (right - left) + (w - right),
    // so the vector ends with the w × h pixels the image is made from.
    for (int y = 0; y < h; ++y) {
        const int py = y - dy - plane.y;
        if (!covered || py < 0 || py >= plane.height || right <= left) {
            px.insert(px.end(), static_cast<size_t>(w), 0u);
            continue;
        }
        px.insert(px.end(), static_cast<size_t>(left), 0u);
        const size_t at = px.size();
        px.resize(at + static_cast<size_t>(right - left));
        colors.paint(plane.alpha.data() + static_cast<size_t>(py) * plane.width + (left - dx - plane.x), right - left,
                     px.data() + at);
        px.insert(px.end(), static_cast<size_t>(w - right), 0u);
    }
    return Image::fromPixels(w, h, std::move(px), 1);
}

void Painter::drawShadowOfImage(const Image& image, const Rect& r, const Shadow& shadow) {
    castShadow(shadow, [&] {
        // The shape is drawn plainly: only its alpha counts.
        Impl::State saved = impl_->st;
        impl_->st.alpha = 1;
        impl_->st.shadow.reset();
        impl_->st.mask.reset();
        drawImage(image, r);
        // castShadow reads the state's mask and alpha after this callback returns, so the state
        // must be back by then or the shadow would ignore them.
        impl_->st = saved;
    });
}

// Collects the shape in a group that is used as the shadow's source and then dropped without being
// painted. As in compose, a mask calls for a second group, so that the finished shadow can be
// painted through it.
void Painter::castShadow(const Shadow& shadow, const std::function<void()>& drawShape) {
    if (!impl_->canDraw()) return;
    cairo_t* cr = impl_->cr;
    cairo_push_group(cr);
    drawShape();
    cairo::Pattern shape(cairo_pop_group(cr));
    if (impl_->st.mask) cairo_push_group(cr);
    impl_->paintShadow(shape.get(), shadow, impl_->st.alpha);
    if (impl_->st.mask) {
        cairo_pop_group_to_source(cr);
        impl_->paintThroughMask(*impl_->st.mask);
    }
}

// The outer state is stored before the effects are cleared, since endTransparencyLayer needs them.
// The group is pushed even in a degenerate state, which keeps it paired with the pop at the end.
void Painter::beginTransparencyLayer() {
    cairo_push_group(impl_->cr);
    impl_->layers.push_back(impl_->st);
    impl_->layerSaveDepth.push_back(impl_->saved.size());
    // Inside the layer, drawing starts plain; the layer as a whole gets the effects at the end.
    impl_->st.alpha = 1;
    impl_->st.shadow.reset();
    impl_->st.mask.reset();
}

void Painter::endTransparencyLayer() {
    if (impl_->layers.empty()) return;
    while (impl_->saved.size() > impl_->layerSaveDepth.back()) restore();
    cairo::Pattern content(cairo_pop_group(impl_->cr));
    Impl::State outer = std::move(impl_->layers.back());
    impl_->layers.pop_back();
    impl_->layerSaveDepth.pop_back();
    // The whole outer state comes back, so colours and line settings changed inside the layer are
    // dropped with it. The group has already been popped, so the stacks stay balanced even when
    // nothing can be drawn.
    impl_->st = outer;
    if (impl_->canDraw()) impl_->compose(content.get(), outer);
}

// Closes the innermost layer first, so each one is laid down into the layer around it before that
// one is closed.
void Painter::endOpenLayers() {
    while (!impl_->layers.empty()) endTransparencyLayer();
}

void Painter::drawWithCairo(const std::function<void(_cairo*)>& draw) {
    impl_->draw([&] {
        cairo_t* cr = impl_->cr;
        // Confines changes the callback makes to Cairo's state, such as the transform, font or
        // clip, to this call.
        cairo_save(cr);
        cairo_new_path(cr);
        setSource(cr, impl_->st.fill);
        draw(cr);
        cairo_restore(cr);
    });
}

_cairo* Painter::cairoContext() const { return impl_->cr; }

}  // namespace platform
