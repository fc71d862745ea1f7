#pragma once
// FieldTable: the fields of one model class, declared once, from which its dictionary (JSON) form and its
// stored columns both follow. It is what the JSON-to-object mapper (ObjectMapper.h) and the object store
// (ModelTable.h, through modelTable()) read.
//
//     struct VeskActionModel {
//         int64_t actionId = 0;
//         int64_t orderIndex = 0;
//         std::optional<std::string> supersetId;      // absent: left out of the dictionary form
//         std::vector<VeskActionSetModel> roundList;  // elements mapped by their own table
//         bool isOpening = false;
//         static const platform::FieldTable<VeskActionModel>& fields();
//     };
//
//     const platform::FieldTable<VeskActionModel>& VeskActionModel::fields() {
//         using M = VeskActionModel;
//         static const auto table = platform::FieldTable<M>{
//             {"actionId", &M::actionId},
//             {"orderIndex", &M::orderIndex},
//             {"supersetId", &M::supersetId},
//             {"roundList", &M::roundList},
//             {"isOpening", &M::isOpening},
//         }.jsonKey("orderIndex", "index").jsonIgnore({"isOpening"});
//         return table;
//     }
//
// A field is a member pointer or a getter/setter pair ({"name", getter, setter}; the getter's result type is
// the field's type). Field types: bool; integers; double and float (float keeps single precision); std::string;
// Data; Value and Dict (free-form, kept as they are); any model class with a static fields(); and, of any of
// these, std::optional<X> (absent = nothing), std::shared_ptr<X> for models (null = nothing) and
// std::vector<X> (arrays, also of models). Naming an unknown field in jsonKey/jsonIgnore/jsonOnly/notStored
// is a programming error and throws std::logic_error when the table is built.
//
// Reading a dictionary is lenient, as the app's data needs: a missing key leaves the member as it is; null
// empties it; booleans accept true/false, numbers and texts ("1", "YES", "true"); numbers accept texts
// ("12" → 12, "22.5" → 22.5); texts accept numbers (their description); an array skips elements it cannot
// use; a value of an unusable kind (an array for a number) is skipped; a nested object is made afresh from
// its dictionary. Strict reading (fillStrict) requires every non-optional field's key with a value of exactly
// the field's kind (integers and doubles are both numbers, but booleans and texts are not), as a strict
// decoder does.
//
// Writing gives every JSON field under its key, except absent optional values and null free-form values.
//
// The same table names the model's stored columns (by field name, renames and JSON-ignored fields included,
// notStored fields left out):
//
//     const platform::ModelTable<VeskWorkoutModel>& VeskWorkoutModel::dbTable() {
//         static const auto table = fields().modelTable("workout", "workoutId");
//         return table;
//     }
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/ModelTable.h"
#include "platform/foundation/Value.h"

namespace platform {

template <class T>
class FieldTable;

// A class whose fields are declared with a FieldTable.
template <class T>
concept MappedModel = requires {
    { T::fields() } -> std::same_as<const FieldTable<T>&>;
};

// What a field holds, for the store's choice of column type.
enum class FieldKind { Bool, Integer, Double, String, Data, Value, Object, Array };

namespace fieldcodec {

// Codec<X> converts one field type to and from Value:
//   kind, optional (absence is a state of its own), encode(x) → Value (null = absent),
//   decode(value, x, strict) → false when the (non-null) value cannot be used.
template <class X>
struct Codec;

template <class X>
concept Codable = requires {
    Codec<X>::kind;
};

template <>
struct Codec<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static constexpr bool optional = false;
    static Value encode(bool b) { return Value(b); }
    static bool decode(const Value& v, bool& out, bool strict) {
        if (strict ? !v.isBool() : !(v.isNumber() || v.isString())) return false;
        out = v.boolValue();
        return true;
    }
};

template <class X>
requires(std::is_integral_v<X> && !std::is_same_v<X, bool>) struct Codec<X> {
    static constexpr FieldKind kind = FieldKind::Integer;
    static constexpr bool optional = false;
    static Value encode(X x) { return Value(static_cast<int64_t>(x)); }
    static bool decode(const Value& v, X& out, bool strict) {
        if (strict) {
            if (v.isInteger()) {
                out = static_cast<X>(v.integerValue());
                return true;
            }
            // A number written with a fraction part of zero ("45.0") is still a whole number.
            double d = v.doubleValue();
            if (!v.isDouble() || d != std::trunc(d) || std::fabs(d) > 9.2e18) return false;
            out = static_cast<X>(d);
            return true;
        }
        if (!v.isNumber() && !v.isString()) return false;
        out = static_cast<X>(v.integerValue());
        return true;
    }
};

template <class X>
requires std::is_floating_point_v<X>
struct Codec<X> {
    static constexpr FieldKind kind = FieldKind::Double;
    static constexpr bool optional = false;
    static Value encode(X x) { return Value(x); }
    static bool decode(const Value& v, X& out, bool strict) {
        if (strict ? !(v.isInteger() || v.isDouble()) : !(v.isNumber() || v.isString())) return false;
        if constexpr (std::is_same_v<X, float>) {
            out = v.floatValue();
        } else {
            out = static_cast<X>(v.doubleValue());
        }
        return true;
    }
};

template <>
struct Codec<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
    static constexpr bool optional = false;
    static Value encode(const std::string& s) { return Value(s); }
    static bool decode(const Value& v, std::string& out, bool strict) {
        if (const std::string* s = v.asString()) {
            out = *s;
            return true;
        }
        if (strict || !v.isNumber()) return false;
        out = v.stringValue();
        return true;
    }
};

// Data, a free-form array (nulls included) and a free-form dictionary are kept as they are.
template <class X, FieldKind K>
struct KeptAsIs {
    static constexpr FieldKind kind = K;
    static constexpr bool optional = false;
    static Value encode(const X& x) { return Value(x); }
    static bool decode(const Value& v, X& out, bool) {
        const X* x = nullptr;
        if constexpr (std::is_same_v<X, Data>) {
            x = v.asData();
        } else if constexpr (std::is_same_v<X, Array>) {
            x = v.asArray();
        } else {
            x = v.asDict();
        }
        if (!x) return false;
        out = *x;
        return true;
    }
};

template <>
struct Codec<Data> : KeptAsIs<Data, FieldKind::Data> {};
template <>
struct Codec<Array> : KeptAsIs<Array, FieldKind::Array> {};
template <>
struct Codec<Dict> : KeptAsIs<Dict, FieldKind::Object> {};

// Any value at all; null is absence.
template <>
struct Codec<Value> {
    static constexpr FieldKind kind = FieldKind::Value;
    static constexpr bool optional = true;
    static Value encode(const Value& v) { return v; }
    static bool decode(const Value& v, Value& out, bool) {
        out = v;
        return true;
    }
};

// A nested object is made afresh from its dictionary (keys the dictionary lacks take the model's defaults).
template <MappedModel X>
struct Codec<X> {
    static constexpr FieldKind kind = FieldKind::Object;
    static constexpr bool optional = false;
    static Value encode(const X& x) { return Value(X::fields().toDict(x)); }
    static bool decode(const Value& v, X& out, bool strict) {
        const Dict* d = v.asDict();
        if (!d) return false;
        X x{};
        if (strict) {
            if (!X::fields().fillStrict(x, *d)) return false;
        } else {
            X::fields().fill(x, *d);
        }
        out = std::move(x);
        return true;
    }
};

template <Codable X>
struct Codec<std::optional<X>> {
    static constexpr FieldKind kind = Codec<X>::kind;
    static constexpr bool optional = true;
    static Value encode(const std::optional<X>& x) { return x ? Codec<X>::encode(*x) : Value(); }
    static bool decode(const Value& v, std::optional<X>& out, bool strict) {
        X x{};
        if (!Codec<X>::decode(v, x, strict)) return false;
        out.emplace(std::move(x));
        return true;
    }
};

template <MappedModel X>
struct Codec<std::shared_ptr<X>> {
    static constexpr FieldKind kind = FieldKind::Object;
    static constexpr bool optional = true;
    static Value encode(const std::shared_ptr<X>& x) { return x ? Codec<X>::encode(*x) : Value(); }
    static bool decode(const Value& v, std::shared_ptr<X>& out, bool strict) {
        auto x = std::make_shared<X>();
        if (!Codec<X>::decode(v, *x, strict)) return false;
        out = std::move(x);
        return true;
    }
};

template <Codable X>
struct Codec<std::vector<X>> {
    static constexpr FieldKind kind = FieldKind::Array;
    static constexpr bool optional = false;
    static Value encode(const std::vector<X>& xs) {
        Array a;
        a.reserve(xs.size());
        for (const X& x : xs) {
            Value v = Codec<X>::encode(x);
            if (!v.isNull()) a.push_back(std::move(v));
        }
        return Value(std::move(a));
    }
    // Lenient: elements that are null or cannot be used are left out. Strict: any such element fails.
    static bool decode(const Value& v, std::vector<X>& out, bool strict) {
        const Array* a = v.asArray();
        if (!a) return false;
        std::vector<X> xs;
        xs.reserve(a->size());
        for (const Value& e : *a) {
            X x{};
            if (!e.isNull() && Codec<X>::decode(e, x, strict)) {
                xs.push_back(std::move(x));
            } else if (strict) {
                return false;
            }
        }
        out = std::move(xs);
        return true;
    }
};

template <class X>
struct IsNullable : std::false_type {};
template <class X>
struct IsNullable<std::optional<X>> : std::true_type {};
template <class X>
struct IsNullable<std::shared_ptr<X>> : std::true_type {};

// Empties a member: absent for optional ones, the type's default for others.
template <class X>
void clear(X& x) {
    if constexpr (IsNullable<X>::value) {
        x.reset();
    } else {
        x = X{};
    }
}

}  // namespace fieldcodec

template <class T>
class FieldTable {
public:
    struct Field {
        // The member's name: the column name, and the dictionary key unless renamed.
        std::string name;
        std::string key;
        FieldKind kind = FieldKind::Value;
        // Absence is a state of its own (std::optional, std::shared_ptr, Value): absent values are left out.
        bool optional = false;
        bool inJson = true;
        bool stored = true;
        // The member as a Value; null when absent.
        std::function<Value(const T&)> encode;
        // Sets the member from a non-null Value; false when the value cannot be used (member left as it was).
        std::function<bool(T&, const Value&, bool strict)> decode;
        // Empties the member (null in the input).
        std::function<void(T&)> reset;
    };

    // One braced entry of the table: {"name", &T::member} or {"name", getter, setter}.
    struct Entry {
        Field field;

        template <class M>
        requires fieldcodec::Codable<std::remove_cv_t<M>> Entry(std::string name, M T::*member) {
            using C = fieldcodec::Codec<std::remove_cv_t<M>>;
            init<C>(std::move(name));
            field.encode = [member](const T& o) { return C::encode(o.*member); };
            field.decode = [member](T& o, const Value& v, bool strict) { return C::decode(v, o.*member, strict); };
            field.reset = [member](T& o) { fieldcodec::clear(o.*member); };
        }

        template <class G, class S>
        requires std::invocable<G, const T&> Entry(std::string name, G getter, S setter) {
            using X = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
            using C = fieldcodec::Codec<X>;
            init<C>(std::move(name));
            field.encode = [getter](const T& o) { return C::encode(getter(o)); };
            field.decode = [setter](T& o, const Value& v, bool strict) {
                X x{};
                if (!C::decode(v, x, strict)) return false;
                setter(o, std::move(x));
                return true;
            };
            field.reset = [setter](T& o) { setter(o, X{}); };
        }

    private:
        template <class C>
        void init(std::string name) {
            field.key = name;
            field.name = std::move(name);
            field.kind = C::kind;
            field.optional = C::optional;
        }
    };

    FieldTable(std::initializer_list<Entry> entries) { append(std::vector<Entry>(entries)); }

    // More fields after those declared so far: a group of fields that several classes share.
    FieldTable& append(const std::vector<Entry>& entries) {
        fields_.reserve(fields_.size() + entries.size());
        for (const Entry& e : entries) {
            if (find(e.field.name)) throw std::logic_error("field " + e.field.name + " is declared twice");
            fields_.push_back(e.field);
        }
        return *this;
    }

    // The dictionary key of a field, where it differs from the field's name (`orderIndex` ↔ "index").
    FieldTable& jsonKey(std::string_view fieldName, std::string key) {
        mustFind(fieldName).key = std::move(key);
        return *this;
    }
    // Fields left out of the dictionary form, both ways.
    FieldTable& jsonIgnore(std::initializer_list<std::string_view> names) {
        for (auto n : names) mustFind(n).inJson = false;
        return *this;
    }
    // Only these fields are in the dictionary form.
    FieldTable& jsonOnly(std::initializer_list<std::string_view> names) {
        for (auto n : names) mustFind(n);
        for (Field& f : fields_) f.inJson = false;
        for (auto n : names) mustFind(n).inJson = true;
        return *this;
    }
    // Fields that are no column of the stored table.
    FieldTable& notStored(std::initializer_list<std::string_view> names) {
        for (auto n : names) mustFind(n).stored = false;
        return *this;
    }

    const std::vector<Field>& fields() const { return fields_; }
    const Field* find(std::string_view name) const {
        for (const Field& f : fields_) {
            if (f.name == name) return &f;
        }
        return nullptr;
    }

    // The dictionary form: every JSON field under its key, in declaration order; absent values left out.
    Dict toDict(const T& object) const {
        Dict d;
        for (const Field& f : fields_) {
            if (!f.inJson) continue;
            Value v = f.encode(object);
            if (!v.isNull()) d.set(f.key, std::move(v));
        }
        return d;
    }

    // Appends the compact JSON text of the dictionary form to out, as Json::write gives it for toDict's
    // dictionary, without making the dictionary; false when a value has no JSON form. Only for a table whose
    // JSON keys are all different (hasDistinctJsonKeys): toDict keeps one entry of a key given twice.
    bool appendJson(std::string& out, const T& object, std::string* error = nullptr) const {
        out.push_back('{');
        bool first = true;
        for (const Field& f : fields_) {
            if (!f.inJson) continue;
            Value v = f.encode(object);
            if (v.isNull()) continue;
            if (!first) out.push_back(',');
            first = false;
            Json::appendString(out, f.key);
            out.push_back(':');
            if (!Json::append(out, v, error)) return false;
        }
        out.push_back('}');
        return true;
    }
    bool hasDistinctJsonKeys() const {
        for (size_t i = 0; i < fields_.size(); ++i) {
            for (size_t j = i + 1; j < fields_.size(); ++j) {
                if (fields_[i].inJson && fields_[j].inJson && fields_[i].key == fields_[j].key) return false;
            }
        }
        return true;
    }

    // Lenient reading into an existing object (see the top of this file).
    void fill(T& object, const Dict& dict) const {
        for (const Field& f : fields_) {
            if (!f.inJson) continue;
            const Value* v = dict.find(f.key);
            if (!v) continue;
            if (v->isNull()) {
                f.reset(object);
            } else {
                f.decode(object, *v, false);
            }
        }
    }

    // Strict reading; on failure says which key was wrong and leaves object partly filled.
    bool fillStrict(T& object, const Dict& dict, std::string* error = nullptr) const {
        for (const Field& f : fields_) {
            if (!f.inJson) continue;
            const Value* v = dict.find(f.key);
            if (!v || v->isNull()) {
                if (f.optional) {
                    f.reset(object);
                    continue;
                }
                if (error) *error = (v ? "null for \"" : "missing key \"") + f.key + "\"";
                return false;
            }
            if (!f.decode(object, *v, true)) {
                if (error) *error = "\"" + f.key + "\" holds a value of another kind";
                return false;
            }
        }
        return true;
    }

    // The stored table of the model: the stored fields become its columns, in order, named by the fields'
    // names. Objects, arrays and free-form values are kept as their JSON text; absent values as NULL.
    ModelTable<T> modelTable(std::string table, std::string primaryKey = {}) const {
        ModelTable<T> out(std::move(table), std::move(primaryKey));
        for (const Field& f : fields_) {
            if (!f.stored) continue;
            auto encode = f.encode;
            auto decode = f.decode;
            switch (f.kind) {
                case FieldKind::Bool:
                case FieldKind::Integer:
                case FieldKind::Double:
                case FieldKind::String:
                case FieldKind::Data: {
                    ColumnType type = f.kind == FieldKind::Double   ? ColumnType::Real
                                      : f.kind == FieldKind::String ? ColumnType::Text
                                      : f.kind == FieldKind::Data   ? ColumnType::Blob
                                                                    : ColumnType::Integer;
                    out.column(f.name, type, encode, [decode](T& o, const Value& v) { decode(o, v, false); });
                    break;
                }
                case FieldKind::Value:
                case FieldKind::Object:
                case FieldKind::Array:
                    out.column(
                        f.name, ColumnType::Text,
                        [encode](const T& o) {
                            Value v = encode(o);
                            return v.isNull() ? Value() : Value(Json::toText(v));
                        },
                        [decode](T& o, const Value& v) {
                            if (const std::string* s = v.asString()) {
                                if (auto parsed = Json::parseFragment(*s); parsed && !parsed->isNull()) {
                                    decode(o, *parsed, false);
                                }
                            }
                        });
                    break;
            }
        }
        return out;
    }

private:
    Field& mustFind(std::string_view name) {
        for (Field& f : fields_) {
            if (f.name == name) return f;
        }
        throw std::logic_error("no field " + std::string(name));
    }

    std::vector<Field> fields_;
};

}  // namespace platform
