#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "platform/foundation/Database.h"
#include "tests/support/FaultyDisk.h"
#include "tests/support/TempSandbox.h"

namespace {

using platform::Database;
using platform::DatabaseWhere;
using platform::Value;

struct Item {
    int64_t id = 0;
    std::string name;
    std::optional<std::string> note;
    double weight = 0;
    bool done = false;
    platform::Data blob;

    static const platform::ModelTable<Item>& dbTable() {
        static const auto table = platform::ModelTable<Item>("item", "id")
                                      .column("id", &Item::id)
                                      .column("name", &Item::name)
                                      .column("note", &Item::note)
                                      .column("weight", &Item::weight)
                                      .column("done", &Item::done)
                                      .column("blob", &Item::blob)
                                      .index("name");
        return table;
    }
};

// The same table as an older build described it, and as a newer one that gained a column.
struct ThingV1 {
    std::string pk;
    int64_t count = 0;
    static const platform::ModelTable<ThingV1>& dbTable() {
        static const auto table =
            platform::ModelTable<ThingV1>("thing", "pk").column("pk", &ThingV1::pk).column("count", &ThingV1::count);
        return table;
    }
};

struct ThingV2 {
    std::string pk;
    int64_t count = 0;
    int64_t longBak1 = 7;
    std::optional<std::string> stringBak1;
    static const platform::ModelTable<ThingV2>& dbTable() {
        static const auto table = platform::ModelTable<ThingV2>("thing", "pk")
                                      .column("pk", &ThingV2::pk)
                                      .column("count", &ThingV2::count)
                                      .column("longBak1", &ThingV2::longBak1)
                                      .column("stringBak1", &ThingV2::stringBak1);
        return table;
    }
};

// A model without a primary key: the row id tells its rows apart.
struct Entry {
    int64_t rowid = 0;
    int64_t exerciseId = 0;
    int64_t reps = 0;
    static const platform::ModelTable<Entry>& dbTable() {
        static const auto table = platform::ModelTable<Entry>("entry")
                                      .column("exerciseId", &Entry::exerciseId)
                                      .column("reps", &Entry::reps)
                                      .rowid(&Entry::rowid)
                                      .index("exerciseId");
        return table;
    }
};

// A tally of the names saved in table "tagged", kept by its trigger.
struct Tally {
    std::string name;
    int64_t count = 0;
    static const platform::ModelTable<Tally>& dbTable() {
        static const auto table =
            platform::ModelTable<Tally>("tally", "name").column("name", &Tally::name).column("count", &Tally::count);
        return table;
    }
};

struct Tagged {
    int64_t id = 0;
    std::string name;
    static const platform::ModelTable<Tagged>& dbTable() {
        static const auto table =
            platform::ModelTable<Tagged>("tagged", "id")
                .column("id", &Tagged::id)
                .column("name", &Tagged::name)
                .trigger(Tally::dbTable().schema(),
                         "CREATE TRIGGER IF NOT EXISTS tagged_tally AFTER INSERT ON tagged BEGIN "
                         "INSERT OR REPLACE INTO tally (name, count) VALUES (new.name, "
                         "coalesce((SELECT count FROM tally WHERE name = new.name), 0) + 1); END");
        return table;
    }
};

static_assert(!std::is_convertible_v<std::string, platform::SqlText>);
static_assert(!std::is_constructible_v<platform::SqlText, std::string>);
static_assert(!std::is_constructible_v<platform::SqlText, std::string_view>);

class DatabaseTest : public ::testing::Test {
protected:
    std::string file() const { return Database::defaultPath(box.path().string()); }
    Item item(int64_t id, std::string name, double weight = 0) {
        Item i;
        i.id = id;
        i.name = std::move(name);
        i.weight = weight;
        return i;
    }
    void fill(Database& db, int n) {
        for (int i = 1; i <= n; ++i) {
            auto it = item(i, "item" + std::to_string(i), i * 2.5);
            it.done = i % 2 == 0;
            ASSERT_TRUE(db.save(it));
        }
    }
    testsupport::TempSandbox box;
};

TEST_F(DatabaseTest, SavesReadsAndReplacesByPrimaryKey) {
    Database db(file());
    ASSERT_TRUE(db.isOpen());
    EXPECT_TRUE(std::filesystem::exists(box.path() / "db" / "vesk.db"));

    Item a = item(1, "bench", 135.5);
    a.note = "";
    a.done = true;
    a.blob = platform::Data::fromString(std::string("\0\1\2", 3));
    ASSERT_TRUE(db.save(a));
    Item b = item(2, "squat");
    ASSERT_TRUE(db.insert(b));

    auto all = db.search<Item>({}, "id ASC");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].name, "bench");
    EXPECT_EQ(all[0].weight, 135.5);
    EXPECT_TRUE(all[0].done);
    EXPECT_EQ(all[0].note, std::optional<std::string>(""));  // an empty text is not an absent one
    EXPECT_EQ(all[0].blob, a.blob);
    EXPECT_EQ(all[1].note, std::nullopt);

    a.name = "bench press";
    ASSERT_TRUE(db.save(a));
    EXPECT_EQ(db.count<Item>(), 2);
    EXPECT_EQ(db.searchSingle<Item>(platform::Dict{{"id", 1}})->name, "bench press");

    // Insert does not replace: the key is taken.
    Item clash = item(2, "other");
    EXPECT_FALSE(db.insert(clash));
    EXPECT_FALSE(Database::lastError().empty());
    EXPECT_EQ(db.searchSingle<Item>(platform::Dict{{"id", 2}})->name, "squat");

    EXPECT_TRUE(db.remove(a));
    EXPECT_EQ(db.count<Item>(), 1);
    EXPECT_FALSE(db.searchSingle<Item>(platform::Dict{{"id", 1}}).has_value());
}

struct PageCase {
    int64_t offset, count;
    std::vector<int64_t> ids;
};

class DatabasePaging : public DatabaseTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(DatabasePaging, OffsetAndCountWithOrder) {
    Database db(file());
    fill(db, 5);
    std::vector<int64_t> ids;
    for (const auto& i : db.search<Item>({}, "weight DESC", GetParam().offset, GetParam().count)) ids.push_back(i.id);
    EXPECT_EQ(ids, GetParam().ids);
}

INSTANTIATE_TEST_SUITE_P(Cases, DatabasePaging,
                         ::testing::Values(PageCase{0, 0, {5, 4, 3, 2, 1}}, PageCase{0, 2, {5, 4}},
                                           PageCase{3, 0, {2, 1}}, PageCase{1, 2, {4, 3}}, PageCase{5, 1, {}}));

TEST_F(DatabaseTest, SearchingChosenColumnsLeavesTheOthersAtTheirDefaults) {
    Database db(file());
    fill(db, 3);
    Item noted = item(4, "noted", 10);
    noted.note = "kept";
    ASSERT_TRUE(db.save(noted));

    auto some = db.searchColumns<Item>({"id", "note"}, {"weight > ?", {4.0}}, "id DESC");
    ASSERT_EQ(some.size(), 3u);
    EXPECT_EQ(some[0].id, 4);
    EXPECT_EQ(some[0].note, std::optional<std::string>("kept"));
    EXPECT_EQ(some[2].id, 2);
    for (const auto& i : some) {
        EXPECT_EQ(i.name, "");
        EXPECT_EQ(i.weight, 0);
        EXPECT_FALSE(i.done);
    }
    // The same rows in full afterwards: the statement with fewer columns is a statement of its own.
    EXPECT_EQ(db.search<Item>({"weight > ?", {4.0}}, "id DESC")[2].name, "item2");

    Entry e;
    e.exerciseId = 9;
    e.reps = 5;
    ASSERT_TRUE(db.save(e));
    auto entries = db.searchColumns<Entry>({"reps"});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].rowid, e.rowid);
    EXPECT_EQ(entries[0].reps, 5);
    EXPECT_EQ(entries[0].exerciseId, 0);

    EXPECT_TRUE(db.searchColumns<Item>({"id", "id; DROP TABLE item"}).empty());
    EXPECT_NE(Database::lastError().find("no column"), std::string::npos);
    EXPECT_EQ(db.count<Item>(), 4);
}

TEST_F(DatabaseTest, WhereTextDictionaryAndLists) {
    Database db(file());
    fill(db, 6);
    EXPECT_EQ(db.count<Item>("done = 1"), 3);
    EXPECT_EQ(db.count<Item>(DatabaseWhere("weight > ? AND done = ?", {Value(5.0), Value(true)})), 2);
    EXPECT_EQ(db.count<Item>(platform::Dict{{"done", true}, {"name", "item4"}}), 1);
    // A text value compares with an integer column by the column's affinity.
    EXPECT_EQ(db.count<Item>(platform::Dict{{"id", "3"}}), 1);
    EXPECT_EQ(db.count<Item>(platform::Dict{{"note", Value()}}), 6);  // null matches IS NULL

    EXPECT_EQ(db.count<Item>(DatabaseWhere("id not in ? and done = 0", {platform::Array{1, 3}})), 1);
    EXPECT_EQ(db.count<Item>(DatabaseWhere("id in ?", {platform::Array{}})), 0);
    auto picked =
        db.search<Item>(DatabaseWhere("id in ? or name = ?", {platform::Array{2, 4}, Value("item6")}), "id DESC");
    ASSERT_EQ(picked.size(), 3u);
    EXPECT_EQ(picked[0].id, 6);
    EXPECT_EQ(picked[2].id, 2);

    // A dictionary condition over all rows returns them in the stored order without an order clause.
    EXPECT_EQ(db.search<Item>().size(), 6u);
}

TEST_F(DatabaseTest, ValuesNeverBecomeSql) {
    Database db(file());
    fill(db, 2);
    const std::string hostile = "x' OR '1'='1'); DROP TABLE item; --";
    EXPECT_EQ(db.count<Item>(platform::Dict{{"name", hostile}}), 0);
    EXPECT_EQ(db.count<Item>(DatabaseWhere("name = ?", {Value(hostile)})), 0);
    Item evil = item(3, hostile);
    ASSERT_TRUE(db.save(evil));
    EXPECT_EQ(db.searchSingle<Item>(platform::Dict{{"id", 3}})->name, hostile);
    EXPECT_EQ(db.count<Item>(), 3);

    // Column names of a dictionary condition must be the model's own.
    EXPECT_TRUE(db.search<Item>(platform::Dict{{"1=1 OR name", "x"}}).empty());
    EXPECT_NE(Database::lastError().find("no column"), std::string::npos);
    EXPECT_FALSE(db.update<Item>(platform::Dict{{"name = 'a', done", 1}}, {}));
    EXPECT_EQ(db.count<Item>("done = 1"), 1);
}

TEST_F(DatabaseTest, MismatchedMarksAndStoredListsFail) {
    Database db(file());
    fill(db, 2);
    EXPECT_TRUE(db.search<Item>(DatabaseWhere("id = ? and done = ?", {Value(1)})).empty());
    EXPECT_TRUE(db.search<Item>(DatabaseWhere("id = ?", {Value(1), Value(2)})).empty());
    EXPECT_TRUE(db.search<Item>(platform::Dict{{"id", platform::Array{1}}}).empty());
    EXPECT_TRUE(db.search<Item>("no_such_column = 1").empty());
    EXPECT_FALSE(Database::lastError().empty());
    // The store still answers afterwards.
    EXPECT_EQ(db.search<Item>(DatabaseWhere("id = ?", {Value(1)})).size(), 1u);
    EXPECT_TRUE(Database::lastError().empty());
}

TEST_F(DatabaseTest, UpdateWhere) {
    Database db(file());
    fill(db, 4);
    ASSERT_TRUE(db.update<Item>(platform::Dict{{"note", "soft"}, {"done", true}}, DatabaseWhere("id >= ?", {3})));
    auto rows = db.search<Item>("done = 1", "id ASC");
    ASSERT_EQ(rows.size(), 3u);  // 2, 3 and 4
    EXPECT_EQ(rows[0].note, std::nullopt);
    EXPECT_EQ(rows[1].note, std::optional<std::string>("soft"));
    EXPECT_EQ(rows[2].note, std::optional<std::string>("soft"));
}

TEST_F(DatabaseTest, DropOneAndAllTables) {
    Database db(file());
    fill(db, 3);
    Entry e;
    e.exerciseId = 1;
    ASSERT_TRUE(db.save(e));

    ASSERT_TRUE(db.dropTable<Item>());
    EXPECT_EQ(db.count<Item>(), 0);  // made again, empty, on next use
    EXPECT_EQ(db.count<Entry>(), 1);
    Item again = item(9, "again");
    EXPECT_TRUE(db.save(again));

    ASSERT_TRUE(db.dropAllTables());
    EXPECT_EQ(db.count<Item>(), 0);
    EXPECT_EQ(db.count<Entry>(), 0);
}

TEST_F(DatabaseTest, SelectsOfTheProgramReadColumnsByType) {
    Database db(file());
    // The tables named are made first: nothing is there yet, and nothing fails.
    const bool none = db.select<Item, Entry>("SELECT i.id FROM item i JOIN entry e ON e.exerciseId = i.id", {},
                                             [](const Database::Row&) { ADD_FAILURE(); });
    EXPECT_TRUE(none);
    fill(db, 4);
    for (int64_t id : {2, 3, 3, 9}) {
        Entry e;
        e.exerciseId = id;
        e.reps = id * 10;
        ASSERT_TRUE(db.save(e));
    }
    struct Read {
        std::string name;
        double weight;
        int64_t reps;
        bool noNote;
    };
    std::vector<Read> rows;
    const bool read = db.select<Item, Entry>(
        "SELECT i.name, i.weight, sum(e.reps), i.note FROM item i JOIN entry e ON e.exerciseId = i.id"
        " WHERE i.id IN ? AND i.weight > ? GROUP BY i.id ORDER BY i.id",
        {platform::Array{1, 2, 3}, 1.0}, [&](const Database::Row& row) {
            rows.push_back({std::string(row.text(0)), row.real(1), row.integer(2), row.isNull(3)});
        });
    ASSERT_TRUE(read);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "item2");
    EXPECT_EQ(rows[0].weight, 5.0);
    EXPECT_EQ(rows[0].reps, 20);
    EXPECT_EQ(rows[1].reps, 60);
    EXPECT_TRUE(rows[1].noNote);

    EXPECT_FALSE(db.select<Item>("SELECT nothing FROM item", {}, [](const Database::Row&) {}));
    EXPECT_FALSE(Database::lastError().empty());
    EXPECT_FALSE(db.select<Item>("SELECT id FROM item WHERE id = ?", {}, [](const Database::Row&) {}));
}

// A stored row holds a value exactly when the value read back from it equals it: numbers by value, an integer
// exactly, texts and bytes as they are, NULL only for a null value.
struct HoldsCase {
    const char* name;
    int column;  // of the stored row: 0 is the row id, then the schema's columns
    Value value;
    bool holds;
};
class DatabaseStoredRow : public DatabaseTest, public ::testing::WithParamInterface<HoldsCase> {};
TEST_P(DatabaseStoredRow, HoldsWhatStoringTheValueGives) {
    Database db(file());
    Item a = item(7, "bench", 2.5);
    a.done = true;
    a.blob = platform::Data::fromString(std::string("\0\1", 2));
    ASSERT_TRUE(db.save(a));
    Item b = item(3, "squat", 40);
    ASSERT_TRUE(db.save(b));
    std::vector<int64_t> ids;
    const bool read = db.eachStoredRow(Item::dbTable().schema(), [&](int64_t rowid, const Database::Row& row) {
        ids.push_back(row.integer(1));
        EXPECT_EQ(rowid, row.integer(0));
        if (row.integer(1) != 7) return;
        EXPECT_EQ(row.holds(GetParam().column, GetParam().value), GetParam().holds);
        EXPECT_EQ(row.value(GetParam().column).isEqual(GetParam().value), GetParam().holds);
    });
    ASSERT_TRUE(read);
    EXPECT_EQ(ids, (std::vector<int64_t>{3, 7})) << "in row-id order (the integer key is the row id)";
}
INSTANTIATE_TEST_SUITE_P(
    Values, DatabaseStoredRow,
    ::testing::Values(HoldsCase{"TheInteger", 1, Value(7), true}, HoldsCase{"TheIntegerAsAReal", 1, Value(7.0), true},
                      HoldsCase{"AnotherInteger", 1, Value(8), false}, HoldsCase{"TheIntegerAsText", 1, Value("7"), false},
                      HoldsCase{"NullForAnInteger", 1, Value(), false}, HoldsCase{"TheText", 2, Value("bench"), true},
                      HoldsCase{"AnotherText", 2, Value("Bench"), false}, HoldsCase{"NullForNull", 3, Value(), true},
                      HoldsCase{"AnEmptyTextForNull", 3, Value(""), false}, HoldsCase{"TheReal", 4, Value(2.5), true},
                      HoldsCase{"ARealCutToAnInteger", 4, Value(2), false}, HoldsCase{"TrueForOne", 5, Value(true), true},
                      HoldsCase{"FalseForOne", 5, Value(false), false},
                      HoldsCase{"TheBytes", 6, Value(platform::Data::fromString(std::string("\0\1", 2))), true},
                      HoldsCase{"OtherBytes", 6, Value(platform::Data::fromString(std::string("\0\2", 2))), false},
                      HoldsCase{"TextForBytes", 6, Value(std::string("\0\1", 2)), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DatabaseTest, TriggersAreMadeWithTheirTableAndAfterEveryDrop) {
    Database db(file());
    auto tag = [&](int64_t id, const char* name) {
        Tagged t{id, name};
        ASSERT_TRUE(db.save(t));
    };
    auto tally = [&](const char* name) {
        auto found = db.searchSingle<Tally>(platform::Dict{{"name", name}});
        return found ? found->count : 0;
    };
    tag(1, "a");
    tag(2, "a");
    tag(3, "b");
    EXPECT_EQ(tally("a"), 2);
    EXPECT_EQ(tally("b"), 1);
    // The table the trigger writes to is made again before the next write of the table it is on.
    ASSERT_TRUE(db.dropTable<Tally>());
    tag(4, "a");
    EXPECT_EQ(tally("a"), 1);
    // Dropping the table drops its trigger; it comes back with the table.
    ASSERT_TRUE(db.dropTable<Tagged>());
    tag(5, "a");
    EXPECT_EQ(tally("a"), 2);
    // Another connection to the file, opened later, keeps the tally too.
    Database other(file());
    Tagged t{6, "a"};
    ASSERT_TRUE(other.save(t));
    EXPECT_EQ(tally("a"), 3);
}

TEST_F(DatabaseTest, RowidModels) {
    Database db(file());
    Entry a, b;
    a.exerciseId = 10;
    b.exerciseId = 11;
    ASSERT_TRUE(db.save(a));
    ASSERT_TRUE(db.save(b));
    EXPECT_EQ(a.rowid, 1);
    EXPECT_EQ(b.rowid, 2);

    auto read = db.searchSingle<Entry>("rowid = 2");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->rowid, 2);
    read->reps = 8;
    ASSERT_TRUE(db.save(*read));  // replaces its own row
    EXPECT_EQ(db.count<Entry>(), 2);
    EXPECT_EQ(db.searchSingle<Entry>(platform::Dict{{"exerciseId", 11}})->reps, 8);

    Entry fixed;
    fixed.rowid = 1;
    fixed.exerciseId = 99;
    ASSERT_TRUE(db.save(fixed));  // a row id set before saving replaces that row
    EXPECT_EQ(db.searchSingle<Entry>("rowid = 1")->exerciseId, 99);

    ASSERT_TRUE(db.remove(*read));
    EXPECT_EQ(db.count<Entry>(), 1);
}

TEST_F(DatabaseTest, ReopenedWithAnAddedColumn) {
    {
        Database db(file());
        ThingV1 t{"a", 3};
        ASSERT_TRUE(db.save(t));
    }
    Database db(file());
    auto old = db.searchSingle<ThingV2>(platform::Dict{{"pk", "a"}});
    ASSERT_TRUE(old);
    EXPECT_EQ(old->count, 3);
    EXPECT_EQ(old->longBak1, 7);  // the model's default: the row has no value yet
    EXPECT_EQ(old->stringBak1, std::nullopt);

    ThingV2 t{"b", 4, 5, "spare"};
    ASSERT_TRUE(db.save(t));
    auto read = db.searchSingle<ThingV2>(platform::Dict{{"pk", "b"}});
    EXPECT_EQ(read->longBak1, 5);
    EXPECT_EQ(read->stringBak1, std::optional<std::string>("spare"));
    // The older description still reads the table.
    EXPECT_EQ(db.count<ThingV1>(), 2);
}

TEST_F(DatabaseTest, TransactionsCommitRollBackAndNest) {
    Database db(file());
    EXPECT_TRUE(db.transaction([&] {
        Item a = item(1, "a");
        return db.save(a);
    }));
    EXPECT_FALSE(db.transaction([&] {
        Item b = item(2, "b");
        db.save(b);
        return false;
    }));
    EXPECT_THROW(db.transaction([&]() -> bool {
        Item c = item(3, "c");
        db.save(c);
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    EXPECT_EQ(db.count<Item>(), 1);

    // An inner part that fails is undone alone.
    EXPECT_TRUE(db.transaction([&] {
        Item d = item(4, "d");
        db.save(d);
        EXPECT_FALSE(db.transaction([&] {
            Item e = item(5, "e");
            db.save(e);
            return false;
        }));
        return true;
    }));
    std::vector<int64_t> ids;
    for (const auto& i : db.search<Item>({}, "id ASC")) ids.push_back(i.id);
    EXPECT_EQ(ids, (std::vector<int64_t>{1, 4}));

    // A table first made inside a rolled-back transaction is made again on next use.
    EXPECT_FALSE(db.transaction([&] {
        Entry e;
        db.save(e);
        return false;
    }));
    Entry e;
    EXPECT_TRUE(db.save(e));
    EXPECT_EQ(db.count<Entry>(), 1);
}

// The disk fills up inside a transaction: the page cache spills, the write fails, and SQLite rolls the whole
// transaction back by itself. What the body writes after that must not be committed row by row.
class DatabaseOnAFullDisk : public DatabaseTest, public ::testing::WithParamInterface<bool> {
protected:
    // Saves 256 KiB rows until the disk's refusal makes one fail (the cache holds 32 MiB before it spills).
    bool fillUntilFull(Database& db) {
        disk.full(true);
        for (int i = 0; i < 400; ++i) {
            Item big = item(100 + i, "big");
            big.blob.bytes.assign(256 * 1024, static_cast<uint8_t>(i));
            if (!db.save(big)) {
                disk.full(false);
                return true;
            }
        }
        disk.full(false);
        return false;
    }
    testsupport::FaultyDisk disk;
};

TEST_P(DatabaseOnAFullDisk, WritesAfterSQLitesOwnRollbackAreRefusedAndNothingIsLeft) {
    bool nested = GetParam();
    Database db(file());
    Item kept = item(1, "kept");
    ASSERT_TRUE(db.save(kept));

    std::string errorInside;
    bool refusedAfter = false;
    auto body = [&] {
        Item a = item(2, "workout A");
        EXPECT_TRUE(db.save(a));
        EXPECT_TRUE(fillUntilFull(db));
        errorInside = Database::lastError();
        Item b = item(3, "workout B");  // the disk has room again
        refusedAfter = !db.save(b);
        return true;
    };
    bool committed = db.transaction([&] {
        if (!nested) return body();
        Item outer = item(4, "outer");
        db.save(outer);
        EXPECT_FALSE(db.transaction(body));
        EXPECT_FALSE(Database::lastError().empty());
        Item later = item(5, "after the inner part");
        EXPECT_FALSE(db.save(later));
        return true;
    });

    EXPECT_FALSE(committed);
    EXPECT_GT(disk.refusedWrites(), 0);
    EXPECT_TRUE(refusedAfter);
    EXPECT_NE(errorInside.find("full"), std::string::npos) << errorInside;
    // The error told is the one that ended the transaction, not a failed ROLLBACK's.
    EXPECT_EQ(Database::lastError(), errorInside);
    std::vector<int64_t> ids;
    for (const auto& i : db.searchColumns<Item>({"id"}, {}, "id ASC")) ids.push_back(i.id);
    EXPECT_EQ(ids, std::vector<int64_t>{1});

    // The connection works again for the next transaction.
    EXPECT_TRUE(db.transaction([&] {
        Item c = item(6, "c");
        return db.save(c);
    }));
    EXPECT_EQ(db.count<Item>(), 2);
}

INSTANTIATE_TEST_SUITE_P(Levels, DatabaseOnAFullDisk, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Savepoint" : "Transaction"; });

TEST_F(DatabaseTest, OtherThreadsCannotWriteIntoATransaction) {
    Database db(file());
    db.count<Item>();
    constexpr int kRows = 200;
    std::atomic<bool> started{false};
    std::thread writer;
    bool committed = db.transaction([&] {
        writer = std::thread([&] {
            started = true;
            for (int i = 0; i < kRows; ++i) {
                Item it = item(1000 + i, "other");
                db.save(it);
            }
        });
        while (!started) std::this_thread::yield();
        for (int i = 0; i < kRows; ++i) {
            Item it = item(i + 1, "mine");
            db.save(it);
        }
        return false;  // undo only this transaction's rows
    });
    writer.join();
    EXPECT_FALSE(committed);
    EXPECT_EQ(db.count<Item>(platform::Dict{{"name", "other"}}), kRows);
    EXPECT_EQ(db.count<Item>(platform::Dict{{"name", "mine"}}), 0);
}

TEST_F(DatabaseTest, ConcurrentReadersAndWriters) {
    Database db(file());
    std::vector<std::thread> threads;
    std::atomic<int> badReads{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                Item it = item(t * 1000 + i, "t" + std::to_string(t));
                if (!db.save(it)) ++badReads;
                if (db.count<Item>(platform::Dict{{"name", "t" + std::to_string(t)}}) != i + 1) ++badReads;
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(badReads, 0);
    EXPECT_EQ(db.count<Item>(), 200);
}

TEST_F(DatabaseTest, UnopenableFileAnswersNothing) {
    std::filesystem::create_directories(box.path() / "db" / "vesk.db");  // a folder where the file should be
    Database db(file());
    Item a = item(1, "a");
    EXPECT_FALSE(db.save(a));
    EXPECT_TRUE(db.search<Item>().empty());
    EXPECT_EQ(db.count<Item>(), 0);
    EXPECT_FALSE(db.transaction([] { return true; }));
    EXPECT_FALSE(Database::lastError().empty());
}

}  // namespace
