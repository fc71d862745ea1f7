#pragma once
// The files of a backup archive as models: read from an unpacked folder with every file type-checked, and
// written into a folder, each file atomically. Used by the export, the merge and the restore.
#include <optional>
#include <string>
#include <vector>

#include "app/data/VeskAvatarSyncModel.h"
#include "app/data/VeskCustomExerciseModel.h"
#include "app/data/VeskExerciseNoteModel.h"
#include "app/data/VeskExerciseRecordModel.h"
#include "app/data/VeskExerciseRestTimeModel.h"
#include "app/data/VeskExerciseSetRecordModel.h"
#include "app/data/VeskUserDataModel.h"
#include "app/data/VeskWorkoutModel.h"
#include "app/data/VeskWorkoutRecordModel.h"
#include "platform/foundation/Value.h"

struct VeskBackupPayload {
    // File names, in the order the archive is written.
    static constexpr const char* kCommon = "common";
    static constexpr const char* kWorkouts = "user_workout";
    static constexpr const char* kWorkoutRecords = "workout_history";
    static constexpr const char* kExerciseRecords = "exercise";
    static constexpr const char* kSetRecords = "round";
    static constexpr const char* kCustomExercises = "customer_exercise";
    static constexpr const char* kRestTimes = "exercise_rest_time";
    static constexpr const char* kNotes = "sport_note";
    static constexpr const char* kAvatar = "user_avatar";
    static constexpr const char* kNickName = "user_nick_name";
    static constexpr const char* kVersion = "version.txt";
    // The ten table files.
    static const std::vector<std::string>& tableFiles();

    std::optional<VeskUserDataModel> user;
    std::vector<VeskWorkoutModel> workouts;
    std::vector<VeskWorkoutRecordModel> workoutRecords;
    std::vector<VeskExerciseRecordModel> exerciseRecords;
    std::vector<VeskExerciseSetRecordModel> setRecords;
    std::vector<VeskCustomExerciseModel> customExercises;
    std::vector<VeskExerciseRestTimeModel> restTimes;
    std::vector<VeskExerciseNoteModel> notes;
    std::optional<VeskAvatarSyncModel> avatar;
    std::optional<VeskAvatarSyncModel> nickName;
    // "version.txt" when written or found.
    std::optional<platform::Dict> version;

    // Reads the folder. A missing file gives an empty table (or no record) unless requireAll, which asks for
    // every table file. False (with *error) for a file that cannot be read, is no JSON, or is not of its
    // table's shape: an object for the profile and the records, an array of objects, each with its key, for
    // a table.
    static bool read(const std::string& folder, VeskBackupPayload& payload, bool requireAll, std::string* error);
    // Writes every table file (a record or the profile only when present) and "version.txt" when present,
    // each as UTF-8 JSON written atomically, into the folder (made when missing). False (with *error) at the
    // first file that cannot be written.
    bool write(const std::string& folder, std::string* error) const;
};
