/*
 * Converts between the lists a custom exercise form works with and the comma-separated texts its
 * row keeps. Writing goes through joined, which takes the separator and a small function giving
 * each item's text; reading goes through numbers, whose results are then turned into parts or
 * looked up as equipment. Names are joined for display and have no way back.
 */
#include "app/Exercise/Custom/VeskCustomExerciseFields.h"

#include "app/Tool/VeskImageHelpers.h"
#include "app/data/VeskCustomExerciseModel.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Numbers.h"

namespace VeskCustomExerciseFields {

namespace {

// The separator goes in once there is text before it, so parts 3 and 7 give "3,7", a single part
// gives "3" and an empty list gives an empty text.
template <class T, class F>
std::string joined(const std::vector<T>& items, const char* separator, F&& text) {
    std::string result;
    for (const auto& item : items) {
        if (!result.empty()) result += separator;
        result += text(item);
    }
    return result;
}

// No text and empty text both give an empty list, and a piece that does not parse as a number is
// skipped without stopping the rest.
std::vector<int64_t> numbers(const std::optional<std::string>& text) {
    std::vector<int64_t> result;
    if (!text || text->empty()) return result;
    size_t start = 0;
    while (true) {
        const size_t comma = text->find(',', start);
        // At the last piece comma is npos, so the length is huge and substr cuts it at the end of
        // the text: in "3,12" the second round starts at 2 and takes "12".
        if (auto number = platform::numbers::parseInt64(text->substr(start, comma - start))) result.push_back(*number);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return result;
}

}  // namespace

std::string partNumbers(const std::vector<VeskBodyPartModel>& parts) {
    return joined(parts, ",", [](const VeskBodyPartModel& part) { return std::to_string(part.part); });
}

std::string equipmentIds(const std::vector<VeskEquipmentModel>& equipments) {
    return joined(equipments, ",", [](const VeskEquipmentModel& item) { return std::to_string(item.itemid); });
}

std::string partNames(const std::vector<VeskBodyPartModel>& parts) {
    return joined(parts, ", ", [](const VeskBodyPartModel& part) { return part.showName(); });
}

std::string equipmentNames(const std::vector<VeskEquipmentModel>& equipments) {
    return joined(equipments, ", ", [](const VeskEquipmentModel& item) { return item.showName(); });
}

std::vector<VeskBodyPartModel> partsFromText(const std::optional<std::string>& text) {
    std::vector<VeskBodyPartModel> parts;
    for (int64_t number : numbers(text)) parts.push_back(VeskBodyPartModel::initWithPart(number));
    return parts;
}

std::vector<VeskEquipmentModel> equipmentsFromText(const std::optional<std::string>& text) {
    std::vector<VeskEquipmentModel> items;
    for (int64_t id : numbers(text)) {
        if (auto item = VeskDataManager::getEquipmentModelWithId(id)) items.push_back(std::move(*item));
    }
    return items;
}

void storeHeaderPhoto(VeskCustomExerciseModel& row, const platform::Image::Ptr& photo) {
    // Without a photo the row's Base64 text is left as it was. With one, row.ID must already be
    // set, as the file is stored under it.
    if (!photo) return;
    VeskDataManager::saveToLocalFileWithCustomExerciseHeaderImage(*photo, row.ID, true);
    row.headerImageBase64Str = VeskImage::getBase64Str(photo);
}

}  // namespace VeskCustomExerciseFields
