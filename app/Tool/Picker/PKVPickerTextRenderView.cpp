/*
 * Draws one line of text twice in stacked labels and reveals the upper, selected-colour label
 * through a mask layer. Each setter stores its value and pushes the whole state to both labels,
 * while the mask moves on its own path, so scrolling changes the rectangle without touching the
 * text.
 */
#include "app/Tool/Picker/PKVPickerTextRenderView.h"

#include "platform/graphics/ParagraphStyle.h"

namespace {

constexpr double kDefaultFontSize = 14;

}  // namespace

PKVPickerTextRenderView::PKVPickerTextRenderView(const platform::Rect& frame)
    : View(frame),
      font_(platform::Font::systemFontOfSize(kDefaultFontSize)),
      textColor_(platform::Color::darkGrayColor()),
      selectedTextColor_(platform::Color::blackColor()) {
    const platform::Rect filling{0, 0, frame.width(), frame.height()};
    unselectedLabel_ = std::make_shared<platform::Label>(filling);
    selectedLabel_ = std::make_shared<platform::Label>(filling);
    // Both labels get the same layout settings, as the letters must coincide for a colour change
    // partway through a glyph to look seamless.
    for (const auto& label : {unselectedLabel_, selectedLabel_}) {
        label->setTextAlignment(platform::TextAlignment::Center);
        label->setAdjustsFontSizeToFitWidth(true);
        label->setAutoresizingMask(platform::kAutoresizingFlexibleWidth | platform::kAutoresizingFlexibleHeight);
        addSubview(label);
    }
    maskLayer_ = platform::Layer::make();
    maskLayer_->setBackgroundColor(platform::Color::whiteColor());
    {
        // The rectangle is still zero here, so the selected colour stays hidden until a rectangle
        // is set.
        platform::Transaction::Scope noAnimation(true);
        maskLayer_->setFrame(selectedTextDrawingRect_);
    }
    selectedLabel_->layer().setMask(maskLayer_);
    updateLabels();
}

void PKVPickerTextRenderView::setText(std::string text) {
    text_ = std::move(text);
    updateLabels();
}

void PKVPickerTextRenderView::setFont(platform::FontPtr font) {
    font_ = std::move(font);
    updateLabels();
}

void PKVPickerTextRenderView::setTextColor(const platform::Color& color) {
    textColor_ = color;
    updateLabels();
}

void PKVPickerTextRenderView::setSelectedTextColor(const platform::Color& color) {
    selectedTextColor_ = color;
    updateLabels();
}

void PKVPickerTextRenderView::setEnableLineWrap(bool enable) {
    enableLineWrap_ = enable;
    updateLabels();
}

void PKVPickerTextRenderView::setSelectedTextDrawingRect(const platform::Rect& rect) {
    selectedTextDrawingRect_ = rect;
    platform::Transaction::Scope noAnimation(true);
    maskLayer_->setFrame(rect);
}

void PKVPickerTextRenderView::layoutSubviews() {
    View::layoutSubviews();
    const platform::Rect filling = bounds();
    // The mask is left alone: its rectangle is set by the owner and does not follow the bounds.
    unselectedLabel_->setFrame(filling);
    selectedLabel_->setFrame(filling);
}

void PKVPickerTextRenderView::updateLabels() {
    // For a label, 0 means no limit on the number of lines.
    const int64_t lines = enableLineWrap_ ? 0 : 1;
    unselectedLabel_->setText(text_);
    unselectedLabel_->setFont(font_);
    unselectedLabel_->setTextColor(textColor_);
    unselectedLabel_->setNumberOfLines(lines);
    // Text, font and line count must match the lower label; only the colour may differ.
    selectedLabel_->setText(text_);
    selectedLabel_->setFont(font_);
    selectedLabel_->setTextColor(selectedTextColor_);
    selectedLabel_->setNumberOfLines(lines);
}
