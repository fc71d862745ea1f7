#pragma once
// VeskBaseLabel: a label with room around its text. With text, the text rectangle is the plain label's grown
// by textInsets and the text is drawn inside the rectangle shrunk by them, so the natural size includes the
// insets; without text it is the plain rectangle.
#include <string>

#include "platform/ui/Label.h"

class VeskBaseLabel : public platform::Label {
public:
    using platform::Label::Label;
    std::string className() const override { return "VeskBaseLabel"; }

    const platform::EdgeInsets& textInsets() const { return textInsets_; }
    // Stores the insets; the next layout and drawing use them.
    void setTextInsets(const platform::EdgeInsets& insets) { textInsets_ = insets; }

    platform::Rect textRectForBounds(const platform::Rect& bounds, int64_t numberOfLines) const override;
    void drawTextInRect(platform::Painter& painter, const platform::Rect& rect) override;

private:
    platform::EdgeInsets textInsets_;
};
