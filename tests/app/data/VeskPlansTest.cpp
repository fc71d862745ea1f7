#include <gtest/gtest.h>

#include "app/Guide/VeskUserBodyPartModel.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskExerciseRecordModel.h"
#include "app/data/VeskExerciseSetRecordModel.h"
#include "app/data/VeskPlanGenerator.h"
#include "app/data/VeskWorkoutModel.h"
#include "app/data/VeskWorkoutNameIDModel.h"
#include "app/data/VeskWorkoutRecordModel.h"
#include "platform/foundation/Clock.h"
#include "tests/app/data/VeskDataFixture.h"
#include "tests/support/FaultyDisk.h"

namespace {

using DM = VeskDataManager;

constexpr int64_t kBarbell = 10001, kTimed = 10002, kDumbbell = 10003, kBodyweight = 10004, kSquat = 10064,
                  kBench = 10028, kDeadlift = 10375;

platform::Dict entry(int64_t id, const std::string& unit, platform::Array main, const std::string& typeTag) {
    return platform::Dict{{"id", id},
                          {"name", "E" + std::to_string(id)},
                          {"unit", unit},
                          {"mainqicai", std::move(main)},
                          {"customfields", platform::Dict{{"type_tag", typeTag}}}};
}

std::vector<int64_t> ids(const std::vector<VeskWorkoutModel>& plans) {
    std::vector<int64_t> out;
    for (const auto& p : plans) out.push_back(p.workoutId);
    return out;
}

std::vector<int64_t> exerciseIds(const VeskWorkoutModel::Exercises& exercises) {
    std::vector<int64_t> out;
    for (const auto& e : exercises) out.push_back(e->actionId);
    return out;
}

// Every built-in plan's files: the full set lists the barbell exercise, the basic set the dumbbell one, no
// equipment the bodyweight one, each followed by the timed exercise; the five-by-five plans their lifts.
// Type 5 has ratio 0.8 and the bench press 1.0, so a set of r repetitions from a lift of 100 lb × 5 starts at
// 116.667 × 0.8 ÷ (r ÷ 30 + 1).
class VeskPlansTest : public VeskDataFixture {
protected:
    void SetUp() override {
        writePackage({{"en",
                       {entry(kBarbell, "", {"24"}, "5"), entry(kTimed, "s", {}, "5"), entry(kDumbbell, "", {"13"}, "5"),
                        entry(kBodyweight, "", {}, ""), entry(kSquat, "", {"24"}, "5"), entry(kBench, "", {"24"}, "5"),
                        entry(kDeadlift, "", {"24"}, "5")}}});
        writeEquipments({platform::Dict{{"itemid", 24}, {"itemtype", 1}, {"namekey", "barbell"}},
                         platform::Dict{{"itemid", 13}, {"itemtype", 1}, {"namekey", "dumbbell"}},
                         platform::Dict{{"itemid", 71}, {"itemtype", 2}, {"namekey", "band"}}});
        writeRatios({platform::Dict{{"benchmarkType", 0}, {"maleRMRatio", 1.0}, {"femaleRMRatio", 1.0}}},
                    {platform::Dict{{"actionTypeTag", 5}, {"maleRatio", 0.8}, {"femaleRatio", 0.8}}});
        for (int64_t id = 101; id <= 111; ++id) {
            std::string base = VeskWorkoutNameIDModel::initWithId(id, 3).fileName;
            writePlanFile(base, {kBarbell, kTimed});
            writePlanFile(base + "_basic_equipment", {kDumbbell, kTimed});
            writePlanFile(base + "_no_equipment", {kBodyweight, kTimed});
        }
        writePlanFile("Strong 5x5 A", {kSquat, kBench, kDeadlift});
        writePlanFile("Strong 5x5 B", {kSquat, kBarbell});
        writeEmptyProfile();
        platform::Clock::install(clock_);
        profile(1, 0, 3);
    }
    void TearDown() override {
        platform::Clock::install(nullptr);
        VeskPlanGenerator::install(nullptr);
    }

    static void profile(int64_t gender, int64_t goal, int64_t equipmentType) {
        DM::updateUserGender(gender);
        DM::setUserSelectGoal(goal);
        DM::setUserLiftWeigth(100);
        DM::setUserLiftReps(5);
        DM::setUserSelectBenchmark(0);
        DM::setUserEquipmentType(equipmentType);
        DM::setUserSelectEquipmentsWithType(equipmentType);
    }
    static platform::Database& db() { return DM::sharedInstance().globalHelper(); }
    static VeskWorkoutModel plan(int64_t id) {
        auto row = db().searchSingle<VeskWorkoutModel>(platform::Dict{{"workoutId", id}});
        EXPECT_TRUE(row) << id;
        return row ? *row : VeskWorkoutModel(id);
    }
    static double startingWeight(double setReps) { return (100 * 5 / 30.0 + 100) * 0.8 / (setReps / 30 + 1); }

    std::shared_ptr<platform::ManualClock> clock_ = std::make_shared<platform::ManualClock>();
};

TEST_F(VeskPlansTest, AManGetsTwelvePlansInTheDefaultOrderAndASecondRunAddsNothing) {
    EXPECT_TRUE(DM::isDefaultWorkoutsMissing());
    DM::generateWorkout();
    std::vector<int64_t> expected = {102, 103, 105, 106, 110, 112, 113, 101, 107, 104, 108, 109};
    EXPECT_EQ(ids(DM::getInsideWorkouts()), expected);
    EXPECT_EQ(plan(112).orderIndex, 5);
    EXPECT_EQ(plan(112).color, 2);
    EXPECT_EQ(plan(113).color, 1);
    EXPECT_EQ(plan(102).color, 0);
    EXPECT_EQ(plan(102).updateTime, 0);
    EXPECT_FALSE(DM::isDefaultWorkoutsMissing());

    auto before = DM::getInsideWorkouts();
    clock_->advance(60);
    DM::generateWorkout();
    auto after = DM::getInsideWorkouts();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) EXPECT_TRUE(after[i].isEqual(before[i])) << after[i].workoutId;
    EXPECT_EQ(db().count<VeskWorkoutModel>(), 12);
}

TEST_F(VeskPlansTest, AnInterruptedGenerationIsCompletedAndDeletedPlansStayDeleted) {
    DM::generateWorkout();
    auto deleted = plan(104);
    veskMarkDeleted(deleted);
    db().save(deleted);
    db().remove(plan(109));
    EXPECT_TRUE(DM::isDefaultWorkoutsMissing());
    DM::generateWorkout();
    EXPECT_FALSE(DM::isDefaultWorkoutsMissing());
    EXPECT_TRUE(plan(104).isDeleted);
    EXPECT_EQ(plan(109).orderIndex, 11);
    EXPECT_EQ(db().count<VeskWorkoutModel>(), 12);
}

TEST_F(VeskPlansTest, NoGenderNoPlans) {
    ASSERT_TRUE(db().dropTable("user"));
    EXPECT_TRUE(DM::getDefaultWorkoutTypes().empty());
    EXPECT_FALSE(DM::isDefaultWorkoutsMissing());
    DM::generateWorkout();
    EXPECT_EQ(db().count<VeskWorkoutModel>(), 0);
}

struct FileCase {
    const char* name;
    int64_t gender;
    int64_t equipmentType;
    int64_t lowerBody;
    std::vector<int64_t> chest;
};

class VeskPlanFiles : public VeskPlansTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(VeskPlanFiles, EachEquipmentTypeAndGenderReadsItsFiles) {
    const auto& c = GetParam();
    profile(c.gender, 0, c.equipmentType);
    DM::generateWorkout();
    EXPECT_EQ(exerciseIds(plan(102).exercises()), c.chest);
    EXPECT_EQ(db().count<VeskWorkoutModel>(platform::Dict{{"workoutId", c.lowerBody}}), 1);
    EXPECT_EQ(db().count<VeskWorkoutModel>(platform::Dict{{"workoutId", c.lowerBody == 110 ? 111 : 110}}), 0);
    EXPECT_EQ(exerciseIds(plan(112).exercises()), (std::vector<int64_t>{kSquat, kBench, kDeadlift}));
}

INSTANTIATE_TEST_SUITE_P(Cases, VeskPlanFiles,
                         ::testing::Values(FileCase{"ManFull", 1, 3, 110, {kBarbell, kTimed}},
                                           FileCase{"ManBasic", 1, 2, 110, {kDumbbell, kTimed}},
                                           FileCase{"WomanNone", 2, 1, 111, {kBodyweight, kTimed}},
                                           FileCase{"WomanFull", 2, 3, 111, {kBarbell, kTimed}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VeskPlansTest, MaximumStrengthGivesThreeSetsOfThreeAndTimedSetsOfTwentySeconds) {
    profile(1, 2, 3);
    DM::generateWorkout();
    auto fullBody = plan(101);
    const auto& exercises = fullBody.exercises();
    ASSERT_EQ(exercises.size(), 2u);
    for (const auto& e : exercises) ASSERT_EQ(e->roundList.size(), 3u);
    EXPECT_EQ(exercises[0]->roundList[0]->reps, 3);
    EXPECT_EQ(exercises[1]->roundList[0]->reps, 20);
    EXPECT_EQ(exercises[1]->unit, "s");
    EXPECT_EQ(exercises[0]->orderIndex, 0);
    EXPECT_EQ(exercises[1]->orderIndex, 1);
    EXPECT_NEAR(exercises[0]->roundList[2]->weight(), startingWeight(3), 1e-9);
    EXPECT_EQ(exercises[0]->roundList[2]->originWeight, exercises[0]->roundList[2]->weight());
    EXPECT_EQ(DM::getCurrentGlobalRestSecondsByGoal(), 180);
}

TEST_F(VeskPlansTest, FiveByFiveIgnoresTheGoalAndStartsAtNoWeight) {
    profile(1, 1, 3);
    DM::generateWorkout();
    auto dayA = plan(112);
    for (const auto& e : dayA.exercises()) {
        ASSERT_EQ(e->roundList.size(), e->actionId == kDeadlift ? 1u : 5u) << e->actionId;
        for (const auto& set : e->roundList) {
            EXPECT_EQ(set->reps, 5);
            EXPECT_EQ(set->weight(), 0);
            EXPECT_EQ(set->originWeight, 0);
        }
    }
    EXPECT_EQ(plan(113).exercises()[0]->roundList.size(), 5u);
}

struct WeightCase {
    int64_t goal;
    int64_t reps;
    const char* pounds;
    const char* kilograms;
};

class VeskStartingWeights : public VeskPlansTest, public ::testing::WithParamInterface<WeightCase> {};

TEST_P(VeskStartingWeights, ByGoalInEitherUnit) {
    const auto& c = GetParam();
    auto e = DM::getActionModelWithWorkoutType(101, kBarbell, c.goal, 100, 5);
    ASSERT_FALSE(e->roundList.empty());
    const auto& set = *e->roundList[0];
    EXPECT_EQ(set.reps, c.reps);
    EXPECT_NEAR(set.weight(), startingWeight(static_cast<double>(c.reps)), 1e-9);
    EXPECT_EQ(set.getShowWeight(0), c.pounds);
    EXPECT_EQ(set.getShowWeight(1), c.kilograms);
}

// 73.68, 62.22, 84.85 and 66.67 lb; 33.42, 28.22, 38.49 and 30.24 kg.
INSTANTIATE_TEST_SUITE_P(Cases, VeskStartingWeights,
                         ::testing::Values(WeightCase{0, 8, "74", "33"}, WeightCase{1, 15, "62", "28"},
                                           WeightCase{2, 3, "85", "38"}, WeightCase{3, 12, "67", "30"}));

TEST_F(VeskPlansTest, GoalParameters) {
    EXPECT_EQ(DM::getSetsByUserGoal(0), 4);
    EXPECT_EQ(DM::getSetRepsByUserGoal(1), 15);
    EXPECT_EQ(DM::getSetDurationByUserGoal(3), 40);
    EXPECT_EQ(DM::getGlobalRestSecondsByUserGoal(1), 30);
    for (int64_t goal : {-1, 4}) {
        EXPECT_EQ(DM::getSetsByUserGoal(goal) + DM::getSetRepsByUserGoal(goal) + DM::getSetDurationByUserGoal(goal) +
                      DM::getGlobalRestSecondsByUserGoal(goal),
                  0);
    }
    EXPECT_DOUBLE_EQ(DM::getCurrentGlobalSetDurationPerRep(), 3.75);
    DM::setUserSelectGoal(7);
    EXPECT_EQ(DM::getCurrentGlobalSetDurationPerRep(), 0);

    DM::setUserSelectGoal(0);
    EXPECT_TRUE(DM::getIsDefaultReps(8, kBarbell, 101));
    EXPECT_TRUE(DM::getIsDefaultReps(5, kBarbell, 112));
    EXPECT_TRUE(DM::getIsDefaultDuration(30, kTimed, 101));
    EXPECT_TRUE(DM::getIsDefaultDuration(0, kTimed, 113));
    EXPECT_EQ(DM::getSetDefaultWeightWithActionId(kBarbell, 113), 0);
    EXPECT_NEAR(DM::getSetDefaultWeightWithActionId(kBarbell, 101), startingWeight(8), 1e-9);
    auto e = DM::getActionModelWithWorkoutType(101, kBarbell);
    EXPECT_TRUE(e->isAllRepsDefault());
    e->roundList[1]->reps = 9;
    EXPECT_FALSE(e->isAllRepsDefault());
}

// ---- Order

TEST_F(VeskPlansTest, NeverUsedPlansPutTheFocusPartsFirst) {
    profile(2, 0, 3);
    DM::generateWorkout();
    DM::setUserSelectBodyParts({VeskUserBodyPartModel::initWithPart(4), VeskUserBodyPartModel::initWithPart(7)});
    auto before = ids(DM::getInsideWorkouts());
    DM::sortInsideWorkouts();
    auto after = DM::getInsideWorkouts();
    std::vector<int64_t> expected = {102, 111};
    for (int64_t id : before) {
        if (id != 102 && id != 111) expected.push_back(id);
    }
    EXPECT_EQ(ids(after), expected);
    for (size_t j = 0; j < after.size(); ++j) EXPECT_EQ(after[j].orderTime, 1000 - static_cast<int64_t>(j));
}

TEST_F(VeskPlansTest, AUsedPlanComesFirstAndTheRestKeepTheirOrder) {
    DM::generateWorkout();
    DM::sortInsideWorkouts();
    auto before = ids(DM::getInsideWorkouts());
    auto used = plan(104);
    used.orderTime = platform::Clock::nowMs();
    db().save(used);
    DM::sortInsideWorkouts();
    std::vector<int64_t> expected = {104};
    for (int64_t id : before) {
        if (id != 104) expected.push_back(id);
    }
    EXPECT_EQ(ids(DM::getInsideWorkouts()), expected);
    EXPECT_EQ(plan(104).orderTime, used.orderTime);
}

TEST_F(VeskPlansTest, CustomPlansAreRenamedDeletedAndSortedByUse) {
    for (int64_t id : {1700000000001, 1700000000002, 1700000000003}) {
        VeskWorkoutModel custom(id);
        custom.setTitle("Plan " + std::to_string(id % 10));
        custom.orderTime = id;
        db().save(custom);
    }
    DM::sortCustomWorkouts();
    EXPECT_EQ(ids(DM::getCustomWorkouts()), (std::vector<int64_t>{1700000000003, 1700000000002, 1700000000001}));
    EXPECT_TRUE(DM::isCustomWorkoutsHaveTitle("Plan 2"));
    EXPECT_FALSE(DM::isCustomWorkoutsHaveTitle("Plan"));

    DM::changeCustomWorkoutNameWithWorkoutId(1700000000001, "Legs");
    EXPECT_EQ(ids(DM::getCustomWorkouts()).front(), 1700000000001);
    EXPECT_EQ(plan(1700000000001).title(), "Legs");
    EXPECT_EQ(plan(1700000000001).updateTime, platform::Clock::nowMs());

    DM::deleteCustomWorkoutWithWorkoutId(1700000000003);
    EXPECT_EQ(ids(DM::getCustomWorkouts()), (std::vector<int64_t>{1700000000001, 1700000000002}));
    EXPECT_FALSE(DM::isCustomWorkoutsHaveTitle("Plan 3"));
    EXPECT_EQ(plan(1700000000002).orderIndex, 1);
    DM::deleteCustomWorkoutWithWorkoutId(42);  // no such plan: only re-sorts
    EXPECT_EQ(DM::getCustomWorkouts().size(), 2u);
}

// The disk fills up after the first n writes of the sort, for every n until the sort goes through: each plan
// keeps its place, or all of them take their new ones, never some.
TEST_F(VeskPlansTest, ASortThatTheDiskRefusesPartWayMovesEveryPlanOrNone) {
    testsupport::FaultyDisk disk;
    DM::resetForTesting();  // the database opens again, on the faulty disk
    std::vector<int64_t> created;
    for (int64_t i = 0; i < 6; ++i) {
        VeskWorkoutModel custom(1700000000001 + i);
        custom.setTitle("Plan " + std::to_string(i));
        custom.orderTime = custom.workoutId;
        custom.orderIndex = i;
        ASSERT_TRUE(db().save(custom));
        created.push_back(custom.workoutId);
    }
    auto places = [&] {
        std::vector<int64_t> out;
        for (int64_t id : created) out.push_back(plan(id).orderIndex);
        return out;
    };
    const std::vector<int64_t> before = places(), sorted = {5, 4, 3, 2, 1, 0};
    int refusedSorts = 0;
    for (int writes = 0; writes < 200 && places() != sorted; ++writes) {
        disk.fullAfter(writes);
        DM::sortCustomWorkouts();
        disk.full(false);
        auto now = places();
        ASSERT_TRUE(now == before || now == sorted) << "after " << writes << " writes";
        if (now == before) ++refusedSorts;
    }
    EXPECT_EQ(places(), sorted);
    EXPECT_GT(refusedSorts, 0);
    EXPECT_GT(disk.refusedWrites(), 0);
    DM::resetForTesting();  // closed while the faulty disk is still there
}

// ---- Reset and regeneration

TEST_F(VeskPlansTest, ResetRestoresTheGeneratedPlanWithTheQuestionnairesGoal) {
    DM::generateWorkout();
    DM::saveFirstGuideSetting();
    auto generated = plan(101);
    auto edited = generated;
    edited.setExercisesAndData({DM::getActionModelWithWorkoutType(101, kBodyweight)});
    edited.editedByUser = true;
    edited.regeneratedTime = 5;
    edited.orderTime = 999;
    db().save(edited);
    DM::setUserSelectGoal(2);  // a later goal does not matter

    clock_->advance(10);
    DM::resetWorkoutWithWorkoutId(101);
    auto reset = plan(101);
    EXPECT_EQ(reset.data, generated.data);
    EXPECT_FALSE(reset.editedByUser);
    EXPECT_EQ(reset.regeneratedTime, 0);
    EXPECT_EQ(reset.updateTime, platform::Clock::nowMs());
    EXPECT_EQ(reset.orderTime, 999);
}

TEST_F(VeskPlansTest, RegenerationTakesTheBaseListForTheChosenEquipment) {
    VeskPlanGenerator::install(std::make_shared<VeskBaseListPlanGenerator>());
    DM::generateWorkout();
    DM::setUserSelectEquipmentsWithType(2);
    clock_->advance(10);
    auto chest = plan(102);
    DM::regenerateWorkout(chest);
    EXPECT_EQ(exerciseIds(plan(102).exercises()), (std::vector<int64_t>{kDumbbell, kTimed}));
    EXPECT_EQ(plan(102).regeneratedTime, platform::Clock::nowMs());
    EXPECT_EQ(plan(102).updateTime, platform::Clock::nowMs());

    // Another choice keeps the plan's own list.
    auto barbell = DM::getEquipmentModelWithId(24);
    DM::setUserSelectEquipments({*barbell});
    DM::regenerateWorkout(chest);
    EXPECT_EQ(exerciseIds(plan(102).exercises()), (std::vector<int64_t>{kDumbbell, kTimed}));
    DM::setUserSelectEquipments({});
    DM::regenerateWorkout(chest);
    EXPECT_EQ(exerciseIds(plan(102).exercises()), (std::vector<int64_t>{kBodyweight, kTimed}));
}

class FixedGenerator final : public VeskPlanGenerator {
public:
    Entries reGenerateWorkout(int64_t workoutId) override {
        asked.push_back(workoutId);
        return {DM::sharedInstance().getEnActionDetailModelWithID(std::to_string(kBench))};
    }
    std::vector<int64_t> asked;
};

TEST_F(VeskPlansTest, AnInstalledGeneratorPicksAndTheFiveByFivePlansAreLeftAlone) {
    DM::generateWorkout();
    auto generator = std::make_shared<FixedGenerator>();
    VeskPlanGenerator::install(generator);
    auto fiveByFive = plan(112).data;
    DM::regenerateAllWorkouts();
    EXPECT_EQ(generator->asked.size(), 10u);
    EXPECT_EQ(exerciseIds(plan(109).exercises()), (std::vector<int64_t>{kBench}));
    EXPECT_EQ(plan(109).exercises()[0]->roundList.size(), 4u);
    EXPECT_EQ(plan(112).data, fiveByFive);
}

// ---- A plan from a past workout

TEST_F(VeskPlansTest, APastWorkoutBecomesAnUnsavedPlanWithItsSetsAndSupersets) {
    DM::generateWorkout();
    VeskWorkoutRecordModel record;
    record.timeStamp = 1700000000500;
    record.templateId = 101;
    record.title = "Old title";
    const bool superset[] = {true, true, false, true, true};
    const bool head[] = {true, false, false, true, false};
    for (int64_t i = 0; i < 5; ++i) {
        VeskExerciseRecordModel exercise;
        exercise.pk = "e" + std::to_string(i);
        exercise.exerciseId = kBarbell + i;
        exercise.workoutTimeStamp = record.timeStamp;
        exercise.orderIndex = 4 - i;  // stored in reverse
        exercise.inSuperset = superset[i];
        exercise.isSupersetHead = head[i];
        db().save(exercise);
        for (int64_t s = 0; s < 2; ++s) {
            VeskExerciseSetRecordModel set;
            set.pk = exercise.pk + "s" + std::to_string(s);
            set.exercisePk = exercise.pk;
            set.reps = 10 + s;
            set.weight = 50;
            set.originWeight = 45;
            set.isDeleted = s == 1;
            db().save(set);
        }
    }
    auto made = DM::createNewWorkoutModelWithWorkoutRecord(record);
    EXPECT_EQ(made->workoutId, record.timeStamp);
    EXPECT_EQ(made->title(), plan(101).showTitle());
    EXPECT_TRUE(made->data.empty());
    const auto& exercises = made->exercises();
    ASSERT_EQ(exercises.size(), 5u);
    EXPECT_EQ(exercises[0]->actionId, kBarbell + 4);
    ASSERT_EQ(exercises[0]->roundList.size(), 1u);
    EXPECT_EQ(exercises[0]->roundList[0]->reps, 10);
    EXPECT_EQ(exercises[0]->roundList[0]->originWeight, 45);
    EXPECT_EQ(exercises[0]->roundList[0]->workoutId, record.timeStamp);
    // In workout order: 4 (member) 3 (head) 2 (none) 1 (member) 0 (head) — 4 joins no earlier group and
    // starts its own; 3 starts the next; 1 joins 3's.
    EXPECT_EQ(exercises[1]->supersetId(), exercises[3]->supersetId());
    EXPECT_EQ(exercises[3]->supersetInsideIndex(), 1);
    EXPECT_EQ(exercises[3]->supersetActionCount(), 2);
    EXPECT_NE(exercises[0]->supersetId(), exercises[1]->supersetId());
    EXPECT_FALSE(exercises[2]->supersetId());
    EXPECT_EQ(db().count<VeskWorkoutModel>(platform::Dict{{"workoutId", record.timeStamp}}), 0);

    record.templateId = 5;
    EXPECT_EQ(DM::createNewWorkoutModelWithWorkoutRecord(record)->title(), "Old title");
}

// ---- Recent sets

TEST_F(VeskPlansTest, SixRefreshesKeepTheFiveNewestRows) {
    for (int i = 0; i < 6; ++i) {
        clock_->advance(1);
        DM::refreshRecentActionSetData(40 + i, 10, kBarbell);
    }
    auto rows = DM::getRecentActionSetDataWithActionId(kBarbell);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows.front().weight, 45);
    EXPECT_EQ(rows.back().weight, 41);
    // The same pair again updates its row.
    clock_->advance(1);
    DM::refreshRecentActionSetData(42, 10, kBarbell);
    rows = DM::getRecentActionSetDataWithActionId(kBarbell);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows.front().weight, 42);
}

TEST_F(VeskPlansTest, ARepsOnlyExerciseMatchesByRepsAlone) {
    DM::refreshRecentActionSetData(0, 12, kBodyweight);
    clock_->advance(1);
    DM::refreshRecentActionSetData(20, 12, kBodyweight);
    auto rows = DM::getRecentActionSetDataWithActionId(kBodyweight);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].weight, 0);
    EXPECT_EQ(rows[0].timeStamp, platform::Clock::nowMs());
    // A weighted exercise tells weights apart.
    DM::refreshRecentActionSetData(20, 12, kBarbell);
    EXPECT_FALSE(DM::getRecentActionSetData(20.0001, 12, kBarbell));
    EXPECT_TRUE(DM::getRecentActionSetData(20.0001, 12, kBodyweight));
}

}  // namespace
