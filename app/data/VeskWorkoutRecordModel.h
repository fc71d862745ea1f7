#pragma once
// A finished (or running) workout: one row of table "workout_record", keyed by `timeStamp` in milliseconds.
//
// Its exercises are VeskExerciseRecordModel rows and their sets VeskExerciseSetRecordModel rows, linked by
// this record's `timeStamp`; the database enforces no link. A new record is stored with
// VeskDataManager::saveNewWorkoutRecord, which keeps its key from replacing another workout's record; later
// saves of the same record (its totals) use saveToDB.
#include <cstdint>
#include <optional>
#include <string>

#include "app/data/VeskRecordConventions.h"
#include "platform/foundation/FieldTable.h"
#include "platform/foundation/ModelTable.h"
#include "platform/foundation/Object.h"

class VeskWorkoutRecordModel : public platform::Object, public VeskSpareFields {
public:
    // When the workout was finished (now, or the end time the user set); while it is unfinished, the time
    // of the last save of the unfinished state.
    int64_t timeStamp = 0;
    // The plan's display title when the workout began.
    std::optional<std::string> title;
    // Training time, time away from the app already taken out.
    int64_t duration = 0;
    // The workoutId of the plan the workout came from.
    int64_t templateId = 0;
    bool isDeleted = false;
    int64_t startTime = 0;
    int64_t awayTime = 0;
    int64_t updateTime = 0;
    // Kept in the row and copies; never set.
    int64_t day = 0;
    // Cached volume in kilograms, resp. pounds; 0 until a screen computes it for a user of that unit.
    double totalSIWeight = 0;
    double totalBSWeight = 0;

    std::string className() const override { return "VeskWorkoutRecordModel"; }
    // The JSON (key-value) form leaves the two cached volumes out; they are columns all the same.
    static const platform::FieldTable<VeskWorkoutRecordModel>& fields();
    static const platform::ModelTable<VeskWorkoutRecordModel>& dbTable();
    static constexpr VeskSpareFields::Range kSpareRange{2, 1};

    // The name shown for the workout: for a built-in plan (101–113) that plan's title in the current app
    // language, so that it follows language changes; otherwise `title` ("" when absent).
    std::string showName() const;

    // Every field but the two cached volumes, which start at 0 in the copy.
    VeskWorkoutRecordModel copy() const;

    // Insert or replace the row with this timeStamp.
    bool saveToDB();
    bool deleteToDB();
};
