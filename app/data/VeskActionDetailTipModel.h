#pragma once
// One element of a catalogue entry's "tips" array.
#include <cstdint>
#include <string>

#include "platform/foundation/FieldTable.h"

class VeskActionDetailTipModel {
public:
    int64_t type = 0;
    std::string text;

    static const platform::FieldTable<VeskActionDetailTipModel>& fields() {
        using M = VeskActionDetailTipModel;
        static const auto table = platform::FieldTable<M>{{"type", &M::type}, {"text", &M::text}};
        return table;
    }
};
