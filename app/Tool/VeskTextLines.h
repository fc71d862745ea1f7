#pragma once
// Line splitting for narrow labels, through the same text layout engine that draws the text.
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"

// The parts of the text that each line covers (with their trailing spaces or line break) when it is laid out
// in the font in a frame of the given width.
std::vector<std::string> getSeparatedLinesWith(std::string_view text, const platform::FontPtr& font, double width);
// The same for a text with its own attributes (spacing, kern, line-break mode).
std::vector<std::string> getSeparatedLinesWith(const platform::AttributedString& text, double width);
// The text split at the width less the width of its last character, with "-" and a line break after every
// line but the last that does not already end in a space, "-" or a line break.
std::string hyphenatedWith(std::string_view text, const platform::FontPtr& font, double width);
