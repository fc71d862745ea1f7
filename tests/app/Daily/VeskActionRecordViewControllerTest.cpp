// An exercise's records page: its data as a table over records stored in the test, the one read held to the
// data manager's operations over a generated two-year history, the record bubbles, the past workout cards,
// and the page headless on the manual clock with the global queue inline (the chart's measures and events,
// the right-to-left strip, the empty page).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/Daily/VeskActionRecordViewController.h"
#include "app/Daily/Views/VeskActionHistoryItemView.h"
#include "app/Daily/Views/VeskActionHistorySetItem.h"
#include "app/Daily/Views/VeskActionRecordHistoryCell.h"
#include "app/Daily/Views/VeskBubbleView.h"
#include "app/Daily/Views/VeskHistoryEmptyView.h"
#include "app/Daily/Views/VeskRMChartView.h"
#include "app/Tool/VeskColor.h"
#include "app/data/VeskActionDetailModel.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "tests/app/Daily/VeskStoredRecords.h"
#include "tests/app/Train/Logger/VeskLoggerFixture.h"
#include "tests/support/DateEnvironment.h"

namespace {

using namespace storedrecords;
using Page = VeskActionRecordViewController;
using Data = VeskActionRecordViewController::PageData;

// Times in these tests are milliseconds since 1970, so a day is 86,400,000 of them and workout
// offsets can simply be added to kStart.
constexpr int64_t kDay = 86'400'000;
// Monday 16 June 2025, 09:00 GMT.
constexpr int64_t kStart = 1750064400000;

class VeskActionRecordTest : public VeskStoredRecordsFixture {
protected:
    // Reads the page's data through the one read under test. A missing exercise fails the
    // expectation but does not stop the function, so both later arguments guard against a null
    // action and fall back to set type 0 and no self-weight.
    static Data dataOf(int64_t actionId) {
        auto action = VeskDataManager::sharedInstance().getActionDetailModelWithID(std::to_string(actionId));
        EXPECT_TRUE(action);
        return Page::pageData(actionId, action ? action->actionSetType() : 0, action && action->isSelfWeight());
    }
};

// ---- The data

struct DataCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* name;
    // 1 shows kilograms, 0 shows pounds. The weights of the sets are in pounds under either.
    int64_t unit;
    int64_t actionId;
    // Workouts a day apart, the first the oldest.
    std::vector<std::vector<SetSpec>> workouts;
    // Gets the result of the one read only. The comparison with the operations follows in the test
    // body.
    std::function<void(const Data&)> check;
};

class VeskActionRecordData : public VeskActionRecordTest, public ::testing::WithParamInterface<DataCase> {};

// Stores the case's workouts, builds the data, runs the case's own check and then holds the sizes
// of the same data to the version built by queries. The contents of both are compared field by
// field further down, in expectSame.
TEST_P(VeskActionRecordData, IsBuiltFromTheStore) {
    VeskDataManager::setUserWeightUnit(GetParam().unit);
    // Workout i starts i days after kStart, so the last one listed in a case is the newest and
    // comes out as dataSource[0].
    for (size_t i = 0; i < GetParam().workouts.size(); ++i)
        storeRecord({{GetParam().actionId, GetParam().workouts[i]}}, 101, kStart + static_cast<int64_t>(i) * kDay);
    const Data data = dataOf(GetParam().actionId);
    GetParam().check(data);
    // The one read answers as the data manager's operations do.
    auto action = VeskDataManager::sharedInstance().getActionDetailModelWithID(std::to_string(GetParam().actionId));
    // Built from the same store and under the same unit as the data above, so a difference in size
    // can come only from the way the records are read.
    const Data reference = Page::pageDataByQueries(GetParam().actionId, action->actionSetType(), action->isSelfWeight());
    EXPECT_EQ(data.headerDatas.size(), reference.headerDatas.size());
    EXPECT_EQ(data.dataSource.size(), reference.dataSource.size());
}

// Workout 0 is the newest, the reverse of the order in which a case lists them. With at(), a
// missing workout or set throws and fails the test instead of reading past the end.
const VeskHistoryItemModel& line(const Data& data, size_t workout, size_t set) {
    return *data.dataSource.at(workout)->items.at(set);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VeskActionRecordData,
    ::testing::Values(
        DataCase{"NeverDone", 1, kSquat, {}, [](const Data& d) {
                     // With nothing stored the result is empty lists, not a header of zeros. The
                     // page test for an exercise never done relies on the same state to show its
                     // empty view.
                     EXPECT_TRUE(d.dataSource.empty());
                     EXPECT_TRUE(d.headerDatas.empty());
                 }},
        DataCase{"RepetitionsOnlyHasNoHeaderAndNo1RM", 1, kBandCurl, {{{0, 12}}, {{0, 1}}}, [](const Data& d) {
                     // Asserted, not expected, because the lines below index both workouts. The
                     // case lists 12 repetitions first, so that set is in workout 1, and the newer
                     // single repetition in workout 0 also checks the singular "Rep".
                     ASSERT_EQ(d.dataSource.size(), 2u);
                     EXPECT_TRUE(d.headerDatas.empty());
                     EXPECT_EQ(VeskActionHistorySetItem::skuTextOf(line(d, 1, 0)), "Bodyweight × 12 Reps");
                     EXPECT_EQ(VeskActionHistorySetItem::skuTextOf(line(d, 0, 0)), "Bodyweight × 1 Rep");
                     EXPECT_FALSE(line(d, 0, 0).rmValueStr);
                     // Without an estimate no workout can be the best, not even the newest.
                     EXPECT_FALSE(d.dataSource[0]->isBestRM);
                 }},
        DataCase{"EqualSetsMakeOneLineCountedTwice", 0, kSquat, {{{100, 8}, {100, 8}, {90, 8}}}, [](const Data& d) {
                     // Three sets give two lines, since the two of 100 × 8 are equal and fold into
                     // the first with a count of 2.
                     ASSERT_EQ(d.dataSource.at(0)->items.size(), 2u);
                     EXPECT_EQ(line(d, 0, 0).setCountStr, "2 Sets");
                     EXPECT_EQ(line(d, 0, 1).setCountStr, "1 Set");
                     EXPECT_EQ(line(d, 0, 0).weightStr, "100 lbs");
                     // 126.7 is 100 × (1 + 8 / 30) to one decimal. A set of one repetition is its
                     // own estimate, as the case of 12345 below shows.
                     EXPECT_EQ(line(d, 0, 0).rmValueStr, "1RM 126.7");
                     // 190 is 100 + 90: the repeated 100 is not added again, and the weights are
                     // not multiplied by their 8 repetitions. The volume series, by contrast,
                     // counts both repeated sets with their repetitions.
                     EXPECT_DOUBLE_EQ(d.historyTotalWeight, 190) << "each distinct set once";
                 }},
        DataCase{"KilogramsShownAndTheDefaultWeightWholeInTheBubble", 1, kSquat, {{{45, 1, 45}}}, [](const Data& d) {
                     // 45 pounds are 20.41 kilograms. The third number of the set marks the 45 as
                     // the default weight, and that makes the bubble below show a whole 20 while
                     // the list keeps the decimal.
                     EXPECT_EQ(line(d, 0, 0).weightStr, "20.4 kg") << "the list never rounds";
                     ASSERT_EQ(d.headerDatas.size(), 3u);
                     // The headers keep a fixed order that these tests index by position: 0 is the
                     // estimate, 1 the heaviest weight and 2 the volume.
                     EXPECT_EQ(d.headerDatas[1].value, "20");
                     EXPECT_EQ(d.headerDatas[1].unit, "KG(1 Rep)");
                     EXPECT_EQ(d.headerDatas[1].title, "MAX WEIGHT");
                 }},
        DataCase{"KilogramsOfATypedWeightInTheBubble", 1, kSquat, {{{45, 1}}}, [](const Data& d) {
                     ASSERT_EQ(d.headerDatas.size(), 3u);
                     // The same 45 pounds without a default weight keep their decimal in the
                     // bubble, so the rounding hangs on the default weight and not on the amount.
                     EXPECT_EQ(d.headerDatas[1].value, "20.4");
                 }},
        DataCase{"ALargeBestIsShortInItsBubbleAndWholeInTheList", 0, kSquat, {{{12345, 1}}}, [](const Data& d) {
                     ASSERT_EQ(d.headerDatas.size(), 3u);
                     // 12345 is shortened to thousands with one decimal, 12.3K, in the bubble
                     // alone. The list's text further down keeps all its digits.
                     EXPECT_EQ(d.headerDatas[0].value, "12.3K");
                     EXPECT_EQ(d.headerDatas[0].unit, "LBS");
                     EXPECT_EQ(line(d, 0, 0).rmValueStr, "1RM 12345");
                 }},
        DataCase{"OfEqualBestsTheNewerIsMarked", 0, kSquat, {{{100, 8}}, {{100, 8}}}, [](const Data& d) {
                     ASSERT_EQ(d.dataSource.size(), 2u);
                     // Both workouts reach 126.7 and 100 pounds. On a tie the newer takes both
                     // marks and the older loses both, so neither mark appears twice.
                     EXPECT_TRUE(d.dataSource[0]->isBestRM && d.dataSource[0]->isMaxWeight) << "newest first";
                     EXPECT_FALSE(d.dataSource[1]->isBestRM || d.dataSource[1]->isMaxWeight);
                 }},
        DataCase{"TheVolumeBubbleIsTheDayOfTheHeaviestSet", 0, kSquat,
                 {{{100, 30}, {100, 30}}, {{150, 2}}},
                 [](const Data& d) {
                     // The first day lifts 100 × 30 twice, 6000 in all, and the second 150 × 2,
                     // only 300. The volume bubble takes the second day because its heaviest set,
                     // 150, beats 100, though the first day's volume is twenty times larger.
                     ASSERT_EQ(d.totalWeightDataSoure.size(), 2u);
                     EXPECT_FLOAT_EQ(d.totalWeightDataSoure[0]->yValue(), 6000);
                     EXPECT_DOUBLE_EQ(d.maxTotalWeight, 300);
                     EXPECT_EQ(d.maxTotalWeightCount, 2);
                     EXPECT_EQ(d.headerDatas[2].value, "300");
                     EXPECT_EQ(d.headerDatas[2].unit, "LBS(2 Reps)");
                     // The chart series run oldest first, the opposite of dataSource, and their x
                     // value is the day as yyyymmdd.
                     EXPECT_EQ(d.totalWeightDataSoure[0]->xValue(), "20250616");
                     EXPECT_EQ(d.rmDataSoure[1]->xValue(), "20250617");
                     EXPECT_FLOAT_EQ(d.weightDataSoure[1]->yValue(), 150);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The one read against the data manager's operations

void expectSame(const Data& a, const Data& b, const std::string& what) {
    // Adds the caller's text, such as the exercise and unit, to each failure below, which would
    // otherwise not say which pair of results differed.
    SCOPED_TRACE(what);
    // The sizes are asserted before the loops because b is indexed by a's positions. A fatal
    // failure here leaves only this function, and the calling test goes on to its next pair.
    ASSERT_EQ(a.dataSource.size(), b.dataSource.size());
    for (size_t i = 0; i < a.dataSource.size(); ++i) {
        const auto &x = *a.dataSource[i], &y = *b.dataSource[i];
        // Comparing the primary keys in order checks both that the same exercises were found and
        // that they were sorted alike, ties included.
        EXPECT_EQ(x.exercisePk, y.exercisePk) << i;
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.timeStr, y.timeStr);
        EXPECT_EQ(x.memoContentStr, y.memoContentStr);
        EXPECT_EQ(x.isBestRM, y.isBestRM) << i;
        EXPECT_EQ(x.isMaxWeight, y.isMaxWeight) << i;
        // The number of lines differs when one of the two reads folds equal sets, or leaves out
        // deleted ones, in another way.
        ASSERT_EQ(x.items.size(), y.items.size()) << i;
        for (size_t j = 0; j < x.items.size(); ++j) {
            const auto &s = *x.items[j], &t = *y.items[j];
            EXPECT_EQ(s.weightStr, t.weightStr) << i << "/" << j;
            EXPECT_EQ(s.repsStr, t.repsStr);
            EXPECT_EQ(s.durationStr, t.durationStr);
            EXPECT_EQ(s.setCountStr, t.setCountStr) << i << "/" << j;
            EXPECT_EQ(s.rmValueStr, t.rmValueStr) << i << "/" << j;
            EXPECT_EQ(s.type, t.type);
            EXPECT_EQ(s.isSelfWeight, t.isSelfWeight);
        }
    }
    // Sums may differ in their last bits when added in another order, so this allows a few units
    // in the last place. The displayed texts above must match exactly.
    EXPECT_DOUBLE_EQ(a.historyTotalWeight, b.historyTotalWeight);
    ASSERT_EQ(a.headerDatas.size(), b.headerDatas.size());
    for (size_t i = 0; i < a.headerDatas.size(); ++i) {
        EXPECT_EQ(a.headerDatas[i].title, b.headerDatas[i].title);
        EXPECT_EQ(a.headerDatas[i].value, b.headerDatas[i].value) << i;
        EXPECT_EQ(a.headerDatas[i].unit, b.headerDatas[i].unit) << i;
    }
    EXPECT_DOUBLE_EQ(a.maxTotalWeight, b.maxTotalWeight);
    EXPECT_EQ(a.maxTotalWeightCount, b.maxTotalWeightCount);
    // A failed size check returns from the lambda only, so the other series are still compared.
    auto series = [](const std::vector<VeskChartRecordModelPtr>& p, const std::vector<VeskChartRecordModelPtr>& q,
                     const char* name) {
        ASSERT_EQ(p.size(), q.size()) << name;
        for (size_t i = 0; i < p.size(); ++i) {
            EXPECT_EQ(p[i]->xValue(), q[i]->xValue()) << name << " " << i;
            // Exact equality: unlike the totals, the chart's points get no tolerance. The day is
            // printed with a failure to find the workout behind it.
            EXPECT_EQ(p[i]->yValue(), q[i]->yValue()) << name << " " << p[i]->xValue();
            EXPECT_EQ(p[i]->dataType, q[i]->dataType);
        }
    };
    series(a.rmDataSoure, b.rmDataSoure, "1RM");
    series(a.weightDataSoure, b.weightDataSoure, "weight");
    series(a.totalWeightDataSoure, b.totalWeightDataSoure, "volume");
}

TEST_F(VeskActionRecordTest, OneReadGivesWhatTheRecordOperationsGiveOverTwoYears) {
    // The seed is fixed, so a failure comes back with the same history on the next run. Adding,
    // removing or moving a draw below changes everything generated after it.
    std::mt19937 random(20250616);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int64_t exercises[] = {kSquat, kFarmersWalk, kBandCurl, kPlank};
    // Two years of three workouts a week, some on the same day, some deleted, some sets deleted, repeated
    // sets, default weights and weights that round to nothing; a few records whose workout is gone or
    // deleted alone.
    for (int64_t n = 0; n < 312; ++n) {
        // The step is 7 days / 3, or 2 days and 8 hours, plus 0 to 3 hours. The 312 steps begin
        // 730 days before kStart and the last falls about 726 days later, so the whole history
        // lies before kStart.
        const int64_t start = kStart - 730 * kDay + n * 7 * kDay / 3 + pick(4) * 3'600'000;
        std::vector<ExerciseSpec> workout;
        for (int64_t id : exercises) {
            // Each exercise is left out one time in three, so now and then a workout is stored
            // with no exercise at all.
            if (pick(3) == 0) continue;
            ExerciseSpec spec{id, {}};
            // A null memo stands for none, which the comparison must keep apart from a text.
            spec.memo = pick(5) == 0 ? "Slow" : nullptr;
            const int count = 1 + pick(4);
            for (int s = 0; s < count; ++s) {
                // Half of the weights are whole numbers of pounds and the others are scaled by
                // kPounds, so both units meet values with decimals. The second number is 20 to 50
                // for the plank and the farmer's walk and 1 to 12 for the others.
                SetSpec set{static_cast<double>(20 + pick(60)) * (pick(2) ? kPounds : 1.0),
                            id == kPlank || id == kFarmersWalk ? 20 + pick(4) * 10 : 1 + pick(12)};
                // Must come before the next line: a set that then drops to 0.01 keeps the earlier
                // weight as its default, so the two can also disagree.
                if (pick(4) == 0) set.originPounds = set.pounds;
                // 0.01 shows as zero at one decimal in pounds and in kilograms alike, yet it is
                // not zero in the store.
                if (pick(10) == 0) set.pounds = 0.01;
                if (pick(15) == 0) set.deleted = true;
                spec.sets.push_back(set);
                // The copy carries the deleted flag and default weight too, so equal neighbours
                // occur among deleted sets as well.
                if (pick(4) == 0) spec.sets.push_back(set);
            }
            spec.deleted = pick(30) == 0;
            workout.push_back(spec);
        }
        // The last argument deletes the whole workout when it is stored. The returned row is kept
        // for the two special cases below.
        const auto stored = storeRecord(workout, 101 + pick(3), start, pick(25) == 0);
        // A workout whose row is gone and one deleted on its own, their records left as they were.
        auto& db = VeskDataManager::sharedInstance().globalHelper();
        // Removes the rows of workouts 50, 150 and 250 outright. The asserts here and below make
        // sure that the special cases really are in the store.
        if (n % 100 == 50) {
            ASSERT_TRUE(db.remove(stored));
        } else if (n % 100 == 75) {
            // Marks only the workout's row, found by its time stamp, for workouts 75, 175 and 275.
            // Their exercise records are not marked with it, so a read that looks at the records
            // alone would still count them.
            ASSERT_TRUE(db.update<VeskWorkoutRecordModel>({{"isDeleted", 1}}, {"timeStamp = ?", {stored.timeStamp}}));
        }
    }
    // One history serves both units, since the unit is applied when the data is read and not when
    // it is stored.
    for (int64_t unit : {1, 0}) {
        VeskDataManager::setUserWeightUnit(unit);
        for (int64_t id : exercises) {
            auto action = VeskDataManager::sharedInstance().getActionDetailModelWithID(std::to_string(id));
            ASSERT_TRUE(action);
            const Data fast = Page::pageData(id, action->actionSetType(), action->isSelfWeight());
            // Two empty results would agree with each other and prove nothing.
            ASSERT_FALSE(fast.dataSource.empty());
            expectSame(fast, Page::pageDataByQueries(id, action->actionSetType(), action->isSelfWeight()),
                       std::to_string(id) + (unit == 1 ? " kg" : " lb"));
        }
    }
}

// Workouts around midnight and across both clock changes of a zone with daylight-saving time (and one
// a quarter of an hour off the hour) fall on the same local days, and read the same row times, in the one
// read as in the operations: in English and in Arabic with its own digits. A language whose calendar is not
// the Gregorian one (Thai) reads the same row times.
TEST_F(VeskActionRecordTest, OneReadGivesTheOperationsDaysAndTimesAroundMidnightAndClockChanges) {
    // From 29 March and 25 October 2025, 20:00 GMT: one workout every 100 minutes for a day, and one at the
    // turn of the year.
    for (int64_t from : {1743278400000, 1761422400000})
        for (int64_t n = 0; n < 15; ++n)
            storeRecord({{kSquat, {{static_cast<double>(40 + (n * 7) % 30), 5}}}}, 101, from + n * 6'000'000);
    // 31 December 2025, 23:59 GMT. That is already 00:59 on 1 January in Berlin and 05:44 in
    // Kathmandu but still 20:59 on 31 December in São Paulo, so the year of the day depends on the
    // zone.
    storeRecord({{kSquat, {{50, 5}}}}, 101, 1767225540000);
    const auto action = VeskDataManager::sharedInstance().getActionDetailModelWithID(std::to_string(kSquat));
    ASSERT_TRUE(action);
    for (const char* language : {"en", "ar", "th"}) {
        setAppLanguage(language);
        for (const char* zone : {"Europe/Berlin", "America/Sao_Paulo", "Asia/Kathmandu"}) {
            // Holds until the end of the loop's turn. Both reads must stay inside it, or they
            // would put the same workout on different local days.
            testsupport::ScopedDateEnvironment environment(zone);
            const std::string what = std::string(language) + " " + zone;
            const Data fast = Page::pageData(kSquat, action->actionSetType(), action->isSelfWeight());
            const Data reference = Page::pageDataByQueries(kSquat, action->actionSetType(), action->isSelfWeight());
            if (std::string(language) != "th") {
                expectSame(fast, reference, what);
                // For Thai only the number of workouts and their row times are compared below. The
                // chart's days and the other texts are left out.
                continue;
            }
            ASSERT_EQ(fast.dataSource.size(), reference.dataSource.size()) << what;
            for (size_t i = 0; i < fast.dataSource.size(); ++i)
                EXPECT_EQ(fast.dataSource[i]->timeStr, reference.dataSource[i]->timeStr) << what << " " << i;
        }
    }
}

// ---- Bubbles

class Chooser : public VeskBubbleViewDelegate {
public:
    // Keeps each call in order, so a test can check how often the delegate was told as well as by
    // which bubble.
    std::vector<VeskBubbleView*> chosen;
    void didSelectBubbleView(VeskBubbleView& bubble) override { chosen.push_back(&bubble); }
};

TEST_F(VeskActionRecordTest, ABubbleSelectsOnlyWhenItWasNotSelectedAndTellsOnce) {
    auto chooser = std::make_shared<Chooser>();
    auto bubble = std::make_shared<VeskBubbleView>();
    bubble->setDelegate(chooser);
    root()->addSubview(bubble);
    bubble->setDataDict({"BEST 1RM", "120", "KG"});
    bubble->setFrame({15, 120, 120, 90});
    // Setting the state directly tells nobody, and a tap on a bubble already selected does
    // nothing. The empty list below covers both.
    bubble->setSelected(true);
    bubble->bubbleSelect();
    EXPECT_TRUE(chooser->chosen.empty());

    bubble->setSelected(false);
    EXPECT_TRUE(bubble->arrowImv()->isHidden());
    EXPECT_EQ(bubble->valueLabel()->textColor(), platform::Color::blackColor());
    // The same call now selects, since the bubble was not selected. The list must hold exactly one
    // entry, so a second notification would fail as well.
    bubble->bubbleSelect();
    EXPECT_TRUE(bubble->isSelected());
    EXPECT_EQ(chooser->chosen, std::vector<VeskBubbleView*>{bubble.get()});
    EXPECT_EQ(bubble->bubbleView()->backgroundColor(), colorWithHexString("#354AD8"));
    EXPECT_EQ(bubble->titleLabel()->textColor(), platform::Color::whiteColor());
    EXPECT_FALSE(bubble->arrowImv()->isHidden());
}

TEST_F(VeskActionRecordTest, ABubbleIsAsWideAsItsWiderLine) {
    // Measures a fresh bubble each time, so no width or text is left from an earlier one. Fitting
    // into a zero size asks for the smallest width that holds the texts.
    auto widthOf = [&](VeskBubbleTexts texts) {
        auto bubble = std::make_shared<VeskBubbleView>();
        root()->addSubview(bubble);
        bubble->setDataDict(std::move(texts));
        return bubble->systemLayoutSizeFittingSize({0, 0}).width;
    };
    // The two comparisons below lengthen one line at a time, the title and then the value with its
    // unit, so a width taken from a single line would fail one of them.
    const double plain = widthOf({"MAX", "20", "KG"});
    EXPECT_GT(widthOf({"A MUCH LONGER TITLE", "20", "KG"}), plain);
    EXPECT_GT(widthOf({"MAX", "123456.7", "KG(12 Reps)"}), plain);
}

// ---- Past workout cards

VeskHistoryItemModel::Ptr workoutRow(const char* memo, bool best, bool heaviest, std::vector<const char*> rms) {
    auto row = std::make_shared<VeskHistoryItemModel>();
    row->name = "Leg day";
    row->timeStr = "2025-6-16 09:00";
    // A null memo leaves the text unset, a different state from the empty text that the card's
    // test also passes.
    if (memo) row->memoContentStr = memo;
    row->isBestRM = best;
    row->isMaxWeight = heaviest;
    // One set per entry. A null entry leaves that set's estimate unset, which is enough to hide
    // the marks of the whole card.
    for (const char* rm : rms) {
        auto set = std::make_shared<VeskHistoryItemModel>();
        set->weightStr = "100 lbs";
        set->repsStr = "8 Reps";
        set->setCountStr = "1 Set";
        if (rm) set->rmValueStr = rm;
        row->items.push_back(set);
    }
    return row;
}

TEST_F(VeskActionRecordTest, ACardShowsItsMemoOnlyWithTextAndItsMarksOnlyWhenEverySetHasAnEstimate) {
    auto view = std::make_shared<VeskActionHistoryItemView>();
    root()->addSubview(view);
    view->setFrame({30, 100, 315, 300});
    // The cast gives both entries the same type, without which the list's element type could not
    // be deduced.
    for (const char* memo : {static_cast<const char*>(nullptr), ""}) {
        view->configWithModel(workoutRow(memo, true, true, {"1RM 126.7"}));
        EXPECT_TRUE(view->memocontentBgView()->isHidden());
    }
    view->layoutIfNeeded();
    // With the memo hidden the lines move up to 15 below the time and leave no gap where the memo
    // would be.
    EXPECT_NEAR(view->containerView()->frame().minY(), view->timeLabel()->frame().maxY() + 15, 0.01);
    // Both marks at the trailing end, best first, 6 apart.
    EXPECT_FALSE(view->bestBtn()->isHidden());
    EXPECT_FALSE(view->maxBtn()->isHidden());
    EXPECT_NEAR(view->maxBtn()->frame().maxX(), 315, 0.01);
    EXPECT_NEAR(view->maxBtn()->frame().minX() - view->bestBtn()->frame().maxX(), 6, 0.01);

    // The same view is configured again, as happens when a list reuses its cells. Both flags are
    // still true, but the second set has no estimate, so neither mark may show.
    view->configWithModel(workoutRow("Slow", true, true, {"1RM 126.7", nullptr}));
    view->layoutIfNeeded();
    EXPECT_FALSE(view->memocontentBgView()->isHidden());
    EXPECT_TRUE(view->bestBtn()->isHidden());
    EXPECT_TRUE(view->maxBtn()->isHidden());
    // Two sets, two lines. A line left over from the single set before would make three.
    EXPECT_EQ(view->containerView()->subviews().size(), 2u) << "the lines are rebuilt";
    EXPECT_NEAR(view->maxBtn()->frame().height(), 0, 0.01) << "the marks' row collapses";
}

// ---- The page

class VeskActionRecordPage : public VeskActionRecordTest {
protected:
    // The exercise is set before the page is presented, so it is there once the page loads. The
    // second on the clock then lets loading and layout finish, and callers may read the views at
    // once.
    std::shared_ptr<Page> present(int64_t actionId) {
        auto page = platform::ViewController::make<Page>();
        page->setAction(VeskDataManager::sharedInstance().getActionDetailModelWithID(std::to_string(actionId)));
        page->setPageSoureType(5);
        navigation_->presentViewController(page, false);
        settle(1);
        return page;
    }
};

TEST_F(VeskActionRecordPage, AnExerciseNeverDoneShowsTheEmptyViewAndDone) {
    auto page = present(kSquat);
    ASSERT_TRUE(page->isReady());
    EXPECT_FALSE(page->emptyView()->isHidden());
    EXPECT_TRUE(page->listView()->isHidden());
    EXPECT_FALSE(page->doneButton()->isHidden());
    EXPECT_TRUE(page->bubbleViews().empty());
    // The tap goes through the driver and finds the button by its identifier, so it also fails if
    // the button cannot be reached on the screen.
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("records.done")));
    settle(1);
    EXPECT_FALSE(page->isPresented());
}

TEST_F(VeskActionRecordPage, TheBubblesSwitchTheChartsMeasure) {
    storeRecord({{kSquat, {{100, 8}, {110, 5}}, false, false, "Keep the back straight"}}, 101, kStart - kDay);
    storeRecord({{kSquat, {{120, 3}}}}, 101, kStart);
    auto page = present(kSquat);
    ASSERT_EQ(page->bubbleViews().size(), 3u);
    EXPECT_TRUE(page->bubbleViews()[0]->isSelected());
    // The chart holds the page's own series: this compares the model pointers in order, not just
    // equal values.
    EXPECT_EQ(page->rmChartView()->allWork(), page->data().rmDataSoure);
    EXPECT_EQ(page->chartNameLabel()->text(), "1RM");
    EXPECT_EQ(page->unitLabel()->text(), "(kg)");
    keepPNG("records-page");

    // Each series is a pointer into the data the page holds, so it is good only while the page
    // lives.
    struct Step {
        size_t bubble;
        const std::vector<VeskChartRecordModelPtr>* series;
        const char* name;
        const char* event;
    };
    // The first bubble is not among the steps: it is selected when the page opens, and selecting
    // it again would do nothing.
    for (const Step& step : {Step{1, &page->data().weightDataSoure, "WEIGHT", "records_weight_click"},
                             Step{2, &page->data().totalWeightDataSoure, "VOLUME", "records_volume_click"}}) {
        page->bubbleViews()[step.bubble]->bubbleSelect();
        settle(0.5);
        EXPECT_EQ(page->rmChartView()->allWork(), *step.series);
        EXPECT_EQ(page->chartNameLabel()->text(), step.name);
        EXPECT_EQ(eventsNamed(step.event).size(), 1u);
        // Selecting one bubble must clear the other two, since a bubble does not know its
        // neighbours.
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(page->bubbleViews()[i]->isSelected(), i == step.bubble);
    }
    EXPECT_EQ(page->unitLabel()->text(), "(kg)");

}

TEST_F(VeskActionRecordPage, AnUnfoldedMemoGrowsItsCardAndStaysUnfolded) {
    storeRecord({{kSquat, {{100, 8}}, false, false,
                  "Keep the back straight, the chest up and the knees over the toes on every single repetition of "
                  "every set, and breathe out on the way up; rest two minutes between the heavy sets."}},
                101, kStart);
    auto page = present(kSquat);
    // Brings the first row to the top, lays it out and fetches its cell anew. A cell kept from
    // before may have been replaced or reused, and the result is null if the row is not visible.
    auto cellAt = [&] {
        page->listView()->scrollToRowAtIndexPath({0, 0}, platform::TableViewScrollPosition::Top, false);
        window()->layoutIfNeeded();
        return std::dynamic_pointer_cast<VeskActionRecordHistoryCell>(page->listView()->cellForRowAtIndexPath({0, 0}));
    };
    auto cell = cellAt();
    ASSERT_TRUE(cell);
    const double folded = cell->frame().height();
    // The memo has to be longer than three lines, or there would be nothing to unfold and the
    // height could not grow.
    ASSERT_TRUE(cell->itemView()->memoContentLab()->isGreaterThanThreeLines());
    cell->itemView()->memoContentLab()->expandBtnClick();
    settle(1);
    // The unfolded state is kept in the row's model and not only in the view, so it outlives the
    // cell.
    EXPECT_TRUE(page->data().dataSource[0]->isExpand);
    cell = cellAt();
    EXPECT_GT(cell->frame().height(), folded);
    // Scrolled out of sight and back, the card is configured again from its row.
    page->listView()->setContentOffset({0, 2000});
    window()->layoutIfNeeded();
    cell = cellAt();
    EXPECT_TRUE(cell->itemView()->memoContentLab()->expandBtn()->isSelected());
}

TEST_F(VeskActionRecordPage, InRightToLeftTheStripStartsAtItsEndATenthOfASecondLater) {
    setAppLanguage("ar");
    storeRecord({{kSquat, {{100, 8}}}}, 101, kStart);
    auto page = platform::ViewController::make<Page>();
    page->setAction(VeskDataManager::sharedInstance().getActionDetailModelWithID(std::to_string(kSquat)));
    navigation_->presentViewController(page, false);
    // Runs the queued work without moving the clock. The helper present() would advance a whole
    // second and skip the moment before the strip scrolls.
    drain();
    ASSERT_TRUE(page->bubbleStrip());
    EXPECT_EQ(page->bubbleStrip()->contentOffset().x, 0);
    advance(0.1);
    const auto& strip = *page->bubbleStrip();
    // The end is the content's width less the visible width, or 0 when all the bubbles fit and
    // there is nothing to scroll.
    EXPECT_NEAR(strip.contentOffset().x, std::max(0.0, strip.contentSize().width - strip.bounds().width()), 0.01);
    settle(1);
    keepPNG("records-page-ar");
}

}  // namespace
