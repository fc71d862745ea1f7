#include "platform/foundation/Json.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>

#include "platform/foundation/Numbers.h"

namespace platform {
namespace {

// ---- Reading: a SAX handler that builds Values directly, without an intermediate tree.

class ValueBuilder {
public:
    using json = nlohmann::json;

    std::optional<Value> result;
    std::string error;

    bool null() { return put(Value()); }
    bool boolean(bool b) { return put(Value(b)); }
    bool number_integer(json::number_integer_t i) { return put(Value(static_cast<int64_t>(i))); }
    bool number_unsigned(json::number_unsigned_t u) {
        if (u <= static_cast<json::number_unsigned_t>(INT64_MAX)) return put(Value(static_cast<int64_t>(u)));
        return put(Value(static_cast<double>(u)));
    }
    bool number_float(json::number_float_t d, const std::string&) { return put(Value(static_cast<double>(d))); }
    bool string(std::string& s) { return put(Value(std::move(s))); }
    bool binary(json::binary_t&) { return fail("binary values are not JSON"); }

    bool start_object(std::size_t) { return open(Value(Dict())); }
    bool key(std::string& k) {
        keys_.push_back(std::move(k));
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Value(Array())); }
    bool end_array() { return close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        std::string what = ex.what();
        // Drop the library's "[json.exception.parse_error.101] " prefix; the rest says what and where.
        if (auto close = what.find("] "); what.rfind("[json.exception.", 0) == 0 && close != std::string::npos) {
            what.erase(0, close + 2);
        }
        return fail(what);
    }

private:
    bool fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }

    bool open(Value container) {
        if (stack_.size() >= Json::kMaxDepth) {
            return fail("nesting deeper than " + std::to_string(Json::kMaxDepth) + " levels");
        }
        stack_.push_back(std::move(container));
        return true;
    }

    bool close() {
        Value done = std::move(stack_.back());
        stack_.pop_back();
        return put(std::move(done));
    }

    bool put(Value v) {
        if (stack_.empty()) {
            result = std::move(v);
            return true;
        }
        Value& top = stack_.back();
        if (Array* a = top.asArray()) {
            a->push_back(std::move(v));
        } else {
            top.asDict()->set(std::move(keys_.back()), std::move(v));
            keys_.pop_back();
        }
        return true;
    }

    std::vector<Value> stack_;
    std::vector<std::string> keys_;
};

std::optional<Value> parseText(std::string_view text, bool allowFragments, std::string* error) {
    ValueBuilder builder;
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &builder);
    } catch (const std::exception& e) {
        builder.error = e.what();
        ok = false;
    }
    if (ok && builder.result && !allowFragments && !builder.result->isArray() && !builder.result->isDict()) {
        builder.error = "the top level is neither an array nor an object";
        ok = false;
    }
    if (!ok || !builder.result) {
        if (error) *error = builder.error.empty() ? "malformed JSON text" : builder.error;
        return std::nullopt;
    }
    return std::move(builder.result);
}

// ---- Writing

void appendEscaped(std::string& out, std::string_view s) {
    static const char kHex[] = "0123456789abcdef";
    out.push_back('"');
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        unsigned char c = p[i];
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            size_t j = i + 1;
            while (j < n && p[j] >= 0x20 && p[j] < 0x80 && p[j] != '"' && p[j] != '\\') ++j;
            out.append(s, i, j - i);
            i = j;
            continue;
        }
        if (c < 0x80) {
            switch (c) {
                case '"':
                    out += "\\\"";
                    break;
                case '\\':
                    out += "\\\\";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                case '\b':
                    out += "\\b";
                    break;
                case '\f':
                    out += "\\f";
                    break;
                default:
                    out += "\\u00";
                    out.push_back(kHex[c >> 4]);
                    out.push_back(kHex[c & 0xF]);
            }
            ++i;
            continue;
        }
        // A multi-byte sequence: copied when it is well-formed UTF-8, else one byte becomes U+FFFD.
        size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
        bool valid = len > 0 && c <= 0xF4 && i + len <= n;
        for (size_t k = 1; valid && k < len; ++k) valid = (p[i + k] & 0xC0) == 0x80;
        if (valid && len == 3) {
            valid = !(c == 0xE0 && p[i + 1] < 0xA0) && !(c == 0xED && p[i + 1] >= 0xA0);  // overlong, surrogate
        } else if (valid && len == 4) {
            valid = !(c == 0xF0 && p[i + 1] < 0x90) && !(c == 0xF4 && p[i + 1] >= 0x90);  // overlong, > U+10FFFF
        }
        if (valid) {
            out.append(s, i, len);
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    out.push_back('"');
}

// Roughly the length of the written text (exact for plain texts and compact integers of up to 20 digits).
size_t estimatedLength(const Value& v, bool pretty, size_t depth) {
    if (depth > Json::kMaxDepth) return 0;
    switch (v.type()) {
        case Value::Type::Null:
        case Value::Type::Bool:
            return 5;
        case Value::Type::Integer:
            return 20;
        case Value::Type::Double:
            return 24;
        case Value::Type::String:
            return v.asString()->size() + 2;
        case Value::Type::Array: {
            size_t n = 2;
            for (const Value& e : *v.asArray())
                n += 1 + (pretty ? 2 * depth + 3 : 0) + estimatedLength(e, pretty, depth + 1);
            return n;
        }
        case Value::Type::Dict: {
            size_t n = 2;
            for (const auto& [key, e] : *v.asDict()) {
                n += key.size() + 4 + (pretty ? 2 * depth + 5 : 0) + estimatedLength(e, pretty, depth + 1);
            }
            return n;
        }
        default:
            return 0;
    }
}

class Writer {
public:
    Writer(std::string& out, const JsonWriteOptions& options, std::string* error)
        : out(out), options_(options), error_(error) {}

    bool write(const Value& v, size_t depth) {
        switch (v.type()) {
            case Value::Type::Null:
                out += "null";
                return true;
            case Value::Type::Bool:
                out += v.boolValue() ? "true" : "false";
                return true;
            case Value::Type::Integer:
                out += numbers::description(v.integerValue());
                return true;
            case Value::Type::Double:
                return writeDouble(v);
            case Value::Type::String:
                appendEscaped(out, *v.asString());
                return true;
            case Value::Type::Data:
                return fail("data has no JSON form");
            case Value::Type::Date:
                return fail("a date has no JSON form");
            case Value::Type::Array:
                return writeArray(*v.asArray(), depth);
            case Value::Type::Dict:
                return writeDict(*v.asDict(), depth);
        }
        return fail("unknown value kind");
    }

    std::string& out;

private:
    bool fail(const char* message) {
        if (error_) *error_ = message;
        return false;
    }

    bool writeDouble(const Value& v) {
        double d = v.doubleValue();
        if (!std::isfinite(d)) return fail("NaN and infinity have no JSON form");
        std::string text = v.isSinglePrecision() ? numbers::description(v.floatValue()) : numbers::description(d);
        if (text.find_first_of(".e") == std::string::npos) text += ".0";
        out += text;
        return true;
    }

    void newline(size_t depth) {
        if (!options_.pretty) return;
        out.push_back('\n');
        out.append(depth * 2, ' ');
    }

    bool writeArray(const Array& a, size_t depth) {
        if (depth >= Json::kMaxDepth) return fail("nesting too deep");
        if (a.empty()) {
            out += "[]";
            return true;
        }
        out.push_back('[');
        for (size_t i = 0; i < a.size(); ++i) {
            if (i) out.push_back(',');
            newline(depth + 1);
            if (!write(a[i], depth + 1)) return false;
        }
        newline(depth);
        out.push_back(']');
        return true;
    }

    bool writeDict(const Dict& d, size_t depth) {
        if (depth >= Json::kMaxDepth) return fail("nesting too deep");
        if (d.empty()) {
            out += "{}";
            return true;
        }
        std::vector<const Dict::Entry*> entries;
        entries.reserve(d.size());
        for (const auto& e : d) entries.push_back(&e);
        if (options_.sortedKeys) {
            std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
        }
        out.push_back('{');
        for (size_t i = 0; i < entries.size(); ++i) {
            if (i) out.push_back(',');
            newline(depth + 1);
            appendEscaped(out, entries[i]->first);
            out += options_.pretty ? " : " : ":";
            if (!write(entries[i]->second, depth + 1)) return false;
        }
        newline(depth);
        out.push_back('}');
        return true;
    }

    const JsonWriteOptions& options_;
    std::string* error_;
};

}  // namespace

std::optional<Value> Json::parse(std::string_view text, std::string* error) { return parseText(text, false, error); }

std::optional<Value> Json::parse(const Data& data, std::string* error) {
    auto chars = reinterpret_cast<const char*>(data.bytes.data());
    return parseText(std::string_view(chars, data.bytes.size()), false, error);
}

std::optional<Value> Json::parseFragment(std::string_view text, std::string* error) {
    return parseText(text, true, error);
}

std::optional<std::string> Json::write(const Value& value, const JsonWriteOptions& options, std::string* error) {
    std::string out;
    // One allocation of about the right size: growing a large text step by step costs more than the writing.
    out.reserve(estimatedLength(value, options.pretty, 0));
    Writer writer(out, options, error);
    if (!writer.write(value, 0)) return std::nullopt;
    return out;
}

bool Json::append(std::string& out, const Value& value, std::string* error) {
    static const JsonWriteOptions compact;
    return Writer(out, compact, error).write(value, 0);
}

void Json::appendString(std::string& out, std::string_view text) { appendEscaped(out, text); }

bool Json::isValidObject(const Value& value) { return (value.isArray() || value.isDict()) && write(value).has_value(); }

std::string Json::toText(const Value& value, const JsonWriteOptions& options) {
    return write(value, options).value_or(std::string());
}

namespace {

template <typename Container>
std::optional<Container> containerFromText(std::string_view text, std::string* error, const char* otherKind) {
    auto v = Json::parse(text, error);
    if (!v) return std::nullopt;
    Container* c = nullptr;
    if constexpr (std::is_same_v<Container, Dict>) {
        c = v->asDict();
    } else {
        c = v->asArray();
    }
    if (c) return std::move(*c);
    if (error) *error = std::string("the JSON text holds ") + otherKind;
    return std::nullopt;
}

}  // namespace

std::optional<Dict> Json::dictFromText(std::string_view text, std::string* error) {
    return containerFromText<Dict>(text, error, "an array, not an object");
}

std::optional<Array> Json::arrayFromText(std::string_view text, std::string* error) {
    return containerFromText<Array>(text, error, "an object, not an array");
}

std::optional<std::vector<std::string>> Json::stringArray(const Value& value) {
    const Array* a = value.asArray();
    if (!a) return std::nullopt;
    std::vector<std::string> out;
    out.reserve(a->size());
    for (const Value& element : *a) {
        const std::string* s = element.asString();
        if (!s) return std::nullopt;
        out.push_back(*s);
    }
    return out;
}

}  // namespace platform
