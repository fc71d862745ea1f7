// The plan generator: the candidate pools of the search terms over a small catalogue (both passes, the
// equipment filter, the classic rule and the bodyweight fallback), then whole regenerations with a scripted
// random source (the base list by equipment, the five-by-five plans, fallbacks, the unchanged and repeat
// redraws), and every built-in plan regenerated over the packaged content.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "app/data/VeskDataManager.h"
#include "app/data/VeskPlanGenerator.h"
#include "app/data/VeskWorkoutModel.h"
#include "app/data/VeskWorkoutNameIDModel.h"
#include "app/plans/VeskRegenerateDataModel.h"
#include "app/plans/VeskWorkoutGenerateManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Random.h"
#include "tests/app/data/VeskDataFixture.h"
#include "tests/app/plans/VeskPlansFixture.h"


namespace {

using DM = VeskDataManager;
using Generator = VeskWorkoutGenerateManager;
using Tags = std::vector<std::string>;

platform::Array texts(const Tags& tags) {
    platform::Array out;
    for (const auto& t : tags) out.emplace_back(t);
    return out;
}

// The tables fill this by position, so the field order is part of their meaning: {6, {"13"},
// {"35"}, {}, "12", {}, "1"} has main item 13, helper 35, no muscle tag, type 12 and no body part.
struct Spec {
    int64_t id;
    Tags main, help, muscle;
    std::string type;
    Tags part;
    // Kept as text, as entryDict writes it: in the pool table "1" marks a first choice, "2" a
    // second choice and "0" an entry that is not picked.
    const char* classic;
};

platform::Dict entryDict(const Spec& s) {
    return platform::Dict{{"id", s.id},
                          {"name", "E" + std::to_string(s.id)},
                          {"mainqicai", texts(s.main)},
                          {"helpqicai", texts(s.help)},
                          {"customfields", platform::Dict{{"muscle_tag", texts(s.muscle)},
                                                          {"type_tag", s.type},
                                                          {"work_part", texts(s.part)},
                                                          {"classic", s.classic}}}};
}

// ---- Candidate pools

const std::vector<Spec>& poolCatalogue() {
    // The ids run from 1 without a gap, so entry n sits at index n - 1. The test of used entries
    // picks by index and relies on this; a new entry belongs at the end.
    static const std::vector<Spec> specs = {
        {1, {}, {}, {}, "", {"8"}, "1"},              // bodyweight, full body
        {2, {"24"}, {}, {}, "", {"8"}, "2"},          // barbell, full body, second choice
        {3, {}, {}, {}, "", {"8"}, "0"},              // never picked
        {4, {"13"}, {}, {}, "20", {}, "1"},           // dumbbell
        {5, {}, {}, {}, "19", {}, "1"},               // bodyweight
        {6, {"13"}, {"35"}, {}, "12", {}, "1"},       // a free helper
        {7, {"13"}, {"35", "44"}, {}, "12", {}, "1"},  // two helpers
        {8, {"13", "24"}, {}, {}, "20", {}, "1"},     // two main items
        {9, {}, {}, {"11"}, "", {}, "1"},
        {10, {}, {}, {"11", "9"}, "", {}, "1"},
        {11, {}, {}, {"9", "11"}, "", {}, "1"},
        {12, {}, {}, {"5"}, "3", {}, "1"},
        {13, {}, {}, {"2"}, "19", {}, "1"},
        {14, {}, {}, {"13"}, "", {"4"}, "2"},
    };
    return specs;
}

std::shared_ptr<VeskActionDetailModel> model(const Spec& spec) {
    return DM::getActionDetailModelWithDic(platform::Value(entryDict(spec)));
}

Generator::Catalogue poolModels() {
    Generator::Catalogue catalogue;
    for (const auto& spec : poolCatalogue()) catalogue.push_back(model(spec));
    return catalogue;
}

struct PoolCase {
    const char* name;
    int64_t workoutId;
    size_t term;
    Tags main, help;
    std::vector<int64_t> pool;
    // 1 or 2 for the pass that found the pool, 0 when both came back empty.
    int pass;
};

class VeskGeneratorPools : public ::testing::TestWithParam<PoolCase> {};

TEST_P(VeskGeneratorPools, HoldTheMatchingClassicEntriesTheEquipmentAllows) {
    const auto& c = GetParam();
    const auto catalogue = poolModels();
    VeskRegenerateDataModel terms;
    terms.setWorkoutId(c.workoutId);
    // The fourth argument, the entries already placed, is empty, so the first pass has nothing to
    // skip. The pool holds plain pointers, so the catalogue is a named local that lives to the end
    // of the test.
    auto pool = Generator::actionPoolWithSearchTerm(catalogue, terms.termListOrEmpty().at(c.term), c.workoutId, {},
                                                    {c.main, c.help});
    std::vector<int64_t> ids;
    for (const auto* e : pool.entries) ids.push_back(e->ID);
    EXPECT_EQ(ids, c.pool);
    EXPECT_EQ(pool.pass, c.pass);
}

// With item 13 chosen, entry 4 passes, 6 passes because a single helper may be missing, 7 fails
// for lack of 35 and 44, and 8 fails for lack of 24. Bodyweight entries 5 and 13 stay out of these
// pools and fill the pool when no main item is chosen, even with both helpers at hand. Muscle sets
// compare without order: {11, 9} and {9, 11} match the same term, while {11} alone does not.
INSTANTIATE_TEST_SUITE_P(
    Terms, VeskGeneratorPools,
    ::testing::Values(
        PoolCase{"ABodyPartTermGoesToTheSecondPass", 101, 0, {}, {}, {1}, 2},
        PoolCase{"AClassicTwoMainItemBeatsAClassicOneBodyweightEntry", 101, 0, {"24"}, {}, {2}, 2},
        PoolCase{"OneFreeHelperNeedsNoHelper", 101, 1, {"13"}, {}, {4, 6}, 1},
        PoolCase{"TwoHelpersNeedBoth", 101, 1, {"13"}, {"35", "44"}, {4, 6, 7}, 1},
        PoolCase{"EveryMainItemMustBeChosen", 101, 1, {"13", "24"}, {}, {4, 6, 8}, 1},
        PoolCase{"NoMainEquipmentLeavesBodyweightOnly", 101, 1, {}, {"35", "44"}, {5, 13}, 1},
        PoolCase{"TheSameSetOfMuscles", 104, 1, {}, {}, {10, 11}, 1},
        PoolCase{"TheSameSetOfOneMuscle", 104, 0, {}, {}, {9}, 1},
        PoolCase{"OneSharedMuscle", 102, 1, {}, {}, {14}, 1},
        PoolCase{"AMuscleTermWithoutMatchTakesItsBodyParts", 102, 0, {}, {}, {14}, 2},
        PoolCase{"TheButtsFifthTermGoesByItsType", 109, 4, {}, {}, {5, 13}, 1},
        PoolCase{"NothingInEitherPass", 102, 4, {"13"}, {}, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VeskGeneratorPool, TheFirstPassSkipsWhatTheListHoldsAndTheSecondDoesNot) {
    const auto catalogue = poolModels();
    VeskRegenerateDataModel terms;
    terms.setWorkoutId(109);
    // Indices 4 and 12 are entries 5 and 13, the very pool that TheButtsFifthTermGoesByItsType
    // finds in the first pass with nothing placed.
    Generator::Entries used = {model(poolCatalogue()[4]), model(poolCatalogue()[12])};
    // Both type-19 entries are placed: the fifth term's second pass goes by its muscle tag 5.
    auto pool = Generator::actionPoolWithSearchTerm(catalogue, terms.termListOrEmpty()[4], 109, used, {});
    ASSERT_EQ(pool.entries.size(), 1u);
    EXPECT_EQ(pool.entries[0]->ID, 12);
    EXPECT_EQ(pool.pass, 2);
    // A body-part term sees the placed entries again.
    terms.setWorkoutId(101);
    // Entry 1 is the sole candidate for this term without equipment, so if the second pass skipped
    // placed entries too, the pool would be empty.
    used = {model(poolCatalogue()[0])};
    pool = Generator::actionPoolWithSearchTerm(catalogue, terms.termListOrEmpty()[0], 101, used, {});
    ASSERT_EQ(pool.entries.size(), 1u);
    EXPECT_EQ(pool.entries[0]->ID, 1);
}

// ---- Whole regenerations over a small package

// Plan 101 over a catalogue where only positions 4 (back, body part 3) and 5 (shoulder, body part 2) find
// candidates: P serves both, Q only the shoulder. Every other position falls back to the base list, whose
// entries are never picked (classic 0): the plan files differ in their first entry by equipment type.
constexpr int64_t kNoEquipment = 20001, kBasic = 20002, kFull = 20003, kStored = 20004, kP = 20100, kQ = 20101;
constexpr int64_t kFiller = 20010;  // 20010–20015: the other positions of every list

// A plan list of seven: the first entry, then the fillers.
std::vector<int64_t> list(int64_t first) {
    return {first, kFiller, kFiller + 1, kFiller + 2, kFiller + 3, kFiller + 4, kFiller + 5};
}

// SetUp writes the package, equipment and plan files before generateWorkout builds the plans, then
// overwrites the list of plan 101. The scripted random source comes last, so draws_ counts just
// what a test itself causes.
class VeskGeneratorRuns : public VeskDataFixture {
protected:
    void SetUp() override {
        platform::Array catalogue;
        for (int64_t id : {kNoEquipment, kBasic, kFull, kStored})
            catalogue.emplace_back(entryDict({id, {}, {}, {}, "", {}, "0"}));
        for (int64_t i = 0; i < 6; ++i) catalogue.emplace_back(entryDict({kFiller + i, {}, {}, {}, "", {}, "0"}));
        // P is written before Q, so in the shoulder pool of both a scripted 0 takes P and a 1
        // takes Q. At the back position P is alone and either value takes it.
        catalogue.emplace_back(entryDict({kP, {}, {}, {}, "", {"3", "2"}, "1"}));
        catalogue.emplace_back(entryDict({kQ, {}, {}, {}, "", {"2"}, "1"}));
        writePackage({{"en", catalogue}});
        platform::Array items;
        for (const auto& id : DM::getFullEquipmentIds()) {
            const int64_t type = id == "35" || id == "44" ? 2 : 1;
            items.emplace_back(platform::Dict{{"itemid", std::stoll(id)}, {"itemtype", type}, {"namekey", "e" + id}});
        }
        items.emplace_back(platform::Dict{{"itemid", 71}, {"itemtype", 2}, {"namekey", "band"}});
        writeEquipments(items);
        writeRatios({platform::Dict{{"benchmarkType", 0}, {"maleRMRatio", 1.0}, {"femaleRMRatio", 1.0}}}, {});
        // Each plan from 101 to 111 gets three files that share the fillers and differ in the
        // first entry, so a result shows which file was read.
        for (int64_t id = 101; id <= 111; ++id) {
            const std::string base = VeskWorkoutNameIDModel::initWithId(id, 3).fileName;
            writePlanFile(base, list(kFull));
            writePlanFile(base + "_basic_equipment", list(kBasic));
            writePlanFile(base + "_no_equipment", list(kNoEquipment));
        }
        writePlanFile("Strong 5x5 A", {kFull, kFiller});
        writePlanFile("Strong 5x5 B", {kBasic, kFiller});
        writeEmptyProfile();
        platform::Clock::install(clock_);
        DM::updateUserGender(1);
        DM::setUserSelectGoal(0);
        DM::setUserLiftWeigth(100);
        DM::setUserLiftReps(5);
        // Type 3 with its items makes the full set the default, so a test that chooses nothing
        // itself falls back to the list that starts with kFull.
        DM::setUserEquipmentType(3);
        DM::setUserSelectEquipmentsWithType(3);
        DM::generateWorkout();
        // No draw gives this list, since P and Q are missing from it. It serves as the current
        // plan, and an equipment choice that matches no set falls back to it.
        storePlan(101, list(kStored));
        // The script starts over when it runs out: {0, 0, 1} gives 0, 0, 1, then 0 again. draws_
        // is raised first, hence the index of draws_ - 1; an empty script gives 0 and avoids a
        // remainder by zero.
        platform::Random::setSourceForTesting([this] {
            ++draws_;
            return script_.empty() ? 0u : script_[(draws_ - 1) % script_.size()];
        });
    }
    // The random source captures this fixture, so it has to go before the object does. The clock
    // and the generator are global as well, and resetting them keeps one test from shaping the
    // next.
    void TearDown() override {
        platform::Random::setSourceForTesting(nullptr);
        platform::Clock::install(nullptr);
        VeskPlanGenerator::install(nullptr);
    }

    // Replaces the exercises of a plan that generateWorkout has already stored; it creates none. A
    // failed ASSERT leaves just this helper, and the calling test goes on with a recorded failure.
    // An empty actionIds stores a plan without exercises.
    static void storePlan(int64_t workoutId, const std::vector<int64_t>& actionIds) {
        auto plan = DM::sharedInstance().globalHelper().searchSingle<VeskWorkoutModel>(
            platform::Dict{{"workoutId", workoutId}});
        ASSERT_TRUE(plan);
        VeskWorkoutModel::Exercises exercises;
        for (int64_t id : actionIds) exercises.push_back(DM::getActionModelWithWorkoutType(workoutId, id));
        plan->setExercisesAndData(std::move(exercises));
        ASSERT_TRUE(DM::sharedInstance().globalHelper().save(*plan));
    }
    static std::vector<int64_t> ids(const Generator::Entries& entries) {
        std::vector<int64_t> out;
        for (const auto& e : entries) out.push_back(e->ID);
        return out;
    }
    // Each id is looked up and dereferenced at once, so it must be one of the items SetUp wrote.
    static void chooseEquipment(const Tags& ids) {
        std::vector<VeskEquipmentModel> items;
        for (const auto& id : ids) items.push_back(*DM::getEquipmentModelWithId(std::stoll(id)));
        DM::setUserSelectEquipments(items);
    }

    std::shared_ptr<platform::ManualClock> clock_ = std::make_shared<platform::ManualClock>();
    std::vector<uint32_t> script_ = {1};
    int draws_ = 0;
};

struct BaseCase {
    const char* name;
    Tags equipment;
    int64_t first;
};

class VeskGeneratorBaseLists : public VeskGeneratorRuns, public ::testing::WithParamInterface<BaseCase> {};

TEST_P(VeskGeneratorBaseLists, FillThePositionsWithoutCandidates) {
    auto full = DM::getFullEquipmentIds();
    // Reversed so that a comparison that depends on the order would fail.
    std::reverse(full.begin(), full.end());
    Tags chosen = GetParam().equipment;
    if (chosen == Tags{"full"}) chosen = full;
    if (chosen == Tags{"full-1"}) chosen.assign(full.begin() + 1, full.end());
    chooseEquipment(chosen);
    auto drawn = Generator::share()->reGenerateWorkout(101);
    // Only the first id changes between the cases. P and Q need no equipment, and they are drawn
    // even when main items are chosen, through the bodyweight fallback.
    EXPECT_EQ(ids(drawn), (std::vector<int64_t>{GetParam().first, kFiller, kFiller + 1, kFiller + 2, kP, kQ,
                                                kFiller + 5}));
}

// A set has to match exactly: 71 and 13 give the basic file, but 24 on top of them, or a full set
// short of one item, gives the stored list of the plan.
INSTANTIATE_TEST_SUITE_P(Equipment, VeskGeneratorBaseLists,
                         ::testing::Values(BaseCase{"None", {}, kNoEquipment},
                                           BaseCase{"TheBasicSetInAnyOrder", {"71", "13"}, kBasic},
                                           BaseCase{"TheFullSetInAnyOrder", {"full"}, kFull},
                                           BaseCase{"OneMoreThanTheBasicSet", {"71", "13", "24"}, kStored},
                                           BaseCase{"OneLessThanTheFullSet", {"full-1"}, kStored}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VeskGeneratorRuns, TheFiveByFivePlansKeepTheirBaseListWithoutADraw) {
    EXPECT_EQ(ids(Generator::share()->reGenerateWorkout(112)), (std::vector<int64_t>{kFull, kFiller}));
    EXPECT_EQ(ids(Generator::share()->reGenerateWorkout(113)), (std::vector<int64_t>{kBasic, kFiller}));
    EXPECT_EQ(draws_, 0);
}

struct RedrawCase {
    const char* name;
    std::vector<int64_t> stored;  // the plan's current list
    std::vector<uint32_t> script;
    int draws;
    std::vector<int64_t> drawn;
};

class VeskGeneratorRedraws : public VeskGeneratorRuns, public ::testing::WithParamInterface<RedrawCase> {};

// Each list asks once at position 4 (P alone) and once at 5 (P or Q); picking P at 5 repeats position 4,
// which is drawn again with the shoulder term up to ten times.
TEST_P(VeskGeneratorRedraws, StopAfterTenMoreLists) {
    storePlan(101, GetParam().stored);
    script_ = GetParam().script;
    auto drawn = Generator::share()->reGenerateWorkout(101);
    // The count tells how many lists were drawn, which the result alone hides: without a repeat a
    // list takes two draws, so 2 means one list and 22 means eleven.
    EXPECT_EQ(draws_, GetParam().draws);
    auto expected = list(kFull);
    expected[4] = GetParam().drawn[0];
    expected[5] = GetParam().drawn[1];
    EXPECT_EQ(ids(drawn), expected);
}

const std::vector<int64_t> kDrawnOnce = {kFull, kFiller, kFiller + 1, kFiller + 2, kP, kQ, kFiller + 5};

// {0, 0, 1} runs as P at 4, P at 5, which is a repeat, then Q for position 4: three draws and {Q,
// P}. An empty stored list runs to the limit as an unchanged one does, though the drawn list
// differs from it.
INSTANTIATE_TEST_SUITE_P(
    Lists, VeskGeneratorRedraws,
    ::testing::Values(
        RedrawCase{"ANewListStands", list(kStored), {1}, 2, {kP, kQ}},
        RedrawCase{"AnEmptyStoredListIsDrawnElevenTimes", {}, {1}, 22, {kP, kQ}},
        RedrawCase{"TheSameListIsDrawnElevenTimes", kDrawnOnce, {1}, 22, {kP, kQ}},
        // P at 5, then Q for position 4.
        RedrawCase{"ARepeatIsDrawnAgainAtTheEarlierPosition", list(kStored), {0, 0, 1}, 3, {kQ, kP}},
        // P at 5 and P for 4 ten times: the repeat stands after ten more lists of twelve draws.
        RedrawCase{"AListWithARepeatIsDrawnElevenTimes", list(kStored), {0}, 11 * 12, {kP, kP}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VeskGeneratorRuns, APositionWithoutCandidateOrBaseEntryIsLeftOut) {
    writePlanFile(VeskWorkoutNameIDModel::initWithId(101, 3).fileName, {kFull, kFiller});
    // The file has entries for positions 0 and 1 alone. Positions 2, 3 and 6 find neither a
    // candidate nor a base entry and close up, so P and Q end at indices 2 and 3.
    EXPECT_EQ(ids(Generator::share()->reGenerateWorkout(101)), (std::vector<int64_t>{kFull, kFiller, kP, kQ}));
}

TEST_F(VeskGeneratorRuns, TheDataManagerRegeneratesWithTheDrawingGeneratorByDefault) {
    // Moves the time away from that of SetUp, so a stamp written there could not pass the last
    // check.
    clock_->advance(100);
    auto plan = *DM::sharedInstance().globalHelper().searchSingle<VeskWorkoutModel>(platform::Dict{{"workoutId", 101}});
    DM::regenerateWorkout(plan);
    auto stored = DM::sharedInstance().globalHelper().searchSingle<VeskWorkoutModel>(platform::Dict{{"workoutId", 101}});
    std::vector<int64_t> actions;
    for (const auto& e : stored->exercises()) actions.push_back(e->actionId);
    EXPECT_EQ(actions, kDrawnOnce);
    EXPECT_EQ(stored->regeneratedTime, platform::Clock::nowMs());
}

// ---- The packaged content

class VeskGeneratorPackagedContent : public VeskPlansFixture, public ::testing::WithParamInterface<int64_t> {};

TEST_P(VeskGeneratorPackagedContent, GivesEveryTermAnExerciseTheEquipmentAllows) {
    storeDefaultPlans();
    auto& db = DM::sharedInstance().globalHelper();
    // The man's plans leave out the women's lower body plan; it is stored empty here.
    if (db.count<VeskWorkoutModel>(platform::Dict{{"workoutId", GetParam()}}) == 0) {
        VeskWorkoutModel empty(GetParam());
        ASSERT_TRUE(db.save(empty));
    }
    std::atomic<uint32_t> seed{12345};
    // A fixed seed gives the same sequence on each run. The unsigned arithmetic wraps modulo 2^32,
    // and each draw starts from the one before.
    platform::Random::setSourceForTesting([&seed] { return seed = seed * 1103515245u + 12345u; });
    const int64_t workoutId = GetParam();
    VeskRegenerateDataModel terms;
    terms.setWorkoutId(workoutId);
    for (int64_t type : {1, 2, 3}) {
        if (type == 1)
            DM::setUserSelectEquipments({});
        else
            DM::setUserSelectEquipmentsWithType(type);
        const Generator::Equipment equipment{Generator::getUserMainEquipments(), Generator::getUserHelpEquipments()};
        // Gives each round a time of its own, so a stamp left by the round before fails the check.
        advance(60);
        auto plan = db.searchSingle<VeskWorkoutModel>(platform::Dict{{"workoutId", workoutId}});
        ASSERT_TRUE(plan);
        DM::regenerateWorkout(*plan);
        auto stored = *db.searchSingle<VeskWorkoutModel>(platform::Dict{{"workoutId", workoutId}});
        EXPECT_EQ(stored.regeneratedTime, platform::Clock::nowMs());
        // One exercise for each term: a shorter list would mean a position that found neither a
        // candidate nor a base entry.
        ASSERT_EQ(stored.exercises().size(), terms.termListOrEmpty().size()) << "type " << type;
        for (const auto& e : stored.exercises()) {
            auto english = DM::sharedInstance().getEnActionDetailModelWithID(std::to_string(e->actionId));
            ASSERT_TRUE(english) << e->actionId;
            // Either rule is enough, since a term without a match for the chosen items may have
            // been served by bodyweight entries.
            EXPECT_TRUE(Generator::passesEquipmentRule(*english, equipment) ||
                        Generator::passesBodyweightRule(*english, equipment))
                << "type " << type << ": " << e->actionId;
        }
    }
    platform::Random::setSourceForTesting(nullptr);
}

// Range leaves out its end, so this covers 101 to 111. Plans 112 and 113 keep a fixed list and
// have no draw to test.
INSTANTIATE_TEST_SUITE_P(Plans, VeskGeneratorPackagedContent, ::testing::Range(int64_t(101), int64_t(112)));

}  // namespace
