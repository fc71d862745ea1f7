#pragma once
// How a custom exercise's choices are written into its row and read back, shared by its creation sheet and
// its edit view: body parts and equipment as their numbers joined by "," (no trailing comma), their names
// joined by ", " for the form's rows, and the header photo as its file plus Base64 text.
#include <optional>
#include <string>
#include <vector>

#include "app/Exercise/VeskBodyPartModel.h"
#include "app/data/VeskEquipmentModel.h"
#include "platform/graphics/Image.h"

class VeskCustomExerciseModel;

namespace VeskCustomExerciseFields {

std::string partNumbers(const std::vector<VeskBodyPartModel>& parts);
std::string equipmentIds(const std::vector<VeskEquipmentModel>& equipments);
std::string partNames(const std::vector<VeskBodyPartModel>& parts);
std::string equipmentNames(const std::vector<VeskEquipmentModel>& equipments);

// The stored texts read back: every piece as a part, in stored order; the equipment items the list knows,
// in stored order (unknown ids left out).
std::vector<VeskBodyPartModel> partsFromText(const std::optional<std::string>& text);
std::vector<VeskEquipmentModel> equipmentsFromText(const std::optional<std::string>& text);

// Writes the photo file of the row's ID (JPEG at quality 0.5) and sets the row's Base64 text of the photo.
void storeHeaderPhoto(VeskCustomExerciseModel& row, const platform::Image::Ptr& photo);

}  // namespace VeskCustomExerciseFields
