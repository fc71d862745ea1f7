#include "platform/ui/internal/LayerRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/graphics/ImageContext.h"
#include "platform/graphics/Painter.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/internal/LayerRenderCache.h"

namespace platform {
namespace {

cairo_matrix_t toCairo(const AffineTransform& t) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    return m;
}

void setMatrix(cairo_t* cr, const AffineTransform& t) {
    cairo_matrix_t m = toCairo(t);
    cairo_set_matrix(cr, &m);
}

bool invertible(const AffineTransform& t) {
    double det = t.a * t.d - t.b * t.c;
    return det != 0 && std::isfinite(det);
}

bool axisAligned(const AffineTransform& t) { return t.b == 0 && t.c == 0; }

double linearScale(const AffineTransform& t) { return std::sqrt(std::abs(t.a * t.d - t.b * t.c)); }

AffineTransform linearPart(const AffineTransform& t) { return {t.a, t.b, t.c, t.d, 0, 0}; }

// The nearest whole pixel, halves upward everywhere, so that a picture moved by whole pixels lands on the
// same pixels as one drawn there (as a scroll by copy needs).
double nearest(double v) { return std::floor(v + 0.5); }

// A device box with its edges on the nearest whole pixels.
Rect snapped(const Rect& r) {
    double x0 = nearest(r.minX()), y0 = nearest(r.minY());
    double x1 = nearest(r.maxX()), y1 = nearest(r.maxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect outward(const Rect& r) {
    if (r.isNull()) return r;
    double x0 = std::floor(r.minX()), y0 = std::floor(r.minY());
    return Rect(x0, y0, std::ceil(r.maxX()) - x0, std::ceil(r.maxY()) - y0);
}

void setColor(cairo_t* cr, const Color& c, double alpha) {
    cairo_set_source_rgba(cr, c.red(), c.green(), c.blue(), c.alpha() * alpha);
}

void addPath(cairo_t* cr, const Path& path) {
    for (const auto& e : path.elements()) {
        switch (e.type) {
            case PathElement::Type::MoveTo: cairo_move_to(cr, e.points[0].x, e.points[0].y); break;
            case PathElement::Type::LineTo: cairo_line_to(cr, e.points[0].x, e.points[0].y); break;
            case PathElement::Type::CurveTo:
                cairo_curve_to(cr, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y, e.points[2].x,
                               e.points[2].y);
                break;
            case PathElement::Type::Close: cairo_close_path(cr); break;
        }
    }
}

void addRect(cairo_t* cr, const Rect& r) { cairo_rectangle(cr, r.minX(), r.minY(), r.width(), r.height()); }

void clipToDeviceRect(cairo_t* cr, const Rect& r) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    addRect(cr, r);
    cairo_restore(cr);
    cairo_clip(cr);
}

// A surface over an image's stored pixels (read only).
struct ImageSurface {
    cairo_surface_t* surface = nullptr;
    explicit ImageSurface(const Image& image) {
        surface = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(image.pixels())), CAIRO_FORMAT_ARGB32,
            image.pixelWidth(), image.pixelHeight(), image.pixelWidth() * 4);
    }
    ~ImageSurface() { cairo_surface_destroy(surface); }
    ImageSurface(const ImageSurface&) = delete;
    ImageSurface& operator=(const ImageSurface&) = delete;
};

// An image's pixels smoothed over a rectangle (user coordinates), its edge pixels carried on beyond it.
cairo_pattern_t* scaledPattern(cairo_surface_t* surface, const Image& image, const Rect& rect) {
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_matrix_t pm;
    cairo_matrix_init_scale(&pm, image.pixelWidth() / rect.width(), image.pixelHeight() / rect.height());
    cairo_matrix_translate(&pm, -rect.minX(), -rect.minY());
    cairo_pattern_set_matrix(pattern, &pm);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    return pattern;
}

// Fills the current path with the source at an alpha.
void fillWithAlpha(cairo_t* cr, double alpha) {
    if (alpha >= 1) {
        cairo_fill(cr);
        return;
    }
    cairo_save(cr);
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// Rows [first, end) of an image in which every pixel is opaque (the longest such run; empty when none).
struct OpaqueRows {
    int first = 0, end = 0;
};

OpaqueRows opaqueRowsOf(const Image& image) {
    const int w = image.pixelWidth(), h = image.pixelHeight();
    const uint32_t* px = image.pixels();
    OpaqueRows best, run;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = px + static_cast<size_t>(y) * w;
        bool opaque = std::all_of(row, row + w, [](uint32_t p) { return (p >> 24) == 0xff; });
        if (!opaque) {
            run = {y + 1, y + 1};
            continue;
        }
        run.end = y + 1;
        if (run.end - run.first > best.end - best.first) best = run;
    }
    return best;
}

// The smallest box (pixels) holding every pixel of an image that is not fully clear; null when none is.
Rect inkBox(const Image& image) {
    const int w = image.pixelWidth(), h = image.pixelHeight();
    const uint32_t* px = image.pixels();
    auto row = [&](int y) { return px + static_cast<size_t>(y) * w; };
    auto clearRow = [&](int y) {
        uint32_t any = 0;
        for (const uint32_t* p = row(y); p != row(y) + w; ++p) any |= *p;
        return any == 0;
    };
    int y0 = 0, y1 = h;
    while (y0 < h && clearRow(y0)) ++y0;
    if (y0 == h) return Rect::null();
    while (y1 > y0 && clearRow(y1 - 1)) --y1;
    int x0 = w, x1 = 0;
    for (int y = y0; y < y1; ++y) {
        const uint32_t* r = row(y);
        int a = 0;
        while (a < x0 && r[a] == 0) ++a;
        x0 = a;
        int b = w;
        while (b > x1 && r[b - 1] == 0) --b;
        x1 = b;
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Whether what the context clips to is whole device pixels (a source copied there replaces them outright).
bool clipIsWholePixels(cairo_t* cr) {
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
    bool whole = list->status == CAIRO_STATUS_SUCCESS;
    auto integral = [](double v) { return v == std::floor(v); };
    for (int i = 0; whole && i < list->num_rectangles; ++i) {
        const cairo_rectangle_t& r = list->rectangles[i];
        whole = integral(r.x) && integral(r.y) && integral(r.width) && integral(r.height);
    }
    cairo_rectangle_list_destroy(list);
    return whole;
}

// Draws a whole image's pixels at a device position (whole pixels), optionally leaving out a rectangle, or
// only a part of them (pixels of the image; a hole or opaque rows are not given with it).
// Rows known to be opaque are copied rather than blended where nothing fades them or cuts them partly:
// over them both give the same pixels.
void blit(cairo_t* cr, const Image& image, double x, double y, double alpha, const Rect& hole = Rect::null(),
          OpaqueRows opaque = {}, const Rect& part = Rect::null()) {
    ImageSurface s(image);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, s.surface, x, y);
    cairo_new_path(cr);
    Rect all = part.isNull() ? Rect(x, y, image.pixelWidth(), image.pixelHeight()) : part.offsetBy(x, y);
    Rect inner = hole.isNull() ? hole : hole.intersection(all);
    if (opaque.end > opaque.first && hole.isNull() && alpha >= 1 && clipIsWholePixels(cr)) {
        addRect(cr, Rect(x, y, all.width(), opaque.first));
        addRect(cr, Rect(x, y + opaque.end, all.width(), all.height() - opaque.end));
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        addRect(cr, Rect(x, y + opaque.first, all.width(), opaque.end - opaque.first));
        cairo_fill(cr);
        cairo_restore(cr);
        return;
    }
    if (inner.isNull() || inner.isEmpty()) {
        addRect(cr, all);
    } else {
        // The frame around the hole, as four bands.
        addRect(cr, Rect(all.minX(), all.minY(), all.width(), inner.minY() - all.minY()));
        addRect(cr, Rect(all.minX(), inner.maxY(), all.width(), all.maxY() - inner.maxY()));
        addRect(cr, Rect(all.minX(), inner.minY(), inner.minX() - all.minX(), inner.height()));
        addRect(cr, Rect(inner.maxX(), inner.minY(), all.maxX() - inner.maxX(), inner.height()));
    }
    fillWithAlpha(cr, alpha);
    cairo_restore(cr);
}

// The bitmap a shadow is made in: the shape itself must lie inside it as well (the shadow is taken from what is
// drawn there), and the shadow with its blur.
Rect castArea(const Rect& shape, Size offset, double margin) {
    return outward(shape.unionWith(shape.offsetBy(offset.width, offset.height)).insetBy(-margin, -margin));
}

// The shadow of a path in device pixels, and where the image's top-left pixel goes in the path's coordinates.
Image::Ptr pathShadow(const Path& shape, const Shadow& shadow, double margin, Point* origin) {
    Rect bounds = shape.bounds();
    if (bounds.isNull()) return nullptr;
    Rect out = castArea(bounds, shadow.offset, margin);
    *origin = out.origin;
    if (Image::Ptr made = Painter::shadowOfPath(shape, shadow, out)) return made;
    ImageContext ctx(out.size, false, 1);
    if (!ctx.isValid()) return nullptr;
    ctx.painter().translate(-out.minX(), -out.minY());
    ctx.painter().drawShadowOfPath(shape, shadow);
    return ctx.takeImage();
}

// The shadow of an upright (rounded) rectangle in device pixels, made from the shadow of a narrower and lower
// one: away from the corners every column of such a shadow is the same, and every row, so the middle ones are
// repeated. Null when the rectangle is small enough to blur whole (or the two would not line up).
Image::Ptr stretchedShadow(const Rect& rect, uint32_t corners, Size radii, const Shadow& shadow, double margin,
                           Point* origin) {
    const double sigma = shadow.blur / 2;
    const int keepX = static_cast<int>(std::ceil(radii.width + 3 * sigma)) + 2;
    const int keepY = static_cast<int>(std::ceil(radii.height + 3 * sigma)) + 2;
    const int extraX = std::max(0, static_cast<int>(std::floor(rect.width() - (2 * keepX + 1))));
    const int extraY = std::max(0, static_cast<int>(std::floor(rect.height() - (2 * keepY + 1))));
    if (extraX == 0 && extraY == 0) return nullptr;
    Rect small(rect.minX(), rect.minY(), rect.width() - extraX, rect.height() - extraY);
    bool rounded = radii.width > 0 && radii.height > 0 && (corners & kLayerAllCorners) != 0;
    Point smallOrigin;
    Image::Ptr t = pathShadow(rounded ? Path::roundedRect(small, corners, radii) : Path::rect(small), shadow, margin,
                              &smallOrigin);
    if (!t) return nullptr;
    Rect out = castArea(rect, shadow.offset, margin);
    const int tw = t->pixelWidth(), th = t->pixelHeight();
    const int w = static_cast<int>(std::lround(out.width())), h = static_cast<int>(std::lround(out.height()));
    if (w != tw + extraX || h != th + extraY || !(out.origin == smallOrigin)) return nullptr;
    // The repeated column and row: in the middle of the shadow's straight parts.
    const int cx = static_cast<int>(std::floor(rect.minX() + shadow.offset.width - out.minX())) + keepX;
    const int cy = static_cast<int>(std::floor(rect.minY() + shadow.offset.height - out.minY())) + keepY;
    if (cx < 0 || cy < 0 || cx >= tw || cy >= th) return nullptr;
    std::vector<uint32_t> px;
    px.reserve(static_cast<size_t>(w) * h);
    const uint32_t* src = t->pixels();
    for (int y = 0; y < h; ++y) {
        const int ty = y < cy ? y : (y <= cy + extraY ? cy : y - extraY);
        const uint32_t* row = src + static_cast<size_t>(ty) * tw;
        px.insert(px.end(), row, row + cx);
        px.insert(px.end(), static_cast<size_t>(extraX) + 1, row[cx]);
        px.insert(px.end(), row + cx + 1, row + tw);
    }
    *origin = out.origin;
    return Image::fromPixels(w, h, std::move(px), 1);
}

// Shadows cast by the outline depend only on their key, so equal ones (a list of equal cards) share one
// image: the few last made, newest first. Main thread only, as the renderer.
struct SharedShadow {
    Layer::RenderCache::ShadowKey key;
    Image::Ptr image;
    Point origin;
};
constexpr size_t kSharedShadows = 12;

std::vector<SharedShadow>& sharedShadows() {
    static std::vector<SharedShadow> list;
    return list;
}

const SharedShadow* findSharedShadow(const Layer::RenderCache::ShadowKey& key) {
    auto& list = sharedShadows();
    auto it = std::find_if(list.begin(), list.end(), [&](const SharedShadow& s) { return s.key == key; });
    if (it == list.end()) return nullptr;
    std::rotate(list.begin(), it, it + 1);
    return &list.front();
}

void keepSharedShadow(const Layer::RenderCache::ShadowKey& key, Image::Ptr image, Point origin) {
    auto& list = sharedShadows();
    list.insert(list.begin(), SharedShadow{key, std::move(image), origin});
    if (list.size() > kSharedShadows) list.pop_back();
}

// Stretched contents as kept on screen, shared by layers whose images hold the same pixels (rows of a table,
// each with its own copy of one card image): the few last drawn, newest first. Main thread only.
struct SharedContents {
    Image::Ptr source;
    Layer::RenderCache::DrawnContentsKey key;
    Image::Ptr picture;
    std::pair<int, int> opaqueRows;
};
constexpr size_t kSharedContents = 6;

std::vector<SharedContents>& sharedContents() {
    static std::vector<SharedContents> list;
    return list;
}

// Whether two images draw alike wherever they are stretched: the same pixels, scale, orientation and cells.
bool samePicture(const Image& a, const Image& b) {
    if (&a == &b) return true;
    if (a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight() || a.scale() != b.scale() ||
        a.orientation() != b.orientation() || a.isResizable() != b.isResizable() ||
        !(a.capInsets() == b.capInsets()) || a.resizingMode() != b.resizingMode())
        return false;
    const size_t n = static_cast<size_t>(a.pixelWidth()) * a.pixelHeight();
    return a.pixels() == b.pixels() || std::equal(a.pixels(), a.pixels() + n, b.pixels());
}

const SharedContents* findSharedContents(const Image& source, const Layer::RenderCache::DrawnContentsKey& key) {
    auto& list = sharedContents();
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const SharedContents& c) { return c.key == key && samePicture(*c.source, source); });
    if (it == list.end()) return nullptr;
    std::rotate(list.begin(), it, it + 1);
    return &list.front();
}

void keepSharedContents(SharedContents kept) {
    auto& list = sharedContents();
    list.insert(list.begin(), std::move(kept));
    if (list.size() > kSharedContents) list.pop_back();
}

// Whether two images have the same alpha in every pixel.
bool sameAlpha(const Image& a, const Image& b) {
    if (a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight()) return false;
    const uint32_t* pa = a.pixels();
    const uint32_t* pb = b.pixels();
    const size_t n = static_cast<size_t>(a.pixelWidth()) * a.pixelHeight();
    for (size_t i = 0; i < n; ++i)
        if ((pa[i] ^ pb[i]) >> 24) return false;
    return true;
}

// An image made a whole factor larger, its pixels spread smoothly (for a blurred shadow made small).
Image::Ptr scaledUp(const Image& image, double f) {
    const int w = static_cast<int>(std::lround(image.pixelWidth() * f));
    const int h = static_cast<int>(std::lround(image.pixelHeight() * f));
    ImageContext ctx(Size(w, h), false, 1);
    if (!ctx.isValid()) return nullptr;
    cairo_t* cr = ctx.painter().cairoContext();
    ImageSurface source(image);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_scale(cr, f, f);
    cairo_set_source_surface(cr, source.surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
    return ctx.takeImage();
}

bool sortedByZ(const std::vector<LayerPtr>& subs) {
    for (const auto& s : subs)
        if (s->zPosition() != 0) return false;
    return true;
}

}  // namespace

// ---- Geometry helpers ----

Rect LayerRenderer::contentsRect(ContentsGravity gravity, const Rect& b, Size s) {
    if (s.width <= 0 || s.height <= 0) return b;
    double w = s.width, h = s.height;
    switch (gravity) {
        case ContentsGravity::Resize: return b;
        case ContentsGravity::ResizeAspect:
        case ContentsGravity::ResizeAspectFill: {
            double kx = b.width() / w, ky = b.height() / h;
            double k = gravity == ContentsGravity::ResizeAspect ? std::min(kx, ky) : std::max(kx, ky);
            w *= k;
            h *= k;
            return Rect(b.midX() - w / 2, b.midY() - h / 2, w, h);
        }
        default: break;
    }
    double x = b.midX() - w / 2, y = b.midY() - h / 2;
    switch (gravity) {
        case ContentsGravity::Top: y = b.minY(); break;
        case ContentsGravity::Bottom: y = b.maxY() - h; break;
        case ContentsGravity::Left: x = b.minX(); break;
        case ContentsGravity::Right: x = b.maxX() - w; break;
        case ContentsGravity::TopLeft: x = b.minX(), y = b.minY(); break;
        case ContentsGravity::TopRight: x = b.maxX() - w, y = b.minY(); break;
        case ContentsGravity::BottomLeft: x = b.minX(), y = b.maxY() - h; break;
        case ContentsGravity::BottomRight: x = b.maxX() - w, y = b.maxY() - h; break;
        default: break;
    }
    return Rect(x, y, w, h);
}

Rect LayerRenderer::contentsFrame(const Layer& layer, const LayerState& state) {
    if (!layer.contents_) return Rect::null();
    // A backing drawn for the current size sits at its own pixel size from the bounds' corner; one drawn for
    // another size (or a contents image) is placed by the gravity.
    if (layer.backingSize_ && *layer.backingSize_ == state.bounds.size)
        return Rect(state.bounds.origin, layer.contents_->size());
    return contentsRect(layer.contentsGravity_, state.bounds, layer.contents_->size());
}

Path LayerRenderer::outline(const LayerState& s) {
    if (!s.hasRoundedCorners()) return Path::rect(s.bounds);
    return Path::roundedRect(s.bounds, s.maskedCorners, Size(s.cornerRadius, s.cornerRadius));
}

double LayerRenderer::shadowMargin(const LayerState& s, const AffineTransform& m) {
    return 3 * s.shadowRadius * linearScale(m) + 2;
}

Rect LayerRenderer::ownDeviceBox(const Layer& layer, const LayerState& s, const AffineTransform& m) {
    Rect local = s.bounds;
    if (layer.hasDirectContent()) local = local.unionWith(layer.directContentExtent(s));
    Rect contents = contentsFrame(layer, s);
    if (!contents.isNull()) local = local.unionWith(s.masksToBounds ? contents.intersection(s.bounds) : contents);
    Rect box = m.apply(local);
    return box.isNull() ? box : box.insetBy(-1, -1);
}

const LayerState& LayerRenderer::stateOf(const Layer& layer) const {
    if (screen_ && layer.render_->animating) return layer.render_->presented;
    return layer.model_;
}

// ---- Drawing ----

void LayerRenderer::forgetSharedContents() { sharedContents().clear(); }

void LayerRenderer::drawLayer(Layer& layer, const AffineTransform& parent, const Rect& clip) {
    const LayerState& s = stateOf(layer);
    if (s.hidden || s.opacity <= 0) return;
    if (screen_ && !layer.render_->treeArea.intersects(clip)) return;
    if (skipping_) {
        if (&layer == cover_) {
            skipping_ = false;
        } else if (std::find(coverPath_.begin(), coverPath_.end(), &layer) == coverPath_.end()) {
            // Drawn before the covering layer and not holding it: all of it would be painted over.
            ++covered_;
            return;
        }
    }
    AffineTransform m = AffineTransform::concat(s.toSuperlayer(), parent);
    if (!invertible(m)) return;
    drawPlaced(layer, s, m, clip, Options());
}

bool LayerRenderer::sublayersDraw(const Layer& layer) const {
    if (layer.sublayers_.empty()) return false;
    // Without the screen's areas any of them may.
    if (!screen_) return true;
    return std::any_of(layer.sublayers_.begin(), layer.sublayers_.end(),
                       [](const LayerPtr& sub) { return !sub->render_->treeArea.isNull(); });
}

std::vector<Layer*> LayerRenderer::paintOrder(const Layer& layer) const {
    std::vector<Layer*> order;
    order.reserve(layer.sublayers_.size());
    for (const auto& sub : layer.sublayers_) order.push_back(sub.get());
    if (!sortedByZ(layer.sublayers_))
        std::stable_sort(order.begin(), order.end(),
                         [this](Layer* a, Layer* b) { return stateOf(*a).zPosition < stateOf(*b).zPosition; });
    return order;
}

bool LayerRenderer::findCover(const std::vector<Layer*>& roots, const AffineTransform& toDevice, const Rect& clip) {
    cover_ = nullptr;
    coverPath_.clear();
    skipping_ = false;
    for (Layer* root : roots) coverIn(*root, toDevice, clip, Rect(-1e9, -1e9, 2e9, 2e9));
    if (!cover_) return false;
    for (const Layer* l = cover_->superlayer_; l; l = l->superlayer_) coverPath_.push_back(l);
    skipping_ = true;
    return true;
}

Rect LayerRenderer::coveredRows(const std::vector<Layer*>& roots, const AffineTransform& toDevice, const Rect& clip) {
    findingRows_ = true;
    rows_ = Rect::null();
    for (Layer* root : roots) coverIn(*root, toDevice, clip, Rect(-1e9, -1e9, 2e9, 2e9));
    findingRows_ = false;
    return rows_;
}

bool LayerRenderer::coversClip(const Rect& whole, const Rect& clip) const {
    if (whole.isNull()) return false;
    if (!findingRows_) return whole.contains(clip);
    return whole.minX() <= clip.minX() && whole.maxX() >= clip.maxX() && whole.intersects(clip);
}

void LayerRenderer::coverIn(Layer& layer, const AffineTransform& parent, const Rect& clip, const Rect& allowed) {
    const LayerState& s = stateOf(layer);
    // A faded or masked tree is drawn as one picture through its alpha: nothing in it covers what is below.
    if (s.hidden || s.opacity < 1 || layer.mask_) return;
    if (!layer.render_->treeArea.intersects(clip)) return;
    AffineTransform m = AffineTransform::concat(s.toSuperlayer(), parent);
    if (!invertible(m) || !axisAligned(m)) return;
    if (s.backgroundColor && s.backgroundColor->alpha() >= 1) {
        // Whole pixels inside the fill: the square one's snapped edges, or inside a rounded one's corners.
        Rect fill = s.hasRoundedCorners() ? m.apply(s.bounds.insetBy(s.cornerRadius, s.cornerRadius)) : snapped(m.apply(s.bounds));
        if (!fill.isNull()) {
            double x0 = std::ceil(fill.minX() - 1e-6), y0 = std::ceil(fill.minY() - 1e-6);
            double x1 = std::floor(fill.maxX() + 1e-6), y1 = std::floor(fill.maxY() + 1e-6);
            Rect whole = x1 > x0 && y1 > y0 ? Rect(x0, y0, x1 - x0, y1 - y0).intersection(allowed) : Rect::null();
            if (!coversClip(whole, clip)) {
            } else if (!findingRows_) {
                cover_ = &layer;
            } else if (whole.contains(clip)) {
                // Everything drawn before it is covered, partly covering layers too.
                rows_ = Rect::null();
            } else {
                Rect rows = whole.intersection(clip);
                if (rows_.isNull() || rows.height() > rows_.height()) rows_ = rows;
            }
        }
    }
    if (layer.sublayers_.empty()) return;
    Rect inner = allowed;
    if (s.masksToBounds) {
        Rect box = s.hasRoundedCorners() ? m.apply(s.bounds.insetBy(s.cornerRadius, s.cornerRadius)) : snapped(m.apply(s.bounds));
        inner = box.isNull() ? box : inner.intersection(box);
        if (inner.isNull() || !coversClip(inner, clip)) return;
    }
    for (Layer* sub : paintOrder(layer)) coverIn(*sub, m, clip, inner);
}

const ShapeLayer* LayerRenderer::clipOfMask(const Layer& mask) const {
    const auto* shape = dynamic_cast<const ShapeLayer*>(&mask);
    if (!shape || !shape->path() || shape->path()->isEmpty() || !shape->fillColor() ||
        shape->fillColor()->alpha() < 1)
        return nullptr;
    const LayerState& ms = stateOf(mask);
    if (ms.hidden || ms.opacity < 1 || castsShadow(ms) || (ms.backgroundColor && ms.backgroundColor->alpha() > 0) ||
        (ms.borderWidth > 0 && ms.borderColor.alpha() > 0) || mask.contents_ || mask.mask_ || !mask.sublayers_.empty())
        return nullptr;
    const bool strokes = shape->strokeColor() && shape->strokeColor()->alpha() > 0 && shape->lineWidth() > 0 &&
                         ms.strokeEnd > ms.strokeStart;
    return strokes ? nullptr : shape;
}

void LayerRenderer::drawPlaced(Layer& layer, const LayerState& s, const AffineTransform& m, const Rect& clip,
                               const Options& options) {
    if (screen_ && &layer != retaining_ && options.withShadow && options.withOpacity) {
        if (retains(layer, s)) {
            if (drawRetained(layer, s, m, clip)) return;
        } else if (layer.render_->retained && !skipping_ && !surfaceBox_.isNull()) {
            layer.render_->retained.reset();
        }
    }
    cairo_t* cr = cr_;
    const Image::Ptr& contents = layer.contents_;
    bool background = s.backgroundColor && s.backgroundColor->alpha() > 0;
    bool border = s.borderWidth > 0 && s.borderColor.alpha() > 0;
    bool shadow = options.withShadow && castsShadow(s);
    bool direct = layer.hasDirectContent();
    int ops = int(background) + int(bool(contents)) + int(border);
    double opacity = options.withOpacity ? s.opacity : 1.0;
    // A mask that is one opaque filled path (rounded corners on some sides) cuts like a clip to that path:
    // the layer is drawn through it rather than as a picture masked afterwards.
    const ShapeLayer* maskClip = layer.mask_ ? clipOfMask(*layer.mask_) : nullptr;
    // Opacity fades the layer and its sublayers as one picture; a single plain drawing takes it directly (a
    // dimming view whose sublayers draw nothing is one fill).
    bool group = (layer.mask_ && !maskClip) || (opacity < 1 && (sublayersDraw(layer) || shadow || direct || ops > 1));
    double alpha = group ? 1.0 : opacity;

    cairo_save(cr);
    // Each layer sets the matrix it draws with; the one its superlayer left (a rounded outline leaves the
    // superlayer's own) must not reach a group, whose picture is placed by the matrix it was begun under.
    cairo_identity_matrix(cr);
    if (maskClip) {
        setMatrix(cr, AffineTransform::concat(stateOf(*maskClip).toSuperlayer(), m));
        cairo_new_path(cr);
        addPath(cr, *maskClip->path());
        cairo_set_fill_rule(cr, maskClip->fillRule() == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                          : CAIRO_FILL_RULE_WINDING);
        cairo_clip(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_identity_matrix(cr);
    }
    if (group) {
        // Keep the group's surface to what the tree can cover.
        if (screen_) clipToDeviceRect(cr, outward(layer.render_->treeArea.intersection(clip)));
        cairo_push_group(cr);
    }
    // Holding the covering layer: its own drawing comes before it, and is painted over.
    bool own = !skipping_;
    if (shadow && own) drawShadow(layer, s, m, alpha);
    if (background && own) fillBackground(s, m, alpha);
    bool clips = s.masksToBounds && (contents || direct || !layer.sublayers_.empty());
    // A rounded clip around sublayers that all draw well inside it (a cell's label) cuts nothing; set, every
    // drawing under it would be cut by its outline.
    if (clips && screen_ && s.hasRoundedCorners() && !contents && !direct && !border && axisAligned(m) &&
        drawsInsideOutline(layer, m, m.apply(s.bounds), Size(s.cornerRadius * std::abs(m.a), s.cornerRadius * std::abs(m.d))))
        clips = false;
    if (clips) {
        addOutline(s, m);
        cairo_clip(cr);
    }
    if (contents && own) drawContents(layer, s, m, alpha);
    if (direct && own) {
        setMatrix(cr, m);
        Painter painter(cr, linearScale(m));
        layer.drawDirectContent(painter, s);
        painter.endOpenLayers();
    }
    drawSublayers(layer, m, clip);
    if (border) drawBorder(s, m, alpha);
    if (group) {
        cairo_pattern_t* content = cairo_pop_group(cr);
        cairo_identity_matrix(cr);
        if (layer.mask_ && !maskClip) {
            cairo_push_group(cr);
            LayerRenderer(cr, screen_).drawLayer(*layer.mask_, m, clip);
            cairo_pattern_t* mask = cairo_pop_group(cr);
            if (opacity < 1) cairo_push_group(cr);
            cairo_set_source(cr, content);
            cairo_mask(cr, mask);
            if (opacity < 1) {
                cairo_pop_group_to_source(cr);
                cairo_paint_with_alpha(cr, opacity);
            }
            cairo_pattern_destroy(mask);
        } else {
            cairo_set_source(cr, content);
            cairo_paint_with_alpha(cr, opacity);
        }
        cairo_pattern_destroy(content);
    }
    cairo_restore(cr);
}

void LayerRenderer::drawSublayers(Layer& layer, const AffineTransform& m, const Rect& clip) {
    const auto& subs = layer.sublayers_;
    if (subs.empty()) return;
    if (sortedByZ(subs)) {
        for (const auto& sub : subs) drawLayer(*sub, m, clip);
        return;
    }
    for (Layer* sub : paintOrder(layer)) drawLayer(*sub, m, clip);
}

void LayerRenderer::addOutline(const LayerState& s, const AffineTransform& m) {
    cairo_t* cr = cr_;
    cairo_new_path(cr);
    if (!s.hasRoundedCorners() && axisAligned(m) && snap_) {
        cairo_identity_matrix(cr);
        addRect(cr, snapped(m.apply(s.bounds)));
    } else {
        setMatrix(cr, m);
        addPath(cr, outline(s));
    }
}

void LayerRenderer::fillBackground(const LayerState& s, const AffineTransform& m, double alpha) {
    addOutline(s, m);
    setColor(cr_, *s.backgroundColor, alpha);
    cairo_fill(cr_);
}

void LayerRenderer::drawBorder(const LayerState& s, const AffineTransform& m, double alpha) {
    cairo_t* cr = cr_;
    double w = s.borderWidth;
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    if (!s.hasRoundedCorners() && axisAligned(m) && snap_) {
        // The outer edge on whole pixels, the inner edge the width further in.
        cairo_identity_matrix(cr);
        Rect outer = snapped(m.apply(s.bounds));
        addRect(cr, outer);
        double wx = w * std::abs(m.a), wy = w * std::abs(m.d);
        if (outer.width() > 2 * wx && outer.height() > 2 * wy) addRect(cr, outer.insetBy(wx, wy));
    } else {
        setMatrix(cr, m);
        addPath(cr, outline(s));
        Rect inner = s.bounds.insetBy(w, w);
        if (!inner.isNull()) {
            double r = std::max(0.0, s.cornerRadius - w);
            addPath(cr, r > 0 && s.hasRoundedCorners() ? Path::roundedRect(inner, s.maskedCorners, Size(r, r))
                                                       : Path::rect(inner));
        }
    }
    setColor(cr, s.borderColor, alpha);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void LayerRenderer::drawContents(const Layer& layer, const LayerState& s, const AffineTransform& m, double alpha) {
    cairo_t* cr = cr_;
    const Image& image = *layer.contents_;
    Rect rect = contentsFrame(layer, s);
    if (rect.isEmpty() || image.pixelWidth() == 0) return;
    Rect center = layer.contentsCenter_;
    bool sliced = !(center == Rect(0, 0, 1, 1)) && layer.contentsGravity_ == ContentsGravity::Resize;
    if (sliced || image.orientation() != ImageOrientation::Up || image.isResizable()) {
        // Oriented and stretchable images go through the painter, which knows their cells.
        auto drawn = [&] {
            if (!sliced) return layer.contents_;
            Size n = image.size();
            return image.resizable({center.minY() * n.height, center.minX() * n.width,
                                    (1 - center.maxY()) * n.height, (1 - center.maxX()) * n.width},
                                   ImageResizingMode::Stretch);
        };
        // On screen, upright: drawn once at that size and kept, then copied onto the nearest whole pixels, as
        // drawn backings are (so a row moved by whole pixels, or put back where it was, is the same picture).
        Rect device = m.apply(rect);
        if (screen_ && axisAligned(m) && m.a > 0 && m.a == m.d) {
            auto& cache = *layer.render_;
            // Sizes that layout arrives at by different roads differ in their last bits: those draw the same.
            auto settled = [](double v) { return std::round(v * 1e6) / 1e6; };
            const Layer::RenderCache::DrawnContentsKey key{center, Size(settled(rect.width()), settled(rect.height())),
                                                           m.a};
            if (!cache.drawnContents || cache.drawnContentsOf.lock() != layer.contents_ ||
                !(cache.drawnContentsKey == key)) {
                if (const SharedContents* shared = findSharedContents(image, key)) {
                    cache.drawnContents = shared->picture;
                    cache.drawnOpaqueRows = shared->opaqueRows;
                } else {
                    ImageContext ctx(rect.size, false, m.a);
                    if (ctx.isValid()) {
                        ctx.painter().translate(-rect.minX(), -rect.minY());
                        ctx.painter().drawImage(*drawn(), rect, 1.0);
                    }
                    cache.drawnContents = ctx.takeImage();
                    const OpaqueRows rows = cache.drawnContents ? opaqueRowsOf(*cache.drawnContents) : OpaqueRows();
                    cache.drawnOpaqueRows = {rows.first, rows.end};
                    ++contentsDrawn_;
                    if (cache.drawnContents)
                        keepSharedContents({layer.contents_, key, cache.drawnContents, cache.drawnOpaqueRows});
                }
                cache.drawnContentsOf = layer.contents_;
                cache.drawnContentsKey = key;
            }
            if (cache.drawnContents) {
                blit(cr, *cache.drawnContents, nearest(device.minX()), nearest(device.minY()), alpha, Rect::null(),
                     {cache.drawnOpaqueRows.first, cache.drawnOpaqueRows.second});
                return;
            }
        }
        setMatrix(cr, m);
        Painter painter(cr, linearScale(m));
        painter.drawImage(*drawn(), rect, alpha);
        return;
    }
    Rect device = m.apply(rect);
    if (axisAligned(m) && m.a > 0 && m.d > 0 && std::abs(device.width() - image.pixelWidth()) < 0.01 &&
        std::abs(device.height() - image.pixelHeight()) < 0.01) {
        // Pixel for pixel: copied onto whole pixels, on screen only where it is not clear (a label's backing
        // is mostly clear around its text).
        Rect ink = Rect::null();
        if (screen_) {
            ink = inkOf(layer);
            if (ink.isNull()) return;
        }
        blit(cr, image, nearest(device.minX()), nearest(device.minY()), alpha, Rect::null(), {}, ink);
        return;
    }
    if (screen_ && axisAligned(m) && m.a > 0 && m.d > 0) {
        // Smoothing a picture to another size is costly: on screen the samples are kept and copied, which
        // gives the same pixels while the size and the position between pixels stay.
        auto& cache = *layer.render_;
        const Rect box = outward(device);
        // Positions and sizes that layout arrives at by different roads differ in their last bits: those
        // smooth alike.
        auto settled = [](double v) { return std::round(v * 1e6) / 1e6; };
        const Layer::RenderCache::ScaledContentsKey key{
            Size(settled(device.width()), settled(device.height())),
            Point(settled(device.minX() - box.minX()), settled(device.minY() - box.minY()))};
        if (cache.scaledContentsOf.lock() != layer.contents_ || !(cache.scaledContentsKey == key)) {
            cache.scaledContents = nullptr;
            cache.scaledContentsOf = layer.contents_;
            cache.scaledContentsKey = key;
            cache.scaledSeenFrame = frame_;
        } else if (!cache.scaledContents && cache.scaledSeenFrame != frame_) {
            ImageContext ctx(box.size, false, 1);
            if (ctx.isValid()) {
                cairo_t* pc = ctx.painter().cairoContext();
                const AffineTransform placed(m.a, m.b, m.c, m.d, m.tx - box.minX(), m.ty - box.minY());
                ImageSurface surface(image);
                cairo_pattern_t* pattern = scaledPattern(surface.surface, image, rect);
                cairo_save(pc);
                setMatrix(pc, placed);
                cairo_set_source(pc, pattern);
                cairo_set_operator(pc, CAIRO_OPERATOR_SOURCE);
                cairo_paint(pc);
                cairo_restore(pc);
                cairo_pattern_destroy(pattern);
                cache.scaledContents = ctx.takeImage();
                ++contentsDrawn_;
            }
        }
        if (cache.scaledContents) {
            setMatrix(cr, m);
            cairo_new_path(cr);
            addRect(cr, rect);
            cairo_identity_matrix(cr);
            ImageSurface kept(*cache.scaledContents);
            cairo_set_source_surface(cr, kept.surface, box.minX(), box.minY());
            fillWithAlpha(cr, alpha);
            return;
        }
    }
    ImageSurface surface(image);
    cairo_pattern_t* pattern = scaledPattern(surface.surface, image, rect);
    setMatrix(cr, m);
    cairo_new_path(cr);
    addRect(cr, rect);
    cairo_set_source(cr, pattern);
    fillWithAlpha(cr, alpha);
    cairo_pattern_destroy(pattern);
}

const Rect& LayerRenderer::inkOf(const Layer& layer) const {
    auto& cache = *layer.render_;
    if (cache.inkOf.lock() != layer.contents_) {
        cache.inkOf = layer.contents_;
        cache.inkSeenFrame = frame_;
        cache.ink = layer.contents_ ? Rect(0, 0, layer.contents_->pixelWidth(), layer.contents_->pixelHeight())
                                    : Rect::null();
    } else if (cache.inkSeenFrame != 0 && cache.inkSeenFrame != frame_) {
        cache.inkSeenFrame = 0;
        cache.ink = inkBox(*layer.contents_);
    }
    return cache.ink;
}

bool LayerRenderer::drawsInsideOutline(const Layer& layer, const AffineTransform& m, const Rect& bounds,
                                       Size radii) const {
    // The whole pixels inside the box, and the corners' squares, where the outline curves.
    const double x0 = std::ceil(bounds.minX()), y0 = std::ceil(bounds.minY());
    const Rect inner(x0, y0, std::floor(bounds.maxX()) - x0, std::floor(bounds.maxY()) - y0);
    if (inner.width() <= 0 || inner.height() <= 0) return false;
    const double cx = std::ceil(radii.width), cy = std::ceil(radii.height);
    const Rect corners[] = {Rect(bounds.minX(), bounds.minY(), cx, cy), Rect(bounds.maxX() - cx, bounds.minY(), cx, cy),
                            Rect(bounds.minX(), bounds.maxY() - cy, cx, cy),
                            Rect(bounds.maxX() - cx, bounds.maxY() - cy, cx, cy)};
    auto fits = [&](const Rect& box) {
        if (box.isNull() || box.isEmpty()) return true;
        if (!inner.contains(box)) return false;
        for (const Rect& c : corners)
            if (c.intersection(box).width() > 0 && c.intersection(box).height() > 0) return false;
        return true;
    };
    for (const auto& sub : layer.sublayers_) {
        const LayerState& ss = stateOf(*sub);
        if (ss.hidden || ss.opacity <= 0) continue;
        // Only plain drawings whose reach is known: no group, shadow, border or drawing of its own kind.
        if (ss.opacity < 1 || sub->mask_ || castsShadow(ss) || (ss.borderWidth > 0 && ss.borderColor.alpha() > 0) ||
            sub->hasDirectContent())
            return false;
        const AffineTransform sm = AffineTransform::concat(ss.toSuperlayer(), m);
        if (!invertible(sm) || !axisAligned(sm)) return false;
        if (ss.backgroundColor && ss.backgroundColor->alpha() > 0 && !fits(outward(sm.apply(ss.bounds)).insetBy(-1, -1)))
            return false;
        if (const Image::Ptr& image = sub->contents_) {
            const Rect rect = contentsFrame(*sub, ss);
            const Rect device = sm.apply(rect);
            const bool pixelForPixel = (sub->contentsCenter_ == Rect(0, 0, 1, 1)) &&
                                       image->orientation() == ImageOrientation::Up && !image->isResizable() &&
                                       sm.a > 0 && sm.d > 0 && std::abs(device.width() - image->pixelWidth()) < 0.01 &&
                                       std::abs(device.height() - image->pixelHeight()) < 0.01;
            if (pixelForPixel) {
                const Rect& ink = inkOf(*sub);
                if (!ink.isNull() && !fits(ink.offsetBy(nearest(device.minX()), nearest(device.minY())))) return false;
            } else if (!fits(outward(device).insetBy(-1, -1))) {
                return false;
            }
        }
        if (!drawsInsideOutline(*sub, sm, bounds, radii)) return false;
    }
    return true;
}

// ---- Retained trees ----

namespace {

// What a kept picture of a layer's tree depends on of the layer's own values: not its placement, opacity or
// shadow, which are applied when it is composited.
LayerState retainedLook(const LayerState& s) {
    LayerState look = s;
    look.position = Point();
    look.anchorPoint = Point();
    look.transform = Transform3D();
    look.zPosition = 0;
    look.opacity = 1;
    look.shadowColor = Color::blackColor();
    look.shadowOpacity = 0;
    look.shadowOffset = Size();
    look.shadowRadius = 0;
    return look;
}

bool sameRetainedKey(const Layer::RenderCache::RetainedKey& a, const Layer::RenderCache::RetainedKey& b) {
    // The fraction of a pixel is compared loosely: a translation moved by whole pixels keeps it only so far
    // as its last bits go.
    return a.version == b.version && a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d &&
           std::abs(a.fx - b.fx) < 1e-6 && std::abs(a.fy - b.fy) < 1e-6 && a.look == b.look;
}

// A tree kept on the renderer's own: what it draws takes several layers and a picture of its own each frame
// (a fade or a mask over them) or a rounded clip, and nothing in it changed in the last frames.
constexpr int kRetainedMinLayers = 3;
constexpr uint64_t kRetainedAfterFrames = 2;
// A tree that moved between whole pixels is not kept on the renderer's own for this many frames after.
constexpr uint64_t kUnsettledFrames = 30;

}  // namespace

bool LayerRenderer::retains(const Layer& layer, const LayerState& s) const {
    if (surfaceBox_.isNull() || skipping_) return false;
    // A shadow drawn through a mask is cut by it: that stays one drawing.
    if (layer.mask_ && castsShadow(s)) return false;
    if (layer.shouldRasterize_) return true;
    if (retaining_) return false;
    const auto& c = *layer.render_;
    if (c.treeLayers < kRetainedMinLayers || frame_ < c.changedFrame + kRetainedAfterFrames ||
        frame_ < c.unsettledUntil)
        return false;
    const bool grouped = (s.opacity < 1 && sublayersDraw(layer)) || (layer.mask_ && !clipOfMask(*layer.mask_));
    const bool roundedClip = s.masksToBounds && s.hasRoundedCorners() && !layer.sublayers_.empty();
    if (!grouped && !roundedClip) return false;
    // Not larger than the surface.
    const Rect body = c.bodyArea.intersection(surfaceBox_);
    return !body.isNull() && body.width() * body.height() <= surfaceBox_.width() * surfaceBox_.height();
}

bool LayerRenderer::drawRetained(Layer& layer, const LayerState& s, const AffineTransform& m, const Rect& clip) {
    auto& c = *layer.render_;
    Rect body = outward(c.bodyArea.intersection(surfaceBox_));
    if (body.isNull() || body.isEmpty()) return false;
    const double ix = std::floor(m.tx), iy = std::floor(m.ty);
    Layer::RenderCache::RetainedKey key{m.a, m.b, m.c, m.d, m.tx - ix, m.ty - iy, retainedLook(s), c.contentVersion};
    const Rect box = body.offsetBy(-ix, -iy);
    if (!c.retained || !sameRetainedKey(c.retainedKey, key) || !c.retainedBox.contains(box)) {
        if (c.retained && !layer.shouldRasterize_) {
            // Kept on the renderer's own and moved off its pixels or changed: drawn as it is for a while.
            c.retained.reset();
            c.unsettledUntil = frame_ + kUnsettledFrames;
            return false;
        }
        // Drawn in the surface's device coordinates, into a picture of the box.
        const int w = static_cast<int>(body.width()), h = static_cast<int>(body.height());
        if (w > Image::kMaxPixelSide || h > Image::kMaxPixelSide) return false;
        std::vector<uint32_t> px(static_cast<size_t>(w) * h, 0);
        cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(px.data()),
                                                                       CAIRO_FORMAT_ARGB32, w, h, w * 4);
        cairo_surface_set_device_offset(surface, -body.minX(), -body.minY());
        cairo_t* rc = cairo_create(surface);
        LayerRenderer inner(rc, true);
        inner.surfaceBox_ = surfaceBox_;
        inner.retaining_ = &layer;
        Options o;
        o.withShadow = false;
        o.withOpacity = false;
        inner.drawPlaced(layer, s, m, body, o);
        cairo_destroy(rc);
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
        c.retained = Image::fromPixels(w, h, std::move(px), 1);
        const OpaqueRows rows = c.retained ? opaqueRowsOf(*c.retained) : OpaqueRows();
        c.retainedOpaqueRows = {rows.first, rows.end};
        c.retainedKey = std::move(key);
        c.retainedBox = box;
        ++retainedDrawn_;
    }
    if (!c.retained) return false;
    cairo_t* cr = cr_;
    const double x = c.retainedBox.minX() + ix, y = c.retainedBox.minY() + iy;
    const OpaqueRows opaque{c.retainedOpaqueRows.first, c.retainedOpaqueRows.second};
    cairo_save(cr);
    cairo_identity_matrix(cr);
    if (castsShadow(s) && s.opacity < 1) {
        // Shadow and tree fade as one picture.
        clipToDeviceRect(cr, outward(c.treeArea.intersection(clip)));
        cairo_push_group(cr);
        drawShadow(layer, s, m, 1);
        blit(cr, *c.retained, x, y, 1, Rect::null(), opaque);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, s.opacity);
    } else {
        if (castsShadow(s)) drawShadow(layer, s, m, 1);
        blit(cr, *c.retained, x, y, s.opacity, Rect::null(), opaque);
    }
    cairo_restore(cr);
    return true;
}

// ---- Shadows ----

Path LayerRenderer::Outline::path() const {
    return radius > 0 ? Path::roundedRect(rect, corners, Size(radius, radius)) : Path::rect(rect);
}

bool LayerRenderer::shadowFollowsTree(const Layer& layer, const LayerState& s, const AffineTransform& m) {
    if (layer.shadowPath_) return false;
    const auto& last = layer.render_->shadowKey;
    // A shadow last cast by the tree may change back to an outline's: the old one must go either way.
    if (last.kind == 3) return true;
    Outline o;
    if (!LayerRenderer(nullptr, true).outlineOfTree(layer, s, m, &o)) return true;
    // The outline may be a sublayer's, which may have moved or changed its corners.
    return !(last.kind == 2 && last.shape == o.rect && last.cornerRadius == o.radius && last.corners == o.corners);
}

bool LayerRenderer::contentsAreOpaque(const Layer& layer, const LayerState& s) const {
    // Only contents that fill the bounds, square, drawn whole.
    if (!layer.contents_ || s.hasRoundedCorners() || !contentsFrame(layer, s).contains(s.bounds)) return false;
    if (!(layer.contentsCenter_ == Rect(0, 0, 1, 1)) || layer.contents_->isResizable()) return false;
    auto& cache = *layer.render_;
    if (cache.opaqueContentsOf.lock() != layer.contents_) {
        cache.opaqueContentsOf = layer.contents_;
        cache.contentsOpaque = layer.contents_->isOpaque();
    }
    return cache.contentsOpaque;
}

bool LayerRenderer::treeInside(const Layer& sub, const LayerState& ss, const AffineTransform& m, const Rect& inner) const {
    if (ss.hidden || ss.opacity <= 0) return true;
    Rect area;
    if (screen_) {
        area = sub.render_->treeArea;
    } else {
        // Without the screen's areas: the sublayer's own box, and nothing below it that might reach out.
        AffineTransform sm = AffineTransform::concat(ss.toSuperlayer(), m);
        area = ownDeviceBox(sub, ss, sm);
        if (castsShadow(ss) || (!ss.masksToBounds && !sub.sublayers_.empty())) return false;
    }
    return area.isNull() || inner.contains(area);
}

bool LayerRenderer::ownOutlineOfTree(const Layer& layer, const LayerState& s, const AffineTransform& m,
                                     Outline* outline) const {
    if (!axisAligned(m) || layer.mask_) return false;
    bool background = s.backgroundColor && s.backgroundColor->alpha() >= 1;
    if (!background && !contentsAreOpaque(layer, s)) return false;
    // Inside the rounded corners' reach the outline is full; everything else must stay in there.
    double r = s.hasRoundedCorners() ? s.cornerRadius * 0.3 : 0;
    Rect inner = m.apply(s.bounds.insetBy(r, r));
    if (inner.isNull()) return false;
    inner = inner.insetBy(-1, -1);
    Rect own = ownDeviceBox(layer, s, m);
    if (!own.isNull() && !m.apply(s.bounds).insetBy(-1, -1).contains(own)) return false;
    for (const auto& sub : layer.sublayers_)
        if (!treeInside(*sub, stateOf(*sub), m, inner)) return false;
    outline->rect = s.bounds;
    outline->radius = s.hasRoundedCorners() ? s.cornerRadius : 0;
    outline->corners = s.maskedCorners;
    return true;
}

bool LayerRenderer::outlineOfTree(const Layer& layer, const LayerState& s, const AffineTransform& m,
                                  Outline* outline) const {
    if (ownOutlineOfTree(layer, s, m, outline)) return true;
    // A holder that draws nothing itself, around one opaque body (a card in a clear view that casts its
    // shadow) with everything else inside that body.
    bool drawsOwn = (s.backgroundColor && s.backgroundColor->alpha() > 0) || layer.contents_ ||
                    (s.borderWidth > 0 && s.borderColor.alpha() > 0) || layer.hasDirectContent();
    if (drawsOwn || layer.mask_ || !axisAligned(m)) return false;
    const Layer* body = nullptr;
    Outline bodyOutline;
    Rect bodyInner;
    for (const auto& sub : layer.sublayers_) {
        const LayerState& ss = stateOf(*sub);
        if (ss.hidden || ss.opacity <= 0) continue;
        AffineTransform t = ss.toSuperlayer();
        bool placedPlainly = t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1;
        if (!body && placedPlainly && ss.opacity >= 1 && !castsShadow(ss) &&
            ownOutlineOfTree(*sub, ss, AffineTransform::concat(t, m), &bodyOutline)) {
            body = sub.get();
            double r = bodyOutline.radius * 0.3;
            bodyInner = m.apply(t.apply(bodyOutline.rect.insetBy(r, r)));
            if (bodyInner.isNull()) return false;
            bodyInner = bodyInner.insetBy(-1, -1);
        }
    }
    if (!body) return false;
    for (const auto& sub : layer.sublayers_)
        if (sub.get() != body && !treeInside(*sub, stateOf(*sub), m, bodyInner)) return false;
    AffineTransform t = stateOf(*body).toSuperlayer();
    outline->rect = t.apply(bodyOutline.rect);
    outline->radius = bodyOutline.radius;
    outline->corners = bodyOutline.corners;
    return true;
}

Image::Ptr LayerRenderer::silhouette(Layer& layer, const LayerState& s, const AffineTransform& linear, Rect* box,
                                     bool snapEdges) {
    // Draw the layer as it looks (without its shadow and opacity) into a bitmap of device pixels.
    Rect local = outward(ownDeviceBox(layer, s, linear));
    // The sublayers' reach, through their frames (deep trees are rare under a shadow of this kind).
    std::function<void(const Layer&, const AffineTransform&)> reach = [&](const Layer& l, const AffineTransform& t) {
        for (const auto& sub : l.sublayers_) {
            const LayerState& ss = stateOf(*sub);
            if (ss.hidden) continue;
            AffineTransform st = AffineTransform::concat(ss.toSuperlayer(), t);
            local = local.unionWith(outward(ownDeviceBox(*sub, ss, st)));
            if (castsShadow(ss)) local = local.insetBy(-shadowMargin(ss, st), -shadowMargin(ss, st));
            if (!ss.masksToBounds) reach(*sub, st);
        }
    };
    reach(layer, linear);
    if (s.masksToBounds) local = local.intersection(outward(linear.apply(s.bounds)));
    local = outward(local);
    if (local.isNull() || local.isEmpty()) return nullptr;
    *box = local;
    ImageContext ctx(local.size, false, 1);
    if (!ctx.isValid()) return nullptr;
    cairo_t* cr = ctx.painter().cairoContext();
    LayerRenderer inner(cr, false);
    inner.snap_ = snapEdges;
    cairo_save(cr);
    Options o;
    o.withShadow = false;
    o.withOpacity = false;
    inner.drawPlaced(layer, s, AffineTransform::concat(linear, AffineTransform::makeTranslation(-local.minX(), -local.minY())),
                     Rect(0, 0, local.width(), local.height()), o);
    cairo_restore(cr);
    return ctx.takeImage();
}

void LayerRenderer::drawShadow(Layer& layer, const LayerState& s, const AffineTransform& m, double alpha) {
    AffineTransform linear = linearPart(m);
    double k = linearScale(m);
    Shadow shadow;
    shadow.color = s.shadowColor;
    shadow.opacity = s.shadowOpacity;
    shadow.offset = linear.apply(s.shadowOffset);
    // The layer's radius is the blur's standard deviation; the painter's blur value is twice it.
    shadow.blur = 2 * s.shadowRadius * k;

    Outline o;
    int kind = layer.shadowPath_ ? 1 : (outlineOfTree(layer, s, m, &o) ? 2 : 3);
    Layer::RenderCache::ShadowKey key;
    key.kind = kind;
    key.a = linear.a, key.b = linear.b, key.c = linear.c, key.d = linear.d;
    key.shape = kind == 2 ? o.rect : s.bounds;
    key.cornerRadius = kind == 2 ? o.radius : s.cornerRadius;
    key.corners = kind == 2 ? o.corners : s.maskedCorners;
    key.radius = s.shadowRadius;
    key.pathVersion = kind == 1 ? layer.render_->shadowPathVersion : 0;
    // Not bumped by the tree's own moves: a silhouette is taken without the translation.
    key.treeVersion = kind == 3 ? layer.render_->contentVersion : 0;
    key.color = s.shadowColor.bytes();
    key.opacity = s.shadowOpacity;
    key.offset = s.shadowOffset;

    auto& cache = *layer.render_;
    Image::Ptr image;
    Point origin;
    const SharedShadow* shared = nullptr;
    auto sameButTree = [&] {
        auto a = cache.shadowKey, b = key;
        a.treeVersion = b.treeVersion = 0;
        return a == b;
    };
    if (screen_ && cache.shadowImage && cache.shadowKey == key) {
        image = cache.shadowImage;
        origin = cache.shadowOrigin;
    } else if (screen_ && kind == 2 && (shared = findSharedShadow(key))) {
        image = shared->image;
        origin = shared->origin;
        cache.shadowKey = key;
        cache.shadowImage = image;
        cache.shadowOrigin = origin;
    } else {
        double margin = std::ceil(3 * s.shadowRadius * k) + 2;
        if (kind == 3) {
            // Blurred at a fraction of the device resolution (a wide blur loses nothing by it) and scaled up;
            // the silhouette is taken at that resolution too, and when it is as before, so is the shadow.
            const double sigma = s.shadowRadius * k;
            const double f = std::clamp(std::floor(sigma / 5), 1.0, 8.0);
            AffineTransform small = AffineTransform::concat(linear, AffineTransform::makeScale(1 / f, 1 / f));
            Rect box;
            // Edges put on whole pixels of a reduced silhouette would move by up to half of one of them.
            Image::Ptr shape = silhouette(layer, s, small, &box, f == 1);
            if (!shape) return;
            if (screen_ && cache.shadowImage && sameButTree() && cache.shadowSilhouette &&
                cache.shadowSilhouetteBox == box && sameAlpha(*cache.shadowSilhouette, *shape)) {
                image = cache.shadowImage;
                origin = cache.shadowOrigin;
            } else {
                Shadow reduced = shadow;
                reduced.offset = Size(shadow.offset.width / f, shadow.offset.height / f);
                reduced.blur = shadow.blur / f;
                Rect out = castArea(box, reduced.offset, std::ceil(3 * sigma / f) + 2);
                ImageContext ctx(out.size, false, 1);
                if (!ctx.isValid()) return;
                ctx.painter().translate(-out.minX(), -out.minY());
                ctx.painter().drawShadowOfImage(*shape, box, reduced);
                image = f > 1 ? scaledUp(*ctx.takeImage(), f) : ctx.takeImage();
                if (!image) return;
                origin = Point(out.minX() * f, out.minY() * f);
                ++shadowsBlurred_;
            }
            if (screen_) {
                cache.shadowSilhouette = shape;
                cache.shadowSilhouetteBox = box;
            }
        } else {
            // An upright outline is blurred small and stretched.
            if (kind == 2 && linear.b == 0 && linear.c == 0 && linear.a > 0 && linear.d > 0) {
                Size radii = o.radius > 0 ? Size(o.radius * linear.a, o.radius * linear.d) : Size();
                image = stretchedShadow(linear.apply(o.rect), o.corners, radii, shadow, margin, &origin);
            }
            if (!image) {
                image = pathShadow((kind == 1 ? *layer.shadowPath_ : o.path()).transformed(linear), shadow, margin,
                                   &origin);
                if (!image) return;
            }
            ++shadowsBlurred_;
        }
        if (screen_) {
            cache.shadowKey = key;
            cache.shadowImage = image;
            cache.shadowOrigin = origin;
            if (kind == 2 && image) keepSharedShadow(key, image, origin);
        }
    }
    if (!image) return;
    double x = nearest(m.tx + origin.x), y = nearest(m.ty + origin.y);
    Rect hole = Rect::null();
    if (kind == 2 && alpha >= 1) {
        // The opaque outline covers the shadow's middle: leave it out.
        double r = o.radius > 0 ? std::ceil(o.radius * k) : 0;
        Rect inner = snapped(m.apply(o.rect)).insetBy(r + 1, r + 1);
        if (!inner.isNull()) hole = inner;
    }
    blit(cr_, *image, x, y, alpha, hole);
}

// ---- Backings and renderInContext ----

Image::Ptr LayerRenderer::drawBacking(Layer& layer, const Rect& dirty,
                                      const std::function<void(Painter&, const Rect&)>& draw) {
    Rect b = layer.model_.bounds;
    if (b.width() <= 0 || b.height() <= 0) return nullptr;
    double scale = layer.contentsScale();
    // A very large view draws at a lower scale rather than not at all.
    double side = std::max(b.width(), b.height());
    if (side * scale > Image::kMaxPixelSide) scale = Image::kMaxPixelSide / side;
    Image::Ptr& old = layer.contents_;
    Rect part = dirty.isNull() ? b : dirty.intersection(b);
    if (part.isNull() || part.isEmpty()) part = b;
    // The whole pixels of a picture of the bounds at the scale, as an image context takes them.
    auto pixelBox = [scale](const Rect& r) {
        const double x0 = std::floor(r.minX() * scale + 1e-6), y0 = std::floor(r.minY() * scale + 1e-6);
        return Rect(x0, y0, std::ceil(r.maxX() * scale - 1e-6) - x0, std::ceil(r.maxY() * scale - 1e-6) - y0);
    };
    const Rect whole = pixelBox(Rect(Point(), b.size));
    bool same = old && layer.backingSize_ && *layer.backingSize_ == b.size && old->scale() == scale &&
                old->pixelWidth() == whole.width() && old->pixelHeight() == whole.height();
    bool partial = same && !(part == b);
    // A backing of the same size that nothing else holds is drawn again in its own pixels.
    std::vector<uint32_t> reused = same ? Image::releasePixels(old) : std::vector<uint32_t>();
    if (!partial || !reused.empty()) {
        ImageContext ctx(b.size, scale, std::move(reused), partial);
        if (!ctx.isValid()) return nullptr;
        if (partial) {
            // Only the dirty part's whole pixels are cleared and drawn again; the rest stays.
            const Rect box = pixelBox(part.offsetBy(-b.minX(), -b.minY())).intersection(whole);
            cairo_t* cr = ctx.painter().cairoContext();
            clipToDeviceRect(cr, box);
            cairo_save(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        ctx.painter().translate(-b.minX(), -b.minY());
        draw(ctx.painter(), partial ? part : b);
        return ctx.takeImage();
    }
    // Only the dirty part, over a copy of a backing that is held elsewhere too.
    Rect region = part.offsetBy(-b.minX(), -b.minY());
    ImageContext ctx(region, false, scale);
    if (!ctx.isValid()) return old;
    ctx.painter().translate(-b.minX(), -b.minY());
    draw(ctx.painter(), part);
    Image::Ptr patch = ctx.takeImage();
    if (!patch) return old;
    std::vector<uint32_t> px(old->pixels(), old->pixels() + static_cast<size_t>(old->pixelWidth()) * old->pixelHeight());
    int x0 = static_cast<int>(std::lround(ctx.bounds().minX() * scale));
    int y0 = static_cast<int>(std::lround(ctx.bounds().minY() * scale));
    for (int y = 0; y < patch->pixelHeight(); ++y) {
        int ty = y0 + y;
        if (ty < 0 || ty >= old->pixelHeight()) continue;
        for (int x = 0; x < patch->pixelWidth(); ++x) {
            int tx = x0 + x;
            if (tx < 0 || tx >= old->pixelWidth()) continue;
            px[static_cast<size_t>(ty) * old->pixelWidth() + tx] = patch->pixels()[static_cast<size_t>(y) * patch->pixelWidth() + x];
        }
    }
    return Image::fromPixels(old->pixelWidth(), old->pixelHeight(), std::move(px), scale);
}

void LayerRenderer::renderInContext(Layer& root, Painter& painter) {
    // Backings first: the model tree as it stands.
    std::function<void(Layer&)> displayTree = [&](Layer& l) {
        l.displayIfNeeded();
        if (l.mask_) displayTree(*l.mask_);
        for (const auto& sub : l.sublayers_) displayTree(*sub);
    };
    displayTree(root);
    painter.drawWithCairo([&](_cairo* cr) {
        cairo_matrix_t cm;
        cairo_get_matrix(cr, &cm);
        AffineTransform base(cm.xx, cm.yx, cm.xy, cm.yy, cm.x0, cm.y0);
        const LayerState& s = root.model_;
        if (s.hidden) return;
        double x0, y0, x1, y1;
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
        cairo_restore(cr);
        LayerRenderer renderer(cr, false);
        // The layer's own coordinate space: its bounds coordinates are the context's.
        const AffineTransform& m = base;
        if (!invertible(m)) return;
        cairo_save(cr);
        renderer.drawPlaced(root, s, m, Rect(x0, y0, x1 - x0, y1 - y0), Options());
        cairo_restore(cr);
    });
}

}  // namespace platform
