#pragma once
// TextLayout: an attributed string broken into lines, measured and drawn by one engine, so that what is
// measured at a width is what is drawn there (the platform's layout manager and framesetter).
//
// Lines stack from y = 0. A line is as high as the tallest face on it (ascender - descender, plus the leading
// when the fonts' leading is used), kept within the paragraph's minimum and maximum line height; line spacing
// goes between lines and paragraph spacing after a paragraph that another follows, never after the last line.
// Paragraphs follow their own style: alignment (natural is right for right-to-left text), direction, line
// breaking, hyphenation. Layouts are cached per (text, attributes, parameters); make() hands out the cached one.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Range.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/ParagraphStyle.h"

struct _cairo;

namespace platform {

class Painter;

struct TextLayoutParams {
    static constexpr double kUnlimited = std::numeric_limits<double>::infinity();
    // A width or height from a caller as a limit. Callers pass huge values (the platform's float maximum) for
    // "no limit", and the engine counts widths in 1/1024 point in an int, so a million points or more (and NaN)
    // is no limit; negative values are 0.
    static double limitFrom(double v) { return std::isnan(v) || v >= 1e6 ? kUnlimited : (v < 0 ? 0 : v); }

    // Lines wrap at this width; unlimited keeps each paragraph on one line.
    double width = kUnlimited;
    // Lines whose bottom passes this height are left out; the first line always stays.
    double height = kUnlimited;
    // 0 for any number.
    int64_t maximumNumberOfLines = 0;
    // When lines are left out, the last line that stays ends in an ellipsis (placed by the truncating line-break
    // mode of its paragraph, at the tail for any other mode).
    bool truncatesLastLine = false;
    // String drawing makes a paragraph whose mode truncates or clips one line; labels wrap such paragraphs and
    // apply the mode to their last line (a one-line label with clipping does not wrap).
    bool wrapsTruncatingParagraphs = false;
    // Replaces the line-break mode of every paragraph (a label's own mode).
    std::optional<LineBreakMode> lineBreakMode;
    bool usesFontLeading = true;

    bool operator==(const TextLayoutParams&) const = default;
};

struct TextLine {
    // The characters the line covers, with its trailing blanks and the paragraph's line break.
    Range range;
    // The line in layout coordinates: where its text starts, its top, the width its text uses, its height.
    Rect frame;
    // The y of its baseline.
    double baseline = 0;
    // It ends in an ellipsis or is clipped.
    bool truncated = false;
};

class TextLayout {
public:
    static std::shared_ptr<const TextLayout> make(const AttributedString& text, const TextLayoutParams& params);

    const TextLayoutParams& params() const { return params_; }
    // The widest line's width and the height of all lines.
    Size size() const { return size_; }
    const std::vector<TextLine>& lines() const { return lines_; }
    size_t lineCount() const { return lines_.size(); }
    // Some of the text is not shown: lines left out, or a line ellipsized or clipped.
    bool isTruncated() const { return truncated_; }
    // The width that lines are aligned in: the wrap width, or the widest line when unlimited.
    double alignmentWidth() const { return alignmentWidth_; }

    // The caret's x before the character at a UTF-16 index (past the end: after the last one), and the line it
    // is on; for right-to-left text the caret stands at the character's right edge.
    double caretX(size_t index, size_t* lineIndex = nullptr) const;
    // The UTF-16 index of the caret position nearest to a point (between graphemes).
    size_t indexForPoint(Point point) const;

    // Draws the lines with their top-left corner at origin, under the painter's transform, alpha, shadow and
    // clip.
    void draw(Painter& painter, Point origin) const;
    // The same straight onto a Cairo context (the painter's drawing goes through here).
    void draw(_cairo* cr, Point origin) const;

    struct CacheStatistics {
        int64_t hits = 0;
        int64_t misses = 0;
        int64_t entries = 0;
    };
    static CacheStatistics cacheStatistics();
    static void clearCache();

    struct Impl;
    explicit TextLayout(std::unique_ptr<Impl> impl);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

private:
    std::unique_ptr<Impl> impl_;
    TextLayoutParams params_;
    Size size_;
    std::vector<TextLine> lines_;
    bool truncated_ = false;
    double alignmentWidth_ = 0;
};

}  // namespace platform
