#pragma once
// Private to the UI library: what the screen renderer remembers of each layer between frames, so that a
// frame repaints only what changed.
#include <cstdint>
#include <utility>

#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayerState.h"

namespace platform {

struct Layer::RenderCache {
    enum Flags : uint8_t {
        // The layer's own look changed: repaint where it was and where it is.
        kContent = 1,
        // Its place, visibility or anything that affects its whole tree changed: repaint its tree's old and
        // new area, and recompute the areas of everything below it.
        kSubtree = 2,
        // Something below it changed.
        kDescendants = 4,
    };
    uint8_t flags = kSubtree;

    // Device-pixel boxes from the last frame: what the layer itself covers (shadow included) and what its
    // tree covers. Null when it was not drawn.
    Rect ownArea = Rect::null();
    Rect treeArea = Rect::null();
    // Areas of sublayers removed since the last frame.
    Rect removedArea = Rect::null();

    // Whether `presented` holds the values to draw this frame (a presentation source is attached).
    bool animating = false;
    LayerState presented;

    // The blurred shadow, kept until its shape or look changes.
    struct ShadowKey {
        int kind = 0;
        double a = 0, b = 0, c = 0, d = 0;  // the linear part of the device transform
        Rect shape;
        double cornerRadius = 0;
        uint32_t corners = 0;
        double radius = 0;
        uint64_t pathVersion = 0;
        uint64_t treeVersion = 0;
        RGBA8 color;
        double opacity = 0;
        Size offset;
        bool operator==(const ShadowKey&) const = default;
    };
    ShadowKey shadowKey;
    Image::Ptr shadowImage;
    // Where the shadow image's top-left pixel goes, relative to the device position of bounds (0, 0).
    Point shadowOrigin;
    // For a shadow cast by the tree: the reduced silhouette it was blurred from and where that sits, so that
    // a change below that leaves the silhouette as it was blurs nothing.
    Image::Ptr shadowSilhouette;
    Rect shadowSilhouetteBox = Rect::null();
    // Stretched, sliced or turned contents as last drawn on screen (upright, from a whole pixel), with what
    // they were drawn from: kept while the image, its centre, the size and the scale stay.
    struct DrawnContentsKey {
        Rect center;
        Size size;
        double scale = 0;
        bool operator==(const DrawnContentsKey&) const = default;
    };
    Image::Ptr drawnContents;
    std::weak_ptr<const Image> drawnContentsOf;
    DrawnContentsKey drawnContentsKey;
    // The rows of that picture whose every pixel is opaque: [first, second).
    std::pair<int, int> drawnOpaqueRows;
    // Plain contents shown at another size (upright): the smoothed samples for every device pixel they touch,
    // kept while the image, the size on screen and where it falls between pixels stay, and copied from a
    // whole pixel (`scaledContentsOrigin`, device pixels).
    struct ScaledContentsKey {
        Size size;
        Point phase;
        bool operator==(const ScaledContentsKey&) const = default;
    };
    // Made only when the same image and key are drawn in a later frame than they were first seen in: a
    // picture shown once (a screen's first frame) is smoothed straight onto the screen.
    Image::Ptr scaledContents;
    std::weak_ptr<const Image> scaledContentsOf;
    ScaledContentsKey scaledContentsKey;
    uint64_t scaledSeenFrame = 0;
    // The box (pixels) of the contents image the pointer names that holds every pixel not fully clear; null
    // when all are. Copied pixel for pixel onto the screen, the clear rest would change nothing.
    // Found only when the image is drawn in a later frame than its first: a picture shown once (a screen's
    // first frame) is not searched.
    std::weak_ptr<const Image> inkOf;
    Rect ink = Rect::null();
    uint64_t inkSeenFrame = 0;
    // Whether the contents image (the one the pointer names) is opaque in every pixel.
    std::weak_ptr<const Image> opaqueContentsOf;
    bool contentsOpaque = false;

    // For a clipping layer, what it was drawn with last frame (its state and its superlayer's transform to
    // device pixels), to tell a scroll (only the bounds origin moved) from other changes.
    bool drawnValid = false;
    LayerState drawnState;
    AffineTransform drawnParent;

    // Bumped whenever anything in the layer's tree changes its pixels (for shadows cast by the tree).
    uint64_t treeVersion = 0;
    uint64_t shadowPathVersion = 0;

    // Retained drawing. `contentVersion` is bumped whenever the tree's pixels change in the layer's own
    // coordinates (its own look or anything below it; not its placement, opacity or shadow), in the frame
    // `changedFrame`. `bodyArea` is the device box of the tree without the layer's own shadow, `treeLayers`
    // how many layers the tree holds (itself included).
    uint64_t contentVersion = 0;
    uint64_t changedFrame = 0;
    // Before this frame the renderer keeps no picture of the tree on its own (it moved between pixels).
    uint64_t unsettledUntil = 0;
    Rect bodyArea = Rect::null();
    int treeLayers = 1;
    // The tree as last drawn into a kept picture, with what it was drawn with: the device transform's linear
    // part and the fraction of a pixel its translation had, the layer's look and the content version.
    // `retainedBox` is where the picture sits, relative to the whole pixels of the translation.
    struct RetainedKey {
        double a = 0, b = 0, c = 0, d = 0;
        double fx = 0, fy = 0;
        LayerState look;
        uint64_t version = 0;
    };
    RetainedKey retainedKey;
    Image::Ptr retained;
    Rect retainedBox = Rect::null();
    // The rows of that picture whose every pixel is opaque: [first, second).
    std::pair<int, int> retainedOpaqueRows;
};

}  // namespace platform
