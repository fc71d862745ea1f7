#pragma once
// The kinds of departure of a finished workout from the stored plan it was started from, in the order the
// plan-update list shows them after the superset kinds' groups (see VeskWorkoutUpdateModel).
#include <cstdint>

enum class VeskWorkoutChangedType : uint8_t {
    // A plan exercise done with other sets: originalAction (plan entry) and action (workout entry).
    valueChanged = 0,
    // An exercise added during the workout: action.
    add = 1,
    // A plan exercise left out: originalAction.
    removed = 2,
    // An exercise put in place of a plan exercise: action and replaceActionId.
    replaced = 3,
    // The exercises stand in another order: no fields.
    exercisesReorder = 4,
    // A superset the plan has not: supersetActions (its members in the workout).
    supersetCreated = 5,
    // A plan superset with other members: supersetActions (plan members), supersetNewActions (workout members).
    supersetChanged = 6,
    // A plan superset gone from the workout: supersetActions (plan members).
    supersetRemoved = 7,
};
