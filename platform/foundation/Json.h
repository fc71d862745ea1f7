#pragma once
// Json: JSON text to platform::Value and back (the platform's NSJSONSerialization).
//
// Reading gives mutable containers (every Value is), keeps the key order of the text and never throws:
// malformed input gives std::nullopt and, when asked, an error text that says what and where. Integers
// that fit a signed 64-bit number stay integers; every other number becomes a double; true and false
// become booleans; null becomes the null Value. A key that appears twice keeps its first place and its
// last value. Nesting deeper than kMaxDepth levels is refused rather than risking the stack.
//
// Writing keeps the insertion order of dictionaries, or sorts keys by their UTF-8 bytes when asked.
// Doubles are written as their shortest round-trip text and keep a fraction (3.0 is "3.0"), so that a
// double reads back as a double; single-precision values are written as the float they are ("0.1").
// Texts are written as UTF-8; invalid UTF-8 bytes are written as U+FFFD. Data, dates, NaN and infinities
// have no JSON form: writing a value that holds one fails.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace platform {

struct JsonWriteOptions {
    // Line breaks and two-space indents, "key" : value (NSJSONWritingPrettyPrinted).
    bool pretty = false;
    // Dictionary keys in byte order instead of insertion order (NSJSONWritingSortedKeys).
    bool sortedKeys = false;
};

class Json {
public:
    static constexpr size_t kMaxDepth = 512;

    // Parses a JSON text whose top level is an array or an object.
    static std::optional<Value> parse(std::string_view text, std::string* error = nullptr);
    static std::optional<Value> parse(const Data& data, std::string* error = nullptr);
    // Also accepts a bare number, text, boolean or null at the top level (NSJSONReadingFragmentsAllowed).
    static std::optional<Value> parseFragment(std::string_view text, std::string* error = nullptr);

    // The JSON text of a value; std::nullopt when the value holds something JSON cannot carry.
    static std::optional<std::string> write(const Value& value, const JsonWriteOptions& options = {},
                                            std::string* error = nullptr);
    // Appends the compact text of a value to out, as write() gives it with the default options; false (with
    // out partly written) when the value holds something JSON cannot carry. For writers that put a large
    // text together piece by piece.
    static bool append(std::string& out, const Value& value, std::string* error = nullptr);
    // Appends a text as a JSON string, as write() writes texts and keys.
    static void appendString(std::string& out, std::string_view text);

    // True when write() would succeed and the top level is an array or a dictionary.
    static bool isValidObject(const Value& value);

    // Text helpers for the common round trips. toText gives "" when the value cannot be written.
    static std::string toText(const Value& value, const JsonWriteOptions& options = {});
    // The dictionary (array) of a JSON text; std::nullopt when the text does not parse or holds another kind.
    static std::optional<Dict> dictFromText(std::string_view text, std::string* error = nullptr);
    static std::optional<Array> arrayFromText(std::string_view text, std::string* error = nullptr);

    // Typed read of outside input: the texts of an array whose elements are all texts; std::nullopt for
    // anything else (not an array, or an element of another kind).
    static std::optional<std::vector<std::string>> stringArray(const Value& value);
};

}  // namespace platform
