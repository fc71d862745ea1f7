/*
 * Supplies a row's texts and flags from two sources: the action it was given, and the English
 * entry that enDetail() looks up by that action's id. The name needs only the action, while the
 * other getters go through enDetail() and give 0, an empty result or false when it finds nothing.
 * The display texts turn ids into names and pass through joinedTexts().
 */
#include "app/Exercise/VeskExerciseListModel.h"

#include "app/Exercise/VeskBodyPartModel.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskEquipmentModel.h"
#include "app/data/VeskMuscleModels.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/Value.h"

namespace {

std::vector<std::string> texts(const platform::Array& values) {
    std::vector<std::string> out;
    out.reserve(values.size());
    for (const auto& value : values) out.push_back(value.stringValue());
    return out;
}

}  // namespace

std::string VeskExerciseListModel::joinedTexts(const std::vector<std::string>& texts) {
    std::string joined;
    for (const auto& text : texts) {
        // Empty texts are skipped before the separator is added, so "Chest", "" and "Back" give
        // "Chest, Back".
        if (text.empty()) continue;
        if (!joined.empty()) joined += ", ";
        joined += text;
    }
    return joined;
}

VeskExerciseListModel::Action VeskExerciseListModel::enDetail() const {
    // The stored entry is tried before the action, so one set through setEnDetail() serves even a
    // row without an action.
    if (auto cached = enDetail_.load()) return cached;
    if (!action_) return nullptr;
    Action english = VeskDataManager::sharedInstance().getEnActionDetailModelWithID(std::to_string(action_->ID));
    if (english) enDetail_.store(english);
    return english;
}

std::string VeskExerciseListModel::name() const { return action_ ? action_->name() : std::string(); }

int64_t VeskExerciseListModel::exerciseId() const {
    auto english = enDetail();
    return english ? english->ID : 0;
}

std::string VeskExerciseListModel::bodyParts() const {
    if (auto cached = parts_.load()) return *cached;
    std::vector<std::string> names;
    auto english = enDetail();
    if (english && english->customfields) {
        // The same field is read as body-area numbers for a custom exercise and as muscle ids
        // otherwise, so the flag must pick the matching lookup.
        bool custom = action_ && action_->isCustom;
        for (const auto& value : english->customfields->muscle_major) {
            int64_t id = value.integerValue();
            std::string shown = custom ? VeskBodyPartModel::initWithPart(id).showName()
                                       : VeskMuscleMajorModel::initWithMuscleId(id).showName();
            names.push_back(platform::text::capitalized(shown));
        }
    }
    auto built = std::make_shared<const std::string>(joinedTexts(names));
    parts_.store(built);
    // Returns the local value rather than loading the cache again, which another thread may have
    // replaced or emptied through setParts() meanwhile.
    return *built;
}

std::vector<std::string> VeskExerciseListModel::workPart() const {
    auto english = enDetail();
    if (!english || !english->customfields) return {};
    return texts(english->customfields->work_part);
}

std::string VeskExerciseListModel::workPartStr() const {
    std::vector<std::string> names;
    for (const auto& part : workPart()) {
        // workPart() hands the numbers over as texts, so each is parsed back before the lookup.
        auto shown = VeskBodyPartModel::initWithPart(platform::numbers::integerValue(part)).showName();
        names.push_back(platform::text::capitalized(shown));
    }
    return joinedTexts(names);
}

std::vector<std::string> VeskExerciseListModel::mainEquipment() const {
    auto english = enDetail();
    return english ? english->mainqicai : std::vector<std::string>();
}

std::vector<std::string> VeskExerciseListModel::helpEquipment() const {
    auto english = enDetail();
    return english ? english->helpqicai : std::vector<std::string>();
}

std::string VeskExerciseListModel::equipmentStr() const {
    auto english = enDetail();
    if (!english) return {};
    const auto& ids = english->isCustom ? english->mainqicai : english->qicai;
    std::vector<std::string> names;
    for (const auto& id : ids) {
        if (auto item = VeskDataManager::getEquipmentModelWithId(platform::numbers::integerValue(id))) {
            names.push_back(item->showName());
        }
    }
    return joinedTexts(names);
}

bool VeskExerciseListModel::isSelfWeight() const {
    auto english = enDetail();
    // An empty mainEquipment() can mean either no English entry or no equipment listed; testing
    // the entry first tells the two apart.
    return english && english->mainqicai.empty();
}

bool VeskExerciseListModel::isHot() const {
    auto english = enDetail();
    return english && english->customfields && english->customfields->move_popular == 1;
}
