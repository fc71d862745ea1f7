#pragma once
// PropertyList: XML property lists to platform::Value and back (the platform's NSPropertyListSerialization,
// and the dictionaryWithContentsOfFile: / writeToFile:atomically: of dictionaries and arrays).
//
// Kinds: <dict> (insertion-ordered Dict; a repeated key keeps its first place and takes the last value),
// <array>, <string>, <integer> (decimal or 0x hexadecimal; beyond 64 bits signed it becomes a double),
// <real>, <true/>, <false/>, <date> (UTC, "2024-01-31T12:00:00Z", whole seconds) and <data> (Base64).
// The <plist> wrapper, the XML declaration, a document type and comments are accepted and skipped.
//
// Reading never throws: malformed input gives std::nullopt and, when asked, an error text with the line.
// Nesting deeper than kMaxDepth levels is refused. Writing fails for values that have no property-list form
// (null); dates are written in whole seconds.
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform {

class PropertyList {
public:
    static constexpr size_t kMaxDepth = 512;

    static std::optional<Value> parse(std::string_view xml, std::string* error = nullptr);
    static std::optional<Value> readFile(const std::string& path, std::string* error = nullptr);
    // The file's root when it is a dictionary (an array); std::nullopt when missing, malformed or of another kind.
    static std::optional<Dict> readDictFile(const std::string& path, std::string* error = nullptr);
    static std::optional<Array> readArrayFile(const std::string& path, std::string* error = nullptr);

    // The XML text of a value; std::nullopt when the value holds a null.
    static std::optional<std::string> write(const Value& root, std::string* error = nullptr);
    // Writes the XML text atomically (a crash leaves the old file or the new one); false, with the reason,
    // when the value cannot be written or the file cannot be.
    static bool writeFile(const std::string& path, const Value& root, std::string* error = nullptr);
};

}  // namespace platform
