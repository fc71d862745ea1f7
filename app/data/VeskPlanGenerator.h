#pragma once
// Who picks a new exercise list when a built-in plan is regenerated. The data manager's regeneration asks
// the installed generator and turns the entries it gives (only their IDs are read) into the plan's exercise
// entries with the user's goal and lift.
//
// Unless another is installed, the generator that draws from the plans' search terms answers
// (VeskWorkoutGenerateManager). The base-list generator gives the plan's starting list for the user's
// equipment without drawing anything new (see VeskBaseListPlanGenerator); the drawing one starts from it.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/data/VeskActionDetailModel.h"

class VeskPlanGenerator {
public:
    using Entries = std::vector<std::shared_ptr<VeskActionDetailModel>>;

    virtual ~VeskPlanGenerator() = default;
    // A new ordered list of English catalogue entries for a built-in plan (101–113).
    virtual Entries reGenerateWorkout(int64_t workoutId) = 0;

    // The installed generator (the drawing one until another is installed). Thread-safe.
    static std::shared_ptr<VeskPlanGenerator> current();
    // Null puts the drawing generator back.
    static void install(std::shared_ptr<VeskPlanGenerator> generator);
};

// The starting list of a plan: with no equipment chosen the no-equipment file's list, with exactly the basic
// or exactly the full set (in any order) that file's list, with any other choice the plan's stored list. Ids
// the English catalogue lacks are left out.
class VeskBaseListPlanGenerator : public VeskPlanGenerator {
public:
    Entries reGenerateWorkout(int64_t workoutId) override { return baseList(workoutId); }

    static Entries baseList(int64_t workoutId);
    // The plan file's exercises for an equipment type (1–3), resp. the stored plan's current exercises
    // (none when the plan is not stored), as English catalogue entries.
    static Entries getDefaultActionListWithWorkoutId(int64_t workoutId, int64_t equipmentType);
    static Entries getActionListWithWorkoutId(int64_t workoutId);
};
