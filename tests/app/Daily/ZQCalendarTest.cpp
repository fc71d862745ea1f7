// The month calendar of the workout history: its month arithmetic as tables, and the calendar itself on a
// headless screen with a pinned zone and today (Wednesday 18 June 2025, GMT).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Daily/Views/ZQCalendar.h"
#include "app/Daily/Views/ZQCalendarCell.h"
#include "app/Daily/ZQCalendarMonth.h"
#include "app/Tool/VeskColor.h"
#include "app/data/VeskDataManager.h"
#include "tests/app/Tool/VeskAppUiFixture.h"
#include "tests/support/DateEnvironment.h"

namespace {

// ---- Month arithmetic

struct CalendarRowsCase {
    // Column of the 1st, counted from 0 to 6, which is also the number of blank cells before it.
    int64_t firstColumn;
    int64_t days;
    bool sixRows;
};
class CalendarRows : public ::testing::TestWithParam<CalendarRowsCase> {};

TEST_P(CalendarRows, NeedSixRowsOnlyFromThirtySixCellsOnAndSizeTheCalendarByThem) {
    const auto& c = GetParam();
    EXPECT_EQ(ZQCalendarMonth::needsSixRows(c.firstColumn, c.days), c.sixRows);
    EXPECT_DOUBLE_EQ(ZQCalendarMonth::calendarHeight(c.sixRows, 375), 88 + (c.sixRows ? 6 : 5) * 365.0 / 7);
}

INSTANTIATE_TEST_SUITE_P(Months, CalendarRows,
                         ::testing::Values(CalendarRowsCase{6, 30, true}, CalendarRowsCase{6, 31, true},
                                           CalendarRowsCase{5, 31, true}, CalendarRowsCase{5, 30, false},
                                           CalendarRowsCase{0, 28, false}, CalendarRowsCase{0, 31, false},
                                           CalendarRowsCase{6, 28, false}, CalendarRowsCase{6, 29, false}));

struct CalendarHeaderCase {
    std::vector<std::string> symbols;
    // 1 is Sunday, 2 Monday and 7 Saturday.
    int64_t firstDayOfWeek;
    std::string joined;
};
class CalendarWeekHeader : public ::testing::TestWithParam<CalendarHeaderCase> {};

// The symbols turn by firstDayOfWeek - 1 places: 2 moves the first one to the end, 7 brings the
// last one to the front. The lists of two and of no symbols are replaced by the English letters,
// which are then turned as well, so an empty list with Monday first gives MTWTFSS. The case with a
// to g pins down each position, which kLetters cannot do as S and T occur twice in it.
TEST_P(CalendarWeekHeader, RotatesTheSundayFirstSymbolsForTheFirstDayOfTheWeek) {
    const auto& c = GetParam();
    std::string joined;
    for (const auto& s : ZQCalendarMonth::weekHeaderSymbols(c.symbols, c.firstDayOfWeek)) joined += s;
    EXPECT_EQ(joined, c.joined);
}

const std::vector<std::string> kLetters{"S", "M", "T", "W", "T", "F", "S"};
INSTANTIATE_TEST_SUITE_P(Orders, CalendarWeekHeader,
                         ::testing::Values(CalendarHeaderCase{kLetters, 1, "SMTWTFS"},
                                           CalendarHeaderCase{kLetters, 2, "MTWTFSS"},
                                           CalendarHeaderCase{kLetters, 7, "SSMTWTF"},
                                           CalendarHeaderCase{{"a", "b", "c", "d", "e", "f", "g"}, 2, "bcdefga"},
                                           CalendarHeaderCase{{"x", "y"}, 1, "SMTWTFS"},
                                           CalendarHeaderCase{{}, 2, "MTWTFSS"}));

TEST(CalendarBands, JoinNeighboursOfOneRowOnlyAndNothingOutsideTheMonth) {
    // A month starting in column 2: day 5 sits in column 6, day 6 in column 0 of the next row.
    const std::vector<int64_t> workouts{1, 2, 3, 5, 6, 30};
    auto has = [&](int64_t day) { return std::find(workouts.begin(), workouts.end(), day) != workouts.end(); };
    // A band is named by its left cell. Day d lies in cell 2 + d - 1, so the pairs 1–2 and 2–3
    // give cells 2 and 3. Days 5 and 6 are neighbours in cells 6 and 7, but a row ends between
    // them, and day 30 has no day after it.
    EXPECT_EQ(ZQCalendarMonth::bandCells(2, 30, has), (std::vector<int64_t>{2, 3}));
    // 0 stands for a cell outside the month, before the 1st (cell 1) as well as after the last day
    // (cell 32).
    EXPECT_EQ(ZQCalendarMonth::dayOfCell(1, 2, 30), 0);
    EXPECT_EQ(ZQCalendarMonth::dayOfCell(31, 2, 30), 30);
    EXPECT_EQ(ZQCalendarMonth::dayOfCell(32, 2, 30), 0);
}

// ---- The calendar on screen

// Records the calls in the order they come; the calendar is not yet held when the first arrive.
struct Host : ZQCalendarDelegate {
    std::vector<std::string> calls;
    void didChangeMonth(platform::Date) override { calls.push_back("month"); }
    void shortCalendar() override { calls.push_back("short"); }
    void longCalendar() override { calls.push_back("long"); }
};

class ZQCalendarTest : public VeskAppUiFixture {
protected:
    // The zone is already GMT here, because dates_ is built with the fixture before SetUp runs;
    // wallTime therefore gives noon GMT. The store is reset so that a first day of the week set by
    // another test does not carry over.
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        VeskDataManager::resetForTesting();
        clock().setWallMs(static_cast<int64_t>(testsupport::wallTime(2025, 6, 18, 12).secondsSince1970 * 1000));
    }
    // The calendar goes first, while the store and the screen it was built on are still there.
    void TearDown() override {
        calendar_.reset();
        VeskDataManager::resetForTesting();
        VeskAppUiFixture::TearDown();
    }
    // keys are the workout days as yyyyMMdd. Time and layout have to pass before the test looks at
    // cells, since cell() asks the collection view for cells that exist by then.
    std::shared_ptr<ZQCalendar> make(const std::vector<std::string>& keys) {
        calendar_ = ZQCalendar::initWithCurrentDate(platform::Clock::now(), host_, keys);
        root()->addSubview(calendar_);
        advance(0.2);
        window()->layoutIfNeeded();
        return calendar_;
    }
    // index counts the cells from the top left, blank ones included: with Sunday first, June 2025
    // has day d in cell d - 1. The result is null when there is no cell of this type at the index.
    std::shared_ptr<ZQCalendarCell> cell(int64_t index) {
        return std::dynamic_pointer_cast<ZQCalendarCell>(
            calendar_->centerCalendarItem()->collectionView()->cellForItemAtIndexPath({0, index}));
    }
    std::string title() const { return calendar_->titleButton()->titleForState(platform::kControlStateNormal).value_or(""); }

    // Declared first, so the pinned zone is in place before the other members are built and is
    // given back after they are gone.
    testsupport::ScopedDateEnvironment dates_{"GMT"};
    std::shared_ptr<Host> host_ = std::make_shared<Host>();
    std::shared_ptr<ZQCalendar> calendar_;
};

TEST_F(ZQCalendarTest, TellsItsHostTheModeAndMonthBeforeItIsReturnedAndSizesItselfByThem) {
    // June 2025 starts on a Sunday: column 0 with Sunday first, 30 days, five rows.
    auto calendar = make({});
    // The whole list is compared, so a repeated call or the month before the mode would fail too.
    EXPECT_EQ(host_->calls, (std::vector<std::string>{"short", "month"}));
    EXPECT_DOUBLE_EQ(calendar->bounds().height(), ZQCalendarMonth::calendarHeight(false, 375));
    EXPECT_DOUBLE_EQ(calendar->backView()->bounds().height(), calendar->bounds().height());
    EXPECT_EQ(calendar->centerCalendarItem()->firstWeekday(), 0);
    EXPECT_EQ(title(), "Jun 2025");
}

TEST_F(ZQCalendarTest, MondayFirstHeadsTheWeekWithMondayAndPutsASundayFirstInTheLastColumn) {
    // Set before the calendar is made, which takes its header and its first column from it.
    VeskDataManager::setFirstDayOfWeek(2);
    auto calendar = make({});
    std::string header;
    for (const auto& label : calendar->weekLabels()) header += label->text();
    EXPECT_EQ(header, "MTWTFSS");
    // 1 June 2025 is a Sunday, the last column of a week that starts on Monday.
    EXPECT_EQ(calendar->centerCalendarItem()->firstWeekday(), 6);
    EXPECT_EQ(host_->calls.front(), "long") << "column 6 and 30 days need six rows";
    EXPECT_DOUBLE_EQ(calendar->bounds().height(), ZQCalendarMonth::calendarHeight(true, 375));
    // Six blank cells, 0 to 5, come before the 1st; the last of them must show no dot.
    EXPECT_EQ(cell(6)->dayLabel()->text(), "1");
    EXPECT_TRUE(cell(5)->dotView()->isHidden());
}

TEST_F(ZQCalendarTest, WithoutWorkoutsBothArrowsAreOffAndTodayIsBlack) {
    auto calendar = make({});
    EXPECT_FALSE(calendar->leftButton()->isEnabled());
    // The calendar opens on the current month, which is the right-hand limit with or without
    // workouts; with no first workout there is nothing to go back to either.
    EXPECT_FALSE(calendar->rightButton()->isEnabled());
    EXPECT_DOUBLE_EQ(calendar->leftButton()->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(calendar->rightButton()->alpha(), 0.5);
    EXPECT_FALSE(calendar->firstDate());
    auto today = cell(17);  // 18 June, column 3 of the third row
    EXPECT_EQ(today->dayLabel()->text(), "18");
    EXPECT_EQ(today->dotView()->backgroundColor(), platform::Color::blackColor());
    EXPECT_EQ(today->dayLabel()->textColor(), platform::Color::whiteColor());
    EXPECT_TRUE(calendar->centerCalendarItem()->colorViews().empty());
}

// With Sunday first the four days lie in cells 17, 18, 20 and 21. Day 20 has no workout, so its
// cell 19 keeps the grey circle and parts 19 from 21.
TEST_F(ZQCalendarTest, WorkoutDaysAreFilledAndNeighboursOfOneRowJoinedByABand) {
    // 18 (today), 19 and 21 June; 21 is a Saturday (column 6), 22 a Sunday of the next row.
    auto calendar = make({"20250618", "20250619", "20250621", "20250622"});
    // The workout colour wins over the black that marks today when it has no workout.
    EXPECT_EQ(cell(17)->dotView()->backgroundColor(), colorWithHexString("#354AD8")) << "today with a workout";
    EXPECT_EQ(cell(18)->dayLabel()->textColor(), platform::Color::whiteColor());
    EXPECT_EQ(cell(19)->dotView()->backgroundColor(), platform::Color::rgb(248 / 255.0, 248 / 255.0, 248 / 255.0));
    const auto& bands = calendar->centerCalendarItem()->colorViews();
    ASSERT_EQ(bands.size(), 1u) << "18–19 only: 21 and 22 lie in two rows";
    EXPECT_FALSE(bands[0]->isHidden());
    const double side = ZQCalendarMonth::cellSide(375);
    const double inset = (side - ZQCalendarCell::kCircleSide) / 2;
    // The band runs from the left edge of the circle of day 18, in column 3, to the right edge of
    // the circle of day 19. That is one cell from circle to circle plus one circle's width.
    EXPECT_NEAR(bands[0]->frame().minX(), 3 * side + inset, 1e-6);
    EXPECT_NEAR(bands[0]->frame().width(), side + ZQCalendarCell::kCircleSide, 1e-6);
    EXPECT_TRUE(calendar->centerCalendarItem()->collectionView()->subviews().front() == bands[0]) << "behind the cells";
}

TEST_F(ZQCalendarTest, TheArrowsLeadBetweenTheFirstWorkoutsMonthAndTheCurrentMonth) {
    // The later key comes first, so the left limit has to be the earliest month among the keys and
    // not that of the first key.
    auto calendar = make({"20250612", "20250305"});
    EXPECT_TRUE(calendar->leftButton()->isEnabled());
    EXPECT_DOUBLE_EQ(calendar->leftButton()->alpha(), 1);
    EXPECT_FALSE(calendar->rightButton()->isEnabled());

    for (const char* month : {"May 2025", "Apr 2025", "Mar 2025"}) {
        ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("calendar.previous")));
        drain();
        EXPECT_EQ(title(), month);
        // Leaving the current month turns the right arrow on at the first tap.
        EXPECT_TRUE(calendar->rightButton()->isEnabled());
    }
    EXPECT_FALSE(calendar->leftButton()->isEnabled()) << "the first workout's month";
    EXPECT_EQ(host_->calls.back(), "month");

    // Calls the step forward directly, without a tap; title and arrows must be right as soon as it
    // returns.
    calendar->setNextMonthDate();
    EXPECT_EQ(title(), "Apr 2025");
    EXPECT_TRUE(calendar->leftButton()->isEnabled());
    EXPECT_TRUE(calendar->rightButton()->isEnabled());
    calendar->setNextMonthDate();
    calendar->setNextMonthDate();
    EXPECT_EQ(title(), "Jun 2025");
    EXPECT_FALSE(calendar->rightButton()->isEnabled()) << "the current month";
}

TEST_F(ZQCalendarTest, ArabicKeepsTheEnglishTitleAndMirrorsTheArrows) {
    // The language is chosen before the calendar is made, so the arrows are laid out from right to
    // left from the start.
    setAppLanguage("ar");
    auto calendar = make({"20250301"});
    EXPECT_EQ(title(), "Jun 2025");
    // Each arrow keeps its 12-point margin but changes sides: leftButton ends at 363 and
    // rightButton starts at 12.
    EXPECT_NEAR(calendar->leftButton()->frame().maxX(), 375 - 12, 1e-6) << "the previous arrow on the right";
    EXPECT_NEAR(calendar->rightButton()->frame().minX(), 12, 1e-6);
}

}  // namespace
