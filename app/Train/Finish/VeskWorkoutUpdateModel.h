#pragma once
// How a finished workout departed from the stored plan it was started from, and the writing of the chosen
// departures into that plan. The plan-update dialog owns one and forwards to it; the logger sets one up off
// screen only to ask whether there is any change.
//
// An entry of the workout stands for the plan entry with the same key (actionId, originalIndex): the logger
// gives every entry of both plans originalIndex = orderIndex when the workout starts, appended exercises
// their place in both fields, and a replacing entry the replaced one's place, with replacedActionId and
// replaceOriginalIndex naming the plan entry it stands in for.
//
// Main thread only. The changes hold the live entry objects of both plans; writing them in changes the
// plan's own entries in place, and the workout's entries that enter the plan become the plan's.
#include <memory>
#include <vector>

#include "app/Train/Finish/VeskWorkoutChangedViewModel.h"
#include "app/data/VeskWorkoutModel.h"

class VeskWorkoutUpdateModel {
public:
    using Entries = VeskWorkoutModel::Exercises;
    using Changes = std::vector<std::shared_ptr<VeskWorkoutChangedViewModel>>;

    static constexpr const char* kWorkoutEdited = "kWorkoutEdited";

    // The stored plan, as loaded when the workout began.
    std::shared_ptr<VeskWorkoutModel> originalWorkout;
    // The performed workout: the logger's working copy of that plan.
    std::shared_ptr<VeskWorkoutModel> workout;
    Changes viewModels;

    // Appends the changes, all selected, in their fixed order: supersets created, changed and removed, value
    // changes, additions, removals, replacements, then at most one reorder. Nothing without both plans.
    void makeChangedViewModels();
    bool isHaveChanges() const { return !viewModels.empty(); }

    // Writes the selected changes into originalWorkout: the workout's list as it stands when every change is
    // selected, else each selected change applied to the plan's own list while the others keep the plan's
    // form. The list is cleared of the workout's state (positions, focus, memos, set flags and effort; the
    // performed reps and weights stay), saved, the plan lists re-sorted and "kWorkoutEdited" posted on a later
    // turn of the main queue. Without any change listed, or without the plans it needs, nothing is saved.
    void updateWorkout();

    // Two entries stand for the same exercise at the same place of the plan.
    static bool isSameKey(const VeskActionModel& a, const VeskActionModel& b);
    // Same number of sets, and set by set the same object or equal values (weights to five decimals, reps).
    static bool isSameSets(const VeskActionModel& a, const VeskActionModel& b);

private:
    // The partial path on list, a copy of the plan's list; false when a change lacks what it needs and
    // nothing may be saved.
    bool applySelectedChanges(Entries& list) const;
};
