#pragma once
// The untyped description of one stored table: its name, its primary key (or none, when the store's row id
// tells rows apart), its columns in order and its indexes.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ColumnType { Integer, Real, Text, Blob };

struct TableSchema {
    struct Column {
        std::string name;
        ColumnType type;
    };

    std::string name;
    // A column name, or empty: the row id identifies a row.
    std::string primaryKey;
    std::vector<Column> columns;
    // The columns of each index, in order.
    std::vector<std::vector<std::string>> indexes;
    // Triggers on this table that keep another one (touches) in step with it, made with the table, after the
    // other one. The statement is a constant of the program ("CREATE TRIGGER IF NOT EXISTS …"), never text
    // from outside.
    struct Trigger {
        const TableSchema* touches;
        std::string statement;
    };
    std::vector<Trigger> triggers;

    // The position of a column, or -1.
    int columnIndex(std::string_view column) const {
        for (size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].name == column) return static_cast<int>(i);
        }
        return -1;
    }
};

}  // namespace platform
