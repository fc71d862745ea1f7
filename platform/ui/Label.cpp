/*
 * Turns the label's text and settings into one attributed string and has LabelTypesetter measure
 * or draw it. Setters store a value, then invalidate what it affects: the drawing, the cached
 * measurements, the intrinsic size or several of these. Sizing runs through the virtual
 * textRectForBounds, so an override there also changes sizeThatFits and both intrinsic sizes,
 * while drawRect hands over to drawTextInRect.
 */
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Means no limit, yet stays finite so that arithmetic on it does too.
constexpr double kUnbounded = 1e7;

Size ceilSize(Size s) { return {std::ceil(s.width), std::ceil(s.height)}; }

}  // namespace

Label::Label(const Rect& frame) : View(frame), font_(Font::systemFontOfSize(17)) {
    setUserInteractionEnabled(false);
    setOpaque(false);
    setContentMode(ContentMode::Redraw);
}

void Label::textChanged() {
    shapeChanged();
    setNeedsDisplay();
    invalidateIntrinsicContentSize();
}

void Label::setText(std::string text) {
    attributedText_.reset();
    text_ = std::move(text);
    textChanged();
}

void Label::setAttributedText(std::optional<AttributedString> text) {
    // Copied out before the next line moves the argument away; text() and accessibilityLabel()
    // read this plain string.
    text_ = text ? text->string() : std::string();
    attributedText_ = std::move(text);
    textChanged();
}

AttributedString Label::attributedText() const { return attributedText_ ? *attributedText_ : attributed(); }

void Label::setFont(FontPtr font) {
    font_ = font ? std::move(font) : Font::systemFontOfSize(17);
    textChanged();
}

void Label::setTextColor(const Color& color) {
    textColor_ = color;
    setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    shapeChanged();
    setNeedsDisplay();
}

void Label::setNumberOfLines(int64_t lines) {
    // A negative count becomes 0, which sets no limit.
    style_.numberOfLines = std::max<int64_t>(0, lines);
    textChanged();
}

void Label::setLineBreakMode(LineBreakMode mode) {
    style_.lineBreakMode = mode;
    textChanged();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts) {
    style_.adjustsFontSizeToFitWidth = adjusts;
    shapeChanged();
    setNeedsDisplay();
}

void Label::setMinimumScaleFactor(double factor) {
    style_.minimumScaleFactor = std::clamp(factor, 0.0, 1.0);
    shapeChanged();
    setNeedsDisplay();
}

void Label::setBaselineAdjustment(BaselineAdjustment adjustment) {
    style_.baselineAdjustment = adjustment;
    shapeChanged();
    setNeedsDisplay();
}

void Label::setPreferredMaxLayoutWidth(double width) {
    // The measured sizes stay valid, as the width they were taken for is part of their match.
    preferredMaxLayoutWidth_ = std::max(0.0, width);
    invalidateIntrinsicContentSize();
}

void Label::setEnabled(bool enabled) {
    enabled_ = enabled;
    setNeedsDisplay();
}

AttributedString Label::attributed() const {
    TextAttributes base;
    base.font = font_;
    // Disabling halves the alpha, 0.8 becoming 0.4. The shape is untouched, so setEnabled keeps
    // the measured sizes.
    base.foregroundColor = enabled_ ? textColor_ : textColor_.withAlphaComponent(textColor_.alpha() * 0.5);
    auto paragraph = ParagraphStyle::make();
    paragraph->alignment = alignment_;
    paragraph->lineBreakMode = style_.lineBreakMode;
    base.paragraphStyle = paragraph;
    AttributedString out(text_, base);
    // The runs go on top of the label's attributes, so within its range a run's own attributes
    // win.
    if (attributedText_)
        for (const auto& run : attributedText_->runs()) out.addAttributes(run.attributes, run.range);
    return out;
}

LabelLayout Label::textLayout() const { return LabelTypesetter::layout(attributed(), bounds().size, style_); }

Rect Label::textRectForBounds(const Rect& bounds, int64_t numberOfLines) const {
    Size s;
    // Two results are kept and overwritten in turn, so a layout that alternates between two sizes
    // is not measured again. A match needs the same line limit and exactly the same size.
    auto same = [&](const std::optional<Measured>& m) {
        return m && m->lines == numberOfLines && m->bounds == bounds.size;
    };
    if (same(measured_[0])) {
        s = measured_[0]->size;
    } else if (same(measured_[1])) {
        s = measured_[1]->size;
    } else {
        // A copy, so the caller's line limit applies to this measurement alone.
        LabelStyle style = style_;
        style.numberOfLines = numberOfLines;
        s = LabelTypesetter::sizeThatFits(attributed(), bounds.size, style);
        measured_[nextMeasured_] = Measured{bounds.size, numberOfLines, s};
        nextMeasured_ = 1 - nextMeasured_;
    }
    // Text measured at 120 wide in bounds of 100 is reported as 100.
    return {bounds.origin, {std::min(s.width, bounds.width()), std::min(s.height, bounds.height())}};
}

void Label::drawTextInRect(Painter& painter, const Rect& rect) {
    LabelTypesetter::layout(attributed(), rect.size, style_).draw(painter, rect.origin);
}

void Label::drawRect(Painter& painter, const Rect&) { drawTextInRect(painter, bounds()); }

Size Label::sizeThatFits(Size size) const {
    // A width of zero or less counts as unlimited, and the height passed in is ignored. A text of
    // 41.2 by 20.3 gives 42 by 21.
    double width = size.width > 0 ? size.width : kUnbounded;
    return ceilSize(textRectForBounds({0, 0, width, kUnbounded}, style_.numberOfLines).size);
}

Size Label::intrinsicContentSize() const {
    bool wraps = style_.numberOfLines != 1 && preferredMaxLayoutWidth_ > 0;
    return sizeThatFits({wraps ? preferredMaxLayoutWidth_ : kUnbounded, kUnbounded});
}

Size Label::intrinsicContentSizeForWidth(double width) const {
    // Written as a negation so that a NaN width is caught too.
    if (style_.numberOfLines == 1 || !(width > 0)) return intrinsicContentSize();
    return sizeThatFits({width, kUnbounded});
}

std::string Label::accessibilityLabel() const {
    std::string own = View::accessibilityLabel();
    return own.empty() ? text_ : own;
}

}  // namespace platform
