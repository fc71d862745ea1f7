#pragma once
// Searching, splitting, trimming and comparing texts the way the platform's text type does. Positions and
// ranges are UTF-16 units (see Utf16.h); texts are UTF-8.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Range.h"

namespace platform::text {

struct SearchOptions {
    // Letter case is ignored by full Unicode case folding ("STRASSE" finds "Straße").
    bool caseInsensitive = false;
    // The UTF-16 unit at which the search starts; the search runs to the end of the text.
    size_t from = 0;
};

// The first occurrence of needle at or after options.from (rangeOfString:options:range:). An empty needle is
// never found, as on the platform.
Range find(std::string_view text, std::string_view needle, SearchOptions options = {});
// As on the platform, the empty needle, prefix or suffix gives false.
bool contains(std::string_view text, std::string_view needle);
bool containsIgnoringCase(std::string_view text, std::string_view needle);
bool hasPrefix(std::string_view text, std::string_view prefix);
bool hasSuffix(std::string_view text, std::string_view suffix);

// Every occurrence of target replaced, left to right (stringByReplacingOccurrencesOfString:withString:).
// An empty target leaves the text unchanged.
std::string replacing(std::string_view text, std::string_view target, std::string_view replacement);
// The pieces between occurrences of separator, empty pieces kept (componentsSeparatedByString:): "a,,b" gives
// "a", "", "b"; the empty text gives one empty piece; an empty separator gives the text itself.
std::vector<std::string> split(std::string_view text, std::string_view separator);
std::string join(const std::vector<std::string>& pieces, std::string_view separator);

// The platform's character sets for trimming.
enum class CharacterSet {
    Whitespace,             // space separators (U+0020, U+00A0, U+3000 …) and tab
    Newlines,               // U+000A–U+000D, U+0085, U+2028, U+2029
    WhitespaceAndNewlines,  // both
};
bool isMember(char32_t c, CharacterSet set);
// The text without the members of set at either end (stringByTrimmingCharactersInSet:).
std::string trim(std::string_view text, CharacterSet set = CharacterSet::WhitespaceAndNewlines);

// Ordering of texts compared unit by unit, with runs of ASCII digits compared by their numeric value
// (compare:options:NSNumericSearch): "1.9.2" < "1.10.0", "14.5" < "14.10", "12" < "12.0".
// Gives -1, 0 or 1.
int compareNumeric(std::string_view a, std::string_view b);
// Literal ordering by UTF-16 code units (compare:options:NSLiteralSearch); gives -1, 0 or 1.
int compareUnits(std::string_view a, std::string_view b);

}  // namespace platform::text
