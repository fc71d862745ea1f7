#pragma once
// The "playspeeds" object of a catalogue entry; carried, not read.
#include "platform/foundation/FieldTable.h"

class VeskActionDetailPlaySpeedModel {
public:
    platform::Array man;
    platform::Array woman;

    static const platform::FieldTable<VeskActionDetailPlaySpeedModel>& fields() {
        using M = VeskActionDetailPlaySpeedModel;
        static const auto table = platform::FieldTable<M>{{"man", &M::man}, {"woman", &M::woman}};
        return table;
    }
};
