/*
 * Translates a list filter, made of optional body areas and optional equipment, into query texts
 * and into removable chips. The texts feed the filter data controller; each chip carries the id of
 * its source as text, and removeChip parses that id back to find what to drop. None and an empty
 * list give the same texts and chips.
 */
#include "app/Exercise/VeskExerciseFilterSelection.h"

#include <algorithm>

#include "platform/foundation/Numbers.h"

namespace VeskExerciseFilterSelection {

std::vector<std::string> partTexts(const std::optional<Parts>& parts) {
    std::vector<std::string> texts;
    if (parts)
        for (const auto& part : *parts) texts.push_back(std::to_string(part.part));
    return texts;
}

// Null items and items without equipment are skipped, as in chips, so the texts and the equipment
// chips stay in step.
std::vector<std::string> equipmentTexts(const std::optional<Equipments>& items) {
    std::vector<std::string> texts;
    if (items)
        for (const auto& item : *items)
            if (item && item->equipment) texts.push_back(std::to_string(item->equipment->itemid));
    return texts;
}

std::vector<VeskExerciseFilterSelectedModel> chips(const std::optional<Parts>& parts,
                                                   const std::optional<Equipments>& items) {
    std::vector<VeskExerciseFilterSelectedModel> chips;
    if (parts) {
        for (const auto& part : *parts) {
            VeskExerciseFilterSelectedModel chip;
            chip.name = part.showName();
            // Only one of the two ids is set on a chip, and removeChip tells an area from
            // equipment by which one it finds.
            chip.bodyPartId = std::to_string(part.part);
            chips.push_back(std::move(chip));
        }
    }
    if (items) {
        for (const auto& item : *items) {
            if (!item || !item->equipment) continue;
            VeskExerciseFilterSelectedModel chip;
            chip.name = item->name();
            chip.equipmentId = std::to_string(item->equipment->itemid);
            chips.push_back(std::move(chip));
        }
    }
    return chips;
}

// Edits the caller's lists in place and removes every entry with the chip's number. Removing the
// last entry leaves an empty list, not none, so callers that tell the two apart must check for
// emptiness.
void removeChip(const VeskExerciseFilterSelectedModel& chip, std::optional<Parts>& parts,
                std::optional<Equipments>& items) {
    if (chip.bodyPartId) {
        const int64_t part = platform::numbers::integerValue(*chip.bodyPartId);
        if (parts) std::erase_if(*parts, [&](const VeskBodyPartModel& p) { return p.part == part; });
    } else if (chip.equipmentId) {
        const int64_t id = platform::numbers::integerValue(*chip.equipmentId);
        if (items) {
            std::erase_if(*items, [&](const VeskEquipmentListModelPtr& item) {
                return item && item->equipment && item->equipment->itemid == id;
            });
        }
    }
}

}  // namespace VeskExerciseFilterSelection
