#include "platform/foundation/TextHelpers.h"

#include "platform/foundation/Value.h"

namespace platform::text {

std::string embedded(std::string_view text, Direction direction, bool close) {
    std::string out(direction == Direction::LeftToRight ? kLeftToRightEmbedding : kRightToLeftEmbedding);
    out.append(text);
    if (close) out.append(kPopDirectionalFormatting);
    return out;
}

std::string orEmpty(const char* text) { return text ? std::string(text) : std::string(); }

std::string orEmpty(const std::string* text) { return text ? *text : std::string(); }

std::string orEmpty(const std::optional<std::string>& text) { return text.value_or(std::string()); }

std::string orEmpty(const Value& value) {
    if (value.isString() || value.isNumber()) return value.stringValue();
    return "";
}

}  // namespace platform::text
