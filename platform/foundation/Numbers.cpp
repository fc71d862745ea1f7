#include "platform/foundation/Numbers.h"

#include <unicode/unum.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include "platform/foundation/Utf16.h"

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

// A decimal number text (as decimalPrefixEnd finds them) read whole, with its sign; from_chars takes no '+'.
template <typename F>
struct Decimal {
    F magnitude = 0;
    bool negative = false;
    std::errc error{};
};

template <typename F>
Decimal<F> readDecimal(std::string_view number) {
    Decimal<F> d;
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
        d.negative = number.front() == '-';
        number.remove_prefix(1);
    }
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), d.magnitude);
    d.error = ec == std::errc() && ptr != number.data() + number.size() ? std::errc::invalid_argument : ec;
    if (d.error == std::errc::result_out_of_range) {
        // Overflow reads as infinity, underflow as zero, as strtod does.
        size_t e = number.find_first_of("eE");
        bool tiny = e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
        d.magnitude = tiny ? F(0) : std::numeric_limits<F>::infinity();
    }
    return d;
}

template <typename F>
F parseFloating(std::string_view text) {
    size_t start = skipBlanks(text, 0);
    size_t end = decimalPrefixEnd(text, start);
    if (end == start) return 0;
    auto d = readDecimal<F>(text.substr(start, end - start));
    if (d.error != std::errc() && d.error != std::errc::result_out_of_range) return 0;
    return d.negative ? -d.magnitude : d.magnitude;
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

// ---- Strict parsing, number texts and rounding

namespace platform::numbers {
namespace {

template <typename F>
std::optional<F> parseStrict(std::string_view text) {
    if (text.empty() || decimalPrefixEnd(text, 0) != text.size()) return std::nullopt;
    auto d = readDecimal<F>(text);
    if (d.error != std::errc()) return std::nullopt;
    return d.negative ? -d.magnitude : d.magnitude;
}

int64_t saturatingInteger(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is exactly representable; every double below it converts without overflow.
    constexpr double kLimit = 9223372036854775808.0;
    if (value >= kLimit) return std::numeric_limits<int64_t>::max();
    if (value < -kLimit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

template <typename F>
F halfToEven(F value) {
    if (!std::isfinite(value)) return value;
    F down = std::floor(value);
    F diff = value - down;
    if (diff < F(0.5)) return down;
    if (diff > F(0.5)) return down + 1;
    return std::fmod(down, F(2)) == 0 ? down : down + 1;
}

}  // namespace

std::optional<double> parseDouble(std::string_view text) { return parseStrict<double>(text); }

std::optional<float> parseFloat(std::string_view text) { return parseStrict<float>(text); }

std::optional<int64_t> parseInt64(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == text.size()) return std::nullopt;
    for (size_t k = i; k < text.size(); ++k) {
        if (!isDigit(text[k])) return std::nullopt;
    }
    // from_chars takes a '-' but not a '+'.
    std::string_view number = text[0] == '+' ? text.substr(1) : text;
    int64_t value = 0;
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec != std::errc() || ptr != number.data() + number.size()) return std::nullopt;
    return value;
}

std::optional<double> parseFormatterNumber(std::string_view text) {
    // A number formatter is not shareable between threads: one per thread.
    struct Close {
        void operator()(UNumberFormat* f) const { unum_close(f); }
    };
    thread_local std::unique_ptr<UNumberFormat, Close> formatter = [] {
        UErrorCode status = U_ZERO_ERROR;
        const UChar pattern[] = {'#'};
        std::unique_ptr<UNumberFormat, Close> f(
            unum_open(UNUM_PATTERN_DECIMAL, pattern, 1, "en_US_POSIX", nullptr, &status));
        if (U_FAILURE(status)) f.reset();
        return f;
    }();
    std::u16string units = utf16::fromUtf8(text);
    if (!formatter || units.empty() || units.size() > 1000) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    int32_t position = 0;
    double value =
        unum_parseDouble(formatter.get(), units.data(), static_cast<int32_t>(units.size()), &position, &status);
    if (U_FAILURE(status) || position != static_cast<int32_t>(units.size()) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string shortestText(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "0.0";
    std::string text(buf, ptr);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

std::string fixed(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 1000);
    std::string buf(static_cast<size_t>(decimals) + 340, '\0');
    auto [ptr, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) return "";
    buf.resize(static_cast<size_t>(ptr - buf.data()));
    return buf;
}

double roundHalfAwayFromZero(double value) { return std::round(value); }

float roundHalfAwayFromZero(float value) { return std::round(value); }

double roundHalfToEven(double value) { return halfToEven(value); }

float roundHalfToEven(float value) { return halfToEven(value); }

int64_t roundToInteger(double value) { return saturatingInteger(std::round(value)); }

int64_t floorToInteger(double value) { return saturatingInteger(std::floor(value)); }

int64_t cutToInteger(double value) { return saturatingInteger(std::trunc(value)); }

float roundedThroughText(double value, int decimals) {
    std::string text = fixed(value, decimals);
    if (auto f = parseFloat(text)) return *f;
    return static_cast<float>(value);  // infinity or not-a-number
}

}  // namespace platform::numbers
