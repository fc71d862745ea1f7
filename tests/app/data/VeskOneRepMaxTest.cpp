#include <gtest/gtest.h>

#include "app/data/VeskActionRMRatioModel.h"
#include "app/data/VeskBenchmarkRMRatioModel.h"
#include "app/data/VeskDataManager.h"
#include "tests/app/data/VeskDataFixture.h"

namespace {

using DM = VeskDataManager;

platform::Dict typeEntry(int64_t id, const std::string& typeTag) {
    return platform::Dict{{"id", id},
                          {"name", "E" + std::to_string(id)},
                          {"mainqicai", platform::Array{"24"}},
                          {"customfields", platform::Dict{{"type_tag", typeTag}}}};
}

// Bench press ratio 1.25 for men, type 7 ratio 0.6 (0.5 for women); exercise 10001 has type 7, 10002 a type
// without a ratio, 10003 no type; the user is a man who benches.
class VeskOneRepMaxTest : public VeskDataFixture {
protected:
    void SetUp() override {
        writePackage({{"en", {typeEntry(10001, "7"), typeEntry(10002, "99"), typeEntry(10003, "")}}});
        writeRatios({platform::Dict{{"benchmarkType", 0}, {"maleRMRatio", 1.25}, {"femaleRMRatio", 1.1}},
                     platform::Dict{{"benchmarkType", 1}, {"maleRMRatio", 1.6}, {"femaleRMRatio", 1.9}},
                     platform::Dict{{"benchmarkType", 2}, {"maleRMRatio", 1.35}, {"femaleRMRatio", 1.6}}},
                    {platform::Dict{{"actionTypeTag", 7}, {"maleRatio", 0.6}, {"femaleRatio", 0.5}, {"typeName", "Press"}},
                     platform::Dict{{"actionTypeTag", 8}, {"maleRatio", 0.3}, {"femaleRatio", 0.3}}});
        writeEmptyProfile();
        DM::updateUserGender(1);
        DM::setUserSelectBenchmark(0);
    }
    static platform::Database& db() { return DM::sharedInstance().globalHelper(); }
};

struct RmCase {
    double weight, reps, rm;
};

class VeskRMEstimate : public ::testing::TestWithParam<RmCase> {};

TEST_P(VeskRMEstimate, Epley) {
    EXPECT_NEAR(DM::getRMWithLiftWeight(GetParam().weight, GetParam().reps), GetParam().rm, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, VeskRMEstimate,
                         ::testing::Values(RmCase{135, 1, 135}, RmCase{135, 10, 180}, RmCase{100, 5, 100 * 5 / 30.0 + 100},
                                           RmCase{100, 0, 100}, RmCase{0, 12, 0}));

TEST_F(VeskOneRepMaxTest, TheWorkedExample) {
    double rm = DM::getRMWithLiftWeight(100, 5);
    EXPECT_NEAR(DM::getStandartRMWithRM(rm), 93.333333, 1e-5);
    EXPECT_NEAR(DM::getSetWeightWithRM(rm, 10001, 8), 44.210526, 1e-5);
    EXPECT_DOUBLE_EQ(DM::getSetWeightWithLiftWeight(100, 5, 10001, 8), DM::getSetWeightWithRM(rm, 10001, 8));
    // Thirty repetitions halve the weight of a set with none.
    EXPECT_DOUBLE_EQ(DM::getSetWeightWithRM(rm, 10001, 30) * 2, DM::getSetWeightWithRM(rm, 10001, 0));
}

TEST_F(VeskOneRepMaxTest, ExercisesWithoutARatioOrAnEntryStartAtZero) {
    EXPECT_EQ(DM::getSetWeightWithRM(200, 10002, 8), 0);  // type without a row
    EXPECT_EQ(DM::getSetWeightWithRM(200, 10003, 8), 0);  // no type
    EXPECT_EQ(DM::getSetWeightWithRM(200, 55555, 8), 0);  // no catalogue entry
    EXPECT_EQ(DM::rmRatioWithActionTypeTag("seven"), 0);
}

TEST_F(VeskOneRepMaxTest, RatiosFollowTheGenderAndAreZeroWithoutOne) {
    EXPECT_DOUBLE_EQ(DM::rmRatioWithActionTypeTag("7"), 0.6);
    EXPECT_DOUBLE_EQ(DM::rmRatioWithBenchmarkType(2), 1.35);
    DM::updateUserGender(2);
    EXPECT_DOUBLE_EQ(DM::rmRatioWithActionTypeTag("7"), 0.5);
    EXPECT_DOUBLE_EQ(DM::rmRatioWithBenchmarkType(2), 1.6);

    ASSERT_TRUE(db().dropTable("user"));  // the packaged empty profile: no gender yet
    EXPECT_EQ(DM::rmRatioWithActionTypeTag("7"), 0);
    EXPECT_EQ(DM::getStandartRMWithRM(200), 0);
    EXPECT_EQ(DM::getSetWeightWithRM(200, 10001, 8), 0);
}

TEST_F(VeskOneRepMaxTest, TheFirstMissCopiesTheWholePackagedList) {
    EXPECT_EQ(db().count<VeskBenchmarkRMRatioModel>(), 0);
    DM::rmRatioWithBenchmarkType(1);
    EXPECT_EQ(db().count<VeskBenchmarkRMRatioModel>(), 3);
    EXPECT_EQ(db().count<VeskActionRMRatioModel>(), 0);
    DM::rmRatioWithActionTypeTag("8");
    ASSERT_EQ(db().count<VeskActionRMRatioModel>(), 2);
    EXPECT_EQ(db().searchSingle<VeskActionRMRatioModel>(platform::Dict{{"actionTypeTag", 7}})->typeName, "Press");
    // A type the list lacks has no ratio and writes nothing: the table keeps the rows of the list.
    EXPECT_EQ(DM::rmRatioWithActionTypeTag("99"), 0);
    EXPECT_EQ(db().count<VeskActionRMRatioModel>(), 2);
    // Later lookups are answered from the table, and the missing type from memory.
    std::filesystem::remove(bundle() / "RMRatio.plist");
    EXPECT_DOUBLE_EQ(DM::rmRatioWithActionTypeTag("7"), 0.6);
    EXPECT_EQ(DM::rmRatioWithActionTypeTag("99"), 0);
}

struct WeekdayCase {
    int64_t firstDay;
    std::array<int64_t, 7> offsets;  // Sunday … Saturday
};

class VeskWeekdayOffset : public VeskOneRepMaxTest, public ::testing::WithParamInterface<WeekdayCase> {};

TEST_P(VeskWeekdayOffset, DaysAfterTheFirstDayOfTheWeek) {
    DM::setFirstDayOfWeek(GetParam().firstDay);
    for (int64_t weekday = 1; weekday <= 7; ++weekday) {
        EXPECT_EQ(DM::caculteDiffFirstDayOfWeekWithCurrentWeekday(weekday), GetParam().offsets[weekday - 1]) << weekday;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, VeskWeekdayOffset,
                         ::testing::Values(WeekdayCase{1, {0, 1, 2, 3, 4, 5, 6}}, WeekdayCase{2, {6, 0, 1, 2, 3, 4, 5}},
                                           WeekdayCase{7, {1, 2, 3, 4, 5, 6, 0}}));

}  // namespace
