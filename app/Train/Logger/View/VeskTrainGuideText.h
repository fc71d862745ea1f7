#pragma once
// Texts of the logger tutorial's sample views: labels in the app's font styles, aligned to the reading
// direction of the app language.
#include <memory>

#include "platform/graphics/Color.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/ui/Label.h"

namespace VeskTrainGuideText {

// Right-aligned while the app language reads right to left, left-aligned otherwise.
platform::TextAlignment readingAlignment();

// A label in style `style` at `size` (scaled by the screen width), the colour, the number of lines (0: any)
// and the reading alignment.
std::shared_ptr<platform::Label> label(int64_t style, double size, const platform::Color& color,
                                       int64_t numberOfLines = 1);

}  // namespace VeskTrainGuideText
