#pragma once
// Small text helpers the app's own text operations are built from: texts that may be missing, and the
// direction marks that keep a composed text in one reading direction.
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Value;
}

namespace platform::text {

// Explicit direction marks, kept in the text by the layout engine.
inline constexpr std::string_view kLeftToRightEmbedding = "\u202A";
inline constexpr std::string_view kRightToLeftEmbedding = "\u202B";
inline constexpr std::string_view kPopDirectionalFormatting = "\u202C";

enum class Direction { LeftToRight, RightToLeft };
// The text behind the embedding mark of the direction; with close, the pop mark U+202C after it.
std::string embedded(std::string_view text, Direction direction, bool close = false);

// A missing text as the empty text.
std::string orEmpty(const char* text);
std::string orEmpty(const std::string* text);
std::string orEmpty(const std::optional<std::string>& text);
// A value as text: a text as it is, a number as its description, anything else (null included) as "".
std::string orEmpty(const Value& value);

}  // namespace platform::text
