#pragma once
// Private to the UI library: drawing layer trees with Cairo, for the screen renderer (which keeps per-layer
// areas and shadows between frames and draws only inside its damaged rectangles) and for renderInContext
// (which draws everything with the model values).
//
// Transforms are absolute: each layer is drawn with the transform from its bounds coordinates to device
// pixels. Edges of axis-aligned, unrounded backgrounds and borders are snapped to whole device pixels, as
// the platform draws layers without edge antialiasing, so hairlines (1 / scale) cover exactly one pixel.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Path.h"
#include "platform/ui/Layer.h"

struct _cairo;

namespace platform {

class Painter;
class ShapeLayer;

class LayerRenderer {
public:
    // With `screen`, culling and shadows use the layers' render caches (kept by the screen renderer).
    LayerRenderer(_cairo* cr, bool screen) : cr_(cr), screen_(screen) {}

    // Draws a layer placed by its superlayer's transform to device pixels, inside `clip` (device pixels).
    void drawLayer(Layer& layer, const AffineTransform& parentToDevice, const Rect& clip);

    // Before drawing the trees of `roots` (back to front) inside `clip`: finds the last layer in drawing order
    // whose opaque fill covers all of `clip`, so that what would be drawn before it is left out. Returns
    // whether one does (then the clip needs no clearing either).
    bool findCover(const std::vector<Layer*>& roots, const AffineTransform& rootToDevice, const Rect& clip);
    // The rows of `clip` that one opaque layer drawn after the last one covering all of it covers across its
    // whole width (whole device pixels), the most of them that any such layer covers; null when none does.
    Rect coveredRows(const std::vector<Layer*>& roots, const AffineTransform& rootToDevice, const Rect& clip);
    // How many layer trees were left out as covered since this renderer was made.
    int coveredTrees() const { return covered_; }
    // How many shadows were blurred, by every renderer of the process.
    static uint64_t shadowsBlurred() { return shadowsBlurred_; }
    // How many stretched, sliced or turned contents have been drawn to be kept on screen.
    static uint64_t contentsDrawn() { return contentsDrawn_; }
    // Forgets the stretched contents kept for layers whose images hold the same pixels.
    static void forgetSharedContents();
    // How many layer trees have been drawn into kept pictures.
    static uint64_t retainedDrawn() { return retainedDrawn_; }
    // Starts a screen frame; returns its number.
    static uint64_t beginFrame() { return ++frame_; }
    // The surface's device box: kept pictures of layer trees are made only with it, and only inside it.
    void setSurfaceBox(const Rect& box) { surfaceBox_ = box; }

    static void renderInContext(Layer& layer, Painter& painter);
    // A backing drawn by `draw` (bounds coordinates): the whole bounds, or only the dirty part over the
    // current backing when that is as large.
    static Image::Ptr drawBacking(Layer& layer, const Rect& dirty,
                                  const std::function<void(Painter&, const Rect&)>& draw);

    // Where a contents image of that natural size sits in the bounds.
    static Rect contentsRect(ContentsGravity gravity, const Rect& bounds, Size imageSize);
    // The rectangle the layer's contents are drawn into (bounds coordinates), or null without contents.
    static Rect contentsFrame(const Layer& layer, const LayerState& state);
    // The outline of the layer's rounded bounds.
    static Path outline(const LayerState& state);
    // Whether the layer casts a shadow as the state stands.
    static bool castsShadow(const LayerState& state) {
        return !state.masksToBounds && state.shadowOpacity > 0 && state.shadowColor.alpha() > 0;
    }
    // How far a shadow of the state reaches past its shape, in device pixels under the transform.
    static double shadowMargin(const LayerState& state, const AffineTransform& toDevice);
    // Whether a layer's shadow on screen is cast by what its tree draws, so that a change below it changes
    // the shadow; not so when a shadow path or the opaque background's outline casts it. Reads the areas the
    // screen renderer has brought up to date for the layer's sublayers.
    static bool shadowFollowsTree(const Layer& layer, const LayerState& state, const AffineTransform& toDevice);
    // The device box a layer's own drawing covers (without its shadow).
    static Rect ownDeviceBox(const Layer& layer, const LayerState& state, const AffineTransform& toDevice);

private:
    struct Options {
        bool withShadow = true;
        bool withOpacity = true;
    };
    void drawPlaced(Layer& layer, const LayerState& state, const AffineTransform& m, const Rect& clip,
                    const Options& options);
    void drawShadow(Layer& layer, const LayerState& state, const AffineTransform& m, double alpha);
    // Whether the layer's tree is drawn from a kept picture: it asks to be, or it is costly and has stayed
    // as it is.
    bool retains(const Layer& layer, const LayerState& state) const;
    // Composites the kept picture of the layer's tree (drawn again when anything in it changed) with the
    // layer's shadow and opacity; false when there is none to draw from.
    bool drawRetained(Layer& layer, const LayerState& state, const AffineTransform& m, const Rect& clip);
    // The rounded bounds as the current path: on whole device pixels when square and upright.
    void addOutline(const LayerState& state, const AffineTransform& m);
    void fillBackground(const LayerState& state, const AffineTransform& m, double alpha);
    void drawBorder(const LayerState& state, const AffineTransform& m, double alpha);
    void drawContents(const Layer& layer, const LayerState& state, const AffineTransform& m, double alpha);
    // On screen, the box (pixels of the image) of a layer's contents that holds all that is not clear.
    const Rect& inkOf(const Layer& layer) const;
    // Whether every sublayer's tree draws only into whole device pixels that a rounded outline (device box
    // `bounds`, its corners `radii` deep) covers fully, so that clipping to it would change nothing.
    bool drawsInsideOutline(const Layer& layer, const AffineTransform& m, const Rect& bounds, Size radii) const;
    // The shape of a mask that cuts like a clip: one path filled with an opaque colour, nothing else.
    const ShapeLayer* clipOfMask(const Layer& mask) const;
    void drawSublayers(Layer& layer, const AffineTransform& m, const Rect& clip);
    const LayerState& stateOf(const Layer& layer) const;
    // A rounded rectangle (bounds coordinates) whose shape is the alpha of a layer's whole tree.
    struct Outline {
        Rect rect;
        double radius = 0;
        uint32_t corners = 0;
        Path path() const;
    };
    // Whether an opaque fill gives the tree's alpha, so that its shadow is that outline's: the layer's own
    // opaque background or contents with everything else inside them, or, for a layer that draws nothing
    // itself, one sublayer's of that kind with the others inside it.
    bool outlineOfTree(const Layer& layer, const LayerState& state, const AffineTransform& m, Outline* outline) const;
    // Whether the layer's own opaque background or contents give its tree's alpha.
    bool ownOutlineOfTree(const Layer& layer, const LayerState& state, const AffineTransform& m,
                          Outline* outline) const;
    // Whether a sublayer's tree stays inside a device rectangle.
    bool treeInside(const Layer& sub, const LayerState& subState, const AffineTransform& m, const Rect& inner) const;
    bool contentsAreOpaque(const Layer& layer, const LayerState& state) const;
    void coverIn(Layer& layer, const AffineTransform& parent, const Rect& clip, const Rect& allowed);
    // Whether a whole-pixel rectangle covers all of `clip`, or (finding rows) its width over some rows.
    bool coversClip(const Rect& whole, const Rect& clip) const;
    std::vector<Layer*> paintOrder(const Layer& layer) const;
    // Whether any sublayer draws something (on screen: has an area this frame).
    bool sublayersDraw(const Layer& layer) const;
    // The layer drawn as it looks (without its shadow and opacity) into a bitmap; `box` is where it sits.
    Image::Ptr silhouette(Layer& layer, const LayerState& state, const AffineTransform& linear, Rect* box,
                          bool snapEdges);

    _cairo* cr_;
    bool screen_;
    // Whether square, upright edges go on whole device pixels.
    bool snap_ = true;
    // The covering layer and its superlayers, while the layers before it are left out.
    Layer* cover_ = nullptr;
    std::vector<const Layer*> coverPath_;
    bool skipping_ = false;
    int covered_ = 0;
    // While finding covered rows: the best found so far.
    bool findingRows_ = false;
    Rect rows_ = Rect::null();
    Rect surfaceBox_ = Rect::null();
    // The layer whose tree this renderer draws into its kept picture.
    const Layer* retaining_ = nullptr;
    static inline uint64_t shadowsBlurred_ = 0;
    static inline uint64_t contentsDrawn_ = 0;
    static inline uint64_t retainedDrawn_ = 0;
    static inline uint64_t frame_ = 0;
};

}  // namespace platform
