#pragma once
// Reading numbers from text the way NSString does, and NSNumber's descriptions of numbers.
// All of it is locale-independent: ASCII digits, '.' as the decimal mark.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::numbers {

// NSString integerValue: skips leading blanks, reads an optional sign and the digits that follow,
// ignores the rest; saturates at the 64-bit bounds. "05" → 5, "12.9" → 12, "" → 0, "x1" → 0.
int64_t integerValue(std::string_view text);
// NSString doubleValue / floatValue: the longest decimal prefix ("1.5kg" → 1.5, ".5" → 0.5, "abc" → 0).
double doubleValue(std::string_view text);
float floatValue(std::string_view text);
// NSString boolValue: after blanks, a sign and leading zeros, true on 'Y', 'y', 'T', 't' or a digit 1–9.
bool boolValue(std::string_view text);

// NSNumber descriptions: integers in decimal; doubles and floats as their shortest round-trip text,
// without a fraction when they hold a whole number ("2", "2.5", "0.1", "1e+20").
std::string description(int64_t value);
std::string description(double value);
std::string description(float value);

}  // namespace platform::numbers
