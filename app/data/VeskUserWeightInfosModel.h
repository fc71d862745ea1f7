#pragma once
// One body weight of the user row's list `weightInfos`: the day (local midnight in milliseconds), when the
// entry was last changed (milliseconds) and the weight in pounds. At most one entry per day.
#include <cstdint>

#include "platform/foundation/FieldTable.h"
#include "platform/foundation/ModelTable.h"

struct VeskUserWeightInfosModel {
    int64_t date = 0;
    int64_t modifyTime = 0;
    double weight = 0;

    bool operator==(const VeskUserWeightInfosModel&) const = default;

    static const platform::FieldTable<VeskUserWeightInfosModel>& fields() {
        using M = VeskUserWeightInfosModel;
        static const platform::FieldTable<M> table{
            {"date", &M::date}, {"modifyTime", &M::modifyTime}, {"weight", &M::weight}};
        return table;
    }
    // Named "user_weight"; the entries themselves live in the user row.
    static const platform::ModelTable<VeskUserWeightInfosModel>& dbTable() {
        static const auto table = fields().modelTable("user_weight");
        return table;
    }
};
