#pragma once
// The exercise data keeps some characters as two-character escapes. filterSpecialText turns them back, in
// this order: backslash + apostrophe → apostrophe, backslash + double quote → double quote, backslash + "n" →
// a line break, backslash + right single quotation mark (U+2019) → that quotation mark alone. The host object
// of the in-house libraries answers its callback with this same function.
#include <string>
#include <string_view>

std::string filterSpecialText(std::string_view text);
