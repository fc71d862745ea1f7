#pragma once
// The value objects of the user row (VeskUserDataModel): each field of the row holds one of these, the value
// together with `updateTime`, the moment (milliseconds since 1970) that one field was last changed, so that the
// backup merge can keep the later change of each field.
//
// Fields are in their declared order, which is the key order of the JSON form. Each class names a table of its
// own (dbTable()); the store keeps the value objects of the row in the columns of table "user" itself, so these
// tables stay empty, and dropping one of them by class, as the profile resets do, touches nothing else.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/FieldTable.h"
#include "platform/foundation/ModelTable.h"
#include "platform/foundation/Value.h"

// A number (integer or double, as it was stored).
struct VeskUserDataValueNumberModel {
    int64_t updateTime = 0;
    platform::Value value;

    bool operator==(const VeskUserDataValueNumberModel&) const = default;
    static const platform::FieldTable<VeskUserDataValueNumberModel>& fields();
    static const platform::ModelTable<VeskUserDataValueNumberModel>& dbTable();
};

struct VeskUserDataValueBoolModel {
    int64_t updateTime = 0;
    bool value = false;

    bool operator==(const VeskUserDataValueBoolModel&) const = default;
    static const platform::FieldTable<VeskUserDataValueBoolModel>& fields();
    static const platform::ModelTable<VeskUserDataValueBoolModel>& dbTable();
};

struct VeskUserDataValueStringModel {
    std::optional<std::string> value;
    int64_t updateTime = 0;

    bool operator==(const VeskUserDataValueStringModel&) const = default;
    static const platform::FieldTable<VeskUserDataValueStringModel>& fields();
    static const platform::ModelTable<VeskUserDataValueStringModel>& dbTable();
};

// 1 male, 2 female.
struct VeskUserGenderInfoModel {
    int64_t value = 0;
    int64_t updateTime = 0;

    bool operator==(const VeskUserGenderInfoModel&) const = default;
    static const platform::FieldTable<VeskUserGenderInfoModel>& fields();
    static const platform::ModelTable<VeskUserGenderInfoModel>& dbTable();
};

// 0 muscle, 1 endurance, 2 maximum strength, 3 toned; −1 no goal chosen yet.
struct VeskUserGoalInfoModel {
    int64_t value = 0;
    int64_t updateTime = 0;

    bool operator==(const VeskUserGoalInfoModel&) const = default;
    static const platform::FieldTable<VeskUserGoalInfoModel>& fields();
    static const platform::ModelTable<VeskUserGoalInfoModel>& dbTable();
};

// Equipment ids joined by "," in the order chosen ("" for none).
struct VeskUserEquipmentsInfoModel {
    int64_t updateTime = 0;
    std::optional<std::string> value;

    bool operator==(const VeskUserEquipmentsInfoModel&) const = default;
    static const platform::FieldTable<VeskUserEquipmentsInfoModel>& fields();
    static const platform::ModelTable<VeskUserEquipmentsInfoModel>& dbTable();
};

// The questionnaire's result when it ended: goal code, whether the gender was 1, and the one-repetition
// maximum in pounds. Kept as JSON text ("goal", "isMan", "rm") inside VeskFirstGuideSettingInfoModel.
struct VeskFirstGuideSettingInfoItemModel {
    int64_t goal = 0;
    bool isMan = false;
    double rm = 0;

    bool operator==(const VeskFirstGuideSettingInfoItemModel&) const = default;
    static const platform::FieldTable<VeskFirstGuideSettingInfoItemModel>& fields();
    static const platform::ModelTable<VeskFirstGuideSettingInfoItemModel>& dbTable();
};

struct VeskFirstGuideSettingInfoModel {
    int64_t updateTime = 0;
    // The JSON text of a VeskFirstGuideSettingInfoItemModel.
    std::optional<std::string> value;

    // `value` parsed afresh on every call; none when it is missing or not a JSON object.
    std::optional<VeskFirstGuideSettingInfoItemModel> valueModel() const;

    bool operator==(const VeskFirstGuideSettingInfoModel&) const = default;
    static const platform::FieldTable<VeskFirstGuideSettingInfoModel>& fields();
    static const platform::ModelTable<VeskFirstGuideSettingInfoModel>& dbTable();
};

// Focus body parts: part numbers joined by ",".
struct VeskUserGuidePartListInfoModel {
    int64_t updateTime = 0;
    std::optional<std::string> value;

    bool operator==(const VeskUserGuidePartListInfoModel&) const = default;
    static const platform::FieldTable<VeskUserGuidePartListInfoModel>& fields();
    static const platform::ModelTable<VeskUserGuidePartListInfoModel>& dbTable();
};

// 1 kilograms, 0 pounds.
struct VeskUserWeightUnitModel {
    int64_t value = 0;
    int64_t updateTime = 0;

    bool operator==(const VeskUserWeightUnitModel&) const = default;
    static const platform::FieldTable<VeskUserWeightUnitModel>& fields();
    static const platform::ModelTable<VeskUserWeightUnitModel>& dbTable();
};

// 0 centimetres, 3 feet and inches.
struct VeskUserHeightUnitModel {
    uint64_t value = 0;
    int64_t updateTime = 0;

    bool operator==(const VeskUserHeightUnitModel&) const = default;
    static const platform::FieldTable<VeskUserHeightUnitModel>& fields();
    static const platform::ModelTable<VeskUserHeightUnitModel>& dbTable();
};

// 0 bench press, 1 deadlift, 2 squat.
struct VeskUserBenchmarkInfoModel {
    int64_t value = 0;
    int64_t updateTime = 0;

    bool operator==(const VeskUserBenchmarkInfoModel&) const = default;
    static const platform::FieldTable<VeskUserBenchmarkInfoModel>& fields();
    static const platform::ModelTable<VeskUserBenchmarkInfoModel>& dbTable();
};
