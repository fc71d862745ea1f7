/*
 * Turns a value tree into indented text by mutual recursion. logDescription writes the brackets
 * and lines of a collection and asks itemText for each item, which calls logDescription again one
 * level deeper for nested collections. Scalars end in plainText, and the quoted flag travels back
 * beside the text so that the caller adds the quotes.
 */
#include "app/debug/VeskLogDescription.h"

#include "platform/foundation/Hex.h"
#include "platform/foundation/Json.h"

namespace {

bool isUtf8(const std::string& bytes) {
    size_t i = 0, n = bytes.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(bytes[i]);
        // The lead byte gives the number of continuation bytes: 0xE8 needs 2, for instance. The
        // value 4 marks bytes that cannot start a character, such as 0x80 to 0xC1 and those above
        // 0xF4.
        size_t extra = c < 0x80 ? 0 : (c >= 0xC2 && c <= 0xDF) ? 1 : (c >= 0xE0 && c <= 0xEF) ? 2
                     : (c >= 0xF0 && c <= 0xF4) ? 3 : 4;
        if (extra == 4) return false;
        for (size_t k = 1; k <= extra; ++k)
            if (i + k >= n || (static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

// Bytes as the platform writes a data object: hex in groups of four bytes between angle brackets.
std::string dataText(const platform::Data& data) {
    std::string hex = platform::Hex::encode(data), out = "<";
    // Eight hex digits are four bytes, so the five bytes 1 to 5 give "<01020304 05>"; empty data
    // gives "<>".
    for (size_t i = 0; i < hex.size(); i += 8) {
        if (i) out += ' ';
        out += hex.substr(i, 8);
    }
    return out + ">";
}

std::string plainText(const platform::Value& value) {
    switch (value.type()) {
        case platform::Value::Type::Null: return "<null>";
        case platform::Value::Type::Data: return dataText(*value.asData());
        case platform::Value::Type::Date: return platform::Json::toText(value);
        default: return value.stringValue();
    }
}

// One item after the line prefix and its tab: quoted when it is (or reads as) text, else plain.
std::string itemText(const platform::Value& item, size_t level, bool& quoted) {
    quoted = false;
    if (item.isArray() || item.isDict()) return logDescription(item, level + 1);
    if (item.isString()) {
        quoted = true;
        return *item.asString();
    }
    // The order matters: JSON is tried before text, since a JSON collection is usually valid UTF-8
    // too. Data holding a bare JSON number such as 12 fails the collection test and comes out as
    // the quoted text "12".
    if (const auto* data = item.asData()) {
        auto parsed = platform::Json::parse(*data);
        if (parsed && (parsed->isArray() || parsed->isDict())) return logDescription(*parsed, level + 1);
        std::string text = data->toString();
        if (isUtf8(text)) {
            quoted = true;
            return text;
        }
    }
    return plainText(item);
}

}  // namespace

// The opening bracket carries its own tab, while the closing one follows the level's prefix. At
// level 0, [["a"]] gives "\t(\n\t\t(\n\t\t\"a\",\n\t),\n)".
std::string logDescription(const platform::Value& value, size_t level) {
    const std::string prefix(level, '\t');
    bool quoted = false;
    if (const auto* array = value.asArray()) {
        std::string out = "\t(\n";
        for (const auto& item : *array) {
            std::string text = itemText(item, level, quoted);
            out += prefix + "\t" + (quoted ? "\"" + text + "\"" : text) + ",\n";
        }
        return out + prefix + ")";
    }
    if (const auto* dict = value.asDict()) {
        std::string out = "\t{\n";
        for (const auto& [key, item] : *dict) {
            std::string text = itemText(item, level, quoted);
            out += prefix + "\t" + key + " = " + (quoted ? "\"" + text + "\"" : text) + ",\n";
        }
        return out + prefix + "}";
    }
    return plainText(value);
}
