// The date and time wheels headless on the manual clock in a pinned time zone: the day rows of a range, the
// hour, minute and second rows bounded by its begin and end, the rebuild of the finer wheels with their row
// positions kept, the report gate, the right-to-left column order, a day the clocks go forward; a picture of
// the wheels on that day.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskEventTracker.h"
#include "app/Train/Time/VeskDateTimePickerView.h"
#include "platform/ui/ConstraintMaker.h"
#include "tests/app/Tool/VeskAppUiFixture.h"
#include "tests/support/DateEnvironment.h"

namespace {

using Picker = VeskDateTimePickerView;
using testsupport::wallTime;

std::vector<std::string> texts(const Picker::Items& items) {
    std::vector<std::string> out;
    for (const auto& item : items) out.push_back(item.showText);
    return out;
}

// Expected wheel texts, both ends included and padded to two digits: range(8, 10) gives 08, 09,
// 10.
std::vector<std::string> range(int first, int last) {
    std::vector<std::string> out;
    for (int v = first; v <= last; ++v) out.push_back((v < 10 ? "0" : "") + std::to_string(v));
    return out;
}

class VeskDateTimePicker : public VeskAppUiFixture {
protected:
    // Keeps just the names of the test events, in the order they arrive; an event without a name
    // is stored as an empty text.
    struct Tracker : VeskEventTracker {
        std::vector<std::string> tests;
        void addTestEventTracker(const std::optional<std::string>& name, const std::optional<std::string>&) override {
            tests.push_back(name.value_or(""));
        }
    };
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        VeskEventTracker::install(tracker_);
    }
    void TearDown() override {
        VeskEventTracker::install(nullptr);
        VeskAppUiFixture::TearDown();
    }
    // Wheels of the editor's size on the screen, configured; the deferred selection has run.
    std::shared_ptr<Picker> configure(platform::Date begin, platform::Date end, platform::Date selected) {
        auto picker = std::make_shared<Picker>();
        // Reports pile up for the whole test and are not cleared by a later configuration, so most
        // checks look at the last one. The block captures the fixture, which has to outlive the
        // picker's use of it.
        picker->setSelectBlock([this](double t) { reports_.push_back(t); });
        root()->addSubview(picker);
        picker->mas_makeConstraints([&](platform::ConstraintMaker& make) {
            make.left().equalTo(root().get()).offset(35);
            make.right().equalTo(root().get()).offset(-35);
            make.top().equalTo(root().get()).offset(300);
            make.height().equalTo(85);
        });
        window()->layoutIfNeeded();
        // The selection is put off to a later turn: nothing may be reported inside this call, and
        // advance then lets it run. The wheels are laid out beforehand.
        picker->configWithBegin(begin.secondsSince1970, end.secondsSince1970, selected.secondsSince1970);
        EXPECT_TRUE(reports_.empty()) << "nothing before the next turn";
        advance(0.5);
        window()->layoutIfNeeded();
        return picker;
    }

    // As a member it is in force before SetUp and until after TearDown, so the whole test sees one
    // time zone.
    testsupport::ScopedDateEnvironment environment_{"GMT"};
    std::shared_ptr<Tracker> tracker_ = std::make_shared<Tracker>();
    std::vector<double> reports_;
};

TEST_F(VeskDateTimePicker, OneDayOffersTheHoursFromTheBeginsToTheEnds) {
    // Begin and end share a day and the end is selected, so the hours are cut on both sides while
    // minutes and seconds are cut only by the end: 13:05:40 leaves minutes 00 to 05 and seconds 00
    // to 40.
    const auto begin = wallTime(2024, 1, 15, 10, 30, 15), end = wallTime(2024, 1, 15, 13, 5, 40);
    auto picker = configure(begin, end, end);
    EXPECT_EQ(texts(picker->dateArray()), std::vector<std::string>{"Jan 15"});
    EXPECT_EQ(texts(picker->hourArray()), range(10, 13));
    EXPECT_EQ(texts(picker->minuteArray()), range(0, 5)) << "the end's hour stops at its minute";
    EXPECT_EQ(texts(picker->secondArray()), range(0, 40));
    EXPECT_TRUE(picker->isDataLoaded());
    ASSERT_FALSE(reports_.empty());
    EXPECT_DOUBLE_EQ(reports_.back(), end.secondsSince1970) << "the configured moment is reported";
    // The rows count from the begin's hour: 10, 11, 12, 13, so 13 is row 3.
    EXPECT_EQ(picker->pickerView()->selectedRowInComponent(picker->hourLocationIndex()), 3);
    // The two hour events have to come in pairs, however often the hour wheel was rebuilt.
    EXPECT_EQ(std::count(tracker_->tests.begin(), tracker_->tests.end(), "date_picker_hour_array_param"),
              std::count(tracker_->tests.begin(), tracker_->tests.end(), "date_picker_hour_array_date"));
    EXPECT_FALSE(tracker_->tests.empty());
}

TEST_F(VeskDateTimePicker, FromTheFirstOf2021ToTodayARowADay) {
    const auto now = platform::Clock::now();  // 15 January 2024, 09:00
    auto picker = configure(VeskDate::dateWithYear(2021, 1, 1), now, now);
    const auto& days = picker->dateArray();
    // 2021, 2022 and 2023 have 365 days each, which with the 15 days of January 2024 makes 1110
    // rows. The row texts carry no year, so the same text can appear more than once and rows are
    // told apart by index.
    ASSERT_EQ(days.size(), 3 * 365u + 15u);
    EXPECT_EQ(days.front().showText, "Jan 1");
    EXPECT_EQ(days.back().showText, "Jan 15");
    EXPECT_EQ(picker->dateIndexSelected(), static_cast<int64_t>(days.size()) - 1);
    EXPECT_EQ(texts(picker->hourArray()), range(0, 9)) << "today stops at the current hour";
    EXPECT_EQ(texts(picker->minuteArray()), range(0, 0));
}

TEST_F(VeskDateTimePicker, TheBeginBoundsOnlyItsOwnHourAndMinute) {
    const auto begin = wallTime(2024, 1, 13, 10, 30, 15), end = wallTime(2024, 1, 15, 8, 0, 0);
    auto picker = configure(begin, end, begin);
    EXPECT_EQ(texts(picker->dateArray()), (std::vector<std::string>{"Jan 13", "Jan 14", "Jan 15"}));
    EXPECT_EQ(texts(picker->hourArray()), range(10, 23));
    EXPECT_EQ(texts(picker->minuteArray()), range(30, 59));
    EXPECT_EQ(texts(picker->secondArray()), range(15, 59));
    ASSERT_FALSE(reports_.empty());
    EXPECT_DOUBLE_EQ(reports_.back(), begin.secondsSince1970);

    // Rows are positions, not values: the minutes start at 30, so row 1 is 31. The second wheel
    // stood on row 0, which was 15; in the full list row 0 is 00, hence the report of 10:31:00.
    picker->selectRowInComponent(1, picker->minuteLocationIndex());
    EXPECT_EQ(texts(picker->secondArray()), range(0, 59)) << "10:31 is inside the range";
    EXPECT_DOUBLE_EQ(reports_.back(), wallTime(2024, 1, 13, 10, 31, 0).secondsSince1970)
        << "the seconds keep their row position in the longer list";
    // Back to 10:30, where the seconds start at 15 again.
    picker->selectRowInComponent(0, picker->minuteLocationIndex());

    // Every wheel on its first row; the next day keeps the positions: 00:00:00.
    picker->selectRowInComponent(0, picker->secondLocationIndex());
    // Row 1 is 14 January, a day neither bound touches, so all three finer wheels hold their full
    // lists and row 0 of each means zero.
    picker->selectRowInComponent(1, picker->dateLocationIndex());
    EXPECT_EQ(texts(picker->hourArray()), range(0, 23));
    EXPECT_EQ(texts(picker->minuteArray()), range(0, 59));
    EXPECT_DOUBLE_EQ(reports_.back(), wallTime(2024, 1, 14).secondsSince1970);

    // The end's day: the hours stop at 08 and a later hour position is clamped to the last row.
    picker->selectRowInComponent(13, picker->hourLocationIndex());
    picker->selectRowInComponent(2, picker->dateLocationIndex());
    EXPECT_EQ(texts(picker->hourArray()), range(0, 8));
    EXPECT_EQ(picker->hourIndexSelected(), 8);
    EXPECT_EQ(texts(picker->minuteArray()), range(0, 0));
    EXPECT_DOUBLE_EQ(reports_.back(), wallTime(2024, 1, 15, 8, 0, 0).secondsSince1970) << "never past the end";
}

// The gate opens once the wheels have shown the configured moment. 12:00 lies past the end at
// 11:00, so it stays shut and even a selection made by hand goes unreported.
TEST_F(VeskDateTimePicker, NothingIsReportedUntilTheConfiguredMomentWasShown) {
    const auto begin = wallTime(2024, 1, 15, 10), end = wallTime(2024, 1, 15, 11);
    auto picker = configure(begin, end, wallTime(2024, 1, 15, 12));
    EXPECT_FALSE(picker->isDataLoaded()) << "a moment outside the range is never reached";
    picker->selectRowInComponent(0, picker->hourLocationIndex());
    EXPECT_TRUE(reports_.empty());

    // The same picker is configured again, now with a moment inside the range, which shows that a
    // gate left shut does not stay shut for good.
    picker->configWithBegin(begin.secondsSince1970, end.secondsSince1970, wallTime(2024, 1, 15, 10, 20).secondsSince1970);
    EXPECT_FALSE(picker->isDataLoaded()) << "a new configuration closes the gate";
    advance(0.5);
    EXPECT_TRUE(picker->isDataLoaded());
    ASSERT_FALSE(reports_.empty());
    // The wheels are set one after another, so passing combinations such as 10:00:00 could leak
    // out; each report has to be 10:20:00 already.
    for (double t : reports_) EXPECT_DOUBLE_EQ(t, wallTime(2024, 1, 15, 10, 20).secondsSince1970) << "only the moment";
}

// The columns run hour, minute, second, day from the left. The wheel view itself is forced left to
// right, since mirroring it as well would turn this order round again.
TEST_F(VeskDateTimePicker, RightToLeftPutsTheDayWheelLast) {
    setAppLanguage("ar");
    const auto begin = wallTime(2024, 1, 15, 10), end = wallTime(2024, 1, 15, 11);
    auto picker = configure(begin, end, begin);
    EXPECT_EQ(picker->hourLocationIndex(), 0);
    EXPECT_EQ(picker->minuteLocationIndex(), 1);
    EXPECT_EQ(picker->secondLocationIndex(), 2);
    EXPECT_EQ(picker->dateLocationIndex(), 3);
    EXPECT_EQ(picker->pickerView()->semanticContentAttribute(), platform::SemanticContentAttribute::ForceLeftToRight);
    EXPECT_EQ(picker->titleForRow(*picker->pickerView(), 0, 3), "Jan 15") << "English day texts";
    EXPECT_TRUE(picker->isDataLoaded());
}

// In Berlin the clocks jump from 02:00 to 03:00 on this day, so the day has 23 hours. The last
// argument of wallTime is the offset in seconds: 3600 before the jump, 7200 after it.
TEST_F(VeskDateTimePicker, ADayTheClocksGoForwardHasNoRowForTheSkippedHour) {
    environment_.setZone("Europe/Berlin");
    const auto begin = wallTime(2024, 3, 31, 0, 0, 0, 3600), end = wallTime(2024, 3, 31, 23, 59, 59, 7200);
    auto picker = configure(begin, end, wallTime(2024, 3, 31, 3, 15, 0, 7200));
    auto hours = range(0, 23);
    // Taking out 02 moves 03 from index 3 to index 2. A picker that used the hour itself as the
    // row would select 04 here.
    hours.erase(hours.begin() + 2);
    EXPECT_EQ(texts(picker->hourArray()), hours);
    EXPECT_EQ(picker->hourIndexSelected(), 2) << "03 is the third row";
    EXPECT_TRUE(picker->isDataLoaded());
    keepPNG("date-time-wheels-clocks-forward");
}

}  // namespace
