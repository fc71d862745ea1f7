#pragma once
// VisiblePartDrawingView: a drawing view for content far wider or taller than the screen that a scroll view
// moves, such as a chart of a whole year (the platform's tiled layer). A plain drawing view keeps one backing
// for its whole bounds, drawn anew in full at every setNeedsDisplay; this one draws in tiles of the size of
// its nearest enclosing scroll view and keeps only the tiles that meet the visible part grown by a margin on
// every side (by default half the scroll view's size). Scrolling draws only the tiles that come near the
// visible part, on the next frame, and drops those that leave it; setNeedsDisplay redraws the tiles kept.
//
// Subclasses override drawRect as for any view, drawing in the view's bounds coordinates: `rect` is the tile
// being drawn and drawing outside it is clipped away. The tiles sit in a sublayer kept below the subviews
// (drawingLayer()); a layer meant to lie over the drawing, as over a view's own backing, goes in with
// insertSublayerAbove(layer, &drawingLayer()). Outside a scroll view one tile holds the whole bounds. Main
// thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/foundation/Observable.h"
#include "platform/ui/View.h"

namespace platform {

class ScrollView;

class VisiblePartDrawingView : public View {
public:
    explicit VisiblePartDrawingView(const Rect& frame = Rect());
    ~VisiblePartDrawingView() override;
    std::string className() const override { return "VisiblePartDrawingView"; }

    // How far past the visible part tiles are kept on each side; unset: half the scroll view's width and
    // height.
    std::optional<double> margin() const { return margin_; }
    void setMargin(std::optional<double> margin);

    // The part of the bounds visible in the enclosing scroll view (the bounds without one).
    Rect visiblePart() const;
    // The part of the bounds the kept tiles cover (null before the first drawing).
    Rect drawnPart() const;
    // The kept tiles' frames, in the view's bounds.
    std::vector<Rect> tiles() const;
    // The sublayer that holds the tiles.
    Layer& drawingLayer() const { return *drawing_; }

    void layoutSubviews() override;
    void didMoveToWindow() override;
    void didAddSubview(View* subview) override;

protected:
    bool drawsLayerContent(const Layer& layer) override;
    void drawLayer(Layer& layer, Painter& painter, const Rect& dirty) override;
    bool keepsBacking(const Layer& layer, const Image& drawn) override;

private:
    // Keeps the tiles near the visible part, drawing new ones, and with `force` redraws every kept one.
    void updateDrawnPart(bool force);
    Size tileSize() const;
    void keepDrawingAtTheBottom();
    ScrollView* enclosingScrollView() const;

    LayerPtr drawing_;
    std::optional<double> margin_;
    Size tileSize_;
    // Tile column and row → its layer.
    std::map<std::pair<int64_t, int64_t>, LayerPtr> tiles_;
    Observation offsetObservation_, sizeObservation_;
};

}  // namespace platform
