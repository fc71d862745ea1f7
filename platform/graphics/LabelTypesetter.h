#pragma once
// LabelTypesetter: how a label sets its text in its bounds (UILabel's text drawing): wrapping to the number of
// lines, truncating the last line, centring the text block vertically, and shrinking the fonts to fit the
// width (adjustsFontSizeToFitWidth with minimumScaleFactor and baselineAdjustment). It uses the same layouts as
// measuring, so a label's lines are the lines that boundingRect counts.
#include <cstdint>
#include <memory>

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/graphics/TextLayout.h"

namespace platform {

class Painter;

// Raw values as the platform's UIBaselineAdjustment.
enum class BaselineAdjustment : int64_t { AlignBaselines = 0, AlignCenters = 1, None = 2 };

struct LabelStyle {
    // 0 for any number.
    int64_t numberOfLines = 1;
    LineBreakMode lineBreakMode = LineBreakMode::TruncatingTail;
    bool adjustsFontSizeToFitWidth = false;
    // The smallest scale the fonts may shrink to; 0 lets them shrink as far as the text needs (never below
    // 1 point).
    double minimumScaleFactor = 0;
    // Where a shrunk one-line text sits: on the baseline the full-size text would have, centred, or at its top.
    BaselineAdjustment baselineAdjustment = BaselineAdjustment::AlignBaselines;
};

struct LabelLayout {
    std::shared_ptr<const TextLayout> layout;
    // The factor applied to every font (1 when nothing shrank).
    double fontScale = 1;
    // Where the text block's top-left corner sits in the label's bounds.
    Point origin;

    Rect textRect() const { return layout ? Rect(origin, layout->size()) : Rect(origin, Size()); }
    size_t lineCount() const { return layout ? layout->lineCount() : 0; }
    // Draws into a label whose bounds' top-left corner is at labelOrigin.
    void draw(Painter& painter, Point labelOrigin) const;
};

class LabelTypesetter {
public:
    static LabelLayout layout(const AttributedString& text, Size bounds, const LabelStyle& style);
    // The size the text needs (sizeThatFits): one-line labels take their full width, others wrap at
    // size.width; the number of lines limits the height, size.height does not.
    static Size sizeThatFits(const AttributedString& text, Size size, const LabelStyle& style);
    // The text with every font scaled by factor (sizes never below 1 point).
    static AttributedString scaled(const AttributedString& text, double factor);
};

}  // namespace platform
