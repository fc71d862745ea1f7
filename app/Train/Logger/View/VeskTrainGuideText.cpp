/*
 * Makes labels preset with font, colour, line limit and alignment. The alignment is asked for
 * once, when a label is made, so labels that already exist do not turn when the app language
 * changes.
 */
#include "app/Train/Logger/View/VeskTrainGuideText.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskFont.h"

namespace VeskTrainGuideText {

// Answers with a fixed side, worked out anew at each call.
platform::TextAlignment readingAlignment() {
    return RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right : platform::TextAlignment::Left;
}

std::shared_ptr<platform::Label> label(int64_t style, double size, const platform::Color& color,
                                       int64_t numberOfLines) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(veskFontOf(style, size));
    label->setTextColor(color);
    label->setNumberOfLines(numberOfLines);
    label->setTextAlignment(readingAlignment());
    return label;
}

}  // namespace VeskTrainGuideText
