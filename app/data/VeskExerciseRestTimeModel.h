#pragma once
// The user's own rest time for one exercise: a row of table "exercise_rest_time" (primary key "exerciseId").
// No row means the same as a row that is not enabled: the global rest setting applies.
#include <cstdint>

#include "app/data/VeskRecordConventions.h"
#include "platform/foundation/FieldTable.h"
#include "platform/foundation/ModelTable.h"
#include "platform/foundation/Object.h"

class VeskExerciseRestTimeModel : public platform::Object, public VeskSpareFields {
public:
    int64_t exerciseId = 0;
    // Seconds.
    int64_t restTime = 0;
    bool isEnable = false;
    int64_t updateTime = 0;

    std::string className() const override { return "VeskExerciseRestTimeModel"; }
    static const platform::FieldTable<VeskExerciseRestTimeModel>& fields();
    static const platform::ModelTable<VeskExerciseRestTimeModel>& dbTable();
    static constexpr VeskSpareFields::Range kSpareRange{1, 1};

    // Same exercise, seconds and switch; the update time is not compared.
    bool isEqualToOther(const VeskExerciseRestTimeModel& other) const;
    // isEqualToOther for an object of exactly this class, else identity.
    bool isEqual(const platform::Object& other) const override;
    size_t hash() const;

    // The rest after a set of an exercise: the exercise's own time when its row is enabled, else the global
    // setting when that is on, else none (0 seconds).
    struct Rest {
        bool isOn = false;
        int64_t seconds = 0;
    };
    static Rest restOfExercise(int64_t exerciseId);
};
