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
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/FieldTable.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/JsonRows.h"
#include "platform/foundation/Value.h"

namespace platform {

namespace objectmapper {

// Fills models of T from the members of a JSON array's objects as fromDict fills them from the objects'
// dictionaries: a member of an unknown key is skipped, null empties its field, a value of an unusable kind
// leaves the field as the fresh model has it, and of a key given twice the last value counts.
template <MappedModel T>
class RowFiller final : public JsonRowSink {
public:
    using Accepts = bool (*)(const Value&);

    RowFiller(std::vector<T>& rows, size_t textSize, std::string_view requiredKey, Accepts accepts)
        : rows_(rows), requiredKey_(requiredKey), accepts_(accepts), textSize_(textSize) {
        const T fresh{};
        for (const auto& field : T::fields().fields()) {
            if (!field.inJson) continue;
            keys_.push_back({field.key, &field, field.encode(fresh)});
        }
        seen_.assign(keys_.size(), false);
    }

    void expectRows(size_t count) override {
        // Room for what the guess says, but never far more memory than the text itself takes.
        const size_t most = textSize_ / sizeof(T) * 4;
        rows_.reserve(rows_.size() + 1 + std::min(count, most));
    }

    void beginRow() override {
        rows_.emplace_back();
        std::fill(seen_.begin(), seen_.end(), false);
        hasRequired_ = requiredKey_.empty();
        next_ = 0;
    }

    void member(std::string_view key, Value&& value) override {
        if (!requiredKey_.empty() && key == requiredKey_) hasRequired_ = !accepts_ || accepts_(value);
        // Members mostly come in the order of the fields: look from the one after the last match first.
        const size_t n = keys_.size();
        for (size_t step = 0; step < n; ++step) {
            const size_t i = (next_ + step) % n;
            if (keys_[i].key != key) continue;
            apply(i, value);
            // Two fields under one key both take its value.
            for (size_t j = i + 1; j < n; ++j) {
                if (keys_[j].key == key) apply(j, value);
            }
            next_ = i + 1;
            return;
        }
    }

    bool endRow(std::string* error) override {
        if (hasRequired_) return true;
        if (error) *error = "an object without its " + std::string(requiredKey_);
        return false;
    }

private:
    struct Key {
        std::string key;
        const typename FieldTable<T>::Field* field;
        Value fresh;  // the field's value in a fresh model
    };

    void apply(size_t i, const Value& value) {
        const auto& field = *keys_[i].field;
        T& row = rows_.back();
        if (seen_[i]) set(field, row, keys_[i].fresh);  // a later value of the key: start over from the fresh one
        seen_[i] = true;
        set(field, row, value);
    }

    static void set(const typename FieldTable<T>::Field& field, T& row, const Value& value) {
        if (value.isNull()) {
            field.reset(row);
        } else {
            field.decode(row, value, false);
        }
    }

    std::vector<T>& rows_;
    std::string_view requiredKey_;
    Accepts accepts_;
    size_t textSize_;
    std::vector<Key> keys_;
    std::vector<bool> seen_;
    bool hasRequired_ = true;
    size_t next_ = 0;
};

}  // namespace objectmapper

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

    // The models of a JSON text whose top level is an array of objects, read straight from the text without
    // a Value for a whole row (JsonRows.h); each model as fromDict makes it from its object. With
    // requiredKey, every object must hold that key (with a value accepts takes, when given), else the read
    // is Refused. rows gets the models appended; after a failure they are to be thrown away.
    template <MappedModel T>
    static JsonRowsResult readRows(std::string_view text, std::vector<T>& rows, std::string_view requiredKey = {},
                                   bool (*accepts)(const Value&) = nullptr, std::string* error = nullptr) {
        objectmapper::RowFiller<T> filler(rows, text.size(), requiredKey, accepts);
        return readJsonRows(text, filler, error);
    }

    // The compact JSON text of models, as Json::write gives it for toValue(rows), written straight from the
    // models; none (with *error) when a value has no JSON form.
    template <MappedModel T>
    static std::optional<std::string> jsonText(const std::vector<T>& rows, std::string* error = nullptr) {
        const auto& table = T::fields();
        if (!table.hasDistinctJsonKeys()) return Json::write(toValue(rows), {}, error);
        std::string out;
        out.push_back('[');
        for (size_t i = 0; i < rows.size(); ++i) {
            if (i) out.push_back(',');
            if (!table.appendJson(out, rows[i], error)) return std::nullopt;
        }
        out.push_back(']');
        return out;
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
