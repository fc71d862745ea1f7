/*
 * Runs the exercise filter over a small fixture catalogue and compares ids in the order returned.
 * The controller builds a sorted row list and keeps it; a query picks rows out of that list by
 * body part, equipment and keyword, so its results share the row objects. The remaining tests look
 * at the rows themselves: the texts and flags they derive from the exercise's English entry, and
 * what they remember between calls. One of them builds a row by hand to show what happens when
 * there is no such entry.
 */
#include <gtest/gtest.h>

#include "app/Exercise/VeskExerciseFilterDataController.h"
#include "app/data/VeskCustomExerciseModel.h"
#include "app/data/VeskDataManager.h"
#include "tests/app/Exercise/VeskExerciseCatalogueFixture.h"


namespace {

using Ids = std::vector<int64_t>;

// An empty list or keyword means that this criterion does not restrict the result. Ids are passed
// as text, and the equipment "-1" asks for exercises without main equipment.
struct FilterCase {
    const char* name;
    std::vector<std::string> bodyParts;
    std::vector<std::string> equipments;
    std::string keyword;
    Ids expected;  // in the order returned (upper-cased names)
};

class VeskExerciseRowsTest : public VeskExerciseCatalogueFixture {};

class VeskExerciseFilterTest : public VeskExerciseCatalogueFixture,
                               public ::testing::WithParamInterface<FilterCase> {};

// Values of one kind are alternatives, while different kinds must all be met. Parts 5 and 3
// together give 105 and 104; part 4 covers 101 and 102, and adding the keyword "push" leaves 102,
// adding equipment 24 leaves 101.
TEST_P(VeskExerciseFilterTest, PassesTheRowsThatMeetEveryGivenKind) {
    const auto& c = GetParam();
    VeskExerciseFilterDataController controller;
    auto rows = controller.actionsWithBodyParts(c.bodyParts, c.equipments, c.keyword);
    EXPECT_EQ(idsOf(*rows), c.expected);
}

// The expected ids keep the order of the full list, 101, 900, 105, 104, 102, 103. A case that lets
// five rows through is that sequence with one id left out.
INSTANTIATE_TEST_SUITE_P(
    Cases, VeskExerciseFilterTest,
    ::testing::Values(
        // Bodyweight alone: no main equipment, whatever the help equipment.
        FilterCase{"BodyweightAlone", {}, {"-1"}, "", {104, 102}},
        // Bodyweight and the barbell: main or help equipment 24, or no main equipment at all.
        FilterCase{"BodyweightAndBarbell", {}, {"-1", "24"}, "", {101, 900, 104, 102, 103}},
        FilterCase{"HelpEquipmentCounts", {}, {"71"}, "", {102}},
        FilterCase{"EitherBodyPart", {"5", "3"}, {}, "", {105, 104}},
        FilterCase{"BodyPartAndKeyword", {"4"}, {}, "push", {102}},
        FilterCase{"BodyPartAndEquipment", {"4"}, {"24"}, "", {101}},
        FilterCase{"UpperCaseKeyword", {}, {}, "PRESS", {101}},
        // c…t…w only in the equipment text "Cable Tower".
        FilterCase{"LettersApartInEquipment", {}, {}, "ctw", {105}},
        FilterCase{"KeywordInBodyPartText", {}, {}, "quadri", {103}},
        FilterCase{"NothingPasses", {"9"}, {}, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VeskExerciseRowsTest, NoCriterionReturnsTheCachedRowsThemselves) {
    VeskExerciseFilterDataController controller;
    auto all = controller.listModels();
    // Compares addresses: without a criterion the kept list itself comes back, not a copy with
    // equal contents.
    EXPECT_EQ(controller.actionsWithBodyParts({}, {}, "").get(), all.get());
    // Sorted by upper-cased name; the hidden custom exercise is not listed.
    EXPECT_EQ(idsOf(*all), (Ids{101, 900, 105, 104, 102, 103}));
    // A filtered query hands back the same row objects.
    auto filtered = controller.actionsWithBodyParts({"4"}, {}, "");
    EXPECT_EQ(filtered->front().get(), rowOf(*all, 101).get());

    // Dropping the kept list makes the next call build a new one. The old list is still held by
    // the test, so its address cannot be reused and the comparison is meaningful.
    controller.setListModels(nullptr);
    EXPECT_NE(controller.listModels().get(), all.get());
}

TEST_F(VeskExerciseRowsTest, CustomExercisesWithoutAVisibleRowAreNeverListed) {
    auto& manager = VeskDataManager::sharedInstance();
    ASSERT_EQ(manager.detailExercises()->size(), 7u);  // the cached catalogue holds both custom exercises
    // Setting the id is enough to remove the visible row of custom exercise 900. The catalogue
    // entry stays cached, which is the mismatch this test is about.
    VeskCustomExerciseModel shown;
    shown.ID = 900;
    ASSERT_TRUE(manager.globalHelper().remove(shown));
    ASSERT_EQ(manager.detailExercises()->size(), 7u);  // still cached

    VeskExerciseFilterDataController controller;
    EXPECT_EQ(idsOf(*controller.listModels()), (Ids{101, 105, 104, 102, 103}));
    // Exercise 900 also has body part 1, so it would show up here beside 102 if the filter went by
    // the cached catalogue alone.
    EXPECT_EQ(idsOf(*controller.actionsWithBodyParts({"1"}, {}, "")), (Ids{102}));
}

// ---- Row texts

struct RowCase {
    const char* name;
    int64_t id;
    // For catalogue exercises this names the muscles and the next field the wider areas, so the
    // two can differ: 101 has "Chest, Shoulders" here and "Chest" there. For a custom exercise
    // both come out the same.
    std::string bodyParts;
    std::string workPartStr;
    std::string equipmentStr;
    bool isHot;
    bool isSelfWeight;
};

class VeskExerciseRowTextTest : public VeskExerciseCatalogueFixture, public ::testing::WithParamInterface<RowCase> {};

TEST_P(VeskExerciseRowTextTest, DerivesItsTextsFromTheEnglishEntry) {
    const auto& c = GetParam();
    VeskExerciseFilterDataController controller;
    auto row = rowOf(*controller.listModels(), c.id);
    EXPECT_EQ(row->exerciseId(), c.id);
    EXPECT_EQ(row->bodyParts(), c.bodyParts);
    EXPECT_EQ(row->workPartStr(), c.workPartStr);
    EXPECT_EQ(row->equipmentStr(), c.equipmentStr);
    EXPECT_EQ(row->isHot(), c.isHot);
    EXPECT_EQ(row->isSelfWeight(), c.isSelfWeight);
}

// The last flag goes by the main equipment. Exercise 102 lists a band in its equipment text and
// still counts as bodyweight, because the band is help equipment.
INSTANTIATE_TEST_SUITE_P(
    Cases, VeskExerciseRowTextTest,
    ::testing::Values(
        // Muscles 6 and 7, capitalised; every equipment id of the entry.
        RowCase{"CatalogueMuscles", 101, "Chest, Shoulders", "Chest", "Barbell, Bench", true, false},
        RowCase{"NotPopularAtZero", 102, "Chest", "Chest, Arm", "Band", false, true},
        // An unknown last id leaves no separator behind; move_popular 2 is not popular.
        RowCase{"UnknownEquipmentLast", 103, "Quadriceps", "Leg", "Dumbbell, Barbell", false, false},
        RowCase{"NoMuscleMajor", 104, "", "Core", "", false, true},
        // Custom: body parts 1 and 7 as body areas, main equipment only.
        RowCase{"CustomBodyParts", 900, "Arm, Leg", "Arm, Leg", "Barbell", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VeskExerciseRowsTest, CachesTheBodyPartTextEvenWhenEmpty) {
    VeskExerciseFilterDataController controller;
    auto plank = rowOf(*controller.listModels(), 104);
    // Null means the text has not been worked out yet. After the first request it points to an
    // empty string, so an exercise without muscles is not worked out again each time.
    EXPECT_FALSE(plank->parts());
    EXPECT_EQ(plank->bodyParts(), "");
    ASSERT_TRUE(plank->parts());
    // Plants a different text in the cache. Working it out afresh would give an empty string
    // again, so reading "Kept" proves that the second request uses the cache.
    plank->setParts(std::make_shared<const std::string>("Kept"));
    EXPECT_EQ(plank->bodyParts(), "Kept");
}

// The id is not in the catalogue, so the lookup finds nothing and the getters fall back to 0,
// false or empty text. The miss is not stored, which is why an entry supplied later takes effect
// on the same row.
TEST_F(VeskExerciseRowsTest, AnExerciseWithoutEnglishEntryAsksAgainLater) {
    auto entry = std::make_shared<VeskActionDetailModel>();
    entry->ID = 4242;
    entry->setName("Only Here");
    VeskExerciseListModel row(entry);
    EXPECT_EQ(row.exerciseId(), 0);
    EXPECT_FALSE(row.isHot());
    EXPECT_FALSE(row.isSelfWeight());
    EXPECT_EQ(row.bodyParts(), "");
    EXPECT_EQ(row.workPartStr(), "");
    EXPECT_EQ(row.equipmentStr(), "");
    EXPECT_FALSE(row.enDetail());

    auto english = std::make_shared<VeskActionDetailModel>();
    english->ID = 4242;
    row.setEnDetail(english);
    EXPECT_EQ(row.exerciseId(), 4242);
    // An entry without main equipment counts as bodyweight, whereas having no entry at all gave
    // false above.
    EXPECT_TRUE(row.isSelfWeight());
}

}  // namespace
