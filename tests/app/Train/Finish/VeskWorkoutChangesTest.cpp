/*
 * Checks how a performed workout is compared with its plan and which changes are then listed. A
 * case starts from a plan written as letters, with ":S1" putting an exercise in a superset, edits
 * the logged copy in place and hands both to a fresh model through detect. makeChangedViewModels
 * fills the model's list, and the tests compare the kinds in it, their order and the entries a
 * change points to. Exercises repeated in a plan and the comparison of single sets have tests of
 * their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Train/Finish/VeskWorkoutUpdateModel.h"
#include "tests/app/Train/Finish/VeskLoggedWorkout.h"

namespace {

using Kind = VeskWorkoutChangedType;

std::vector<Kind> typesOf(const VeskWorkoutUpdateModel& model) {
    std::vector<Kind> types;
    for (const auto& c : model.viewModels) types.push_back(c->type);
    return types;
}

// A new model for each call matters, because makeChangedViewModels appends to the list it finds; a
// second detect therefore starts from an empty one.
VeskWorkoutUpdateModel detect(const VeskLoggedWorkout& logged) {
    VeskWorkoutUpdateModel model;
    model.originalWorkout = logged.plan;
    model.workout = logged.workout;
    model.makeChangedViewModels();
    return model;
}

struct DetectionCase {
    const char* name;
    const char* plan;
    std::function<void(VeskLoggedWorkout&)> workout;
    std::vector<Kind> expected;
};
// GoogleTest calls this to print a parameter; without it a failure would show the raw bytes of the
// struct.
void PrintTo(const DetectionCase& c, std::ostream* os) { *os << c.name; }

class VeskWorkoutChanges : public ::testing::TestWithParam<DetectionCase> {};

TEST_P(VeskWorkoutChanges, AreListedInTheirFixedOrder) {
    VeskLoggedWorkout logged(VeskLoggedWorkout::makePlan(1700000000001, GetParam().plan));
    GetParam().workout(logged);
    auto model = detect(logged);
    EXPECT_EQ(typesOf(model), GetParam().expected);
    EXPECT_EQ(model.isHaveChanges(), !GetParam().expected.empty());
    for (const auto& c : model.viewModels) EXPECT_TRUE(c->isSelected);
}

// Several cases fix which kind is listed where more would fit. A superset member that is replaced,
// left out or added gives supersetChanged alone, not also replaced, removed or add. Leaving out
// the first of three shifts the rest and adds a reorder, while leaving out the last shifts
// nothing. A weight set to 50.000004 still counts as the plan's.
INSTANTIATE_TEST_SUITE_P(
    Cases, VeskWorkoutChanges,
    ::testing::Values(
        DetectionCase{"DoneAsPlanned", "A B C", [](VeskLoggedWorkout&) {}, {}},
        DetectionCase{
            "OnlyEffortAndDoneFlagsDiffer", "A B:S1 C:S1", [](VeskLoggedWorkout& w) { w.markEverythingDone(); }, {}},
        DetectionCase{"WeightsEqualToFiveDecimals",
                      "A B",
                      [](VeskLoggedWorkout& w) { w.at(0).roundList[0]->setWeight(50.000004); },
                      {}},
        DetectionCase{"OriginWeightAloneDiffers",
                      "A B",
                      [](VeskLoggedWorkout& w) { w.at(1).roundList[1]->originWeight = 55; },
                      {Kind::valueChanged}},
        DetectionCase{"ASetAdded",
                      "A B",
                      [](VeskLoggedWorkout& w) { w.at(0).roundList.push_back(w.at(0).roundList[0]->copy()); },
                      {Kind::valueChanged}},
        DetectionCase{
            "ASetTakenAway", "A B", [](VeskLoggedWorkout& w) { w.at(1).roundList.pop_back(); }, {Kind::valueChanged}},
        DetectionCase{"TwoExercisesMoved",
                      "A B C D",
                      [](VeskLoggedWorkout& w) {
                          // The two moves give B A D C, and both together make a single reorder
                          // entry.
                          w.move(0, 1);
                          w.move(3, 2);
                      },
                      {Kind::exercisesReorder}},
        DetectionCase{"FirstExerciseLeftOut",
                      "A B C",
                      [](VeskLoggedWorkout& w) { w.remove(0); },
                      {Kind::removed, Kind::exercisesReorder}},
        DetectionCase{"LastExerciseLeftOut", "A B C", [](VeskLoggedWorkout& w) { w.remove(2); }, {Kind::removed}},
        DetectionCase{
            "PlainExerciseReplaced", "A B C", [](VeskLoggedWorkout& w) { w.replace(1, 'X'); }, {Kind::replaced}},
        DetectionCase{"ReplacementReplacedAgain",
                      "A B C",
                      [](VeskLoggedWorkout& w) {
                          // B becomes X and then Y, but the plan is compared with the final state,
                          // so one replacement is listed and not two.
                          w.replace(1, 'X');
                          w.replace(1, 'Y');
                      },
                      {Kind::replaced}},
        DetectionCase{"SupersetMemberReplaced",
                      "A B:S1 C:S1 D",
                      [](VeskLoggedWorkout& w) { w.replace(2, 'X'); },
                      {Kind::supersetChanged}},
        DetectionCase{"SupersetMemberLeftOut",
                      "A B:S1 C:S1 D:S1",
                      [](VeskLoggedWorkout& w) { w.remove(3); },
                      {Kind::supersetChanged}},
        DetectionCase{"NeighboursJoined",
                      "A B C",
                      [](VeskLoggedWorkout& w) {
                          w.join({0, 1}, "S9");
                      },
                      {Kind::supersetCreated}},
        DetectionCase{"ExercisesApartJoined",
                      "A B C",
                      [](VeskLoggedWorkout& w) {
                          // B stands between A and C, so unlike the neighbours above this case
                          // also expects a reorder.
                          w.join({0, 2}, "S9");
                      },
                      {Kind::supersetCreated, Kind::exercisesReorder}},
        DetectionCase{"SupersetDissolved",
                      "A B:S1 C:S1",
                      [](VeskLoggedWorkout& w) { w.dissolve("S1"); },
                      {Kind::supersetRemoved}},
        DetectionCase{"ExerciseAddedAtTheEnd", "A B", [](VeskLoggedWorkout& w) { w.add('X'); }, {Kind::add}},
        DetectionCase{"ExerciseAddedIntoASuperset",
                      "A B:S1 C:S1",
                      [](VeskLoggedWorkout& w) {
                          // X first lands at index 3 and then joins B and C under their existing
                          // id, so the superset counts as changed and not as created, and X is not
                          // listed as added.
                          w.add('X');
                          w.join({1, 2, 3}, "S1");
                      },
                      {Kind::supersetChanged}},
        DetectionCase{"EmptyWorkoutLeavesEverythingOut",
                      "A B",
                      [](VeskLoggedWorkout& w) { w.workout->setExercises({}); },
                      {Kind::removed, Kind::removed}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VeskWorkoutChangesOfAbsentPlans, AreNone) {
    VeskLoggedWorkout logged(VeskLoggedWorkout::makePlan(1700000000001, "A B"));
    // Against its plan this emptied workout would list two removals, as in the table above, so the
    // empty result here comes from the absent side.
    logged.workout->setExercises({});
    for (int which = 0; which < 2; ++which) {
        VeskWorkoutUpdateModel model;
        model.originalWorkout = which == 0 ? nullptr : logged.plan;
        model.workout = which == 0 ? logged.workout : nullptr;
        model.makeChangedViewModels();
        EXPECT_FALSE(model.isHaveChanges()) << which;
    }
}

// Plan A B:S1 C:S1 D E F, performed as A'(other sets) B:S1 X:S1(for C) E Y(for F) G(added): D left out
// before E, which so moved up.
class VeskWorkoutChangeFields : public ::testing::Test {
protected:
    void SetUp() override {
        // Each index refers to the workout as the steps before have left it. Removing D at 3 pulls
        // E to 3 and F to 4, so F is replaced at 4 and not at its plan place 5; G then lands at 5.
        logged.perform(0, 12);
        logged.replace(2, 'X');
        logged.remove(3);
        logged.replace(4, 'Y');
        logged.add('G');
        model = detect(logged);
    }
    const VeskLoggedWorkout::Entries& plan() const { return logged.planEntries; }
    const VeskLoggedWorkout::Entries& performed() const { return logged.workout->exercises(); }

    VeskLoggedWorkout logged{VeskLoggedWorkout::makePlan(1700000000001, "A B:S1 C:S1 D E F")};
    VeskWorkoutUpdateModel model;
};

TEST_F(VeskWorkoutChangeFields, NameTheLiveEntriesOfBothPlans) {
    ASSERT_EQ(typesOf(model), (std::vector<Kind>{Kind::supersetChanged, Kind::valueChanged, Kind::add, Kind::removed,
                                                 Kind::replaced, Kind::exercisesReorder}));
    const auto& superset = *model.viewModels[0];
    ASSERT_TRUE(superset.supersetActions && superset.supersetNewActions);
    ASSERT_EQ(superset.supersetActions->size(), 2u);
    EXPECT_TRUE(platform::same((*superset.supersetActions)[0], plan()[1]));
    EXPECT_TRUE(platform::same((*superset.supersetActions)[1], plan()[2]));
    ASSERT_EQ(superset.supersetNewActions->size(), 2u);
    EXPECT_TRUE(platform::same((*superset.supersetNewActions)[0], performed()[1]));
    EXPECT_TRUE(platform::same((*superset.supersetNewActions)[1], performed()[2]));
    // A superset change carries its members in the two lists and leaves the single-entry fields
    // empty; the value change below is the other way round.
    EXPECT_FALSE(superset.action || superset.originalAction || superset.replaceActionId);

    const auto& value = *model.viewModels[1];
    EXPECT_TRUE(platform::same(value.originalAction, plan()[0]));
    EXPECT_TRUE(platform::same(value.action, performed()[0]));
    EXPECT_FALSE(value.supersetActions || value.supersetNewActions);

    // An added exercise has no plan side and a removed one no performed side, so code reading a
    // change must expect either pointer to be null.
    EXPECT_TRUE(platform::same(model.viewModels[2]->action, performed()[5]));
    EXPECT_FALSE(model.viewModels[2]->originalAction);
    EXPECT_TRUE(platform::same(model.viewModels[3]->originalAction, plan()[3]));
    EXPECT_FALSE(model.viewModels[3]->action);
    EXPECT_TRUE(platform::same(model.viewModels[4]->action, performed()[4]));
    EXPECT_EQ(model.viewModels[4]->replaceActionId, VeskLoggedWorkout::idOf('F'));
}

TEST_F(VeskWorkoutChangeFields, AreBuiltOnceAndAppendedOnEachRun) {
    ASSERT_EQ(model.viewModels.size(), 6u);
    // Later edits of the plans do not change the list already made.
    logged.perform(3, 3);
    EXPECT_EQ(model.viewModels.size(), 6u);
    // A second run keeps the six entries and appends a full new list: the same six kinds plus a
    // value change for E, whose sets were altered at index 3, making 6 + 7 = 13.
    model.makeChangedViewModels();
    EXPECT_EQ(model.viewModels.size(), 13u);
}

// The same exercise at two places of the plan is matched place by place.
TEST(VeskWorkoutChangesOfARepeatedExercise, NameThePlaceThatChanged) {
    VeskLoggedWorkout logged(VeskLoggedWorkout::makePlan(1700000000001, "A B A"));
    // Both A entries are the same exercise, so a match by exercise alone could report place 0; the
    // change must point to place 2.
    logged.at(2).roundList[1]->reps = 8;
    auto model = detect(logged);
    ASSERT_EQ(typesOf(model), std::vector<Kind>{Kind::valueChanged});
    EXPECT_TRUE(platform::same(model.viewModels[0]->originalAction, logged.planEntries[2]));
    EXPECT_TRUE(platform::same(model.viewModels[0]->action, logged.workout->exercises()[2]));

    logged.at(0).roundList[0]->reps = 8;
    auto twice = detect(logged);
    ASSERT_EQ(typesOf(twice), (std::vector<Kind>{Kind::valueChanged, Kind::valueChanged}));
    EXPECT_TRUE(platform::same(twice.viewModels[0]->originalAction, logged.planEntries[0]));
    EXPECT_TRUE(platform::same(twice.viewModels[1]->originalAction, logged.planEntries[2]));
}

TEST(VeskWorkoutChangesOfARepeatedExercise, ReportTheFirstDifferingPerformanceOfAPlace) {
    // Two workout entries with one key: the first equals the plan, the second does not.
    VeskLoggedWorkout logged(VeskLoggedWorkout::makePlan(1700000000001, "A B"));
    auto again = logged.at(0).copy();
    again->roundList[0]->reps = 3;
    // Order index 2 places the copy behind A and B. The plan has no third place, and a reorder is
    // expected besides the value change.
    again->orderIndex = 2;
    auto list = logged.workout->exercises();
    list.push_back(again);
    logged.workout->setExercises(list);
    auto model = detect(logged);
    ASSERT_EQ(typesOf(model), (std::vector<Kind>{Kind::valueChanged, Kind::exercisesReorder}));
    EXPECT_TRUE(platform::same(model.viewModels[0]->action, again));
}

TEST(VeskWorkoutChangesOfSets, CompareTheSameSetObjectAsEqual) {
    auto a = std::make_shared<VeskActionModel>();
    auto b = std::make_shared<VeskActionModel>();
    auto shared = std::make_shared<VeskActionSetModel>();
    shared->setWeight(20);
    a->roundList = {shared};
    b->roundList = {shared};
    EXPECT_TRUE(VeskWorkoutUpdateModel::isSameSets(*a, *b));
    auto other = shared->copy();
    // Effort and the done flag belong to the performance, so they may differ without making the
    // sets differ.
    other->rpe = "9";
    other->isFinished = true;
    b->roundList = {other};
    EXPECT_TRUE(VeskWorkoutUpdateModel::isSameSets(*a, *b));
    // A difference of 0.00001 is already a change, while the 0.000004 in the table above is not.
    other->setWeight(20.00001);
    EXPECT_FALSE(VeskWorkoutUpdateModel::isSameSets(*a, *b));
}

}  // namespace
