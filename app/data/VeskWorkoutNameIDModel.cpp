#include "app/data/VeskWorkoutNameIDModel.h"

#include "app/data/VeskDataManager.h"

VeskWorkoutNameIDModel VeskWorkoutNameIDModel::initWithId(int64_t workoutId) {
    return initWithId(workoutId, VeskDataManager::getUserEquipmentType());
}

VeskWorkoutNameIDModel VeskWorkoutNameIDModel::initWithId(int64_t workoutId, int64_t equipmentType) {
    static const char* const kNames[] = {"full body", "chest",           "back",
                                         "abs",       "arm",             "shoulder",
                                         "upper body", "v-taper",        "butt",
                                         "lower body male", "lower body female", "Strong 5x5 A",
                                         "Strong 5x5 B"};
    VeskWorkoutNameIDModel model;
    model.workoutType = workoutId;
    if (workoutId < 101 || workoutId > 113) return model;
    model.fileName = kNames[workoutId - 101];
    if (workoutId <= 111) {
        if (equipmentType == 1) model.fileName += "_no_equipment";
        if (equipmentType == 2) model.fileName += "_basic_equipment";
    }
    return model;
}
