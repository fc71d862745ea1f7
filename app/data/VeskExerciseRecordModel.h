#pragma once
// One exercise of a finished workout in which at least one set was done: a row of table "exercise_record",
// keyed by a generated text `pk` (veskNewRecordKey) and linked to its workout record by `workoutTimeStamp`.
// Its sets are the VeskExerciseSetRecordModel rows whose `exercisePk` is this `pk`.
#include <cstdint>
#include <optional>
#include <string>

#include "app/data/VeskRecordConventions.h"
#include "platform/foundation/FieldTable.h"
#include "platform/foundation/ModelTable.h"
#include "platform/foundation/Object.h"

class VeskExerciseRecordModel : public platform::Object, public VeskSpareFields {
public:
    std::string pk;
    // Catalogue id (or custom exercise id).
    int64_t exerciseId = 0;
    // The timeStamp of its workout record.
    int64_t workoutTimeStamp = 0;
    // The entry's position in the logged workout ("index" in the JSON form); a workout's exercises are listed
    // by it, ascending.
    int64_t orderIndex = 0;
    int64_t updateTime = 0;
    bool isDeleted = false;
    // Part of a superset of at least two recorded exercises; the first recorded one is its head.
    bool inSuperset = false;
    bool isSupersetHead = false;
    // The memo of this exercise in that workout ("memo" in the JSON form).
    std::optional<std::string> memoContenrStr;

    std::string className() const override { return "VeskExerciseRecordModel"; }
    static const platform::FieldTable<VeskExerciseRecordModel>& fields();
    static const platform::ModelTable<VeskExerciseRecordModel>& dbTable();
    static constexpr VeskSpareFields::Range kSpareRange{1, 3};

    // Insert or replace the row with this pk.
    bool saveToDB();
    bool deleteToDB();
};
