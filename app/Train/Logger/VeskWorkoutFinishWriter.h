#pragma once
// VeskWorkoutFinishWriter: stores a finished workout whole or not at all. In one transaction: the workout
// record under the key chosen for it (refused when another record holds that key), one exercise record per
// exercise with a finished set (the first of each superset run its head; a superset of which only one
// exercise was done is no superset), one set record per finished set (a plan's starting weight rounded to a
// whole unit of the user), the recent-set suggestions, the kept totals, and, unless the workout repeats a
// history record, the plan's use time with the plans re-sorted.
//
// It works on copies only, so it may run on any thread while the screens keep their own objects.
#include <cstdint>
#include <memory>

#include "app/data/VeskActionSetModel.h"
#include "app/data/VeskWorkoutModel.h"
#include "app/data/VeskWorkoutRecordModel.h"

class VeskWorkoutFinishWriter {
public:
    struct Workout {
        VeskWorkoutRecordModel record;
        // The logged working copy.
        std::shared_ptr<VeskWorkoutModel> workout;
        // The stored plan it was started from; none when the plan is gone.
        std::shared_ptr<VeskWorkoutModel> plan;
        bool isTemp = false;
        // The user's weight unit (1 kilograms, 0 pounds).
        int64_t weightUnit = 0;
    };
    // True when everything was committed; nothing is stored otherwise.
    static bool write(const Workout& finished);
    // The weight a set is recorded with, in pounds.
    static double recordedWeight(const VeskActionSetModel& set, int64_t weightUnit);
};
