#pragma once
// One exercise of the user row's list `recentExerciseList` (newest first): the exercise and when it was last
// used, in milliseconds.
#include <cstdint>

#include "platform/foundation/FieldTable.h"
#include "platform/foundation/ModelTable.h"

struct VeskRecentExerciseModel {
    int64_t exerciseId = 0;
    int64_t timestamp = 0;

    bool operator==(const VeskRecentExerciseModel&) const = default;

    static const platform::FieldTable<VeskRecentExerciseModel>& fields() {
        using M = VeskRecentExerciseModel;
        static const platform::FieldTable<M> table{{"exerciseId", &M::exerciseId}, {"timestamp", &M::timestamp}};
        return table;
    }
    // Named "recent_action", keyed by the exercise; the list itself lives in the user row.
    static const platform::ModelTable<VeskRecentExerciseModel>& dbTable() {
        static const auto table = fields().modelTable("recent_action", "exerciseId");
        return table;
    }
};
