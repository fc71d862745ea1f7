#include "platform/ui/TextLayer.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Painter.h"

namespace platform {

TextLayer::TextLayer() { setNeedsDisplayOnBoundsChange(true); }

void TextLayer::setString(std::string text) {
    if (text == string_) return;
    string_ = std::move(text);
    setNeedsDisplay();
}

void TextLayer::setFont(FontPtr font) {
    font_ = std::move(font);
    setNeedsDisplay();
}

void TextLayer::setFontSize(double size) {
    if (!(size > 0)) return;
    fontSize_ = size;
    setNeedsDisplay();
}

void TextLayer::setForegroundColor(const Color& color) {
    foregroundColor_ = color;
    setNeedsDisplay();
}

void TextLayer::setAlignmentMode(AlignmentMode mode) {
    alignment_ = mode;
    setNeedsDisplay();
}

void TextLayer::setWrapped(bool wrapped) {
    wrapped_ = wrapped;
    setNeedsDisplay();
}

void TextLayer::setTruncationMode(TruncationMode mode) {
    truncation_ = mode;
    setNeedsDisplay();
}

void TextLayer::drawInContext(Painter& painter) {
    if (string_.empty()) return;
    TextAttributes attributes;
    attributes.font = font_ ? font_->fontWithSize(fontSize_) : Font::systemFontOfSize(fontSize_);
    attributes.foregroundColor = foregroundColor_;
    auto style = ParagraphStyle::make();
    switch (alignment_) {
        case AlignmentMode::Natural: style->alignment = TextAlignment::Natural; break;
        case AlignmentMode::Left: style->alignment = TextAlignment::Left; break;
        case AlignmentMode::Right: style->alignment = TextAlignment::Right; break;
        case AlignmentMode::Center: style->alignment = TextAlignment::Center; break;
        case AlignmentMode::Justified: style->alignment = TextAlignment::Justified; break;
    }
    switch (truncation_) {
        case TruncationMode::None: style->lineBreakMode = wrapped_ ? LineBreakMode::WordWrapping : LineBreakMode::Clipping; break;
        case TruncationMode::Start: style->lineBreakMode = LineBreakMode::TruncatingHead; break;
        case TruncationMode::End: style->lineBreakMode = LineBreakMode::TruncatingTail; break;
        case TruncationMode::Middle: style->lineBreakMode = LineBreakMode::TruncatingMiddle; break;
    }
    attributes.paragraphStyle = style;
    AttributedString text(string_, attributes);
    Rect b = bounds();
    uint32_t options = kStringDrawingUsesLineFragmentOrigin;
    if (truncation_ != TruncationMode::None) options |= kStringDrawingTruncatesLastVisibleLine;
    text.drawInRect(painter, b, options);
}

}  // namespace platform
