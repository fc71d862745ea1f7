#include "app/data/VeskPlanGenerator.h"

#include <mutex>

#include "app/data/VeskDataManager.h"
#include "app/data/VeskWorkoutModel.h"
#include "app/plans/VeskWorkoutGenerateManager.h"

namespace {

std::mutex gGeneratorMutex;
std::shared_ptr<VeskPlanGenerator> gGenerator;

template <class Ids>
VeskPlanGenerator::Entries englishEntries(const Ids& actionIds) {
    VeskPlanGenerator::Entries entries;
    auto& manager = VeskDataManager::sharedInstance();
    for (int64_t id : actionIds) {
        if (auto entry = manager.getEnActionDetailModelWithID(std::to_string(id))) entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<int64_t> idsOf(const VeskWorkoutModel::Exercises& exercises) {
    std::vector<int64_t> ids;
    for (const auto& e : exercises) ids.push_back(e->actionId);
    return ids;
}

}  // namespace

std::shared_ptr<VeskPlanGenerator> VeskPlanGenerator::current() {
    std::lock_guard lock(gGeneratorMutex);
    if (!gGenerator) gGenerator = VeskWorkoutGenerateManager::share();
    return gGenerator;
}

void VeskPlanGenerator::install(std::shared_ptr<VeskPlanGenerator> generator) {
    std::lock_guard lock(gGeneratorMutex);
    gGenerator = std::move(generator);
}

VeskPlanGenerator::Entries VeskBaseListPlanGenerator::baseList(int64_t workoutId) {
    auto chosen = VeskDataManager::getUserSelectEquipmentIds();
    if (chosen.empty()) return getDefaultActionListWithWorkoutId(workoutId, 1);
    if (VeskDataManager::array(chosen, VeskDataManager::getBasicEquipmentIds()))
        return getDefaultActionListWithWorkoutId(workoutId, 2);
    if (VeskDataManager::array(chosen, VeskDataManager::getFullEquipmentIds()))
        return getDefaultActionListWithWorkoutId(workoutId, 3);
    return getActionListWithWorkoutId(workoutId);
}

VeskPlanGenerator::Entries VeskBaseListPlanGenerator::getDefaultActionListWithWorkoutId(int64_t workoutId,
                                                                                         int64_t equipmentType) {
    return englishEntries(VeskDataManager::workoutFileActionIds(workoutId, equipmentType));
}

VeskPlanGenerator::Entries VeskBaseListPlanGenerator::getActionListWithWorkoutId(int64_t workoutId) {
    auto plan = VeskDataManager::sharedInstance().globalHelper().searchSingle<VeskWorkoutModel>(
        platform::Dict{{"workoutId", workoutId}});
    if (!plan) return {};
    return englishEntries(idsOf(plan->exercises()));
}
