#pragma once
// Label: text in a view (the platform's UILabel). Plain text takes the label's font, colour, alignment and
// line-break mode; attributed text keeps its own attributes and takes the label's where it has none. The
// text is set in the bounds by the label typesetter: wrapped to numberOfLines (0: any), the last line
// truncated by the line-break mode, the block centred vertically, and with adjustsFontSizeToFitWidth the
// fonts shrunk (down to minimumScaleFactor) until the text fits.
//
// The intrinsic size is the text's size (rounded up to whole points): one line at its full width; a label of
// several lines wraps at preferredMaxLayoutWidth when set, else layout asks again with the width it gave.
// Subclasses change where the text goes by textRectForBounds and how it is drawn by drawTextInRect.
#include <optional>
#include <string>

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/LabelTypesetter.h"
#include "platform/ui/View.h"

namespace platform {

class Label : public View {
public:
    explicit Label(const Rect& frame = Rect());
    std::string className() const override { return "UILabel"; }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    // The plain text in the label's attributes, or the attributed text as set.
    AttributedString attributedText() const;
    void setAttributedText(std::optional<AttributedString> text);
    const FontPtr& font() const { return font_; }
    void setFont(FontPtr font);
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    int64_t numberOfLines() const { return style_.numberOfLines; }
    void setNumberOfLines(int64_t lines);
    LineBreakMode lineBreakMode() const { return style_.lineBreakMode; }
    void setLineBreakMode(LineBreakMode mode);
    bool adjustsFontSizeToFitWidth() const { return style_.adjustsFontSizeToFitWidth; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    double minimumScaleFactor() const { return style_.minimumScaleFactor; }
    void setMinimumScaleFactor(double factor);
    BaselineAdjustment baselineAdjustment() const { return style_.baselineAdjustment; }
    void setBaselineAdjustment(BaselineAdjustment adjustment);
    double preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
    void setPreferredMaxLayoutWidth(double width);
    bool isEnabled() const { return enabled_; }
    // A disabled label draws its text dimmed.
    void setEnabled(bool enabled);

    // How the text is set in the current bounds (lines, font scale, place).
    LabelLayout textLayout() const;

    // Where the text goes in the bounds when limited to that many lines (0: any).
    virtual Rect textRectForBounds(const Rect& bounds, int64_t numberOfLines) const;
    // Draws the text set in the rectangle (drawRect passes the bounds).
    virtual void drawTextInRect(Painter& painter, const Rect& rect);

    void drawRect(Painter& painter, const Rect& rect) override;
    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override;
    bool intrinsicHeightDependsOnWidth() const override { return style_.numberOfLines != 1; }
    Size intrinsicContentSizeForWidth(double width) const override;
    std::string accessibilityLabel() const override;

private:
    void textChanged();
    // Forgets the measured sizes: what shapes the text changed.
    void shapeChanged() { measured_[0].reset(), measured_[1].reset(); }
    AttributedString attributed() const;

    std::string text_;
    std::optional<AttributedString> attributedText_;
    FontPtr font_;
    Color textColor_ = Color::blackColor();
    TextAlignment alignment_ = TextAlignment::Natural;
    LabelStyle style_;
    double preferredMaxLayoutWidth_ = 0;
    bool enabled_ = true;
    // The last sizes the text was measured in (a layout pass asks for the same ones again and again).
    struct Measured {
        Size bounds;
        int64_t lines = 0;
        Size size;
    };
    mutable std::optional<Measured> measured_[2];
    mutable size_t nextMeasured_ = 0;
};

using LabelPtr = std::shared_ptr<Label>;

}  // namespace platform
