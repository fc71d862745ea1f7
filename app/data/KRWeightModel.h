#pragma once
// One body-weight entry: a row of table "weight" (primary key "ID"), one row per local day.
//
// `date` is the day as seconds since 1970 of its local midnight (Gregorian calendar, device time zone); the
// user row's list keeps the same days in milliseconds. `weight` is pounds as the caller wrote the number (the
// weight pickers write six decimals).
#include <cstdint>
#include <optional>
#include <string>

#include "app/data/RBObject.h"
#include "platform/foundation/FieldTable.h"
#include "platform/foundation/ModelTable.h"
#include "platform/foundation/Value.h"

class KRWeightModel : public RBObject {
public:
    // Given on insert (never 0 for a stored row); 0 for a row not yet stored.
    int32_t ID = 0;
    int64_t date = 0;
    // When the entry was last saved, milliseconds.
    int64_t updateDate = 0;
    // Never written.
    int32_t uid = 0;
    std::string weight;

    static std::optional<std::string> getTableName() { return "weight"; }
    static std::optional<std::string> getPrimaryKey() { return "ID"; }
    static int64_t getTableVersion() { return 1; }

    // A new entry from a dictionary: every key that names a field ("id" names `ID`) takes a text value as it is
    // and a number as its text; other values are skipped. Integer fields read the text's leading integer.
    static KRWeightModel deserialize(const platform::Dict& dict);

    static const platform::FieldTable<KRWeightModel>& fields();
    static const platform::ModelTable<KRWeightModel>& dbTable();

    bool operator==(const KRWeightModel&) const = default;
};
