#include "platform/foundation/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace platform::numbers {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

size_t skipBlanks(std::string_view s, size_t i) {
    while (i < s.size() && isBlank(s[i])) ++i;
    return i;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The end of the longest prefix of s (from i) that reads as a decimal number; i when there is none.
size_t decimalPrefixEnd(std::string_view s, size_t i) {
    size_t j = i;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    size_t digits = 0;
    while (j < s.size() && isDigit(s[j])) ++j, ++digits;
    if (j < s.size() && s[j] == '.') {
        size_t k = j + 1;
        size_t fraction = 0;
        while (k < s.size() && isDigit(s[k])) ++k, ++fraction;
        if (digits + fraction > 0) j = k, digits += fraction;
    }
    if (digits == 0) return i;
    if (j < s.size() && (s[j] == 'e' || s[j] == 'E')) {
        size_t k = j + 1;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
        size_t exp = 0;
        while (k < s.size() && isDigit(s[k])) ++k, ++exp;
        if (exp > 0) j = k;
    }
    return j;
}

template <typename F>
F parseFloating(std::string_view text) {
    size_t start = skipBlanks(text, 0);
    size_t end = decimalPrefixEnd(text, start);
    if (end == start) return 0;
    std::string_view number = text.substr(start, end - start);
    bool negative = false;
    if (number.front() == '+' || number.front() == '-') {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    F value = 0;
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Overflow reads as infinity, underflow as zero, as strtod does.
        size_t e = number.find_first_of("eE");
        bool tiny = e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
        value = tiny ? F(0) : std::numeric_limits<F>::infinity();
    } else if (ec != std::errc()) {
        return 0;
    }
    (void)ptr;
    return negative ? -value : value;
}

template <typename F>
std::string floatingDescription(F value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "0";
    std::string text(buf, ptr);
    // to_chars may choose plain notation for large whole numbers ("100000000000000000000"); NSNumber
    // prints those like %g does, with an exponent.
    if (text.find_first_of(".e") == std::string::npos && text.size() > 17) {
        std::snprintf(buf, sizeof buf, "%.17g", static_cast<double>(value));
        text = buf;
    }
    return text;
}

}  // namespace

int64_t integerValue(std::string_view text) {
    size_t i = skipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Accumulate negatively so that the minimum reads exactly.
    int64_t value = 0;
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    bool saturated = false;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        int digit = text[i] - '0';
        if (saturated) continue;
        if (value < (kMin + digit) / 10) {
            saturated = true;
            continue;
        }
        value = value * 10 - digit;
    }
    if (saturated) return negative ? kMin : std::numeric_limits<int64_t>::max();
    if (negative) return value;
    return value == kMin ? std::numeric_limits<int64_t>::max() : -value;
}

double doubleValue(std::string_view text) { return parseFloating<double>(text); }

float floatValue(std::string_view text) { return parseFloating<float>(text); }

bool boolValue(std::string_view text) {
    size_t i = skipBlanks(text, 0);
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < text.size() && text[i] == '0') ++i;
    if (i >= text.size()) return false;
    char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

std::string description(int64_t value) { return std::to_string(value); }

std::string description(double value) { return floatingDescription(value); }

std::string description(float value) { return floatingDescription(value); }

}  // namespace platform::numbers
