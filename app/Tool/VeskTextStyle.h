#pragma once
// Attributed-text styles for labels, and the lines a label's text takes.
//
// genTextStyleWithText: text attributes of a font, a text colour, letter spacing (kern = textSpace) and a
// paragraph style with the line-break mode, the alignment, line spacing, paragraph spacing and hyphenation
// factor 1. The text argument is not used; it stays for the callers that pass one.
//
// The label helpers measure with that style (character wrapping, the label's font, alignment and colour) at
// the label's frame width less 2.5 points: getLinesOfText gives the part of the text each line covers (none
// without text or font), getNumberOfLines their count, getFirstLineText the first line with no extra
// spacing. setLineSpace / setTextSpace give the label attributed text with that spacing and size it to fit;
// a label without text is left alone.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/TextAttributes.h"
#include "platform/ui/Label.h"

platform::TextAttributes genTextStyleWithText(std::string_view text, platform::LineBreakMode linebreakmode,
                                              platform::TextAlignment align, const platform::FontPtr& font,
                                              const platform::Color& textColor, double lineSpace, double textSpace,
                                              double paraSpace);

std::vector<std::string> getLinesOfText(const platform::Label& label, double lineSpace, double textSpace,
                                        double paraSpace);
int64_t getNumberOfLines(const platform::Label& label, double lineSpace, double textSpace, double paraSpace);
std::optional<std::string> getFirstLineText(const platform::Label& label);

void setLineSpace(platform::Label& label, double lineSpace);
void setTextSpace(platform::Label& label, double textSpace);
void setLineSpace(platform::Label& label, double lineSpace, double textSpace);
