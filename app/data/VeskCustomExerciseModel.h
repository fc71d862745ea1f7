#pragma once
// An exercise the user made: one row of table "custom_exercise" (primary key "ID"). Every row, deleted or
// not, joins the catalogue of every language as the entry toStandardActionDetailModel() gives.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/data/VeskActionDetailModel.h"
#include "app/data/VeskRecordConventions.h"
#include "platform/foundation/FieldTable.h"
#include "platform/foundation/ModelTable.h"
#include "platform/foundation/Object.h"

class VeskCustomExerciseModel : public platform::Object, public VeskSpareFields {
public:
    // The creation time in whole seconds since 1970.
    int64_t ID = 0;
    std::optional<std::string> exerciseName;
    // Body-part numbers joined by ",".
    std::optional<std::string> bodyPart;
    // Equipment ids joined by ","; "-1" alone means body weight only.
    std::optional<std::string> equipment;
    int64_t updateTime = 0;
    bool isDeleted = false;
    std::optional<std::string> headerImageBase64Str;

    std::string className() const override { return "VeskCustomExerciseModel"; }
    // JSON names are the field names, except "id" for ID.
    static const platform::FieldTable<VeskCustomExerciseModel>& fields();
    static const platform::ModelTable<VeskCustomExerciseModel>& dbTable();
    static constexpr VeskSpareFields::Range kSpareRange{1, 1};

    // The same object, or equal id, name, body parts, equipment, deletion and update time (the photo text and
    // the spare columns are not compared).
    bool isEqualToOther(const VeskCustomExerciseModel& other) const;
    // isEqualToOther for an object of this class or a subclass, else identity.
    bool isEqual(const platform::Object& other) const override;

    // The catalogue entry standing for this exercise: name, id, main equipment (none for "-1"), the body
    // parts as work parts and primary muscles, and the custom flag.
    std::shared_ptr<VeskActionDetailModel> toStandardActionDetailModel() const;
};
