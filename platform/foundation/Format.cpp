#include "platform/foundation/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/Utf16.h"
#include "platform/foundation/detail/Utf8.h"

namespace platform {
namespace {

using detail::FormatSpec;

constexpr int kMaxWidth = 1024;

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// ---- Reading an argument by value, whatever its kind

int64_t asInteger(const FormatArg& arg) {
    return std::visit(
        Overloaded{
            [](const std::string& s) { return numbers::integerValue(s); }, [](int64_t i) { return i; },
            [](uint64_t u) { return static_cast<int64_t>(u); }, [](double d) { return numbers::cutToInteger(d); },
            [](float f) { return numbers::cutToInteger(f); },
            [](const Value& v) { return v.isDouble() ? numbers::cutToInteger(v.doubleValue()) : v.integerValue(); }},
        arg.storage());
}

uint64_t asUnsigned(const FormatArg& arg) {
    if (auto u = std::get_if<uint64_t>(&arg.storage())) return *u;
    auto positive = [](double d) {
        return d >= 18446744073709551616.0 ? std::numeric_limits<uint64_t>::max() : static_cast<uint64_t>(d);
    };
    if (auto d = std::get_if<double>(&arg.storage()); d && *d > 0) return positive(*d);
    if (auto f = std::get_if<float>(&arg.storage()); f && *f > 0) return positive(*f);
    return static_cast<uint64_t>(asInteger(arg));
}

double asDouble(const FormatArg& arg) {
    return std::visit(
        Overloaded{[](const std::string& s) { return numbers::doubleValue(s); },
                   [](int64_t i) { return static_cast<double>(i); }, [](uint64_t u) { return static_cast<double>(u); },
                   [](double d) { return d; }, [](float f) { return static_cast<double>(f); },
                   [](const Value& v) { return v.doubleValue(); }},
        arg.storage());
}

std::string asDescription(const FormatArg& arg) {
    return std::visit(
        Overloaded{[](const std::string& s) { return s; }, [](int64_t i) { return numbers::description(i); },
                   [](uint64_t u) { return std::to_string(u); }, [](double d) { return numbers::description(d); },
                   [](float f) { return numbers::description(f); }, [](const Value& v) { return describe(v); }},
        arg.storage());
}

// ---- Laying out one converted argument

// prefix (sign, "0x") + zero fill + body, padded to the width.
std::string pad(const FormatSpec& spec, std::string_view prefix, std::string_view body, bool zeroFill,
                size_t bodyWidth) {
    size_t width = spec.width > 0 ? static_cast<size_t>(std::min(spec.width, kMaxWidth)) : 0;
    size_t used = prefix.size() + bodyWidth;
    size_t fill = width > used ? width - used : 0;
    std::string out;
    out.reserve(used + fill + body.size());
    if (spec.left) {
        out.append(prefix).append(body).append(fill, ' ');
    } else if (zeroFill && spec.zero) {
        out.append(prefix).append(fill, '0').append(body);
    } else {
        out.append(fill, ' ').append(prefix).append(body);
    }
    return out;
}

std::string signOf(const FormatSpec& spec, bool negative) {
    if (negative) return "-";
    if (spec.plus) return "+";
    if (spec.space) return " ";
    return "";
}

// Cuts a value to the bits its length modifier gives it, as the platform reads a variadic argument.
template <typename I8, typename I16, typename I32, typename I>
I ofLength(I v, char length) {
    switch (length) {
        case 'H':
            return static_cast<I8>(v);
        case 'h':
            return static_cast<I16>(v);
        case 0:
            return static_cast<I32>(v);
        default:
            return v;
    }
}

std::string formatInteger(const FormatSpec& spec, const FormatArg& arg) {
    char c = spec.conversion;
    char length = spec.length;
    if (c == 'D' || c == 'U' || c == 'O') length = 'l', c = static_cast<char>(c + ('a' - 'A'));
    bool isSigned = c == 'd' || c == 'i';
    bool negative = false;
    uint64_t magnitude;
    if (isSigned) {
        int64_t v = ofLength<int8_t, int16_t, int32_t>(asInteger(arg), length);
        negative = v < 0;
        magnitude = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    } else {
        magnitude = ofLength<uint8_t, uint16_t, uint32_t>(asUnsigned(arg), length);
    }
    int base = c == 'o' ? 8 : (c == 'x' || c == 'X') ? 16 : 10;
    char buf[72];
    auto end = std::to_chars(buf, buf + sizeof buf, magnitude, base).ptr;
    std::string digits(buf, end);
    if (c == 'X')
        std::transform(digits.begin(), digits.end(), digits.begin(),
                       [](char d) { return d >= 'a' && d <= 'f' ? static_cast<char>(d - 32) : d; });
    if (spec.precision != FormatSpec::kNone) {
        size_t p = static_cast<size_t>(std::min(spec.precision, kMaxWidth));
        if (p == 0 && magnitude == 0) digits.clear();
        if (digits.size() < p) digits.insert(0, p - digits.size(), '0');
    }
    std::string prefix = isSigned ? signOf(spec, negative) : "";
    if (spec.alternate) {
        if (c == 'o' && (digits.empty() || digits[0] != '0')) digits.insert(0, "0");
        if (c == 'x' && magnitude != 0) prefix = "0x";
        if (c == 'X' && magnitude != 0) prefix = "0X";
    }
    return pad(spec, prefix, digits, spec.precision == FormatSpec::kNone, digits.size());
}

std::string toChars(double v, std::chars_format style, int precision) {
    char buf[1500];
    auto r = precision < 0 ? std::to_chars(buf, buf + sizeof buf, v, style)
                           : std::to_chars(buf, buf + sizeof buf, v, style, precision);
    if (r.ec != std::errc()) return "";
    return std::string(buf, r.ptr);
}

// %g: the shorter of fixed and scientific with p significant digits, as C specifies it.
std::string generalFloat(double v, int p, bool alternate) {
    if (p == 0) p = 1;
    std::string sci = toChars(v, std::chars_format::scientific, p - 1);
    int exponent = 0;
    size_t e = sci.find('e');
    if (e != std::string::npos) exponent = std::atoi(sci.c_str() + e + 1);
    std::string out = (exponent < p && exponent >= -4) ? toChars(v, std::chars_format::fixed, p - 1 - exponent) : sci;
    if (alternate) {
        if (out.find('.') == std::string::npos) {
            size_t at = out.find('e');
            out.insert(at == std::string::npos ? out.size() : at, ".");
        }
        return out;
    }
    // Without '#', trailing zeros of the fraction and a bare '.' go.
    size_t at = out.find('e');
    std::string mantissa = out.substr(0, at), tail = at == std::string::npos ? "" : out.substr(at);
    if (mantissa.find('.') != std::string::npos) {
        while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
        if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
    }
    return mantissa + tail;
}

std::string formatFloat(const FormatSpec& spec, const FormatArg& arg) {
    double v = asDouble(arg);
    char c = spec.conversion;
    bool upper = c == 'F' || c == 'E' || c == 'G' || c == 'A';
    bool negative = std::signbit(v);
    double magnitude = std::fabs(v);
    int precision = spec.precision == FormatSpec::kNone ? -1 : std::min(spec.precision, kMaxWidth);
    std::string body;
    std::string prefix = signOf(spec, negative);
    bool finite = std::isfinite(v);
    if (!finite) {
        body = std::isnan(v) ? "nan" : "inf";
    } else if (c == 'f' || c == 'F') {
        body = toChars(magnitude, std::chars_format::fixed, precision < 0 ? 6 : precision);
        if (spec.alternate && body.find('.') == std::string::npos) body += '.';
    } else if (c == 'e' || c == 'E') {
        body = toChars(magnitude, std::chars_format::scientific, precision < 0 ? 6 : precision);
        if (spec.alternate && body.find('.') == std::string::npos) body.insert(body.find('e'), ".");
    } else if (c == 'g' || c == 'G') {
        body = generalFloat(magnitude, precision < 0 ? 6 : precision, spec.alternate);
    } else {  // 'a', 'A'
        body = toChars(magnitude, std::chars_format::hex, precision);
        prefix += "0x";
    }
    if (upper) {
        std::transform(body.begin(), body.end(), body.begin(),
                       [](char d) { return d >= 'a' && d <= 'z' ? static_cast<char>(d - 32) : d; });
        std::transform(prefix.begin(), prefix.end(), prefix.begin(), [](char d) { return d == 'x' ? 'X' : d; });
    }
    return pad(spec, prefix, body, finite, body.size());
}

std::string formatText(const FormatSpec& spec, std::string text) {
    if (spec.precision != FormatSpec::kNone) {
        text.resize(utf16::byteOffsetFromUnit(text, static_cast<size_t>(spec.precision)));
    }
    size_t units = spec.width > 0 ? utf16::length(text) : 0;
    return pad(spec, "", text, false, units);
}

std::string formatCharacter(const FormatSpec& spec, const FormatArg& arg) {
    uint64_t v = asUnsigned(arg);
    char32_t c = spec.conversion == 'C' ? static_cast<char16_t>(v)
                 : spec.length == 'l'   ? static_cast<char32_t>(std::min<uint64_t>(v, 0x110000))
                                        : static_cast<unsigned char>(v);
    std::string text;
    if (c != 0) detail::appendUtf8(text, c);
    return formatText(spec, text);
}

std::string formatPointer(const FormatSpec& spec, const FormatArg& arg) {
    const auto& s = arg.storage();
    if (std::holds_alternative<int64_t>(s) || std::holds_alternative<uint64_t>(s)) {
        char buf[24];
        auto end = std::to_chars(buf, buf + sizeof buf, asUnsigned(arg), 16).ptr;
        return formatText(spec, "0x" + std::string(buf, end));
    }
    return formatText(spec, asDescription(arg));
}

std::string convert(const FormatSpec& spec, const FormatArg& arg) {
    switch (spec.conversion) {
        case '@':
        case 's':
        case 'S':
            return formatText(spec, asDescription(arg));
        case 'p':
            return formatPointer(spec, arg);
        case 'c':
        case 'C':
            return formatCharacter(spec, arg);
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            return formatFloat(spec, arg);
        default:
            return formatInteger(spec, arg);
    }
}

std::string run(std::string_view fmt, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(fmt.size() + 16 * args.size());
    size_t next = 0;  // the next argument for specifiers without a position
    auto argument = [&](int position) -> const FormatArg* {
        size_t index = position > 0 ? static_cast<size_t>(position - 1) : next++;
        return index < args.size() ? &args[index] : nullptr;
    };
    for (size_t i = 0; i < fmt.size();) {
        size_t percent = fmt.find('%', i);
        if (percent == std::string_view::npos) {
            out.append(fmt.substr(i));
            break;
        }
        out.append(fmt.substr(i, percent - i));
        FormatSpec spec;
        if (!detail::parseFormatSpec(fmt, percent, spec)) {
            out += '%';  // unknown or incomplete: the text stays as it is
            i = percent + 1;
            continue;
        }
        i = spec.end;
        if (spec.conversion == '%') {
            out += '%';
            continue;
        }
        if (spec.widthFromArgument) {
            const FormatArg* w = argument(spec.widthPosition);
            int64_t width = w ? asInteger(*w) : 0;
            if (width < 0) spec.left = true;
            width = width < 0 ? (width < -kMaxWidth ? kMaxWidth : -width) : std::min<int64_t>(width, kMaxWidth);
            spec.width = w ? static_cast<int>(width) : FormatSpec::kNone;
        }
        if (spec.precisionFromArgument) {
            const FormatArg* p = argument(spec.precisionPosition);
            int64_t precision = p ? asInteger(*p) : -1;
            spec.precision =
                precision < 0 ? FormatSpec::kNone : static_cast<int>(std::min<int64_t>(precision, kMaxWidth));
        }
        if (const FormatArg* arg = argument(spec.position)) out += convert(spec, *arg);
    }
    return out;
}

// ---- Descriptions of values

bool needsQuotes(std::string_view s) {
    if (s.empty()) return true;
    for (char c : s) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                     c == '.' || c == '$' || c == '/' || c == ':';
        if (!plain) return true;
    }
    return false;
}

std::string quotedWhereNeeded(std::string_view s) {
    if (!needsQuotes(s)) return std::string(s);
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\', out += c;
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out + "\"";
}

std::string describeDate(const Date& date) {
    DateFormatter formatter("yyyy-MM-dd HH:mm:ss Z", Locale::posix());
    formatter.setTimeZone(TimeZone::gmt());
    return formatter.stringFromDate(date);
}

void describeInto(const Value& value, int indent, bool nested, std::string& out) {
    std::string pad(static_cast<size_t>(indent) * 4, ' ');
    if (auto s = value.asString()) {
        out += nested ? quotedWhereNeeded(*s) : *s;
    } else if (auto a = value.asArray()) {
        out += "(\n";
        for (size_t i = 0; i < a->size(); ++i) {
            out += pad + "    ";
            describeInto((*a)[i], indent + 1, true, out);
            out += i + 1 < a->size() ? ",\n" : "\n";
        }
        out += pad + ")";
    } else if (auto d = value.asDict()) {
        out += "{\n";
        for (const auto& [key, v] : *d) {
            out += pad + "    " + quotedWhereNeeded(key) + " = ";
            describeInto(v, indent + 1, true, out);
            out += ";\n";
        }
        out += pad + "}";
    } else if (auto data = value.asData()) {
        static constexpr char kHex[] = "0123456789abcdef";
        out += "{length = " + std::to_string(data->size()) + ", bytes = 0x";
        for (uint8_t b : data->bytes) out += kHex[b >> 4], out += kHex[b & 0xF];
        out += "}";
    } else if (auto date = value.asDate()) {
        out += describeDate(*date);
    } else if (value.isNull()) {
        out += nested ? "\"<null>\"" : "(null)";
    } else {
        out += value.stringValue();
    }
}

}  // namespace

std::string format(FormatText format, std::initializer_list<FormatArg> args) {
    return run(format.text(), std::span<const FormatArg>(args.begin(), args.size()));
}

std::string format(FormatText format, std::span<const FormatArg> args) { return run(format.text(), args); }

std::string formatRuntime(std::string_view format, std::initializer_list<FormatArg> args) {
    return run(format, std::span<const FormatArg>(args.begin(), args.size()));
}

std::string formatRuntime(std::string_view format, std::span<const FormatArg> args) { return run(format, args); }

std::string describe(const Value& value) {
    std::string out;
    describeInto(value, 0, false, out);
    return out;
}

}  // namespace platform
