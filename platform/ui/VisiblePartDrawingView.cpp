#include "platform/ui/VisiblePartDrawingView.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/Painter.h"
#include "platform/ui/ScrollView.h"

namespace platform {

VisiblePartDrawingView::VisiblePartDrawingView(const Rect& frame) : View(frame), drawing_(Layer::make()) {
    layer().insertSublayerAt(drawing_, 0);
}

VisiblePartDrawingView::~VisiblePartDrawingView() {
    for (auto& [key, tile] : tiles_) tile->setDelegate(nullptr);
}

void VisiblePartDrawingView::setMargin(std::optional<double> margin) {
    margin_ = margin;
    updateDrawnPart(false);
}

ScrollView* VisiblePartDrawingView::enclosingScrollView() const {
    for (auto v = superview(); v; v = v->superview())
        if (auto scroll = dynamic_cast<ScrollView*>(v.get())) return scroll;
    return nullptr;
}

Rect VisiblePartDrawingView::visiblePart() const {
    auto scroll = enclosingScrollView();
    if (!scroll) return bounds();
    return convertRectFromView(scroll->bounds(), scroll).intersection(bounds());
}

Size VisiblePartDrawingView::tileSize() const {
    auto scroll = enclosingScrollView();
    Size size = scroll ? scroll->bounds().size : bounds().size;
    // Never smaller than a point, nor larger than the view.
    return {std::max(1.0, std::min(size.width, bounds().width())), std::max(1.0, std::min(size.height, bounds().height()))};
}

Rect VisiblePartDrawingView::drawnPart() const {
    Rect part = Rect::null();
    for (const Rect& tile : tiles()) part = part.unionWith(tile);
    return part;
}

std::vector<Rect> VisiblePartDrawingView::tiles() const {
    std::vector<Rect> out;
    for (const auto& [key, tile] : tiles_) out.push_back(tile->frame().offsetBy(bounds().minX(), bounds().minY()));
    return out;
}

void VisiblePartDrawingView::keepDrawingAtTheBottom() {
    const auto& subs = layer().sublayers();
    if (!subs.empty() && subs.front() == drawing_) return;
    drawing_->removeFromSuperlayer();
    layer().insertSublayerAt(drawing_, 0);
}

void VisiblePartDrawingView::updateDrawnPart(bool force) {
    const Rect b = bounds();
    const Rect visible = visiblePart();
    if (b.isEmpty() || visible.isNull() || visible.isEmpty()) {
        // Nothing of the view shows: the tiles stay as they are until a part of the view comes into view.
        if (force)
            for (auto& [key, tile] : tiles_) tile->setNeedsDisplay();
        return;
    }
    Transaction::Scope still(true);
    const Size size = tileSize();
    if (!(size == tileSize_)) {
        for (auto& [key, tile] : tiles_) tile->removeFromSuperlayer();
        tiles_.clear();
        tileSize_ = size;
    }
    drawing_->setFrame(b);
    const Rect keep = visible.insetBy(-margin_.value_or(size.width / 2), -margin_.value_or(size.height / 2)).intersection(b);
    const auto first = [](double from, double origin, double side) {
        return static_cast<int64_t>(std::floor((from - origin) / side));
    };
    const auto last = [](double to, double origin, double side) {
        return static_cast<int64_t>(std::ceil((to - origin) / side)) - 1;
    };
    const int64_t c0 = first(keep.minX(), b.minX(), size.width), c1 = last(keep.maxX(), b.minX(), size.width);
    const int64_t r0 = first(keep.minY(), b.minY(), size.height), r1 = last(keep.maxY(), b.minY(), size.height);
    for (auto it = tiles_.begin(); it != tiles_.end();) {
        const auto [c, r] = it->first;
        if (c < c0 || c > c1 || r < r0 || r > r1) {
            it->second->setDelegate(nullptr);
            it->second->removeFromSuperlayer();
            it = tiles_.erase(it);
        } else {
            if (force) it->second->setNeedsDisplay();
            ++it;
        }
    }
    for (int64_t r = r0; r <= r1; ++r) {
        for (int64_t c = c0; c <= c1; ++c) {
            if (tiles_.count({c, r})) continue;
            const Rect frame = Rect(b.minX() + static_cast<double>(c) * size.width, b.minY() + static_cast<double>(r) * size.height,
                                    size.width, size.height)
                                   .intersection(b);
            if (frame.isNull() || frame.isEmpty()) continue;
            auto tile = Layer::make();
            tile->setDelegate(this);
            tile->setFrame(frame.offsetBy(-b.minX(), -b.minY()));
            drawing_->addSublayer(tile);
            tile->setNeedsDisplay();
            tiles_.emplace(std::pair(c, r), std::move(tile));
        }
    }
    keepDrawingAtTheBottom();
}

void VisiblePartDrawingView::layoutSubviews() {
    View::layoutSubviews();
    // The bounds may have changed: keep the tiles around what is visible now.
    updateDrawnPart(false);
}

void VisiblePartDrawingView::didMoveToWindow() {
    View::didMoveToWindow();
    offsetObservation_ = Observation();
    sizeObservation_ = Observation();
    auto scroll = enclosingScrollView();
    if (!window() || !scroll) return;
    std::weak_ptr<VisiblePartDrawingView> weak = weakFrom(this);
    auto follow = [weak] {
        if (auto self = weak.lock()) self->updateDrawnPart(false);
    };
    offsetObservation_ = scroll->contentOffsetProperty().observe([follow](const Point&, const Point&) { follow(); });
    sizeObservation_ = scroll->contentSizeProperty().observe([follow](const Size&, const Size&) { follow(); });
    updateDrawnPart(false);
}

void VisiblePartDrawingView::didAddSubview(View* subview) {
    View::didAddSubview(subview);
    keepDrawingAtTheBottom();
}

bool VisiblePartDrawingView::drawsLayerContent(const Layer& l) {
    if (&l != &layer()) return true;
    // The view's own layer keeps no backing: a redraw asked of the view redraws the tiles near what is visible
    // now.
    updateDrawnPart(true);
    return false;
}

void VisiblePartDrawingView::drawLayer(Layer& l, Painter& painter, const Rect& dirty) {
    // A tile's bounds start at 0; in the view it lies at its frame's origin (the tiles' layer covers the bounds).
    const Point origin = l.frame().origin;
    const Point at{origin.x + bounds().minX(), origin.y + bounds().minY()};
    const Rect tile{at, l.frame().size};
    const Rect part = dirty.offsetBy(at.x, at.y).intersection(tile);
    if (part.isNull() || part.isEmpty()) return;
    painter.save();
    painter.translate(-at.x, -at.y);
    painter.clipToRect(part);
    View::drawLayer(l, painter, part);
    painter.restore();
}

bool VisiblePartDrawingView::keepsBacking(const Layer&, const Image&) { return true; }

}  // namespace platform
