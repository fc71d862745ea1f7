#pragma once
// ObjectMapper: model objects to their dictionary (JSON) form and back, by the class's FieldTable
// (the platform's JSON-to-object mapper, and the strict decoder of value records).
//
//     auto entries = ObjectMapper::fromValue<std::vector<VeskActionModel>>(json["exercise"]);  // lenient
//     Value json = ObjectMapper::toValue(entries);
//     auto record = ObjectMapper::decodeStrict<VeskBarbellDefaultWeightModel>(stored);        // or nothing
//
// X is any field type of FieldTable.h: a model, a std::vector of models (or of std::shared_ptr to them),
// texts, numbers ... The lenient and strict rules are those of FieldTable.h.
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/FieldTable.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Value.h"

namespace platform {

class ObjectMapper {
public:
    // The dictionary form of a model.
    template <MappedModel T>
    static Dict toDict(const T& object) {
        return T::fields().toDict(object);
    }

    // The Value form of anything mappable (a model's dictionary, an array of models' dictionaries ...).
    template <fieldcodec::Codable X>
    static Value toValue(const X& x) {
        return fieldcodec::Codec<X>::encode(x);
    }

    // A new model from a dictionary, leniently.
    template <MappedModel T>
    static T fromDict(const Dict& dict) {
        T object{};
        T::fields().fill(object, dict);
        return object;
    }

    // Fills an existing model from a dictionary, leniently: keys the dictionary lacks leave members as they are.
    template <MappedModel T>
    static void fill(T& object, const Dict& dict) {
        T::fields().fill(object, dict);
    }

    // Leniently from a Value; nothing when the value is null or of an unusable kind (a text for a model, a
    // dictionary for an array). Array elements that cannot be used are left out.
    template <fieldcodec::Codable X>
    static std::optional<X> fromValue(const Value& value) {
        X x{};
        if (value.isNull() || !fieldcodec::Codec<X>::decode(value, x, false)) return std::nullopt;
        return x;
    }

    // Strictly from a Value: every non-optional field must be there with exactly its kind; else nothing, and
    // the error says which key failed.
    template <MappedModel T>
    static std::optional<T> decodeStrict(const Value& value, std::string* error = nullptr) {
        const Dict* d = value.asDict();
        if (!d) {
            if (error) *error = "not a dictionary";
            return std::nullopt;
        }
        T object{};
        if (!T::fields().fillStrict(object, *d, error)) return std::nullopt;
        return object;
    }

    // JSON text round trips (compact, in declaration order).
    template <fieldcodec::Codable X>
    static std::string toJsonText(const X& x) {
        return Json::toText(toValue(x));
    }
    template <fieldcodec::Codable X>
    static std::optional<X> fromJsonText(std::string_view text, std::string* error = nullptr) {
        auto v = Json::parseFragment(text, error);
        if (!v) return std::nullopt;
        return fromValue<X>(*v);
    }
};

}  // namespace platform
