#include <cmath>

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/TextLayout.h"

namespace platform {
namespace {

TextLayoutParams paramsFor(Size size, uint32_t options) {
    TextLayoutParams p;
    p.usesFontLeading = options & kStringDrawingUsesFontLeading;
    if (!(options & kStringDrawingUsesLineFragmentOrigin)) {
        p.maximumNumberOfLines = 1;
        return p;
    }
    p.width = TextLayoutParams::limitFrom(size.width);
    p.height = TextLayoutParams::limitFrom(size.height);
    p.truncatesLastLine = options & kStringDrawingTruncatesLastVisibleLine;
    return p;
}

}  // namespace

Size AttributedString::size() const {
    if (length_ == 0) return {};
    return TextLayout::make(*this, TextLayoutParams())->size();
}

Rect AttributedString::boundingRect(Size size, uint32_t options) const {
    if (length_ == 0) return {};
    auto layout = TextLayout::make(*this, paramsFor(size, options));
    Size used = layout->size();
    if (!(options & kStringDrawingUsesLineFragmentOrigin) && !layout->lines().empty()) {
        return Rect(0, -layout->lines().front().baseline, used.width, used.height);
    }
    return Rect(Point(), used);
}

void AttributedString::drawAtPoint(Painter& painter, Point point) const {
    if (length_ == 0) return;
    TextLayout::make(*this, TextLayoutParams())->draw(painter, point);
}

void AttributedString::drawInRect(Painter& painter, Rect rect, uint32_t options) const {
    if (length_ == 0) return;
    auto layout = TextLayout::make(*this, paramsFor(rect.size, options));
    Point origin = rect.origin;
    if (!(options & kStringDrawingUsesLineFragmentOrigin) && !layout->lines().empty()) {
        origin.y -= layout->lines().front().baseline;
    }
    layout->draw(painter, origin);
}

}  // namespace platform
