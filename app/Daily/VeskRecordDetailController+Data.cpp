// The record detail's rows: a stored workout's exercises and sets as ready texts, its best set, supersets,
// volume and all-bodyweight flag.
#include "app/Daily/VeskRecordDetailController.h"
#include "app/Daily/VeskSupersetGroups.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskStringHelpers.h"
#include "app/data/VeskActionDetailModel.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskDefaultWeight.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Numbers.h"

namespace {

// The 1RM label reads the same in every language.
std::string englishText(const char* key) {
    auto english = RBInternationalHandler::enbundle();
    return english ? english->localizedStringForKey(key) : std::string(key);
}

}  // namespace

// Fetches the exercises, then the sets of all of them in one call, and builds one row per exercise
// with its sets as items. It uses no screen state, so dealData can run it off the main thread. A
// record without exercises gives the default rows.
VeskRecordDetailController::RecordRows VeskRecordDetailController::rowsOfRecord(const VeskWorkoutRecordModel& record) {
    RecordRows result;
    const auto exercises = VeskDataManager::getExerciseRecordsInWorkoutRecord(record);
    if (exercises.empty()) return result;
    const auto setsByRecord = VeskDataManager::getSetRecordsInExerciseRecords(exercises);

    const bool rtl = RBInternationalHandler::isNeedRTL();
    const int64_t unit = VeskDataManager::getUserWeightUnit();
    const std::string unitText = VeskDataManager::currentWeightUnitStr();
    const double secondsPerRep = VeskDataManager::getCurrentGlobalSetDurationPerRep();
    const std::string oneRM = englishText("onerm");
    const std::string bodyweight = localizedText("bodyweight");
    auto& data = VeskDataManager::sharedInstance();

    VeskHistoryItemModel::Ptr bestRow;
    double best = 0;
    // Superset groups in the order their heads were met.
    VeskSupersetGroups groups;

    for (const auto& exercise : exercises) {
        auto detail = data.getActionDetailModelWithID(std::to_string(exercise.exerciseId));
        // An exercise whose detail isn't found counts as type 0: its sets count by repetitions,
        // its name is empty and it clears the bodyweight flag below.
        const int64_t type = detail ? detail->actionSetType() : 0;
        auto row = std::make_shared<VeskHistoryItemModel>();
        row->actionId = exercise.exerciseId;
        row->memoContentStr = exercise.memoContenrStr;
        row->inSuperset = exercise.inSuperset;
        row->isSupersetHead = exercise.isSupersetHead;
        row->name = detail ? detail->name() : std::string();
        // A head opens a group and a later member joins the newest one; a member met before any
        // head stays out of the groups.
        if (row->inSuperset) {
            if (row->isSupersetHead)
                groups.push_back({row});
            else if (!groups.empty())
                groups.back().push_back(row);
        }
        // One exercise of a type other than 2 or 3 is enough to clear the flag, even when it has
        // no sets.
        if (type != 2 && type != 3) result.isPureBodyweightAction = false;

        const auto found = setsByRecord.find(exercise.pk);
        if (found != setsByRecord.end()) {
            for (const auto& set : found->second) {
                auto item = std::make_shared<VeskHistoryItemModel>();
                // exercisePk holds the key of the set here, not of the exercise; the best mark at
                // the end relies on that.
                item->exercisePk = set.pk;
                item->type = static_cast<uint64_t>(type);
                double weight = VeskDefaultWeight::inUnit(set.weight, unit);
                // The rounding comes after the unit conversion, so a default weight that converts
                // to 22.5 becomes 23.
                if (set.isDefaultWeight()) weight = platform::numbers::roundHalfAwayFromZero(weight);
                const std::string weightText = getFloatNumStringWithFloat(weight);
                // A timed weighted set counts its seconds at the goal's pace; a goal without a pace counts none.
                double reps = 0;
                // Types other than 0 and 1 keep 0 repetitions and so add nothing to the volume. At
                // 4 seconds per repetition, a type 1 set of 40 seconds counts as 10.
                if (type == 0)
                    reps = static_cast<double>(set.reps);
                else if (type == 1 && secondsPerRep > 0)
                    reps = static_cast<double>(set.reps) / secondsPerRep;

                // The text is read back so that the volume adds up the weights as displayed: a
                // shown 22.5 for 10 repetitions adds 225.
                const double shownWeight = platform::numbers::doubleValue(weightText);
                if (shownWeight == 0)
                    item->weightStr = bodyweight;
                else
                    item->weightStr = rtl ? platform::format("%@ %@", {unitText, weightText})
                                          : platform::format("%@ %@", {weightText, unitText});
                item->repsStr = std::to_string(set.reps);
                item->timeStr = VeskDate::minStringWithSecond(set.reps);
                const std::string rmText = getFloatNumStringWithFloat(VeskDataManager::getRMWithLiftWeight(weight, reps));
                item->rmValueStr = rtl ? platform::format("%@ %@ = %@", {unitText, rmText, oneRM})
                                       : platform::format("%@ = %@ %@", {oneRM, rmText, unitText});
                item->rpeValue = set.rpe;
                const double estimate = platform::numbers::doubleValue(rmText);
                // Strictly greater, so the first of equal estimates keeps the mark, and a workout
                // with no estimate above 0 gets none. The displayed value is compared, so sets
                // that show the same estimate count as equal.
                if ((type == 0 || type == 1) && estimate > best) {
                    best = estimate;
                    bestRow = item;
                }
                result.totalWeight += shownWeight * reps;
                row->items.push_back(item);
            }
        }
        result.finishedActions.push_back(row);
    }

    // Has to wait for the loop's end, when each group has its members. The groups point to the
    // same rows as finishedActions, so a change to a row shows in the result.
    closeSupersetGroups(groups);
    // The set is known by its key, so exactly one set of the workout carries the mark.
    if (bestRow) {
        for (const auto& row : result.finishedActions)
            for (const auto& item : row->items)
                if (item->exercisePk == bestRow->exercisePk) item->isBestRM = true;
    }
    return result;
}

// Recomputes the rows and brings the stored volume of the current weight unit up to date, leaving
// the other unit's total alone. The record is changed in place, so a caller that passes a copy has
// to take the totals over itself, as viewDidLoad does.
VeskRecordDetailController::RecordRows VeskRecordDetailController::dealData(VeskWorkoutRecordModel& record) {
    RecordRows rows = rowsOfRecord(record);
    double& stored = VeskDataManager::getUserWeightUnit() == VeskDefaultWeight::kKilograms ? record.totalSIWeight
                                                                                          : record.totalBSWeight;
    // Opening a record whose total already agrees writes nothing to the store.
    if (stored != rows.totalWeight) {
        stored = rows.totalWeight;
        record.saveToDB();
    }
    return rows;
}
