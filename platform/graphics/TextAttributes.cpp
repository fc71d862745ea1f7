#include "platform/graphics/TextAttributes.h"

namespace platform {

void TextAttributes::merge(const TextAttributes& other) {
    if (other.font) font = other.font;
    if (other.foregroundColor) foregroundColor = other.foregroundColor;
    if (other.backgroundColor) backgroundColor = other.backgroundColor;
    if (other.kern) kern = other.kern;
    if (other.underlineStyle) underlineStyle = other.underlineStyle;
    if (other.paragraphStyle) paragraphStyle = other.paragraphStyle;
}

bool TextAttributes::isEqual(const TextAttributes& other) const {
    bool fontsEqual = font == other.font || (font && other.font && font->isEqual(*other.font));
    bool stylesEqual = paragraphStyle == other.paragraphStyle ||
                       (paragraphStyle && other.paragraphStyle && *paragraphStyle == *other.paragraphStyle);
    return fontsEqual && stylesEqual && foregroundColor == other.foregroundColor &&
           backgroundColor == other.backgroundColor && kern == other.kern && underlineStyle == other.underlineStyle;
}

}  // namespace platform
