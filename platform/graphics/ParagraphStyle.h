#pragma once
// ParagraphStyle: how the lines of one paragraph are broken, spaced and aligned (NSParagraphStyle).
// The style of a paragraph is the one of its first character. Attributed strings hold styles by shared pointer, so
// a style changed after it was given to a text is seen by every text that holds it, as on the platform.
#include <cstdint>
#include <memory>

namespace platform {

// Raw values as the platform's NSTextAlignment.
enum class TextAlignment : int64_t { Left = 0, Center = 1, Right = 2, Justified = 3, Natural = 4 };

// Raw values as the platform's NSLineBreakMode.
enum class LineBreakMode : int64_t {
    WordWrapping = 0,
    CharWrapping = 1,
    Clipping = 2,
    TruncatingHead = 3,
    TruncatingTail = 4,
    TruncatingMiddle = 5,
};

// Raw values as the platform's NSWritingDirection. Natural takes the direction of the first strong character.
enum class WritingDirection : int64_t { Natural = -1, LeftToRight = 0, RightToLeft = 1 };

inline bool isTruncating(LineBreakMode mode) {
    return mode == LineBreakMode::TruncatingHead || mode == LineBreakMode::TruncatingTail ||
           mode == LineBreakMode::TruncatingMiddle;
}

struct ParagraphStyle {
    TextAlignment alignment = TextAlignment::Natural;
    // Extra space between the lines of a paragraph (after every line but the last of the text).
    double lineSpacing = 0;
    // Extra space after a paragraph that another paragraph follows.
    double paragraphSpacing = 0;
    LineBreakMode lineBreakMode = LineBreakMode::WordWrapping;
    // Above 0, a word broken across lines shows a hyphen at the break. Soft hyphens (U+00AD) are break
    // opportunities at any factor and show a hyphen when a line breaks there.
    float hyphenationFactor = 0;
    WritingDirection baseWritingDirection = WritingDirection::Natural;
    // 0 means no limit. A line taller than its natural height keeps its text at the bottom; a shorter one cuts
    // from the top, as the platform does.
    double minimumLineHeight = 0;
    double maximumLineHeight = 0;

    bool operator==(const ParagraphStyle&) const = default;

    static std::shared_ptr<ParagraphStyle> make() { return std::make_shared<ParagraphStyle>(); }
};

}  // namespace platform
