#pragma once
// The user's note on one exercise: a row of table "exercise_note" (primary key "exerciseId").
#include <cstdint>
#include <optional>
#include <string>

#include "app/data/VeskRecordConventions.h"
#include "platform/foundation/FieldTable.h"
#include "platform/foundation/ModelTable.h"
#include "platform/foundation/Object.h"

class VeskExerciseNoteModel : public platform::Object, public VeskSpareFields {
public:
    int64_t exerciseId = 0;
    std::optional<std::string> note;
    int64_t updateTime = 0;

    std::string className() const override { return "VeskExerciseNoteModel"; }
    static const platform::FieldTable<VeskExerciseNoteModel>& fields();
    static const platform::ModelTable<VeskExerciseNoteModel>& dbTable();
    static constexpr VeskSpareFields::Range kSpareRange{1, 1};

    // The same object, or the same exercise, note text and update time; a receiver without a note equals
    // no other object.
    bool isEqualToOther(const VeskExerciseNoteModel& other) const;
    // isEqualToOther for an object of exactly this class, else identity.
    bool isEqual(const platform::Object& other) const override;

    // The exercise's note (the newest when there are several); a new empty note of that exercise when it
    // has none.
    static VeskExerciseNoteModel noteOfExercise(int64_t exerciseId);
};
