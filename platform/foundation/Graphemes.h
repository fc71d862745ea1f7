#pragma once
// Composed characters (extended grapheme clusters, as ICU's character break rules find them): what a reader
// sees as one character, whether it is one code point, a base with combining marks, a flag, a keycap or an
// emoji sequence joined with U+200D. Positions and lengths are UTF-16 units (see Utf16.h).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Range.h"

namespace platform::graphemes {

// The composed characters of the text, in order (enumerateSubstringsInRange: by composed character sequences).
std::vector<std::string> characters(std::string_view text);
// The range of each composed character, in order.
std::vector<Range> ranges(std::string_view text);
size_t count(std::string_view text);
// The range of the composed character holding the unit at index (rangeOfComposedCharacterSequenceAtIndex:);
// not found past the end.
Range rangeAt(std::string_view text, size_t index);
// The first composed character; empty for the empty text.
std::string first(std::string_view text);

// The first n composed characters (the whole text when it has fewer).
std::string prefix(std::string_view text, size_t n);
// The longest start of the text that has at most maxUnits UTF-16 units and ends on a composed-character
// boundary, so that a cut never splits a character.
std::string prefixFittingUnits(std::string_view text, size_t maxUnits);

// In-order match: every composed character of the query is found, ignoring case, in the text, each search
// starting one unit after the start of the previous find. True for an empty query.
bool containsInOrder(std::string_view text, std::string_view query);
// The same walk, giving the range of every find in the text; it stops at the first character not found and
// keeps the finds made so far.
std::vector<Range> inOrderMatches(std::string_view text, std::string_view query);

}  // namespace platform::graphemes
