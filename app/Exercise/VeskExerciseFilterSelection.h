#pragma once
// The filter of an exercise list (the exercises tab, the chooser): the chosen body areas and equipment, the
// texts the filter data controller takes for them, and the chips the list shows (areas first, then
// equipment).
#include <optional>
#include <string>
#include <vector>

#include "app/Exercise/VeskBodyPartModel.h"
#include "app/Exercise/VeskEquipmentListModel.h"
#include "app/Exercise/View/VeskExerciseFilterSelectedModel.h"

namespace VeskExerciseFilterSelection {

using Parts = std::vector<VeskBodyPartModel>;
using Equipments = std::vector<VeskEquipmentListModelPtr>;

// The area numbers and the equipment ids as decimal texts, in the order chosen.
std::vector<std::string> partTexts(const std::optional<Parts>& parts);
std::vector<std::string> equipmentTexts(const std::optional<Equipments>& items);
std::vector<VeskExerciseFilterSelectedModel> chips(const std::optional<Parts>& parts,
                                                   const std::optional<Equipments>& items);
// Drops the chip's area (or, without one, its equipment) from the choice, order kept; a chip with neither
// changes nothing.
void removeChip(const VeskExerciseFilterSelectedModel& chip, std::optional<Parts>& parts,
                std::optional<Equipments>& items);

}  // namespace VeskExerciseFilterSelection
