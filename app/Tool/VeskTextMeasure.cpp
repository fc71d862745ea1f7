#include "app/Tool/VeskTextMeasure.h"

#include <cmath>
#include <limits>

#include "platform/foundation/TextSearch.h"
#include "platform/graphics/AttributedString.h"

namespace {

constexpr uint32_t kMeasureOptions = platform::kStringDrawingUsesLineFragmentOrigin |
                                     platform::kStringDrawingUsesFontLeading;
constexpr double kUnlimited = std::numeric_limits<double>::max();

platform::Size measured(std::string_view text, platform::Size bounds, const platform::FontPtr& font) {
    if (text.empty()) return {};
    platform::TextAttributes attributes;
    attributes.font = font;
    return platform::AttributedString(text, attributes).boundingRect(bounds, kMeasureOptions).size;
}

}  // namespace

double textAutoWidthWithHeight(std::string_view text, double height, const platform::FontPtr& font) {
    return measured(text, {kUnlimited, height}, font).width;
}

double textAutoHeightWithWidth(std::string_view text, double width, const platform::FontPtr& font) {
    return measured(text, {width, kUnlimited}, font).height;
}

std::vector<std::string> toWords(std::string_view text) { return platform::text::split(text, " "); }

platform::FontPtr getMaxFontWithWidth(std::string_view text, double width, const platform::FontPtr& font) {
    if (!font) return font;
    auto words = toWords(text);
    if (words.empty()) return font;

    auto widthOf = [](const std::string& word, const platform::FontPtr& f) {
        return textAutoWidthWithHeight(word, f->lineHeight(), f);
    };
    const std::string* widest = nullptr;
    double widestWidth = width;
    for (const auto& word : words) {
        double w = widthOf(word, font);
        if (w > widestWidth) {
            widest = &word;
            widestWidth = w;
        }
    }
    if (!widest) return font;

    // Sizes are counted in whole tenths below the given size, so that repeated steps do not drift.
    double original = font->pointSize();
    platform::FontPtr fitted = font;
    for (int64_t tenths = 1;; ++tenths) {
        double size = original - double(tenths) / 10;
        if (size < kSmallestFittingFontSize - 1e-9) {
            return original > kSmallestFittingFontSize ? font->fontWithSize(kSmallestFittingFontSize) : fitted;
        }
        fitted = font->fontWithSize(size);
        if (widthOf(*widest, fitted) <= width) return fitted;
    }
}
