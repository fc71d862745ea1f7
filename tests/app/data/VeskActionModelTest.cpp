/*
 * Checks the workout entry model and its sets in memory: superset flags, queries over the sets,
 * weight display, and the ways a model is written, read and copied. Small builders make sets and
 * entries, and makeSuperset drives the superset setters so that the tests can compare the
 * resulting flags. Two conversions are kept apart, the dictionary form and the plan JSON of
 * ObjectMapper, which differ in keys and in the fields they carry. The tests that depend on the
 * user's unit or on the exercise catalogue run on VeskDataFixture; the others need no stored data.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/data/VeskActionModel.h"
#include "app/data/VeskActionSetType.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskDefaultWeight.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/ObjectMapper.h"
#include "tests/app/data/VeskDataFixture.h"

namespace {

// The weight goes through setWeight(), which turns -0.0 into 0, while the other fields are
// assigned directly. Leaving originWeight at 0 means the set has no default weight to match.
std::shared_ptr<VeskActionSetModel> set(int64_t reps, double weight, double originWeight = 0, bool done = false) {
    auto s = std::make_shared<VeskActionSetModel>();
    s->reps = reps;
    s->setWeight(weight);
    s->originWeight = originWeight;
    s->isFinished = done;
    return s;
}

// The entry shares the given set objects instead of cloning them, so a caller that keeps a pointer
// sees later changes. The fixed actionId is replaced by tests that need another exercise.
std::shared_ptr<VeskActionModel> entryWith(std::vector<std::shared_ptr<VeskActionSetModel>> sets) {
    auto e = std::make_shared<VeskActionModel>();
    e->actionId = 10015;
    e->roundList = std::move(sets);
    return e;
}

// Builds the entries into one superset in list order, through the setters in the order id, position, count.
void makeSuperset(const std::vector<std::shared_ptr<VeskActionModel>>& list, const std::string& id) {
    for (size_t i = 0; i < list.size(); ++i) {
        list[i]->setSupersetId(id);
        list[i]->setSupersetInsideIndex(static_cast<int64_t>(i));
        // Each entry gets the full length, because the foot is told by position against count: in
        // a list of three, position 2 is the foot and position 1 is neither end.
        list[i]->setSupersetActionCount(static_cast<int64_t>(list.size()));
    }
}

// The three superset flags as one value, so that a single comparison covers them all and a failure
// can't hide a second wrong flag.
struct Flags {
    bool in, head, foot;
    bool operator==(const Flags&) const = default;
};
Flags flagsOf(const VeskActionModel& e) { return {e.inSuperset, e.isSupersetHead, e.isSupersetFoot}; }

TEST(VeskActionModel, SupersetSettersOnAList) {
    std::vector<std::shared_ptr<VeskActionModel>> list{entryWith({}), entryWith({}), entryWith({})};
    makeSuperset(list, "2F1D6C1E-5A8B-4E0C-9A55-1C3B1A0E7D42");
    EXPECT_EQ(flagsOf(*list[0]), (Flags{true, true, false}));
    EXPECT_EQ(flagsOf(*list[1]), (Flags{true, false, false}));
    EXPECT_EQ(flagsOf(*list[2]), (Flags{true, false, true}));

    // The middle one leaves; the rest are renumbered and the last stays the foot.
    list[1]->removeFromSuperset();
    EXPECT_EQ(flagsOf(*list[1]), (Flags{false, false, false}));
    EXPECT_EQ(list[1]->supersetId(), std::nullopt);
    list.erase(list.begin() + 1);
    // Renumbering is what moves the foot: the last entry goes from position 2 of 3 to position 1
    // of 2. Without this pass the remaining entries would keep the old positions and count.
    makeSuperset(list, *list[0]->supersetId());
    EXPECT_EQ(flagsOf(*list[0]), (Flags{true, true, false}));
    EXPECT_EQ(flagsOf(*list[1]), (Flags{true, false, true}));

    // Removing the head clears head, foot and membership; an empty id is no superset.
    list[0]->removeFromSuperset();
    EXPECT_EQ(flagsOf(*list[0]), (Flags{false, false, false}));
    list[0]->setSupersetId("");
    list[0]->setSupersetInsideIndex(0);
    // Position 0 with a count of 1 fits both the first and the last place, so it is the empty id
    // alone that keeps the flags down here.
    list[0]->setSupersetActionCount(1);
    EXPECT_EQ(flagsOf(*list[0]), (Flags{false, false, false}));
}

// Finished marks of the sets in order, and the answers expected from the queries. An index of 0 is
// ambiguous: firstUnfinished is 0 when nothing is unfinished, and lastFinished is 0 when nothing
// is finished, so a caller must look at the all-finished or all-unfinished answer first.
struct SetQueryCase {
    std::vector<bool> done;
    int64_t finished;
    bool allFinished, allUnfinished;
    int64_t firstUnfinished, lastFinished;
};

class VeskActionModelSetQueries : public ::testing::TestWithParam<SetQueryCase> {};

TEST_P(VeskActionModelSetQueries, OverTheSetsInOrder) {
    const auto& c = GetParam();
    std::vector<std::shared_ptr<VeskActionSetModel>> sets;
    for (bool d : c.done) sets.push_back(set(5, 20, 20, d));
    auto e = entryWith(sets);
    EXPECT_EQ(e->finishedSetCount(), c.finished);
    EXPECT_EQ(e->isAllSetFinished(), c.allFinished);
    EXPECT_EQ(e->isAllSetUnFinished(), c.allUnfinished);
    EXPECT_EQ(e->firstUnFinishedSetAtIndex(), c.firstUnfinished);
    EXPECT_EQ(e->lastFinishedSetAtIndex(), c.lastFinished);
}

// An entry without sets counts as all finished and all unfinished at once. For true, false, true,
// false the count is 2, the first unfinished set is at 1 and the last finished one at 2.
INSTANTIATE_TEST_SUITE_P(Cases, VeskActionModelSetQueries,
                         ::testing::Values(SetQueryCase{{}, 0, true, true, 0, 0},
                                           SetQueryCase{{true, true}, 2, true, false, 0, 1},
                                           SetQueryCase{{false, false}, 0, false, true, 0, 0},
                                           SetQueryCase{{true, false, true, false}, 2, false, false, 1, 2},
                                           SetQueryCase{{true, true, false}, 2, false, false, 2, 1}));

TEST(VeskActionModel, AllSetsFinishedAndUnfinished) {
    // One set of each state, so both bulk calls have something to change whichever mark they
    // write.
    auto e = entryWith({set(5, 20), set(6, 20, 0, true)});
    e->setAllSetToBeFinished();
    EXPECT_TRUE(e->isAllSetFinished());
    e->setAllSetToBeUnFinished();
    EXPECT_TRUE(e->isAllSetUnFinished());
}

TEST(VeskActionModel, SameAndDefaultValues) {
    // The second weight is off by 0.000001: too little for the five-decimal comparison with
    // originWeight, yet enough for the exact comparison between sets. The entry is therefore all
    // default but not all the same.
    auto e = entryWith({set(8, 100, 100), set(8, 100.000001, 100)});
    EXPECT_TRUE(e->isAllRepsSame());
    EXPECT_TRUE(e->isAllTimeSame());
    EXPECT_FALSE(e->isAllWeightSame());  // exactly, unlike the sets' own equality
    EXPECT_TRUE(e->isAllWeightDefault());
    e->roundList[1]->setWeight(100);
    e->roundList[1]->reps = 10;
    EXPECT_TRUE(e->isAllWeightSame());
    EXPECT_FALSE(e->isAllRepsSame());
    // 102.5 against an originWeight of 100 makes one set edited, and one edited set is enough to
    // end the all-default answer.
    e->roundList[1]->setWeight(102.5);
    EXPECT_FALSE(e->isAllWeightDefault());

    // With no sets there is nothing to differ, so the answers are true; callers that read the
    // first set afterwards must check for an empty list themselves.
    auto none = entryWith({});
    EXPECT_TRUE(none->isAllRepsSame());
    EXPECT_TRUE(none->isAllWeightSame());
    EXPECT_TRUE(none->isAllWeightDefault());
}

struct DefaultWeightCase {
    double weight, originWeight;
    bool isDefault;
};

class VeskActionSetDefaultWeight : public ::testing::TestWithParam<DefaultWeightCase> {};

TEST_P(VeskActionSetDefaultWeight, ComparesFiveDecimals) {
    const auto& c = GetParam();
    EXPECT_EQ(set(5, c.weight, c.originWeight)->isDefaultWeight(), c.isDefault);
}

// A difference of 0.000001 vanishes at five decimals, while 0.0001 remains. A weight of 0 isn't a
// default even when originWeight is also 0, and the sign of a zero makes no difference.
INSTANTIATE_TEST_SUITE_P(Cases, VeskActionSetDefaultWeight,
                         ::testing::Values(DefaultWeightCase{100.000001, 100, true},
                                           DefaultWeightCase{100.0001, 100, false}, DefaultWeightCase{0, 0, false},
                                           DefaultWeightCase{-0.0, 0, false}, DefaultWeightCase{45.5, 45.5, true}));

// A stored weight, its default and the text expected for a unit. Stored values are in pounds: 100
// shows as 100 in pounds and about 45.36, rounded to 45, in kilograms.
struct ShowWeightCase {
    double weight, originWeight;
    int64_t unit;
    const char* shown;
};

class VeskActionSetShowWeight : public ::testing::TestWithParam<ShowWeightCase> {};

TEST_P(VeskActionSetShowWeight, InTheUsersUnit) {
    const auto& c = GetParam();
    EXPECT_EQ(set(5, c.weight, c.originWeight)->getShowWeight(c.unit), c.shown);
}

constexpr int64_t kKg = VeskDefaultWeight::kKilograms;
constexpr int64_t kLb = VeskDefaultWeight::kPounds;

// Whether a weight equals its default decides the rounding: 101.5 shows as 102 when it is the
// default and as 101.5 when edited. 100.5 pounds is about 45.59 kilograms, so it shows as 45.6. A
// whole result drops its decimal, as 0 does.
INSTANTIATE_TEST_SUITE_P(Cases, VeskActionSetShowWeight,
                         ::testing::Values(
                             // A default weight is rounded to a whole unit, halves away from zero.
                             ShowWeightCase{100, 100, kKg, "45"}, ShowWeightCase{100, 100, kLb, "100"},
                             ShowWeightCase{101.5, 101.5, kLb, "102"},
                             ShowWeightCase{VeskDefaultWeight::kPoundsPerKilogram * 20,
                                            VeskDefaultWeight::kPoundsPerKilogram * 20, kKg, "20"},
                             // An edited weight keeps one decimal.
                             ShowWeightCase{100.5, 100, kKg, "45.6"}, ShowWeightCase{101.5, 100, kLb, "101.5"},
                             ShowWeightCase{12.34, 0, kLb, "12.3"}, ShowWeightCase{0, 100, kKg, "0"},
                             ShowWeightCase{-0.0, 0, kLb, "0"}));

// Writes a profile before the test body runs, because getShowWeight() without an argument depends
// on the user's unit, which the test sets through VeskDataManager.
class VeskActionSetUserUnit : public VeskDataFixture {
protected:
    void SetUp() override { writeEmptyProfile(); }
};

TEST_F(VeskActionSetUserUnit, DefaultWeightShownRoundedInTheUsersUnit) {
    auto s = set(5, 100, 100);
    VeskDataManager::setUserWeightUnit(VeskDefaultWeight::kKilograms);
    EXPECT_EQ(s->getShowWeight(), "45");
    s->setWeight(100.5);
    EXPECT_EQ(s->getShowWeight(), "45.6");
    // Changing the unit leaves the stored weight alone: the same 100.5 that showed as 45.6 now
    // shows as 100.5. Setting it back to 100 makes it the default again.
    VeskDataManager::setUserWeightUnit(VeskDefaultWeight::kPounds);
    EXPECT_EQ(s->getShowWeight(), "100.5");
    s->setWeight(100);
    EXPECT_EQ(s->getShowWeight(), "100");
}

TEST(VeskActionSetModel, DictionaryFormWritesWeightsAsFifteenDecimalTexts) {
    auto s = set(12, 22.5, 20, true);
    s->rpe = "8.5";
    s->isWeightColorChange = true;
    s->isRepsChanged = true;
    platform::Dict d = s->toDictionary();
    EXPECT_EQ(d.get("weight").stringValue(), "22.500000000000000");
    EXPECT_EQ(d.get("originWeight").stringValue(), "20.000000000000000");
    EXPECT_TRUE(d.get("reps").isNumber());
    EXPECT_EQ(d.get("rpe").stringValue(), "8.5");

    // The dictionary passes through JSON text before it is read, so the check covers what survives
    // parsing, not just the values held in memory.
    auto back = VeskActionSetModel::initWithDic(*platform::Json::parse(platform::Json::toText(platform::Value(d))));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->weight(), 22.5);
    EXPECT_EQ(back->originWeight, 20);
    EXPECT_TRUE(back->isFinished);
    EXPECT_TRUE(back->isWeightColorChange);
    EXPECT_TRUE(back->isRepsChanged);
    EXPECT_FALSE(back->isWeightChanged);
    EXPECT_EQ(back->rpe, std::optional<std::string>("8.5"));

    // Numbers given as numbers or texts read alike; an absent effort leaves its key out.
    auto fromNumbers = VeskActionSetModel::initWithDic(
        platform::Dict{{"reps", "12"}, {"weight", 22.5}, {"originWeight", "20"}, {"isFinished", "1"}});
    // The two sets differ in rpe and in their change marks and are still equal, so isEqual() can't
    // be used to detect edits to those fields.
    EXPECT_TRUE(fromNumbers->isEqual(*back));
    EXPECT_TRUE(fromNumbers->isFinished);
    EXPECT_FALSE(fromNumbers->toDictionary().contains("rpe"));
    EXPECT_EQ(set(1, -0.0)->toDictionary().get("weight").stringValue(), "0.000000000000000");
    // Input that isn't a dictionary gives a null pointer, so callers must check the result before
    // use.
    EXPECT_EQ(VeskActionSetModel::initWithDic(platform::Value(3)), nullptr);
}

TEST(VeskActionModel, DictionaryFormKeepsTheLoggersFields) {
    auto e = entryWith({set(10, 95, 95, true), set(8, 100.5, 95)});
    e->unit = "";
    e->orderIndex = 2;
    e->isOpening = true;
    e->isFocus = true;
    e->workoutId = 101;
    e->lastEditIndex = "1";
    e->originalIndex = 4;
    e->replacedActionId = 10112;
    e->replaceOriginalIndex = 3;
    e->isAddedMemo = true;
    e->memoContentStr = "slow negatives";
    e->memoViewTotalHeight = 42.5;
    e->memoViewFoldTotalHeight = 20.25;
    e->isExpandMemoContentLab = true;
    // The second entry exists just to make the count 2. That puts e at position 0 of 2, a head
    // that isn't also a foot.
    makeSuperset({e, entryWith({})}, "S-1");
    platform::Dict d = e->toDictionary();
    // The flags follow from id, position and count, so they aren't stored. The id is stored too,
    // but under the key supersetIndex instead of supersetId.
    for (const char* gone : {"workoutId", "isFocus", "isExpandMemoContentLab", "inSuperset", "isSupersetHead",
                             "isSupersetFoot", "supersetId"}) {
        EXPECT_FALSE(d.contains(gone)) << gone;
    }
    EXPECT_EQ(d.get("supersetIndex").stringValue(), "S-1");
    EXPECT_EQ(d.get("roundList").asArray()->size(), 2u);

    auto back = VeskActionModel::initWithDic(*platform::Json::parse(platform::Json::toText(platform::Value(d))));
    ASSERT_TRUE(back);
    // Equality holds although isFocus and workoutId were set on e and come back as false and 0, so
    // neither of them takes part in isEqual().
    EXPECT_TRUE(back->isEqual(*e));
    EXPECT_TRUE(back->isOpening);
    EXPECT_FALSE(back->isFocus);
    EXPECT_EQ(back->workoutId, 0);
    EXPECT_EQ(back->lastEditIndex, std::optional<std::string>("1"));
    EXPECT_EQ(back->originalIndex, 4);
    EXPECT_EQ(back->replacedActionId, 10112);
    EXPECT_EQ(back->replaceOriginalIndex, 3);
    EXPECT_EQ(back->memoContentStr, std::optional<std::string>("slow negatives"));
    EXPECT_EQ(back->memoViewFoldTotalHeight, 20.25);
    // Rebuilt while reading: a non-empty id, position 0 and count 2 give membership and head, but
    // not foot.
    EXPECT_EQ(flagsOf(*back), (Flags{true, true, false}));
    EXPECT_TRUE(back->roundList[0]->isFinished);

    // Without a superset id the key is left out and the flags come back cleared.
    e->removeFromSuperset();
    EXPECT_FALSE(e->toDictionary().contains("supersetIndex"));
}

TEST(VeskActionModel, DictionaryReadsNumbersGivenAsTexts) {
    // Numbers and marks are given as texts here, while lastEditIndex goes the other way: its
    // number 0 must become the text "0". Position 1 of 2 then makes the entry a foot.
    auto e = VeskActionModel::initWithDic(
        platform::Dict{{"actionId", "10015"},
                       {"orderIndex", "2"},
                       {"isOpening", "1"},
                       {"lastEditIndex", 0},
                       {"memoViewTotalHeight", "42.5"},
                       {"supersetIndex", "S-1"},
                       {"supersetInsideIndex", "1"},
                       {"supersetActionCount", "2"},
                       {"roundList", platform::Array{platform::Dict{{"reps", "8"}, {"weight", "60.5"}}}}});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->actionId, 10015);
    EXPECT_EQ(e->orderIndex, 2);
    EXPECT_TRUE(e->isOpening);
    EXPECT_EQ(e->lastEditIndex, std::optional<std::string>("0"));
    EXPECT_EQ(e->memoViewTotalHeight, 42.5);
    EXPECT_EQ(flagsOf(*e), (Flags{true, false, true}));
    EXPECT_EQ(e->roundList[0]->weight(), 60.5);
    EXPECT_EQ(e->unit, "");
    EXPECT_EQ(e->memoContentStr, std::optional<std::string>(""));  // a missing memo is the empty text

    // A dictionary without a roundList yields an entry with an empty list, not a failure.
    auto bare = VeskActionModel::initWithDic(platform::Dict{{"actionId", 7}});
    EXPECT_TRUE(bare->roundList.empty());
    EXPECT_EQ(VeskActionModel::initWithDic(platform::Value("x")), nullptr);
}

TEST(VeskActionModel, PlanJsonFormLeavesTheLoggersFieldsOut) {
    auto e = entryWith({set(10, 95, 95, true)});
    e->orderIndex = 3;
    e->isOpening = true;
    e->lastEditIndex = "0";
    e->originalIndex = 2;
    makeSuperset({e}, "S-1");
    // The mapper uses its own keys: orderIndex is written as index, and the superset id as
    // supersetId, where the dictionary form says supersetIndex. The two outputs are therefore not
    // interchangeable.
    platform::Dict json = platform::ObjectMapper::toDict(*e);
    EXPECT_EQ(json.get("index").integerValue(), 3);
    EXPECT_EQ(json.get("supersetId").stringValue(), "S-1");
    for (const char* gone :
         {"orderIndex", "isOpening", "isFocus", "workoutId", "lastEditIndex", "originalIndex", "replacedActionId",
          "replaceOriginalIndex", "supersetInsideIndex", "supersetActionCount", "isSupersetFoot"}) {
        EXPECT_FALSE(json.contains(gone)) << gone;
    }
    const platform::Dict& setJson = *json.get("roundList").safeAt(0).asDict();
    // The exact size catches a set field that is newly added to the plan JSON by accident. The set
    // is finished, so the missing isFinished key is not the result of a false value being skipped.
    EXPECT_EQ(setJson.size(), 3u);
    EXPECT_FALSE(setJson.contains("isFinished"));
}

TEST(VeskActionSetModel, NegativeZeroWeightReadsAsZeroEverywhere) {
    // A weight of -0.0 (stored by an older version, or typed as "-0") reads as 0 and is written as 0.
    auto parsed = platform::ObjectMapper::fromJsonText<VeskActionSetModel>(R"({"reps":5,"weight":-0.0})");
    ASSERT_TRUE(parsed);
    // signbit is needed because -0.0 == 0.0 is true; an equality check would pass with the sign
    // still there.
    EXPECT_FALSE(std::signbit(parsed->weight()));
    auto typed = set(5, 0, 0);
    typed->setWeight(-0.0);
    EXPECT_FALSE(std::signbit(typed->weight()));
    // Both ways in, the mapper and the setter, are checked against three ways out: JSON text,
    // dictionary and copy. The raw pointers are borrowed from parsed and typed, which outlive the
    // loop.
    for (const VeskActionSetModel* s : {&*parsed, typed.get()}) {
        EXPECT_EQ(platform::ObjectMapper::toJsonText(*s).find("-0"), std::string::npos);
        EXPECT_EQ(s->toDictionary().get("weight").stringValue(), "0.000000000000000");
        EXPECT_FALSE(std::signbit(s->copy()->weight()));
    }
    auto fromDictionary = VeskActionSetModel::initWithDic(platform::Dict{{"weight", "-0.0"}});
    EXPECT_FALSE(std::signbit(fromDictionary->weight()));
}

TEST(VeskActionModel, CopiesAreIndependentAndIdentityIsKeptApartFromEquality) {
    auto e = entryWith({set(10, 95, 95, true), set(8, 100, 95)});
    e->roundList[0]->rpe = "9";
    e->roundList[0]->isWeightChanged = true;
    e->memoContentStr = "memo";
    makeSuperset({e, entryWith({})}, "S-1");
    // Flags as they stand are carried, even where the setters would say otherwise.
    e->isSupersetFoot = true;

    auto c = e->copy();
    EXPECT_TRUE(c->isEqual(*e));
    EXPECT_FALSE(platform::same(*c, *e));
    // Equal objects must give equal hashes, or a hashed container would fail to find an entry by
    // its copy.
    EXPECT_EQ(c->hash(), e->hash());
    ASSERT_EQ(c->roundList.size(), 2u);
    // The sets are copied as well, not shared; otherwise the weight change on the copy below would
    // reach the original.
    EXPECT_FALSE(platform::same(c->roundList[0], e->roundList[0]));
    EXPECT_TRUE(c->isSupersetFoot);
    EXPECT_EQ(c->memoContentStr, e->memoContentStr);
    EXPECT_EQ(c->roundList[0]->rpe, std::optional<std::string>("9"));
    // The change mark is not carried into the copy, unlike rpe, and the equality check above held
    // despite that difference.
    EXPECT_FALSE(c->roundList[0]->isWeightChanged);

    c->roundList[1]->setWeight(105);
    c->roundList.push_back(set(1, 1));
    c->memoContentStr = "changed";
    EXPECT_EQ(e->roundList[1]->weight(), 100);
    EXPECT_EQ(e->roundList.size(), 2u);
    EXPECT_EQ(e->memoContentStr, std::optional<std::string>("memo"));
    EXPECT_FALSE(c->isEqual(*e));

    // Objects of another class compare by identity.
    EXPECT_FALSE(e->isEqual(*e->roundList[0]));
    EXPECT_FALSE(e->roundList[0]->isEqual(*e));
    EXPECT_TRUE(e->isEqual(*e));
}

// Writes the catalogue in the constructor, so it is in place before the test body asks for a set
// type. The type comes from the catalogue record for the entry's actionId; Plank, with "s" and an
// empty mainqicai list, resolves to kTimeOnly.
class VeskActionModelCatalogue : public VeskDataFixture {
protected:
    VeskActionModelCatalogue() {
        platform::Dict plank = exercise(10112, "Plank", "s");
        plank.set("mainqicai", platform::Array{});
        writePackage({{"en", {plank}}});
    }
};

TEST_F(VeskActionModelCatalogue, SetValuesAvailableByTheSetType) {
    // A timed bodyweight exercise, and one the catalogue lacks: neither needs a weight.
    auto timed = entryWith({set(30, 0), set(0, 20)});
    timed->actionId = 10112;
    // No record exists for this id, and the type falls back to kRepsOnly. The second set has a
    // weight but 0 reps, which leaves it unavailable: weight can't stand in for the missing value.
    auto unknown = entryWith({set(8, 0), set(0, 20)});
    unknown->actionId = 424242;
    // Asserted, not merely expected, because the loop's results mean nothing if the entries
    // resolve to types that need a weight.
    ASSERT_EQ(timed->actionSetType(), VeskActionSetType::kTimeOnly);
    ASSERT_EQ(unknown->actionSetType(), VeskActionSetType::kRepsOnly);
    for (const auto& e : {timed, unknown}) {
        EXPECT_TRUE(e->isSetValueAvailableAtIndex(0));
        EXPECT_FALSE(e->isSetValueAvailableAtIndex(1));
        // Index 2 is one past the last set and -1 lies before the first; both answer false instead
        // of reading outside the list.
        EXPECT_FALSE(e->isSetValueAvailableAtIndex(2));
        EXPECT_FALSE(e->isSetValueAvailableAtIndex(-1));
        EXPECT_FALSE(e->isAllSetValueAvailable());
        // Dropping the set with 0 reps leaves the valid one, so the whole entry becomes available.
        // An entry with no sets at all also counts as available.
        e->roundList.pop_back();
        EXPECT_TRUE(e->isAllSetValueAvailable());
    }
    EXPECT_TRUE(entryWith({})->isAllSetValueAvailable());
}

}  // namespace
