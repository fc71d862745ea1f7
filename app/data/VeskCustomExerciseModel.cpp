/*
 * Describes a user-made exercise both as a table row and as JSON through one shared field table,
 * and rebuilds it as an ordinary catalogue entry. The row keeps its lists as comma-joined text,
 * and the conversion splits them with one helper that keeps empty pieces. Equality has two
 * entrances: the typed comparison does the work, and the one for a general object casts first and
 * then hands over to it.
 */
#include "app/data/VeskCustomExerciseModel.h"

namespace {

// The pieces between commas, empty ones included ("" gives none).
std::vector<std::string> splitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        // With no comma left, comma is npos and the huge count is cut to the rest of the text, so
        // the last piece needs no case of its own: "3,,5" gives "3", "" and "5".
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return parts;
}

}  // namespace

const platform::FieldTable<VeskCustomExerciseModel>& VeskCustomExerciseModel::fields() {
    using M = VeskCustomExerciseModel;
    static const auto table =
        platform::FieldTable<M>{
            {"ID", &M::ID},
            {"exerciseName", &M::exerciseName},
            {"bodyPart", &M::bodyPart},
            {"equipment", &M::equipment},
            {"updateTime", &M::updateTime},
            {"isDeleted", &M::isDeleted},
            {"headerImageBase64Str", &M::headerImageBase64Str},
        }
            .append(VeskSpareFields::fieldEntries<M>(kSpareRange))
            .jsonKey("ID", "id");
    return table;
}

const platform::ModelTable<VeskCustomExerciseModel>& VeskCustomExerciseModel::dbTable() {
    static const auto table = fields().modelTable("custom_exercise", "ID");
    return table;
}

std::shared_ptr<VeskActionDetailModel> VeskCustomExerciseModel::toStandardActionDetailModel() const {
    auto entry = std::make_shared<VeskActionDetailModel>();
    entry->setName(exerciseName.value_or(""));
    entry->ID = ID;
    std::string equipmentText = equipment.value_or("");
    if (equipmentText != "-1") entry->mainqicai = splitAtCommas(equipmentText);
    auto fields = std::make_shared<VeskActionDetailCustomFieldModel>();
    for (const auto& part : splitAtCommas(bodyPart.value_or(""))) {
        fields->work_part.emplace_back(part);
        fields->muscle_major.emplace_back(part);
    }
    entry->customfields = std::move(fields);
    entry->isCustom = true;
    return entry;
}

// An absent text and an empty one differ here, though toStandardActionDetailModel turns both into
// the same entry.
bool VeskCustomExerciseModel::isEqualToOther(const VeskCustomExerciseModel& other) const {
    if (platform::same(*this, other)) return true;
    return ID == other.ID && exerciseName == other.exerciseName && bodyPart == other.bodyPart &&
           equipment == other.equipment && isDeleted == other.isDeleted && updateTime == other.updateTime;
}

bool VeskCustomExerciseModel::isEqual(const platform::Object& other) const {
    auto o = dynamic_cast<const VeskCustomExerciseModel*>(&other);
    return o ? isEqualToOther(*o) : platform::same(*this, other);
}
