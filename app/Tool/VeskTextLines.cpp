#include "app/Tool/VeskTextLines.h"

#include "platform/foundation/Graphemes.h"
#include "platform/foundation/Utf16.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/TextLayout.h"

namespace {

platform::AttributedString inFont(std::string_view text, const platform::FontPtr& font) {
    platform::TextAttributes attributes;
    attributes.font = font;
    return platform::AttributedString(text, attributes);
}

}  // namespace

std::vector<std::string> getSeparatedLinesWith(std::string_view text, const platform::FontPtr& font, double width) {
    return getSeparatedLinesWith(inFont(text, font), width);
}

std::vector<std::string> getSeparatedLinesWith(const platform::AttributedString& text, double width) {
    platform::TextLayoutParams params;
    params.width = platform::TextLayoutParams::limitFrom(width);
    params.height = 100000;
    auto layout = platform::TextLayout::make(text, params);
    std::vector<std::string> lines;
    for (const auto& line : layout->lines()) lines.push_back(platform::utf16::substring(text.string(), line.range));
    return lines;
}

std::string hyphenatedWith(std::string_view text, const platform::FontPtr& font, double width) {
    auto chars = platform::graphemes::characters(text);
    double lastWidth = chars.empty() ? 0 : inFont(chars.back(), font).size().width;
    auto lines = getSeparatedLinesWith(text, font, width - lastWidth);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        joined += lines[i];
        if (i + 1 == lines.size()) break;
        char last = lines[i].empty() ? ' ' : lines[i].back();
        if (last != ' ' && last != '-' && last != '\n') joined += "-\n";
    }
    return joined;
}
