#pragma once
// TextAttributes: the attributes of a run of an attributed string (the platform's attribute dictionary with its
// font, foreground colour, background colour, kern, underline style and paragraph style keys). An absent value
// means the default: the system font at 12 points, black text, no background, no kern, no underline and the
// default paragraph style.
#include <memory>
#include <optional>

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ParagraphStyle.h"

namespace platform {

enum class UnderlineStyle : int64_t { None = 0, Single = 1 };

struct TextAttributes {
    FontPtr font;
    std::optional<Color> foregroundColor;
    std::optional<Color> backgroundColor;
    // Extra space after each character, in points.
    std::optional<double> kern;
    std::optional<UnderlineStyle> underlineStyle;
    std::shared_ptr<ParagraphStyle> paragraphStyle;

    // The values that other holds replace these (addAttributes).
    void merge(const TextAttributes& other);
    // By value: equal fonts, colours and kern, and equal paragraph styles (not only the same object).
    bool isEqual(const TextAttributes& other) const;

    static double defaultFontSize() { return 12; }
};

}  // namespace platform
