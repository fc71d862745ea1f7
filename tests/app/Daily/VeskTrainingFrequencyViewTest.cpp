// The training frequency card: shades, periods, the title row and the range menu, over stored workouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Daily/Views/VeskTrainingFrequencyView.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/data/VeskDataManager.h"
#include "platform/ui/ConstraintMaker.h"
#include "tests/app/Daily/VeskReportFixture.h"

namespace {

using Card = VeskTrainingFrequencyView;
using platform::ConstraintMaker;

struct ShadeCase {
    double share;
    Card::Shade shade;
};
class FrequencyShade : public ::testing::TestWithParam<ShadeCase> {};

TEST_P(FrequencyShade, ByShare) { EXPECT_EQ(Card::shadeOfShare(GetParam().share), GetParam().shade); }

INSTANTIATE_TEST_SUITE_P(Shares, FrequencyShade,
                         ::testing::Values(ShadeCase{0, Card::Shade::None}, ShadeCase{0.29, Card::Shade::Low},
                                           ShadeCase{0.3, Card::Shade::Middle}, ShadeCase{0.6, Card::Shade::Middle},
                                           ShadeCase{0.6 + 1e-9, Card::Shade::High}, ShadeCase{1, Card::Shade::High}));

class Frequency : public VeskReportFixture {
protected:
    std::shared_ptr<Card> host() { return place(std::make_shared<Card>(), 60, 0, 0); }
};

struct WeekBounds {
    int64_t firstWeekday;
    unsigned startDay;
};
class FrequencyWeek : public Frequency, public ::testing::WithParamInterface<WeekBounds> {};

TEST_P(FrequencyWeek, RunsFromTheUsersFirstWeekday) {
    VeskDataManager::setFirstDayOfWeek(GetParam().firstWeekday);
    // The first weekday is set in VeskDataManager and in VeskDate alike, so the two agree when the
    // range is worked out.
    VeskDate::setFirstWeekDayNum(GetParam().firstWeekday);
    const auto week = VeskTrainingFrequencyRangeModel::withRange(VeskTrainingFrequencyRangeThisWeek);
    EXPECT_EQ(week.startTime, berlin(3, GetParam().startDay).secondsSince1970);
    EXPECT_NEAR(week.endTime, berlin(3, GetParam().startDay + 7).secondsSince1970, 0.01);
    // The end lies less than 0.01 s before the next week's first midnight but never on it, so a
    // workout that starts at that midnight belongs to the next week alone.
    EXPECT_LT(week.endTime, berlin(3, GetParam().startDay + 7).secondsSince1970);
}

// Today is Wednesday 13 March: a week from Sunday began on the 10th, from Monday on the 11th, from
// Saturday on the 9th.
INSTANTIATE_TEST_SUITE_P(Weekdays, FrequencyWeek,
                         ::testing::Values(WeekBounds{1, 10}, WeekBounds{2, 11}, WeekBounds{7, 9}));

TEST_F(Frequency, MonthYearAndTotalsBounds) {
    const auto month = VeskTrainingFrequencyRangeModel::withRange(VeskTrainingFrequencyRangeThisMonth);
    EXPECT_EQ(month.startTime, berlin(3, 1).secondsSince1970);
    // Summer time begins on 31 March, so April starts at offset 7200 while March started at 3600.
    // A month counted as 31 days of 24 hours would end an hour late.
    EXPECT_NEAR(month.endTime, testsupport::wallTime(2024, 4, 1, 0, 0, 0, 7200).secondsSince1970, 0.01);
    const auto year = VeskTrainingFrequencyRangeModel::withRange(VeskTrainingFrequencyRangeThisYear);
    EXPECT_EQ(year.startTime, berlin(1, 1).secondsSince1970);
    EXPECT_NEAR(year.endTime, berlin(1, 1, 0, 0, 2025).secondsSince1970, 0.01);
    const auto totals = VeskTrainingFrequencyRangeModel::withRange(VeskTrainingFrequencyRangeTotals);
    EXPECT_EQ(totals.startTime, 0);
    // Totals run from time zero to now, the clock's 12:00, and not to the end of the day.
    EXPECT_EQ(totals.endTime, berlin(3, 13, 12).secondsSince1970);
    EXPECT_EQ(totals.title, "Total");
}

TEST_F(Frequency, TheSharesOfAllPartsEqualTheOnesAskedOneByOne) {
    addWorkout(berlin(3, 12, 8), 3'600'000, {{100, 10}, {100, 8}});
    addWorkout(berlin(3, 13, 8), 3'600'000, {{0, 20}}, kPushUp);
    addWorkout(berlin(3, 13, 9), 3'600'000, {{50, 12}}, 10112);
    const double start = berlin(3, 11).secondsSince1970;
    const double end = berlin(3, 18).secondsSince1970;
    const auto shares = VeskDataManager::getBodyPartExerciseRecordPercentsBetweenStartTime(start, end);
    int shown = 0;
    for (int64_t part = 1; part <= 7; ++part) {
        // A part without a share may be absent from the map; that counts as 0 and must match the
        // single query.
        const auto found = shares.find(part);
        const double one = VeskDataManager::getBodyPartExerciseRecordPercentWithBodyPart(part, start, end);
        EXPECT_DOUBLE_EQ(found == shares.end() ? 0.0 : found->second, one) << part;
        shown += one > 0;
    }
    // Guards the loop above, which would also pass if both queries gave nothing but zeros.
    EXPECT_GT(shown, 0);
    // A later start than now is not in the totals.
    addWorkout(berlin(3, 20, 8), 3'600'000, {{100, 10}}, kPushUp);
    // The three workouts of this week are the ones stored up to now, so the totals must give the
    // same shares as the week. The workout of 20 March would shift them if the range reached past
    // the clock.
    const auto totals = VeskTrainingFrequencyRangeModel::withRange(VeskTrainingFrequencyRangeTotals);
    EXPECT_EQ(VeskDataManager::getBodyPartExerciseRecordPercentsBetweenStartTime(totals.startTime, totals.endTime),
              shares);
}

TEST_F(Frequency, AreasShowWhereTrainedAndTheSilhouettesFollowTheGender) {
    for (const std::string language : {"en", "ar"}) {
        setAppLanguage(language);
        auto empty = host();
        for (const auto& model : empty->partModels())
            for (bool front : {true, false})
                if (auto area = empty->overlay(model.part, front)) {
                    EXPECT_TRUE(area->isHidden()) << model.part;
                }
        keepPNG("report-frequency-empty-" + language);
        empty->removeFromSuperview();

        // The workout is stored before the card is built, and the card shows it with no reload
        // call from the test.
        auto trained = addWorkout(berlin(3, 12, 8), 3'600'000, {{100, 10}, {100, 8}});
        auto card = host();
        int shown = 0;
        for (const auto& model : card->partModels())
            for (bool front : {true, false})
                if (auto area = card->overlay(model.part, front)) shown += !area->isHidden();
        EXPECT_GT(shown, 0) << language;
        EXPECT_EQ(card->positiveBgImageView()->image(), imageNamed("img_man_null_f"));
        keepPNG("report-frequency-" + language);
        card->removeFromSuperview();
        // Deleting the workout gives the next language an empty card to start from again.
        ASSERT_TRUE(VeskDataManager::deleteWorkoutRecord(trained));
    }
    // The fixture's user gets the male figure above; genders 0 and 2 both get the female one. Each
    // card is built after the change, so it picks its pictures from the new value.
    for (int64_t gender : {0, 2}) {
        VeskDataManager::updateUserGender(gender);
        Card card;
        EXPECT_EQ(card.positiveBgImageView()->image(), imageNamed("img_woman_null_f")) << gender;
        EXPECT_EQ(card.backBgImageView()->image(), imageNamed("img_woman_null_b")) << gender;
    }
}

TEST_F(Frequency, AChosenRangeStaysOnATapOutsideUntilTheNextReload) {
    auto card = host();
    card->didSelectWithMenu(VeskMenuModel(11));
    EXPECT_EQ(card->nowRange(), VeskTrainingFrequencyRangeThisMonth);
    EXPECT_EQ(card->switchBtn()->normalTitle(), "This month");
    // Item 3 is no new range: together with closing the menu it leaves the month chosen before,
    // and the button goes back to unselected.
    card->didSelectWithMenu(VeskMenuModel(3));
    card->disappear();
    EXPECT_EQ(card->nowRange(), VeskTrainingFrequencyRangeThisMonth);
    EXPECT_FALSE(card->switchBtn()->isSelected());
    card->reloadWithRange(VeskTrainingFrequencyRangeThisWeek);
    EXPECT_EQ(card->nowRange(), VeskTrainingFrequencyRangeThisWeek);
}

TEST_F(Frequency, TheTitleRowShrinksInTenthsAndStopsAtTheFloor) {
    const std::string title = "Trainingshäufigkeit der Muskelgruppen";
    const auto fits = Card::fitTitleRow("Frequency", "This week", 336);
    // At 336 points the short texts fit as they are, so the starting sizes, 20 for the title and
    // 16 for the button, stay.
    EXPECT_EQ(fits.titleSize, 20);
    EXPECT_EQ(fits.buttonSize, 16);
    const auto shrunk = Card::fitTitleRow(title, "Diese Woche", 281);
    EXPECT_LT(shrunk.titleSize, 20);
    EXPECT_LE(shrunk.titleWidth + shrunk.buttonWidth, 281);
    // Title and button lose the same amount, so their difference of 4 points holds while they
    // shrink.
    EXPECT_NEAR(20 - shrunk.titleSize, 16 - shrunk.buttonSize, 1e-9);
    const double steps = (20 - shrunk.titleSize) / 0.1;
    // The number of steps is compared with a tolerance because 0.1 has no exact binary value and
    // repeated steps gather small errors.
    EXPECT_NEAR(steps, std::round(steps), 1e-6);
    // Nothing fits into a width of 0, so this runs to the floor: the search must end with the
    // button between 1 and 1.1 instead of going on to zero or below.
    const auto never = Card::fitTitleRow(title, "Diese Woche", 0);
    EXPECT_LT(never.buttonSize, 1.1);
    EXPECT_GE(never.buttonSize, 1);
}

}  // namespace
