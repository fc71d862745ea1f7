#pragma once
// The rules a plan's name is typed under, shared by the rename sheet and the save-as-new sheet: no emoji, at
// most 30 UTF-16 units once no input method is composing (cut at the last whole character that fits), a
// name that is not blank, and no second custom plan of the same name.
#include <cstddef>
#include <string>
#include <string_view>

namespace VeskWorkoutNameRules {

inline constexpr size_t kMaxLength = 30;

// An insertion (typed or pasted) is taken only whole and only without an emoji.
bool acceptsInsertion(std::string_view inserted);
// The text after a change outside composition: as it is when it fits, else its longest start of at most
// kMaxLength units that does not split a character.
std::string fitted(std::string_view text);
// "%ld/%ld" with the text's length in UTF-16 units and kMaxLength.
std::string counterText(std::string_view text);
// A name can be saved: it is not empty and not only spaces and tabs.
bool isSavable(std::string_view text);
// A stored custom plan shows exactly this name (case-sensitive).
bool isTaken(const std::string& name);

}  // namespace VeskWorkoutNameRules
