#pragma once
// How one model class is stored: its table, primary key (or the row id) and columns, described once per class.
//
//     const platform::ModelTable<Plan>& Plan::dbTable() {
//         static const auto table = platform::ModelTable<Plan>("workout", "workoutId")
//                                       .column("workoutId", &Plan::workoutId)
//                                       .column("title", &Plan::title);
//         return table;
//     }
//
// Members of integer, boolean, floating-point, text, optional text (absent = NULL) and Data type map to
// columns directly; anything else takes a getter and a setter. A model without a primary key names the
// member that receives the row id, so that saving it again replaces its own row.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/foundation/TableSchema.h"
#include "platform/foundation/Value.h"

namespace platform {

template <class T>
class ModelTable {
public:
    using Getter = std::function<Value(const T&)>;
    using Setter = std::function<void(T&, const Value&)>;

    ModelTable(std::string table, std::string primaryKey = {}) {
        schema_.name = std::move(table);
        schema_.primaryKey = std::move(primaryKey);
    }

    template <class M>
    ModelTable& column(std::string name, M T::*member) {
        using Kind = std::remove_cv_t<M>;
        if constexpr (std::is_same_v<Kind, bool>) {
            return column(
                std::move(name), ColumnType::Integer, [member](const T& o) { return Value(o.*member); },
                [member](T& o, const Value& v) { o.*member = v.boolValue(); });
        } else if constexpr (std::is_integral_v<Kind>) {
            return column(
                std::move(name), ColumnType::Integer,
                [member](const T& o) { return Value(static_cast<int64_t>(o.*member)); },
                [member](T& o, const Value& v) { o.*member = static_cast<Kind>(v.integerValue()); });
        } else if constexpr (std::is_floating_point_v<Kind>) {
            return column(
                std::move(name), ColumnType::Real,
                [member](const T& o) { return Value(static_cast<double>(o.*member)); },
                [member](T& o, const Value& v) { o.*member = static_cast<Kind>(v.doubleValue()); });
        } else if constexpr (std::is_same_v<Kind, std::string>) {
            return column(
                std::move(name), ColumnType::Text, [member](const T& o) { return Value(o.*member); },
                [member](T& o, const Value& v) { o.*member = v.isNull() ? std::string() : v.stringValue(); });
        } else if constexpr (std::is_same_v<Kind, std::optional<std::string>>) {
            return column(
                std::move(name), ColumnType::Text,
                [member](const T& o) { return o.*member ? Value(*(o.*member)) : Value(); },
                [member](T& o, const Value& v) {
                    if (v.isNull()) {
                        (o.*member).reset();
                    } else {
                        o.*member = v.stringValue();
                    }
                });
        } else if constexpr (std::is_same_v<Kind, Data>) {
            return column(
                std::move(name), ColumnType::Blob, [member](const T& o) { return Value(o.*member); },
                [member](T& o, const Value& v) {
                    if (const Data* d = v.asData()) {
                        o.*member = *d;
                    } else if (const std::string* s = v.asString()) {
                        o.*member = Data::fromString(*s);
                    } else {
                        o.*member = Data();
                    }
                });
        } else {
            static_assert(sizeof(M) == 0, "this member type needs a getter and a setter");
        }
    }

    ModelTable& column(std::string name, ColumnType type, Getter get, Setter set) {
        schema_.columns.push_back({name, type});
        columns_.push_back({std::move(get), std::move(set)});
        return *this;
    }

    // The member that receives the row id (models without a primary key).
    ModelTable& rowid(int64_t T::*member) {
        rowid_ = member;
        return *this;
    }

    // Queries filter on this column often; with more columns, on all of them (a count or a search that needs
    // no other column then reads the index alone).
    template <class... More>
    ModelTable& index(std::string column, More... more) {
        schema_.indexes.push_back({std::move(column), std::string(std::move(more))...});
        return *this;
    }

    // A trigger on this table that keeps the rows of another one in step with it (made with this table, after
    // the other one).
    ModelTable& trigger(const TableSchema& touches, std::string statement) {
        schema_.triggers.push_back({&touches, std::move(statement)});
        return *this;
    }

    const TableSchema& schema() const { return schema_; }
    bool hasRowid() const { return rowid_ != nullptr; }

    std::vector<Value> toRow(const T& object) const {
        std::vector<Value> row;
        row.reserve(columns_.size());
        for (const auto& c : columns_) row.push_back(c.get(object));
        return row;
    }

    // Columns the row lacks (NULL) leave the member as the model's default made it.
    void fromRow(T& object, int64_t rowid, const std::vector<Value>& row) const {
        for (size_t i = 0; i < columns_.size() && i < row.size(); ++i) {
            if (!row[i].isNull()) columns_[i].set(object, row[i]);
        }
        if (rowid_) object.*rowid_ = rowid;
    }

    int64_t rowidOf(const T& object) const { return rowid_ ? object.*rowid_ : 0; }
    void setRowid(T& object, int64_t rowid) const {
        if (rowid_) object.*rowid_ = rowid;
    }

    // The primary key's value of an object (a null value when the table has none).
    Value primaryKeyOf(const T& object) const {
        int i = schema_.columnIndex(schema_.primaryKey);
        return i < 0 ? Value() : columns_[static_cast<size_t>(i)].get(object);
    }

private:
    struct Accessors {
        Getter get;
        Setter set;
    };

    TableSchema schema_;
    std::vector<Accessors> columns_;
    int64_t T::*rowid_ = nullptr;
};

}  // namespace platform
