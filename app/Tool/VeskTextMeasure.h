#pragma once
// Measuring and fitting texts, through the text layout that draws them.
//
// - textAutoWidthWithHeight: the width of the text on one line in the font (bounding rectangle of unlimited
//   width and the given height, line-fragment origin and font leading).
// - textAutoHeightWithWidth: the height of the text wrapped at the width in the font (unlimited height).
//   Both give 0 for empty text.
// - toWords: the text split at every blank " ", empty pieces kept ("a  b" gives "a", "", "b").
// - getMaxFontWithWidth: the font made smaller in steps of 0.1 point until the text's widest word fits the
//   width (measured at the font's line height); the font itself when every word fits. It never goes below
//   1 point: for a width no size can meet (0 or negative) it stops there and returns the 1-point font.
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/Font.h"

double textAutoWidthWithHeight(std::string_view text, double height, const platform::FontPtr& font);
double textAutoHeightWithWidth(std::string_view text, double width, const platform::FontPtr& font);

std::vector<std::string> toWords(std::string_view text);

// The smallest size getMaxFontWithWidth goes down to.
inline constexpr double kSmallestFittingFontSize = 1;
platform::FontPtr getMaxFontWithWidth(std::string_view text, double width, const platform::FontPtr& font);
