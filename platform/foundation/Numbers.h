#pragma once
// Reading numbers from text the way NSString does, and NSNumber's descriptions of numbers.
// All of it is locale-independent: ASCII digits, '.' as the decimal mark.
#include <cstdint>
#include <optional>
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

// Strict whole-text parsing, for stored keys and typed numbers: the whole text must be the number, with no
// blank before or after it. Decimal only: an optional sign, digits with an optional fraction (".5" and "5."
// count), an optional exponent; no "inf", "nan" or hexadecimal. A value beyond the type's range is no number.
std::optional<double> parseDouble(std::string_view text);
std::optional<float> parseFloat(std::string_view text);
// An optional sign, then only the digits 0 to 9, within the signed 64-bit range.
std::optional<int64_t> parseInt64(std::string_view text);
// What a default number formatter reads (numberFromString: with the POSIX locale): the whole text as a
// decimal number with an optional leading "-", a fraction and an exponent; digits of other scripts count.
// No blank before the number, no grouping, no "+"; not-a-number and infinity are refused.
std::optional<double> parseFormatterNumber(std::string_view text);

// The shortest text that reads back as the same 32-bit float, with ".0" after a whole number: "0.5", "1.0",
// "45.0", "13.105"; very large or small values keep their exponent ("1e+20").
std::string shortestText(float value);
// The value with a fixed number of decimals, rounded exactly as printf's "%.Nf" rounds the binary value
// (2.675 gives "2.67", 0.125 gives "0.12"); ASCII digits and "." whatever the locale.
std::string fixed(double value, int decimals);

// Rounding. Halves away from zero (round): 2.5 → 3, -2.5 → -3. Halves to the even neighbour: 2.5 → 2, 3.5 → 4.
double roundHalfAwayFromZero(double value);
float roundHalfAwayFromZero(float value);
double roundHalfToEven(double value);
float roundHalfToEven(float value);
// To whole numbers as integers: nearest with halves away from zero (the utility framework's Round), toward
// minus infinity (floor) and toward zero (cut). Values beyond the 64-bit range saturate; not-a-number gives 0.
int64_t roundToInteger(double value);
int64_t floorToInteger(double value);
int64_t cutToInteger(double value);
// The value written with "%.Nf" and read back in single precision, as the app rounds to one decimal.
float roundedThroughText(double value, int decimals);

}  // namespace platform::numbers
