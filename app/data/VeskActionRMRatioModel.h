#pragma once
// How heavy an exercise of one movement type is against the standard one-repetition maximum, by gender: one
// row of table "action_rm_ratio" per type tag (the `type_tag` of the catalogue's custom fields), seeded from
// "RMRatio.plist". A type without a row (or with ratio 0) has no weight: its exercises count repetitions or
// time only.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/FieldTable.h"
#include "platform/foundation/ModelTable.h"

struct VeskActionRMRatioModel {
    int64_t actionTypeTag = 0;
    // Gender 1, gender 2.
    double maleRatio = 0;
    double femaleRatio = 0;
    // Read by no computation.
    std::optional<std::string> typeName;

    static const platform::FieldTable<VeskActionRMRatioModel>& fields() {
        using M = VeskActionRMRatioModel;
        static const platform::FieldTable<M> table{{"actionTypeTag", &M::actionTypeTag},
                                                   {"maleRatio", &M::maleRatio},
                                                   {"femaleRatio", &M::femaleRatio},
                                                   {"typeName", &M::typeName}};
        return table;
    }
    static const platform::ModelTable<VeskActionRMRatioModel>& dbTable() {
        static const auto table = fields().modelTable("action_rm_ratio", "actionTypeTag");
        return table;
    }
};
