#pragma once
// A finished (or running) workout: one row of table "workout_record", keyed by `timeStamp` in milliseconds.
#include <cstdint>
#include <optional>
#include <string>

#include "app/data/VeskRecordConventions.h"
#include "platform/foundation/FieldTable.h"
#include "platform/foundation/ModelTable.h"
#include "platform/foundation/Object.h"

class VeskWorkoutRecordModel : public platform::Object, public VeskSpareFields {
public:
    int64_t timeStamp = 0;
    std::optional<std::string> title;
    int64_t duration = 0;
    int64_t templateId = 0;
    bool isDeleted = false;
    int64_t startTime = 0;
    int64_t awayTime = 0;
    int64_t updateTime = 0;
    int64_t day = 0;
    double totalSIWeight = 0;
    double totalBSWeight = 0;

    std::string className() const override { return "VeskWorkoutRecordModel"; }
    // The two cached volumes are columns but not in the JSON form.
    static const platform::FieldTable<VeskWorkoutRecordModel>& fields();
    static const platform::ModelTable<VeskWorkoutRecordModel>& dbTable();
    static constexpr VeskSpareFields::Range kSpareRange{2, 1};
};
