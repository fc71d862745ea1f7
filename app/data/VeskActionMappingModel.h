#pragma once
// One entry of the exercise index map: which media versions of an exercise the resource server holds.
#include <optional>
#include <string>

#include "platform/foundation/FieldTable.h"

class VeskActionMappingModel {
public:
    std::optional<std::string> action_id;
    std::optional<std::string> version;
    std::optional<std::string> attrs;
    std::optional<std::string> text;
    platform::Dict vesk;

    static const platform::FieldTable<VeskActionMappingModel>& fields() {
        using M = VeskActionMappingModel;
        static const auto table = platform::FieldTable<M>{{"action_id", &M::action_id},
                                                          {"version", &M::version},
                                                          {"attrs", &M::attrs},
                                                          {"text", &M::text},
                                                          {"vesk", &M::vesk}};
        return table;
    }
};
