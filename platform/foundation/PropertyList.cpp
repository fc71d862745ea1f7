#include "platform/foundation/PropertyList.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Numbers.h"

namespace platform {
namespace {

// ---- Data and dates

// Base64 with blanks and line breaks anywhere; any other character outside the alphabet fails.
std::optional<Data> dataFromText(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') compact.push_back(c);
    }
    return Base64::decode(compact, Base64::Decoding::Strict);
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void civilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
}

std::string dateText(Date date) {
    double seconds = std::floor(date.secondsSince1970);
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e14) seconds = 0;
    auto total = static_cast<int64_t>(seconds);
    int64_t days = total / 86400;
    int64_t rest = total % 86400;
    if (rest < 0) rest += 86400, --days;
    int64_t y;
    unsigned m, d;
    civilFromDays(days, y, m, d);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02lld:%02lld:%02lldZ", static_cast<long long>(y), m, d,
                  static_cast<long long>(rest / 3600), static_cast<long long>(rest / 60 % 60),
                  static_cast<long long>(rest % 60));
    return buf;
}

bool readDigits(std::string_view s, size_t& i, size_t count, int64_t& out) {
    if (i + count > s.size()) return false;
    out = 0;
    for (size_t k = 0; k < count; ++k, ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

// "YYYY-MM-DDTHH:MM:SSZ".
std::optional<Date> parseDate(std::string_view s) {
    size_t i = 0;
    int64_t y, mo, d, h, mi, se;
    auto expect = [&](char c) { return i < s.size() && s[i++] == c; };
    if (!readDigits(s, i, 4, y) || !expect('-') || !readDigits(s, i, 2, mo) || !expect('-') ||
        !readDigits(s, i, 2, d) || !expect('T') || !readDigits(s, i, 2, h) || !expect(':') ||
        !readDigits(s, i, 2, mi) || !expect(':') || !readDigits(s, i, 2, se) || !expect('Z') || i != s.size()) {
        return std::nullopt;
    }
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 60) return std::nullopt;
    int64_t days = daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    return Date{static_cast<double>(days * 86400 + h * 3600 + mi * 60 + se)};
}

std::string_view trimmed(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<Value> parseInteger(std::string_view s) {
    s = trimmed(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty()) return std::nullopt;
    uint64_t magnitude = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    if (ptr != s.data() + s.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        if (base != 10) return std::nullopt;
        double d = 0;
        std::from_chars(s.data(), s.data() + s.size(), d);
        return Value(negative ? -d : d);
    }
    if (ec != std::errc()) return std::nullopt;
    constexpr uint64_t kMax = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (negative) {
        if (magnitude > kMax + 1) return Value(-static_cast<double>(magnitude));
        return Value(magnitude == kMax + 1 ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(magnitude));
    }
    if (magnitude > kMax) return Value(static_cast<double>(magnitude));
    return Value(static_cast<int64_t>(magnitude));
}

std::optional<Value> parseReal(std::string_view s) {
    s = trimmed(s);
    std::string lower;
    for (char c : s) lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    if (lower == "nan") return Value(std::numeric_limits<double>::quiet_NaN());
    if (lower == "inf" || lower == "+inf" || lower == "infinity" || lower == "+infinity") {
        return Value(std::numeric_limits<double>::infinity());
    }
    if (lower == "-inf" || lower == "-infinity") return Value(-std::numeric_limits<double>::infinity());
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    double d = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    if (ptr != s.data() + s.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Out of range reads as infinity, or zero when too small, as strtod does.
        size_t e = s.find_first_of("eE");
        bool tiny = e != std::string_view::npos && e + 1 < s.size() && s[e + 1] == '-';
        double inf = std::numeric_limits<double>::infinity();
        d = tiny ? 0.0 : (s.front() == '-' ? -inf : inf);
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    return Value(d);
}

void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// ---- Reading: a small XML reader for what property lists use (elements, text, entities, CDATA, comments).

class Reader {
public:
    explicit Reader(std::string_view xml) : s_(xml) {}

    std::optional<Value> document() {
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        if (!skipMisc(true)) return std::nullopt;
        Tag tag;
        if (!openTag(tag)) return std::nullopt;
        std::optional<Value> root;
        if (tag.name == "plist") {
            if (tag.empty) return fail("the plist element holds no value");
            if (!skipMisc(false)) return std::nullopt;
            Tag inner;
            if (!openTag(inner)) return std::nullopt;
            root = value(inner, 1);
            if (!root || !skipMisc(false) || !closeTag("plist")) return std::nullopt;
        } else {
            root = value(tag, 0);
            if (!root) return std::nullopt;
        }
        if (!skipMisc(false)) return std::nullopt;
        if (pos_ != s_.size()) return fail("text after the end of the property list");
        return root;
    }

    std::string error;

private:
    struct Tag {
        std::string name;
        bool empty = false;  // <name/>
    };

    std::nullopt_t fail(const std::string& message) {
        if (error.empty()) {
            size_t line = 1;
            for (size_t i = 0; i < pos_ && i < s_.size(); ++i) line += s_[i] == '\n';
            error = "line " + std::to_string(line) + ": " + message;
        }
        return std::nullopt;
    }

    bool startsWith(std::string_view prefix) const { return s_.substr(pos_, prefix.size()) == prefix; }
    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    void skipBlanks() {
        while (pos_ < s_.size() && isBlank(s_[pos_])) ++pos_;
    }

    bool skipPast(std::string_view end, const char* what) {
        size_t at = s_.find(end, pos_);
        if (at == std::string_view::npos) {
            fail(std::string("unterminated ") + what);
            return false;
        }
        pos_ = at + end.size();
        return true;
    }

    // Blanks, comments and (in the prolog) the XML declaration, processing instructions and the document type.
    bool skipMisc(bool prolog) {
        for (;;) {
            skipBlanks();
            if (startsWith("<!--")) {
                if (!skipPast("-->", "comment")) return false;
            } else if (startsWith("<?")) {
                if (!skipPast("?>", "processing instruction")) return false;
            } else if (prolog && startsWith("<!DOCTYPE")) {
                // Skip to the closing '>', past an internal subset in brackets.
                int brackets = 0;
                for (;; ++pos_) {
                    if (pos_ >= s_.size()) return fail("unterminated document type"), false;
                    char c = s_[pos_];
                    if (c == '[') ++brackets;
                    if (c == ']') --brackets;
                    if (c == '>' && brackets <= 0) break;
                }
                ++pos_;
            } else {
                return true;
            }
        }
    }

    bool openTag(Tag& tag) {
        if (pos_ >= s_.size() || s_[pos_] != '<' || startsWith("</")) {
            fail(pos_ >= s_.size() ? "unexpected end of text" : "expected an element");
            return false;
        }
        ++pos_;
        size_t start = pos_;
        while (pos_ < s_.size() && !isBlank(s_[pos_]) && s_[pos_] != '>' && s_[pos_] != '/') ++pos_;
        tag.name = std::string(s_.substr(start, pos_ - start));
        if (tag.name.empty()) return fail("an element without a name"), false;
        // Attributes (such as version="1.0") are skipped, quoted values included.
        while (pos_ < s_.size() && s_[pos_] != '>') {
            char c = s_[pos_];
            if (c == '"' || c == '\'') {
                size_t close = s_.find(c, pos_ + 1);
                if (close == std::string_view::npos) return fail("unterminated attribute value"), false;
                pos_ = close + 1;
                continue;
            }
            if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '>') {
                tag.empty = true;
                pos_ += 2;
                return true;
            }
            ++pos_;
        }
        if (pos_ >= s_.size()) return fail("unterminated element <" + tag.name + ">"), false;
        ++pos_;
        return true;
    }

    bool closeTag(std::string_view name) {
        std::string expected = "</" + std::string(name);
        if (!startsWith(expected)) return fail("expected " + expected + ">"), false;
        pos_ += expected.size();
        skipBlanks();
        if (pos_ >= s_.size() || s_[pos_] != '>') return fail("expected " + expected + ">"), false;
        ++pos_;
        return true;
    }

    // The character data of a text element, entities and CDATA decoded, up to and including its end tag.
    std::optional<std::string> text(const Tag& tag) {
        std::string out;
        if (tag.empty) return out;
        for (;;) {
            if (pos_ >= s_.size()) return fail("unterminated <" + tag.name + ">");
            char c = s_[pos_];
            if (c == '<') {
                if (startsWith("<![CDATA[")) {
                    size_t start = pos_ + 9;
                    size_t end = s_.find("]]>", start);
                    if (end == std::string_view::npos) return fail("unterminated CDATA section");
                    out.append(s_.substr(start, end - start));
                    pos_ = end + 3;
                } else if (startsWith("<!--")) {
                    if (!skipPast("-->", "comment")) return std::nullopt;
                } else if (startsWith("</")) {
                    if (!closeTag(tag.name)) return std::nullopt;
                    return out;
                } else {
                    return fail("an element inside <" + tag.name + ">");
                }
            } else if (c == '&') {
                if (!entity(out)) return std::nullopt;
            } else if (c == '\r') {
                // Line ends are normalised to "\n", as XML requires.
                out.push_back('\n');
                ++pos_;
                if (pos_ < s_.size() && s_[pos_] == '\n') ++pos_;
            } else {
                size_t end = s_.find_first_of("<&\r", pos_);
                if (end == std::string_view::npos) end = s_.size();
                out.append(s_.substr(pos_, end - pos_));
                pos_ = end;
            }
        }
    }

    bool entity(std::string& out) {
        size_t semi = s_.find(';', pos_);
        if (semi == std::string_view::npos || semi - pos_ > 12) return fail("a bad entity reference"), false;
        std::string_view name = s_.substr(pos_ + 1, semi - pos_ - 1);
        if (name == "lt") {
            out.push_back('<');
        } else if (name == "gt") {
            out.push_back('>');
        } else if (name == "amp") {
            out.push_back('&');
        } else if (name == "quot") {
            out.push_back('"');
        } else if (name == "apos") {
            out.push_back('\'');
        } else if (name.size() > 1 && name[0] == '#') {
            bool hex = name[1] == 'x' || name[1] == 'X';
            std::string_view digits = name.substr(hex ? 2 : 1);
            uint32_t cp = 0;
            auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
            if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size() || cp == 0 ||
                cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
                return fail("a bad character reference &" + std::string(name) + ";"), false;
            }
            appendUtf8(out, cp);
        } else {
            return fail("an unknown entity &" + std::string(name) + ";"), false;
        }
        pos_ = semi + 1;
        return true;
    }

    std::optional<Value> value(const Tag& tag, size_t depth) {
        if (depth >= PropertyList::kMaxDepth)
            return fail("nesting deeper than " + std::to_string(PropertyList::kMaxDepth) + " levels");
        const std::string& n = tag.name;
        if (n == "dict") return dict(tag, depth);
        if (n == "array") return array(tag, depth);
        if (n == "true" || n == "false") {
            if (!tag.empty && !closeTag(n)) return std::nullopt;
            return Value(n == "true");
        }
        if (n != "string" && n != "key" && n != "integer" && n != "real" && n != "date" && n != "data") {
            return fail("an unknown element <" + n + ">");
        }
        size_t at = pos_;
        auto t = text(tag);
        if (!t) return std::nullopt;
        if (n == "string") return Value(std::move(*t));
        std::optional<Value> v;
        if (n == "integer") {
            v = parseInteger(*t);
        } else if (n == "real") {
            v = parseReal(*t);
        } else if (n == "date") {
            if (auto d = parseDate(trimmed(*t))) v = Value(*d);
        } else if (n == "data") {
            if (auto bytes = dataFromText(*t)) v = Value(std::move(*bytes));
        } else {
            pos_ = at;
            return fail("a <key> outside a dictionary");
        }
        if (!v) {
            pos_ = at;
            return fail("a malformed <" + n + ">: \"" + std::string(trimmed(*t).substr(0, 40)) + "\"");
        }
        return v;
    }

    std::optional<Value> array(const Tag& tag, size_t depth) {
        Array a;
        if (tag.empty) return Value(std::move(a));
        for (;;) {
            if (!skipMisc(false)) return std::nullopt;
            if (startsWith("</")) {
                if (!closeTag("array")) return std::nullopt;
                return Value(std::move(a));
            }
            Tag child;
            if (!openTag(child)) return std::nullopt;
            auto v = value(child, depth + 1);
            if (!v) return std::nullopt;
            a.push_back(std::move(*v));
        }
    }

    std::optional<Value> dict(const Tag& tag, size_t depth) {
        Dict d;
        if (tag.empty) return Value(std::move(d));
        for (;;) {
            if (!skipMisc(false)) return std::nullopt;
            if (startsWith("</")) {
                if (!closeTag("dict")) return std::nullopt;
                return Value(std::move(d));
            }
            Tag keyTag;
            if (!openTag(keyTag)) return std::nullopt;
            if (keyTag.name != "key") return fail("expected <key> in a dictionary, found <" + keyTag.name + ">");
            auto key = text(keyTag);
            if (!key) return std::nullopt;
            if (!skipMisc(false)) return std::nullopt;
            if (startsWith("</")) return fail("the key \"" + *key + "\" has no value");
            Tag valueTag;
            if (!openTag(valueTag)) return std::nullopt;
            if (valueTag.name == "key") return fail("the key \"" + *key + "\" has no value");
            auto v = value(valueTag, depth + 1);
            if (!v) return std::nullopt;
            d.set(std::move(*key), std::move(*v));
        }
    }

    std::string_view s_;
    size_t pos_ = 0;
};

// ---- Writing

// Markup characters become entities, and control characters character references: a raw carriage return
// would read back as a line feed (XML's line-end rule), and the others are not XML's characters at all. Tab
// and line feed stay as they are; NUL, which no reference can stand for, stays raw.
void appendXmlEscaped(std::string& out, const std::string& s) {
    for (char c : s) {
        auto u = static_cast<unsigned char>(c);
        if (u != 0 && u < 0x20 && c != '\t' && c != '\n') {
            out += "&#" + std::to_string(u) + ";";
            continue;
        }
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out.push_back(c);
        }
    }
}

class PlistWriter {
public:
    explicit PlistWriter(std::string* error) : error_(error) {}

    bool write(const Value& v, size_t depth) {
        if (depth >= PropertyList::kMaxDepth) return fail("nesting too deep");
        switch (v.type()) {
            case Value::Type::Null:
                return fail("null has no property-list form");
            case Value::Type::Bool:
                line(depth, v.boolValue() ? "<true/>" : "<false/>");
                return true;
            case Value::Type::Integer:
                element(depth, "integer", numbers::description(v.integerValue()));
                return true;
            case Value::Type::Double:
                element(depth, "real", realText(v));
                return true;
            case Value::Type::String: {
                std::string escaped;
                appendXmlEscaped(escaped, *v.asString());
                element(depth, "string", escaped);
                return true;
            }
            case Value::Type::Date:
                element(depth, "date", dateText(*v.asDate()));
                return true;
            case Value::Type::Data: {
                line(depth, "<data>");
                std::string encoded = Base64::encode(*v.asData());
                for (size_t i = 0; i < encoded.size(); i += 68) line(depth, encoded.substr(i, 68));
                line(depth, "</data>");
                return true;
            }
            case Value::Type::Array: {
                const Array& a = *v.asArray();
                if (a.empty()) {
                    line(depth, "<array/>");
                    return true;
                }
                line(depth, "<array>");
                for (const Value& e : a) {
                    if (!write(e, depth + 1)) return false;
                }
                line(depth, "</array>");
                return true;
            }
            case Value::Type::Dict: {
                const Dict& d = *v.asDict();
                if (d.empty()) {
                    line(depth, "<dict/>");
                    return true;
                }
                line(depth, "<dict>");
                for (const auto& [key, e] : d) {
                    std::string escaped;
                    appendXmlEscaped(escaped, key);
                    element(depth + 1, "key", escaped);
                    if (!write(e, depth + 1)) return false;
                }
                line(depth, "</dict>");
                return true;
            }
        }
        return fail("unknown value kind");
    }

    std::string out;

private:
    static std::string realText(const Value& v) {
        double d = v.doubleValue();
        if (std::isnan(d)) return "nan";
        if (std::isinf(d)) return d < 0 ? "-infinity" : "+infinity";
        return v.isSinglePrecision() ? numbers::description(v.floatValue()) : numbers::description(d);
    }

    void line(size_t depth, std::string_view text) {
        out.append(depth, '\t');
        out.append(text);
        out.push_back('\n');
    }

    void element(size_t depth, std::string_view name, std::string_view content) {
        out.append(depth, '\t');
        out += '<';
        out += name;
        out += '>';
        out += content;
        out += "</";
        out += name;
        out += ">\n";
    }

    bool fail(const char* message) {
        if (error_) *error_ = message;
        return false;
    }

    std::string* error_;
};

}  // namespace

std::optional<Value> PropertyList::parse(std::string_view xml, std::string* error) {
    if (xml.substr(0, 6) == "bplist") {
        if (error) *error = "binary property lists are not read; only XML ones";
        return std::nullopt;
    }
    Reader reader(xml);
    auto v = reader.document();
    if (!v && error) *error = reader.error.empty() ? "malformed property list" : reader.error;
    return v;
}

std::optional<Value> PropertyList::readFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string why;
    auto v = parse(buffer.str(), &why);
    if (!v && error) *error = path + ": " + why;
    return v;
}

std::optional<Dict> PropertyList::readDictFile(const std::string& path, std::string* error) {
    auto v = readFile(path, error);
    if (!v) return std::nullopt;
    if (Dict* d = v->asDict()) return std::move(*d);
    if (error) *error = path + ": the root is not a dictionary";
    return std::nullopt;
}

std::optional<Array> PropertyList::readArrayFile(const std::string& path, std::string* error) {
    auto v = readFile(path, error);
    if (!v) return std::nullopt;
    if (Array* a = v->asArray()) return std::move(*a);
    if (error) *error = path + ": the root is not an array";
    return std::nullopt;
}

std::optional<std::string> PropertyList::write(const Value& root, std::string* error) {
    PlistWriter writer(error);
    writer.out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    if (!writer.write(root, 0)) return std::nullopt;
    writer.out += "</plist>\n";
    return std::move(writer.out);
}

bool PropertyList::writeFile(const std::string& path, const Value& root, std::string* error) {
    auto text = write(root, error);
    if (!text) return false;
    return writeFileAtomically(path, *text, error);
}

}  // namespace platform
