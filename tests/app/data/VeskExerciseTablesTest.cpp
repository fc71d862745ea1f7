/*
 * Checks the tables that hold what the user adds to exercises: custom exercises, rest times and
 * notes, along with the recent list in the user profile. Rows are saved through the manager's
 * database and read back through its static getters or the models' own lookups. Each model has its
 * own idea of equality, so columns that isEqual ignores are compared separately. A manual clock is
 * installed for the length of each test and orders the recent exercises.
 */
#include <gtest/gtest.h>

#include "app/data/VeskCustomExerciseModel.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskExerciseNoteModel.h"
#include "app/data/VeskExerciseRestTimeModel.h"
#include "app/data/VeskUserDataModel.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/ObjectMapper.h"
#include "tests/app/data/VeskDataFixture.h"

namespace {

using DM = VeskDataManager;

class VeskExerciseTablesTest : public VeskDataFixture {
protected:
    void SetUp() override {
        platform::Array exercises;
        // Twelve exercises are enough to overflow the recent list, which keeps ten.
        for (int64_t id = 10001; id <= 10012; ++id) exercises.push_back(exercise(id, "E" + std::to_string(id)));
        writePackage({{"en", exercises}});
        // The recent list and the global rest settings are profile values, so these tests need a
        // profile to read and write.
        writeEmptyProfile();
        platform::Clock::install(clock_);
    }
    // The clock is process-wide, so it is taken out again to keep later tests from reading this
    // one.
    void TearDown() override { platform::Clock::install(nullptr); }
    static platform::Database& db() { return DM::sharedInstance().globalHelper(); }
    static std::vector<int64_t> recentIds() {
        std::vector<int64_t> ids;
        for (const auto& e : DM::getUserRecentExercises()) ids.push_back(e->ID);
        return ids;
    }
    void use(int64_t id) {
        // Time moves on before each use so that no two uses share a moment and their order is
        // certain.
        clock_->advance(1);
        VeskActionDetailModel e;
        e.ID = id;
        DM::addUserRecentExercise(e);
    }

    std::shared_ptr<platform::ManualClock> clock_ = std::make_shared<platform::ManualClock>();
};

TEST_F(VeskExerciseTablesTest, CustomExercisesRoundTripWithSpareColumnsAndCompareWithoutThePhoto) {
    VeskCustomExerciseModel custom;
    custom.ID = 1700000000;
    custom.exerciseName = "Towel row";
    custom.bodyPart = "3,1";
    custom.equipment = "-1";
    custom.updateTime = 1700000000123;
    custom.headerImageBase64Str = "AAAA";
    custom.longBak5 = 5;
    custom.stringBak2 = "two";
    ASSERT_TRUE(db().save(custom));

    auto rows = DM::getCustomeExercises();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].isEqual(custom));
    // The photo and the spare columns play no part in isEqual, so their round trip needs checks of
    // its own.
    EXPECT_EQ(rows[0].headerImageBase64Str, "AAAA");
    EXPECT_EQ(rows[0].longBak5, 5);
    EXPECT_EQ(rows[0].stringBak2, "two");
    // JSON uses "id" for the key.
    EXPECT_EQ(platform::ObjectMapper::toDict(custom).get("id").integerValue(), 1700000000);

    VeskCustomExerciseModel other = custom;
    other.headerImageBase64Str = "BBBB";
    other.longBak1 = 9;
    EXPECT_TRUE(other.isEqual(custom));
    // Unlike the photo and the spare columns, the deleted flag counts in the comparison.
    other.isDeleted = true;
    EXPECT_FALSE(other.isEqual(custom));
}

TEST_F(VeskExerciseTablesTest, RestTimesRoundTripAndCompareWithoutTheUpdateTime) {
    VeskExerciseRestTimeModel rest;
    rest.exerciseId = 10001;
    rest.restTime = 90;
    rest.isEnable = true;
    rest.updateTime = 5;
    ASSERT_TRUE(db().save(rest));
    auto rows = DM::getAllExerciseRestTimeInfos();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].isEqual(rest));
    EXPECT_EQ(rows[0].updateTime, 5);

    VeskExerciseRestTimeModel later = rest;
    later.updateTime = 6;
    EXPECT_TRUE(later.isEqual(rest));
    // Equal objects must have equal hashes, so the hash has to leave out the update time as well.
    EXPECT_EQ(later.hash(), rest.hash());
    later.restTime = 60;
    EXPECT_FALSE(later.isEqual(rest));
}

struct RestCase {
    const char* name;
    bool hasRow;
    bool rowEnabled;
    bool globalOn;
    VeskExerciseRestTimeModel::Rest expected;
};

class VeskRestOfExercise : public VeskExerciseTablesTest, public ::testing::WithParamInterface<RestCase> {};

// The exercise's own time is 120 and the global one 45, so the seconds reveal where the answer
// came from. A row that is present but disabled counts as no row: it gives 45 with the global rest
// on, and off with 0 seconds otherwise.
TEST_P(VeskRestOfExercise, TheExercisesOwnTimeWinsOnlyWhenEnabled) {
    const auto& c = GetParam();
    DM::setGlobalRestTimeEnable(c.globalOn);
    DM::setGlobalRestSeconds(45);
    if (c.hasRow) {
        VeskExerciseRestTimeModel rest;
        rest.exerciseId = 10001;
        rest.restTime = 120;
        rest.isEnable = c.rowEnabled;
        ASSERT_TRUE(db().save(rest));
    }
    auto got = VeskExerciseRestTimeModel::restOfExercise(10001);
    EXPECT_EQ(got.isOn, c.expected.isOn);
    EXPECT_EQ(got.seconds, c.expected.seconds);
}

INSTANTIATE_TEST_SUITE_P(Cases, VeskRestOfExercise,
                         ::testing::Values(RestCase{"OwnEnabled", true, true, false, {true, 120}},
                                           RestCase{"OwnDisabledGlobalOff", true, false, false, {false, 0}},
                                           RestCase{"OwnDisabledGlobalOn", true, false, true, {true, 45}},
                                           RestCase{"NoRowGlobalOn", false, false, true, {true, 45}},
                                           RestCase{"NoRowGlobalOff", false, false, false, {false, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VeskExerciseTablesTest, NotesRoundTripAndAMissingNoteIsANewEmptyOne) {
    // Nothing is stored yet, so this is a new object that already carries the exercise id and can
    // be filled in and saved.
    auto none = VeskExerciseNoteModel::noteOfExercise(10002);
    EXPECT_EQ(none.exerciseId, 10002);
    EXPECT_FALSE(none.note);
    EXPECT_FALSE(none.isEqual(VeskExerciseNoteModel::noteOfExercise(10002)));  // no note equals nothing

    none.note = "Elbows in";
    none.updateTime = 7;
    ASSERT_TRUE(db().save(none));
    auto back = VeskExerciseNoteModel::noteOfExercise(10002);
    EXPECT_EQ(back.note, "Elbows in");
    EXPECT_TRUE(back.isEqual(none));
    back.updateTime = 8;
    // Notes include the update time in their comparison, whereas rest times leave it out.
    EXPECT_FALSE(back.isEqual(none));
    EXPECT_EQ(DM::getAllExerciseNotes().size(), 1u);
}

TEST_F(VeskExerciseTablesTest, RecentExercisesKeepTheTenNewest) {
    // Eleven uses are one more than the list keeps.
    for (int64_t id = 10001; id <= 10011; ++id) use(id);
    std::vector<int64_t> expected;
    for (int64_t id = 10011; id >= 10002; --id) expected.push_back(id);
    EXPECT_EQ(recentIds(), expected);  // 10001, used longest ago, dropped

    // Using an exercise again moves it to the front instead of adding a second entry. The order
    // becomes 10005, 10011, 10010 and so on, still with ten entries and nothing dropped.
    use(10005);
    expected.erase(std::find(expected.begin(), expected.end(), 10005));
    expected.insert(expected.begin(), 10005);
    EXPECT_EQ(recentIds(), expected);
    EXPECT_EQ(DM::getUser()->recentExerciseList.size(), 10u);
}

TEST_F(VeskExerciseTablesTest, RecentExercisesLeaveOutIdsTheCatalogueLacks) {
    use(10001);
    // The catalogue ends at 10012, so this id is stored in the profile but cannot be resolved. The
    // stored list has 2 entries and the resolved one has 1.
    use(55555);
    EXPECT_EQ(recentIds(), (std::vector<int64_t>{10001}));
    EXPECT_EQ(DM::getUser()->recentExerciseList.size(), 2u);
}

}  // namespace
