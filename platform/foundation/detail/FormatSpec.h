#pragma once
// Reading one conversion specifier of a printf-style format ("%-08.3lf", "%1$@", "%*d"). Constant-evaluable,
// so formats written in the program are checked when it is compiled.
#include <cstddef>
#include <string_view>

namespace platform::detail {

struct FormatSpec {
    static constexpr int kNone = -1;
    // Number texts in a specifier are capped here, so that hostile texts cannot overflow them.
    static constexpr int kCap = 1000000;

    size_t end = 0;          // byte after the specifier
    int position = 0;        // n of "%n$": the argument number (from 1); 0 takes the next argument
    bool left = false;       // '-'
    bool plus = false;       // '+'
    bool space = false;      // ' '
    bool alternate = false;  // '#'
    bool zero = false;       // '0'
    int width = kNone;
    bool widthFromArgument = false;  // '*'; widthPosition as position
    int widthPosition = 0;
    int precision = kNone;
    bool precisionFromArgument = false;
    int precisionPosition = 0;
    char length = 0;  // 0, 'H' (hh), 'h', 'l', 'L' (ll and q), 'D' (long double), 'j', 'z', 't'
    char conversion = 0;
};

constexpr bool isFormatDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a run of digits at fmt[i], capped at kCap; i moves past them.
constexpr int readFormatNumber(std::string_view fmt, size_t& i) {
    int n = 0;
    for (; i < fmt.size() && isFormatDigit(fmt[i]); ++i) {
        n = n >= FormatSpec::kCap ? FormatSpec::kCap : n * 10 + (fmt[i] - '0');
    }
    return n;
}

// Reads "n$" at fmt[i] when it is there: the argument number, or 0 (also for a malformed "0$").
constexpr int readFormatPosition(std::string_view fmt, size_t& i, bool& malformed) {
    size_t j = i;
    if (j >= fmt.size() || !isFormatDigit(fmt[j])) return 0;
    int n = readFormatNumber(fmt, j);
    if (j >= fmt.size() || fmt[j] != '$') return 0;
    if (n == 0) malformed = true;
    i = j + 1;
    return n;
}

constexpr bool isFormatConversion(char c) {
    return std::string_view("@diouxXDOUcCsSpfFeEgGaA%").find(c) != std::string_view::npos;
}

// Reads the specifier whose '%' is at fmt[start]. False when it is incomplete or unknown; the '%' then
// stands for itself.
constexpr bool parseFormatSpec(std::string_view fmt, size_t start, FormatSpec& spec) {
    spec = FormatSpec{};
    size_t i = start + 1;
    bool malformed = false;
    spec.position = readFormatPosition(fmt, i, malformed);
    // Flags, in any order; "'" (digit grouping) has no effect in the POSIX locale.
    while (i < fmt.size() && std::string_view("-+ #0'").find(fmt[i]) != std::string_view::npos) {
        char c = fmt[i++];
        spec.left |= c == '-';
        spec.plus |= c == '+';
        spec.space |= c == ' ';
        spec.alternate |= c == '#';
        spec.zero |= c == '0';
    }
    if (i < fmt.size() && fmt[i] == '*') {
        ++i;
        spec.widthFromArgument = true;
        spec.widthPosition = readFormatPosition(fmt, i, malformed);
    } else if (i < fmt.size() && isFormatDigit(fmt[i])) {
        spec.width = readFormatNumber(fmt, i);
    }
    if (i < fmt.size() && fmt[i] == '.') {
        ++i;
        if (i < fmt.size() && fmt[i] == '*') {
            ++i;
            spec.precisionFromArgument = true;
            spec.precisionPosition = readFormatPosition(fmt, i, malformed);
        } else {
            spec.precision = readFormatNumber(fmt, i);  // "." alone is precision 0
        }
    }
    if (i < fmt.size()) {
        char c = fmt[i];
        if (c == 'h' || c == 'l') {
            ++i;
            if (i < fmt.size() && fmt[i] == c) {
                ++i;
                spec.length = c == 'h' ? 'H' : 'L';
            } else {
                spec.length = c;
            }
        } else if (c == 'q') {
            ++i, spec.length = 'L';
        } else if (c == 'L') {
            ++i, spec.length = 'D';
        } else if (c == 'j' || c == 'z' || c == 't') {
            ++i, spec.length = c;
        }
    }
    if (malformed || i >= fmt.size() || !isFormatConversion(fmt[i])) return false;
    spec.conversion = fmt[i];
    spec.end = i + 1;
    return true;
}

}  // namespace platform::detail
