#pragma once
// The base of the ad library's small records filled from dictionaries (server and promotion entries).
//
// A record class names its text fields once, by property name:
//
//     struct WVSelfAdModel : WVObject {
//         std::string ID, name, package;
//         static const WVObject::Fields<WVSelfAdModel>& fields() {
//             static const WVObject::Fields<WVSelfAdModel> f{{"ID", &WVSelfAdModel::ID}, {"name", &WVSelfAdModel::name}};
//             return f;
//         }
//     };
//
// deserialize<T>(dictionary) fills a new record: each key names the field of that name ("id" names "ID"); a
// text is set as it is, a number as its text; keys that name no field and values of other kinds are skipped.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class WVObject : public platform::Object {
public:
    template <class T>
    using Fields = std::vector<std::pair<std::string, std::string T::*>>;

    std::string className() const override { return "WVObject"; }

    template <class T>
    static std::shared_ptr<T> deserialize(const platform::Dict& dictionary) {
        auto record = std::make_shared<T>();
        for (const auto& [key, value] : dictionary) {
            auto text = fieldText(value);
            if (!text) continue;
            const std::string name = propertyName(key);
            for (const auto& [field, member] : T::fields()) {
                if (field == name) (*record).*member = *text;
            }
        }
        return record;
    }

    // The property a dictionary key names.
    static std::string propertyName(const std::string& key) { return key == "id" ? "ID" : key; }
    // A text as it is, a number as its text; none for other values.
    static std::optional<std::string> fieldText(const platform::Value& value);
};
