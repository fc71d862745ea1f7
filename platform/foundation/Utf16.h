#pragma once
// UTF-16 views of UTF-8 texts. Texts are stored as UTF-8; the platform counted, indexed and cut them in UTF-16
// code units, so lengths, indices and ranges here are UTF-16 units, as the app's limits and ranges expect.
//
// Bytes that are not valid UTF-8 read as U+FFFD, one for each maximal ill-formed sequence, here and in every
// other text operation of the platform, so that offsets computed by different operations agree.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "platform/foundation/Range.h"

namespace platform::utf16 {

std::u16string fromUtf8(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string toUtf8(std::u16string_view units);

// The number of UTF-16 units of the text (NSString length).
size_t length(std::string_view text);
// The unit at index (characterAtIndex:); 0 past the end.
char16_t unitAt(std::string_view text, size_t index);

// The part of the text that a range of units covers (substringWithRange:). A range reaching past the end is
// cut at the end, and one starting past the end gives the empty text. Half of a surrogate pair that the range
// cuts off becomes U+FFFD.
std::string substring(std::string_view text, Range range);
// The text from index on (substringFromIndex:), and the text before index (substringToIndex:).
std::string substringFrom(std::string_view text, size_t index);
std::string substringTo(std::string_view text, size_t index);

// The first literal occurrence of needle in text, as a range of units (rangeOfString:); not found for an empty
// needle, as on the platform.
Range rangeOf(std::string_view text, std::string_view needle);

// Offset conversions. A byte offset inside a character, or a unit offset inside a surrogate pair, is taken at
// the start of that character. Offsets past the end give the end.
size_t unitOffsetFromByte(std::string_view text, size_t byteOffset);
size_t byteOffsetFromUnit(std::string_view text, size_t unitOffset);
// A range of units as a byte range [first, second) of the UTF-8 text; the end of a range that ends inside a
// character is moved to the end of that character, so the byte range covers every unit of the range.
std::pair<size_t, size_t> byteRange(std::string_view text, Range range);
// A byte range [begin, end) of the UTF-8 text as a range of units.
Range unitRange(std::string_view text, size_t byteBegin, size_t byteEnd);

}  // namespace platform::utf16
