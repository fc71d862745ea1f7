// The questionnaire's display records and the texts of the result and generating pages, from the stored
// answers and the string tables.
#include <gtest/gtest.h>

#include "app/Guide/View/VeskGuideCompleteView.h"
#include "app/Guide/View/VeskGuideResultDataView.h"
#include "app/Guide/View/VeskGuideResultView.h"
#include "app/Guide/VeskGuideBenchmarkModel.h"
#include "app/Guide/VeskGuideEquipmentTypeModel.h"
#include "app/Guide/VeskUserBodyPartModel.h"
#include "app/Guide/VeskUserGoalModel.h"
#include "app/data/VeskDataManager.h"
#include "tests/app/data/VeskDataFixture.h"
#include "tests/support/MainLoopFixture.h"

namespace {

// Runs the display records on string tables written by SetUp, so the expected texts do not depend
// on the app's own translations. Each test stores answers through the data manager and then reads
// the records, which are built from whatever is stored at that moment.
class GuideDisplayRecords : public VeskDataFixture {
protected:
    void SetUp() override {
        writeEmptyProfile();
        writeStrings("en", {{"muscle_gain", "muscle gain"},
                            {"muscle_gain_des", "Build size"},
                            {"endurance", "endurance"},
                            {"bench_press", "Bench press"},
                            {"onerm_xx", "%@ 1RM"},
                            {"goal", "Goal"},
                            {"focus_area", "Focus area"},
                            {"equipment", "Equipment"},
                            {"back", "upper back"},
                            {"butt", "glutes"},
                            {"full_body", "full body"},
                            {"vesk_basic_equipment", "BASIC equipment"},
                            {"adjusting_the_schedule_for_xx", "Adjusting the schedule for %@"},
                            {"Focusing_training_plan_on_xx", "Focusing your plan on %@."},
                            {"plan_x_is_ready", "your %@ plan is ready!"}});
        // German has only four of the keys, which lets a test tell a name found in the app
        // language's table from one taken from English.
        writeStrings("de", {{"muscle_gain", "muskelaufbau"},
                            {"bench_press", "Bankdrücken"},
                            {"onerm_xx", "1RM beim %@"},
                            {"goal", "Ziel"}});
        setAppLanguage("en");
    }
    // The lift is given in pounds whatever the unit. The unit only chooses how the estimate is
    // shown: 0 gives lbs and 1 gives kg.
    static void storeLift(double pounds, int64_t reps, int64_t unit) {
        VeskDataManager::setUserLiftWeigth(pounds);
        VeskDataManager::setUserLiftReps(reps);
        VeskDataManager::setUserWeightUnit(unit);
    }
    static void storeParts(std::initializer_list<int64_t> parts) {
        std::vector<VeskUserBodyPartModel> models;
        for (int64_t p : parts) models.push_back(VeskUserBodyPartModel::initWithPart(p));
        VeskDataManager::setUserSelectBodyParts(models);
    }
    testsupport::ManualTime time_;
};

TEST_F(GuideDisplayRecords, GoalNamesAreCapitalisedOnlyFromTheAppLanguagesTable) {
    auto goal = VeskUserGoalModel::initWithGoal(0);
    // The table holds "muscle gain"; each word gets its capital when the record is built.
    EXPECT_EQ(goal.goalName, "Muscle Gain");
    EXPECT_EQ(goal.explain, "Build size");
    EXPECT_EQ(goal.iconName, "icon_emoji_arm");
    setAppLanguage("de");
    EXPECT_EQ(VeskUserGoalModel::initWithGoal(0).goalName, "Muskelaufbau");
    // The German table lacks this key, so the English text comes back, and it keeps its small
    // first letter because only texts from the app language's own table are capitalised.
    EXPECT_EQ(VeskUserGoalModel::initWithGoal(1).goalName, "endurance") << "English as it stands";
    auto other = VeskUserGoalModel::initWithGoal(4);
    // A goal outside the table keeps its number while its texts and icon stay empty.
    EXPECT_EQ(other.goal, 4);
    EXPECT_TRUE(other.goalName.empty() && other.explain.empty() && other.iconName.empty());
}

TEST_F(GuideDisplayRecords, BenchmarkAndEquipmentRecords) {
    EXPECT_EQ(VeskGuideBenchmarkModel::initWithType(0).name, "Bench press");
    EXPECT_EQ(VeskGuideBenchmarkModel::initWithType(2).imageName, "img_benchmark_squat");
    EXPECT_TRUE(VeskGuideBenchmarkModel::initWithType(3).name.empty());
    auto basic = VeskGuideEquipmentTypeModel::initWithType(2);
    // The stored text is "BASIC equipment", so raising the first letter alone would leave the
    // capitals standing. The summary row capitalises every word of the same text instead.
    EXPECT_EQ(basic.title, "Basic equipment") << "lower case, then the first letter upper case";
    EXPECT_EQ(basic.imageName, "img_guide_equipment_02");
    EXPECT_FALSE(basic.isSelected);
    EXPECT_FALSE(basic.isAnimateFinished);
    EXPECT_TRUE(VeskGuideEquipmentTypeModel::initWithType(0).title.empty());
}

TEST_F(GuideDisplayRecords, TheEstimateRowRoundsInTheStoredUnitAndFloors) {
    struct Case {
        double pounds;
        int64_t reps, unit;
        const char* text;
    };
    const Case cases[] = {
        {100, 5, 0, "116lbs"},  // 100 × 5 / 30 + 100 = 116.67
        {100, 5, 1, "52kg"},    // 45.36 → 45; 45 × 5 / 30 + 45 = 52.5
        {100, 1, 0, "100lbs"},  // one repetition: the weight itself
        {100, 1, 1, "45kg"},
    };
    // Neither 116.67 nor 52.5 may round up. With one repetition the formula would give 100 × 1 /
    // 30 + 100 = 103.33, so the 100lbs case shows that the formula is bypassed there.
    for (const auto& c : cases) {
        storeLift(c.pounds, c.reps, c.unit);
        EXPECT_EQ(VeskGuideResultDataView::oneRepMaxText(), c.text) << c.pounds << " × " << c.reps;
    }
}

TEST_F(GuideDisplayRecords, TheSummaryRowsFollowTheAnswers) {
    VeskDataManager::updateUserGender(1);
    VeskDataManager::setUserSelectGoal(0);
    VeskDataManager::setUserSelectBenchmark(0);
    storeLift(100, 5, 0);
    storeParts({3, 6});
    VeskDataManager::setUserEquipmentType(2);
    auto rows = VeskGuideResultDataView::summaryRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (VeskGuideResultDateModel{"\U0001F50B", "Goal", "Muscle Gain"}));
    EXPECT_EQ(rows[1], (VeskGuideResultDateModel{"\U0001F3C1", "Bench press 1RM", "116lbs"}));
    // Parts 3 and 6 read "upper back" and "glutes" in the table; the row capitalises each word and
    // joins the names with a comma in the stored order.
    EXPECT_EQ(rows[2], (VeskGuideResultDateModel{"\U0001F3AF", "Focus area", "Upper Back, Glutes"}));
    EXPECT_EQ(rows[3], (VeskGuideResultDateModel{"\U0001F3CB\uFE0F", "Equipment", "Basic Equipment"}));
    // The estimate's caption keeps the English wording around the app language's lift name.
    setAppLanguage("de");
    // The rows hold finished strings, so a language change shows only after they are built again.
    rows = VeskGuideResultDataView::summaryRows();
    EXPECT_EQ(rows[0].title, "Ziel");
    // The German pattern "1RM beim %@" would give "1RM beim Bankdrücken"; the expected caption
    // follows the English pattern "%@ 1RM" instead.
    EXPECT_EQ(rows[1].title, "Bankdrücken 1RM");
}

TEST_F(GuideDisplayRecords, TheSilhouetteShowsTheSideOfTheChosenParts) {
    VeskDataManager::updateUserGender(1);
    storeParts({3, 6});
    auto images = VeskGuideResultDataView::bodyImages();
    // Back and butt are drawn from behind, so on their own they select the back view, marked by
    // the suffix _b.
    EXPECT_EQ(images.base, "img_man_null_b");
    EXPECT_EQ(images.highlights, (std::vector<std::string>{"img_man_back", "img_man_butt"}));
    storeParts({3, 6, 1});
    images = VeskGuideResultDataView::bodyImages();
    // Adding the arm, part 1, turns the figure to the front, and the two parts chosen before lose
    // their highlights.
    EXPECT_EQ(images.base, "img_man_null_f");
    EXPECT_EQ(images.highlights, (std::vector<std::string>{"img_man_arm_a"})) << "back and butt have no front";
    // Full body alone: the front with every part's highlight, but one name in the row.
    storeParts({8});
    images = VeskGuideResultDataView::bodyImages();
    EXPECT_EQ(images.base, "img_man_null_f");
    EXPECT_EQ(images.highlights, (std::vector<std::string>{"img_man_shoulder", "img_man_arm_a", "img_man_chest",
                                                           "img_man_abs", "img_man_leg"}));
    EXPECT_EQ(VeskGuideResultDataView::summaryRows()[2].result, "Full Body");
    VeskDataManager::updateUserGender(2);
    storeParts({});
    // Gender 2 selects the woman's pictures. With no part chosen the figure is seen from behind
    // and carries no highlight.
    EXPECT_EQ(VeskGuideResultDataView::bodyImages().base, "img_woman_null_b");
    EXPECT_TRUE(VeskGuideResultDataView::bodyImages().highlights.empty());
}

TEST_F(GuideDisplayRecords, TheGreetingNamesTheUserAndColoursTheGoal) {
    VeskDataManager::setUserSelectGoal(0);
    VeskDataManager::setUserName("Mia");
    auto greeting = VeskGuideResultView::greetingText();
    EXPECT_EQ(greeting.string(), "Mia,\nyour muscle gain plan is ready!");
    // "Mia,", the line break and "your " take up indices 0 to 9, so 10 is the first letter of the
    // goal. The goal stands in small letters here, as in the table.
    auto blue = greeting.attributesAtIndex(10, nullptr).foregroundColor;
    ASSERT_TRUE(blue);
    EXPECT_EQ(*blue, platform::Color::fromHex("#354AD8").value());
    EXPECT_FALSE(greeting.attributesAtIndex(0, nullptr).foregroundColor);
}

TEST_F(GuideDisplayRecords, TheFocusDescriptionFillsItsPlaceWithTheNames) {
    VeskDataManager::setUserSelectGoal(0);
    storeParts({3, 6});
    // The descriptions are filled when the view is made, so the later check with no parts makes a
    // new view.
    auto view = VeskGuideCompleteView::make();
    EXPECT_EQ(view->dess()[0].string(), "Adjusting the schedule for Muscle Gain");
    EXPECT_EQ(view->dess()[1].string(), "Focusing your plan on Upper Back, Glutes.");
    // "Focusing your plan on " has 22 characters, so index 22 is the U of "Upper Back". That name
    // is 10 characters long, which puts the comma at index 32.
    EXPECT_TRUE(view->dess()[1].attributesAtIndex(22, nullptr).foregroundColor) << "a name is coloured";
    EXPECT_FALSE(view->dess()[1].attributesAtIndex(32, nullptr).foregroundColor) << "the comma is not";
    storeParts({});
    // Without names the placeholder is replaced by nothing, and the space and full stop around it
    // remain.
    EXPECT_EQ(VeskGuideCompleteView::make()->dess()[1].string(), "Focusing your plan on .");
}

// Each boundary is tested from both sides: index 1 starts at 32, index 2 at 70, and the last
// description appears only at 100, since 99 still gives 2.
TEST(GuideDescriptions, SwitchAtTheirPercentages) {
    const std::pair<int64_t, size_t> cases[] = {{0, 0}, {31, 0}, {32, 1}, {69, 1}, {70, 2}, {99, 2}, {100, 3}};
    for (auto [p, index] : cases) EXPECT_EQ(VeskGuideCompleteView::descriptionIndex(p), index) << p;
}

}  // namespace
