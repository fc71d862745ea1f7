/*
 * Draws a curve of fixed shape out of layers and reveals it with a stroke animation. geometryFor
 * turns the view's size into column and level coordinates, and startDraw places the curve, the
 * markers, the labels and the bubbles by them. startDraw reads the bounds when it is called, so
 * the view needs its final size first, and it must be owned by a shared pointer, since the
 * animation's delegate is made from one. When the stroke ends, that delegate calls
 * animationDidStop, which shows the two layers hidden until then.
 */
#include "app/Guide/View/VeskGuideChartView.h"

#include <algorithm>

#include "app/Guide/VeskGuideDisplayText.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/TextCase.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Path.h"
#include "platform/ui/Animation.h"
#include "platform/ui/TextLayer.h"

namespace {

using platform::Point;

// Passes the end of the line's animation on to the chart. It holds the chart weakly, so a running
// animation doesn't keep the chart alive; if the chart is gone, the call is dropped.
class LineAnimationDelegate : public platform::AnimationDelegate {
public:
    explicit LineAnimationDelegate(std::weak_ptr<VeskGuideChartView> chart) : chart_(std::move(chart)) {}
    void animationDidStop(const platform::Animation&, bool finished) override {
        if (auto chart = chart_.lock()) chart->animationDidStop(finished);
    }

private:
    std::weak_ptr<VeskGuideChartView> chart_;
};

std::vector<platform::Color> curveColors() {
    return {colorWithHexString("#FFA200"), colorWithHexString("#FFC022"), colorWithHexString("#FFE300"),
            colorWithHexString("#26B739")};
}
// One stop for each colour above, so the two lists must keep the same length. The first colour
// stays flat up to 0.25 of the gradient, the last from 0.875 on.
const std::vector<double> kCurveLocations = {0.25, 0.45, 0.6, 0.875};

// Just the height is capped; a long text keeps its full width.
platform::Size measured(const std::string& text, const platform::FontPtr& font, double maxHeight) {
    platform::TextAttributes a;
    a.font = font;
    auto size = platform::AttributedString(text, a).size();
    size.height = std::min(size.height, maxHeight);
    return size;
}

std::shared_ptr<platform::TextLayer> textLayer(const std::string& text, const platform::FontPtr& font,
                                               const platform::Color& color, platform::Rect frame) {
    auto layer = platform::TextLayer::make();
    layer->setString(text);
    layer->setFont(font);
    layer->setFontSize(font->pointSize());
    layer->setForegroundColor(color);
    // Without the screen's scale the text would be drawn at one pixel per point and look blurred
    // on denser screens.
    layer->setContentsScale(VeskScreen::scale());
    layer->setFrame(frame);
    return layer;
}

std::shared_ptr<platform::ShapeLayer> marker(Point center, const char* stroke) {
    auto layer = platform::ShapeLayer::make();
    layer->setPath(platform::Path::circle(center, 6));
    layer->setLineWidth(3);
    layer->setStrokeColor(colorWithHexString(stroke));
    layer->setFillColor(platform::Color::whiteColor());
    return layer;
}

// A bubble around a text whose bottom (the tail's tip) is 15 above a point.
platform::LayerPtr bubble(const std::string& text, const platform::Color& textColor, const platform::Color* tint,
                          double side, Point anchor) {
    const auto font = veskFontOf(12, 14);
    // One line: the measured height, which a fallback face (Arabic) makes taller than the font's own line.
    const auto size = measured(text, font, 1e6);
    // 6 points above the text and 10.5 below it, tail included. A 30 × 14 text with side 6.5 gives
    // a 43 × 30.5 box; for an anchor at (40, 157) its frame starts at (18.5, 111.5) and ends at
    // 142, 15 above the anchor.
    const platform::Size box{size.width + 2 * side, size.height + 6 + 10.5};
    auto layer = platform::Layer::make();
    layer->setFrame({anchor.x - box.width / 2, anchor.y - 15 - box.height, box.width, box.height});
    auto image = imageNamed("icon_general_bubble");
    if (image && tint) image = image->tinted(*tint);
    layer->setContents(image);
    layer->setContentsGravity(platform::ContentsGravity::Resize);
    layer->addSublayer(textLayer(text, font, textColor, {side, 6, size.width, size.height}));
    return layer;
}

}  // namespace

VeskGuideChartView::VeskGuideChartView() : platform::View(platform::Rect()) {
    setBackgroundColor(colorWithHexString("#F2F4F8"));
    layer().setCornerRadius(16);
    setClipsToBounds(true);
}

// A size of 320 × 224 gives c = 60, b = 157, s = 30, y1 = 127 and t = 67. The height cancels out
// of t, so the goal level is 67 from the top at any height, as far as b is from the bottom.
// Columns and steps are positive just for a width over 80 and a height over 134.
VeskGuideChartView::Geometry VeskGuideChartView::geometryFor(platform::Size size) {
    Geometry g;
    g.c = (size.width - 80) / 4;
    g.b = size.height - 67;
    g.s = (size.height - 134) / 3;
    g.y1 = g.b - g.s;
    g.t = g.b - 3 * g.s;
    return g;
}

void VeskGuideChartView::startDraw() {
    const double W = bounds().width(), H = bounds().height();
    const auto [c, b, s, y1, t] = geometryFor({W, H});
    (void)s;
    auto& root = layer();

    for (int i = 0; i <= 4; ++i) {
        auto grid = platform::ShapeLayer::make();
        platform::Path p;
        p.moveTo({40 + i * c, 25});
        p.lineTo({40 + i * c, H - 43});
        grid->setPath(p);
        grid->setLineWidth(1);
        grid->setStrokeColor(platform::Color::white(0, 0.05));
        root.addSublayer(grid);
    }

    // Four segments: up to the first step, a short plateau, up to the goal at week 6, and level to week 8.
    platform::Path curve;
    curve.moveTo({40, b});
    // Up to the goal, each control point has the level of the end it belongs to, so the line is
    // horizontal at the joins and shows no corner.
    curve.curveTo({40 + 0.5 * c, b}, {40 + 0.5 * c, y1}, {40 + c, y1});
    curve.curveTo({40 + 1.15 * c, y1}, {40 + 1.3 * c, y1}, {40 + 1.45 * c, y1});
    curve.curveTo({40 + 2.3 * c, y1}, {40 + 2.3 * c, t}, {40 + 3 * c, t});
    curve.curveTo({40 + 3.3 * c, t - 0.5}, {40 + 3.6 * c, t - 1}, {W - 40, t - 1.5});

    // The curve closed down to H - 43, where the grid lines end. The opaque white fill covers the
    // grid there, and the faint gradient over it tints white instead of the grey background.
    platform::Path area = curve;
    area.lineTo({W - 40, H - 43});
    area.lineTo({40, H - 43});
    area.lineTo({40, b});
    auto areaLayer = platform::ShapeLayer::make();
    areaLayer->setPath(area);
    areaLayer->setFillColor(platform::Color::whiteColor());
    root.addSublayer(areaLayer);
    auto areaGradient = platform::GradientLayer::make();
    areaGradient->setFrame({0, 0, W, H});
    areaGradient->setColors(curveColors());
    areaGradient->setLocations(kCurveLocations);
    areaGradient->setStartPoint({0, 0.5});
    areaGradient->setEndPoint({1, 0.5});
    areaGradient->setOpacity(0.2);
    auto areaMask = platform::ShapeLayer::make();
    areaMask->setPath(area);
    areaMask->setFillColor(platform::Color::blackColor());
    areaGradient->setMask(areaMask);
    root.addSublayer(areaGradient);

    lineLayer_ = platform::ShapeLayer::make();
    lineLayer_->setPath(curve);
    lineLayer_->setLineWidth(5);
    lineLayer_->setLineCap(platform::LineCap::Round);
    lineLayer_->setLineJoin(platform::LineJoin::Round);
    // The line serves as the gradient's mask, so its black counts just as opacity. A fill would
    // also let the gradient through between the curve and its chord.
    lineLayer_->setFillColor(std::nullopt);
    lineLayer_->setStrokeColor(platform::Color::blackColor());
    auto lineGradient = platform::GradientLayer::make();
    lineGradient->setFrame({0, 0, W, H});
    lineGradient->setColors(curveColors());
    lineGradient->setLocations(kCurveLocations);
    lineGradient->setStartPoint({0, 1});
    lineGradient->setEndPoint({1, 0});
    lineGradient->setMask(lineLayer_);
    root.addSublayer(lineGradient);

    root.addSublayer(marker({40, b}, "#FFA200"));
    endCircleLayer_ = marker({40 + 3 * c, t}, "#26B739");
    endCircleLayer_->setOpacity(0);
    root.addSublayer(endCircleLayer_);

    const auto labelFont = veskFontOf(11, 13);
    const auto labelColor = platform::Color::white(0, 0.5);
    const std::string today = capitalizedWhenTranslated("today");
    const std::string week = platform::text::capitalized(platform::formatRuntime(localizedText("week_x"), {"8"}));
    for (const auto& [text, x] : {std::pair{today, 40.0}, std::pair{week, W - 40}}) {
        const auto size = measured(text, labelFont, 20);
        // Centred on the first and the last grid line, with the top 6 points below their lower end
        // (H - 37 against H - 43).
        root.addSublayer(textLayer(text, labelFont, labelColor, {x - size.width / 2, b + 30, size.width, size.height}));
    }

    root.addSublayer(bubble(capitalizedWhenTranslated("before"), platform::Color::blackColor(), nullptr, 6.5, {40, b}));
    const auto black = platform::Color::blackColor();
    afterBgLayer_ = bubble(capitalizedWhenTranslated("after"), platform::Color::whiteColor(), &black, 10, {40 + 3 * c, t});
    afterBgLayer_->setOpacity(0);
    root.addSublayer(afterBgLayer_);

    auto animation = platform::BasicAnimation::animationWithKeyPath("strokeEnd");
    animation->fromValue = platform::AnimationValue(0.0);
    animation->toValue = platform::AnimationValue(1.0);
    animation->duration = 1;
    animation->delegate = std::make_shared<LineAnimationDelegate>(platform::sharedFrom(this));
    lineLayer_->addAnimation(animation, "strokeEnd");
}

// An animation cut short leaves the marker and the bubble hidden. Both pointers are empty until
// startDraw has run.
void VeskGuideChartView::animationDidStop(bool finished) {
    if (!finished) return;
    if (endCircleLayer_) endCircleLayer_->setOpacity(1);
    if (afterBgLayer_) afterBgLayer_->setOpacity(1);
}
