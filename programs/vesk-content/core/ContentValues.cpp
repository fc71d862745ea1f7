#include "programs/vesk-content/core/ContentValues.h"

#include <algorithm>

namespace veskcontent {

using platform::Value;

std::optional<std::vector<std::string>> textArray(const Value& value) {
    const auto* array = value.asArray();
    if (!array) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& v : *array) {
        const auto* s = v.asString();
        if (!s) return std::nullopt;
        out.push_back(*s);
    }
    return out;
}

bool isDecimalText(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<int64_t> integerOf(const Value& value) {
    if (value.isInteger()) return value.integerValue();
    if (const auto* s = value.asString()) {
        if (isDecimalText(*s) || (s->size() > 1 && (*s)[0] == '-' && isDecimalText(s->substr(1)))) {
            return value.integerValue();
        }
    }
    return std::nullopt;
}

namespace {
const std::string kRightQuote = "\xE2\x80\x99";  // U+2019
}

std::string filterSpecialText(const std::string& text) {
    auto replaceAll = [](std::string s, const std::string& from, const std::string& to) {
        for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size())
            s.replace(at, from.size(), to);
        return s;
    };
    std::string out = replaceAll(text, "\\'", "'");
    out = replaceAll(out, "\\\"", "\"");
    out = replaceAll(out, "\\n", "\n");
    return replaceAll(out, "\\" + kRightQuote, kRightQuote);
}

size_t badEscapeAt(const std::string& text) {
    for (size_t at = text.find('\\'); at != std::string::npos; at = text.find('\\', at + 1)) {
        std::string rest = text.substr(at + 1, 3);
        if (!rest.empty() && (rest[0] == '\'' || rest[0] == '"' || rest[0] == 'n')) {
            ++at;
            continue;
        }
        if (rest == kRightQuote) {
            at += 3;
            continue;
        }
        return at;
    }
    return std::string::npos;
}

std::vector<std::string> splitAll(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size()) {
        parts.push_back(text.substr(start, at - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace veskcontent
