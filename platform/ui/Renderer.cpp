#include "platform/ui/Renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/ui/Window.h"
#include "platform/ui/internal/LayerRenderCache.h"
#include "platform/ui/internal/LayerRenderer.h"

namespace platform {
namespace {

using Cache = Layer::RenderCache;

bool invertible(const AffineTransform& t) {
    double det = t.a * t.d - t.b * t.c;
    return det != 0 && std::isfinite(det);
}

Rect outward(const Rect& r) {
    double x0 = std::floor(r.minX()), y0 = std::floor(r.minY());
    return Rect(x0, y0, std::ceil(r.maxX()) - x0, std::ceil(r.maxY()) - y0);
}

// A device box with its edges on the nearest whole pixels, as the layer renderer puts a square clip.
Rect snappedBox(const Rect& r) {
    double x0 = std::floor(r.minX() + 0.5), y0 = std::floor(r.minY() + 0.5);
    double x1 = std::floor(r.maxX() + 0.5), y1 = std::floor(r.maxY() + 0.5);
    return Rect(x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0));
}

// The height (pixels) from which a repainted rectangle is drawn in bands.
constexpr double kBandHeight = 240;
// The fewest rows (pixels) of a band that an opaque layer covering them is cut out for.
constexpr double kCoveredRowsCut = 24;

double area(const Rect& r) { return r.isNull() ? 0 : r.width() * r.height(); }

// Joins overlapping rectangles, and close ones whose union wastes little, into a few.
std::vector<Rect> merged(std::vector<Rect> rects) {
    constexpr size_t kMaxRects = 8;
    if (rects.size() > 64) {
        Rect all = Rect::null();
        for (const auto& r : rects) all = all.unionWith(r);
        return {all};
    }
    bool changed = true;
    while (changed) {
        changed = false;
        for (size_t i = 0; i < rects.size() && !changed; ++i)
            for (size_t j = i + 1; j < rects.size() && !changed; ++j) {
                Rect u = rects[i].unionWith(rects[j]);
                if (rects[i].intersects(rects[j]) || area(u) <= 1.25 * (area(rects[i]) + area(rects[j]))) {
                    rects[i] = u;
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    changed = true;
                }
            }
    }
    while (rects.size() > kMaxRects) {
        size_t bi = 0, bj = 1;
        double best = INFINITY;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                double grow = area(rects[i].unionWith(rects[j])) - area(rects[i]) - area(rects[j]);
                if (grow < best) best = grow, bi = i, bj = j;
            }
        rects[bi] = rects[bi].unionWith(rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    }
    return rects;
}

// Moves the pixels inside a rectangle of the surface by whole pixels; what would come from outside it stays.
void moveSurfacePixels(cairo_surface_t* surface, const Rect& area, int dx, int dy) {
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int x0 = static_cast<int>(area.minX()), y0 = static_cast<int>(area.minY());
    const int x1 = static_cast<int>(area.maxX()), y1 = static_cast<int>(area.maxY());
    // The destination rows and columns that have a source inside the area.
    const int dstX0 = std::max(x0, x0 + dx), dstX1 = std::min(x1, x1 + dx);
    const int dstY0 = std::max(y0, y0 + dy), dstY1 = std::min(y1, y1 + dy);
    if (dstX1 <= dstX0 || dstY1 <= dstY0) return;
    const size_t bytes = static_cast<size_t>(dstX1 - dstX0) * 4;
    auto row = [&](int y) {
        std::memmove(data + static_cast<size_t>(y) * stride + static_cast<size_t>(dstX0) * 4,
                     data + static_cast<size_t>(y - dy) * stride + static_cast<size_t>(dstX0 - dx) * 4, bytes);
    };
    // Rows moving down are copied from the bottom, so that none is read after it was written.
    if (dy > 0)
        for (int y = dstY1 - 1; y >= dstY0; --y) row(y);
    else
        for (int y = dstY0; y < dstY1; ++y) row(y);
    cairo_surface_mark_dirty(surface);
}

RGBA8 unpremultiplied(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 0) return {};
    auto div = [a](uint32_t c) { return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
    return {div((p >> 16) & 0xff), div((p >> 8) & 0xff), div(p & 0xff), static_cast<uint8_t>(a)};
}

}  // namespace

struct Renderer::Impl {
    std::shared_ptr<Screen> screen;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    int width = 0, height = 0;
    bool full = true;
    uint64_t orderVersion = 0;
    std::vector<uint64_t> lastWindows;
    std::vector<Rect> damage;
    std::vector<std::weak_ptr<Object>> animating;
    double now = 0;
    uint64_t frameNumber = 0;
    // What changed since takeChangedRects() last ran; everything until it first does.
    std::vector<Rect> changed;
    bool changedAll = true;

    // A scroll by copy: the pixels inside `area` move by (dx, dy) before the frame is drawn.
    struct Shift {
        Rect area;
        int dx = 0, dy = 0;
    };
    std::vector<Shift> shifts;
    // Set while walking below a layer scrolled by copy: where its old pixels went.
    const Shift* shifting = nullptr;
    // While walking: whether every superlayer draws straight onto the surface (no fading, no mask, upright),
    // and the device box their clipping leaves.
    bool plain = true;
    Rect clipBox = Rect::null();
    // Per shift: the layers drawn above the scroll view, whose areas inside it are drawn again.
    struct Above {
        size_t shift;
        std::vector<Layer*> layers;
    };
    std::vector<Above> above;
    const std::vector<std::shared_ptr<Window>>* windows = nullptr;
    size_t windowIndex = 0;

    AffineTransform screenToDevice() const { return AffineTransform::makeScale(screen->scale(), screen->scale()); }

    void addDamage(const Rect& r) {
        if (!r.isNull() && !r.isEmpty()) damage.push_back(r);
    }
    // Damage where something was last frame: below a scroll by copy, its pixels have moved with the rest.
    void addOldDamage(const Rect& r) {
        addDamage(r);
        if (shifting && !r.isNull()) addDamage(r.offsetBy(shifting->dx, shifting->dy).intersection(shifting->area));
    }

    // Whether a layer scrolled by whole pixels and nothing else about it changed, so that its pixels can move.
    bool scrolledByCopy(Layer& layer, const LayerState& s, const AffineTransform& parent, const AffineTransform& m);
    // The layers drawn after a layer (above it): later sublayers of it and of its superlayers, later windows.
    // Empty with false where that order is not plain.
    bool layersAbove(const Layer& layer, std::vector<Layer*>* out) const;

    static void clearTree(Layer& layer) {
        Cache& c = layer.renderCache();
        c.flags = 0;
        c.drawnValid = false;
        c.ownArea = c.treeArea = c.removedArea = c.bodyArea = Rect::null();
        // What changes below a layer while it is not drawn is not walked: its kept picture goes.
        c.retained.reset();
        for (const auto& sub : layer.sublayers()) clearTree(*sub);
        if (layer.mask()) clearTree(*layer.mask());
    }

    static bool drawsItself(const Layer& layer, const LayerState& s) {
        return (s.backgroundColor && s.backgroundColor->alpha() > 0) || layer.contents() ||
               (s.borderWidth > 0 && s.borderColor.alpha() > 0) || layer.hasDirectContent() ||
               LayerRenderer::castsShadow(s);
    }

    // Brings a layer tree's areas up to date and collects what must be repainted. Returns whether the tree's
    // pixels changed in its superlayer's coordinates.
    bool walk(Layer& layer, const AffineTransform& parent, bool forced);
};

bool Renderer::Impl::walk(Layer& layer, const AffineTransform& parent, bool forced) {
    Cache& c = layer.renderCache();
    if (!forced && c.flags == 0) return false;
    layer.displayIfNeeded();
    const uint8_t ownFlags = c.flags;
    bool subtree = forced || (c.flags & Cache::kSubtree);
    bool content = c.flags & Cache::kContent;
    bool descendants = c.flags & Cache::kDescendants;
    const LayerState* s = &layer.modelState();
    c.animating = false;
    if (layer.presentationSource()) {
        c.presented = layer.modelState();
        bool running = layer.presentationSource()->applyPresentation(layer, c.presented, now);
        c.animating = true;
        s = &c.presented;
        subtree = true;
        if (running) animating.push_back(layer.weak_from_this());
    }
    if (s->hidden || s->opacity <= 0) {
        addOldDamage(c.treeArea);
        bool keep = c.animating;
        clearTree(layer);
        c.animating = keep;
        return ownFlags != 0 || keep;
    }
    AffineTransform m = AffineTransform::concat(s->toSuperlayer(), parent);
    if (!invertible(m)) {
        addOldDamage(c.treeArea);
        bool keep = c.animating;
        clearTree(layer);
        c.animating = keep;
        return ownFlags != 0 || keep;
    }
    // Below a scroll by copy, a layer that only moved with it needs no repainting: its pixels moved.
    bool quiet = shifting && forced && !(c.flags & Cache::kSubtree) && !c.animating;
    bool copied = !forced && !shifting && (c.flags & Cache::kSubtree) && scrolledByCopy(layer, *s, parent, m);
    const Shift* outerShift = shifting;
    if (copied) {
        shifting = &shifts.back();
        quiet = true;
    }
    bool outerPlain = plain;
    Rect outerClip = clipBox;
    plain = plain && s->opacity >= 1 && !layer.mask() && m.b == 0 && m.c == 0 &&
            !(s->masksToBounds && s->hasRoundedCorners());
    if (s->masksToBounds && plain) {
        // A square clip is on whole pixels (as the layer renderer sets it).
        Rect box = snappedBox(m.apply(s->bounds));
        clipBox = clipBox.isNull() ? box : clipBox.intersection(box);
        if (clipBox.isNull()) clipBox = Rect(0, 0, 0, 0);
    }
    Rect oldOwn = c.ownArea, oldTree = c.treeArea;
    Rect children = Rect::null();
    // Whether the tree's pixels changed in the layer's own coordinates: its own look, a sublayer removed, or
    // a change below.
    bool inside = content || !c.removedArea.isNull();
    int layers = 1;
    for (const auto& sub : layer.sublayers()) {
        if (walk(*sub, m, subtree)) inside = true;
        children = children.unionWith(sub->renderCache().treeArea);
        layers += sub->renderCache().treeLayers;
    }
    bool maskChanged = false;
    if (const auto& mask = layer.mask()) {
        maskChanged = subtree || mask->renderCache().flags != 0;
        if (walk(*mask, m, subtree)) inside = true;
    }
    plain = outerPlain;
    clipBox = outerClip;
    addOldDamage(c.removedArea);
    c.removedArea = Rect::null();
    if (copied) shifting = outerShift;

    Rect own = drawsItself(layer, *s) ? LayerRenderer::ownDeviceBox(layer, *s, m) : Rect::null();
    Rect body = own;
    bool shadow = LayerRenderer::castsShadow(*s);
    if (shadow) {
        Rect shape = layer.shadowPath() ? m.apply(layer.shadowPath()->bounds()) : own.unionWith(children);
        if (!shape.isNull()) {
            Size offset = AffineTransform(m.a, m.b, m.c, m.d, 0, 0).apply(s->shadowOffset);
            double margin = LayerRenderer::shadowMargin(*s, m);
            own = own.unionWith(shape.offsetBy(offset.width, offset.height).insetBy(-margin, -margin));
        }
    }
    Rect visibleChildren = children;
    if (s->masksToBounds && !children.isNull()) visibleChildren = children.intersection(m.apply(s->bounds).insetBy(-1, -1));
    Rect tree = own.unionWith(visibleChildren);
    c.bodyArea = body.unionWith(visibleChildren);
    c.treeLayers = layers;
    if (inside) {
        ++c.contentVersion;
        c.changedFrame = frameNumber;
    }

    if ((subtree && !quiet) || maskChanged) {
        addOldDamage(oldTree);
        addDamage(tree);
    } else if (content || (descendants && shadow && LayerRenderer::shadowFollowsTree(layer, *s, m))) {
        addOldDamage(oldOwn);
        addDamage(own);
    }
    if (c.flags || subtree) ++c.treeVersion;
    c.ownArea = own;
    c.treeArea = tree;
    c.flags = 0;
    if (s->masksToBounds) {
        c.drawnValid = true;
        c.drawnState = *s;
        c.drawnParent = parent;
    } else {
        c.drawnValid = false;
    }
    return inside || (ownFlags & Cache::kSubtree) || c.animating;
}

bool Renderer::Impl::scrolledByCopy(Layer& layer, const LayerState& s, const AffineTransform& parent,
                                    const AffineTransform& m) {
    Cache& c = layer.renderCache();
    if (!c.drawnValid || !plain || c.treeArea.isNull() || !(c.drawnParent == parent)) return false;
    // Its own look must not move with it: an opaque square background, nothing drawn over or beside it.
    if (!s.masksToBounds || s.opacity < 1 || layer.mask() || s.hasRoundedCorners() || !s.backgroundColor ||
        s.backgroundColor->alpha() < 1 || s.borderWidth > 0 || layer.contents() || layer.hasDirectContent())
        return false;
    if (m.b != 0 || m.c != 0 || m.a <= 0 || m.d <= 0) return false;
    LayerState before = c.drawnState;
    Point from = before.bounds.origin, to = s.bounds.origin;
    before.bounds.origin = to;
    if (!(before == s) || from == to) return false;
    double fx = (from.x - to.x) * m.a, fy = (from.y - to.y) * m.d;
    int dx = static_cast<int>(std::lround(fx)), dy = static_cast<int>(std::lround(fy));
    if (std::abs(fx - dx) > 1e-6 || std::abs(fy - dy) > 1e-6) return false;
    // The visible part: the layer's clip inside its superlayers' and the surface, all on whole pixels.
    Rect box = snappedBox(m.apply(s.bounds));
    if (!clipBox.isNull()) box = box.intersection(clipBox);
    box = box.intersection(Rect(0, 0, width, height));
    if (box.isNull()) return false;
    double x0 = box.minX(), y0 = box.minY(), x1 = box.maxX(), y1 = box.maxY();
    if (x1 - x0 <= std::abs(dx) || y1 - y0 <= std::abs(dy)) return false;
    Rect area(x0, y0, x1 - x0, y1 - y0);
    std::vector<Layer*> over;
    if (!layersAbove(layer, &over)) return false;

    shifts.push_back({area, dx, dy});
    // What came into view.
    if (dy > 0) addDamage(Rect(x0, y0, area.width(), dy));
    if (dy < 0) addDamage(Rect(x0, y1 + dy, area.width(), -dy));
    if (dx > 0) addDamage(Rect(x0, y0, dx, area.height()));
    if (dx < 0) addDamage(Rect(x1 + dx, y0, -dx, area.height()));
    // What is drawn above it moved with the copy: drawn again where it was (as it is not walked yet, its
    // areas are last frame's) and, after the walk, where it is.
    for (Layer* l : over) {
        Rect a = l->renderCache().treeArea.intersection(area);
        if (a.isNull()) continue;
        addDamage(a);
        addDamage(a.offsetBy(dx, dy).intersection(area));
    }
    above.push_back({shifts.size() - 1, std::move(over)});
    return true;
}

bool Renderer::Impl::layersAbove(const Layer& layer, std::vector<Layer*>* out) const {
    const Layer* child = &layer;
    for (const Layer* l = layer.superlayer(); l; child = l, l = l->superlayer()) {
        const LayerState& s = l->modelState();
        // A border is drawn over the sublayers.
        if (s.borderWidth > 0 && s.borderColor.alpha() > 0) return false;
        const auto& subs = l->sublayers();
        bool after = false;
        for (const auto& sub : subs) {
            if (sub->zPosition() != 0) return false;
            if (after) out->push_back(sub.get());
            if (sub.get() == child) after = true;
        }
    }
    if (!windows) return false;
    for (size_t i = windowIndex + 1; i < windows->size(); ++i) out->push_back(&(*windows)[i]->layer());
    return true;
}

Renderer::Renderer(std::shared_ptr<Screen> screen) : impl_(std::make_unique<Impl>()) {
    impl_->screen = screen ? std::move(screen) : Screen::main();
    Size px = impl_->screen->pixelSize();
    impl_->width = static_cast<int>(std::lround(px.width));
    impl_->height = static_cast<int>(std::lround(px.height));
    impl_->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, impl_->width, impl_->height);
    impl_->cr = cairo_create(impl_->surface);
    cairo_set_source_rgb(impl_->cr, 0, 0, 0);
    cairo_paint(impl_->cr);
    impl_->orderVersion = impl_->screen->orderVersion();
}

Renderer::~Renderer() {
    cairo_destroy(impl_->cr);
    cairo_surface_destroy(impl_->surface);
}

const std::shared_ptr<Screen>& Renderer::screen() const { return impl_->screen; }

void Renderer::resetForTesting() { LayerRenderer::forgetSharedContents(); }

void Renderer::invalidateAll() { impl_->full = true; }

std::vector<Rect> Renderer::takeChangedRects() {
    std::vector<Rect> rects;
    if (impl_->changedAll)
        rects.push_back(Rect(0, 0, impl_->width, impl_->height));
    else
        rects = std::move(impl_->changed);
    impl_->changed.clear();
    impl_->changedAll = false;
    return rects;
}

bool Renderer::needsFrame() const {
    if (impl_->full || impl_->screen->orderVersion() != impl_->orderVersion || !impl_->animating.empty()) return true;
    for (const auto& w : impl_->screen->windows()) {
        if (w->layer().renderCache().flags != 0) return true;
        if (!w->isHidden() && (w->needsLayout() || w->subtreeNeedsLayout_ || w->subtreeNeedsUpdateConstraints_ ||
                               w->needsUpdateConstraints()))
            return true;
    }
    return false;
}

Renderer::FrameStatistics Renderer::renderFrame() {
    assert(RunLoop::isMainThread());
    Impl& d = *impl_;
    auto windows = d.screen->windows();
    for (const auto& w : windows)
        if (!w->isHidden()) w->layoutIfNeeded();

    std::vector<uint64_t> serials;
    for (const auto& w : windows) serials.push_back(w->serial());
    if (d.screen->orderVersion() != d.orderVersion || serials != d.lastWindows) d.full = true;
    d.orderVersion = d.screen->orderVersion();
    d.lastWindows = serials;

    d.damage.clear();
    d.animating.clear();
    d.shifts.clear();
    d.above.clear();
    d.now = Clock::monotonicNow();
    d.frameNumber = LayerRenderer::beginFrame();
    AffineTransform toDevice = d.screenToDevice();
    d.windows = &windows;
    for (size_t i = 0; i < windows.size(); ++i) {
        d.windowIndex = i;
        d.plain = true;
        d.clipBox = Rect::null();
        d.walk(windows[i]->layer(), toDevice, false);
    }
    d.windows = nullptr;

    FrameStatistics stats;
    if (d.full) {
        d.shifts.clear();
    } else {
        // What is above a copied scroll view, where it is now.
        for (const auto& a : d.above)
            for (Layer* l : a.layers) d.addDamage(l->renderCache().treeArea.intersection(d.shifts[a.shift].area));
        for (const auto& shift : d.shifts) {
            moveSurfacePixels(d.surface, shift.area, shift.dx, shift.dy);
            stats.copied.push_back(shift.area);
        }
    }

    Rect screenRect(0, 0, d.width, d.height);
    std::vector<Rect> rects;
    if (d.full) {
        rects.push_back(screenRect);
    } else {
        for (const auto& r : d.damage) {
            Rect c = outward(r).intersection(screenRect);
            if (!c.isNull() && !c.isEmpty()) rects.push_back(c);
        }
        rects = merged(std::move(rects));
    }
    if (d.full) {
        d.changedAll = true;
        d.changed.clear();
    } else if (!d.changedAll) {
        d.changed.insert(d.changed.end(), rects.begin(), rects.end());
        d.changed.insert(d.changed.end(), stats.copied.begin(), stats.copied.end());
        d.changed = merged(std::move(d.changed));
    }
    d.full = false;

    // Tall rectangles are drawn in bands: each finds the opaque layer that covers it (a screen's content below
    // its header covers the bands below it), and leaves out what is under that.
    std::vector<Rect> bands;
    for (const auto& r : rects) {
        const int n = static_cast<int>(std::min(8.0, std::floor(r.height() / kBandHeight)));
        if (n <= 1) {
            bands.push_back(r);
            continue;
        }
        const double step = std::ceil(r.height() / n);
        for (double y = r.minY(); y < r.maxY(); y += step)
            bands.push_back(Rect(r.minX(), y, r.width(), std::min(step, r.maxY() - y)));
    }

    std::vector<Layer*> roots;
    for (const auto& w : windows) roots.push_back(&w->layer());
    cairo_t* cr = d.cr;
    // A band that an opaque layer covers across its width over some of its rows is cut at that layer's
    // edges, so that what lies under it is left out there (a list ending in the middle of a band).
    {
        LayerRenderer finder(cr, true);
        std::vector<Rect> cut;
        for (const auto& r : bands) {
            const Rect rows = finder.coveredRows(roots, toDevice, r);
            if (rows.isNull() || rows.height() < kCoveredRowsCut) {
                cut.push_back(r);
                continue;
            }
            if (rows.minY() > r.minY()) cut.push_back(Rect(r.minX(), r.minY(), r.width(), rows.minY() - r.minY()));
            cut.push_back(Rect(r.minX(), rows.minY(), r.width(), rows.height()));
            if (rows.maxY() < r.maxY()) cut.push_back(Rect(r.minX(), rows.maxY(), r.width(), r.maxY() - rows.maxY()));
        }
        bands = std::move(cut);
    }

    uint64_t blurredBefore = LayerRenderer::shadowsBlurred();
    uint64_t contentsBefore = LayerRenderer::contentsDrawn();
    uint64_t retainedBefore = LayerRenderer::retainedDrawn();
    for (const auto& r : bands) {
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, r.minX(), r.minY(), r.width(), r.height());
        cairo_clip(cr);
        LayerRenderer renderer(cr, true);
        renderer.setSurfaceBox(screenRect);
        // Under an opaque layer that covers all of it, nothing shows: neither the black nor what is drawn first.
        if (!renderer.findCover(roots, toDevice, r)) {
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_paint(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        }
        for (Layer* root : roots) renderer.drawLayer(*root, toDevice, r);
        cairo_restore(cr);
        stats.repaintedPixels += area(r);
        stats.coveredTrees += renderer.coveredTrees();
    }
    cairo_surface_flush(d.surface);
    stats.shadowsBlurred = static_cast<int>(LayerRenderer::shadowsBlurred() - blurredBefore);
    stats.contentsDrawn = static_cast<int>(LayerRenderer::contentsDrawn() - contentsBefore);
    stats.retainedDrawn = static_cast<int>(LayerRenderer::retainedDrawn() - retainedBefore);
    stats.damage = std::move(rects);
    // Running animations are drawn again on the next frame.
    for (const auto& weak : d.animating)
        if (auto layer = std::static_pointer_cast<Layer>(weak.lock())) layer->markSubtreeChanged();
    return stats;
}

int Renderer::pixelWidth() const { return impl_->width; }
int Renderer::pixelHeight() const { return impl_->height; }

const uint32_t* Renderer::pixels() const {
    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(impl_->surface));
}

RGBA8 Renderer::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= impl_->width || y >= impl_->height) return {};
    int stride = cairo_image_surface_get_stride(impl_->surface);
    const unsigned char* data = cairo_image_surface_get_data(impl_->surface);
    return unpremultiplied(reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride)[x]);
}

RGBA8 Renderer::colorAtPoint(Point point) const {
    double s = impl_->screen->scale();
    return pixelAt(static_cast<int>(std::floor(point.x * s)), static_cast<int>(std::floor(point.y * s)));
}

Image::Ptr Renderer::snapshot() const {
    int w = impl_->width, h = impl_->height;
    int stride = cairo_image_surface_get_stride(impl_->surface);
    const unsigned char* data = cairo_image_surface_get_data(impl_->surface);
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        std::memcpy(px.data() + static_cast<size_t>(y) * w, data + static_cast<size_t>(y) * stride,
                    static_cast<size_t>(w) * 4);
    return Image::fromPixels(w, h, std::move(px), impl_->screen->scale());
}

bool Renderer::writePNG(const std::string& path) const {
    auto image = snapshot();
    if (!image) return false;
    auto png = ImageCodec::encodePNG(*image);
    if (!png) return false;
    return writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(png->bytes.data()), png->size()));
}

}  // namespace platform
