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

    // Addresses on the resource server of the exercise's 3D cover and its live video archive, with action_id
    // and the "men_white" version; none when either is no plain name.
    std::optional<std::string> coverUrl() const;
    std::optional<std::string> liveVideoUrl() const;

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
