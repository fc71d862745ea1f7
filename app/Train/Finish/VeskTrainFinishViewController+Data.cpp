// The finish page: the summary of the logged workout, built off the main thread from copies.
#include <cmath>
#include <map>

#include "app/Daily/VeskSupersetGroups.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskStringHelpers.h"
#include "app/Train/Finish/VeskTrainFinishViewController.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskDefaultWeight.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/TextSearch.h"

namespace {

constexpr int64_t kEnglish = 1;

// Reads the English text whatever the app's language is; without an English bundle the key itself
// is returned.
std::string englishText(const char* key) {
    auto english = RBInternationalHandler::enbundle();
    return english ? english->localizedStringForKey(key) : std::string(key);
}

}  // namespace

std::string VeskTrainFinishViewController::headerDesWithCount(int64_t count) {
    const std::string format = localizedText("x_workout_completed");
    if (RBInternationalHandler::currentAppLanguage() == kEnglish) {
        // The fixed suffix goes first, because the ordinal text brings its own: left in, 1 would
        // read as "1stth".
        const std::string withoutTh = platform::text::replacing(format, "th", "");
        return platform::text::uppercase(
            platform::formatRuntime(withoutTh, {ordinalNumberStringWithCardinalNumber(count)}));
    }
    return platform::formatRuntime(format, {std::to_string(count)});
}

// Builds the page's summary in one pass over the workout and, as its last step, saves the total to
// the database, so it is more than a calculation. The record and workout passed in are not
// changed.
VeskTrainFinishViewController::Summary VeskTrainFinishViewController::dealData(const VeskWorkoutRecordModel& record,
                                                                               const VeskWorkoutModel& workout,
                                                                               uint32_t random) {
    Summary summary;
    static const char* const kPraise[] = {"nice_job", "congratulations", "great", "well_done"};
    // The mask keeps the index within the four texts: 6 & 3 is 2, "great". It fits only while the
    // list has exactly four entries.
    summary.headerTitle = localizedText(kPraise[random & 3]);
    summary.headerDes = headerDesWithCount(VeskDataManager::getWorkoutRecordsCount());

    const bool rtl = RBInternationalHandler::isNeedRTL();
    const int64_t unit = VeskDataManager::getUserWeightUnit();
    const std::string unitText = VeskDataManager::currentWeightUnitStr();
    const double secondsPerRep = VeskDataManager::getCurrentGlobalSetDurationPerRep();
    const std::string oneRM = englishText("onerm");
    auto& data = VeskDataManager::sharedInstance();

    VeskHistoryItemModel::Ptr bestRow;
    double best = 0;
    // Superset groups of the listed rows, in the order they were opened.
    VeskSupersetGroups groups;
    std::optional<std::string> lastSupersetId;

    for (const auto& exercise : workout.exercises()) {
        // Skipped before any superset handling, so the head of a superset is its first listed
        // exercise, even if an earlier member had no finished set.
        if (!exercise || exercise->isAllSetUnFinished()) continue;
        auto detail = data.getActionDetailModelWithID(std::to_string(exercise->actionId));
        // An exercise without a detail model is treated as type 0, with an empty name.
        const int64_t type = detail ? detail->actionSetType() : 0;
        auto row = std::make_shared<VeskHistoryItemModel>();
        row->actionId = exercise->actionId;
        row->name = detail ? detail->name() : std::string();
        row->memoContentStr = exercise->memoContentStr;
        row->inSuperset = exercise->inSuperset;

        for (const auto& set : exercise->roundList) {
            if (!set || !set->isFinished) continue;
            double weight = set->weight();
            if (unit == 1) weight /= VeskDefaultWeight::kPoundsPerKilogram;
            // Default weights are rounded after the conversion, so they show as whole numbers in
            // either unit.
            if (set->isDefaultWeight()) weight = platform::numbers::roundHalfAwayFromZero(weight);
            const std::string weightText = getFloatNumStringWithFloat(weight);
            // A weight-and-time set counts its seconds at the goal's pace; a profile whose goal has no pace
            // (a merged or damaged one) counts none, so no infinite or undefined number is shown or stored.
            double reps = 0;
            // Stays true for types other than 0 and 1, which keep 0 reps: they get a text below
            // but cannot become the best and add nothing to the total.
            bool counted = true;
            if (type == 0) {
                reps = static_cast<double>(set->reps);
            } else if (type == 1) {
                counted = secondsPerRep > 0;
                // At 3 seconds per rep, 45 seconds count as 15 reps.
                reps = counted ? static_cast<double>(set->reps) / secondsPerRep : 0;
            }

            auto item = std::make_shared<VeskHistoryItemModel>();
            item->type = static_cast<uint64_t>(type);
            item->weightStr = rtl ? platform::format("%@ %@", {unitText, weightText})
                                  : platform::format("%@ %@", {weightText, unitText});
            // The same field holds repetitions or seconds depending on the type; both texts are
            // filled for every set.
            item->repsStr = std::to_string(set->reps);
            item->rpeValue = set->rpe;
            item->timeStr = VeskDate::minStringWithSecond(set->reps);
            if (counted) {
                const std::string rmText = getFloatNumStringWithFloat(VeskDataManager::getRMWithLiftWeight(weight, reps));
                item->rmValueStr = rtl ? platform::format("%@ %@ = %@", {unitText, rmText, oneRM})
                                       : platform::format("%@ = %@ %@", {oneRM, rmText, unitText});
                const double shown = platform::numbers::doubleValue(rmText);
                // Compares the number as printed. Only a larger one replaces the best, so the
                // first of equal sets keeps the mark and a value of 0 never gets it.
                if ((type == 0 || type == 1) && shown > best) {
                    best = shown;
                    bestRow = item;
                }
            }
            // Uses the weight as printed, so the total agrees with the rows: 20 with 15 reps adds
            // 300.
            summary.totalWeight += platform::numbers::doubleValue(weightText) * reps;
            row->items.push_back(item);
        }

        if (row->inSuperset) {
            // Ids A, A, B give two groups, and a later A opens a third. The empty test comes first
            // because back() needs an existing group.
            if (!groups.empty() && exercise->supersetId() == lastSupersetId) {
                groups.back().push_back(row);
            } else {
                row->isSupersetHead = true;
                lastSupersetId = exercise->supersetId();
                groups.push_back({row});
            }
        }
        // One listed exercise of type 0 or 1 is enough to clear the flag.
        if (type <= 1) summary.isPureBodyWeightActions = false;
        summary.finishedActions.push_back(row);
    }
    // Runs after the loop, when no group can grow any more. The groups share their row objects
    // with finishedActions, so changes made to a row here show in the summary.
    closeSupersetGroups(groups);
    if (bestRow) bestRow->isBestRM = true;

    // Only the total of the current unit is written; the copy keeps the other one as it was in the
    // record.
    VeskWorkoutRecordModel stored = record.copy();
    if (unit == 1)
        stored.totalSIWeight = summary.totalWeight;
    else
        stored.totalBSWeight = summary.totalWeight;
    stored.saveToDB();
    return summary;
}
