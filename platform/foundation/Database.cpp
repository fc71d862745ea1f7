#include "platform/foundation/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/foundation/Log.h"

namespace platform {

namespace {

thread_local std::string tlsLastError;

void recordFailure(const std::string& message) {
    tlsLastError = message;
    Log::error("Database: " + message);
}

std::string quoted(const std::string& identifier) {
    std::string out = "\"";
    for (char c : identifier) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

const char* typeName(ColumnType type) {
    switch (type) {
        case ColumnType::Integer:
            return "INTEGER";
        case ColumnType::Real:
            return "REAL";
        case ColumnType::Text:
            return "TEXT";
        case ColumnType::Blob:
            return "BLOB";
    }
    return "";
}

bool knownColumn(const TableSchema& schema, const std::string& column) {
    return column == "rowid" || schema.columnIndex(column) >= 0;
}

// Appends the text to sql with each "?" bound to the next value (an array to a list of them). False, with
// the failure logged, when marks and values do not pair up.
bool appendMarked(std::string_view text, const std::vector<Value>& values, const std::string& what, std::string& sql,
                  std::vector<Value>& args) {
    size_t next = 0;
    for (char c : text) {
        if (c != '?') {
            sql += c;
            continue;
        }
        if (next >= values.size()) {
            recordFailure("more '?' than values in " + what);
            return false;
        }
        const Value& arg = values[next++];
        if (const Array* list = arg.asArray()) {
            sql += '(';
            for (size_t i = 0; i < list->size(); ++i) {
                sql += i ? ", ?" : "?";
                args.push_back((*list)[i]);
            }
            sql += ')';
        } else {
            sql += '?';
            args.push_back(arg);
        }
    }
    if (next != values.size()) {
        recordFailure("more values than '?' in " + what);
        return false;
    }
    return true;
}

// Appends " WHERE …" for the clause and the values it binds, in order. False when the clause is unusable.
bool appendWhere(const TableSchema& schema, const DatabaseWhere& where, std::string& sql, std::vector<Value>& args) {
    if (where.empty()) return true;
    sql += " WHERE ";
    if (where.byColumns()) {
        bool first = true;
        for (const auto& [column, value] : where.columns()) {
            if (!knownColumn(schema, column)) {
                recordFailure("no column " + column + " in table " + schema.name);
                return false;
            }
            if (!first) sql += " AND ";
            first = false;
            sql += quoted(column);
            if (value.isNull()) {
                sql += " IS NULL";
            } else {
                sql += " = ?";
                args.push_back(value);
            }
        }
        return true;
    }
    return appendMarked(where.text().view(), where.args(), "the where clause of table " + schema.name, sql, args);
}

// Reads column i of the current row into value.
void readColumn(sqlite3_stmt* statement, int i, Value& value) {
    switch (sqlite3_column_type(statement, i)) {
        case SQLITE_INTEGER:
            value = Value(static_cast<int64_t>(sqlite3_column_int64(statement, i)));
            return;
        case SQLITE_FLOAT:
            value = Value(sqlite3_column_double(statement, i));
            return;
        case SQLITE_TEXT: {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            value = Value(std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement, i))));
            return;
        }
        case SQLITE_BLOB: {
            auto bytes = static_cast<const uint8_t*>(sqlite3_column_blob(statement, i));
            auto n = static_cast<size_t>(sqlite3_column_bytes(statement, i));
            value = Value(Data(std::vector<uint8_t>(bytes, bytes + n)));
            return;
        }
        default:
            value = Value();
    }
}

}  // namespace

struct Database::Impl {
    sqlite3* db = nullptr;
    std::recursive_mutex mutex;
    std::unordered_map<std::string, sqlite3_stmt*> statements;
    std::unordered_set<std::string> ensuredTables;
    int transactionDepth = 0;
    // Set when a statement inside a transaction failed with an error after which SQLite rolled the whole
    // transaction back by itself (a full disk, an I/O error, no memory): the connection is in autocommit
    // again, so every further statement of the transaction is refused rather than committed on its own.
    // abortError is the failure that did it. Both are cleared when the outermost transaction returns.
    bool aborted = false;
    std::string abortError;
    // Counts the statements that may change rows (see writeCount); only reads leave it alone.
    std::atomic<uint64_t> writes{0};

    ~Impl() {
        clearStatements();
        if (db) sqlite3_close_v2(db);
    }

    void clearStatements() {
        for (auto& [sql, statement] : statements) sqlite3_finalize(statement);
        statements.clear();
    }

    // Records a failed statement; inside a transaction, notices whether SQLite has rolled it back.
    void failed(const std::string& message) {
        recordFailure(message);
        if (transactionDepth > 0 && !aborted && sqlite3_get_autocommit(db)) {
            aborted = true;
            abortError = message;
            Log::error("Database: SQLite rolled the transaction back; its remaining statements are refused");
        }
    }

    // False (with the error that ended it) while the transaction being run was rolled back by SQLite.
    bool usable() {
        if (!aborted) return true;
        tlsLastError = abortError;
        return false;
    }

    bool exec(const std::string& sql) {
        ++writes;
        char* message = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            std::string why = message ? message : sqlite3_errmsg(db);
            sqlite3_free(message);
            failed(why + " (" + sql + ")");
            return false;
        }
        return true;
    }

    // A prepared statement with the values bound, kept for reuse; nullptr on failure.
    sqlite3_stmt* prepare(const std::string& sql, const std::vector<Value>& args) {
        sqlite3_stmt* statement = nullptr;
        if (auto it = statements.find(sql); it != statements.end()) {
            statement = it->second;
        } else {
            if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
                failed(std::string(sqlite3_errmsg(db)) + " (" + sql + ")");
                sqlite3_finalize(statement);
                return nullptr;
            }
            statements.emplace(sql, statement);
        }
        for (size_t i = 0; i < args.size(); ++i) {
            if (!bind(statement, static_cast<int>(i) + 1, args[i])) {
                release(statement);
                return nullptr;
            }
        }
        return statement;
    }

    static void release(sqlite3_stmt* statement) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }

    bool bind(sqlite3_stmt* statement, int index, const Value& value) {
        int rc = SQLITE_OK;
        switch (value.type()) {
            case Value::Type::Null:
                rc = sqlite3_bind_null(statement, index);
                break;
            case Value::Type::Bool:
            case Value::Type::Integer:
                rc = sqlite3_bind_int64(statement, index, value.integerValue());
                break;
            case Value::Type::Double:
                rc = sqlite3_bind_double(statement, index, value.doubleValue());
                break;
            case Value::Type::String: {
                const std::string& s = *value.asString();
                rc = sqlite3_bind_text64(statement, index, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
            case Value::Type::Data: {
                const Data& d = *value.asData();
                rc = sqlite3_bind_blob64(statement, index, d.bytes.data(), d.bytes.size(), SQLITE_TRANSIENT);
                break;
            }
            case Value::Type::Date:
                rc = sqlite3_bind_double(statement, index, value.asDate()->secondsSince1970);
                break;
            case Value::Type::Array:
            case Value::Type::Dict:
                recordFailure("a list or dictionary cannot be stored in one column");
                return false;
        }
        if (rc != SQLITE_OK) {
            recordFailure(sqlite3_errmsg(db));
            return false;
        }
        return true;
    }

    // Runs a statement that returns no rows.
    bool run(const std::string& sql, const std::vector<Value>& args) {
        ++writes;
        sqlite3_stmt* statement = prepare(sql, args);
        if (!statement) return false;
        int rc = sqlite3_step(statement);
        bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
        if (!ok) failed(std::string(sqlite3_errmsg(db)) + " (" + sql + ")");
        release(statement);
        return ok;
    }
};

Database::Database(const std::string& path) : impl_(std::make_unique<Impl>()), path_(path) {
    std::error_code ec;
    auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    // Every use of the handle holds impl_->mutex, so SQLite need not lock each of its calls as well.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &impl_->db, flags, nullptr) != SQLITE_OK) {
        recordFailure("cannot open " + path + ": " + (impl_->db ? sqlite3_errmsg(impl_->db) : "out of memory"));
        sqlite3_close_v2(impl_->db);
        impl_->db = nullptr;
        return;
    }
    sqlite3_busy_timeout(impl_->db, 5000);
    sqlite3_extended_result_codes(impl_->db, 1);
    impl_->exec("PRAGMA journal_mode=WAL");
    // Room for the pages of a few years of records (up to 32 MiB), so that a query need not read them again.
    impl_->exec("PRAGMA cache_size=-32768");
}

Database::~Database() = default;

std::string Database::defaultPath(const std::string& documentsFolder) {
    return (std::filesystem::path(documentsFolder) / "db" / "vesk.db").string();
}

bool Database::isOpen() const { return impl_->db != nullptr; }

uint64_t Database::writeCount() const { return impl_->writes.load(); }

std::string Database::lastError() { return tlsLastError; }

bool Database::ensureTable(const TableSchema& schema) {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->db) {
        recordFailure("the database " + path_ + " is not open");
        return false;
    }
    if (!impl_->usable()) return false;
    if (impl_->ensuredTables.count(schema.name)) return true;

    std::string create = "CREATE TABLE IF NOT EXISTS " + quoted(schema.name) + " (";
    for (size_t i = 0; i < schema.columns.size(); ++i) {
        const auto& c = schema.columns[i];
        create += (i ? ", " : "") + quoted(c.name) + " " + typeName(c.type);
        if (c.name == schema.primaryKey) create += " PRIMARY KEY";
    }
    create += ")";
    if (!impl_->exec(create)) return false;

    std::unordered_set<std::string> existing;
    sqlite3_stmt* info = impl_->prepare("PRAGMA table_info(" + quoted(schema.name) + ")", {});
    if (!info) return false;
    int rc;
    while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
        existing.insert(reinterpret_cast<const char*>(sqlite3_column_text(info, 1)));
    }
    Impl::release(info);
    if (rc != SQLITE_DONE) {
        impl_->failed(std::string(sqlite3_errmsg(impl_->db)) + " (table_info of " + schema.name + ")");
        return false;
    }
    for (const auto& c : schema.columns) {
        if (existing.count(c.name)) continue;
        if (!impl_->exec("ALTER TABLE " + quoted(schema.name) + " ADD COLUMN " + quoted(c.name) + " " +
                         typeName(c.type))) {
            return false;
        }
    }
    for (const auto& columns : schema.indexes) {
        std::string name = schema.name;
        std::string list;
        for (const auto& column : columns) {
            name += "_" + column;
            list += (list.empty() ? "" : ", ") + quoted(column);
        }
        if (!impl_->exec("CREATE INDEX IF NOT EXISTS " + quoted(name + "_index") + " ON " + quoted(schema.name) + " (" +
                         list + ")")) {
            return false;
        }
    }
    // Marked before the tables the triggers touch are made, so that two tables whose triggers touch each
    // other end.
    impl_->ensuredTables.insert(schema.name);
    for (const auto& trigger : schema.triggers) {
        if (!ensureTable(*trigger.touches) || !impl_->exec(trigger.statement)) {
            impl_->ensuredTables.erase(schema.name);
            return false;
        }
    }
    return true;
}

bool Database::Row::isNull(int column) const {
    return sqlite3_column_type(static_cast<sqlite3_stmt*>(statement_), column) == SQLITE_NULL;
}

int64_t Database::Row::integer(int column) const {
    return sqlite3_column_int64(static_cast<sqlite3_stmt*>(statement_), column);
}

double Database::Row::real(int column) const {
    return sqlite3_column_double(static_cast<sqlite3_stmt*>(statement_), column);
}

std::string_view Database::Row::text(int column) const {
    auto statement = static_cast<sqlite3_stmt*>(statement_);
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return {text, static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

bool Database::Row::holds(int column, const Value& value) const {
    auto statement = static_cast<sqlite3_stmt*>(statement_);
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_NULL:
            return value.isNull();
        case SQLITE_INTEGER: {
            if (!value.isNumber()) return false;
            const int64_t stored = sqlite3_column_int64(statement, column);
            if (value.isBool() || value.isInteger()) return stored == value.integerValue();
            return static_cast<double>(stored) == value.doubleValue();
        }
        case SQLITE_FLOAT:
            return value.isNumber() && sqlite3_column_double(statement, column) == value.doubleValue();
        case SQLITE_TEXT: {
            const std::string* text = value.asString();
            return text && *text == this->text(column);
        }
        case SQLITE_BLOB: {
            const Data* data = value.asData();
            if (!data) return false;
            auto bytes = static_cast<const uint8_t*>(sqlite3_column_blob(statement, column));
            auto n = static_cast<size_t>(sqlite3_column_bytes(statement, column));
            return data->bytes.size() == n && (n == 0 || std::equal(bytes, bytes + n, data->bytes.begin()));
        }
        default:
            return false;
    }
}

Value Database::Row::value(int column) const {
    Value value;
    readColumn(static_cast<sqlite3_stmt*>(statement_), column, value);
    return value;
}

bool Database::eachStoredRow(const TableSchema& schema, const std::function<void(int64_t rowid, const Row& row)>& fn) {
    std::lock_guard lock(impl_->mutex);
    tlsLastError.clear();
    if (!ensureTable(schema)) return false;
    std::string sql = "SELECT rowid";
    for (const auto& column : schema.columns) sql += ", " + quoted(column.name);
    sql += " FROM " + quoted(schema.name);
    sqlite3_stmt* statement = impl_->prepare(sql, {});
    if (!statement) return false;
    const Row row(statement);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) fn(sqlite3_column_int64(statement, 0), row);
    bool ok = rc == SQLITE_DONE;
    if (!ok) impl_->failed(std::string(sqlite3_errmsg(impl_->db)) + " (" + sql + ")");
    Impl::release(statement);
    return ok;
}

bool Database::selectRows(const std::vector<const TableSchema*>& tables, SqlText text, const std::vector<Value>& values,
                          const RowFn& fn) {
    std::lock_guard lock(impl_->mutex);
    tlsLastError.clear();
    for (const TableSchema* table : tables) {
        if (!ensureTable(*table)) return false;
    }
    if (tables.empty()) {
        if (!impl_->db) {
            recordFailure("the database " + path_ + " is not open");
            return false;
        }
        if (!impl_->usable()) return false;
    }
    std::string sql;
    std::vector<Value> args;
    if (!appendMarked(text.view(), values, "a select", sql, args)) return false;
    sqlite3_stmt* statement = impl_->prepare(sql, args);
    if (!statement) return false;
    const Row row(statement);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) fn(row);
    bool ok = rc == SQLITE_DONE;
    if (!ok) impl_->failed(std::string(sqlite3_errmsg(impl_->db)) + " (" + sql + ")");
    Impl::release(statement);
    return ok;
}

bool Database::eachRow(const TableSchema& schema, const std::vector<std::string>* columns, const DatabaseWhere& where,
                       SqlText order, int64_t offset, int64_t count, const RowReader& fn) {
    std::lock_guard lock(impl_->mutex);
    tlsLastError.clear();
    if (!ensureTable(schema)) return false;
    // The schema position of each column read, in the statement's order.
    std::vector<int> read;
    if (columns) {
        for (const auto& column : *columns) {
            int i = schema.columnIndex(column);
            if (i < 0) {
                recordFailure("no column " + column + " in table " + schema.name);
                return false;
            }
            read.push_back(i);
        }
    } else {
        for (size_t i = 0; i < schema.columns.size(); ++i) read.push_back(static_cast<int>(i));
    }
    std::string sql = "SELECT rowid";
    for (int i : read) sql += ", " + quoted(schema.columns[static_cast<size_t>(i)].name);
    sql += " FROM " + quoted(schema.name);
    std::vector<Value> args;
    if (!appendWhere(schema, where, sql, args)) return false;
    if (!order.empty()) sql += " ORDER BY " + std::string(order.view());
    if (count > 0 || offset > 0) {
        sql += " LIMIT ? OFFSET ?";
        args.emplace_back(count > 0 ? count : int64_t{-1});
        args.emplace_back(offset > 0 ? offset : int64_t{0});
    }
    sqlite3_stmt* statement = impl_->prepare(sql, args);
    if (!statement) return false;
    std::vector<Value> values(schema.columns.size());
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        for (size_t k = 0; k < read.size(); ++k) {
            readColumn(statement, static_cast<int>(k) + 1, values[static_cast<size_t>(read[k])]);
        }
        fn(sqlite3_column_int64(statement, 0), values);
    }
    bool ok = rc == SQLITE_DONE;
    if (!ok) impl_->failed(std::string(sqlite3_errmsg(impl_->db)) + " (" + sql + ")");
    Impl::release(statement);
    return ok;
}

int64_t Database::countRows(const TableSchema& schema, const DatabaseWhere& where) {
    std::lock_guard lock(impl_->mutex);
    tlsLastError.clear();
    if (!ensureTable(schema)) return 0;
    std::string sql = "SELECT count(*) FROM " + quoted(schema.name);
    std::vector<Value> args;
    if (!appendWhere(schema, where, sql, args)) return 0;
    sqlite3_stmt* statement = impl_->prepare(sql, args);
    if (!statement) return 0;
    int64_t n = 0;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        n = sqlite3_column_int64(statement, 0);
    } else {
        impl_->failed(std::string(sqlite3_errmsg(impl_->db)) + " (" + sql + ")");
    }
    Impl::release(statement);
    return n;
}

std::optional<int64_t> Database::insertRow(const TableSchema& schema, const std::vector<Value>& values,
                                           std::optional<int64_t> rowid, bool replace) {
    std::lock_guard lock(impl_->mutex);
    tlsLastError.clear();
    if (!ensureTable(schema)) return std::nullopt;
    std::string sql = replace ? "INSERT OR REPLACE INTO " : "INSERT INTO ";
    sql += quoted(schema.name) + " (";
    std::string marks;
    std::vector<Value> args;
    if (rowid) {
        sql += "rowid";
        marks += "?";
        args.emplace_back(*rowid);
    }
    for (size_t i = 0; i < schema.columns.size(); ++i) {
        bool first = i == 0 && !rowid;
        sql += (first ? "" : ", ") + quoted(schema.columns[i].name);
        marks += first ? "?" : ", ?";
        args.push_back(i < values.size() ? values[i] : Value());
    }
    sql += ") VALUES (" + marks + ")";
    if (!impl_->run(sql, args)) return std::nullopt;
    return sqlite3_last_insert_rowid(impl_->db);
}

bool Database::updateRows(const TableSchema& schema, const Dict& columnValues, const DatabaseWhere& where) {
    std::lock_guard lock(impl_->mutex);
    tlsLastError.clear();
    if (!ensureTable(schema)) return false;
    if (columnValues.empty()) {
        recordFailure("nothing to update in table " + schema.name);
        return false;
    }
    std::string sql = "UPDATE " + quoted(schema.name) + " SET ";
    std::vector<Value> args;
    bool first = true;
    for (const auto& [column, value] : columnValues) {
        if (schema.columnIndex(column) < 0) {
            recordFailure("no column " + column + " in table " + schema.name);
            return false;
        }
        sql += (first ? "" : ", ") + quoted(column) + " = ?";
        first = false;
        args.push_back(value);
    }
    if (!appendWhere(schema, where, sql, args)) return false;
    return impl_->run(sql, args);
}

bool Database::deleteRow(const TableSchema& schema, const std::string& keyColumn, const Value& key) {
    std::lock_guard lock(impl_->mutex);
    tlsLastError.clear();
    if (!ensureTable(schema)) return false;
    return impl_->run("DELETE FROM " + quoted(schema.name) + " WHERE " + quoted(keyColumn) + " = ?", {key});
}

bool Database::dropTable(const std::string& tableName) {
    std::lock_guard lock(impl_->mutex);
    tlsLastError.clear();
    if (!impl_->db) {
        recordFailure("the database " + path_ + " is not open");
        return false;
    }
    if (!impl_->usable()) return false;
    impl_->clearStatements();
    // Dropping a table drops the triggers on it, which other tables made: every table is checked again.
    impl_->ensuredTables.clear();
    return impl_->exec("DROP TABLE IF EXISTS " + quoted(tableName));
}

bool Database::dropAllTables() {
    std::lock_guard lock(impl_->mutex);
    tlsLastError.clear();
    if (!impl_->db) {
        recordFailure("the database " + path_ + " is not open");
        return false;
    }
    if (!impl_->usable()) return false;
    std::vector<std::string> names;
    sqlite3_stmt* statement =
        impl_->prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'", {});
    if (!statement) return false;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    Impl::release(statement);
    if (rc != SQLITE_DONE) {
        impl_->failed(std::string(sqlite3_errmsg(impl_->db)) + " (the list of tables)");
        return false;
    }
    bool ok = true;
    for (const auto& name : names) ok = dropTable(name) && ok;
    impl_->ensuredTables.clear();
    return ok;
}

bool Database::transaction(const std::function<bool()>& fn) {
    std::lock_guard lock(impl_->mutex);
    tlsLastError.clear();
    if (!impl_->db) {
        recordFailure("the database " + path_ + " is not open");
        return false;
    }
    if (!impl_->usable()) return false;
    int depth = impl_->transactionDepth;
    std::string savepoint = "vesk_savepoint_" + std::to_string(depth);
    if (!impl_->exec(depth == 0 ? "BEGIN IMMEDIATE" : "SAVEPOINT " + savepoint)) return false;
    ++impl_->transactionDepth;

    // Undoes this level's writes, while it still counts as open. Not when SQLite has already rolled the whole
    // transaction back: the ROLLBACK would fail too, and its error would hide the one that matters.
    auto undo = [&] {
        if (!impl_->aborted) {
            std::string kept = tlsLastError;
            if (depth == 0) {
                impl_->exec("ROLLBACK");
            } else {
                impl_->exec("ROLLBACK TO " + savepoint);
                impl_->exec("RELEASE " + savepoint);
            }
            if (!kept.empty()) tlsLastError = kept;
        }
        // Tables made or changed inside the transaction may be gone again: check them on next use.
        impl_->ensuredTables.clear();
    };
    // Closes this level. A transaction that SQLite rolled back answers false with the error that did it, at
    // every level; the outermost one leaves the connection usable again.
    auto leave = [&](bool committed) {
        --impl_->transactionDepth;
        if (!impl_->aborted) return committed;
        tlsLastError = impl_->abortError;
        if (depth == 0) {
            impl_->aborted = false;
            impl_->abortError.clear();
        }
        return false;
    };

    bool ok;
    try {
        ok = fn();
    } catch (...) {
        undo();
        leave(false);
        throw;
    }
    if (ok && !impl_->aborted && impl_->exec(depth == 0 ? "COMMIT" : "RELEASE " + savepoint)) return leave(true);
    undo();
    return leave(false);
}

}  // namespace platform
