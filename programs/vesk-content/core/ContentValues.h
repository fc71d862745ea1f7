#pragma once
// Small readers of package values shared by the checks.
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace veskcontent {

// The texts of an array whose elements are all texts; nothing for anything else.
std::optional<std::vector<std::string>> textArray(const platform::Value& value);
// A text of decimal digits.
bool isDecimalText(const std::string& text);
// The integer of a decimal text, or of a number; nothing otherwise.
std::optional<int64_t> integerOf(const platform::Value& value);
// The catalogue reader's text filter: \' → ', \" → ", \n → a line break, \’ → ’.
std::string filterSpecialText(const std::string& text);
// The first backslash not followed by ', ", n or ’ (the escapes the filter knows); npos when there is none.
size_t badEscapeAt(const std::string& text);
// Splits text at every occurrence of separator, keeping empty pieces.
std::vector<std::string> splitAll(const std::string& text, const std::string& separator);

}  // namespace veskcontent
