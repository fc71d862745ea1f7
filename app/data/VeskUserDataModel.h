#pragma once
// The whole profile of the one user of the device: the single row of table "user", always read with the
// condition "rowid=1". Every field holds a value object (VeskUserDataValueModels.h) with the value and the
// field's own update time; a field without its object is absent (std::nullopt) and reads as 0, NO or nil.
//
// The JSON form (the packaged empty profile "user_info_empty" and the backup file "common") maps every field
// to a key of its name, except `firstGuideSettingsInfo`, which is "fistGuideSettingsInfo", and `birthDate`,
// which is neither written nor read.
//
// Stored layout: every field of a value object is a column of "user" named "<field>_<member>"
// ("genderInfo_value", "genderInfo_updateTime"); the two lists are columns of their JSON text. A read is one
// query, with no JSON to parse but the two lists.
//
// A plain value: every read gives a fresh model that the caller owns; the database holds the only lasting
// copy, and nothing caches it.
#include <cstdint>
#include <optional>
#include <vector>

#include "app/data/VeskRecentExerciseModel.h"
#include "app/data/VeskUserDataValueModels.h"
#include "app/data/VeskUserWeightInfosModel.h"
#include "platform/foundation/FieldTable.h"
#include "platform/foundation/ModelTable.h"

class VeskUserDataModel {
public:
    std::optional<VeskUserBenchmarkInfoModel> benchmarkInfo;
    std::optional<VeskUserEquipmentsInfoModel> equipmentsInfo;
    std::optional<VeskFirstGuideSettingInfoModel> firstGuideSettingsInfo;
    std::optional<VeskUserGenderInfoModel> genderInfo;
    std::optional<VeskUserDataValueBoolModel> hasGuideCompleteInfo;
    // The gender was answered; until then the gender reads as 0.
    std::optional<VeskUserDataValueBoolModel> hasGuideGenderInfo;
    std::optional<VeskUserDataValueBoolModel> hasShowLoggerGuideInfo;
    // Centimetres.
    std::optional<VeskUserDataValueNumberModel> heightInfo;
    // Always written together with the weight unit (0 with kilograms, 3 with pounds).
    std::optional<VeskUserHeightUnitModel> heightUnit;
    std::optional<VeskUserDataValueBoolModel> isDefaultEquipmentsInfo;
    std::optional<VeskUserDataValueBoolModel> isNewUserInfo;
    // Pounds.
    std::optional<VeskUserDataValueNumberModel> liftingWeightInfo;
    std::optional<VeskUserDataValueBoolModel> overAllRestTimeEnableInfo;
    // Whole seconds.
    std::optional<VeskUserDataValueNumberModel> overAllRestTimeInfo;
    std::optional<VeskUserDataValueNumberModel> repsInOnSetInfo;
    // Milliseconds of the last change of a setting that plans are generated from.
    std::optional<VeskUserDataValueNumberModel> updateSettingTimeInfo;
    std::optional<VeskUserGoalInfoModel> userGuideGoalInfo;
    std::optional<VeskUserGuidePartListInfoModel> userGuidePartListInfo;
    // Pounds.
    std::optional<VeskUserDataValueNumberModel> weightGoalInfo;
    std::vector<VeskUserWeightInfosModel> weightInfos;
    std::optional<VeskUserWeightUnitModel> weightUnit;
    std::optional<VeskUserDataValueNumberModel> currentBodyFat;
    std::optional<VeskUserDataValueNumberModel> targetBodyFat;
    std::optional<VeskUserDataValueStringModel> name;
    std::optional<VeskUserDataValueNumberModel> age;
    // JSON text of the list the question page passes.
    std::optional<VeskUserDataValueStringModel> bodyBuildPart;
    std::optional<VeskUserDataValueNumberModel> frequence;
    std::optional<VeskUserDataValueNumberModel> exerciseDuration;
    std::optional<VeskUserDataValueStringModel> extraGoal;
    std::optional<VeskUserDataValueStringModel> issue;
    // 1 no equipment, 2 basic set, 3 full set.
    std::optional<VeskUserDataValueNumberModel> equipmentType;
    // Stored, but kept out of the JSON form.
    std::optional<VeskUserDataValueStringModel> birthDate;
    // Newest first, at most 10.
    std::vector<VeskRecentExerciseModel> recentExerciseList;
    // 1 Sunday, 2 Monday, 7 Saturday.
    std::optional<VeskUserDataValueNumberModel> firstWeek;
    // YES: sound effects are off.
    std::optional<VeskUserDataValueBoolModel> soundMuteInfo;
    // Carried by the backup merge only.
    std::optional<VeskUserDataValueNumberModel> userGuideGoal147Info;

    // The row id; 0 for a model that was never stored.
    int64_t rowid = 0;

    // Defaults by this model's gender value (1 male, 2 female, else 0): centimetres, kilograms.
    double defaultHeight() const;
    double defaultWeight() const;

    bool operator==(const VeskUserDataModel&) const = default;

    // The JSON form.
    static const platform::FieldTable<VeskUserDataModel>& fields();
    // Table "user", rows told apart by the row id.
    static const platform::ModelTable<VeskUserDataModel>& dbTable();
};
