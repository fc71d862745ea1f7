#pragma once
// One weight-and-repetitions pair an exercise was done with lately, offered by the logger as a suggestion: a
// row of table "recent_action_set_data". Rows have no key of their own; the store's row id tells them apart,
// so a row read from the store and saved again replaces itself.
#include <cstdint>
#include <string>

#include "platform/foundation/FieldTable.h"
#include "platform/foundation/ModelTable.h"
#include "platform/foundation/Object.h"

class VeskRecentActionSetDataModel : public platform::Object {
public:
    int64_t exerciseId = 0;
    // Pounds, as stored in the set record.
    double weight = 0;
    int64_t reps = 0;
    // When the pair was last used.
    int64_t timeStamp = 0;
    // The store's row id; 0 for a row not stored yet.
    int64_t rowid = 0;

    std::string className() const override { return "VeskRecentActionSetDataModel"; }
    static const platform::FieldTable<VeskRecentActionSetDataModel>& fields();
    static const platform::ModelTable<VeskRecentActionSetDataModel>& dbTable();

    // The same exercise and reps, and weights with equal "%.5f" texts.
    bool isEqualToOther(const VeskRecentActionSetDataModel& other) const;

    // Insert, or replace its own row once stored.
    bool saveToDB();
    bool deleteToDB();
};
