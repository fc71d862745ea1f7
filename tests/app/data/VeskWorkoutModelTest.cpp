/*
 * Checks a workout plan and its exercise entries in the forms they pass through: plan data text,
 * dictionary, database row and backup JSON. The helpers at the top build a sample plan whose data
 * text and entries agree; the round trip tests send it through one form and compare what comes
 * back. The forms differ in what they keep, so many checks are about fields that have to drop out,
 * such as the done state in plan data. Tests that need the database or string files use the two
 * fixture classes near the end, and they set the shared clock and app language themselves.
 */
#include <gtest/gtest.h>

#include "app/data/VeskDataManager.h"
#include "app/data/VeskWorkoutModel.h"
#include "app/data/VeskWorkoutParseModel.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/ObjectMapper.h"
#include "tests/app/data/VeskDataFixture.h"


namespace {

// Takes originWeight apart from weight so that a caller can build a set whose weight was edited,
// as workoutPlan does with 100.5 against 95.
std::shared_ptr<VeskActionSetModel> workoutSet(int64_t reps, double weight, double originWeight, bool finished = false) {
    auto s = std::make_shared<VeskActionSetModel>();
    s->reps = reps;
    s->setWeight(weight);
    s->originWeight = originWeight;
    s->isFinished = finished;
    return s;
}

// The order index comes from the caller, not from a place in a list, so entries put into one plan
// have to be numbered 0, 1 and so on by hand.
std::shared_ptr<VeskActionModel> workoutEntry(int64_t actionId, int64_t index,
                                       std::vector<std::shared_ptr<VeskActionSetModel>> sets) {
    auto e = std::make_shared<VeskActionModel>();
    e->actionId = actionId;
    e->unit = "";
    e->orderIndex = index;
    e->roundList = std::move(sets);
    return e;
}

// The round trip and copy tests compare with the literals set here (the title, the spare values 33
// and "spare", the weights 95 and 100.5), so a change to them has to be carried into those tests.
VeskWorkoutModel workoutPlan() {
    VeskWorkoutModel p(1700000000123);
    p.setTitle("Push day");
    p.updateTime = 11;
    p.orderTime = 12;
    p.orderIndex = 3;
    p.color = 5;
    p.editedByUser = true;
    p.regeneratedTime = 13;
    p.longBak3 = 33;
    p.stringBak2 = "spare";
    auto superset = workoutEntry(10112, 1, {workoutSet(10, 95, 95), workoutSet(8, 100.5, 95, true)});
    superset->setSupersetId("5B1C-UUID");
    // Position 0 in a superset of 2 makes this entry the head but not the foot, which would be
    // position 1.
    superset->setSupersetInsideIndex(0);
    superset->setSupersetActionCount(2);
    superset->memoContentStr = "slow negatives";
    superset->isAddedMemo = true;
    superset->memoViewTotalHeight = 42.5;
    // Fills the entries and the data text in one call. It has to come after the superset and memo
    // fields are set, because a field changed on an entry later does not reach the text in p.data.
    p.setExercisesAndData({workoutEntry(10015, 0, {workoutSet(12, 135, 135), workoutSet(12, 135, 135)}), superset});
    return p;
}

// Looks at the written text first and then reads it into a second model, so that a mistake made
// alike in writing and reading would still show in the key checks.
TEST(VeskWorkoutModel, DataJsonRoundTrip) {
    VeskWorkoutModel p = workoutPlan();
    auto parsed = platform::Json::arrayFromText(p.data);
    ASSERT_TRUE(parsed);
    // The outer array holds one group, named 1, and both exercises are in its "exercise" list.
    ASSERT_EQ(parsed->size(), 1u);
    EXPECT_EQ((*parsed)[0]["name"].integerValue(), 1);
    const auto& second = (*parsed)[0]["exercise"].safeAt(1);
    EXPECT_EQ(second["index"].integerValue(), 1);
    EXPECT_EQ(second["supersetId"].stringValue(), "5B1C-UUID");
    EXPECT_TRUE(second["isSupersetHead"].boolValue());
    // Working fields stay out of the plan data.
    EXPECT_FALSE(second.asDict()->contains("orderIndex"));
    EXPECT_FALSE(second.asDict()->contains("isOpening"));
    EXPECT_FALSE(second.asDict()->contains("supersetInsideIndex"));
    EXPECT_EQ(second["roundList"].safeAt(1).asDict()->size(), 3u);  // reps, weight, originWeight

    // This model gets only the data text and no entries; the first call of exercises() parses them
    // from it.
    VeskWorkoutModel read(p.workoutId);
    read.data = p.data;
    const auto& list = read.exercises();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->orderIndex, 0);
    EXPECT_EQ(list[1]->orderIndex, 1);
    EXPECT_EQ(list[1]->roundList[1]->reps, 8);
    EXPECT_EQ(list[1]->roundList[1]->weight(), 100.5);
    EXPECT_EQ(list[1]->roundList[1]->originWeight, 95);
    EXPECT_FALSE(list[1]->roundList[1]->isFinished);  // done state is not plan data
    EXPECT_TRUE(list[1]->inSuperset);
    EXPECT_EQ(list[1]->memoContentStr, std::optional<std::string>("slow negatives"));
    EXPECT_FALSE(list[0]->supersetId().has_value());
}

// Numbers given as texts and a 1 in place of true are accepted: "22.5" reads as 22.5 and
// "index":"2" as order 2, although the entry stands first. The second group has no "exercise" list
// and adds nothing to the two entries of the first.
TEST(VeskWorkoutModel, ReadsLenientPlanFiles) {
    VeskWorkoutModel p(101);
    p.data = R"([{"name":"1","exercise":[{"actionId":"10015","index":"2","inSuperset":1,
                 "roundList":[{"reps":"12","weight":"22.5","originWeight":20}]},{"actionId":7}]}, {"name":2}])";
    const auto& list = p.exercises();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->actionId, 10015);
    EXPECT_EQ(list[0]->orderIndex, 2);
    EXPECT_TRUE(list[0]->inSuperset);
    EXPECT_EQ(list[0]->roundList[0]->reps, 12);
    EXPECT_EQ(list[0]->roundList[0]->weight(), 22.5);
    EXPECT_TRUE(list[1]->roundList.empty());  // a missing roundList gives no sets
}

TEST(VeskWorkoutModel, EmptyOrBrokenDataGivesNoExercises) {
    // The texts fail at different depths: no JSON at all, an object instead of an array, an empty
    // array, a group that is not an object, and an "exercise" that is not a list.
    for (const char* text : {"", "not json", "{}", "[]", "[1]", R"([{"exercise":"x"}])"}) {
        VeskWorkoutModel p(5);
        p.data = text;
        EXPECT_TRUE(p.exercises().empty()) << text;
        // With no sets the two answers part: the status is 0, not started, while "all finished"
        // holds because no set is left open. A caller that takes the second as proof of a done
        // workout has to check for an empty plan itself.
        EXPECT_EQ(p.finishStatus(), 0);
        EXPECT_TRUE(p.isAllActionFinished());
    }
}

TEST(VeskWorkoutModel, SetExercisesLeavesDataAlone) {
    VeskWorkoutModel p = workoutPlan();
    std::string before = p.data;
    // An empty list that was set explicitly counts as the plan's entries. exercises() must not
    // fall back to parsing the data text, which still describes two exercises.
    p.setExercises({});
    EXPECT_EQ(p.data, before);
    EXPECT_TRUE(p.exercises().empty());
}

// Status 2 means that all sets are done, 1 that some are and 0 that none is. With {true, false,
// true} the finished count is 2 of 3, so the status is 1. An exercise without sets gives 0, not 2.
TEST(VeskWorkoutModel, FinishStatus) {
    auto withSets = [](std::vector<bool> done) {
        VeskWorkoutModel p(9);
        std::vector<std::shared_ptr<VeskActionSetModel>> sets;
        for (bool d : done) sets.push_back(workoutSet(5, 10, 10, d));
        p.setExercises({workoutEntry(1, 0, sets)});
        return p;
    };
    EXPECT_EQ(withSets({true, true, true}).finishStatus(), 2);
    EXPECT_EQ(withSets({true, false, true}).finishStatus(), 1);
    EXPECT_EQ(withSets({false, false, false}).finishStatus(), 0);
    EXPECT_EQ(withSets({}).finishStatus(), 0);
    EXPECT_TRUE(withSets({true, true}).isAllActionFinished());
    EXPECT_FALSE(withSets({true, false}).isAllActionFinished());
    EXPECT_EQ(withSets({true, false, true}).finishedSetCount(), 2);
    EXPECT_EQ(withSets({true, false, true}).totalSetCount(), 3);
}

// A copy has its own entries and sets, not shared pointers to the old ones. That matters because
// the entries are held by shared_ptr, and a plain member copy would let an edit in one plan show
// up in the other.
TEST(VeskWorkoutModel, CopyIsEqualAndIndependent) {
    VeskWorkoutModel p = workoutPlan();
    auto c = p.copy();
    EXPECT_TRUE(c->isEqual(p));
    EXPECT_FALSE(platform::same(*c, p));
    EXPECT_FALSE(platform::same(c->exercises()[0], p.exercises()[0]));
    EXPECT_EQ(c->longBak3, 33);
    EXPECT_EQ(c->stringBak2, std::optional<std::string>("spare"));
    EXPECT_EQ(c->hash(), p.hash());

    // Changing a set two levels down reaches only the copy: it now has 97.5 while the original
    // keeps 95.
    c->exercises()[1]->roundList[0]->setWeight(97.5);
    EXPECT_FALSE(c->isEqual(p));
    EXPECT_EQ(p.exercises()[1]->roundList[0]->weight(), 95);

    // A copy made before the entries were ever parsed still carries them.
    VeskWorkoutModel fresh(p.workoutId);
    fresh.data = p.data;
    VeskWorkoutModel copied(fresh);
    EXPECT_EQ(copied.exercises().size(), 2u);

    // Two absent titles match; an absent one does not match an empty one.
    VeskWorkoutModel a(1), b(1);
    EXPECT_TRUE(a.isEqual(b));
    b.setTitle("");
    EXPECT_FALSE(a.isEqual(b));
}

TEST(VeskWorkoutModel, DictionaryRoundTrip) {
    VeskWorkoutModel p = workoutPlan();
    // These are working values that the plan data drops; the dictionary form has to bring them
    // back.
    p.exercises()[1]->isOpening = true;
    p.exercises()[1]->lastEditIndex = "1";
    p.exercises()[1]->roundList[1]->rpe = "8.5";
    p.exercises()[1]->roundList[1]->isWeightColorChange = true;
    platform::Dict d = p.toDictionary();
    EXPECT_EQ(d.get("title").stringValue(), "Push day");
    EXPECT_FALSE(d.contains("stringBak1"));  // absent texts leave their key out
    EXPECT_EQ(d.get("stringBak2").stringValue(), "spare");
    const auto& entryDict = d.get("exercises").safeAt(1);
    // The dictionary form keeps the superset id under "supersetIndex", while the plan data uses
    // "supersetId", so the two forms cannot be read with each other's keys.
    EXPECT_EQ(entryDict["supersetIndex"].stringValue(), "5B1C-UUID");
    // Weights are written as texts with 15 decimals, so 95 becomes "95.000000000000000"; the
    // reader turns them back into numbers.
    EXPECT_EQ(entryDict["roundList"].safeAt(0)["weight"].stringValue(), "95.000000000000000");

    // Through JSON text and back, as the user defaults keep it.
    auto text = platform::Json::toText(platform::Value(d));
    auto back = VeskWorkoutModel::initWithDic(*platform::Json::parse(text));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isEqual(p));
    // Fields are checked one by one after isEqual because equality does not cover all of them;
    // memo texts, for example, take no part in comparing entries.
    EXPECT_EQ(back->regeneratedTime, 13);
    EXPECT_TRUE(back->editedByUser);
    const auto& e = back->exercises()[1];
    EXPECT_EQ(e->supersetId(), std::optional<std::string>("5B1C-UUID"));
    EXPECT_TRUE(e->isSupersetHead);
    EXPECT_FALSE(e->isSupersetFoot);
    EXPECT_TRUE(e->isOpening);
    EXPECT_EQ(e->lastEditIndex, std::optional<std::string>("1"));
    EXPECT_EQ(e->memoViewTotalHeight, 42.5);
    EXPECT_EQ(e->roundList[1]->rpe, std::optional<std::string>("8.5"));
    EXPECT_TRUE(e->roundList[1]->isFinished);
    EXPECT_TRUE(e->roundList[1]->isWeightColorChange);
    EXPECT_EQ(e->roundList[1]->weight(), 100.5);

    // A value that is not a dictionary gives no model, whereas an empty dictionary gives one with
    // id 0 and no title.
    EXPECT_EQ(VeskWorkoutModel::initWithDic(platform::Value("x")), nullptr);
    auto empty = VeskWorkoutModel::initWithDic(platform::Dict{});
    EXPECT_EQ(empty->workoutId, 0);
    EXPECT_FALSE(empty->title().has_value());
}

// The ids 100 and 114 lie just outside the built-in plans and get an empty name. Ids of the user's
// own plans, like 1700000000000, are far above that range.
TEST(VeskWorkoutModel, BuiltInNames) {
    EXPECT_EQ(VeskWorkoutModel(101).name(), "full_body_workout");
    EXPECT_EQ(VeskWorkoutModel(111).name(), "lower_body_workout");
    EXPECT_EQ(VeskWorkoutModel(113).name(), "strong_5x5");
    EXPECT_EQ(VeskWorkoutModel(100).name(), "");
    EXPECT_EQ(VeskWorkoutModel(114).name(), "");
    EXPECT_TRUE(VeskWorkoutModel(113).isInside());
    EXPECT_FALSE(VeskWorkoutModel(1700000000000).isInside());
}

// Plans 112 and 113 are built in but have no icon, so a built-in id alone does not promise an
// image: callers have to handle the empty name and the null image. 110 and 111 share the lower
// body picture and differ in the ending, _m or _f.
TEST(VeskWorkoutModel, IconNamesOfTheBodyPartPlansOnly) {
    EXPECT_EQ(VeskWorkoutModel(101).iconImageName(), "full_part_m");
    EXPECT_EQ(VeskWorkoutModel(106).iconImageName(), "shoulder_part_m");
    EXPECT_EQ(VeskWorkoutModel(110).iconImageName(), "lower_part_m");
    EXPECT_EQ(VeskWorkoutModel(111).iconImageName(), "lower_part_f");
    for (int64_t id : {int64_t{112}, int64_t{113}, int64_t{100}, int64_t{1700000000000}}) {
        EXPECT_EQ(VeskWorkoutModel(id).iconImageName(), "") << id;
        EXPECT_EQ(VeskWorkoutModel(id).getIconImage(), nullptr) << id;
    }
}

TEST(VeskActionModel, SupersetSetters) {
    VeskActionModel e;
    // An empty id counts as no superset, so inSuperset follows the content of the id and not the
    // fact that it was set.
    e.setSupersetId("");
    EXPECT_FALSE(e.inSuperset);
    e.setSupersetId("A-UUID");
    EXPECT_TRUE(e.inSuperset);
    // In a superset of one, position 0 is both the first and the last, so head and foot are true
    // together.
    e.setSupersetInsideIndex(0);
    e.setSupersetActionCount(1);
    EXPECT_TRUE(e.isSupersetHead);
    EXPECT_TRUE(e.isSupersetFoot);
    e.removeFromSuperset();
    EXPECT_FALSE(e.inSuperset);
    EXPECT_FALSE(e.isSupersetHead);
    EXPECT_FALSE(e.isSupersetFoot);
}

TEST(VeskActionModel, EqualityOfSupersetIdsAndSets) {
    // 100.000001 and 100 both give the text "100.00000" and are equal, and the hashes have to
    // agree with that. 100.0001 gives "100.00010" and differs.
    auto a = workoutEntry(3, 0, {workoutSet(5, 100.000001, 100)});
    auto b = workoutEntry(3, 0, {workoutSet(5, 100, 100)});
    EXPECT_TRUE(a->isEqual(*b));  // weights compare as "%.5f" texts
    EXPECT_EQ(a->roundList[0]->hash(), b->roundList[0]->hash());
    b->roundList[0]->setWeight(100.0001);
    EXPECT_FALSE(a->isEqual(*b));
    b->roundList[0]->setWeight(100);
    b->setSupersetId("S");
    EXPECT_FALSE(a->isEqual(*b));
    a->setSupersetId("S");
    EXPECT_TRUE(a->isEqual(*b));
    b->memoContentStr = "memo";  // memo and logger fields do not take part
    b->isFocus = true;
    EXPECT_TRUE(a->isEqual(*b));
}

// What belongs to the editing session stays behind: focus, last edit position and the changed mark
// of a set. The done state and rpe are part of the set and go along. The copy still equals its
// source, so the dropped fields must stay out of isEqual.
TEST(VeskActionModel, CopyLeavesFocusAndClearsSetFlags) {
    auto e = workoutEntry(3, 2, {workoutSet(5, 50, 50, true)});
    e->isFocus = true;
    e->lastEditIndex = "0";
    e->roundList[0]->isRepsChanged = true;
    e->roundList[0]->rpe = "9";
    auto c = e->copy();
    EXPECT_TRUE(c->isEqual(*e));
    EXPECT_FALSE(c->isFocus);
    EXPECT_FALSE(c->lastEditIndex.has_value());
    EXPECT_TRUE(c->roundList[0]->isFinished);
    EXPECT_EQ(c->roundList[0]->rpe, std::optional<std::string>("9"));
    EXPECT_FALSE(c->roundList[0]->isRepsChanged);
}

}  // namespace

namespace {

class VeskWorkoutModelStore : public VeskDataFixture {};

TEST_F(VeskWorkoutModelStore, RowRoundTripWithSpareColumns) {
    VeskWorkoutModel p = workoutPlan();
    p.longBak5 = -5;
    // The superset position and count are not plan data: compare with the entries as the data gives them.
    p.setExercises(VeskWorkoutParseModel::exercisesWithDataText(p.data));
    ASSERT_TRUE(p.saveToDB());
    auto& db = VeskDataManager::sharedInstance().globalHelper();
    auto read = db.searchSingle<VeskWorkoutModel>(platform::Dict{{"workoutId", p.workoutId}});
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->isEqual(p));
    EXPECT_EQ(read->longBak5, -5);
    EXPECT_EQ(read->stringBak2, std::optional<std::string>("spare"));
    EXPECT_FALSE(read->stringBak1.has_value());
    EXPECT_EQ(read->exercises().size(), 2u);

    // Soft delete keeps the row; the lists select "isDeleted = 0".
    auto clock = std::make_shared<platform::ManualClock>(1800000000000);
    platform::Clock::install(clock);
    veskMarkDeleted(*read);
    ASSERT_TRUE(read->saveToDB());
    platform::Clock::install(nullptr);
    EXPECT_EQ(db.count<VeskWorkoutModel>("isDeleted = 0"), 0);
    // Searching without a condition still finds the row, which shows that it was marked and not
    // removed; deleteToDB at the end really removes it.
    auto deleted = db.searchSingle<VeskWorkoutModel>();
    EXPECT_EQ(deleted->updateTime, clock->wallNowMs());

    // The JSON form of the row (the backup's): "index" for orderIndex, no entries.
    platform::Dict json = platform::ObjectMapper::toDict(p);
    EXPECT_EQ(json.get("index").integerValue(), 3);
    EXPECT_FALSE(json.contains("orderIndex"));
    EXPECT_FALSE(json.contains("exercises"));
    EXPECT_EQ(json.get("longBak5").integerValue(), -5);

    EXPECT_TRUE(read->deleteToDB());
    EXPECT_EQ(db.count<VeskWorkoutModel>(), 0);
}

}  // namespace

namespace {

// The two string files are uneven on purpose: "back_workout" is missing in German, "abs_workout"
// has its own key as its German text, and "arm_workout" is in neither file. Together they take the
// lookup through German, then English, then the bare key.
class VeskWorkoutModelTitles : public VeskDataFixture {
protected:
    void SetUp() override {
        writeStrings("en", {{"back_workout", "Back"}, {"strong_5x5", "Strong 5x5"}, {"abs_workout", "Abs"}});
        writeStrings("de", {{"strong_5x5", "Stark 5x5"}, {"abs_workout", "abs_workout"}});
        setAppLanguage("de");
    }
};

TEST_F(VeskWorkoutModelTitles, BuiltInPlansShowTheirLocalizedTitle) {
    // Plans 112 and 113 share one translated name and are told apart by the endings A and B, which
    // stay the same in both languages.
    EXPECT_EQ(VeskWorkoutModel(112).showTitle(), "Stark 5x5 · A");
    EXPECT_EQ(VeskWorkoutModel(113).showTitle(), "Stark 5x5 · B");
    EXPECT_EQ(VeskWorkoutModel(103).showTitle(), "Back");  // missing in German: English
    EXPECT_EQ(VeskWorkoutModel(104).showTitle(), "Abs");   // equal to its key: English
    EXPECT_EQ(VeskWorkoutModel(105).showTitle(), "arm_workout");

    VeskWorkoutModel custom(1700000000000);
    custom.setTitle("Legs");
    EXPECT_EQ(custom.showTitle(), "Legs");
    EXPECT_EQ(custom.title(), std::optional<std::string>("Legs"));
    EXPECT_FALSE(VeskWorkoutModel(1700000000001).title().has_value());

    // A built-in plan's empty title takes its shown title and keeps it.
    VeskWorkoutModel builtIn(112);
    builtIn.setTitle("");
    EXPECT_EQ(builtIn.title(), std::optional<std::string>("Stark 5x5 · A"));
    // After the switch title() still returns the German text that was kept, while showTitle() is
    // worked out anew in the current language.
    setAppLanguage("en");
    EXPECT_EQ(builtIn.title(), std::optional<std::string>("Stark 5x5 · A"));
    EXPECT_EQ(builtIn.showTitle(), "Strong 5x5 · A");
}

}  // namespace
