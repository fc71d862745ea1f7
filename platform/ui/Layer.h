#pragma once
// Layer: what the renderer composites (the platform's CALayer). Every view has one; layers can also stand
// alone as sublayers of a view's layer.
//
// Geometry: `bounds` is the layer's own coordinate space (its origin scrolls the content), `position` is
// where the anchor point (a fraction of the bounds size, the centre by default) sits in the superlayer, and
// `transform` turns and scales the layer about the anchor point. `frame` is derived from these.
//
// Look, drawn in this order: the shadow (beneath everything; not when masksToBounds is on), the background
// colour (rounded by cornerRadius on the maskedCorners), the contents image (placed by contentsGravity,
// stretched around contentsCenter) or the drawn backing, a subclass's own content (shapes, gradients), the
// sublayers ordered by zPosition, and the border on top, inside the bounds. masksToBounds clips the contents
// and sublayers to the rounded bounds; `mask` shows the layer only where the mask layer has alpha. Opacity
// below 1 fades the layer and its sublayers as one picture.
//
// Changes show on the next frame. Each change of an animatable value is reported to the action handler
// (unless the current Transaction disables actions), which is where the animation package adds the
// implicit and view-block animations; an attached presentation source then gives the values the renderer
// draws while they run. Without either, changes show at once. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Path.h"
#include "platform/ui/LayerState.h"

namespace platform {

class Animation;
class Layer;
class Painter;
using LayerPtr = std::shared_ptr<Layer>;

// Where the contents image sits in the bounds (the platform's contents gravity and a view's content mode).
enum class ContentsGravity {
    Resize,            // stretched to fill
    ResizeAspect,      // scaled to fit, aspect kept, centred
    ResizeAspectFill,  // scaled to fill, aspect kept, centred (overflow shows unless clipped)
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

// The layer's owner that draws its content: a view. A layer asks it whether it draws at all, so that layers
// of views without drawing keep no backing.
class LayerDelegate {
public:
    virtual ~LayerDelegate() = default;
    virtual bool drawsLayerContent(const Layer& layer) = 0;
    // Draws into the layer's backing, in the layer's bounds coordinates; `dirty` is the part being redrawn.
    virtual void drawLayer(Layer& layer, Painter& painter, const Rect& dirty) = 0;
    // Whether to keep a backing just drawn (a view learns here that its class draws nothing).
    virtual bool keepsBacking(const Layer& layer, const Image& drawn) {
        (void)layer;
        (void)drawn;
        return true;
    }
    // The scale new backings are drawn at when the layer's contentsScale is not set (a view: its screen's).
    virtual double backingScale(const Layer& layer) const = 0;
};

// Supplies the values the renderer draws while animations run. The animation package attaches one to a layer
// that animates; it writes the current values over the model values.
class PresentationSource {
public:
    virtual ~PresentationSource() = default;
    // Moves `state` (the model values) to the presentation values at `time` (the monotonic clock); returns
    // whether anything is still animating, so that the layer is drawn again on the next frame.
    virtual bool applyPresentation(const Layer& layer, LayerState& state, double time) = 0;
};

class Layer : public Object {
public:
    // Told after an animatable value changed (key as the platform names it: "bounds", "position",
    // "opacity", "backgroundColor", "cornerRadius", "transform", "strokeEnd" …), with the values before.
    using ActionHandler = std::function<void(Layer& layer, std::string_view key, const LayerState& before)>;

    Layer();
    ~Layer() override;
    static LayerPtr make() { return std::make_shared<Layer>(); }
    std::string className() const override { return "CALayer"; }

    // ---- Geometry ----
    Rect bounds() const { return model_.bounds; }
    void setBounds(const Rect& bounds);
    Point position() const { return model_.position; }
    void setPosition(Point position);
    Point anchorPoint() const { return model_.anchorPoint; }
    void setAnchorPoint(Point anchor);
    double zPosition() const { return model_.zPosition; }
    void setZPosition(double z);
    const Transform3D& transform() const { return model_.transform; }
    void setTransform(const Transform3D& transform);
    AffineTransform affineTransform() const { return model_.transform.affine(); }
    void setAffineTransform(const AffineTransform& transform);
    Rect frame() const { return model_.frame(); }
    // Sets the position and the bounds size so that the frame becomes `frame` (with the current transform).
    void setFrame(const Rect& frame);

    // ---- Look ----
    bool isHidden() const { return model_.hidden; }
    void setHidden(bool hidden);
    double opacity() const { return model_.opacity; }
    void setOpacity(double opacity);
    bool masksToBounds() const { return model_.masksToBounds; }
    void setMasksToBounds(bool masks);
    const std::optional<Color>& backgroundColor() const { return model_.backgroundColor; }
    void setBackgroundColor(const std::optional<Color>& color);
    double cornerRadius() const { return model_.cornerRadius; }
    void setCornerRadius(double radius);
    uint32_t maskedCorners() const { return model_.maskedCorners; }
    void setMaskedCorners(uint32_t corners);
    double borderWidth() const { return model_.borderWidth; }
    void setBorderWidth(double width);
    const Color& borderColor() const { return model_.borderColor; }
    void setBorderColor(const Color& color);
    const Color& shadowColor() const { return model_.shadowColor; }
    void setShadowColor(const Color& color);
    double shadowOpacity() const { return model_.shadowOpacity; }
    void setShadowOpacity(double opacity);
    Size shadowOffset() const { return model_.shadowOffset; }
    void setShadowOffset(Size offset);
    double shadowRadius() const { return model_.shadowRadius; }
    void setShadowRadius(double radius);
    // The shape that casts the shadow (in bounds coordinates); without one the layer's drawn alpha does.
    const std::optional<Path>& shadowPath() const { return shadowPath_; }
    void setShadowPath(std::optional<Path> path);

    // ---- Contents ----
    const Image::Ptr& contents() const { return contents_; }
    void setContents(Image::Ptr image);
    ContentsGravity contentsGravity() const { return contentsGravity_; }
    void setContentsGravity(ContentsGravity gravity);
    // The stretchable middle of the contents, in unit coordinates of the image ((0, 0, 1, 1): all of it
    // stretches). Outside it the image keeps its size.
    Rect contentsCenter() const { return contentsCenter_; }
    void setContentsCenter(const Rect& center);
    // Pixels per point of drawn backings (and of contents images when placing them by gravity). Layers of
    // views take their screen's scale; a standalone layer draws at 1 until told otherwise.
    double contentsScale() const;
    void setContentsScale(double scale);

    // ---- Mask ----
    const LayerPtr& mask() const { return mask_; }
    void setMask(LayerPtr mask);

    // ---- Retained drawing ----
    // Whether the screen keeps the layer and its sublayers as one picture (at the screen's resolution) and
    // composites that, its shadow and its opacity applied over it: moving, fading or animating the layer then
    // draws nothing of its tree, and any change inside the tree draws the picture again.
    bool shouldRasterize() const { return shouldRasterize_; }
    void setShouldRasterize(bool rasterize);

    // ---- Tree ----
    std::string name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // The superlayer, or null (also for a mask layer).
    Layer* superlayer() const { return superlayer_; }
    const std::vector<LayerPtr>& sublayers() const { return sublayers_; }
    void addSublayer(LayerPtr layer);
    // At an index of the sublayers (past the end: on top).
    void insertSublayerAt(LayerPtr layer, size_t index);
    // Below or above a sibling; on top when the sibling is not a sublayer.
    void insertSublayerBelow(LayerPtr layer, const Layer* sibling);
    void insertSublayerAbove(LayerPtr layer, const Layer* sibling);
    void replaceSublayer(const Layer* old, LayerPtr replacement);
    void removeFromSuperlayer();
    // Whether this layer is `other` or lies inside its tree.
    bool isDescendantOf(const Layer* other) const;
    // The topmost superlayer (this layer when it has none).
    Layer* rootLayer();

    // ---- Drawing ----
    LayerDelegate* delegate() const { return delegate_; }
    void setDelegate(LayerDelegate* delegate);
    void setNeedsDisplay();
    void setNeedsDisplayInRect(const Rect& rect);
    bool needsDisplay() const { return needsDisplay_; }
    bool needsDisplayOnBoundsChange() const { return needsDisplayOnBoundsChange_; }
    void setNeedsDisplayOnBoundsChange(bool redraw) { needsDisplayOnBoundsChange_ = redraw; }
    // Redraws the backing now when it is marked.
    void displayIfNeeded();
    // Redraws the marked part of the backing: through the delegate, or with drawInContext. Layers whose
    // delegate draws nothing and whose class does not draw keep their contents as set.
    virtual void display();
    // Draws the backing of a layer class that draws (in bounds coordinates). Layer's own draws nothing;
    // subclasses that draw override it and need not call it.
    virtual void drawInContext(Painter& painter);

    // Draws the layer and its sublayers into the painter in the layer's own coordinate space (its bounds'
    // origin at the painter's origin; the layer's own position and transform are left out), with the model
    // values. Marked backings are redrawn first.
    void renderInContext(Painter& painter);

    // ---- Key paths ----
    // The transform's components by key path ("transform.scale", "transform.scale.x" … ".z",
    // "transform.rotation" (= ".z"), "transform.rotation.x" … ".z", "transform.translation.x" … ".z").
    // Setting one keeps the others; false for any other key path.
    bool setValueForKeyPath(std::string_view keyPath, double value);
    std::optional<double> valueForKeyPath(std::string_view keyPath) const;

    // ---- Model and presentation ----
    const LayerState& modelState() const { return model_; }
    // The values to draw now: the model, moved by the presentation source when one is attached.
    LayerState presentationState() const;
    const std::shared_ptr<PresentationSource>& presentationSource() const { return presentation_; }
    void setPresentationSource(std::shared_ptr<PresentationSource> source);
    static void setActionHandler(ActionHandler handler);

    // ---- Animations (Layer+Animations.cpp; see Animation.h) ----
    // Adds a copy of the animation under the key; one already under the key is removed first (its delegate
    // hears "not finished"). An empty key adds it under none.
    void addAnimation(const std::shared_ptr<Animation>& animation, const std::string& key);
    void removeAnimationForKey(std::string_view key);
    void removeAllAnimations();
    // The running copy under the key, or null.
    std::shared_ptr<const Animation> animationForKey(std::string_view key) const;
    std::vector<std::string> animationKeys() const;

    // ---- For subclasses and the renderer ----
    // Whether the class draws content of its own straight into the frame (shape and gradient layers).
    virtual bool hasDirectContent() const { return false; }
    // Draws that content in bounds coordinates with the given (presentation) values.
    virtual void drawDirectContent(Painter& painter, const LayerState& state) const;
    // The box (bounds coordinates) that the direct content may cover; the bounds unless a subclass draws
    // beyond them.
    virtual Rect directContentExtent(const LayerState& state) const { return state.bounds; }

    struct RenderCache;
    RenderCache& renderCache() const { return *render_; }

protected:
    // For subclass setters: reports a change of an animatable value (before is the old model) and marks
    // the layer for the next frame.
    void didChange(std::string_view key, const LayerState& before, bool subtree = false);
    // Marks the own look as changed (no animatable value involved).
    void markContentChanged();
    // Whether actions would be reported now (a handler and no transaction that disables them).
    static bool reportsActions();
    LayerState& mutableModel() { return model_; }
    void setBackingContents(Image::Ptr image);

private:
    friend class Renderer;
    friend class LayerRenderer;
    template <class F>
    void change(std::string_view key, bool subtree, F&& apply);
    void markSubtreeChanged();
    void markDirtyUp();
    void attach(LayerPtr layer, size_t index);
    void detachFromSuperlayer();
    bool classDrawsInContext();

    LayerState model_;
    std::optional<Path> shadowPath_;
    Image::Ptr contents_;
    // Set while the contents are a backing drawn for a bounds of that size.
    std::optional<Size> backingSize_;
    ContentsGravity contentsGravity_ = ContentsGravity::Resize;
    Rect contentsCenter_{0, 0, 1, 1};
    std::optional<double> contentsScale_;
    LayerPtr mask_;
    Layer* maskOwner_ = nullptr;
    bool shouldRasterize_ = false;
    std::string name_;
    Layer* superlayer_ = nullptr;
    std::vector<LayerPtr> sublayers_;
    LayerDelegate* delegate_ = nullptr;
    bool needsDisplay_ = false;
    bool needsDisplayOnBoundsChange_ = false;
    Rect dirtyRect_ = Rect::null();
    bool baseDrawInContextRan_ = false;
    std::shared_ptr<PresentationSource> presentation_;
    struct TransformParts {
        double tx = 0, ty = 0, tz = 0, sx = 1, sy = 1, sz = 1, rx = 0, ry = 0, rz = 0;
    };
    std::optional<TransformParts> transformParts_;
    std::unique_ptr<RenderCache> render_;
};

// The transaction that layer changes belong to (the platform's CATransaction): with actions disabled, changes
// are not reported to the action handler, so they show at once even where they would animate. Outside
// begin()/commit() the settings belong to an implicit transaction that ends with the current turn of the main
// run loop.
class Transaction {
public:
    static void begin();
    static void commit();
    static bool disableActions();
    static void setDisableActions(bool disable);
    // Ends every open transaction (tests).
    static void resetForTesting();

    // begin() on construction, commit() on destruction.
    class Scope {
    public:
        explicit Scope(bool disableActions = false);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
};

}  // namespace platform
