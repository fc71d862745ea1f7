#pragma once
// Renderer: composites the layer trees of a screen's windows, back to front, into one ARGB32 surface of the
// screen's pixel size.
//
// A frame first lays out every visible window and redraws the marked backings, then repaints only what
// changed since the last frame: the old and new areas of each changed layer (its own look, or its whole tree
// when it moved, faded, clipped or changed order), the areas of removed layers, and everything when the
// windows or their order change. Where nothing is on screen the surface is black. Main thread only.
//
// Inside each repainted rectangle, what lies below the last opaque layer that covers all of it is not drawn.
// A scroll view with an opaque background whose bounds origin alone moved by whole pixels has its rendered
// pixels moved; then only the strip that came into view and what changed inside it are drawn.
//
// A layer tree is kept as one picture and composited, until anything inside it changes, where its layer asks
// for it (shouldRasterize) and, on the renderer's own, where it is costly (a rounded clip, a fade or a mask over
// three layers or more) and nothing in it changed for two frames; one that moves between whole pixels is then
// drawn layer by layer for a while.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"

namespace platform {

class Screen;

class Renderer {
public:
    struct FrameStatistics {
        // The repainted rectangles, in pixels, and their total area.
        std::vector<Rect> damage;
        double repaintedPixels = 0;
        // Rectangles whose pixels were moved rather than drawn again (a scroll view scrolled by copy).
        std::vector<Rect> copied;
        // Layer trees left out of a damaged rectangle as an opaque layer above covered it all.
        int coveredTrees = 0;
        // Shadows blurred this frame (the others were kept from earlier frames).
        int shadowsBlurred = 0;
        // Stretched, sliced or turned contents drawn this frame (the others were copied as kept).
        int contentsDrawn = 0;
        // Layer trees drawn into their kept pictures this frame (the other retained trees were composited as
        // kept).
        int retainedDrawn = 0;
    };

    explicit Renderer(std::shared_ptr<Screen> screen);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    const std::shared_ptr<Screen>& screen() const;

    // Whether something changed since the last frame (a layout is pending, a layer changed, an animation runs).
    bool needsFrame() const;
    // Lays out, draws what changed and returns what was repainted.
    FrameStatistics renderFrame();
    // The next frame repaints the whole screen.
    void invalidateAll();
    // The rectangles (pixels) whose pixels changed since the last call, repainted or copied, merged into a
    // few: for a display that uploads only those. The whole surface before the first call.
    std::vector<Rect> takeChangedRects();
    // Renderers share the stretched contents they keep across the process; this forgets them, so that a test
    // draws from none whatever ran before it.
    static void resetForTesting();

    // ---- The surface ----
    int pixelWidth() const;
    int pixelHeight() const;
    // Premultiplied ARGB words, row after row (pixelWidth() words a row).
    const uint32_t* pixels() const;
    // A pixel, un-premultiplied; zero outside the surface.
    RGBA8 pixelAt(int x, int y) const;
    // The pixel under a point of the screen.
    RGBA8 colorAtPoint(Point point) const;
    // A copy of the surface as an image at the screen's scale.
    Image::Ptr snapshot() const;
    // Writes the surface as a PNG; false when it cannot be written.
    bool writePNG(const std::string& path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
