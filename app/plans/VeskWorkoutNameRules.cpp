/*
 * Answers each naming question through the shared string, Unicode and plan-store helpers and keeps
 * no state.
 */
#include "app/plans/VeskWorkoutNameRules.h"

#include "app/Tool/VeskStringHelpers.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Graphemes.h"
#include "platform/foundation/Utf16.h"

namespace VeskWorkoutNameRules {

bool acceptsInsertion(std::string_view inserted) { return !containsEmoji(inserted); }

std::string fitted(std::string_view text) {
    if (platform::utf16::length(text) <= kMaxLength) return std::string(text);
    // Twenty-nine letters and a two-unit character make 31 units; a cut at 30 would split that
    // character, so the 29 letters remain.
    return platform::graphemes::prefixFittingUnits(text, kMaxLength);
}

std::string counterText(std::string_view text) {
    return platform::format("%ld/%ld", {int64_t(platform::utf16::length(text)), int64_t(kMaxLength)});
}

bool isSavable(std::string_view text) { return !isEmptyWithoutSpaceCharacter(text); }

bool isTaken(const std::string& name) { return VeskDataManager::isCustomWorkoutsHaveTitle(name); }

}  // namespace VeskWorkoutNameRules
