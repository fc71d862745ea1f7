#include "platform/graphics/LabelTypesetter.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr double kSmallestSize = 1;
constexpr int kShrinkSteps = 14;

TextLayoutParams labelParams(Size bounds, const LabelStyle& style) {
    TextLayoutParams p;
    p.width = TextLayoutParams::limitFrom(bounds.width);
    p.height = TextLayoutParams::limitFrom(bounds.height);
    p.maximumNumberOfLines = std::max<int64_t>(0, style.numberOfLines);
    p.truncatesLastLine = isTruncating(style.lineBreakMode);
    p.wrapsTruncatingParagraphs = true;
    p.lineBreakMode = style.lineBreakMode;
    return p;
}

// Whether the text shows whole: a one-line label's first line no wider than the bounds (the lines after a line
// break never show, whatever the size), any other label's text with no line left out, ellipsized or clipped.
bool fits(const AttributedString& text, Size bounds, const LabelStyle& style) {
    TextLayoutParams p = labelParams(bounds, style);
    if (style.numberOfLines == 1) {
        TextLayoutParams single;
        single.maximumNumberOfLines = 1;
        auto line = TextLayout::make(text, single);
        return line->lines().empty() || line->lines().front().frame.width() <= p.width + 1e-9;
    }
    return !TextLayout::make(text, p)->isTruncated();
}

double smallestFontSize(const AttributedString& text) {
    double smallest = 0;
    for (const auto& run : text.runs()) {
        double size = run.attributes.font ? run.attributes.font->pointSize() : TextAttributes::defaultFontSize();
        smallest = smallest == 0 ? size : std::min(smallest, size);
    }
    return smallest;
}

}  // namespace

AttributedString LabelTypesetter::scaled(const AttributedString& text, double factor) {
    AttributedString out = text;
    if (factor == 1) return out;
    for (const auto& run : text.runs()) {
        FontPtr font =
            run.attributes.font ? run.attributes.font : Font::systemFontOfSize(TextAttributes::defaultFontSize());
        TextAttributes change;
        change.font = font->fontWithSize(std::max(kSmallestSize, font->pointSize() * factor));
        out.addAttributes(change, run.range);
    }
    return out;
}

LabelLayout LabelTypesetter::layout(const AttributedString& text, Size bounds, const LabelStyle& style) {
    LabelLayout result;
    TextLayoutParams params = labelParams(bounds, style);
    result.layout = TextLayout::make(text, params);
    auto centredTop = [&](const TextLayout& l) { return (bounds.height - l.size().height) / 2; };
    result.origin = Point(0, centredTop(*result.layout));
    if (!style.adjustsFontSizeToFitWidth || text.length() == 0 || fits(text, bounds, style)) return result;

    // Shrink: the largest scale between the floor and 1 at which the text fits.
    double smallest = smallestFontSize(text);
    double floor = std::max(style.minimumScaleFactor, smallest > 0 ? kSmallestSize / smallest : 0.0);
    floor = std::min(floor, 1.0);
    double chosen = floor;
    if (fits(scaled(text, floor), bounds, style)) {
        double low = floor, high = 1;
        for (int i = 0; i < kShrinkSteps; ++i) {
            double mid = (low + high) / 2;
            (fits(scaled(text, mid), bounds, style) ? low : high) = mid;
        }
        chosen = low;
    }
    const TextLayout& full = *result.layout;
    result.layout = TextLayout::make(scaled(text, chosen), params);
    result.fontScale = chosen;
    double top = centredTop(*result.layout);
    if (style.numberOfLines == 1 && !full.lines().empty() && !result.layout->lines().empty()) {
        double fullTop = centredTop(full);
        if (style.baselineAdjustment == BaselineAdjustment::AlignBaselines) {
            top = fullTop + full.lines().front().baseline - result.layout->lines().front().baseline;
        } else if (style.baselineAdjustment == BaselineAdjustment::None) {
            top = fullTop;
        }
    }
    result.origin = Point(0, top);
    return result;
}

Size LabelTypesetter::sizeThatFits(const AttributedString& text, Size size, const LabelStyle& style) {
    if (text.length() == 0) return {};
    TextLayoutParams p;
    p.width = style.numberOfLines == 1 ? TextLayoutParams::kUnlimited : TextLayoutParams::limitFrom(size.width);
    if (p.width == 0) p.width = TextLayoutParams::kUnlimited;
    p.maximumNumberOfLines = std::max<int64_t>(0, style.numberOfLines);
    p.wrapsTruncatingParagraphs = true;
    p.lineBreakMode = style.lineBreakMode;
    return TextLayout::make(text, p)->size();
}

void LabelLayout::draw(Painter& painter, Point labelOrigin) const {
    if (layout) layout->draw(painter, Point(labelOrigin.x + origin.x, labelOrigin.y + origin.y));
}

}  // namespace platform
