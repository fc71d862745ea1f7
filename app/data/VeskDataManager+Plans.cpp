#include "app/data/VeskDataManager.h"
#include "app/data/VeskWorkoutParseModel.h"

std::vector<std::shared_ptr<VeskActionModel>> VeskDataManager::getActionsWithWorkoutData(const std::string& data) {
    return VeskWorkoutParseModel::exercisesWithDataText(data);
}
