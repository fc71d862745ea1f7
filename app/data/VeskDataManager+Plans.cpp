// Built-in and custom plans: lists and order, generation from the profile and the packaged plan files,
// reset and regeneration, rebuilding a plan from a past workout, the parameters that follow from the
// training goal, and the recent-set suggestions.
//
// Runs on whatever thread calls it (generation runs on the global queue); every read and write goes through
// the store, which takes its own lock.
#include <algorithm>
#include <array>
#include <functional>

#include "app/Guide/VeskUserBodyPartModel.h"
#include "app/data/VeskActionSetType.h"
#include "app/data/VeskDataAccess.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskExerciseRecordModel.h"
#include "app/data/VeskExerciseSetRecordModel.h"
#include "app/data/VeskPlanGenerator.h"
#include "app/data/VeskRecentActionSetDataModel.h"
#include "app/data/VeskWorkoutModel.h"
#include "app/data/VeskWorkoutNameIDModel.h"
#include "app/data/VeskWorkoutParseModel.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/Uuid.h"

namespace {

using Plan = VeskWorkoutModel;
using Exercises = VeskWorkoutModel::Exercises;

using vesk_data::db;
using vesk_data::now;

platform::Array insideIds() {
    platform::Array ids;
    for (int64_t id = 101; id <= 113; ++id) ids.emplace_back(id);
    return ids;
}

bool isFiveByFive(int64_t workoutId) { return workoutId == 112 || workoutId == 113; }

std::optional<Plan> storedPlan(int64_t workoutId) { return db().searchSingle<Plan>(platform::Dict{{"workoutId", workoutId}}); }

// Sets, repetitions, seconds per timed set and rest seconds of the goals 0–3.
struct GoalParameters {
    int64_t sets, reps, duration, rest;
};
GoalParameters goalParameters(int64_t goal) {
    static constexpr std::array<GoalParameters, 4> kGoals = {
        GoalParameters{4, 8, 30, 60}, {2, 15, 50, 30}, {3, 3, 20, 180}, {3, 12, 40, 60}};
    if (goal < 0 || goal > 3) return {0, 0, 0, 0};
    return kGoals[static_cast<size_t>(goal)];
}

// The entry of one exercise of a plan: sets of the goal, each starting at weight (the same for every set,
// since every set has the same repetitions).
std::shared_ptr<VeskActionModel> makeEntry(int64_t workoutId, int64_t actionId, int64_t goal,
                                           const std::function<double(int64_t setReps)>& weightFor) {
    auto detail = VeskDataManager::sharedInstance().getActionDetailModelWithID(std::to_string(actionId));
    auto entry = std::make_shared<VeskActionModel>();
    entry->actionId = actionId;
    entry->unit = detail ? detail->unit : "";
    entry->workoutId = workoutId;
    bool timed = detail && detail->isTimesCount();
    int64_t count = VeskDataManager::getSetsByUserGoal(goal, workoutId, actionId);
    int64_t reps = VeskDataManager::getPerSetRepsByUserGoal(goal, workoutId);
    int64_t shownReps = timed ? VeskDataManager::getSetDurationByUserGoal(goal, workoutId, actionId) : reps;
    double weight = count > 0 ? weightFor(reps) : 0;
    for (int64_t i = 0; i < count; ++i) {
        auto set = std::make_shared<VeskActionSetModel>();
        set->actionId = actionId;
        set->workoutId = workoutId;
        set->reps = shownReps;
        set->setWeight(weight);
        set->originWeight = weight;
        entry->roundList.push_back(std::move(set));
    }
    return entry;
}

// The plan file's exercises, each made by make and numbered in file order.
template <class Make>
Exercises fileExercises(int64_t workoutId, int64_t equipmentType, Make make) {
    Exercises exercises;
    for (int64_t actionId : VeskDataManager::workoutFileActionIds(workoutId, equipmentType)) {
        auto entry = make(actionId);
        entry->orderIndex = static_cast<int64_t>(exercises.size());
        exercises.push_back(std::move(entry));
    }
    return exercises;
}

// Gives each plan its position as orderIndex and saves them all, or none when one cannot be saved.
void numberAndSave(std::vector<Plan>& plans) {
    db().transaction([&] {
        for (size_t i = 0; i < plans.size(); ++i) {
            plans[i].orderIndex = static_cast<int64_t>(i);
            if (!db().save(plans[i])) return false;
        }
        return true;
    });
}

}  // namespace

std::vector<std::shared_ptr<VeskActionModel>> VeskDataManager::getActionsWithWorkoutData(const std::string& data) {
    return VeskWorkoutParseModel::exercisesWithDataText(data);
}

// ---- Lists and queries

std::vector<VeskWorkoutModel> VeskDataManager::getInsideWorkouts() {
    return db().search<Plan>(platform::DatabaseWhere("workoutId in ? and isDeleted = 0", {insideIds()}),
                             "orderIndex asc");
}

std::vector<VeskWorkoutModel> VeskDataManager::getCustomWorkouts() {
    return db().search<Plan>(platform::DatabaseWhere("workoutId not in ? and isDeleted = 0", {insideIds()}),
                             "orderIndex asc");
}

bool VeskDataManager::isCustomWorkoutsHaveTitle(const std::string& title) {
    auto plans = getCustomWorkouts();
    return std::any_of(plans.begin(), plans.end(), [&](const Plan& p) { return p.showTitle() == title; });
}

std::vector<std::string> VeskDataManager::getColors() {
    return {"#354AD8", "#3BA57B", "#FFA100", "#FF8045", "#D95B64", "#47B9F3", "#6A68DA"};
}

std::vector<int64_t> VeskDataManager::getDefaultWorkoutTypes() {
    switch (getUserGender()) {
        case 1:
            return {102, 103, 105, 106, 110, 112, 113, 101, 107, 104, 108, 109};
        case 2:
            return {109, 102, 103, 104, 112, 113, 101, 107, 111, 105, 106, 108};
        default:
            return {};
    }
}

bool VeskDataManager::isDefaultWorkoutsMissing() {
    for (int64_t id : getDefaultWorkoutTypes()) {
        if (db().count<Plan>(platform::Dict{{"workoutId", id}}) == 0) return true;
    }
    return false;
}

// ---- Ordering and editing

void VeskDataManager::sortInsideWorkouts() {
    platform::DatabaseWhere used("workoutId in ? and isDeleted = 0 and orderTime > 1000", {insideIds()});
    if (db().count<Plan>(used) > 0) {
        auto plans =
            db().search<Plan>(platform::DatabaseWhere("workoutId in ? and isDeleted = 0", {insideIds()}), "orderTime desc");
        numberAndSave(plans);
        return;
    }
    auto list = getInsideWorkouts();
    std::vector<Plan> ordered;
    std::vector<bool> taken(list.size(), false);
    for (const auto& part : getUserSelectBodyParts()) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (!taken[i] && list[i].workoutId == part.workoutType) {
                taken[i] = true;
                ordered.push_back(std::move(list[i]));
                break;
            }
        }
    }
    for (size_t i = 0; i < list.size(); ++i) {
        if (!taken[i]) ordered.push_back(std::move(list[i]));
    }
    for (size_t j = 0; j < ordered.size(); ++j) ordered[j].orderTime = 1000 - static_cast<int64_t>(j);
    numberAndSave(ordered);
}

void VeskDataManager::sortCustomWorkouts() {
    auto plans =
        db().search<Plan>(platform::DatabaseWhere("workoutId not in ? and isDeleted = 0", {insideIds()}), "orderTime desc");
    numberAndSave(plans);
}

void VeskDataManager::deleteCustomWorkoutWithWorkoutId(int64_t workoutId) {
    if (auto plan = storedPlan(workoutId)) {
        plan->isDeleted = true;
        plan->updateTime = plan->orderTime = now();
        db().save(*plan);
    }
    sortCustomWorkouts();
}

void VeskDataManager::changeCustomWorkoutNameWithWorkoutId(int64_t workoutId, const std::string& name) {
    if (auto plan = storedPlan(workoutId)) {
        plan->setTitle(name);
        plan->updateTime = plan->orderTime = now();
        db().save(*plan);
    }
    sortCustomWorkouts();
}

// ---- Generation

std::vector<int64_t> VeskDataManager::workoutFileActionIds(int64_t workoutId, int64_t equipmentType) {
    std::vector<int64_t> ids;
    std::string name = VeskWorkoutNameIDModel::initWithId(workoutId, equipmentType).fileName;
    if (name.empty()) return ids;
    auto path = platform::Bundle::main()->pathForResource(name, "json");
    std::optional<std::string> text = path ? platform::FileManager::readText(*path) : std::nullopt;
    if (!text) {
        platform::Log::error("VeskDataManager: the app package has no usable plan file \"" + name + ".json\"");
        return ids;
    }
    for (const auto& entry : VeskWorkoutParseModel::exercisesWithDataText(*text)) ids.push_back(entry->actionId);
    return ids;
}

std::shared_ptr<VeskActionModel> VeskDataManager::getActionModelWithWorkoutType(int64_t workoutId, int64_t actionId,
                                                                                int64_t goal, double liftWeight,
                                                                                int64_t liftReps) {
    return makeEntry(workoutId, actionId, goal, [&](int64_t setReps) {
        return getSetWeightByLiftReps(static_cast<double>(liftReps), liftWeight, workoutId, actionId,
                                      static_cast<double>(setReps));
    });
}

std::shared_ptr<VeskActionModel> VeskDataManager::getActionModelWithWorkoutType(int64_t workoutId, int64_t actionId,
                                                                                int64_t goal, double rm) {
    return makeEntry(workoutId, actionId, goal, [&](int64_t setReps) {
        return isFiveByFive(workoutId) ? 0 : getSetWeightWithRM(rm, actionId, static_cast<double>(setReps));
    });
}

std::shared_ptr<VeskActionModel> VeskDataManager::getActionModelWithWorkoutType(int64_t workoutId, int64_t actionId) {
    return getActionModelWithWorkoutType(workoutId, actionId, getUserSelectGoal(), getUserLiftWeight(),
                                         getUserLiftReps());
}

VeskDataManager::Exercises VeskDataManager::getWorkoutExercisesWithWorkoutType(int64_t workoutId, int64_t goal,
                                                                                double liftWeight, int64_t liftReps,
                                                                                int64_t equipmentType) {
    return fileExercises(workoutId, equipmentType, [&](int64_t actionId) {
        return getActionModelWithWorkoutType(workoutId, actionId, goal, liftWeight, liftReps);
    });
}

VeskDataManager::Exercises VeskDataManager::getWorkoutExercisesWithWorkoutType(int64_t workoutId, int64_t goal,
                                                                                double rm) {
    return fileExercises(workoutId, getUserEquipmentType(), [&](int64_t actionId) {
        return getActionModelWithWorkoutType(workoutId, actionId, goal, rm);
    });
}

VeskDataManager::Exercises VeskDataManager::getWorkoutActionsWithWorkoutType(int64_t workoutId, int64_t equipmentType) {
    return getWorkoutExercisesWithWorkoutType(workoutId, getUserSelectGoal(), getUserLiftWeight(), getUserLiftReps(),
                                              equipmentType);
}

VeskDataManager::Exercises VeskDataManager::getWorkoutActionsWithWorkoutType(int64_t workoutId) {
    return getWorkoutActionsWithWorkoutType(workoutId, getUserEquipmentType());
}

void VeskDataManager::generateWorkout() {
    // Made first, then stored in one transaction: an interrupted run leaves every plan or none of this run's,
    // and a plan stored before (deleted ones too) is never made again.
    std::vector<Plan> made;
    auto ids = getDefaultWorkoutTypes();
    for (size_t i = 0; i < ids.size(); ++i) {
        if (db().count<Plan>(platform::Dict{{"workoutId", ids[i]}}) > 0) continue;
        Plan plan(ids[i]);
        plan.orderIndex = static_cast<int64_t>(i);
        plan.color = ids[i] == 112 ? 2 : ids[i] == 113 ? 1 : 0;
        plan.setExercisesAndData(getWorkoutActionsWithWorkoutType(ids[i]));
        made.push_back(std::move(plan));
    }
    db().transaction([&] {
        for (auto& plan : made) {
            if (db().count<Plan>(platform::Dict{{"workoutId", plan.workoutId}}) == 0 && !db().insert(plan)) return false;
        }
        return true;
    });
}

void VeskDataManager::resetWorkoutWithWorkoutId(int64_t workoutId) {
    auto plan = storedPlan(workoutId);
    if (!plan) return;
    plan->setExercisesAndData(
        getWorkoutExercisesWithWorkoutType(workoutId, getUserFirstSelectGoal(), getUserFirstSelectRM()));
    plan->updateTime = now();
    plan->regeneratedTime = 0;
    plan->editedByUser = false;
    db().save(*plan);
}

void VeskDataManager::regenerateWorkout(VeskWorkoutModel& plan) {
    Exercises exercises;
    for (const auto& picked : VeskPlanGenerator::current()->reGenerateWorkout(plan.workoutId)) {
        auto entry = getActionModelWithWorkoutType(plan.workoutId, picked->ID);
        entry->orderIndex = static_cast<int64_t>(exercises.size());
        exercises.push_back(std::move(entry));
    }
    plan.setExercisesAndData(std::move(exercises));
    plan.updateTime = plan.regeneratedTime = now();
    plan.editedByUser = false;
    db().save(plan);
}

void VeskDataManager::regenerateAllWorkouts() {
    for (auto& plan : db().search<Plan>(platform::DatabaseWhere("workoutId in ?", {insideIds()}))) {
        if (!isFiveByFive(plan.workoutId)) regenerateWorkout(plan);
    }
}

std::shared_ptr<VeskWorkoutModel> VeskDataManager::createNewWorkoutModelWithWorkoutRecord(
    const VeskWorkoutRecordModel& record) {
    auto plan = VeskWorkoutModel::initWithWorkoutId(record.timeStamp);
    auto source = db().searchSingle<Plan>(platform::Dict{{"workoutId", record.templateId}, {"isDeleted", 0}});
    plan->setTitle(source ? source->showTitle() : record.title.value_or(""));

    Exercises exercises;
    std::vector<std::vector<std::shared_ptr<VeskActionModel>>> supersets;
    auto records = db().search<VeskExerciseRecordModel>(
        platform::Dict{{"workoutTimeStamp", record.timeStamp}, {"isDeleted", 0}}, "orderIndex asc");
    for (const auto& exerciseRecord : records) {
        auto entry = std::make_shared<VeskActionModel>();
        entry->actionId = exerciseRecord.exerciseId;
        entry->orderIndex = static_cast<int64_t>(exercises.size());
        entry->inSuperset = exerciseRecord.inSuperset;
        entry->isSupersetHead = exerciseRecord.isSupersetHead;
        for (const auto& setRecord : db().search<VeskExerciseSetRecordModel>(
                 platform::Dict{{"exercisePk", exerciseRecord.pk}, {"isDeleted", 0}})) {
            auto set = std::make_shared<VeskActionSetModel>();
            set->setWeight(setRecord.weight);
            set->originWeight = setRecord.originWeight;
            set->reps = setRecord.reps;
            set->workoutId = plan->workoutId;
            set->actionId = entry->actionId;
            entry->roundList.push_back(std::move(set));
        }
        if (entry->inSuperset) {
            if (entry->isSupersetHead || supersets.empty()) supersets.emplace_back();
            supersets.back().push_back(entry);
        }
        exercises.push_back(std::move(entry));
    }
    for (const auto& group : supersets) {
        std::string supersetId = platform::Uuid::random().string();
        for (size_t i = 0; i < group.size(); ++i) {
            group[i]->setSupersetId(supersetId);
            group[i]->setSupersetInsideIndex(static_cast<int64_t>(i));
            group[i]->setSupersetActionCount(static_cast<int64_t>(group.size()));
        }
    }
    plan->setExercises(std::move(exercises));
    return plan;
}

// ---- Goal parameters

int64_t VeskDataManager::getSetsByUserGoal(int64_t goal) { return goalParameters(goal).sets; }
int64_t VeskDataManager::getSetRepsByUserGoal(int64_t goal) { return goalParameters(goal).reps; }
int64_t VeskDataManager::getSetDurationByUserGoal(int64_t goal) { return goalParameters(goal).duration; }
int64_t VeskDataManager::getGlobalRestSecondsByUserGoal(int64_t goal) { return goalParameters(goal).rest; }

int64_t VeskDataManager::getSetsByUserGoal(int64_t goal, int64_t workoutType, int64_t actionId) {
    if (workoutType == 113) return 5;
    if (workoutType == 112) return actionId == 10375 ? 1 : 5;
    return getSetsByUserGoal(goal);
}

int64_t VeskDataManager::getPerSetRepsByUserGoal(int64_t goal, int64_t workoutType) {
    return isFiveByFive(workoutType) ? 5 : getSetRepsByUserGoal(goal);
}

int64_t VeskDataManager::getSetDurationByUserGoal(int64_t goal, int64_t workoutType, int64_t /*actionId*/) {
    return isFiveByFive(workoutType) ? 0 : getSetDurationByUserGoal(goal);
}

int64_t VeskDataManager::getCurrentSetRepsByUserGoal() { return getSetRepsByUserGoal(getUserSelectGoal()); }
int64_t VeskDataManager::getCurrentSetDurationByUserGoal() { return getSetDurationByUserGoal(getUserSelectGoal()); }
int64_t VeskDataManager::getCurrentGlobalRestSecondsByGoal() {
    return getGlobalRestSecondsByUserGoal(getUserSelectGoal());
}

int64_t VeskDataManager::getCurrentPerSetRepsByUserGoalWithType(int64_t workoutType) {
    return getPerSetRepsByUserGoal(getUserSelectGoal(), workoutType);
}

int64_t VeskDataManager::getCurrentSetDurationByUserGoalWithType(int64_t workoutType, int64_t actionId) {
    return getSetDurationByUserGoal(getUserSelectGoal(), workoutType, actionId);
}

double VeskDataManager::getCurrentGlobalSetDurationPerRep() {
    int64_t goal = getUserSelectGoal();
    int64_t reps = getSetRepsByUserGoal(goal);
    // A goal outside 0–3 has no repetitions: no seconds per repetition rather than 0 / 0.
    return reps == 0 ? 0 : static_cast<double>(getSetDurationByUserGoal(goal)) / static_cast<double>(reps);
}

bool VeskDataManager::getIsDefaultReps(int64_t reps, int64_t /*actionId*/, int64_t workoutId) {
    return reps == getCurrentPerSetRepsByUserGoalWithType(workoutId);
}

bool VeskDataManager::getIsDefaultDuration(int64_t seconds, int64_t actionId, int64_t workoutId) {
    return seconds == getCurrentSetDurationByUserGoalWithType(workoutId, actionId);
}

double VeskDataManager::getSetWeightByLiftReps(double liftReps, double liftWeight, int64_t workoutType,
                                               int64_t actionId, double setReps) {
    if (isFiveByFive(workoutType)) return 0;
    return getSetWeightWithLiftWeight(liftWeight, liftReps, actionId, setReps);
}

double VeskDataManager::getSetDefaultWeightWithActionId(int64_t actionId, int64_t workoutId) {
    if (isFiveByFive(workoutId)) return 0;
    return getSetWeightWithLiftWeight(getUserLiftWeight(), static_cast<double>(getUserLiftReps()), actionId,
                                      static_cast<double>(getCurrentPerSetRepsByUserGoalWithType(workoutId)));
}

// ---- Recent-set suggestions

std::vector<VeskRecentActionSetDataModel> VeskDataManager::getRecentActionSetDataWithActionId(int64_t actionId) {
    return db().search<VeskRecentActionSetDataModel>(platform::Dict{{"exerciseId", actionId}}, "timeStamp desc");
}

std::optional<VeskRecentActionSetDataModel> VeskDataManager::getRecentActionSetData(double weight, int64_t reps,
                                                                                    int64_t actionId) {
    int64_t setType = VeskActionSetType::withActionId(actionId);
    bool weightCounts = setType != VeskActionSetType::kRepsOnly && setType != VeskActionSetType::kTimeOnly;
    std::string weightText = platform::numbers::fixed(weight, 5);
    for (auto& row : getRecentActionSetDataWithActionId(actionId)) {
        if (row.reps == reps && (!weightCounts || platform::numbers::fixed(row.weight, 5) == weightText)) return row;
    }
    return std::nullopt;
}

void VeskDataManager::deleteRecentActionSetDataModelWithActionId(int64_t actionId) {
    auto rows = getRecentActionSetDataWithActionId(actionId);
    if (rows.size() >= 6) db().remove(rows.back());
}

void VeskDataManager::refreshRecentActionSetData(double weight, int64_t reps, int64_t actionId) {
    auto row = getRecentActionSetData(weight, reps, actionId);
    if (!row) {
        row.emplace();
        row->weight = weight;
        row->reps = reps;
        row->exerciseId = actionId;
    }
    row->timeStamp = now();
    db().save(*row);
    deleteRecentActionSetDataModelWithActionId(actionId);
}
