/*
 * Runs the whole path from a logged workout to an updated plan: a workout is edited, its changes
 * are listed, some are selected, and updateWorkout writes them into the plan. The result is
 * checked in the plan object, in its data text and in the database row, together with its place
 * among the other plans and the notice that follows. The list of changes is addressed by index, so
 * the masks and the spoiled cases depend on the order that the first test pins down. Plan and
 * model share the same objects, which lets a test see the outcome through the logged workout it
 * started from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/Train/Finish/VeskWorkoutUpdateModel.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/app/Train/Finish/VeskLoggedWorkout.h"
#include "tests/app/data/VeskDataFixture.h"
#include "tests/support/MainLoopFixture.h"

namespace {

using Kind = VeskWorkoutChangedType;
using Entries = VeskLoggedWorkout::Entries;

constexpr int64_t kPlanId = 1700000000005;

// Plan A B:S1 C:S1 D:S1 E:S2 F:S2 G H L:S3 M:S3 I J, performed with every kind of change:
//   0 superset S4 made of G and H          3 A done with 12 reps        6 I left out
//   1 S2's F replaced by K (8 reps)         4 D done with 12 reps        7 J replaced by X (8 reps)
//   2 S3 dissolved                          5 Y added (8 reps)           8 A moved behind M
// so the workout runs B:S1 C:S1 D:S1 E:S2 K:S2 G:S4 H:S4 L M A X Y, every set done, with memos.
VeskLoggedWorkout richWorkout(int64_t planId) {
    // The order of the calls matters, because every position refers to the list as it stands at
    // that moment. The first calls change no positions, so 5 is still F, and 6 and 7 are G and H.
    VeskLoggedWorkout w(VeskLoggedWorkout::makePlan(planId, "A B:S1 C:S1 D:S1 E:S2 F:S2 G H L:S3 M:S3 I J"));
    w.perform(0, 12);
    w.perform(3, 12);
    w.replace(5, 'K');
    w.perform(5, 8);
    w.dissolve("S3");
    w.join({6, 7}, "S4");
    w.remove(10);
    w.replace(10, 'X');
    w.perform(10, 8);
    w.add('Y');
    w.perform(11, 8);
    // Comes after all calls that use positions, as it shifts nine entries up by one. Nine entries,
    // B to M, then stand before A, with X and Y behind it.
    w.move(0, 9);
    // Last, so that the sets of K, X and Y are marked as well.
    w.markEverythingDone();
    return w;
}

// Shared ground for the update tests: it counts the edit notices, fills the database with
// competing plans and offers the checks that every written plan must pass.
class VeskPlanUpdate : public VeskDataFixture {
protected:
    void SetUp() override {
        // The callback holds a pointer to this test object, so the token is kept and the observer
        // removed in TearDown before the object goes away.
        token_ = platform::NotificationCenter::defaultCenter().addObserver(
            VeskWorkoutUpdateModel::kWorkoutEdited, [this](const platform::Notification&) { ++posts_; });
        // Two custom plans used more lately than the one to update.
        for (int64_t id : {1700000000001, 1700000000002}) {
            VeskWorkoutModel other(id);
            // Puts the two plans 999 and 998 ms before now, so they have distinct times and both
            // lie far ahead of the 10 that prepare gives the plan under test.
            other.orderTime = platform::Clock::nowMs() - 1000 + id % 10;
            ASSERT_TRUE(other.saveToDB());
        }
    }
    void TearDown() override { platform::NotificationCenter::defaultCenter().removeObserver(token_); }

    static auto& db() { return VeskDataManager::sharedInstance().globalHelper(); }
    // Reads the row back from the database, so a change made only to the object in memory is not
    // mistaken for a saved one.
    static std::optional<VeskWorkoutModel> storedPlan(int64_t id) {
        return db().searchSingle<VeskWorkoutModel>(platform::Dict{{"workoutId", id}});
    }

    // Stores the plan and lists the workout's changes, selected by the mask (every change when absent).
    VeskWorkoutUpdateModel prepare(VeskLoggedWorkout& logged, std::optional<std::set<size_t>> selected = {}) {
        // An old time puts the plan behind the others, so finding it first afterwards proves that
        // the update moved it.
        logged.plan->orderTime = 10;
        EXPECT_TRUE(logged.plan->saveToDB());
        VeskWorkoutUpdateModel model;
        // The model gets the same plan and workout objects, not copies; the tests later read the
        // result through logged.
        model.originalWorkout = logged.plan;
        model.workout = logged.workout;
        model.makeChangedViewModels();
        // An absent mask skips the loop and leaves the selection as the listing made it, while an
        // empty mask enters it and unselects every change.
        for (size_t i = 0; selected && i < model.viewModels.size(); ++i) {
            model.viewModels[i]->isSelected = selected->count(i) > 0;
        }
        return model;
    }

    // Each entry as letter, first set's reps, where the object came from (p the plan, w the workout, c a new
    // copy) and its superset id: "B10p:S1".
    static std::vector<std::string> describe(const Entries& list, const VeskLoggedWorkout& logged) {
        auto within = [](const Entries& l, const std::shared_ptr<VeskActionModel>& e) {
            return std::any_of(l.begin(), l.end(), [&](const auto& x) { return platform::same(x, e); });
        };
        std::vector<std::string> out;
        for (const auto& e : list) {
            std::string text(1, VeskLoggedWorkout::letterOf(e->actionId));
            text += e->roundList.empty() ? "-" : std::to_string(e->roundList[0]->reps);
            // The comparison uses the entries saved when the workout began, because the plan's own
            // list is the one being described and would match itself. An entry found in neither
            // list is marked c.
            text += within(logged.planEntries, e) ? "p" : within(logged.workout->exercises(), e) ? "w" : "c";
            if (e->inSuperset) text += ":" + e->supersetId().value_or("");
            out.push_back(text);
        }
        return out;
    }

    // What every written plan holds: positions from 0, supersets in one block each and numbered, no state
    // of the workout, the row and its data text saved, the plan first in its list, the notice on a later turn.
    void expectWrittenPlan(const VeskWorkoutUpdateModel& model) {
        // Call it right after updateWorkout, before time moves or the main queue runs: it compares
        // times with the present and expects the notice to be still outstanding. It may run once
        // per test, since it counts notices from zero.
        const VeskWorkoutModel& plan = *model.originalWorkout;
        const Entries& list = plan.exercises();
        // The ids of the superset blocks met so far. For S1, S1, none, S1 the last entry starts a
        // block whose id is already here, so the superset is reported as split.
        std::vector<std::string> closed;
        for (size_t i = 0; i < list.size(); ++i) {
            const VeskActionModel& e = *list[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(e.orderIndex, static_cast<int64_t>(i));
            EXPECT_EQ(e.originalIndex, 0);
            EXPECT_EQ(e.replacedActionId, 0);
            EXPECT_EQ(e.replaceOriginalIndex, 0);
            EXPECT_FALSE(e.isFocus || e.isOpening || e.isAddedMemo || e.isEditingMemo || e.isExpandMemoContentLab ||
                         e.memoContentIsMoreThanThreeLines);
            // The memo text has to be present and empty; an entry with no text at all fails here.
            EXPECT_EQ(e.memoContentStr, std::optional<std::string>(""));
            EXPECT_EQ(e.memoViewTotalHeight, 0);
            EXPECT_EQ(e.memoViewFoldTotalHeight, 0);
            for (const auto& s : e.roundList) {
                EXPECT_FALSE(s->isFinished || s->isWeightColorChange || s->isRepsColorChange);
                EXPECT_FALSE(s->rpe.has_value());
            }
            if (!e.inSuperset) {
                EXPECT_FALSE(e.isSupersetHead || e.isSupersetFoot);
                // The checks below read the superset id, which an entry outside a superset need
                // not have.
                continue;
            }
            const std::string id = *e.supersetId();
            bool starts = i == 0 || list[i - 1]->supersetId() != e.supersetId();
            if (starts) {
                EXPECT_EQ(std::count(closed.begin(), closed.end(), id), 0) << id << " is split";
                closed.push_back(id);
            }
            // Walks to both ends of the block around the entry. With B, C and D at places 1 to 3,
            // C at 2 gives first = 1 and end = 4, so its inside index is 1 and the count 3, and it
            // is neither head nor foot.
            size_t first = i;
            while (first > 0 && list[first - 1]->supersetId() == e.supersetId()) --first;
            size_t end = i;
            while (end < list.size() && list[end]->supersetId() == e.supersetId()) ++end;
            EXPECT_EQ(e.supersetInsideIndex(), static_cast<int64_t>(i - first));
            EXPECT_EQ(e.supersetActionCount(), static_cast<int64_t>(end - first));
            EXPECT_EQ(e.isSupersetHead, i == first);
            EXPECT_EQ(e.isSupersetFoot, i + 1 == end);
        }
        EXPECT_TRUE(plan.editedByUser);
        // Equality to the millisecond holds only while the clock stands still between the update
        // and this line.
        EXPECT_EQ(plan.updateTime, platform::Clock::nowMs());
        EXPECT_EQ(plan.orderTime, platform::Clock::nowMs());

        auto data = platform::Json::arrayFromText(plan.data);
        // The data text is a list with a single element that carries all exercises. The size is
        // asserted first because the lines below index into it.
        ASSERT_TRUE(data && data->size() == 1u);
        EXPECT_EQ((*data)[0]["name"].integerValue(), 1);
        const platform::Array* stored = (*data)[0]["exercise"].asArray();
        ASSERT_TRUE(stored && stored->size() == list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ((*stored)[i]["index"].integerValue(), static_cast<int64_t>(i));
            EXPECT_EQ((*stored)[i]["actionId"].integerValue(), list[i]->actionId);
            const platform::Array* sets = (*stored)[i]["roundList"].asArray();
            ASSERT_TRUE(sets && sets->size() == list[i]->roundList.size());
            // Reads the first set on both sides, so every entry passed through here needs at least
            // one.
            EXPECT_EQ(sets->front()["reps"].integerValue(), list[i]->roundList[0]->reps);
        }
        auto row = storedPlan(plan.workoutId);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->data, plan.data);
        EXPECT_TRUE(row->editedByUser);
        // Built-in and custom plans are kept in separate lists, so the plan is looked for in its
        // own kind's list.
        auto lists = plan.isInside() ? VeskDataManager::getInsideWorkouts() : VeskDataManager::getCustomWorkouts();
        ASSERT_FALSE(lists.empty());
        EXPECT_EQ(lists.front().workoutId, plan.workoutId);

        EXPECT_EQ(posts_, 0) << "posted inside the update";
        // The first run of the queue delivers the notice, and the second shows that it is sent
        // once and not again.
        time_.drain();
        EXPECT_EQ(posts_, 1);
        time_.drain();
        EXPECT_EQ(posts_, 1);
    }

    testsupport::ManualTime time_;
    platform::NotificationToken token_;
    // Notices received since the test began. The plans stored in SetUp do not count towards it, as
    // the checks start from zero.
    int posts_ = 0;
};

// Fixes the index of each kind of change for the tests below. There are two value changes, A at 3
// and D at 4, while K's reps are part of superset change 1 and not a change of their own.
TEST_F(VeskPlanUpdate, TheRichWorkoutListsEveryKindInOrder) {
    auto logged = richWorkout(kPlanId);
    auto model = prepare(logged);
    std::vector<Kind> types;
    for (const auto& c : model.viewModels) types.push_back(c->type);
    EXPECT_EQ(types, (std::vector<Kind>{Kind::supersetCreated, Kind::supersetChanged, Kind::supersetRemoved,
                                        Kind::valueChanged, Kind::valueChanged, Kind::add, Kind::removed,
                                        Kind::replaced, Kind::exercisesReorder}));
}

// An absent selection leaves the listed changes as they are; an empty one selects none. The
// expected texts are in the form that describe returns.
struct MaskCase {
    const char* name;
    std::optional<std::set<size_t>> selected;
    std::vector<std::string> expected;
};
// Lets the test framework print a case by its name instead of its raw bytes.
void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

class VeskPlanUpdateSelection : public VeskPlanUpdate, public ::testing::WithParamInterface<MaskCase> {};

// Besides the expected entries, each mask goes through the full check of a written plan, so even
// the empty selection must save the plan and send the notice.
TEST_P(VeskPlanUpdateSelection, WritesTheChosenChangesIntoThePlan) {
    auto logged = richWorkout(kPlanId);
    auto model = prepare(logged, GetParam().selected);
    model.updateWorkout();
    EXPECT_EQ(describe(logged.plan->exercises(), logged), GetParam().expected);
    expectWrittenPlan(model);
}

// The plan's own order, superset ids in order of first appearance.
const std::vector<std::string> kPlanAsItWas = {"A10p", "B10p:S1", "C10p:S1", "D10p:S1", "E10p:S2", "F10p:S2",
                                               "G10p", "H10p",    "L10p:S3", "M10p:S3", "I10p",    "J10p"};

// The origin letters show how a plan is put together. With everything selected each entry is w,
// the workout's own; with a part selected, untouched entries stay p and members of a newly made
// superset are c. F goes with change 1, not with replacement 7, so it stays when only 5, 6 and 7
// are chosen. With only the reorder, F and J take the places of K and X, and I, which has no place
// in the workout, goes last.
INSTANTIATE_TEST_SUITE_P(Masks, VeskPlanUpdateSelection,
                         ::testing::Values(
                             // Every change: the workout's own list, its entries as performed.
                             MaskCase{"All",
                                      std::nullopt,
                                      {"B10w:S1", "C10w:S1", "D12w:S1", "E10w:S2", "K8w:S2", "G10w:S4", "H10w:S4",
                                       "L10w", "M10w", "A12w", "X8w", "Y8w"}},
                             // The plan's order; the added exercise last, every superset whole.
                             MaskCase{"AllButTheReorder",
                                      std::set<size_t>{0, 1, 2, 3, 4, 5, 6, 7},
                                      {"A12w", "B10p:S1", "C10p:S1", "D12w:S1", "E10w:S2", "K8w:S2", "G10c:S4",
                                       "H10c:S4", "L10p", "M10p", "X8w", "Y8w"}},
                             MaskCase{"None", std::set<size_t>{}, kPlanAsItWas},
                             MaskCase{"OneValueChange",
                                      std::set<size_t>{3},
                                      {"A12w", "B10p:S1", "C10p:S1", "D10p:S1", "E10p:S2", "F10p:S2", "G10p", "H10p",
                                       "L10p:S3", "M10p:S3", "I10p", "J10p"}},
                             // The member takes its plan entry's superset.
                             MaskCase{"OneValueChangeOfASupersetMember",
                                      std::set<size_t>{4},
                                      {"A10p", "B10p:S1", "C10p:S1", "D12w:S1", "E10p:S2", "F10p:S2", "G10p", "H10p",
                                       "L10p:S3", "M10p:S3", "I10p", "J10p"}},
                             // The workout's order over the plan's entries; the one the workout left out last.
                             MaskCase{"OnlyTheReorder",
                                      std::set<size_t>{8},
                                      {"B10p:S1", "C10p:S1", "D10p:S1", "E10p:S2", "F10p:S2", "G10p", "H10p", "L10p:S3",
                                       "M10p:S3", "A10p", "J10p", "I10p"}},
                             MaskCase{"OnlyTheSupersets",
                                      std::set<size_t>{0, 1, 2},
                                      {"A10p", "B10p:S1", "C10p:S1", "D10p:S1", "E10w:S2", "K8w:S2", "G10c:S4",
                                       "H10c:S4", "L10p", "M10p", "I10p", "J10p"}},
                             // The replacing exercise at the replaced one's place.
                             MaskCase{"AdditionRemovalAndReplacement",
                                      std::set<size_t>{5, 6, 7},
                                      {"A10p", "B10p:S1", "C10p:S1", "D10p:S1", "E10p:S2", "F10p:S2", "G10p", "H10p",
                                       "L10p:S3", "M10p:S3", "X8w", "Y8w"}},
                             MaskCase{"EverythingButTheSupersetRemoval",
                                      std::set<size_t>{0, 1, 3, 4, 5, 6, 7, 8},
                                      {"B10p:S1", "C10p:S1", "D12w:S1", "E10w:S2", "K8w:S2", "G10c:S4", "H10c:S4",
                                       "L10p:S3", "M10p:S3", "A12w", "X8w", "Y8w"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The ids 101, 102 and 104 stand for built-in plans. The others have time 999 against the plan's
// 10, so it must overtake them. The only change is B's reps, and as that is every change there is,
// the whole workout list is taken: A and C come out as w although nothing in them changed.
TEST_F(VeskPlanUpdate, ABuiltInPlanComesFirstAmongTheBuiltInPlans) {
    for (int64_t id : {101, 102}) {
        VeskWorkoutModel other(id);
        other.orderTime = 999;
        ASSERT_TRUE(other.saveToDB());
    }
    VeskLoggedWorkout logged(VeskLoggedWorkout::makePlan(104, "A B:S1 C:S1"));
    logged.perform(1, 7);
    auto model = prepare(logged);
    ASSERT_TRUE(model.isHaveChanges());
    model.updateWorkout();
    EXPECT_EQ(describe(logged.plan->exercises(), logged), (std::vector<std::string>{"A10w", "B7w:S1", "C10w:S1"}));
    expectWrittenPlan(model);
}

// The same exercise at two places, the places swapped and each done with other sets: the first place done
// with the very sets the second one plans. Kept in the plan's order, each change reaches its own place.
struct RepeatedCase {
    const char* name;
    std::set<size_t> selected;
    std::vector<std::string> expected;
};
void PrintTo(const RepeatedCase& c, std::ostream* os) { *os << c.name; }

class VeskPlanUpdateOfARepeatedExercise : public VeskPlanUpdate, public ::testing::WithParamInterface<RepeatedCase> {};

// The plan has A with 10 reps at place 0 and A with 6 at place 1. After the move and the new reps,
// the entry from place 0 has 6 and the one from place 1 has 8. Exercise ids are equal and the 6
// also matches the wrong plan entry, so only the original place pairs them correctly.
TEST_P(VeskPlanUpdateOfARepeatedExercise, KeepsBothPlaces) {
    auto plan = VeskLoggedWorkout::makePlan(kPlanId, "A A");
    for (const auto& s : plan->exercises()[1]->roundList) s->reps = 6;
    // Hands the list over again after the reps were changed, so that the plan's data is set from
    // the new values.
    plan->setExercisesAndData(plan->exercises());
    VeskLoggedWorkout logged(plan);
    logged.move(0, 1);
    // After the move, position 1 holds the entry that began at place 0, and position 0 the one
    // that began at place 1.
    logged.perform(1, 6);
    logged.perform(0, 8);
    auto model = prepare(logged, GetParam().selected);
    std::vector<Kind> types;
    for (const auto& c : model.viewModels) types.push_back(c->type);
    // Asserted because the masks count on it: 0 is the change of the first place and 1 that of the
    // second. The reorder at 2 is in neither mask, so the plan keeps its order.
    ASSERT_EQ(types, (std::vector<Kind>{Kind::valueChanged, Kind::valueChanged, Kind::exercisesReorder}));
    model.updateWorkout();
    EXPECT_EQ(describe(logged.plan->exercises(), logged), GetParam().expected);
    expectWrittenPlan(model);
}

// In the second case both entries end with 6 reps, and only the letters tell them apart: the first
// place was taken from the workout, the second is still the plan's.
INSTANTIATE_TEST_SUITE_P(Cases, VeskPlanUpdateOfARepeatedExercise,
                         ::testing::Values(RepeatedCase{"BothChanges", {0, 1}, {"A6w", "A8w"}},
                                           RepeatedCase{"TheFirstChange", {0}, {"A6w", "A6p"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Changes that lack what they need, and updates without the plans: nothing is saved or announced.
struct StopCase {
    // The spoil function runs after the changes are listed and before the update, so it damages
    // the input of the update alone.
    const char* name;
    std::function<void(VeskWorkoutUpdateModel&)> spoil;
    bool saves;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class VeskPlanUpdateStop : public VeskPlanUpdate, public ::testing::WithParamInterface<StopCase> {};

TEST_P(VeskPlanUpdateStop, SavesOnlyWhatItCanApply) {
    auto logged = richWorkout(kPlanId);
    auto model = prepare(logged);
    // Leaving out the reorder makes this a partial update, where the plan is put together from the
    // selected changes instead of taking over the workout's list.
    model.viewModels[8]->isSelected = false;
    // A copy of the text as prepare stored it, to compare with the row after the update.
    const std::string before = storedPlan(kPlanId)->data;
    GetParam().spoil(model);
    model.updateWorkout();
    // A notice would come only on a later turn, so the queue must run before the count of zero
    // means anything.
    time_.drain();
    EXPECT_EQ(storedPlan(kPlanId)->data != before, GetParam().saves);
    EXPECT_EQ(storedPlan(kPlanId)->editedByUser, GetParam().saves);
    EXPECT_EQ(posts_, GetParam().saves ? 1 : 0);
}

// The indexes follow the rich workout: 0 creates S4, 1 changes S2 and 2 dissolves S3. One change
// lacking its members stops the whole update, even though the others are complete. Whether an
// unselected change matters depends on its kind: a superset removal still needs its members, a
// superset creation does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, VeskPlanUpdateStop,
    ::testing::Values(StopCase{"SupersetChangeWithoutItsNewMembers",
                               [](VeskWorkoutUpdateModel& m) { m.viewModels[1]->supersetNewActions.reset(); }, false},
                      StopCase{"SupersetChangeWithoutItsPlanMembers",
                               [](VeskWorkoutUpdateModel& m) { m.viewModels[1]->supersetActions.reset(); }, false},
                      StopCase{"SupersetCreationWithoutItsMembers",
                               [](VeskWorkoutUpdateModel& m) { m.viewModels[0]->supersetActions.reset(); }, false},
                      StopCase{"UnselectedSupersetRemovalWithoutItsMembers",
                               [](VeskWorkoutUpdateModel& m) {
                                   // Unselected, the removal leaves S3 in the plan, and the update
                                   // stops when the members of that superset are not given.
                                   m.viewModels[2]->isSelected = false;
                                   m.viewModels[2]->supersetActions.reset();
                               },
                               false},
                      StopCase{"UnselectedSupersetCreationWithoutItsMembersIsPassedOver",
                               [](VeskWorkoutUpdateModel& m) {
                                   // An unselected creation adds nothing to the plan, so its
                                   // absent members do no harm and the remaining changes are
                                   // saved.
                                   m.viewModels[0]->isSelected = false;
                                   m.viewModels[0]->supersetActions.reset();
                               },
                               true},
                      StopCase{"PartialWithoutTheWorkout", [](VeskWorkoutUpdateModel& m) { m.workout.reset(); }, false},
                      StopCase{"EveryChangeWithoutTheWorkout",
                               [](VeskWorkoutUpdateModel& m) {
                                   // Selects the reorder again, which the test had left out, so
                                   // that this case takes the path for a full selection.
                                   for (const auto& c : m.viewModels) c->isSelected = true;
                                   m.workout.reset();
                               },
                               false},
                      StopCase{"NoChangeListed", [](VeskWorkoutUpdateModel& m) { m.viewModels.clear(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
