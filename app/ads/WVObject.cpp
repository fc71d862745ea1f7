/*
 * Gives deserialize a value's text, or nothing when the key is skipped.
 */
#include "app/ads/WVObject.h"

std::optional<std::string> WVObject::fieldText(const platform::Value& value) {
    if (const auto* text = value.asString()) return *text;
    if (value.isNumber()) return value.stringValue();
    return std::nullopt;
}
