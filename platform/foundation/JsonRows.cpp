#include "platform/foundation/JsonRows.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/foundation/Json.h"
#include "platform/foundation/detail/Utf8.h"

namespace platform {
namespace {

// A recursive-descent reader over the whole text, held in memory. It accepts exactly what Json::parse accepts:
// RFC 8259 with an optional UTF-8 byte order mark, well-formed UTF-8 in texts, and at most Json::kMaxDepth
// nested containers; integers that fit a signed 64-bit number stay integers, other numbers become doubles,
// and a number too large for a double is refused.
class RowTextReader {
public:
    explicit RowTextReader(std::string_view text) : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

    JsonRowsResult readRows(JsonRowSink& sink, std::string* error) {
        JsonRowsResult result = rows(sink, error);
        if (result == JsonRowsResult::Malformed && error) *error = error_.empty() ? "malformed JSON text" : error_;
        return result;
    }

private:
    // A text that fails in more than one way is malformed first: the objects are handed over as they are read,
    // but once one is refused (or an element is no object) the rest is only checked.
    JsonRowsResult rows(JsonRowSink& sink, std::string* error) {
        if (!skipByteOrderMark()) return JsonRowsResult::Malformed;
        skipSpace();
        if (p_ == end_ || *p_ != '[') {
            // Only an object counts as JSON that is no array; a bare value is no JSON text at all.
            Value ignored;
            if (p_ == end_ || *p_ != '{') return failed("the top level is neither an array nor an object");
            if (!value(ignored, 0) || !atEnd()) return JsonRowsResult::Malformed;
            if (error) *error = "the top level is not an array";
            return JsonRowsResult::NotAnArray;
        }
        JsonRowsResult outcome = JsonRowsResult::Read;
        std::string scratch;
        bool guessed = false;
        const bool read = elements([&] {
            if (outcome != JsonRowsResult::Read || *p_ != '{') {
                Value element;
                if (!value(element, 1)) return false;
                if (outcome == JsonRowsResult::Read) {
                    if (error) *error = "an element of the array is not an object";
                    outcome = JsonRowsResult::NotAnObject;
                }
                return true;
            }
            const char* start = p_;
            sink.beginRow();
            const bool whole = members(scratch, [&](std::string_view key) {
                Value member;
                if (!value(member, 2)) return false;
                sink.member(key, std::move(member));
                return true;
            });
            if (whole && !sink.endRow(error)) outcome = JsonRowsResult::Refused;
            if (whole && !guessed) {
                guessed = true;
                const auto size = static_cast<size_t>(p_ - start) + 1;
                const auto left = static_cast<size_t>(end_ - p_);
                if (left > size) sink.expectRows(left / size);
            }
            return whole;
        });
        return read && atEnd() ? outcome : JsonRowsResult::Malformed;
    }

    // The elements of the array whose '[' is at p_, each read by element() from its first character.
    template <class Element>
    bool elements(Element element) {
        ++p_;
        skipSpace();
        if (p_ < end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        while (true) {
            skipSpace();
            if (p_ == end_) return fail("unexpected end of input; expected a value");
            if (!element()) return false;
            skipSpace();
            if (p_ < end_ && *p_ == ',') {
                ++p_;
                continue;
            }
            if (p_ < end_ && *p_ == ']') {
                ++p_;
                return true;
            }
            return fail("expected ',' or ']' in an array");
        }
    }

    // The members of the object whose '{' is at p_: member(key) reads each value from its first character;
    // the key lives until then (in scratch when it had to be decoded).
    template <class Member>
    bool members(std::string& scratch, Member member) {
        ++p_;
        skipSpace();
        if (p_ < end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        while (true) {
            skipSpace();
            std::string_view key;
            if (!keyText(key, scratch)) return false;
            skipSpace();
            if (p_ == end_ || *p_ != ':') return fail("expected ':' after a key");
            ++p_;
            skipSpace();
            if (!member(key)) return false;
            skipSpace();
            if (p_ < end_ && *p_ == ',') {
                ++p_;
                continue;
            }
            if (p_ < end_ && *p_ == '}') {
                ++p_;
                return true;
            }
            return fail("expected ',' or '}' in an object");
        }
    }

    JsonRowsResult failed(const char* what) {
        fail(what);
        return JsonRowsResult::Malformed;
    }

    bool fail(const char* what) {
        if (error_.empty()) error_ = std::string(what) + " at byte " + std::to_string(p_ - begin_);
        return false;
    }

    bool skipByteOrderMark() {
        if (p_ == end_ || static_cast<unsigned char>(*p_) != 0xEF) return true;
        if (end_ - p_ >= 3 && static_cast<unsigned char>(p_[1]) == 0xBB && static_cast<unsigned char>(p_[2]) == 0xBF) {
            p_ += 3;
            return true;
        }
        return fail("invalid byte order mark");
    }

    void skipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    // Only white space is left.
    bool atEnd() {
        skipSpace();
        return p_ == end_ || fail("expected the end of input");
    }

    // depth: the containers already open around this value.
    bool value(Value& out, size_t depth) {
        if (p_ == end_) return fail("unexpected end of input; expected a value");
        switch (*p_) {
            case '"': {
                std::string text;
                if (!string(text)) return false;
                out = Value(std::move(text));
                return true;
            }
            case '{':
                return object(out, depth);
            case '[':
                return array(out, depth);
            case 't':
                return literal("true", out, Value(true));
            case 'f':
                return literal("false", out, Value(false));
            case 'n':
                return literal("null", out, Value());
            default:
                return number(out);
        }
    }

    bool literal(std::string_view word, Value& out, Value value) {
        if (static_cast<size_t>(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0) {
            return fail("invalid literal");
        }
        p_ += word.size();
        out = std::move(value);
        return true;
    }

    bool array(Value& out, size_t depth) {
        if (depth >= Json::kMaxDepth) return fail("nesting too deep");
        Array items;
        if (!elements([&] {
                Value item;
                if (!value(item, depth + 1)) return false;
                items.push_back(std::move(item));
                return true;
            })) {
            return false;
        }
        out = Value(std::move(items));
        return true;
    }

    bool object(Value& out, size_t depth) {
        if (depth >= Json::kMaxDepth) return fail("nesting too deep");
        Dict dict;
        std::string scratch;
        if (!members(scratch, [&](std::string_view key) {
                std::string name(key);
                Value member;
                if (!value(member, depth + 1)) return false;
                dict.set(std::move(name), std::move(member));
                return true;
            })) {
            return false;
        }
        out = Value(std::move(dict));
        return true;
    }

    // A key: a view of the text itself when it holds no escape, else its decoded form in scratch.
    bool keyText(std::string_view& key, std::string& scratch) {
        if (p_ == end_ || *p_ != '"') return fail("expected a key");
        const char* start = p_ + 1;
        const char* q = start;
        while (q < end_) {
            const unsigned char c = static_cast<unsigned char>(*q);
            if (c == '"') {
                key = std::string_view(start, static_cast<size_t>(q - start));
                p_ = q + 1;
                return true;
            }
            if (c == '\\' || c < 0x20 || c >= 0x80) break;
            ++q;
        }
        scratch.clear();
        if (!string(scratch)) return false;
        key = scratch;
        return true;
    }

    // The length of the well-formed UTF-8 sequence at q, or 0.
    size_t utf8Length(const char* q) const {
        const auto* u = reinterpret_cast<const unsigned char*>(q);
        const size_t left = static_cast<size_t>(end_ - q);
        const unsigned char c = u[0];
        auto cont = [&](size_t i, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
            return i < left && u[i] >= lo && u[i] <= hi;
        };
        if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
        if (c == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
        if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(1) && cont(2) ? 3 : 0;
        if (c == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
        if (c == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
        if (c >= 0xF1 && c <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
        if (c == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
        return 0;
    }

    bool hex4(uint32_t& out) {
        if (end_ - p_ < 4) return fail("unexpected end of input in an escape");
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = p_[i];
            v <<= 4;
            if (c >= '0' && c <= '9') {
                v |= static_cast<uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                v |= static_cast<uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                v |= static_cast<uint32_t>(c - 'A' + 10);
            } else {
                return fail("'\\u' must be followed by 4 hex digits");
            }
        }
        p_ += 4;
        out = v;
        return true;
    }

    // A text from its opening quote, appended to out.
    bool string(std::string& out) {
        ++p_;
        while (true) {
            const char* run = p_;
            while (p_ < end_) {
                const unsigned char c = static_cast<unsigned char>(*p_);
                if (c == '"' || c == '\\' || c < 0x20) break;
                if (c < 0x80) {
                    ++p_;
                    continue;
                }
                const size_t n = utf8Length(p_);
                if (n == 0) return fail("invalid UTF-8 in a text");
                p_ += n;
            }
            out.append(run, static_cast<size_t>(p_ - run));
            if (p_ == end_) return fail("unexpected end of input in a text");
            const char c = *p_;
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c != '\\') return fail("control character in a text");
            ++p_;
            if (p_ == end_) return fail("unexpected end of input in an escape");
            const char e = *p_++;
            switch (e) {
                case '"':
                    out.push_back('"');
                    break;
                case '\\':
                    out.push_back('\\');
                    break;
                case '/':
                    out.push_back('/');
                    break;
                case 'b':
                    out.push_back('\b');
                    break;
                case 'f':
                    out.push_back('\f');
                    break;
                case 'n':
                    out.push_back('\n');
                    break;
                case 'r':
                    out.push_back('\r');
                    break;
                case 't':
                    out.push_back('\t');
                    break;
                case 'u': {
                    uint32_t cp = 0;
                    if (!hex4(cp)) return false;
                    if (cp >= 0xDC00 && cp <= 0xDFFF) return fail("a low surrogate without its high one");
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        uint32_t low = 0;
                        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') {
                            return fail("a high surrogate must be followed by a low one");
                        }
                        p_ += 2;
                        if (!hex4(low)) return false;
                        if (low < 0xDC00 || low > 0xDFFF) return fail("a high surrogate must be followed by a low one");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    detail::appendUtf8(out, cp);
                    break;
                }
                default:
                    return fail("invalid escape in a text");
            }
        }
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    bool number(Value& out) {
        const char* start = p_;
        if (p_ < end_ && *p_ == '-') ++p_;
        if (p_ == end_) return fail("invalid number");
        if (*p_ == '0') {
            ++p_;
        } else if (*p_ >= '1' && *p_ <= '9') {
            while (p_ < end_ && isDigit(*p_)) ++p_;
        } else {
            return fail(p_ == start ? "invalid literal" : "invalid number");
        }
        bool whole = true;
        if (p_ < end_ && *p_ == '.') {
            whole = false;
            ++p_;
            if (p_ == end_ || !isDigit(*p_)) return fail("invalid number: a fraction needs a digit");
            while (p_ < end_ && isDigit(*p_)) ++p_;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !isDigit(*p_)) return fail("invalid number: an exponent needs a digit");
            while (p_ < end_ && isDigit(*p_)) ++p_;
        }
        if (whole) {
            int64_t i = 0;
            auto [at, ec] = std::from_chars(start, p_, i);
            if (ec == std::errc() && at == p_) {
                out = Value(i);
                return true;
            }
            if (*start != '-') {
                uint64_t u = 0;
                auto [uat, uec] = std::from_chars(start, p_, u);
                if (uec == std::errc() && uat == p_) {
                    out = Value(static_cast<double>(u));
                    return true;
                }
            }
        }
        double d = 0;
        auto [at, ec] = std::from_chars(start, p_, d);
        if (ec == std::errc() && at == p_) {
            out = Value(d);
            return true;
        }
        // Out of range: what strtod makes of it, a number too large for a double being refused.
        std::string copy(start, p_);
        d = std::strtod(copy.c_str(), nullptr);
        if (!std::isfinite(d)) return fail("number overflow");
        out = Value(d);
        return true;
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    std::string error_;
};

}  // namespace

JsonRowsResult readJsonRows(std::string_view text, JsonRowSink& sink, std::string* error) {
    return RowTextReader(text).readRows(sink, error);
}

}  // namespace platform
