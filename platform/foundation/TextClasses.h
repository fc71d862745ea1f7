#pragma once
// Unicode character classes as the app tests them: letters, decimal digits, the CJK ideograph range and emoji.
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

// The code points of the text, in order (ill-formed bytes read as U+FFFD).
std::u32string scalars(std::string_view text);

// Letters and marks (general categories L* and M*, the platform's letter character set).
bool isLetter(char32_t c);
// Decimal digits of any script (category Nd).
bool isDecimalDigit(char32_t c);
// Strictly between U+4E00 and U+9FFF (U+4E01 … U+9FFE), the range the app takes for Chinese.
bool isChineseIdeograph(char32_t c);

bool containsLetter(std::string_view text);
bool containsDecimalDigit(std::string_view text);

// First-character tests on the first composed character; false for the empty text. A letter first means the
// character's first code point is a letter; a Chinese first means any of its code points is in the range.
bool startsWithLetter(std::string_view text);
bool startsWithChineseIdeograph(std::string_view text);

// Whether one composed character shows as an emoji: a code point with emoji presentation, a flag (regional
// indicator pair), a keycap, a character made emoji by U+FE0F, a modifier sequence or a U+200D-joined sequence
// of pictographs. "©" alone is text, "©️" (with U+FE0F) is emoji.
bool isEmojiCharacter(std::string_view character);
// Whether any composed character of the text is an emoji.
bool containsEmoji(std::string_view text);

}  // namespace platform::text
