/*
 * Checks the value sheets as a user meets them: where the sheet and its controls stand, what a
 * movement, Save or Cancel sends to the delegate, and how the date sheet keeps its day valid. A
 * test builds a sheet, sets its delegate, calls present() and then drives it by move(), a tap or a
 * direct call of an action; custom sheets get their rows after present(). The recorder's log keeps
 * the reports in the order they arrive, so one comparison checks content, order and the absence of
 * further reports. A dismissal needs advance(0.3) and settle() before it is over.
 */
#include <gtest/gtest.h>

#include "app/Setting/Picker/YRBasePickerVC.h"
#include "app/Setting/Picker/YRDatePickerVC.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Format.h"
#include "tests/app/Setting/Picker/YRPickerFixture.h"

namespace {

using Log = std::vector<std::string>;

// Returns a sheet with title and delegate but without rows, not yet presented; the tests call
// present() first and setDataArray() after it.
std::shared_ptr<YRCustomPickerVC> customSheet(const std::shared_ptr<YRPickerRecorder>& recorder) {
    auto sheet = std::make_shared<YRCustomPickerVC>();
    sheet->setPickerTitle("Units");
    sheet->pickerSelectionKey = "edit_profile_units";
    sheet->delegate = recorder;
    return sheet;
}

// ---- Geometry

struct GeometryCase {
    // Handed to useProfile() to choose the screen the sheet is laid out on.
    const char* profile;
    // False empties the title: the sheet then loses 44 of its height (414 to 370 on phone-414x896)
    // and the wheel moves up by 24 (64 to 40).
    bool titled;
    double height;    // of the sheet
    double wheelTop;  // below the sheet's top
};

class YRPickerGeometry : public YRPickerFixture, public ::testing::WithParamInterface<GeometryCase> {
protected:
    // The profile is chosen in the constructor because GoogleTest runs it before SetUp(), where
    // the base fixture puts its presenter in the window.
    YRPickerGeometry() { useProfile(GetParam().profile); }
};

TEST_P(YRPickerGeometry, TheSheetStandsOnTheBottomEdgeAtItsHeight) {
    auto recorder = std::make_shared<YRPickerRecorder>();
    auto sheet = customSheet(recorder);
    // The empty title has to replace "Units" before present(), so that the sheet is laid out
    // without a title from the start.
    if (!GetParam().titled) sheet->setPickerTitle("");
    present(sheet);
    sheet->setDataArray({{"Metric", "Imperial"}});
    // The rows came after present() had settled, so layout runs once more before the frames are
    // read.
    settle();
    auto frame = sheet->selectView()->frame();
    auto screen = root()->bounds();
    EXPECT_DOUBLE_EQ(frame.height(), GetParam().height);
    EXPECT_DOUBLE_EQ(frame.maxY(), screen.height());
    EXPECT_DOUBLE_EQ(sheet->pickView()->frame().minY() - frame.minY(), GetParam().wheelTop);
    // The buttons are capsules side by side, 50 high, above the home indicator when there is one.
    auto cancel = sheet->cancelBtn()->frame(), save = sheet->ensureBtn()->frame();
    EXPECT_DOUBLE_EQ(cancel.height(), 50);
    // On a screen 375 wide this is (375 - 56) / 2 = 159.5 for the cancel button.
    EXPECT_DOUBLE_EQ(cancel.width(), (screen.width() - 56) / 2);
    EXPECT_DOUBLE_EQ(save.maxX(), screen.width() - 20);
    // wheelTop stands on both sides, so this fixes the wheel's height at the cancel button's top
    // less 75. With a wheelTop of 64 the wheel ends 11 above the buttons, with 40 it ends 35 above
    // them.
    EXPECT_DOUBLE_EQ(sheet->pickView()->frame().maxY() - frame.minY(), cancel.minY() - 75 + GetParam().wheelTop);
}

// phone-375x667 and phone-320x568 give sheets 34 less high than phone-375: 364 becomes 330 with a
// title, 320 becomes 286 without one.
INSTANTIATE_TEST_SUITE_P(Screens, YRPickerGeometry,
                         ::testing::Values(GeometryCase{"phone-375", true, 364, 64},
                                           GeometryCase{"phone-375", false, 320, 40},
                                           GeometryCase{"phone-375x667", true, 330, 64},
                                           GeometryCase{"phone-320x568", false, 286, 40},
                                           GeometryCase{"phone-414x896", true, 414, 64},
                                           GeometryCase{"phone-414x896", false, 370, 40}));

// ---- Reports

class YRPickerReports : public YRPickerFixture {};

// Each movement sends one live report, and Save sends three more in a fixed order: the index, the
// final string, then the value. setCurrentIndex(0) adds nothing to the log, as it is no movement.
TEST_F(YRPickerReports, MovementsThenSaveGiveLiveReportsThenTheFinalOneWhileTheSheetSlidesOut) {
    auto recorder = std::make_shared<YRPickerRecorder>();
    auto sheet = customSheet(recorder);
    present(sheet);
    sheet->setDataArray({{"Metric", "Imperial", "Both"}});
    sheet->setCurrentIndex(0);
    move(*sheet, 2, 0);
    move(*sheet, 1, 0);
    EXPECT_EQ(recorder->log, (Log{"live Both 2 0", "live Imperial 1 0"}));
    ASSERT_TRUE(driver().tap(sheet->ensureBtn()));
    EXPECT_EQ(recorder->log, (Log{"live Both 2 0", "live Imperial 1 0", "index 1", "final Imperial 1 0", "value Imperial"}));
    // The reports are out before the dismissal ends: the clock has not moved since the tap, so the
    // presenter still holds the sheet.
    EXPECT_TRUE(presenter->presentedViewController());  // still sliding out
    advance(0.3);
    settle();
    EXPECT_FALSE(presenter->presentedViewController());
}

// Without a movement Save skips the final string and the value: the custom sheet sends its index
// and the gender sheet its gender. The recorder is both delegates of the gender sheet, so a report
// through the base delegate would show up in the log as well.
TEST_F(YRPickerReports, UntouchedCustomAndGenderSheetsSendOnlyTheirOwnReport) {
    auto recorder = std::make_shared<YRPickerRecorder>();
    auto custom = customSheet(recorder);
    present(custom);
    custom->setDataArray({{"Monday", "Sunday", "Saturday"}});
    custom->setCurrentIndex(2);
    custom->ensureAction();
    advance(0.3);
    settle();
    EXPECT_EQ(recorder->log, (Log{"index 2"}));

    recorder->log.clear();
    auto gender = std::make_shared<YRGenderPickerVC>();
    gender->genderDelegate = recorder;
    gender->delegate = recorder;
    present(gender);
    EXPECT_EQ(shownRows(*gender), (Log{localizedText("male")}));  // gender not known yet
    gender->ensureAction();
    EXPECT_EQ(recorder->log, (Log{"gender " + localizedText("male")}));
}

// The bool returned from the live report decides whether the date report follows. With false the
// log ends at "live 1990-03-01 2 0"; with true "date 1990 3 01" comes after it, its month without
// the zero and its day with it.
TEST_F(YRPickerReports, ADelegateThatTakesNoLiveReportGetsNoDateReportAfterMovements) {
    for (bool takes : {false, true}) {
        auto recorder = std::make_shared<YRPickerRecorder>();
        recorder->takesLiveReport = takes;
        auto sheet = std::make_shared<YRDatePickerVC>();
        sheet->delegate = recorder;
        sheet->m_delegate = recorder;
        present(sheet);
        move(*sheet, 2, 0);  // March
        Log expected{"live 1990-03-01 2 0"};
        if (takes) expected.push_back("date 1990 3 01");
        EXPECT_EQ(recorder->log, expected) << takes;
        sheet->cancleAction();
        advance(0.3);
        settle();
    }
}

// Both ways out give the same result: one "cancel", no index or value, and a sheet that slides
// away.
TEST_F(YRPickerReports, CancelAndATapOutsideTheControlsSendOnlyTheCancelEvent) {
    for (bool byTap : {false, true}) {
        auto recorder = std::make_shared<YRPickerRecorder>();
        auto sheet = customSheet(recorder);
        present(sheet);
        sheet->setDataArray({{"Metric", "Imperial"}});
        move(*sheet, 1, 0);
        // The movement has already sent its live report; clearing the log leaves what the way out
        // sends.
        recorder->log.clear();
        // A point well above the sheet, which stands on the bottom edge.
        if (byTap) ASSERT_TRUE(driver().tap(platform::Point(100, 100)));  // the dimmed area
        else ASSERT_TRUE(driver().tap(sheet->cancelBtn()));
        EXPECT_EQ(recorder->log, (Log{"cancel"})) << byTap;
        advance(0.3);
        settle();
        EXPECT_FALSE(presenter->presentedViewController()) << byTap;
    }
}

// ---- Date and gender

struct DaysCase {
    int64_t year, month, days;
};

class YRDatePickerDays : public YRPickerFixture, public ::testing::WithParamInterface<DaysCase> {};

// daysfromYear() returns the number of days and also refills dayArray, so both are checked. A
// month it doesn't know gives 0 and leaves the array as it was.
TEST_P(YRDatePickerDays, MonthsHaveTheirDaysByTheLeapYearRule) {
    auto sheet = std::make_shared<YRDatePickerVC>();
    present(sheet);
    // A copy, since the call below may refill the sheet's own array.
    auto before = sheet->dayArray;
    EXPECT_EQ(sheet->daysfromYear(GetParam().year, GetParam().month), GetParam().days);
    if (GetParam().days == 0) {
        EXPECT_EQ(sheet->dayArray, before);
    } else {
        EXPECT_EQ(static_cast<int64_t>(sheet->dayArray.size()), GetParam().days);
        EXPECT_EQ(sheet->dayArray.back(), std::to_string(GetParam().days));
    }
}

// 2000 divides by 400 and is a leap year, 1900 divides by 100 but not by 400 and is none; 2024 and
// 2023 are the plain cases. Month 13 stands for a month out of range.
INSTANTIATE_TEST_SUITE_P(Months, YRDatePickerDays,
                         ::testing::Values(DaysCase{2000, 2, 29}, DaysCase{2024, 2, 29}, DaysCase{1900, 2, 28},
                                           DaysCase{2023, 2, 28}, DaysCase{2023, 4, 30}, DaysCase{2023, 12, 31},
                                           DaysCase{2023, 13, 0}));

// The columns are month, day and year, counted from 0, and a row is one less than its month or
// day. The day is cut to the length of a shorter month and stays cut: 31 March becomes 28
// February, and going back to March gives the 28th, not the 31st.
TEST_F(YRPickerReports, TheDaySheetStartsAt1990AndHoldsTheDayWithinTheMonth) {
    auto recorder = std::make_shared<YRPickerRecorder>();
    auto sheet = std::make_shared<YRDatePickerVC>();
    sheet->delegate = recorder;
    sheet->m_delegate = recorder;
    present(sheet);
    EXPECT_EQ(shownRows(*sheet), (Log{localizedText("month_simple_1"), "01", "1990"}));
    EXPECT_EQ(sheet->yearArray.front(), "1900");
    EXPECT_EQ(sheet->yearArray.back(), "2024");  // the clock's year
    EXPECT_EQ(sheet->currentString, "1990-01-01");

    move(*sheet, 2, 0);   // March
    move(*sheet, 30, 1);  // the 31st
    move(*sheet, 1, 0);   // February of 1990 ends on the 28th
    EXPECT_EQ(sheet->currentString, "1990-02-28");
    EXPECT_EQ(recorder->log.back(), "date 1990 2 28");
    move(*sheet, 2, 0);
    EXPECT_EQ(sheet->currentString, "1990-03-28");
    EXPECT_EQ(recorder->log.back(), "date 1990 3 28");  // the month without its zero
}

// The day goes back to 1 January 1990, not to today or to the day chosen before, and the wheel
// follows, with 31 day rows again.
TEST_F(YRPickerReports, ADayAfterTodaySnapsBackToTheStartingDateWithoutAReport) {
    // The clock stands at 15 January 2024.
    auto recorder = std::make_shared<YRPickerRecorder>();
    auto sheet = std::make_shared<YRDatePickerVC>();
    sheet->delegate = recorder;
    sheet->m_delegate = recorder;
    present(sheet);
    // The last row is the clock's year, 2024; 1 January 2024 is not after the 15th, so this
    // movement stands.
    move(*sheet, static_cast<int64_t>(sheet->yearArray.size()) - 1, 2);  // January 2024
    // Drops the reports of the move to 2024, so that an empty log below speaks for the 20th alone.
    recorder->log.clear();
    move(*sheet, 19, 1);  // the 20th
    EXPECT_TRUE(recorder->log.empty());
    EXPECT_EQ(sheet->currentString, "1990-01-01");
    EXPECT_EQ(shownRows(*sheet), (Log{localizedText("month_simple_1"), "01", "1990"}));
    EXPECT_EQ(sheet->pickView()->numberOfRowsInComponent(1), 31);
}

// ---- Pictures

TEST_F(YRPickerReports, PicturesOfTheDayGenderAndCustomSheets) {
    // The language is set before the sheets are built and their titles looked up. Each sheet is
    // cancelled and given time to slide out before the same presenter shows the next one.
    for (const char* language : {"en", "ar"}) {
        setAppLanguage(language);
        auto date = std::make_shared<YRDatePickerVC>();
        date->setPickerTitle(localizedText("date"));
        present(date);
        keepPNG(std::string("picker_date_") + language);
        date->cancleAction();
        advance(0.3);
        settle();
        auto gender = std::make_shared<YRGenderPickerVC>();
        gender->setPickerTitle(localizedText("gender"));
        present(gender);
        keepPNG(std::string("picker_gender_") + language);
        gender->cancleAction();
        advance(0.3);
        settle();
        auto custom = std::make_shared<YRCustomPickerVC>();
        custom->setPickerTitle(localizedText("edit_profile_units"));
        present(custom);
        custom->setDataArray({{"kg / cm", "lbs / ft"}});
        custom->setCurrentIndex(1);
        // Rows and index were set after present() had settled, so they need a layout before the
        // picture is taken.
        settle();
        keepPNG(std::string("picker_custom_") + language);
        custom->cancleAction();
        advance(0.3);
        settle();
    }
}

}  // namespace
