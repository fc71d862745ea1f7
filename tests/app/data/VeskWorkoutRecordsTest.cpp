/*
 * Checks the records of finished workouts: the workout row, its exercise rows, their set rows, and
 * the recent weight and reps pairs. Exercise rows link to a workout by its timeStamp, and set rows
 * carry both that timeStamp and the key of their exercise. The first tests look at JSON keys,
 * copies, rounding and equality in memory; those on VeskWorkoutRecordsStore write rows through
 * saveToDB or saveNewWorkoutRecord and read them back through the shared database helper. The
 * timeStamp also identifies a workout row, so a new workout has to be saved before its links are
 * filled in.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <regex>
#include <set>

#include "app/data/VeskDataManager.h"
#include "app/data/VeskDefaultWeight.h"
#include "app/data/VeskExerciseRecordModel.h"
#include "app/data/VeskExerciseSetRecordModel.h"
#include "app/data/VeskRecentActionSetDataModel.h"
#include "app/data/VeskWorkoutRecordModel.h"
#include "platform/foundation/ObjectMapper.h"
#include "tests/app/data/VeskDataFixture.h"

namespace {

constexpr double kLbPerKg = VeskDefaultWeight::kPoundsPerKilogram;

// The times fit together: the start lies 3,700,000 ms before the end, and less the 100,000 ms away
// that leaves the duration of 3,600,000 ms. Tests that need another title, day or template change
// it afterwards.
VeskWorkoutRecordModel workout(int64_t timeStamp) {
    VeskWorkoutRecordModel r;
    r.timeStamp = timeStamp;
    r.title = "Push day";
    r.duration = 3'600'000;
    r.templateId = 101;
    r.startTime = timeStamp - 3'700'000;
    r.awayTime = 100'000;
    r.updateTime = timeStamp;
    r.longBak3 = 7;
    r.stringBak4 = "spare";
    r.totalSIWeight = 1234.5;
    r.totalBSWeight = 2721.6;
    return r;
}

// Gives the record a new key at once, so that several records can be saved side by side; the links
// to an exercise and a workout are left for the caller to fill.
VeskExerciseSetRecordModel setRecord(double weight, double originWeight, int64_t reps = 5) {
    VeskExerciseSetRecordModel s;
    s.pk = veskNewRecordKey();
    s.weight = weight;
    s.originWeight = originWeight;
    s.reps = reps;
    return s;
}

// The cached volumes exist only in the object and its database row, so whoever reads the JSON form
// has to work them out again. Numbers are written even when they were never set, as with day and
// longBak2, while absent texts leave no key.
TEST(VeskWorkoutRecordModel, JsonFormLeavesTheCachedVolumesOut) {
    platform::Dict json = platform::ObjectMapper::toDict(workout(1700000000123));
    EXPECT_FALSE(json.contains("totalSIWeight"));
    EXPECT_FALSE(json.contains("totalBSWeight"));
    EXPECT_FALSE(json.contains("longBak1"));    // not a spare column of this table
    EXPECT_FALSE(json.contains("stringBak1"));  // absent texts are left out
    EXPECT_EQ(json.get("stringBak4").stringValue(), "spare");
    for (const char* key : {"timeStamp", "title", "duration", "templateId", "isDeleted", "startTime", "awayTime",
                            "updateTime", "day", "longBak2", "longBak3", "longBak4", "longBak5"}) {
        EXPECT_TRUE(json.contains(key)) << key;
    }

    // Numbers may arrive as texts.
    auto read = platform::ObjectMapper::fromDict<VeskWorkoutRecordModel>(
        platform::Dict{{"timeStamp", "1700000000123"}, {"duration", "60000"}, {"isDeleted", "0"}, {"title", 5}});
    EXPECT_EQ(read.timeStamp, 1700000000123);
    EXPECT_EQ(read.duration, 60000);
    EXPECT_EQ(read.title, std::optional<std::string>("5"));
}

TEST(VeskWorkoutRecordModel, CopyLeavesTheCachedVolumesOut) {
    VeskWorkoutRecordModel r = workout(1700000000123);
    r.day = 3;
    VeskWorkoutRecordModel c = r.copy();
    EXPECT_FALSE(platform::same(c, r));
    // The volumes need checks of their own, since the dictionaries compared next do not contain
    // them and would be equal either way.
    EXPECT_EQ(c.totalSIWeight, 0);
    EXPECT_EQ(c.totalBSWeight, 0);
    EXPECT_EQ(platform::ObjectMapper::toDict(c), platform::ObjectMapper::toDict(r));
    EXPECT_EQ(c.day, 3);
}

// The JSON keys differ from the member names: orderIndex is written as "index" and memoContenrStr
// as "memo". Reading has to use the same pair of keys, or the order and the memo would be lost
// without an error.
TEST(VeskExerciseRecordModel, JsonKeysForOrderAndMemo) {
    VeskExerciseRecordModel e;
    e.pk = "pk-1";
    e.orderIndex = 2;
    e.memoContenrStr = "felt strong";
    platform::Dict json = platform::ObjectMapper::toDict(e);
    EXPECT_EQ(json.get("index").integerValue(), 2);
    EXPECT_EQ(json.get("memo").stringValue(), "felt strong");
    EXPECT_FALSE(json.contains("orderIndex"));
    EXPECT_FALSE(json.contains("memoContenrStr"));
    EXPECT_FALSE(json.contains("stringBak1"));
    EXPECT_TRUE(json.contains("longBak1"));
    auto back = platform::ObjectMapper::fromDict<VeskExerciseRecordModel>(json);
    EXPECT_EQ(back.orderIndex, 2);
    EXPECT_EQ(back.memoContenrStr, e.memoContenrStr);
}

// One row of the table below: a recorded weight, the starting weight it is held against, and
// whether it still counts as the untouched default. The name becomes part of the test's name, so
// it may hold only letters, digits and underscores.
struct RecordedWeightCase {
    const char* name;
    double weight, originWeight;
    bool isDefault;
};

class VeskExerciseSetRecordDefaultWeight : public ::testing::TestWithParam<RecordedWeightCase> {};

TEST_P(VeskExerciseSetRecordDefaultWeight, EitherUnitsRounding) {
    const auto& c = GetParam();
    EXPECT_EQ(setRecord(c.weight, c.originWeight).isDefaultWeight(), c.isDefault);
}

INSTANTIATE_TEST_SUITE_P(Cases, VeskExerciseSetRecordDefaultWeight,
                         ::testing::Values(RecordedWeightCase{"PoundUser", 100, 100, true},
                                           RecordedWeightCase{"KilogramUser", 45 * kLbPerKg, 100, true},
                                           RecordedWeightCase{"PoundRoundingOfAFraction", 101, 100.6, true},
                                           RecordedWeightCase{"Edited", 102, 100, false},
                                           RecordedWeightCase{"NoStartingWeight", 0, 0, false},
                                           RecordedWeightCase{"UnroundedStartingWeight", 100.6, 100.6, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VeskExerciseSetRecordModel, RoundingOfTheUsersUnit) {
    // The result is in pounds in either unit: 100 lb are about 45.36 kg, which rounds to 45 kg and
    // is turned back into pounds.
    EXPECT_DOUBLE_EQ(VeskDefaultWeight::rounded(100, VeskDefaultWeight::kKilograms), 45 * kLbPerKg);
    EXPECT_EQ(VeskDefaultWeight::rounded(100.5, VeskDefaultWeight::kPounds), 101);
    // Halves round away from zero, so -100.5 becomes -101 and not -100.
    EXPECT_EQ(VeskDefaultWeight::rounded(-100.5, VeskDefaultWeight::kPounds), -101);
}

// The two records differ in their key alone and have to be equal with the same hash. Weights are
// compared as exact numbers here, unlike the sets of a plan, so a difference of 0.000001 is enough
// to tell them apart.
TEST(VeskExerciseSetRecordModel, EqualityAndHashIgnoreTheKey) {
    auto a = setRecord(100, 100, 5);
    auto b = setRecord(100, 100, 5);
    ASSERT_NE(a.pk, b.pk);
    EXPECT_TRUE(a.isEqual(b));
    EXPECT_EQ(a.hash(), b.hash());
    b.weight = 100.000001;  // exactly, not as texts
    EXPECT_FALSE(a.isEqual(b));
    b.weight = 100;
    b.reps = 6;
    EXPECT_FALSE(a.isEqual(b));
}

// 135 and 135.000001 agree to five decimals and match, while 135.0001 does not. The timeStamp
// takes no part, so a pair that is used again can be recognised whatever its time.
TEST(VeskRecentActionSetDataModel, EqualToOtherByFiveDecimals) {
    VeskRecentActionSetDataModel a;
    a.exerciseId = 10015;
    a.weight = 135;
    a.reps = 8;
    VeskRecentActionSetDataModel b = a;
    b.weight = 135.000001;
    b.timeStamp = 99;
    EXPECT_TRUE(a.isEqualToOther(b));
    b.weight = 135.0001;
    EXPECT_FALSE(a.isEqualToOther(b));
    b.weight = 135;
    b.exerciseId = 10016;
    EXPECT_FALSE(a.isEqualToOther(b));
}

TEST(VeskRecordKeys, AreNewLowerCaseUuids) {
    std::set<std::string> keys;
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    for (int i = 0; i < 20; ++i) {
        std::string key = veskNewRecordKey();
        EXPECT_TRUE(std::regex_match(key, form)) << key;
        // The set drops repeated keys, so the size of 20 below holds only if all the keys differ.
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 20u);
}

class VeskWorkoutRecordsStore : public VeskDataFixture {
protected:
    platform::Database& db() { return VeskDataManager::sharedInstance().globalHelper(); }

    // The index names of a table, read from the database file itself.
    std::set<std::string> indexesOf(const std::string& table) {
        // Collects the CREATE INDEX statements, so a caller can count them or look for a column in
        // their text.
        std::set<std::string> names;
        sqlite3* handle = nullptr;
        // Opens a second connection to the same file, read-only, so that the check cannot change
        // what the app's own connection has stored.
        if (sqlite3_open_v2(db().path().c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            // SQLite usually hands out a handle even when opening fails, and it has to be closed
            // all the same; closing a null handle does nothing.
            sqlite3_close(handle);
            ADD_FAILURE() << "cannot open " << db().path();
            return names;
        }
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(handle, "SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ?", -1,
                           &statement, nullptr);
        sqlite3_bind_text(statement, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // Indexes that SQLite makes itself for primary keys and unique columns have no SQL
            // text, so the column is null and they are passed over. The text is copied into the
            // set here because the next step makes the pointer invalid.
            if (auto text = sqlite3_column_text(statement, 0)) names.insert(reinterpret_cast<const char*>(text));
        }
        // The statement has to be finalized first, since sqlite3_close refuses to close a
        // connection that still has one open.
        sqlite3_finalize(statement);
        sqlite3_close(handle);
        return names;
    }
};

TEST_F(VeskWorkoutRecordsStore, RowsKeepTheCachedVolumes) {
    VeskWorkoutRecordModel r = workout(1700000000123);
    ASSERT_TRUE(r.saveToDB());
    auto read = db().searchSingle<VeskWorkoutRecordModel>(platform::Dict{{"timeStamp", r.timeStamp}});
    ASSERT_TRUE(read);
    // Checked apart from the dictionaries, which leave both volumes out.
    EXPECT_EQ(read->totalSIWeight, 1234.5);
    EXPECT_EQ(read->totalBSWeight, 2721.6);
    EXPECT_EQ(platform::ObjectMapper::toDict(*read), platform::ObjectMapper::toDict(r));
    EXPECT_TRUE(read->deleteToDB());
    EXPECT_EQ(db().count<VeskWorkoutRecordModel>(), 0);
}

// A workout with two exercises of which one was done in three sets: the rows find each other by their links.
TEST_F(VeskWorkoutRecordsStore, RecordLinks) {
    VeskWorkoutRecordModel w = workout(1700000000123);
    // Saving may move the timeStamp of a new workout to a free one, so the links below take
    // w.timeStamp only after this call.
    ASSERT_TRUE(VeskDataManager::saveNewWorkoutRecord(w));
    std::vector<std::string> exercisePks;
    for (int64_t order : {0, 1}) {
        VeskExerciseRecordModel e;
        e.pk = veskNewRecordKey();
        e.exerciseId = 10015 + order;
        e.workoutTimeStamp = w.timeStamp;
        e.orderIndex = order;
        e.updateTime = w.timeStamp;
        e.memoContenrStr = order == 0 ? std::optional<std::string>("memo") : std::nullopt;
        ASSERT_TRUE(e.saveToDB());
        exercisePks.push_back(e.pk);
    }
    for (int i = 0; i < 3; ++i) {
        auto s = setRecord(100 + i, 100, 5);
        s.exercisePk = exercisePks[0];
        s.workoutTimeStamp = w.timeStamp;
        s.rpe = i == 0 ? std::optional<std::string>("8") : std::nullopt;
        ASSERT_TRUE(s.saveToDB());
    }
    // A set of the second exercise in the same workout: the search by exercise has to leave it out
    // and find 3, while the count by workout includes it and gives 4.
    auto other = setRecord(50, 0);
    other.exercisePk = exercisePks[1];
    other.workoutTimeStamp = w.timeStamp;
    ASSERT_TRUE(other.saveToDB());

    auto exercises = db().search<VeskExerciseRecordModel>(
        platform::DatabaseWhere("workoutTimeStamp = ? and isDeleted = 0", {w.timeStamp}), "orderIndex asc");
    ASSERT_EQ(exercises.size(), 2u);
    EXPECT_EQ(exercises[0].exerciseId, 10015);
    EXPECT_EQ(exercises[0].memoContenrStr, std::optional<std::string>("memo"));
    EXPECT_FALSE(exercises[1].memoContenrStr.has_value());
    auto sets = db().search<VeskExerciseSetRecordModel>(platform::Dict{{"exercisePk", exercises[0].pk}});
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[0].rpe, std::optional<std::string>("8"));
    EXPECT_FALSE(sets[1].rpe.has_value());
    EXPECT_EQ(sets[2].weight, 102);
    EXPECT_EQ(db().count<VeskExerciseSetRecordModel>(platform::Dict{{"workoutTimeStamp", w.timeStamp}}), 4);

    // Besides the keys: the start, the start of the not-deleted ones (covering the key), the workout and the
    // exercise of the records and the workout of the not-deleted ones.
    EXPECT_EQ(indexesOf("workout_record").size(), 2u);
    EXPECT_EQ(indexesOf("exercise_record").size(), 3u);
    EXPECT_EQ(indexesOf("set_record").size(), 2u);
    auto setIndexes = indexesOf("set_record");
    // Looks for the quoted column name, which shows that finding the sets of an exercise has an
    // index to use.
    EXPECT_TRUE(std::any_of(setIndexes.begin(), setIndexes.end(),
                            [](const std::string& sql) { return sql.find("\"exercisePk\"") != std::string::npos; }));
}

// saveNewWorkoutRecord moves a taken timeStamp up by one until it is free, and writes the new
// value into the record passed in. The second workout finds end and end + 1 taken and gets end +
// 2; the third then gets end + 3. Without this a later workout would replace an earlier one.
TEST_F(VeskWorkoutRecordsStore, TwoWorkoutsFinishedAtTheSameTimeAreBothKept) {
    const int64_t end = 1700000000123;
    // Saved directly with saveToDB so that it sits on exactly end + 1, in the way of the second
    // workout.
    VeskWorkoutRecordModel deleted = workout(end + 1);
    deleted.isDeleted = true;
    ASSERT_TRUE(deleted.saveToDB());

    VeskWorkoutRecordModel first = workout(end);
    first.title = "First";
    VeskWorkoutRecordModel second = workout(end);
    second.title = "Second";
    VeskWorkoutRecordModel third = workout(end);
    third.title = "Third";
    ASSERT_TRUE(VeskDataManager::saveNewWorkoutRecord(first));
    ASSERT_TRUE(VeskDataManager::saveNewWorkoutRecord(second));
    ASSERT_TRUE(VeskDataManager::saveNewWorkoutRecord(third));
    EXPECT_EQ(first.timeStamp, end);
    EXPECT_EQ(second.timeStamp, end + 2);  // end + 1 belongs to a deleted record, which is kept too
    EXPECT_EQ(third.timeStamp, end + 3);

    // The empty condition brings back deleted rows too, so the marked one shows up in second
    // place.
    auto rows = db().search<VeskWorkoutRecordModel>({}, "timeStamp asc");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].title, std::optional<std::string>("First"));
    EXPECT_TRUE(rows[1].isDeleted);
    EXPECT_EQ(rows[2].title, std::optional<std::string>("Second"));
    EXPECT_EQ(rows[3].title, std::optional<std::string>("Third"));

    // Saving the same record again (its totals) replaces its own row only.
    second.totalBSWeight = 999;
    ASSERT_TRUE(second.saveToDB());
    EXPECT_EQ(db().count<VeskWorkoutRecordModel>(), 4);
}

// For a built-in plan the name is looked up by templateId at each call, and the stored title
// "Chest" does not hold back the German "Brust". A custom plan shows its stored title in any
// language, and an empty text if it has none.
TEST_F(VeskWorkoutRecordsStore, ShowNameFollowsTheAppLanguageForBuiltInPlans) {
    writeStrings("en", {{"vesk_chest_workout", "Chest"}});
    writeStrings("de", {{"vesk_chest_workout", "Brust"}});
    VeskWorkoutRecordModel builtIn = workout(1);
    builtIn.templateId = 102;
    builtIn.title = "Chest";
    VeskWorkoutRecordModel custom = workout(2);
    custom.templateId = 1700000000000;
    custom.title = "Legs";
    setAppLanguage("en");
    EXPECT_EQ(builtIn.showName(), "Chest");
    setAppLanguage("de");
    EXPECT_EQ(builtIn.showName(), "Brust");
    EXPECT_EQ(custom.showName(), "Legs");
    custom.title.reset();
    EXPECT_EQ(custom.showName(), "");
}

TEST_F(VeskWorkoutRecordsStore, RecentPairsAreUpdatedInPlaceByRowId) {
    VeskRecentActionSetDataModel pair;
    pair.exerciseId = 10015;
    pair.weight = 135;
    pair.reps = 8;
    pair.timeStamp = 1;
    ASSERT_TRUE(pair.saveToDB());
    EXPECT_GT(pair.rowid, 0);
    VeskRecentActionSetDataModel other = pair;
    // A rowid of 0 marks a pair as not yet stored, so saving adds a row. The copied rowid has to
    // be cleared, or this save would go to the row of the first pair.
    other.rowid = 0;
    other.reps = 10;
    ASSERT_TRUE(other.saveToDB());

    auto read = db().searchSingle<VeskRecentActionSetDataModel>(
        platform::DatabaseWhere("exerciseId = ? and reps = ?", {int64_t{10015}, int64_t{8}}));
    ASSERT_TRUE(read);
    // The pair read back carries its rowid, so saving changes the time in that row: the count
    // stays 2 and one row has the time 2.
    read->timeStamp = 2;
    ASSERT_TRUE(read->saveToDB());
    EXPECT_EQ(db().count<VeskRecentActionSetDataModel>(), 2);
    EXPECT_EQ(db().count<VeskRecentActionSetDataModel>(platform::Dict{{"timeStamp", 2}}), 1);
    EXPECT_TRUE(read->deleteToDB());
    EXPECT_EQ(db().count<VeskRecentActionSetDataModel>(), 1);
    EXPECT_EQ(indexesOf("recent_action_set_data").size(), 1u);
}

}  // namespace
