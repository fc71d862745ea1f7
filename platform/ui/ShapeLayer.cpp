#include "platform/ui/ShapeLayer.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

double segmentLength(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

Point pointBetween(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

Point cubicAt(Point p0, Point c1, Point c2, Point p3, double t) {
    double u = 1 - t;
    double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p0.x + b * c1.x + c * c2.x + d * p3.x, a * p0.y + b * c1.y + c * c2.y + d * p3.y};
}

// The path as polylines, one per subpath, curves cut into short straight pieces.
std::vector<std::vector<Point>> flatten(const Path& path) {
    std::vector<std::vector<Point>> lines;
    Point start, current;
    for (const auto& e : path.elements()) {
        switch (e.type) {
            case PathElement::Type::MoveTo:
                lines.push_back({e.points[0]});
                start = current = e.points[0];
                break;
            case PathElement::Type::LineTo:
                if (lines.empty()) lines.push_back({current});
                lines.back().push_back(e.points[0]);
                current = e.points[0];
                break;
            case PathElement::Type::CurveTo: {
                if (lines.empty()) lines.push_back({current});
                double hull = segmentLength(current, e.points[0]) + segmentLength(e.points[0], e.points[1]) +
                              segmentLength(e.points[1], e.points[2]);
                int n = std::clamp(static_cast<int>(std::ceil(hull / 0.25)), 4, 512);
                for (int i = 1; i <= n; ++i)
                    lines.back().push_back(cubicAt(current, e.points[0], e.points[1], e.points[2], double(i) / n));
                current = e.points[2];
                break;
            }
            case PathElement::Type::Close:
                if (!lines.empty() && !(lines.back().back() == start)) lines.back().push_back(start);
                current = start;
                break;
        }
    }
    return lines;
}

}  // namespace

Path ShapeLayer::trimmed(const Path& path, double start, double end) {
    start = std::clamp(start, 0.0, 1.0);
    end = std::clamp(end, 0.0, 1.0);
    if (start <= 0 && end >= 1) return path;
    Path out;
    if (end <= start) return out;
    auto lines = flatten(path);
    double total = 0;
    for (const auto& l : lines)
        for (size_t i = 1; i < l.size(); ++i) total += segmentLength(l[i - 1], l[i]);
    if (total <= 0) return out;
    double from = start * total, to = end * total, at = 0;
    for (const auto& l : lines) {
        bool open = false;
        for (size_t i = 1; i < l.size(); ++i) {
            double len = segmentLength(l[i - 1], l[i]);
            double a = at, b = at + len;
            at = b;
            if (b <= from || a >= to || len <= 0) continue;
            double t0 = std::max(0.0, (from - a) / len), t1 = std::min(1.0, (to - a) / len);
            if (!open) {
                out.moveTo(pointBetween(l[i - 1], l[i], t0));
                open = true;
            }
            out.lineTo(pointBetween(l[i - 1], l[i], t1));
        }
    }
    return out;
}

void ShapeLayer::setPath(std::optional<Path> path) {
    path_ = std::move(path);
    markContentChanged();
}

void ShapeLayer::setFillColor(const std::optional<Color>& color) {
    fillColor_ = color;
    markContentChanged();
}

void ShapeLayer::setFillRule(FillRule rule) {
    fillRule_ = rule;
    markContentChanged();
}

void ShapeLayer::setStrokeColor(const std::optional<Color>& color) {
    strokeColor_ = color;
    markContentChanged();
}

void ShapeLayer::setLineWidth(double width) {
    lineWidth_ = std::max(0.0, width);
    markContentChanged();
}

void ShapeLayer::setLineCap(LineCap cap) {
    lineCap_ = cap;
    markContentChanged();
}

void ShapeLayer::setLineJoin(LineJoin join) {
    lineJoin_ = join;
    markContentChanged();
}

void ShapeLayer::setMiterLimit(double limit) {
    miterLimit_ = limit;
    markContentChanged();
}

void ShapeLayer::setLineDashPattern(std::vector<double> pattern) {
    dashPattern_ = std::move(pattern);
    markContentChanged();
}

void ShapeLayer::setLineDashPhase(double phase) {
    dashPhase_ = phase;
    markContentChanged();
}

void ShapeLayer::setStrokeFraction(std::string_view key, double LayerState::*field, double value) {
    double v = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
    if (modelState().*field == v) return;
    LayerState before = modelState();
    mutableModel().*field = v;
    didChange(key, before);
}

void ShapeLayer::setStrokeStart(double fraction) { setStrokeFraction("strokeStart", &LayerState::strokeStart, fraction); }

void ShapeLayer::setStrokeEnd(double fraction) { setStrokeFraction("strokeEnd", &LayerState::strokeEnd, fraction); }

void ShapeLayer::drawDirectContent(Painter& painter, const LayerState& state) const {
    if (!path_ || path_->isEmpty()) return;
    if (fillColor_ && fillColor_->alpha() > 0) {
        painter.setFillColor(*fillColor_);
        painter.fillPath(*path_, fillRule_);
    }
    if (strokeColor_ && strokeColor_->alpha() > 0 && lineWidth_ > 0 && state.strokeEnd > state.strokeStart) {
        painter.setStrokeColor(*strokeColor_);
        painter.setLineWidth(lineWidth_);
        painter.setLineCap(lineCap_);
        painter.setLineJoin(lineJoin_);
        painter.setMiterLimit(miterLimit_);
        painter.setLineDash(dashPhase_, dashPattern_);
        painter.strokePath(trimmed(*path_, state.strokeStart, state.strokeEnd));
    }
}

Rect ShapeLayer::directContentExtent(const LayerState& state) const {
    if (!path_ || path_->isEmpty()) return state.bounds;
    Rect r = path_->bounds();
    if (strokeColor_ && lineWidth_ > 0) {
        double reach = lineWidth_ / 2 * (lineJoin_ == LineJoin::Miter ? std::max(1.0, miterLimit_) : 1.0) +
                       (lineCap_ == LineCap::Square ? lineWidth_ : 0);
        r = r.insetBy(-reach, -reach);
    }
    return r.unionWith(state.bounds);
}

}  // namespace platform
