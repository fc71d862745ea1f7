#pragma once
// TextLayer: a layer that draws a text in its bounds (the platform's CATextLayer): one font at fontSize, one
// colour, an alignment, wrapped or on one line (cut, or truncated with an ellipsis). The text is drawn into a
// backing at contentsScale, which is 1 unless set (set it to the screen's scale for sharp text).
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Layer.h"

namespace platform {

class TextLayer : public Layer {
public:
    enum class AlignmentMode { Natural, Left, Right, Center, Justified };
    enum class TruncationMode { None, Start, End, Middle };

    TextLayer();
    static std::shared_ptr<TextLayer> make() { return std::make_shared<TextLayer>(); }
    std::string className() const override { return "CATextLayer"; }

    const std::string& string() const { return string_; }
    void setString(std::string text);
    // The face; its own size is replaced by fontSize. The system face unless set.
    const FontPtr& font() const { return font_; }
    void setFont(FontPtr font);
    double fontSize() const { return fontSize_; }
    void setFontSize(double size);
    const Color& foregroundColor() const { return foregroundColor_; }
    void setForegroundColor(const Color& color);
    AlignmentMode alignmentMode() const { return alignment_; }
    void setAlignmentMode(AlignmentMode mode);
    bool isWrapped() const { return wrapped_; }
    void setWrapped(bool wrapped);
    TruncationMode truncationMode() const { return truncation_; }
    void setTruncationMode(TruncationMode mode);

    void drawInContext(Painter& painter) override;

private:
    std::string string_;
    FontPtr font_;
    double fontSize_ = 36;
    Color foregroundColor_ = Color::whiteColor();
    AlignmentMode alignment_ = AlignmentMode::Natural;
    bool wrapped_ = false;
    TruncationMode truncation_ = TruncationMode::None;
};

}  // namespace platform
