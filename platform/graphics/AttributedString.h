#pragma once
// AttributedString: text with attribute runs over UTF-16 ranges (NSMutableAttributedString), and the string
// drawing operations on it (boundingRectWithSize:options:, size, drawing in a rect or at a point).
//
// The text is kept as UTF-8; ranges and indices are UTF-16 code units (platform::Range, as utf16:: counts them).
// Ranges past the end are cut to the text, so no operation reads or writes outside it. Ill-formed UTF-8 becomes
// U+FFFD, one for each maximal ill-formed sequence, as in every text operation of the platform.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Range.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/TextAttributes.h"

namespace platform {

class Painter;

// Options of boundingRect and drawInRect (NSStringDrawingOptions, same bits).
enum StringDrawingOptions : uint32_t {
    // Lines stack from the rect's top; without it the text is one line whose origin is its baseline.
    kStringDrawingUsesLineFragmentOrigin = 1u << 0,
    // Line heights include the fonts' leading.
    kStringDrawingUsesFontLeading = 1u << 1,
    // When the size cuts text off, the last line that shows ends in an ellipsis.
    kStringDrawingTruncatesLastVisibleLine = 1u << 5,
};

class AttributedString {
public:
    struct Run {
        Range range;
        TextAttributes attributes;
    };

    AttributedString() = default;
    explicit AttributedString(std::string_view text, const TextAttributes& attributes = {});

    const std::string& string() const { return text_; }
    // Length in UTF-16 units.
    size_t length() const { return length_; }
    // Runs cover the text without gaps, in order; neighbours with equal attributes are one run.
    const std::vector<Run>& runs() const { return runs_; }

    // The attributes at a UTF-16 index (the last character's past the end, defaults for empty text), and the run
    // range they hold over.
    const TextAttributes& attributesAtIndex(size_t index, Range* effectiveRange = nullptr) const;

    // Replaces the attributes over range.
    void setAttributes(const TextAttributes& attributes, Range range);
    // Sets the values that attributes holds over range, keeping the others.
    void addAttributes(const TextAttributes& attributes, Range range);
    void append(const AttributedString& other);
    void append(std::string_view text, const TextAttributes& attributes = {});
    AttributedString attributedSubstring(Range range) const;

    bool isEqual(const AttributedString& other) const;

    // String drawing (AttributedString+Drawing.cpp). Sizes are fractional; the platform's callers round up.
    // The size of the text with each paragraph on one line.
    Size size() const;
    // The text laid out within size: wrapped at size.width with kStringDrawingUsesLineFragmentOrigin (else one
    // line, and the rect's origin.y is -ascent), and only the lines that fit size.height (at least one).
    // Paragraphs whose line-break mode truncates or clips are one line each.
    Rect boundingRect(Size size, uint32_t options) const;
    // Draws the text with its top-left corner at point, each paragraph on one line, under the painter's
    // transform, alpha, shadow and clip.
    void drawAtPoint(Painter& painter, Point point) const;
    // Draws the text laid out as boundingRect lays it out for rect's size, from rect's origin.
    void drawInRect(Painter& painter, Rect rect,
                    uint32_t options = kStringDrawingUsesLineFragmentOrigin | kStringDrawingUsesFontLeading) const;

private:
    // Applies fn to the attributes of every run inside range, after splitting runs at its ends.
    template <typename Fn>
    void editRange(Range range, Fn fn);
    void coalesce();

    std::string text_;
    size_t length_ = 0;
    std::vector<Run> runs_;
};

}  // namespace platform
