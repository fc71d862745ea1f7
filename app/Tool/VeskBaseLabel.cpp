/*
 * Measuring and drawing undo each other: the rectangle grows by the insets when measured and
 * shrinks by the same insets when drawn, so the text gets back the space it was measured for.
 */
#include "app/Tool/VeskBaseLabel.h"

platform::Rect VeskBaseLabel::textRectForBounds(const platform::Rect& bounds, int64_t numberOfLines) const {
    platform::Rect rect = platform::Label::textRectForBounds(bounds, numberOfLines);
    if (attributedText().string().empty()) return rect;
    const auto& in = textInsets_;
    // With insets of 4 above and below and 8 at the sides, a 40 by 20 text at the origin gives a
    // 56 by 28 rectangle at (-8, -4).
    return {rect.minX() - in.left, rect.minY() - in.top, rect.width() + in.left + in.right,
            rect.height() + in.top + in.bottom};
}

void VeskBaseLabel::drawTextInRect(platform::Painter& painter, const platform::Rect& rect) {
    platform::Label::drawTextInRect(painter, rect.inset(textInsets_));
}
