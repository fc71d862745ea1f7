// The per-exercise tables: recently used exercises (kept in the user row) and the backup's reads of the
// custom exercise, rest time and note tables.
#include <algorithm>

#include "app/data/VeskCustomExerciseModel.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskExerciseNoteModel.h"
#include "app/data/VeskExerciseRestTimeModel.h"
#include "app/data/VeskUserDataModel.h"
#include "platform/foundation/Clock.h"

namespace {

constexpr size_t kRecentExercises = 10;

void newestFirst(std::vector<VeskRecentExerciseModel>& list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.timestamp > b.timestamp; });
}

}  // namespace

void VeskDataManager::addUserRecentExercise(const VeskActionDetailModel& exercise) {
    auto user = getUser();
    if (!user) return;
    int64_t now = platform::Clock::nowMs();
    auto& list = user->recentExerciseList;
    auto used = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.exerciseId == exercise.ID; });
    if (used != list.end()) {
        used->timestamp = now;
    } else {
        list.push_back(VeskRecentExerciseModel{exercise.ID, now});
    }
    newestFirst(list);
    if (list.size() > kRecentExercises) list.resize(kRecentExercises);
    updateUseInfo(*user);
}

std::vector<std::shared_ptr<VeskActionDetailModel>> VeskDataManager::getUserRecentExercises() {
    std::vector<std::shared_ptr<VeskActionDetailModel>> exercises;
    auto user = getUser();
    if (!user) return exercises;
    auto list = user->recentExerciseList;
    newestFirst(list);
    for (const auto& recent : list) {
        if (auto entry = sharedInstance().getActionDetailModelWithID(std::to_string(recent.exerciseId))) {
            exercises.push_back(std::move(entry));
        }
    }
    return exercises;
}

std::vector<VeskCustomExerciseModel> VeskDataManager::getCustomeExercises() {
    return sharedInstance().globalHelper().search<VeskCustomExerciseModel>();
}

std::vector<VeskExerciseRestTimeModel> VeskDataManager::getAllExerciseRestTimeInfos() {
    return sharedInstance().globalHelper().search<VeskExerciseRestTimeModel>();
}

std::vector<VeskExerciseNoteModel> VeskDataManager::getAllExerciseNotes() {
    return sharedInstance().globalHelper().search<VeskExerciseNoteModel>();
}
