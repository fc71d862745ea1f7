#pragma once
// The "customfields" object of a catalogue entry: tags and muscles that plan generation, records and the
// exercise library read.
#include <cstdint>
#include <string>

#include "platform/foundation/FieldTable.h"

class VeskActionDetailCustomFieldModel {
public:
    std::string sore_level;
    std::string sore_type;
    platform::Array muscle_tag;
    std::string type_tag;
    std::string classic;
    platform::Array muscle_major;
    platform::Array muscle_minor;
    platform::Array work_part;
    std::string oneside;
    int64_t move_popular = 0;

    static const platform::FieldTable<VeskActionDetailCustomFieldModel>& fields() {
        using M = VeskActionDetailCustomFieldModel;
        static const auto table = platform::FieldTable<M>{
            {"sore_level", &M::sore_level},     {"sore_type", &M::sore_type}, {"muscle_tag", &M::muscle_tag},
            {"type_tag", &M::type_tag},         {"classic", &M::classic},     {"muscle_major", &M::muscle_major},
            {"muscle_minor", &M::muscle_minor}, {"work_part", &M::work_part}, {"oneside", &M::oneside},
            {"move_popular", &M::move_popular},
        };
        return table;
    }
};
