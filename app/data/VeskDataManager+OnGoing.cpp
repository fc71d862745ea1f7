// The unfinished workout: the logger's working copy and the workout record so far, kept in the user
// defaults across app exits.
#include "app/data/VeskDataAccess.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskWorkoutModel.h"
#include "platform/foundation/ObjectMapper.h"
#include "platform/foundation/UserDefaults.h"

namespace {

using vesk_data::defaults;

}  // namespace

void VeskDataManager::updateWorkoutOnGoing(const VeskWorkoutModel& plan) {
    defaults().setObject(kUserWorkoutOnGoing, plan.toDictionary());
}

std::shared_ptr<VeskWorkoutModel> VeskDataManager::getWorkoutOnGoing() {
    auto plan = VeskWorkoutModel::initWithDic(defaults().objectForKey(kUserWorkoutOnGoing));
    return plan ? plan : std::make_shared<VeskWorkoutModel>();
}

void VeskDataManager::clearWorkoutOnGoing() {
    defaults().removeObjectForKey(kUserWorkoutOnGoing);
    defaults().removeObjectForKey(kUserWorkoutAwayInfo);
}

void VeskDataManager::updateWorkoutRecordOnGoing(const VeskWorkoutRecordModel& record) {
    defaults().setObject(kUserWorkoutOnGongTime, platform::ObjectMapper::toDict(record));
}

std::optional<VeskWorkoutRecordModel> VeskDataManager::getWorkoutRecordOnGoing() {
    auto kept = defaults().dictionaryForKey(kUserWorkoutOnGongTime);
    if (!kept || kept->empty()) return std::nullopt;
    return platform::ObjectMapper::fromDict<VeskWorkoutRecordModel>(*kept);
}

void VeskDataManager::clearWorkoutRecordOnGoing() { defaults().removeObjectForKey(kUserWorkoutOnGongTime); }

bool VeskDataManager::isHaveOnGoingWorkout() { return getWorkoutRecordOnGoing().has_value(); }
