#pragma once
// The object store: model objects kept in one SQLite database file.
//
// One connection per file, with write-ahead logging and a busy time-out. The handle can be used from any
// thread: each call holds the store's own recursive lock (so SQLite's locking of each of its calls is left
// off), and transaction(fn) holds it for the whole of fn: one connection shares one transaction between
// threads, so no other thread's writes can slip into it.
//
// A model class describes its table once (a static `dbTable()` returning its ModelTable). The table is made
// on first use; columns the model gained since the table was made are added to it, so a database written by
// an older build still opens. Values are always bound as parameters; SQL text for where and order clauses is
// SqlText, a constant of the program.
//
// Failures (no database, a constraint, a bad clause) are logged and answered as nothing found, 0 or false.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/DatabaseWhere.h"
#include "platform/foundation/ModelTable.h"
#include "platform/foundation/SqlText.h"
#include "platform/foundation/TableSchema.h"
#include "platform/foundation/Value.h"

namespace platform {

template <class T>
concept StoredModel = requires {
    { T::dbTable() } -> std::same_as<const ModelTable<T>&>;
};

class Database {
public:
    // Opens (creating it and its folder when missing) the database file at path.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The default file of an app: Documents/db/vesk.db.
    static std::string defaultPath(const std::string& documentsFolder);

    bool isOpen() const;
    // Grows with every statement of this connection that may change stored rows (a write, a drop, the start
    // and end of a transaction, a rollback); reads leave it alone. Something read through this connection is
    // still what is stored while the count stays the same (other connections' writes aside).
    uint64_t writeCount() const;
    const std::string& path() const { return path_; }
    // The message of the last failure on this thread ("" after a call that succeeded).
    static std::string lastError();

    // ---- Model operations

    // The objects matching where, in the order given; count 0 means all, offset skips that many.
    template <StoredModel T>
    std::vector<T> search(const DatabaseWhere& where = {}, SqlText order = {}, int64_t offset = 0, int64_t count = 0) {
        return searchReading<T>(nullptr, where, order, offset, count);
    }

    // As search, reading only the named columns of each row (and its row id): the other members keep the
    // model's defaults. For a query that needs a few columns of many rows. No columns: all of them. An
    // unknown column fails the search.
    template <StoredModel T>
    std::vector<T> searchColumns(const std::vector<std::string>& columns, const DatabaseWhere& where = {},
                                 SqlText order = {}) {
        return searchReading<T>(columns.empty() ? nullptr : &columns, where, order, 0, 0);
    }

    // Hands each object matching where to fn (as an rvalue), in the order given and read as searchColumns
    // reads them, without gathering them first. Returns false on failure, after the objects read so far.
    template <StoredModel T, class Fn>
    bool eachObject(const std::vector<std::string>& columns, const DatabaseWhere& where, SqlText order, Fn&& fn) {
        const auto& table = T::dbTable();
        return eachRow(table.schema(), columns.empty() ? nullptr : &columns, where, order, 0, 0,
                       [&](int64_t rowid, const std::vector<Value>& values) {
                           T object{};
                           table.fromRow(object, rowid, values);
                           fn(std::move(object));
                       });
    }

    // The first object matching where in that order, or none.
    template <StoredModel T>
    std::optional<T> searchSingle(const DatabaseWhere& where = {}, SqlText order = {}) {
        auto found = search<T>(where, order, 0, 1);
        if (found.empty()) return std::nullopt;
        return std::move(found.front());
    }

    template <StoredModel T>
    int64_t count(const DatabaseWhere& where = {}) {
        return countRows(T::dbTable().schema(), where);
    }

    // Adds a row; fails when the primary key is taken. A model without a primary key gets its new row id.
    template <StoredModel T>
    bool insert(T& object) {
        return write(object, false);
    }

    // Inserts, or replaces the row with the same primary key (or the object's row id, when it has one).
    template <StoredModel T>
    bool save(T& object) {
        return write(object, true);
    }

    // Sets the given columns of every row matching where.
    template <StoredModel T>
    bool update(const Dict& columnValues, const DatabaseWhere& where) {
        return updateRows(T::dbTable().schema(), columnValues, where);
    }

    // Removes the object's row (by primary key, or by row id).
    template <StoredModel T>
    bool remove(const T& object) {
        const auto& table = T::dbTable();
        if (table.schema().primaryKey.empty()) return deleteRow(table.schema(), "rowid", table.rowidOf(object));
        return deleteRow(table.schema(), table.schema().primaryKey, table.primaryKeyOf(object));
    }

    template <StoredModel T>
    bool dropTable() {
        return dropTable(T::dbTable().schema().name);
    }
    bool dropTable(const std::string& tableName);
    bool dropAllTables();

    // Runs fn as one transaction: committed when fn returns true, rolled back when it returns false or throws.
    // Nested calls become savepoints of the outer transaction. Returns whether fn's writes were committed.
    // When a statement fails in a way after which SQLite rolls the whole transaction back by itself (a full
    // disk, an I/O error, no memory), every further statement of it is refused, at every level, and each
    // level answers false with that first failure as lastError(): nothing of it is left behind.
    bool transaction(const std::function<bool()>& fn);

    // ---- Statements of the program's own

    // The current row of a select, its columns read by type (positions from 0). A text is valid until the
    // next row.
    class Row {
    public:
        bool isNull(int column) const;
        int64_t integer(int column) const;
        double real(int column) const;
        std::string_view text(int column) const;
        // Whether the column holds what storing the value gives, as Value::isEqual compares the value read
        // back: numbers by value (integers exactly), texts and bytes as they are, NULL for a null value.
        bool holds(int column, const Value& value) const;
        // The column as the untyped layer reads it.
        Value value(int column) const;

    private:
        friend class Database;
        explicit Row(void* statement) : statement_(statement) {}
        void* statement_;
    };
    using RowFn = std::function<void(const Row&)>;

    // Runs one select of the program (joins and groupings of several tables welcome) with the values bound to
    // its "?" marks in order; an array value stands for a list, as in a where clause. The tables of the
    // models named are made first when missing. Calls fn with each row; false on failure, after the rows read
    // so far.
    template <StoredModel... Tables>
    bool select(SqlText sql, const std::vector<Value>& args, const RowFn& fn) {
        return selectRows({&Tables::dbTable().schema()...}, sql, args, fn);
    }
    bool selectRows(const std::vector<const TableSchema*>& tables, SqlText sql, const std::vector<Value>& args,
                    const RowFn& fn);

    // ---- The untyped layer the model operations use

    // Calls fn with each row the clause selects: its row id and its values in the schema's column order
    // (the buffer is reused from row to row). With columns given only those are read; the others are null.
    // False on failure, after the rows read so far.
    using RowReader = std::function<void(int64_t rowid, const std::vector<Value>& values)>;
    bool eachRow(const TableSchema& schema, const std::vector<std::string>* columns, const DatabaseWhere& where,
                 SqlText order, int64_t offset, int64_t count, const RowReader& fn);
    // Calls fn with each stored row of the table in row-id order: its row id and the row, whose column i + 1
    // is the schema's column i. False on failure, after the rows read so far.
    bool eachStoredRow(const TableSchema& schema, const std::function<void(int64_t rowid, const Row& row)>& fn);
    int64_t countRows(const TableSchema& schema, const DatabaseWhere& where);
    // Returns the row id of the written row.
    std::optional<int64_t> insertRow(const TableSchema& schema, const std::vector<Value>& values,
                                     std::optional<int64_t> rowid, bool replace);
    bool updateRows(const TableSchema& schema, const Dict& columnValues, const DatabaseWhere& where);
    bool deleteRow(const TableSchema& schema, const std::string& keyColumn, const Value& key);
    // Makes the table when missing, adds the columns it lacks, its indexes and its triggers (the tables they
    // are on first); once per table and connection, and again after any table was dropped.
    bool ensureTable(const TableSchema& schema);

private:
    template <StoredModel T>
    std::vector<T> searchReading(const std::vector<std::string>* columns, const DatabaseWhere& where, SqlText order,
                                 int64_t offset, int64_t count) {
        const auto& table = T::dbTable();
        std::vector<T> out;
        bool ok = eachRow(table.schema(), columns, where, order, offset, count,
                          [&](int64_t rowid, const std::vector<Value>& values) {
                              table.fromRow(out.emplace_back(), rowid, values);
                          });
        if (!ok) out.clear();
        return out;
    }

    template <StoredModel T>
    bool write(T& object, bool replace) {
        const auto& table = T::dbTable();
        std::optional<int64_t> rowid;
        if (table.hasRowid() && table.rowidOf(object) > 0) rowid = table.rowidOf(object);
        auto written = insertRow(table.schema(), table.toRow(object), rowid, replace);
        if (written && table.hasRowid()) table.setRowid(object, *written);
        return written.has_value();
    }

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
};

}  // namespace platform
