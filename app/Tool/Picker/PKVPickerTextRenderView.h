#pragma once
// PKVPickerTextRenderView: the view of one text row of the picker. The text is drawn twice, centred and
// shrunk to fit the width: in the normal colour, and on top in the selected colour, masked to
// selectedTextDrawingRect, so that only the part of the row inside that rectangle (the part in the
// picker's selection band) shows the selected colour while the row scrolls through the band.
#include <memory>
#include <string>

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

class PKVPickerTextRenderView : public platform::View {
public:
    explicit PKVPickerTextRenderView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "PKVPickerTextRenderView"; }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const platform::FontPtr& font() const { return font_; }
    void setFont(platform::FontPtr font);
    const platform::Color& textColor() const { return textColor_; }
    void setTextColor(const platform::Color& color);
    const platform::Color& selectedTextColor() const { return selectedTextColor_; }
    void setSelectedTextColor(const platform::Color& color);
    // In the view's coordinates; zero shows no selected colour. Moves the mask at once (no implicit animation).
    const platform::Rect& selectedTextDrawingRect() const { return selectedTextDrawingRect_; }
    void setSelectedTextDrawingRect(const platform::Rect& rect);
    // Yes: any number of lines; no: one line.
    bool enableLineWrap() const { return enableLineWrap_; }
    void setEnableLineWrap(bool enable);

    const std::shared_ptr<platform::Label>& unselectedLabel() const { return unselectedLabel_; }
    const std::shared_ptr<platform::Label>& selectedLabel() const { return selectedLabel_; }
    const platform::LayerPtr& maskLayer() const { return maskLayer_; }

    void layoutSubviews() override;
    std::string accessibilityLabel() const override { return text_; }

private:
    void updateLabels();

    std::string text_;
    platform::FontPtr font_;
    platform::Color textColor_;
    platform::Color selectedTextColor_;
    platform::Rect selectedTextDrawingRect_;
    bool enableLineWrap_ = true;
    std::shared_ptr<platform::Label> unselectedLabel_;
    std::shared_ptr<platform::Label> selectedLabel_;
    platform::LayerPtr maskLayer_;
};
