#pragma once
// One done set of a finished workout: a row of table "set_record", keyed by a generated text `pk`
// (veskNewRecordKey), linked to its exercise record by `exercisePk` and to its workout record by
// `workoutTimeStamp`. Every field keeps its own name in the JSON form.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "app/data/VeskRecordConventions.h"
#include "platform/foundation/FieldTable.h"
#include "platform/foundation/ModelTable.h"
#include "platform/foundation/Object.h"

class VeskExerciseSetRecordModel : public platform::Object, public VeskSpareFields {
public:
    std::string pk;
    // When the row was written.
    int64_t timeStamp = 0;
    // Repetitions; seconds for a timed exercise.
    int64_t reps = 0;
    // Pounds. A set that still held its default weight is stored rounded to a whole unit of the user's unit
    // (VeskDefaultWeight::rounded).
    double weight = 0;
    // The set's computed starting weight, pounds.
    double originWeight = 0;
    std::string exercisePk;
    int64_t workoutTimeStamp = 0;
    int64_t updateTime = 0;
    bool isDeleted = false;
    // The effort value chosen for the set; absent when none.
    std::optional<std::string> rpe;
    // A column nothing writes (0).
    int64_t insertToDb = 0;

    std::string className() const override { return "VeskExerciseSetRecordModel"; }
    static const platform::FieldTable<VeskExerciseSetRecordModel>& fields();
    static const platform::ModelTable<VeskExerciseSetRecordModel>& dbTable();
    static constexpr VeskSpareFields::Range kSpareRange{2, 3};

    // The set was recorded at its default weight: originWeight is not 0 and the "%.5f" text of weight equals
    // that of originWeight's kilogram rounding or of its pound rounding.
    bool isDefaultWeight() const;

    // weight, originWeight and reps exactly equal. The hash depends on those alone, so equal sets hash alike.
    bool isEqual(const platform::Object& other) const override;
    size_t hash() const;

    // Insert or replace the row with this pk.
    bool saveToDB();
    bool deleteToDB();
};
