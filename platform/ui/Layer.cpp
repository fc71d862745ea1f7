/*
 * Holds the layer tree: the model values, the sublayer and mask links, the backing image and the
 * transactions that silence actions. Most setters go through change(), which compares the state
 * before and after, flags the layer and its ancestors for the renderer, then reports to the action
 * handler. Parents own their sublayers and masks by shared pointers, while the links back up are
 * raw and must be cleared whenever a link is cut. Drawing is deferred: setNeedsDisplay collects a
 * dirty area and displayIfNeeded later makes the backing. Changes to the model and tree belong on
 * the main thread.
 */
#include "platform/ui/Layer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <typeindex>
#include <unordered_map>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/ImageContext.h"
#include "platform/graphics/Painter.h"
#include "platform/ui/internal/LayerRenderCache.h"
#include "platform/ui/internal/LayerRenderer.h"

namespace platform {
namespace {

// One handler serves all layers; kept in a function so that it exists before its first use.
Layer::ActionHandler& actionHandler() {
    static Layer::ActionHandler handler;
    return handler;
}

// Whether layers of a class draw in drawInContext, learnt from the first instance that displays.
std::unordered_map<std::type_index, bool>& drawingClasses() {
    static std::unordered_map<std::type_index, bool> classes;
    return classes;
}

}  // namespace

// ---- LayerState ----

AffineTransform LayerState::toSuperlayer() const {
    // Bounds of 100 by 50 at the origin with anchor (0.5, 0.5) give the anchor point (50, 25). It
    // is moved to zero, transformed there, then moved to the position: at (200, 100) without a
    // transform the frame is (150, 75, 100, 50).
    double ax = bounds.origin.x + anchorPoint.x * bounds.size.width;
    double ay = bounds.origin.y + anchorPoint.y * bounds.size.height;
    AffineTransform t = AffineTransform::makeTranslation(-ax, -ay);
    if (!transform.isIdentity()) t = AffineTransform::concat(t, transform.affine());
    return AffineTransform::concat(t, AffineTransform::makeTranslation(position.x, position.y));
}

Rect LayerState::frame() const { return toSuperlayer().apply(bounds); }

// ---- Layer ----

Layer::Layer() : render_(std::make_unique<RenderCache>()) {}

// Sublayers and the mask may outlive this layer through other references, so their raw links back
// are cleared.
Layer::~Layer() {
    for (auto& sub : sublayers_) sub->superlayer_ = nullptr;
    if (mask_) mask_->maskOwner_ = nullptr;
}

bool Layer::reportsActions() { return actionHandler() && !Transaction::disableActions(); }

void Layer::setActionHandler(ActionHandler handler) { actionHandler() = std::move(handler); }

// Stops at the first ancestor already flagged, because those above it were flagged along with it.
// Whoever clears the flag must keep that true, or a change further down goes unnoticed. A mask has
// no superlayer and climbs through its owner.
void Layer::markDirtyUp() {
    Layer* p = superlayer_ ? superlayer_ : maskOwner_;
    while (p && !(p->render_->flags & RenderCache::kDescendants)) {
        p->render_->flags |= RenderCache::kDescendants;
        p = p->superlayer_ ? p->superlayer_ : p->maskOwner_;
    }
}

void Layer::markContentChanged() {
    render_->flags |= RenderCache::kContent;
    markDirtyUp();
}

void Layer::markSubtreeChanged() {
    render_->flags |= RenderCache::kSubtree;
    markDirtyUp();
}

// The flags are set before the handler runs, so the change is recorded whatever the handler does.
// The handler gets the old state and can read the new one from the layer.
void Layer::didChange(std::string_view key, const LayerState& before, bool subtree) {
    if (subtree)
        markSubtreeChanged();
    else
        markContentChanged();
    if (reportsActions()) actionHandler()(*this, key, before);
}

// Applies the edit and compares whole states, so setting an equal value neither repaints nor
// reports an action. Clamping inside the edit counts too: a radius of -3 on a layer with radius 0
// changes nothing.
template <class F>
void Layer::change(std::string_view key, bool subtree, F&& apply) {
    assert(RunLoop::isMainThread());
    LayerState before = model_;
    apply(model_);
    if (before == model_) return;
    didChange(key, before, subtree);
}

void Layer::setBounds(const Rect& bounds) {
    // Read before the change, as the redraw depends on the size alone: moving the bounds origin,
    // as scrolling does, does not redraw the backing.
    Size oldSize = model_.bounds.size;
    change("bounds", true, [&](LayerState& s) { s.bounds = bounds; });
    if (needsDisplayOnBoundsChange_ && !(oldSize == bounds.size)) setNeedsDisplay();
}

void Layer::setPosition(Point position) {
    change("position", true, [&](LayerState& s) { s.position = position; });
}

void Layer::setAnchorPoint(Point anchor) {
    change("anchorPoint", true, [&](LayerState& s) { s.anchorPoint = anchor; });
}

void Layer::setZPosition(double z) {
    change("zPosition", true, [&](LayerState& s) { s.zPosition = z; });
}

void Layer::setTransform(const Transform3D& transform) {
    // Parts remembered from key paths no longer describe the new matrix, so they are dropped and
    // read out of it when next asked for.
    transformParts_.reset();
    change("transform", true, [&](LayerState& s) { s.transform = transform; });
}

void Layer::setAffineTransform(const AffineTransform& transform) { setTransform(Transform3D::makeAffine(transform)); }

void Layer::setFrame(const Rect& frame) {
    Rect f = frame.standardized();
    Rect b = model_.bounds;
    b.size = f.size;
    // The frame's size is the bounds size under an identity transform; with a transform the size applies
    // before it and the frame's centre stays where asked.
    setBounds(b);
    // With the default-style centre anchor (0.5, 0.5) and no transform, a frame of (10, 20, 100,
    // 50) gives the position (60, 45). The bounds change first, so a handler hears of bounds
    // before position.
    Point anchorOffset(model_.anchorPoint.x * f.width(), model_.anchorPoint.y * f.height());
    if (model_.transform.isIdentity())
        setPosition({f.minX() + anchorOffset.x, f.minY() + anchorOffset.y});
    else
        setPosition({f.midX() + (model_.anchorPoint.x - 0.5) * f.width(),
                     f.midY() + (model_.anchorPoint.y - 0.5) * f.height()});
}

void Layer::setHidden(bool hidden) {
    change("hidden", true, [&](LayerState& s) { s.hidden = hidden; });
}

void Layer::setOpacity(double opacity) {
    // NaN is handled apart because clamp would let it through; here it means opaque, in
    // setShadowOpacity no shadow.
    double v = std::isnan(opacity) ? 1.0 : std::clamp(opacity, 0.0, 1.0);
    change("opacity", true, [&](LayerState& s) { s.opacity = v; });
}

void Layer::setMasksToBounds(bool masks) {
    change("masksToBounds", true, [&](LayerState& s) { s.masksToBounds = masks; });
}

void Layer::setBackgroundColor(const std::optional<Color>& color) {
    change("backgroundColor", false, [&](LayerState& s) { s.backgroundColor = color; });
}

void Layer::setCornerRadius(double radius) {
    change("cornerRadius", false, [&](LayerState& s) { s.cornerRadius = std::max(0.0, radius); });
}

void Layer::setMaskedCorners(uint32_t corners) {
    // Bits outside the known corners are dropped, so they cannot make two equal settings compare
    // as different.
    change("maskedCorners", false, [&](LayerState& s) { s.maskedCorners = corners & kLayerAllCorners; });
}

void Layer::setBorderWidth(double width) {
    change("borderWidth", false, [&](LayerState& s) { s.borderWidth = std::max(0.0, width); });
}

void Layer::setBorderColor(const Color& color) {
    change("borderColor", false, [&](LayerState& s) { s.borderColor = color; });
}

void Layer::setShadowColor(const Color& color) {
    change("shadowColor", false, [&](LayerState& s) { s.shadowColor = color; });
}

void Layer::setShadowOpacity(double opacity) {
    double v = std::isnan(opacity) ? 0.0 : std::clamp(opacity, 0.0, 1.0);
    change("shadowOpacity", false, [&](LayerState& s) { s.shadowOpacity = v; });
}

void Layer::setShadowOffset(Size offset) {
    change("shadowOffset", false, [&](LayerState& s) { s.shadowOffset = offset; });
}

void Layer::setShadowRadius(double radius) {
    change("shadowRadius", false, [&](LayerState& s) { s.shadowRadius = std::max(0.0, radius); });
}

void Layer::setShadowPath(std::optional<Path> path) {
    shadowPath_ = std::move(path);
    // The path is not part of LayerState, so change() cannot compare it: the version goes up and
    // the content is marked on each call, even for an equal path.
    ++render_->shadowPathVersion;
    markContentChanged();
}

void Layer::setContents(Image::Ptr image) {
    if (image == contents_) return;
    contents_ = std::move(image);
    // backingSize_ belongs to images made by display(); an image set from outside has none.
    backingSize_.reset();
    markContentChanged();
}

// Unlike setContents it does not return early for the same image, and it notes the bounds size the
// image was drawn for.
void Layer::setBackingContents(Image::Ptr image) {
    contents_ = std::move(image);
    if (contents_)
        backingSize_ = model_.bounds.size;
    else
        backingSize_.reset();
    markContentChanged();
}

void Layer::setContentsGravity(ContentsGravity gravity) {
    if (gravity == contentsGravity_) return;
    contentsGravity_ = gravity;
    markContentChanged();
}

void Layer::setContentsCenter(const Rect& center) {
    if (center == contentsCenter_) return;
    contentsCenter_ = center;
    markContentChanged();
}

// A scale set explicitly wins, then the delegate's, then 1.
double Layer::contentsScale() const {
    if (contentsScale_) return *contentsScale_;
    return delegate_ ? delegate_->backingScale(*this) : 1.0;
}

void Layer::setContentsScale(double scale) {
    // The negated comparison turns away NaN along with zero and negative scales; infinity needs
    // the second test.
    if (!(scale > 0) || !std::isfinite(scale)) return;
    if (contentsScale_ && *contentsScale_ == scale) return;
    contentsScale_ = scale;
    setNeedsDisplay();
}

void Layer::setMask(LayerPtr mask) {
    if (mask == mask_) return;
    if (mask_) mask_->maskOwner_ = nullptr;
    if (mask) {
        // A layer is either a sublayer or a mask, never both, so it leaves its old place first.
        // The former owner must let go before maskOwner_ is set, since its setMask(nullptr) clears
        // that very field.
        mask->removeFromSuperlayer();
        if (mask->maskOwner_) mask->maskOwner_->setMask(nullptr);
        mask->maskOwner_ = this;
        mask->markSubtreeChanged();
    }
    mask_ = std::move(mask);
    markSubtreeChanged();
}

void Layer::setShouldRasterize(bool rasterize) {
    if (rasterize == shouldRasterize_) return;
    shouldRasterize_ = rasterize;
    markSubtreeChanged();
}

// ---- Tree ----

void Layer::detachFromSuperlayer() {
    Layer* parent = superlayer_;
    if (!parent) return;
    auto& subs = parent->sublayers_;
    auto it = std::find_if(subs.begin(), subs.end(), [this](const LayerPtr& p) { return p.get() == this; });
    // The parent takes over the area this layer's tree covered, and the layer forgets it, so that
    // its old place is not counted again under a new parent.
    parent->render_->removedArea = parent->render_->removedArea.unionWith(render_->treeArea);
    render_->treeArea = Rect::null();
    render_->ownArea = Rect::null();
    // Cleared before the erase, after which this layer may be gone; from there on only the local
    // parent is used.
    superlayer_ = nullptr;
    if (it != subs.end()) subs.erase(it);  // may drop the last reference to this layer
    // The parent is walked on the next frame, which repaints the area the layer left.
    parent->render_->flags |= RenderCache::kDescendants;
    parent->markDirtyUp();
}

void Layer::attach(LayerPtr layer, size_t index) {
    assert(RunLoop::isMainThread());
    // Refuses null, the layer itself and its own ancestors, which would close the tree into a
    // loop.
    if (!layer || layer.get() == this || isDescendantOf(layer.get())) return;
    LayerPtr keep = layer;
    if (layer->maskOwner_) layer->maskOwner_->setMask(nullptr);
    if (layer->superlayer_ == this) {
        auto it = std::find(sublayers_.begin(), sublayers_.end(), layer);
        size_t at = static_cast<size_t>(it - sublayers_.begin());
        sublayers_.erase(it);
        // The index was counted with the layer still in the list. Moving A above B in [A, B, C]
        // asks for 2; without A the list is [B, C], so 1 is right and gives [B, A, C].
        if (index > at) --index;
    } else {
        layer->detachFromSuperlayer();
    }
    // An index past the end appends.
    index = std::min(index, sublayers_.size());
    sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), layer);
    layer->superlayer_ = this;
    layer->markSubtreeChanged();
}

void Layer::addSublayer(LayerPtr layer) { attach(std::move(layer), sublayers_.size()); }

void Layer::insertSublayerAt(LayerPtr layer, size_t index) { attach(std::move(layer), index); }

// A null or unknown sibling puts the layer at the end, on top, as in insertSublayerAbove.
void Layer::insertSublayerBelow(LayerPtr layer, const Layer* sibling) {
    auto it = std::find_if(sublayers_.begin(), sublayers_.end(), [&](const LayerPtr& p) { return p.get() == sibling; });
    attach(std::move(layer), sibling && it != sublayers_.end() ? static_cast<size_t>(it - sublayers_.begin())
                                                                : sublayers_.size());
}

void Layer::insertSublayerAbove(LayerPtr layer, const Layer* sibling) {
    auto it = std::find_if(sublayers_.begin(), sublayers_.end(), [&](const LayerPtr& p) { return p.get() == sibling; });
    attach(std::move(layer), sibling && it != sublayers_.end() ? static_cast<size_t>(it - sublayers_.begin()) + 1
                                                                : sublayers_.size());
}

void Layer::replaceSublayer(const Layer* old, LayerPtr replacement) {
    auto it = std::find_if(sublayers_.begin(), sublayers_.end(), [&](const LayerPtr& p) { return p.get() == old; });
    if (it == sublayers_.end() || !replacement) return;
    LayerPtr keep = *it;
    // Taken before the removal. Replacing C by A in [A, B, C] keeps index 2; with C gone, attach
    // lowers it to 1 for A's own move, giving [B, A].
    size_t index = static_cast<size_t>(it - sublayers_.begin());
    keep->removeFromSuperlayer();
    attach(std::move(replacement), index);
}

void Layer::removeFromSuperlayer() {
    assert(RunLoop::isMainThread());
    if (!superlayer_) return;
    // Null when no shared pointer owns the layer; then there is no last reference to lose here.
    auto keep = weak_from_this().lock();  // the superlayer may hold the last reference
    detachFromSuperlayer();
}

// A layer counts as its own descendant, which attach relies on to refuse a cycle. Masks are not
// followed to their owners.
bool Layer::isDescendantOf(const Layer* other) const {
    for (const Layer* l = this; l; l = l->superlayer_)
        if (l == other) return true;
    return false;
}

Layer* Layer::rootLayer() {
    Layer* l = this;
    while (l->superlayer_) l = l->superlayer_;
    return l;
}

// ---- Drawing ----

void Layer::setDelegate(LayerDelegate* delegate) { delegate_ = delegate; }

void Layer::setNeedsDisplay() { setNeedsDisplayInRect(model_.bounds); }

// Areas add up until the next display: two small rectangles become the one rectangle around both.
void Layer::setNeedsDisplayInRect(const Rect& rect) {
    needsDisplay_ = true;
    dirtyRect_ = dirtyRect_.unionWith(rect);
    markContentChanged();
}

void Layer::displayIfNeeded() {
    if (needsDisplay_) display();
}

// The answer is kept by the object's dynamic class, so the probe runs once for a class and its
// override must be ready for a zero-sized painter. An override that never calls Layer's
// drawInContext counts as drawing.
bool Layer::classDrawsInContext() {
    auto& classes = drawingClasses();
    auto it = classes.find(std::type_index(typeid(*this)));
    if (it != classes.end()) return it->second;
    // Probe the class once with a painter that draws nowhere: Layer's own drawInContext marks that it ran.
    ImageContext nowhere(Size(0, 0), false, 1);
    baseDrawInContextRan_ = false;
    drawInContext(nowhere.painter());
    bool draws = !baseDrawInContextRan_;
    classes[std::type_index(typeid(*this))] = draws;
    return draws;
}

void Layer::drawInContext(Painter&) { baseDrawInContextRan_ = true; }

void Layer::display() {
    // The dirty state is taken and cleared before any drawing, so a setNeedsDisplay made while
    // drawing survives for the next display.
    Rect dirty = dirtyRect_;
    needsDisplay_ = false;
    dirtyRect_ = Rect::null();
    bool viaDelegate = delegate_ && delegate_->drawsLayerContent(*this);
    // A delegate that does not draw ends it here, whatever the class overrides; without a delegate
    // the class must draw for itself. The contents stay as they were.
    if (!viaDelegate && (delegate_ || !classDrawsInContext())) return;
    Image::Ptr image = LayerRenderer::drawBacking(*this, dirty, [&](Painter& p, const Rect& part) {
        if (viaDelegate)
            delegate_->drawLayer(*this, p, part);
        else
            drawInContext(p);
    });
    // When the delegate declines to keep the image, it is not stored as the contents.
    if (viaDelegate && image && !delegate_->keepsBacking(*this, *image)) {
        // A backing drawn again in the old one's pixels has taken them.
        if (!contents_ && backingSize_) setBackingContents(nullptr);
        return;
    }
    setBackingContents(std::move(image));
}

void Layer::drawDirectContent(Painter&, const LayerState&) const {}

void Layer::renderInContext(Painter& painter) { LayerRenderer::renderInContext(*this, painter); }

// ---- Key paths ----

namespace {

struct KeyPathPart {
    std::string_view key;
    int component;  // 0 tx 1 ty 2 tz 3 sx 4 sy 5 sz 6 rx 7 ry 8 rz; 9 uniform scale
};

// The numbers index the arrays in valueForKeyPath and setValueForKeyPath, so the three orders must
// agree. Plain rotation is the one about z, and 9 has no field of its own.
constexpr KeyPathPart kTransformKeys[] = {
    {"transform.translation.x", 0}, {"transform.translation.y", 1}, {"transform.translation.z", 2},
    {"transform.scale.x", 3},       {"transform.scale.y", 4},       {"transform.scale.z", 5},
    {"transform.rotation.x", 6},    {"transform.rotation.y", 7},    {"transform.rotation.z", 8},
    {"transform.rotation", 8},      {"transform.scale", 9},
};

int transformComponent(std::string_view keyPath) {
    for (const auto& k : kTransformKeys)
        if (k.key == keyPath) return k.component;
    return -1;
}

}  // namespace

// Gives nothing for a key path outside the table. Remembered parts come before the matrix, which
// cannot tell all of them apart: a z rotation set to 6.28 reads back as 6.28, where the matrix
// would say nearly 0.
std::optional<double> Layer::valueForKeyPath(std::string_view keyPath) const {
    int c = transformComponent(keyPath);
    if (c < 0) return std::nullopt;
    TransformParts p;
    if (transformParts_) {
        p = *transformParts_;
    } else {
        // Read the parts out of the matrix: translation, then a rotation about z and the scales of x and y.
        const Transform3D& t = model_.transform;
        p.tx = t.m41;
        p.ty = t.m42;
        p.tz = t.m43;
        // A scale of 2 turned by 90 degrees has m11 = 0 and m12 = 2, which gives sx = 2 and rz =
        // pi/2.
        p.sx = std::hypot(t.m11, t.m12);
        p.sy = std::hypot(t.m21, t.m22);
        p.sz = std::hypot(t.m33, std::hypot(t.m31, t.m32));
        p.rz = std::atan2(t.m12, t.m11);
        // A negative determinant means the content is mirrored, and the sign goes to y. A flip in
        // x (m11 = -1, m22 = 1) reads as rz = pi with sy = -1, which builds the same matrix.
        if (t.m11 * t.m22 - t.m12 * t.m21 < 0) p.sy = -p.sy;
    }
    const double values[] = {p.tx, p.ty, p.tz, p.sx, p.sy, p.sz, p.rx, p.ry, p.rz, (p.sx + p.sy + p.sz) / 3};
    return values[c];
}

bool Layer::setValueForKeyPath(std::string_view keyPath, double value) {
    int c = transformComponent(keyPath);
    if (c < 0) return false;
    TransformParts p;
    if (transformParts_) {
        p = *transformParts_;
    } else {
        // With nothing remembered these calls read the matrix, and the names are all in the table,
        // so each result can be dereferenced. Tilts about x and y are not recovered.
        p.tx = *valueForKeyPath("transform.translation.x");
        p.ty = *valueForKeyPath("transform.translation.y");
        p.tz = *valueForKeyPath("transform.translation.z");
        p.sx = *valueForKeyPath("transform.scale.x");
        p.sy = *valueForKeyPath("transform.scale.y");
        p.sz = *valueForKeyPath("transform.scale.z");
        p.rz = *valueForKeyPath("transform.rotation.z");
    }
    double* fields[] = {&p.tx, &p.ty, &p.tz, &p.sx, &p.sy, &p.sz, &p.rx, &p.ry, &p.rz};
    // Uniform scale writes all three factors, and reading it back gives their mean: factors 1, 2
    // and 3 read as 2.
    if (c == 9)
        p.sx = p.sy = p.sz = value;
    else
        *fields[c] = value;
    // Scale, then the rotations about x, y and z, then the translation.
    Transform3D t = Transform3D::makeScale(p.sx, p.sy, p.sz);
    if (p.rx != 0) t = Transform3D::concat(t, Transform3D::makeRotation(p.rx, 1, 0, 0));
    if (p.ry != 0) t = Transform3D::concat(t, Transform3D::makeRotation(p.ry, 0, 1, 0));
    if (p.rz != 0) t = Transform3D::concat(t, Transform3D::makeRotation(p.rz, 0, 0, 1));
    t = Transform3D::concat(t, Transform3D::makeTranslation(p.tx, p.ty, p.tz));
    // Calls change() directly, because setTransform would forget the parts. They are stored
    // afterwards even if the matrix came out the same, so the next key path builds on them.
    change("transform", true, [&](LayerState& s) { s.transform = t; });
    transformParts_ = p;
    return true;
}

// ---- Presentation ----

LayerState Layer::presentationState() const {
    // A copy of the model that the presentation source may alter for the current time; the model
    // itself is untouched, and without a source the copy is returned as it is.
    LayerState s = model_;
    if (presentation_) presentation_->applyPresentation(*this, s, Clock::monotonicNow());
    return s;
}

void Layer::setPresentationSource(std::shared_ptr<PresentationSource> source) {
    presentation_ = std::move(source);
    markSubtreeChanged();
}

// ---- Transaction ----

namespace {

// Outside TransactionState: a nested class with member initializers is not yet default-constructible
// where the enclosing class declares its std::optional, and clang holds to that.
struct TransactionFrame {
    bool disableActions = false;
};

// Explicit frames form a stack whose last entry rules. The implicit frame counts only while that
// stack is empty.
struct TransactionState {
    using Frame = TransactionFrame;
    std::vector<Frame> explicitFrames;
    std::optional<Frame> implicitFrame;
};

TransactionState& transactions() {
    static TransactionState state;
    return state;
}

TransactionState::Frame& currentFrame() {
    auto& t = transactions();
    if (!t.explicitFrames.empty()) return t.explicitFrames.back();
    // Later settings in the same turn find this frame and enqueue no further reset.
    if (!t.implicitFrame) {
        t.implicitFrame.emplace();
        // The implicit transaction ends with this turn of the main loop.
        RunLoop::main().enqueue([] { transactions().implicitFrame.reset(); });
    }
    return *t.implicitFrame;
}

}  // namespace

void Transaction::begin() {
    auto& t = transactions();
    // A nested transaction starts with the settings of the one around it.
    TransactionState::Frame f;
    if (!t.explicitFrames.empty())
        f = t.explicitFrames.back();
    else if (t.implicitFrame)
        f = *t.implicitFrame;
    t.explicitFrames.push_back(f);
}

void Transaction::commit() {
    auto& t = transactions();
    // A commit without a matching begin does nothing.
    if (!t.explicitFrames.empty()) t.explicitFrames.pop_back();
}

bool Transaction::disableActions() {
    auto& t = transactions();
    if (!t.explicitFrames.empty()) return t.explicitFrames.back().disableActions;
    // Only reads: unlike currentFrame it never creates the implicit frame. With no frame at all,
    // actions are on.
    return t.implicitFrame && t.implicitFrame->disableActions;
}

void Transaction::setDisableActions(bool disable) { currentFrame().disableActions = disable; }

void Transaction::resetForTesting() {
    auto& t = transactions();
    t.explicitFrames.clear();
    t.implicitFrame.reset();
}

Transaction::Scope::Scope(bool disableActions) {
    Transaction::begin();
    // Passing false leaves the inherited setting alone, so a scope inside a disabled transaction
    // stays disabled.
    if (disableActions) Transaction::setDisableActions(true);
}

Transaction::Scope::~Scope() { Transaction::commit(); }

}  // namespace platform
