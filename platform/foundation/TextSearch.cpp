#include "platform/foundation/TextSearch.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>

#include "platform/foundation/Utf16.h"
#include "platform/foundation/detail/Utf8.h"

namespace platform::text {
namespace {

using detail::decodeUtf8;
using detail::utf16Width;

// A text after full case folding, with for each folded code point the range of units of the character it
// came from, so that a match in the folded text maps back to whole characters of the original.
struct FoldedText {
    std::u32string scalars;
    std::vector<size_t> sourceBegin;  // unit offset of the source character
    std::vector<size_t> sourceEnd;
    std::vector<bool> startsCharacter;  // first folded code point of its source character
};

void foldInto(char32_t c, std::u32string& out) {
    if (c < 0x80) {
        out += (c >= 'A' && c <= 'Z') ? c + 32 : c;
        return;
    }
    UChar src[2];
    int32_t srcLength = 0;
    U16_APPEND_UNSAFE(src, srcLength, c);
    UChar folded[8];
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = u_strFoldCase(folded, 8, src, srcLength, U_FOLD_CASE_DEFAULT, &status);
    if (U_FAILURE(status) || n > 8) {
        out += c;
        return;
    }
    for (int32_t i = 0; i < n;) {
        UChar32 f;
        U16_NEXT(folded, i, n, f);
        out += static_cast<char32_t>(f);
    }
}

FoldedText foldWithSources(std::string_view text) {
    FoldedText f;
    size_t unit = 0;
    for (size_t i = 0; i < text.size();) {
        auto [c, next] = decodeUtf8(text, i);
        size_t before = f.scalars.size();
        foldInto(c, f.scalars);
        size_t w = utf16Width(c);
        for (size_t k = before; k < f.scalars.size(); ++k) {
            f.sourceBegin.push_back(unit);
            f.sourceEnd.push_back(unit + w);
            f.startsCharacter.push_back(k == before);
        }
        unit += w;
        i = next;
    }
    return f;
}

std::u32string fold(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        auto [c, next] = decodeUtf8(text, i);
        foldInto(c, out);
        i = next;
    }
    return out;
}

Range findIgnoringCase(std::string_view text, std::string_view needle, size_t from) {
    std::u32string n = fold(needle);
    if (n.empty()) return Range{};
    FoldedText t = foldWithSources(text);
    size_t m = n.size();
    for (size_t k = 0; k + m <= t.scalars.size(); ++k) {
        if (!t.startsCharacter[k] || t.sourceBegin[k] < from) continue;
        if (k + m < t.scalars.size() && !t.startsCharacter[k + m]) continue;
        if (std::equal(n.begin(), n.end(), t.scalars.begin() + static_cast<std::ptrdiff_t>(k))) {
            return Range{t.sourceBegin[k], t.sourceEnd[k + m - 1] - t.sourceBegin[k]};
        }
    }
    return Range{};
}

bool isAsciiDigit(char16_t u) { return u >= '0' && u <= '9'; }

int sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

Range find(std::string_view text, std::string_view needle, SearchOptions options) {
    if (needle.empty()) return Range{};
    if (options.caseInsensitive) return findIgnoringCase(text, needle, options.from);
    size_t startByte = utf16::byteOffsetFromUnit(text, options.from);
    if (utf16::unitOffsetFromByte(text, startByte) < options.from && startByte < text.size()) {
        startByte = decodeUtf8(text, startByte).next;  // from lies inside a surrogate pair
    }
    size_t at = text.find(needle, startByte);
    if (at == std::string_view::npos) return Range{};
    return utf16::unitRange(text, at, at + needle.size());
}

bool contains(std::string_view text, std::string_view needle) {
    return !needle.empty() && text.find(needle) != std::string_view::npos;
}

bool containsIgnoringCase(std::string_view text, std::string_view needle) {
    return find(text, needle, SearchOptions{.caseInsensitive = true}).found();
}

bool hasPrefix(std::string_view text, std::string_view prefix) {
    return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

bool hasSuffix(std::string_view text, std::string_view suffix) {
    return !suffix.empty() && text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string replacing(std::string_view text, std::string_view target, std::string_view replacement) {
    if (target.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    for (size_t at; (at = text.find(target, i)) != std::string_view::npos; i = at + target.size()) {
        out.append(text.substr(i, at - i));
        out.append(replacement);
    }
    out.append(text.substr(i));
    return out;
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    size_t i = 0;
    for (size_t at; (at = text.find(separator, i)) != std::string_view::npos; i = at + separator.size()) {
        pieces.emplace_back(text.substr(i, at - i));
    }
    pieces.emplace_back(text.substr(i));
    return pieces;
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) out.append(separator);
        out.append(pieces[i]);
    }
    return out;
}

bool isMember(char32_t c, CharacterSet set) {
    bool newline = (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
    bool space = c == '\t' || u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR;
    switch (set) {
        case CharacterSet::Whitespace:
            return space;
        case CharacterSet::Newlines:
            return newline;
        case CharacterSet::WhitespaceAndNewlines:
            return space || newline;
    }
    return false;
}

std::string trim(std::string_view text, CharacterSet set) {
    size_t begin = text.size(), end = 0;
    for (size_t i = 0; i < text.size();) {
        auto [c, next] = decodeUtf8(text, i);
        if (!isMember(c, set)) {
            begin = std::min(begin, i);
            end = next;
        }
        i = next;
    }
    if (begin >= end) return "";
    return std::string(text.substr(begin, end - begin));
}

int compareNumeric(std::string_view a, std::string_view b) {
    std::u16string x = utf16::fromUtf8(a), y = utf16::fromUtf8(b);
    size_t i = 0, j = 0;
    while (i < x.size() && j < y.size()) {
        if (isAsciiDigit(x[i]) && isAsciiDigit(y[j])) {
            size_t i0 = i, j0 = j;
            while (i < x.size() && isAsciiDigit(x[i])) ++i;
            while (j < y.size() && isAsciiDigit(y[j])) ++j;
            // Compare the runs by value: without leading zeros, the longer run is the larger number.
            while (i0 + 1 < i && x[i0] == '0') ++i0;
            while (j0 + 1 < j && y[j0] == '0') ++j0;
            if (i - i0 != j - j0) return i - i0 < j - j0 ? -1 : 1;
            int c = x.compare(i0, i - i0, y, j0, j - j0);
            if (c != 0) return sign(c);
            continue;
        }
        if (x[i] != y[j]) return x[i] < y[j] ? -1 : 1;
        ++i, ++j;
    }
    bool xDone = i >= x.size(), yDone = j >= y.size();
    if (xDone && yDone) return 0;
    return xDone ? -1 : 1;
}

int compareUnits(std::string_view a, std::string_view b) {
    return sign(utf16::fromUtf8(a).compare(utf16::fromUtf8(b)));
}

}  // namespace platform::text
