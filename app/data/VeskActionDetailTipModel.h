#pragma once
// One element of a catalogue entry's "tips" array. The tip is kept as the data stores it, escapes included,
// and read with the escapes turned back into characters (filterSpecialText).
#include <cstdint>
#include <string>

#include "app/Tool/VeskSpecialText.h"
#include "platform/foundation/FieldTable.h"

class VeskActionDetailTipModel {
public:
    int64_t type = 0;
    // The stored text; read it through text().
    std::string storedText;

    std::string text() const { return filterSpecialText(storedText); }
    void setText(std::string value) { storedText = std::move(value); }
    // A new tip of the same type holding the text as read.
    VeskActionDetailTipModel copy() const { return VeskActionDetailTipModel{type, text()}; }

    static const platform::FieldTable<VeskActionDetailTipModel>& fields() {
        using M = VeskActionDetailTipModel;
        static const auto table = platform::FieldTable<M>{{"type", &M::type}, {"text", &M::storedText}};
        return table;
    }
};
