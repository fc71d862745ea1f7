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

    AffineTransform screenToDevice() const { return AffineTransform::makeScale(screen->scale(), screen->scale()); }

    void addDamage(const Rect& r) {
        if (!r.isNull() && !r.isEmpty()) damage.push_back(r);
    }

    static void clearTree(Layer& layer) {
        Cache& c = layer.renderCache();
        c.flags = 0;
        c.ownArea = c.treeArea = c.removedArea = Rect::null();
        for (const auto& sub : layer.sublayers()) clearTree(*sub);
        if (layer.mask()) clearTree(*layer.mask());
    }

    static bool drawsItself(const Layer& layer, const LayerState& s) {
        return (s.backgroundColor && s.backgroundColor->alpha() > 0) || layer.contents() ||
               (s.borderWidth > 0 && s.borderColor.alpha() > 0) || layer.hasDirectContent() ||
               LayerRenderer::castsShadow(s);
    }

    // Brings a layer tree's areas up to date and collects what must be repainted.
    void walk(Layer& layer, const AffineTransform& parent, bool forced);
};

void Renderer::Impl::walk(Layer& layer, const AffineTransform& parent, bool forced) {
    Cache& c = layer.renderCache();
    if (!forced && c.flags == 0) return;
    layer.displayIfNeeded();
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
        addDamage(c.treeArea);
        bool keep = c.animating;
        clearTree(layer);
        c.animating = keep;
        return;
    }
    AffineTransform m = AffineTransform::concat(s->toSuperlayer(), parent);
    if (!invertible(m)) {
        addDamage(c.treeArea);
        bool keep = c.animating;
        clearTree(layer);
        c.animating = keep;
        return;
    }
    Rect oldOwn = c.ownArea, oldTree = c.treeArea;
    Rect children = Rect::null();
    for (const auto& sub : layer.sublayers()) {
        walk(*sub, m, subtree);
        children = children.unionWith(sub->renderCache().treeArea);
    }
    bool maskChanged = false;
    if (const auto& mask = layer.mask()) {
        maskChanged = subtree || mask->renderCache().flags != 0;
        walk(*mask, m, subtree);
    }
    addDamage(c.removedArea);
    c.removedArea = Rect::null();

    Rect own = drawsItself(layer, *s) ? LayerRenderer::ownDeviceBox(layer, *s, m) : Rect::null();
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

    if (subtree || maskChanged) {
        addDamage(oldTree);
        addDamage(tree);
    } else if (content || (descendants && shadow && LayerRenderer::shadowFollowsTree(layer, *s, m))) {
        addDamage(oldOwn);
        addDamage(own);
    }
    if (c.flags || subtree) ++c.treeVersion;
    c.ownArea = own;
    c.treeArea = tree;
    c.flags = 0;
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

void Renderer::invalidateAll() { impl_->full = true; }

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
    d.now = Clock::monotonicNow();
    AffineTransform toDevice = d.screenToDevice();
    for (const auto& w : windows) d.walk(w->layer(), toDevice, false);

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
    d.full = false;

    FrameStatistics stats;
    cairo_t* cr = d.cr;
    for (const auto& r : rects) {
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, r.minX(), r.minY(), r.width(), r.height());
        cairo_clip(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        LayerRenderer renderer(cr, true);
        for (const auto& w : windows) renderer.drawLayer(w->layer(), toDevice, r);
        cairo_restore(cr);
        stats.repaintedPixels += area(r);
    }
    cairo_surface_flush(d.surface);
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
