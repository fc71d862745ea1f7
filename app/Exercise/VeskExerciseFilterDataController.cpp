/*
 * Builds two cached lists from the exercise catalogue, the exercises sorted by name and one row
 * object per exercise, and filters the rows by body part, equipment and keyword. A query enters at
 * actionsWithBodyParts, which reads listModels, which reads exercises, so the first query does the
 * building and later ones find the caches filled. The caches are separate: dropping the exercises
 * alone leaves the old rows in use, so after a catalogue change both must be set to none.
 */
#include "app/Exercise/VeskExerciseFilterDataController.h"

#include <algorithm>
#include <set>

#include "app/Tool/VeskStringHelpers.h"
#include "app/data/VeskCustomExerciseModel.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/TextSearch.h"
#include "platform/foundation/Value.h"

namespace {

// True when at least one wanted id occurs in values; an empty wanted list gives false, so callers
// test for "no criterion" first.
bool containsAny(const std::vector<std::string>& values, const std::vector<std::string>& wanted) {
    return std::any_of(wanted.begin(), wanted.end(), [&](const std::string& id) {
        return std::find(values.begin(), values.end(), id) != values.end();
    });
}

// Computes each upper-cased key once instead of in every comparison, then sorts the key and item
// pairs. The sort is stable, so items whose keys are equal keep their incoming order.
template <class Item, class NameOf>
void sortByUpperName(std::vector<Item>& items, NameOf nameOf) {
    std::vector<std::pair<std::string, Item>> keyed;
    keyed.reserve(items.size());
    for (auto& item : items) keyed.emplace_back(platform::text::uppercase(nameOf(item)), std::move(item));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return VeskExerciseFilterDataController::isOrderedBefore(a.first, b.first);
    });
    items.clear();
    for (auto& [key, item] : keyed) items.push_back(std::move(item));
}

}  // namespace

bool VeskExerciseFilterDataController::isOrderedBefore(const std::string& upperA, const std::string& upperB) {
    return platform::text::compareUnits(upperA, upperB) < 0;
}

std::shared_ptr<const VeskExerciseFilterDataController::Exercises> VeskExerciseFilterDataController::exercises() {
    if (auto cached = exercises_.load()) return cached;
    auto& manager = VeskDataManager::sharedInstance();
    auto catalogue = manager.detailExercises();
    Exercises kept;
    if (catalogue) {
        kept.reserve(catalogue->size());
        for (const auto& entry : *catalogue) {
            if (!entry) continue;
            // A custom exercise is kept only if a record with its ID and isDeleted 0 exists; this
            // costs one count query per custom entry, while other entries skip the query.
            if (entry->isCustom &&
                manager.globalHelper().count<VeskCustomExerciseModel>(
                    platform::Dict{{"ID", entry->ID}, {"isDeleted", 0}}) == 0) {
                continue;
            }
            kept.push_back(entry);
        }
    }
    sortByUpperName(kept, [](const auto& entry) { return entry->name(); });
    auto built = std::make_shared<const Exercises>(std::move(kept));
    // A null catalogue ends up here as an empty list, which is cached like any other and returned
    // until setExercises replaces it.
    exercises_.store(built);
    return built;
}

std::shared_ptr<const VeskExerciseFilterDataController::ListModels> VeskExerciseFilterDataController::listModels() {
    if (auto cached = listModels_.load()) return cached;
    auto source = exercises();
    ListModels models;
    models.reserve(source->size());
    for (const auto& entry : *source) models.push_back(std::make_shared<VeskExerciseListModel>(entry));
    auto built = std::make_shared<const ListModels>(std::move(models));
    listModels_.store(built);
    return built;
}

bool VeskExerciseFilterDataController::matchesKeyword(const VeskExerciseListModel& model,
                                                      const std::string& lowercasedKeyword) {
    const std::string fields[] = {model.name(), model.bodyParts(), model.workPartStr(), model.equipmentStr()};
    for (const auto& field : fields) {
        if (platform::text::contains(platform::text::lowercase(field), lowercasedKeyword)) return true;
    }
    // The looser in-order character test runs only after the substring test has failed on all four
    // texts. For example, "bp" is no substring of "Bench Press" but its letters occur there in
    // order.
    for (const auto& field : fields) {
        if (isContains(field, lowercasedKeyword)) return true;
    }
    return false;
}

std::shared_ptr<const VeskExerciseFilterDataController::ListModels> VeskExerciseFilterDataController::actionsWithBodyParts(
    const std::vector<std::string>& bodyParts, const std::vector<std::string>& equipments,
    const std::string& searchKeywords) {
    auto all = listModels();
    if (bodyParts.empty() && equipments.empty() && searchKeywords.empty()) return all;

    // Bodyweight ("-1") alone passes exactly the exercises without main equipment; with other ids its first
    // occurrence is taken out and bodyweight exercises pass beside those using any remaining id.
    std::vector<std::string> equipmentIds = equipments;
    // For example, {"-1"} keeps only bodyweight rows, while {"-1", "5"} becomes {"5"} with
    // withBodyweight set and keeps rows that use 5 as well as bodyweight rows.
    bool onlyBodyweight = equipmentIds.size() == 1 && equipmentIds.front() == "-1";
    bool withBodyweight = false;
    if (!onlyBodyweight) {
        auto it = std::find(equipmentIds.begin(), equipmentIds.end(), "-1");
        if (it != equipmentIds.end()) {
            equipmentIds.erase(it);
            withBodyweight = true;
        }
    }
    std::string keyword = platform::text::lowercase(searchKeywords);

    ListModels passed;
    // Kinds combine with "and", values within a kind with "or": parts {"1", "2"} with equipment
    // {"5"} need a row that works part 1 or 2 and lists 5 as main or help equipment.
    for (const auto& model : *all) {
        if (!bodyParts.empty() && !containsAny(model->workPart(), bodyParts)) continue;
        if (!equipments.empty()) {
            bool ok = false;
            if (onlyBodyweight) {
                ok = model->isSelfWeight();
            } else {
                ok = containsAny(model->mainEquipment(), equipmentIds) ||
                     containsAny(model->helpEquipment(), equipmentIds) || (withBodyweight && model->isSelfWeight());
            }
            if (!ok) continue;
        }
        if (!keyword.empty() && !matchesKeyword(*model, keyword)) continue;
        passed.push_back(model);
    }
    // Keeps the result in name order even if setListModels installed rows in another order.
    sortByUpperName(passed, [](const auto& model) { return model->name(); });
    return std::make_shared<const ListModels>(std::move(passed));
}
