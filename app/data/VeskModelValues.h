#pragma once
// Small helpers of the models' lenient readers and their writers. Dictionary and JSON forms come from
// stored defaults, backups and packaged files: numbers may arrive as texts and booleans as 0 and 1, which
// Value's conversions already accept; these cover texts and containers.
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

// A text, a number's text, or none for null and for containers.
inline std::optional<std::string> veskOptionalText(const platform::Value& value) {
    if (value.isString() || value.isNumber()) return value.stringValue();
    return std::nullopt;
}

// Sets key only when the text is present (an absent text leaves its key out).
inline void veskPutText(platform::Dict& dict, std::string key, const std::optional<std::string>& text) {
    if (text) dict.set(std::move(key), *text);
}

// The dictionary (array) of a value, or an empty one.
inline const platform::Dict& veskDictOf(const platform::Value& value) {
    static const platform::Dict empty;
    const platform::Dict* d = value.asDict();
    return d ? *d : empty;
}
inline const platform::Array& veskArrayOf(const platform::Value& value) {
    static const platform::Array empty;
    const platform::Array* a = value.asArray();
    return a ? *a : empty;
}
