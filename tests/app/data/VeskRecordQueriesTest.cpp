/*
 * Checks the queries over logged training against a SQLite store: one-repetition maxima, volumes,
 * bests, days, weeks, body part shares and the totals kept beside the records. The base fixture
 * writes a catalogue and a profile and sets the clock; one child adds a hand-made history with
 * known numbers, another a generated one checked against the same rules walked record by record.
 * The last part keeps all totals, changes the store in one way per case and expects the answers to
 * match the sets before and after a rebuild. Weights are stored in pounds and shown in the
 * profile's unit.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Tool/VeskDate.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskExerciseRecordTotalModel.h"
#include "app/data/VeskUserDataModel.h"
#include "platform/foundation/Clock.h"
#include "tests/app/data/VeskDataFixture.h"
#include "tests/support/DateEnvironment.h"


namespace {

using DM = VeskDataManager;
using platform::Date;
using testsupport::wallTime;

constexpr int64_t kCETOffset = 3600;
constexpr int64_t kBenchPress = 30001;  // weight and repetitions, chest
constexpr int64_t kBurpee = 30002;      // repetitions only, full body and chest
constexpr int64_t kPlank = 30003;       // weight and time, abs
constexpr int64_t kBackSquat = 30004;   // weight and repetitions, legs
// Pounds in a kilogram. Stored weights are pounds, so a test that wants 22.68 kg shown stores
// 22.68 * kFactor, about 50.
constexpr double kFactor = 2.20462262185;

int64_t millisOf(Date d) { return static_cast<int64_t>(d.secondsSince1970) * 1000; }

// The unit and the main list tell how an exercise is measured: "s" makes its reps count as
// seconds, and an empty main list goes with repetitions only, as for the burpee. The type tag 5 is
// the one for which SetUp() writes a ratio.
platform::Dict exerciseEntry(int64_t id, const std::string& unit, platform::Array main, platform::Array parts) {
    return platform::Dict{
        {"id", id},
        {"name", "Exercise " + std::to_string(id)},
        {"unit", unit},
        {"mainqicai", std::move(main)},
        {"customfields", platform::Dict{{"type_tag", "5"}, {"work_part", std::move(parts)}}}};
}

// One set as a test writes it, in the order weight, reps, originWeight, deleted, so {100, 5, 100}
// is five repetitions at a default weight. The weight is in pounds, and for a timed exercise reps
// holds seconds. An originWeight of 0 means that the weight is not a default one.
struct Set {
    double weight;
    int64_t reps;
    double originWeight = 0;
    bool deleted = false;
};
struct Exercise {
    int64_t id;
    std::vector<Set> sets;
};

// A catalogue of four exercises and the user's profile (goal 0: 3.75 s per repetition), in Berlin.
class VeskRecordQueriesTest : public VeskDataFixture {
protected:
    // Unit 0 shows pounds and 1 kilograms, so unless a test says otherwise weights are shown as
    // stored. The clock is set to noon on Wednesday 13 March, which fixes what today and this week
    // mean for the queries.
    void SetUp() override {
        writePackage({{"en",
                       {exerciseEntry(kBenchPress, "", {"24"}, {4}), exerciseEntry(kBurpee, "", {}, {8, 4}),
                        exerciseEntry(kPlank, "s", {"24"}, {5}), exerciseEntry(kBackSquat, "", {"24"}, {7})}}});
        writeEquipments({platform::Dict{{"itemid", 24}, {"itemvalue", "barbell"}, {"itemtype", 1}}});
        // Only benchmark type 0 and action type 5 get a ratio, so looking up type 9 or tag 99
        // later finds nothing and gives 0.
        writeRatios({platform::Dict{{"benchmarkType", 0}, {"maleRMRatio", 1.0}, {"femaleRMRatio", 1.0}}},
                    {platform::Dict{{"actionTypeTag", 5}, {"maleRatio", 0.8}, {"femaleRatio", 0.7}}});
        setAppLanguage("en");
        writeEmptyProfile();
        DM::updateUserGender(1);
        DM::setUserSelectGoal(0);
        DM::setUserWeightUnit(0);
        clock_->setWallMs(millisOf(wallTime(2024, 3, 13, 12, 0, 0, kCETOffset)));
        platform::Clock::install(clock_);
    }
    // The clock is installed for more than this fixture, so it has to be taken out again for the
    // tests that follow.
    void TearDown() override { platform::Clock::install(nullptr); }

    // A finished workout that started at start and lasted an hour, its exercises in order.
    VeskWorkoutRecordModel addWorkout(Date start, const std::vector<Exercise>& exercises, bool superset = false) {
        // The time stamp, an hour after the start, is the key that ties exercise records and sets
        // to their workout, so no two workouts of a test may start at the same moment.
        VeskWorkoutRecordModel workout;
        workout.startTime = millisOf(start);
        workout.timeStamp = workout.startTime + 3'600'000;
        workout.duration = 3'599'999;
        EXPECT_TRUE(DM::saveNewWorkoutRecord(workout));
        int64_t index = 0;
        for (const auto& exercise : exercises) {
            VeskExerciseRecordModel record;
            record.pk = "e" + std::to_string(workout.timeStamp) + "-" + std::to_string(index);
            record.exerciseId = exercise.id;
            record.workoutTimeStamp = workout.timeStamp;
            record.orderIndex = index;
            record.inSuperset = superset;
            record.isSupersetHead = superset && index == 0;
            EXPECT_TRUE(record.saveToDB());
            int64_t n = 0;
            for (const auto& s : exercise.sets) {
                VeskExerciseSetRecordModel set;
                set.pk = record.pk + "-s" + std::to_string(n++);
                set.weight = s.weight;
                set.reps = s.reps;
                set.originWeight = s.originWeight;
                // A deleted set is still written, only flagged, so the queries have to leave it
                // out themselves.
                set.isDeleted = s.deleted;
                set.exercisePk = record.pk;
                set.workoutTimeStamp = workout.timeStamp;
                EXPECT_TRUE(set.saveToDB());
            }
            ++index;
        }
        return workout;
    }

    static std::vector<int64_t> starts(const DM::WorkoutRecords& records) {
        std::vector<int64_t> out;
        for (const auto& r : records) out.push_back(r.startTime);
        return out;
    }

    testsupport::ScopedDateEnvironment environment_{"Europe/Berlin"};
    std::shared_ptr<platform::ManualClock> clock_ = std::make_shared<platform::ManualClock>();
};

// ---- One set

struct OneSetCase {
    const char* name;
    int64_t weightUnit;
    int64_t exercise;
    Set set;
    // Expected in the unit of weightUnit. The rule is weight × (1 + reps / 30), except that one
    // repetition gives the weight itself: 100 pounds by 5 is 116.67, and the same set in
    // kilograms, 45.359 by 5, is 52.92.
    double oneRepMax;
};

// The parameter comes by WithParamInterface, as the fixture already is a Test and TestWithParam
// would bring in a second Test base.
class VeskSetOneRepMaxTest : public VeskRecordQueriesTest, public ::testing::WithParamInterface<OneSetCase> {};

TEST_P(VeskSetOneRepMaxTest, InTheShownUnit) {
    const OneSetCase& c = GetParam();
    DM::setUserWeightUnit(c.weightUnit);
    VeskExerciseSetRecordModel set;
    set.weight = c.set.weight;
    set.reps = c.set.reps;
    set.originWeight = c.set.originWeight;
    EXPECT_NEAR(DM::getRMWithSetRecord(set, c.exercise), c.oneRepMax, 0.005);
}

// Unlike a volume, the maximum in kilograms does not start from one decimal: 45.4 would give
// 52.97, outside the tolerance. RepsOnly and NotInCatalogue give 0 although their sets hold a
// weight.
INSTANTIATE_TEST_SUITE_P(
    Sets, VeskSetOneRepMaxTest,
    ::testing::Values(OneSetCase{"Kilograms", 1, kBenchPress, {100, 5}, 52.92},
                      // A default weight is shown rounded to whole kilograms: 45.
                      OneSetCase{"KilogramsDefault", 1, kBenchPress, {100, 5, 100}, 52.5},
                      OneSetCase{"Pounds", 0, kBenchPress, {100, 5}, 116.67}, OneSetCase{"OneRep", 0, kBenchPress, {100, 1}, 100},
                      // 60 s at 3.75 s per repetition count as 16 repetitions.
                      OneSetCase{"Timed", 0, kPlank, {45, 60}, 69}, OneSetCase{"RepsOnly", 0, kBurpee, {20, 10}, 0},
                      OneSetCase{"NotInCatalogue", 0, 99999, {100, 5}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Unit 1 shows the stored 50 pounds as 22.68 kg, rounded to 22.7, so ten repetitions make 227 and
// not 226.8; the deleted set adds nothing. The plank's 60 s count as 16 repetitions at 10 kg, 160
// in all, the burpees have no weight, and the workout adds up to 387.
TEST_F(VeskRecordQueriesTest, VolumeTakesTheShownWeightToOneDecimal) {
    DM::setUserWeightUnit(1);
    auto workout = addWorkout(wallTime(2024, 3, 12, 18, 0, 0, kCETOffset),
                              {{kBenchPress, {{22.68 * kFactor, 10}, {22.68 * kFactor, 10, 0, true}}},
                               {kPlank, {{10 * kFactor, 60}}},
                               {kBurpee, {{0, 20}}}});
    auto records = DM::getExerciseRecordsInWorkoutRecord(workout);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_NEAR(DM::getTotalWeightWithExerciseRecord(records[0]), 227, 1e-4);
    EXPECT_NEAR(DM::getTotalWeightWithExerciseRecord(records[1]), 160, 1e-4);
    EXPECT_EQ(DM::getTotalWeightWithExerciseRecord(records[2]), 0);
    EXPECT_NEAR(DM::getTotalWeightWithWorkoutRecord(workout), 387, 1e-3);
}

// ---- A few weeks of training

class VeskRecordHistoryTest : public VeskRecordQueriesTest {
protected:
    // The workouts are chosen for their edges: w1 has the largest bench volume, w2 the heaviest
    // bench set, and w3 and w6 share the best one-repetition maximum. w4 starts at 23:30 and ends
    // at 00:30 on the next day, which shows that days go by the start. The deleted workout is
    // heavier than all others, so if it leaked into a query the best would change.
    void SetUp() override {
        VeskRecordQueriesTest::SetUp();
        w1 = addWorkout(wallTime(2024, 2, 26, 18, 0, 0, kCETOffset),
                        {{kBenchPress, {{100, 5}, {100, 5}, {90, 8}}}, {kBackSquat, {{135, 5}}}, {kBurpee, {{0, 10}}}});
        w2 = addWorkout(wallTime(2024, 3, 4, 18, 0, 0, kCETOffset),
                        {{kBenchPress, {{110, 3}, {100, 5}, {100, 5}}}, {kBurpee, {{0, 10}, {0, 12}}}});
        // A superset whose bench set (100 × 10, 1RM 133.3) is repeated in the newest workout.
        w3 = addWorkout(wallTime(2024, 3, 9, 10, 0, 0, kCETOffset), {{kBenchPress, {{100, 10}}}, {kBackSquat, {{155, 5}}}}, true);
        deleted = addWorkout(wallTime(2024, 3, 10, 9, 0, 0, kCETOffset), {{kBenchPress, {{300, 5}}}, {kBackSquat, {{400, 5}}}});
        w4 = addWorkout(wallTime(2024, 3, 10, 23, 30, 0, kCETOffset), {{kBurpee, {{0, 15}}}});
        w5 = addWorkout(wallTime(2024, 3, 11, 7, 0, 0, kCETOffset), {{kPlank, {{45, 60}}}});
        w6 = addWorkout(wallTime(2024, 3, 13, 8, 0, 0, kCETOffset), {{kBenchPress, {{100, 10}}}});
        // The step of a second sets the deletion's time apart from the one given in SetUp(), and
        // as the clock is not moved after it, tests can compare updateTime with the clock exactly.
        clock_->advanceWallMs(1000);
        ASSERT_TRUE(DM::deleteWorkoutRecord(deleted));
    }

    VeskWorkoutRecordModel w1, w2, w3, deleted, w4, w5, w6;
};

TEST_F(VeskRecordHistoryTest, AnExercisesRecordsAndItsBests) {
    auto bench = DM::getExerciseRecordsWithActionId(kBenchPress);
    ASSERT_EQ(bench.size(), 4u);
    EXPECT_EQ(bench[0].workoutTimeStamp, w6.timeStamp);
    EXPECT_EQ(bench[3].workoutTimeStamp, w1.timeStamp);

    // w3 and w6 both hold 100 × 10 (133.3): the newer workout wins.
    auto best = DM::getBestRMExerciseRecordWithActionId(kBenchPress);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->workoutTimeStamp, w6.timeStamp);
    auto bestSet = DM::getBestRMSetRecordWithActionId(kBenchPress);
    ASSERT_TRUE(bestSet);
    EXPECT_EQ(bestSet->reps, 10);
    // Within w2: 110 × 3 (121) beats 100 × 5 (116.7).
    auto w2Bench = DM::getExerciseRecordsInWorkoutRecord(w2)[0];
    EXPECT_EQ(DM::getBestRMSetRecordInExerciseRecord(w2Bench)->weight, 110);
    // Equal sets count as one kind: w2's bench sets of 110 × 3, 100 × 5 and 100 × 5 make two
    // kinds, and the count of a 100 × 5 set is 2.
    EXPECT_EQ(DM::getSetRecordKindsInExerciseRecord(w2Bench).size(), 2u);
    EXPECT_EQ(DM::getCountOfSetRecord(DM::getSetRecordsInExerciseRecord(w2Bench)[1]), 2);

    EXPECT_EQ(DM::getMaxWeightExerciseRecordWithActionId(kBenchPress)->workoutTimeStamp, w2.timeStamp);
    EXPECT_EQ(DM::getMaxWeightSetRecordWithActionId(kBenchPress)->weight, 110);
    EXPECT_EQ(DM::getMaxWeightInExerciseRecord(w2Bench), 110);
    // Volumes: w1 1720, w2 1330, w3 1000, w6 1000.
    EXPECT_EQ(DM::getMaxTotalWeightExerciseRecordWithActionId(kBenchPress)->workoutTimeStamp, w1.timeStamp);
    // The deleted workout's 300 and 400 count nowhere.
    EXPECT_EQ(DM::getMaxWeightSetRecordWithActionId(kBackSquat)->weight, 155);
}

// Without weight every value is 0. As long as the best is 0 another 0 replaces it, so the walk
// from the newest record to the oldest ends on w1. No set is named as the best, since none has a
// maximum above 0. An unknown exercise and an empty list give no record at all.
TEST_F(VeskRecordHistoryTest, ExercisesWithoutWeightGiveTheirOldestRecordAndNoSet) {
    auto best = DM::getBestRMExerciseRecordWithActionId(kBurpee);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->workoutTimeStamp, w1.timeStamp);
    EXPECT_FALSE(DM::getBestRMSetRecordWithActionId(kBurpee));
    EXPECT_EQ(DM::getMaxTotalWeightExerciseRecordWithActionId(kBurpee)->workoutTimeStamp, w1.timeStamp);
    EXPECT_FALSE(DM::getBestRMExerciseRecordWithActionId(99999));
    EXPECT_FALSE(DM::getBestRMExerciseRecordInExerciseRecords({}));
}

TEST_F(VeskRecordHistoryTest, DaysOfAnExerciseAndItsRecordsOfOneDay) {
    EXPECT_EQ(DM::dateTimesOfExerciseRecordWithActionId(kBenchPress),
              (std::vector<std::string>{"2024-02-26", "2024-03-04", "2024-03-09", "2024-03-13"}));
    EXPECT_EQ(DM::dateTimesOfExerciseRecordWithActionId(kBurpee),
              (std::vector<std::string>{"2024-02-26", "2024-03-04", "2024-03-10"}));
    EXPECT_TRUE(DM::dateTimesOfExerciseRecordWithActionId(99999).empty());

    EXPECT_EQ(DM::getExerciseRecordsWithDateString("2024-03-04", kBenchPress).size(), 1u);
    EXPECT_NEAR(DM::getBestRMSetRecordInOneDayWithDateString("2024-03-04", kBenchPress)->weight, 110, 0);
    EXPECT_EQ(DM::getMaxWeightInOneDayWithDateString("2024-03-04", kBenchPress), 110);
    EXPECT_NEAR(DM::getMaxTotalWeightExerciseRecordInOneDayWithDateString("2024-03-04", kBenchPress), 1330, 1e-6);
    EXPECT_EQ(DM::getMaxTotalWeightExerciseRecordInOneDayWithDateString("2024-03-05", kBenchPress), 0);
    // The deleted workout's day holds only the burpees of 23:30.
    EXPECT_TRUE(DM::getExerciseRecordsWithDateString("2024-03-10", kBenchPress).empty());
    // Burpees were done on that day, so the list is empty only because the date is not written as
    // year, month and day.
    EXPECT_TRUE(DM::getExerciseRecordsWithDateString("10.03.2024", kBurpee).empty());
}

TEST_F(VeskRecordHistoryTest, WorkoutsByDayRangeAndTotals) {
    EXPECT_EQ(DM::getWorkoutRecordsCount(), 6);
    EXPECT_EQ(starts(DM::getWorkoutRecords()).front(), w6.startTime);
    EXPECT_EQ(starts(DM::getWorkoutRecordsWithDateString("2024-03-10")), (std::vector<int64_t>{w4.startTime}));
    EXPECT_EQ(starts(DM::getTodayWorkoutRecords()), (std::vector<int64_t>{w6.startTime}));
    EXPECT_EQ(DM::getTodayWorkoutDuration(), 3599);
    // Each duration is cut to whole seconds before adding: six times 3599 is 21594, while cutting
    // the sum of the milliseconds would give 21599.
    EXPECT_EQ(DM::getWorkoutRecordsTotalDuration(), 6 * 3599);
    // addWorkout() sets no workout id, so the lookup gives 0.
    EXPECT_EQ(DM::getWorkoutIdWithWorkoutTimeStamp(w2.timeStamp), 0);

    // Both bounds are inclusive: from is exactly the start of w3 and to that of w5. The deleted
    // workout lies between them and is left out.
    const double from = wallTime(2024, 3, 9, 10, 0, 0, kCETOffset).secondsSince1970;
    const double to = wallTime(2024, 3, 11, 7, 0, 0, kCETOffset).secondsSince1970;
    auto between = starts(DM::getWorkoutRecordsBetweenStartTime(from, to));
    std::sort(between.begin(), between.end());
    EXPECT_EQ(between, (std::vector<int64_t>{w3.startTime, w4.startTime, w5.startTime}));
    // The superset's exercises in their logged order.
    auto superset = DM::getExerciseRecordsInWorkoutRecord(w3);
    ASSERT_EQ(superset.size(), 2u);
    EXPECT_TRUE(superset[0].isSupersetHead);
    EXPECT_EQ(superset[1].exerciseId, kBackSquat);
    EXPECT_EQ(DM::getExerciseRecordsBetweenStartTime(from, to).size(), 4u);
}

// Deleting keeps the rows: the workout, its two exercise records and their two sets are flagged,
// and the workout and the sets carry the time of the deletion. Listings skip them, but a lookup by
// key still returns the workout, so its callers have to look at isDeleted.
TEST_F(VeskRecordHistoryTest, ADeletedWorkoutIsFoundOnlyByItsKey) {
    auto byKey = DM::getWorkoutRecordWithWorkoutTimeStamp(deleted.timeStamp);
    ASSERT_TRUE(byKey);
    EXPECT_TRUE(byKey->isDeleted);
    EXPECT_EQ(byKey->updateTime, clock_->wallNowMs());
    EXPECT_TRUE(DM::getExerciseRecordsInWorkoutRecord(deleted).empty());
    auto& db = DM::sharedInstance().globalHelper();
    auto sets = db.search<VeskExerciseSetRecordModel>({"workoutTimeStamp = ?", {deleted.timeStamp}});
    ASSERT_EQ(sets.size(), 2u);
    for (const auto& set : sets) {
        EXPECT_TRUE(set.isDeleted);
        EXPECT_EQ(set.updateTime, clock_->wallNowMs());
    }
    EXPECT_EQ(db.count<VeskExerciseRecordModel>({"workoutTimeStamp = ? and isDeleted = 1", {deleted.timeStamp}}), 2);
}

// A set counts once for each body part its exercise trains, but full body, part 8, is left out of
// the whole. So w2's burpees add 2 to chest and 2 to the whole, not 4, and chest reaches 5 of 5.
TEST_F(VeskRecordHistoryTest, BodyPartSharesOfTheSetsDone) {
    // w2: bench (chest) 3 sets, burpees (full body, chest) 2 sets.
    const double w2Start = w2.startTime / 1000.0;
    EXPECT_DOUBLE_EQ(DM::getBodyPartExerciseRecordPercentWithBodyPart(4, w2Start, w2Start), 1.0);
    EXPECT_DOUBLE_EQ(DM::getBodyPartExerciseRecordPercentWithBodyPart(7, w2Start, w2Start), 0.0);
    // With w1 (bench 3, squat 1, burpees 1): chest 3 + 1 + 3 + 2 of 10.
    const double w1Start = w1.startTime / 1000.0;
    EXPECT_DOUBLE_EQ(DM::getBodyPartExerciseRecordPercentWithBodyPart(4, w1Start, w2Start), 0.9);
    EXPECT_DOUBLE_EQ(DM::getBodyPartExerciseRecordPercentWithBodyPart(7, w1Start, w2Start), 0.1);
    // A range without training gives 0 rather than a division by zero.
    EXPECT_EQ(DM::getBodyPartExerciseRecordPercentWithBodyPart(4, 0, 1), 0);
}

// Commits by any other connection to the file, as a second connection sees them.
class CommitCounter {
public:
    // Opened for reading only, so the counter can't add commits itself. It has to be a connection
    // of its own, as SQLite's data_version does not change for commits made on the connection that
    // asks.
    explicit CommitCounter(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &handle_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << path;
        }
    }
    ~CommitCounter() { sqlite3_close(handle_); }
    // The number has a meaning only against an earlier one from the same counter: equal means that
    // nothing was committed in between. It is not a count of commits, and -1 says that it could
    // not be read.
    int64_t version() const {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(handle_, "PRAGMA data_version", -1, &statement, nullptr);
        int64_t value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
        sqlite3_finalize(statement);
        return value;
    }

private:
    sqlite3* handle_ = nullptr;
};

TEST_F(VeskRecordHistoryTest, NoQueryWrites) {
    // The first round may make the tables a fresh store lacks and copy the packaged ratio lists; nothing after
    // that writes, not even a lookup of a type or benchmark the lists lack, however often. The last rounds read
    // the record totals, kept in between.
    CommitCounter commits(DM::sharedInstance().globalHelper().path());
    int64_t before = 0;
    const double from = w1.startTime / 1000.0, to = w6.startTime / 1000.0;
    for (int round = 0; round < 5; ++round) {
        // Taken after round 0, so that what the first use of the store writes is not counted.
        // Rounds 1 and 2 run without kept totals, rounds 3 and 4 with them.
        if (round == 1) before = commits.version();
        if (round == 3) {
            EXPECT_EQ(commits.version(), before);
            ASSERT_EQ(DM::sharedInstance().globalHelper().count<VeskExerciseRecordTotalModel>(), 0);
            ASSERT_TRUE(DM::rebuildRecordTotals());
            // The rebuild does write, so the mark is taken again after it.
            before = commits.version();
        }
        EXPECT_EQ(DM::rmRatioWithActionTypeTag("99"), 0);
        EXPECT_EQ(DM::rmRatioWithBenchmarkType(9), 0);
        EXPECT_NE(DM::getSetWeightWithRM(200, kBenchPress, 5), 0);
        // Results matter here only where they lead to further calls; the queries are made for what
        // they might write.
        for (int64_t exercise : {kBenchPress, kBurpee, kPlank, kBackSquat}) {
            auto records = DM::getExerciseRecordsWithActionId(exercise);
            for (const auto& record : records) {
                DM::getSetRecordKindsInExerciseRecord(record);
                for (const auto& set : DM::getSetRecordsInExerciseRecord(record)) {
                    DM::getCountOfSetRecord(set);
                    DM::getRMWithSetRecord(set, exercise);
                }
                DM::getBestRMSetRecordInExerciseRecord(record);
                DM::getMaxWeightSetRecordInExerciseRecord(record);
                DM::getMaxWeightInExerciseRecord(record);
                DM::getTotalWeightWithExerciseRecord(record);
            }
            DM::getSetRecordsInExerciseRecords(records);
            DM::getExerciseRecordTotalsWithActionId(exercise);
            DM::getBestRMExerciseRecordInExerciseRecords(records);
            DM::getMaxWeightExerciseRecordInExerciseRecords(records);
            DM::getBestRMExerciseRecordWithActionId(exercise);
            DM::getBestRMSetRecordWithActionId(exercise);
            DM::getMaxWeightExerciseRecordWithActionId(exercise);
            DM::getMaxWeightSetRecordWithActionId(exercise);
            DM::getMaxTotalWeightExerciseRecordWithActionId(exercise);
            for (const auto& day : DM::dateTimesOfExerciseRecordWithActionId(exercise)) {
                DM::getExerciseRecordsWithDateString(day, exercise);
                DM::getBestRMExerciseRecordInOneDayWithDateString(day, exercise);
                DM::getBestRMSetRecordInOneDayWithDateString(day, exercise);
                DM::getMaxWeightExerciseRecordInOneDayWithDateString(day, exercise);
                DM::getMaxWeightInOneDayWithDateString(day, exercise);
                DM::getMaxTotalWeightExerciseRecordInOneDayWithDateString(day, exercise);
            }
        }
        for (const auto& workout : DM::getWorkoutRecords()) {
            DM::getWorkoutRecordWithWorkoutTimeStamp(workout.timeStamp);
            DM::getWorkoutIdWithWorkoutTimeStamp(workout.timeStamp);
            DM::getExerciseRecordsInWorkoutRecord(workout);
            DM::getTotalWeightWithWorkoutRecord(workout);
        }
        DM::getWorkoutRecordsCount();
        DM::getWorkoutRecordsTotalDuration();
        DM::getWorkoutRecordsTotalWeight();
        DM::getWorkoutRecordsWithDateString("2024-03-10");
        DM::getTodayWorkoutRecords();
        DM::getTodayWorkoutDuration();
        DM::getThisWeekWorkoutRecords();
        DM::getThisWeekWorkoutDuration();
        DM::getWorkoutRecordsBetweenStartTime(from, to);
        DM::getExerciseRecordsBetweenStartTime(from, to);
        DM::getExerciseRecordTotalsBetweenStartTime(from, to);
        DM::getTotalWeightWithWorkoutRecords(DM::getWorkoutRecords());
        DM::getBodyPartExerciseRecordPercentsBetweenStartTime(from, to);
        // With every total kept, start-up's look finds nothing to do.
        if (round >= 3) {
            EXPECT_TRUE(DM::rebuildRecordTotals());
        }
        for (int64_t part : {4, 5, 7, 8}) DM::getBodyPartExerciseRecordPercentWithBodyPart(part, from, to);
        DM::searchAllWorkoutDay();
    }
    EXPECT_EQ(commits.version(), before);
}

// The profile values the queries read come from the copy of the row that every save replaces.
TEST_F(VeskRecordHistoryTest, ProfileValuesFollowEverySave) {
    DM::setUserWeightUnit(1);
    const double kilograms = DM::getTotalWeightWithWorkoutRecord(w2);
    DM::setUserWeightUnit(0);
    EXPECT_NEAR(DM::getTotalWeightWithWorkoutRecord(w2), 110 * 3 + 100 * 10, 1e-9);
    // In kilograms the weights show as 49.9 and 45.4, so w2 comes to 149.7 + 454 = 603.7, below
    // half of the 1330 pounds.
    EXPECT_LT(kilograms, 1330 / 2.0);
    auto user = DM::getUser();
    ASSERT_TRUE(user && user->weightUnit);
    user->weightUnit->value = 1;
    ASSERT_TRUE(DM::updateUseInfo(*user));
    EXPECT_EQ(DM::getUserWeightUnit(), 1);
    EXPECT_NEAR(DM::getTotalWeightWithWorkoutRecord(w2), kilograms, 1e-9);
    // A copy handed out and changed changes nothing until it is saved.
    user->weightUnit->value = 0;
    EXPECT_EQ(DM::getUserWeightUnit(), 1);
    // A row written past the data manager (as a restore writes it) is read afresh, and so is one whose
    // transaction was rolled back.
    auto& db = DM::sharedInstance().globalHelper();
    ASSERT_TRUE(db.save(*user));
    EXPECT_EQ(DM::getUserWeightUnit(), 0);
    // Inside the transaction the new unit is seen at once; returning false rolls it back, and the
    // value read during it must not outlive it.
    EXPECT_FALSE(db.transaction([&] {
        DM::setUserWeightUnit(1);
        EXPECT_EQ(DM::getUserWeightUnit(), 1);
        return false;
    }));
    EXPECT_EQ(DM::getUserWeightUnit(), 0);
}

// Weekdays are numbered from Sunday as 1. With Wednesday 13 March as today, a week from Sunday
// holds w4, w5 and w6, one from Monday only w5 and w6, and one from Saturday w3 as well. The
// deleted workout of the 10th counts in none of them.
struct WeekCase {
    int64_t firstWeekday;
    int64_t count;
};

class VeskThisWeekTest : public VeskRecordHistoryTest, public ::testing::WithParamInterface<WeekCase> {};

// Wednesday 13 March: the week from Sunday 10, Monday 11 or Saturday 9 March.
TEST_P(VeskThisWeekTest, TheWeekBeginsOnTheUsersFirstDay) {
    DM::setFirstDayOfWeek(GetParam().firstWeekday);
    EXPECT_EQ(static_cast<int64_t>(DM::getThisWeekWorkoutRecords().size()), GetParam().count);
    EXPECT_EQ(DM::getThisWeekWorkoutDuration(), GetParam().count * 3599);
}

INSTANTIATE_TEST_SUITE_P(FirstWeekdays, VeskThisWeekTest,
                         ::testing::Values(WeekCase{1, 3}, WeekCase{2, 2}, WeekCase{7, 4}));

// ---- The queries against the same rules walked over full reads, on generated training

class VeskGeneratedHistory : public VeskRecordQueriesTest {
protected:
    // Forty workouts of three exercises each, taken in turn from four, so each exercise appears in
    // thirty. Everything follows from w, e and s without randomness, so a failure repeats with the
    // same data. Where w % 9 is 4 the workout moves three days back: w = 4 lands on the day of w =
    // 1, and the w minutes keep the two starts, and so their keys, apart.
    void SetUp() override {
        VeskRecordQueriesTest::SetUp();
        // Kilograms, so that a default weight kept in whole pounds shows rounded.
        DM::setUserWeightUnit(1);
        const int64_t ids[] = {kBenchPress, kPlank, kBackSquat, kBurpee};
        for (int w = 0; w < 40; ++w) {
            std::vector<Exercise> exercises;
            for (int e = 0; e < 3; ++e) {
                Exercise exercise{ids[(w + e) % 4], {}};
                // Two to four sets. As w * 3 + s has to be a multiple of 7 for a deletion, at most
                // one set of an exercise is deleted and at least one remains, which firstSet()
                // relies on.
                for (int s = 0; s < 2 + (w + e) % 3; ++s) {
                    // Weights equal to six decimals, default weights, repeats and deleted sets.
                    Set set{80 + (w * 7 + s * 3) % 11 * 2.5 + (s == 1 ? 1e-7 : 0), 3 + (w + s) % 6};
                    // With w = 4 and s = 1 the weight is about 102.5, so originWeight becomes
                    // 102.8 and the weight 103.
                    if ((w + s) % 5 == 0) {
                        set.originWeight = set.weight + 0.3;
                        set.weight = std::round(set.originWeight);
                    }
                    set.deleted = (w * 3 + s) % 7 == 0;
                    exercise.sets.push_back(set);
                }
                exercises.push_back(exercise);
            }
            // Starts out of key order now and then, so that sorting by start matters.
            addWorkout(Date{1704067200.0 + (w % 9 == 4 ? w - 3 : w) * 86400.0 + w * 60.0}, exercises);
        }
    }

    // The record rule over the records in order, each offering the values of its set kinds.
    template <class ValuesOf>
    static std::string bestOf(const DM::ExerciseRecords& records, ValuesOf&& valuesOf) {
        std::string chosen;
        double best = 0;
        for (const auto& record : records) {
            for (double v : valuesOf(record)) {
                // A larger value wins, so of equal ones above 0 the first, from the newest record,
                // stays. As long as nothing is above 0 each further 0 replaces the last, which
                // ends on the oldest record. If no record offers a value the key stays empty.
                if (v > best || (v == 0 && best == 0)) {
                    best = v;
                    chosen = record.pk;
                }
            }
        }
        return chosen;
    }
};

class VeskGeneratedHistoryTest : public VeskGeneratedHistory, public ::testing::WithParamInterface<int64_t> {};

// The expected bests are worked out here from each record's sets and compared by key, so a query
// that takes a shorter way through the store has to pick the very same record, ties and zeros
// included.
TEST_P(VeskGeneratedHistoryTest, BestsMatchTheRulesOverFullReads) {
    const int64_t id = GetParam();
    const auto records = DM::getExerciseRecordsWithActionId(id);
    ASSERT_FALSE(records.empty());
    // Turns a value of one set into a list of values per record, so that one walk serves both the
    // maximum and the weight. The inner function copies value, as it is used after this call has
    // returned.
    auto kindValues = [&](auto value) {
        return [&, value](const VeskExerciseRecordModel& record) {
            std::vector<double> values;
            for (const auto& set : DM::getSetRecordKindsInExerciseRecord(record)) values.push_back(value(set));
            return values;
        };
    };
    const std::string bestRM =
        bestOf(records, kindValues([&](const VeskExerciseSetRecordModel& s) { return DM::getRMWithSetRecord(s, id); }));
    EXPECT_EQ(DM::getBestRMExerciseRecordWithActionId(id)->pk, bestRM);
    const std::string heaviest = bestOf(records, kindValues([](const VeskExerciseSetRecordModel& s) { return s.weight; }));
    EXPECT_EQ(DM::getMaxWeightExerciseRecordWithActionId(id)->pk, heaviest);
    const std::string largest = bestOf(records, [](const VeskExerciseRecordModel& record) {
        return std::vector<double>{DM::getTotalWeightWithExerciseRecord(record)};
    });
    EXPECT_EQ(DM::getMaxTotalWeightExerciseRecordWithActionId(id)->pk, largest);

    for (const auto& record : records) {
        if (record.pk != bestRM) continue;
        auto set = DM::getBestRMSetRecordWithActionId(id);
        auto expected = DM::getBestRMSetRecordInExerciseRecord(record);
        ASSERT_EQ(set.has_value(), expected.has_value());
        if (set) {
            EXPECT_EQ(set->pk, expected->pk);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Exercises, VeskGeneratedHistoryTest, ::testing::Values(kBenchPress, kPlank, kBackSquat, kBurpee));

TEST_F(VeskGeneratedHistoryTest, BodyPartSharesMatchTheSetsOfFullReads) {
    const std::map<int64_t, std::vector<int64_t>> parts{{kBenchPress, {4}}, {kBurpee, {8, 4}}, {kPlank, {5}}, {kBackSquat, {7}}};
    const double from = 1704067200.0 + 5 * 86400.0;
    const double to = 1704067200.0 + 30 * 86400.0;
    for (int64_t part : {4, 5, 7, 8}) {
        int64_t total = 0;
        int64_t count = 0;
        for (const auto& record : DM::getExerciseRecordsBetweenStartTime(from, to)) {
            const auto sets = static_cast<int64_t>(DM::getSetRecordsInExerciseRecord(record).size());
            for (int64_t p : parts.at(record.exerciseId)) {
                // Part 8 is counted for itself but not in the whole, so the shares can add up to
                // more than 1: a burpee set is in part 8 and in part 4 but only once in the total.
                if (p != 8) total += sets;
                if (p == part) count += sets;
            }
        }
        ASSERT_GT(total, 0);
        const double share = static_cast<double>(count) / static_cast<double>(total);
        EXPECT_DOUBLE_EQ(DM::getBodyPartExerciseRecordPercentWithBodyPart(part, from, to), share) << part;
        EXPECT_DOUBLE_EQ(DM::getBodyPartExerciseRecordPercentsBetweenStartTime(from, to)[part], share) << part;
    }
    // A part that no set trained has no entry in the map, and a range without training gives an
    // empty one.
    EXPECT_EQ(DM::getBodyPartExerciseRecordPercentsBetweenStartTime(from, to).count(6), 0u);
    EXPECT_TRUE(DM::getBodyPartExerciseRecordPercentsBetweenStartTime(0, 1).empty());
}

TEST_F(VeskGeneratedHistoryTest, VolumesOfManyWorkoutsMatchOneAtATime) {
    auto workouts = DM::getWorkoutRecords();
    ASSERT_GT(workouts.size(), 10u);
    // A workout twice and a deleted one, whose volume is 0.
    workouts.push_back(workouts.front());
    // The list was read before the deletion and gone is a copy, so workouts[3] still looks
    // undeleted; its volume of 0 has to come from the store.
    auto gone = workouts[3];
    ASSERT_TRUE(DM::deleteWorkoutRecord(gone));
    const auto volumes = DM::getTotalWeightWithWorkoutRecords(workouts);
    ASSERT_EQ(volumes.size(), workouts.size());
    double sum = 0;
    for (size_t i = 0; i < workouts.size(); ++i) {
        // Brute force: each exercise record's sets, read one record at a time.
        double expected = 0;
        for (const auto& record : DM::getExerciseRecordsInWorkoutRecord(workouts[i])) {
            expected += DM::getTotalWeightWithExerciseRecord(record);
        }
        EXPECT_EQ(volumes[i], expected) << i;
        EXPECT_EQ(volumes[i], DM::getTotalWeightWithWorkoutRecord(workouts[i])) << i;
        // Leaves out the deleted workout and the repeated one at the end, as the total counts each
        // live workout once.
        if (i != 3 && i + 1 != workouts.size()) sum += volumes[i];
    }
    EXPECT_EQ(volumes[3], 0);
    EXPECT_GT(volumes[0], 0);
    EXPECT_EQ(DM::getWorkoutRecordsTotalWeight(), sum);
    EXPECT_TRUE(DM::getTotalWeightWithWorkoutRecords({}).empty());
}



// ---- The totals kept beside the records

class VeskKeptTotalsTest;

// One way of changing the store after the totals were kept. The fixture is declared ahead because
// a case calls its helpers, while the fixture in turn takes the case as its parameter.
struct TotalsCase {
    const char* name;
    // What happens after every total was kept.
    std::function<void(VeskKeptTotalsTest&)> change;
    // The exercise records then left without a kept row (-1: not counted).
    int64_t unkept;
    // Whether the workouts' stored volumes are current after a rebuild: a record removed past the data
    // manager leaves its workout's until its writer keeps them.
    bool volumesStored = true;
};

// Whatever was written since the totals were kept, every answer read from them equals the one from the sets;
// a rebuild keeps them all again.
class VeskKeptTotalsTest : public VeskGeneratedHistory, public ::testing::WithParamInterface<TotalsCase> {
protected:
    // Saving the records one by one keeps no totals, so before the rebuild every live record is
    // without a row and after it none is.
    void SetUp() override {
        VeskGeneratedHistory::SetUp();
        ASSERT_EQ(unkept(), db().count<VeskExerciseRecordModel>("isDeleted = 0"));
        ASSERT_TRUE(DM::rebuildRecordTotals());
        ASSERT_EQ(unkept(), 0);
    }

public:
    static platform::Database& db() { return DM::sharedInstance().globalHelper(); }
    // Live exercise records minus kept rows. This is the number of records without totals only as
    // long as removing or deleting a record takes its row along, which the cases expecting 0 after
    // such a change rely on.
    static int64_t unkept() {
        return db().count<VeskExerciseRecordModel>("isDeleted = 0") - db().count<VeskExerciseRecordTotalModel>();
    }
    static VeskExerciseRecordModel record(int64_t exercise, size_t i) { return DM::getExerciseRecordsWithActionId(exercise).at(i); }
    static VeskExerciseSetRecordModel firstSet(int64_t exercise, size_t i) {
        return DM::getSetRecordsInExerciseRecord(record(exercise, i)).at(0);
    }
    // Generated weights lie between 80 and about 105, so 40 more makes the set the heaviest of its
    // exercise and changes which one is best.
    static VeskExerciseSetRecordModel heavier(VeskExerciseSetRecordModel set) {
        set.weight += 40;
        return set;
    }
    // Runs the statement on a connection of its own, which then closes: unless committed, what it wrote is
    // gone, as when the app is killed before its commit.
    static void onAnotherConnection(const std::string& sql, bool commit) {
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(db().path().c_str(), &handle), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
        // The triggers live in the database file, so they run for this connection too and drop
        // totals without any help from the data manager.
        ASSERT_EQ(sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(handle);
        if (commit) {
            ASSERT_EQ(sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        // Closing with the transaction still open makes SQLite roll it back, which is what the
        // uncommitted case needs.
        sqlite3_close(handle);
    }

    // Compares the answers that can be read from kept totals with ones worked out from the sets,
    // first by exercise, then by workout and by range. It runs both before and after the rebuild,
    // so it must hold whether all, some or none of the totals are there.
    void expectAnswersFromTheSets() {
        for (int64_t id : {kBenchPress, kPlank, kBackSquat, kBurpee}) {
            SCOPED_TRACE(id);
            const auto records = DM::getExerciseRecordsWithActionId(id);
            const auto totals = DM::getExerciseRecordTotalsWithActionId(id);
            ASSERT_EQ(totals.size(), records.size());
            const auto setsOfRecords = DM::getSetRecordsInExerciseRecords(records);
            for (size_t i = 0; i < records.size(); ++i) {
                const auto& record = records[i];
                const auto& kept = totals[i];
                ASSERT_EQ(kept.pk, record.pk);
                EXPECT_EQ(kept.workoutTimeStamp, record.workoutTimeStamp);
                EXPECT_EQ(kept.startTime, DM::getWorkoutRecordWithWorkoutTimeStamp(record.workoutTimeStamp)->startTime);
                const auto sets = DM::getSetRecordsInExerciseRecord(record);
                EXPECT_EQ(kept.setCount, static_cast<int64_t>(sets.size()));
                std::vector<std::string> pks, together;
                for (const auto& set : sets) pks.push_back(set.pk);
                // A record without live sets may be missing from the map; together then stays
                // empty and still has to match.
                if (auto found = setsOfRecords.find(record.pk); found != setsOfRecords.end()) {
                    for (const auto& set : found->second) together.push_back(set.pk);
                }
                EXPECT_EQ(together, pks);
                EXPECT_EQ(kept.volume, DM::getTotalWeightWithExerciseRecord(record));
                const auto best = DM::getBestRMSetRecordInExerciseRecord(record);
                EXPECT_EQ(kept.bestRMSetPk, best ? best->pk : "");
                EXPECT_EQ(kept.bestRM, best ? DM::getRMWithSetRecord(*best, id) : 0);
                const auto heaviest = DM::getMaxWeightSetRecordInExerciseRecord(record);
                EXPECT_EQ(kept.maxWeightSetPk, heaviest ? heaviest->pk : "");
                EXPECT_EQ(kept.maxWeight, DM::getMaxWeightInExerciseRecord(record));
            }
            // An absent result becomes an empty key, so two absent answers count as equal and a
            // failure prints keys.
            auto pkOf = [](const auto& found) { return found ? found->pk : std::string(); };
            const auto bestRecord = DM::getBestRMExerciseRecordInExerciseRecords(records);
            EXPECT_EQ(pkOf(DM::getBestRMExerciseRecordWithActionId(id)), pkOf(bestRecord));
            EXPECT_EQ(pkOf(DM::getBestRMSetRecordWithActionId(id)),
                      bestRecord ? pkOf(DM::getBestRMSetRecordInExerciseRecord(*bestRecord)) : "");
            const auto heaviestRecord = DM::getMaxWeightExerciseRecordInExerciseRecords(records);
            EXPECT_EQ(pkOf(DM::getMaxWeightExerciseRecordWithActionId(id)), pkOf(heaviestRecord));
            EXPECT_EQ(pkOf(DM::getMaxWeightSetRecordWithActionId(id)),
                      heaviestRecord ? pkOf(DM::getMaxWeightSetRecordInExerciseRecord(*heaviestRecord)) : "");
            EXPECT_EQ(pkOf(DM::getMaxTotalWeightExerciseRecordWithActionId(id)),
                      bestOf(records, [](const VeskExerciseRecordModel& r) {
                          return std::vector<double>{DM::getTotalWeightWithExerciseRecord(r)};
                      }));
        }
        const auto workouts = DM::getWorkoutRecords();
        const auto volumes = DM::getTotalWeightWithWorkoutRecords(workouts);
        for (size_t i = 0; i < workouts.size(); ++i) EXPECT_EQ(volumes[i], DM::getTotalWeightWithWorkoutRecord(workouts[i]));

        const double from = 1704067200.0 + 5 * 86400.0;
        const double to = 1704067200.0 + 30 * 86400.0;
        std::vector<std::string> expected, kept;
        for (const auto& record : DM::getExerciseRecordsBetweenStartTime(from, to)) expected.push_back(record.pk);
        for (const auto& totals : DM::getExerciseRecordTotalsBetweenStartTime(from, to)) kept.push_back(totals.pk);
        EXPECT_EQ(kept, expected);
        const std::map<int64_t, std::vector<int64_t>> parts{{kBenchPress, {4}}, {kBurpee, {8, 4}}, {kPlank, {5}}, {kBackSquat, {7}}};
        std::map<int64_t, int64_t> counts;
        int64_t total = 0;
        for (const auto& record : DM::getExerciseRecordsBetweenStartTime(from, to)) {
            const auto sets = static_cast<int64_t>(DM::getSetRecordsInExerciseRecord(record).size());
            for (int64_t p : parts.at(record.exerciseId)) {
                if (p != 8) total += sets;
                counts[p] += sets;
            }
        }
        const auto shares = DM::getBodyPartExerciseRecordPercentsBetweenStartTime(from, to);
        for (int64_t part : {4, 5, 7, 8}) {
            // The division is never by zero: full body is trained only by the burpee, whose sets
            // also count for chest, so a count above 0 means a total above 0.
            EXPECT_DOUBLE_EQ(shares.count(part) ? shares.at(part) : 0.0,
                             counts[part] ? static_cast<double>(counts[part]) / static_cast<double>(total) : 0.0)
                << part;
        }
    }

    // Every workout keeps its volume in both units.
    void expectStoredVolumes() {
        // The unit decides which of the two stored volumes an answer is compared with:
        // totalSIWeight holds kilograms and totalBSWeight pounds. It is put back at the end, so
        // the profile is left as it was found.
        const int64_t unit = DM::getUserWeightUnit();
        for (int64_t u : {int64_t{1}, int64_t{0}}) {
            DM::setUserWeightUnit(u);
            for (const auto& workout : DM::getWorkoutRecords()) {
                EXPECT_EQ(u == 1 ? workout.totalSIWeight : workout.totalBSWeight, DM::getTotalWeightWithWorkoutRecord(workout))
                    << workout.timeStamp << " in unit " << u;
            }
        }
        DM::setUserWeightUnit(unit);
    }
};

// The answers are checked twice. The first time some totals may be missing or out of date, which
// shows that the queries do not depend on the rebuild; the second time shows that the rebuild
// makes good what the change left.
TEST_P(VeskKeptTotalsTest, AnswersComeFromTheSetsWhateverWasWritten) {
    GetParam().change(*this);
    if (GetParam().unkept >= 0) {
        EXPECT_EQ(unkept(), GetParam().unkept);
    }
    expectAnswersFromTheSets();
    ASSERT_TRUE(DM::rebuildRecordTotals());
    EXPECT_EQ(unkept(), 0);
    expectAnswersFromTheSets();
    if (GetParam().volumesStored) expectStoredVolumes();
}

// A store of an older build, whose triggers dropped the kept totals on any update of a set or record, drops
// them only where an update changes what they read once opened.
class VeskKeptTotalsOfAnOlderStoreTest : public VeskKeptTotalsTest {};
TEST_F(VeskKeptTotalsOfAnOlderStoreTest, KeepsThemThroughUpdatesOfWhatTheyDoNotRead) {
    // Puts triggers that fire on any update in place of the narrower ones and commits, so the file
    // looks as the older build left it.
    onAnotherConnection("DROP TRIGGER set_record_change_totals; DROP TRIGGER exercise_record_change_totals;"
                        " CREATE TRIGGER set_record_update_totals AFTER UPDATE ON set_record BEGIN"
                        " DELETE FROM exercise_record_total WHERE pk IN (old.exercisePk, new.exercisePk); END;"
                        " CREATE TRIGGER exercise_record_update_totals AFTER UPDATE ON exercise_record BEGIN"
                        " DELETE FROM exercise_record_total WHERE pk IN (old.pk, new.pk); END",
                        true);
    // Makes the next use open the file afresh, which is when the old triggers have to give way.
    DM::resetForTesting();
    ASSERT_TRUE(DM::rebuildRecordTotals());
    // updateTime does not enter into the totals, so the rows must survive these two updates, while
    // the new reps change the volume and cost the set's record its row. Generated reps are 3 to 8,
    // so 40 is a real change.
    ASSERT_TRUE(db().update<VeskExerciseSetRecordModel>(platform::Dict{{"updateTime", 5}},
                                                        {"pk = ?", {firstSet(kBackSquat, 2).pk}}));
    ASSERT_TRUE(db().update<VeskExerciseRecordModel>(platform::Dict{{"updateTime", 5}}, {"pk = ?", {record(kBenchPress, 1).pk}}));
    EXPECT_EQ(unkept(), 0);
    ASSERT_TRUE(db().update<VeskExerciseSetRecordModel>(platform::Dict{{"reps", 40}}, {"pk = ?", {firstSet(kBackSquat, 2).pk}}));
    EXPECT_EQ(unkept(), 1);
}

using T = VeskKeptTotalsTest;
// The number in a case is how many live records are left without a row. A changed set costs its
// record the row, and a change that is rolled back or brings its totals along costs none.
// AnotherGoal and Pounds keep all rows although the figures were worked out under other settings,
// so the answers have to allow for that.
INSTANTIATE_TEST_SUITE_P(
    Writes, VeskKeptTotalsTest,
    ::testing::Values(
        TotalsCase{"NothingSince", [](T&) {}, 0},
        TotalsCase{"ASetEdited", [](T&) { ASSERT_TRUE(T::heavier(T::firstSet(kBenchPress, 2)).saveToDB()); }, 1},
        TotalsCase{"ASetDeleted",
                   [](T&) {
                       auto set = T::firstSet(kBackSquat, 0);
                       set.isDeleted = true;
                       ASSERT_TRUE(set.saveToDB());
                   },
                   1},
        TotalsCase{"ASetRemoved", [](T&) { ASSERT_TRUE(T::firstSet(kPlank, 1).deleteToDB()); }, 1},
        TotalsCase{"ASetMovedToAnotherRecord",
                   [](T&) {
                       auto set = T::firstSet(kBenchPress, 0);
                       // The record the set leaves and the one it joins both change, so two rows
                       // go.
                       set.exercisePk = T::record(kBenchPress, 3).pk;
                       ASSERT_TRUE(set.saveToDB());
                   },
                   2},
        TotalsCase{"ARecordRemoved", [](T&) { ASSERT_TRUE(T::record(kBackSquat, 1).deleteToDB()); }, 0, false},
        TotalsCase{"AWorkoutDeleted",
                   [](T&) {
                       auto workout = DM::getWorkoutRecords().at(4);
                       // The records are flagged with the workout and their kept rows go too, so
                       // live records and rows fall by the same number and the difference stays 0.
                       ASSERT_TRUE(DM::deleteWorkoutRecord(workout));
                   },
                   0},
        TotalsCase{"TheTotalsDropped", [](T&) { ASSERT_TRUE(T::db().dropTable<VeskExerciseRecordTotalModel>()); }, -1},
        // The timed exercise's figures were worked out at the pace of another goal.
        TotalsCase{"AnotherGoal", [](T&) { DM::setUserSelectGoal(1); }, 0},
        TotalsCase{"Pounds", [](T&) { DM::setUserWeightUnit(0); }, 0},
        TotalsCase{"AWriteRolledBack",
                   [](T&) {
                       // The && false makes the transaction fail after the save, so the edit and
                       // the dropping of the totals are undone together.
                       EXPECT_FALSE(T::db().transaction([] { return T::heavier(T::firstSet(kBenchPress, 1)).saveToDB() && false; }));
                   },
                   0},
        TotalsCase{"AWriteWithItsTotals",
                   [](T&) {
                       const auto set = T::heavier(T::firstSet(kBenchPress, 1));
                       EXPECT_TRUE(T::db().transaction([&] {
                           auto copy = set;
                           // Keeping the totals in the same transaction leaves no moment at which
                           // the edit is stored without them.
                           return copy.saveToDB() && DM::keepRecordTotalsOfWorkouts({set.workoutTimeStamp});
                       }));
                   },
                   0},
        TotalsCase{"KilledBeforeItsCommit",
                   [](T&) {
                       T::onAnotherConnection(
                           "UPDATE set_record SET weight = weight + 40 WHERE pk = '" + T::firstSet(kBackSquat, 2).pk + "'", false);
                   },
                   0},
        TotalsCase{"WrittenByAnotherConnection",
                   [](T&) {
                       T::onAnotherConnection(
                           "UPDATE set_record SET reps = reps + 3 WHERE pk = '" + T::firstSet(kBackSquat, 2).pk + "'", true);
                   },
                   1},
        // Updates of what the totals do not read leave them; of what they read, drop them.
        TotalsCase{"ASetsTimeAndEffortUpdated",
                   [](T&) {
                       T::onAnotherConnection("UPDATE set_record SET updateTime = updateTime + 5, rpe = 9, longBak2 = 1"
                                              " WHERE pk = '" + T::firstSet(kBackSquat, 2).pk + "'", true);
                   },
                   0},
        TotalsCase{"ASetsOriginWeightUpdated",
                   [](T&) {
                       T::onAnotherConnection("UPDATE set_record SET originWeight = originWeight + 1 WHERE pk = '" +
                                                  T::firstSet(kBenchPress, 1).pk + "'", true);
                   },
                   1},
        TotalsCase{"ARecordsMemoUpdated",
                   [](T&) {
                       T::onAnotherConnection("UPDATE exercise_record SET updateTime = 77, memoContenrStr = 'x' WHERE pk = '" +
                                                  T::record(kBenchPress, 1).pk + "'", true);
                   },
                   0},
        TotalsCase{"ARecordsPlaceUpdated",
                   [](T&) {
                       T::onAnotherConnection("UPDATE exercise_record SET orderIndex = orderIndex + 9 WHERE pk = '" +
                                                  T::record(kBenchPress, 1).pk + "'", true);
                   },
                   1}),
    [](const ::testing::TestParamInfo<TotalsCase>& info) { return std::string(info.param.name); });

}  // namespace
