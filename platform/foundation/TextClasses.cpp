#include "platform/foundation/TextClasses.h"

#include <unicode/uchar.h>

#include <algorithm>

#include "platform/foundation/Graphemes.h"
#include "platform/foundation/detail/Utf8.h"

namespace platform::text {
namespace {

bool has(char32_t c, UProperty p) { return u_hasBinaryProperty(static_cast<UChar32>(c), p); }

bool isRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

}  // namespace

std::u32string scalars(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        auto step = detail::decodeUtf8(text, i);
        out += step.scalar;
        i = step.next;
    }
    return out;
}

bool isLetter(char32_t c) { return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_L_MASK | U_GC_M_MASK)) != 0; }

bool isDecimalDigit(char32_t c) { return u_charType(static_cast<UChar32>(c)) == U_DECIMAL_DIGIT_NUMBER; }

bool isChineseIdeograph(char32_t c) { return c > 0x4E00 && c < 0x9FFF; }

bool containsLetter(std::string_view text) {
    std::u32string s = scalars(text);
    return std::any_of(s.begin(), s.end(), isLetter);
}

bool containsDecimalDigit(std::string_view text) {
    std::u32string s = scalars(text);
    return std::any_of(s.begin(), s.end(), isDecimalDigit);
}

bool startsWithLetter(std::string_view text) {
    std::u32string s = scalars(graphemes::first(text));
    return !s.empty() && isLetter(s.front());
}

bool startsWithChineseIdeograph(std::string_view text) {
    std::u32string s = scalars(graphemes::first(text));
    return std::any_of(s.begin(), s.end(), isChineseIdeograph);
}

bool isEmojiCharacter(std::string_view character) {
    std::u32string s = scalars(character);
    if (s.empty()) return false;
    char32_t head = s.front();
    if (has(head, UCHAR_EMOJI_PRESENTATION)) return true;
    if (s.size() >= 2 && isRegionalIndicator(head) && isRegionalIndicator(s[1])) return true;
    bool emojiCapable = has(head, UCHAR_EMOJI);
    for (size_t i = 1; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c == 0xFE0F || c == 0x20E3) return emojiCapable;  // emoji presentation, keycap
        if (has(c, UCHAR_EMOJI_MODIFIER) && has(head, UCHAR_EMOJI_MODIFIER_BASE)) return true;
        if (c == 0x200D && has(head, UCHAR_EXTENDED_PICTOGRAPHIC)) return true;
    }
    return false;
}

bool containsEmoji(std::string_view text) {
    for (const std::string& character : graphemes::characters(text)) {
        if (isEmojiCharacter(character)) return true;
    }
    return false;
}

}  // namespace platform::text
