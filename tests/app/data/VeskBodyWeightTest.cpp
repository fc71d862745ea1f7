/*
 * Checks how body weight and height are converted, stored and read back through VeskDataManager.
 * The conversion tests depend on their input alone; the storage tests share a fixture that sets
 * the zone to Berlin and installs a clock moved by hand. A weight takes two separate paths:
 * saveWeight writes a dated row, found again by day, by year or as the latest, while setUserWeight
 * writes to the user row that getUserWeight reads. The thirty-day difference joins both paths.
 * Local midnight decides which day an entry belongs to, so moments are mostly given with their
 * offset from GMT.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Daily/KMHealthMananger.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskUserDataModel.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/HealthStore.h"
#include "tests/app/data/VeskDataFixture.h"
#include "tests/support/DateEnvironment.h"

namespace {

using DM = VeskDataManager;
using platform::Date;
using testsupport::wallTime;

// Berlin's winter offset in seconds; the summer dates pass 7200 instead. The wrong one would shift
// a moment by an hour and could carry it over local midnight.
constexpr int64_t kCET = 3600;

// The cast drops any fraction of a millisecond.
int64_t ms(Date d) { return static_cast<int64_t>(d.secondsSince1970 * 1000); }

// ---- Conversions

struct PoundsCase {
    double pounds;
    int64_t kilograms;
};
class VeskPoundsToKilogramsTest : public ::testing::TestWithParam<PoundsCase> {};
// 5.511556554625 lb is 2.5 kg and must give 3, its negative -3. A plain cast would give 2 and -2,
// and floor(x + 0.5) would give 3 but -2, so the pair pins the rounding down.
TEST_P(VeskPoundsToKilogramsTest, WholeKilogramsHalvesAwayFromZero) {
    EXPECT_EQ(DM::transferBSToSIWithWeight(GetParam().pounds), GetParam().kilograms);
}
INSTANTIATE_TEST_SUITE_P(Table, VeskPoundsToKilogramsTest,
                         ::testing::Values(PoundsCase{5.511556554625, 3}, PoundsCase{-5.511556554625, -3},
                                           PoundsCase{150, 68}, PoundsCase{165, 75}, PoundsCase{143, 65},
                                           PoundsCase{3.2, 1}, PoundsCase{0, 0}));

struct KilogramsCase {
    double kilograms;
    int64_t pounds;
};
class VeskKilogramsToPoundsTest : public ::testing::TestWithParam<KilogramsCase> {};
// The two close cases sit on either side of a half: 1.134 kg is about 2.50004 lb and gives 3,
// 1.1339 kg is about 2.4998 lb and gives 2.
TEST_P(VeskKilogramsToPoundsTest, WholePoundsHalvesAwayFromZero) {
    EXPECT_EQ(DM::transferSIToBSWithWeight(GetParam().kilograms), GetParam().pounds);
}
INSTANTIATE_TEST_SUITE_P(Table, VeskKilogramsToPoundsTest,
                         ::testing::Values(KilogramsCase{68, 150}, KilogramsCase{0.5, 1}, KilogramsCase{-0.5, -1},
                                           KilogramsCase{1.134, 3}, KilogramsCase{1.1339, 2}, KilogramsCase{75, 165}));

TEST(VeskUnitsTest, BodyMassIndexAndUnitTexts) {
    // Weight in kilograms over height in metres squared: 81 / (1.8 * 1.8) = 81 / 3.24 = 25.
    EXPECT_DOUBLE_EQ(DM::bmiWithWeight(81, 1.8), 25.0);
    EXPECT_EQ(DM::getWeightUnitStrWith(1), "kg");
    EXPECT_EQ(DM::getWeightUnitStrWith(0), "lbs");
    // A code that is neither 0 nor 1 yields an empty text, not a default unit.
    EXPECT_EQ(DM::getWeightUnitStrWith(2), "");
}

class VeskBodyWeightTest : public VeskDataFixture {
protected:
    // German is the app language and its table words the same keys differently, so a height text
    // that followed the app language would read "Fuß" and "Zoll" and fail. The clock is set before
    // it is installed, so nothing reads an unset time from it.
    void SetUp() override {
        writeEmptyProfile();
        writeStrings("en", {{"unit_feet", "ft"}, {"in", "in"}, {"cm", "cm"}});
        writeStrings("de", {{"unit_feet", "Fuß"}, {"in", "Zoll"}, {"cm", "Zentimeter"}});
        setAppLanguage("de");
        setNow(wallTime(2024, 6, 15, 10, 0, 0, 7200));
        platform::Clock::install(clock_);
        platform::HealthStore::resetForTesting();
    }
    // The installed clock, the inline switch and the health store outlive the test object, so they
    // are put back here. This also runs when a test stops at a failed ASSERT.
    void TearDown() override {
        platform::Clock::install(nullptr);
        platform::DispatchQueue::setInlineForTesting(false);
        platform::HealthStore::resetForTesting();
    }
    void setNow(Date d) { clock_->setWallMs(ms(d)); }

    // Members are built in this order and before SetUp, so the zone is already in force when the
    // first date is worked out.
    testsupport::ScopedDateEnvironment environment_{"Europe/Berlin"};
    std::shared_ptr<platform::ManualClock> clock_ = std::make_shared<platform::ManualClock>();
};

TEST_F(VeskBodyWeightTest, FeetAndInchesInEnglishAndBackToCentimetres) {
    // 175 / 2.54 is about 68.9 inches, rounded to 69, which is 5 * 12 + 9.
    EXPECT_EQ(DM::getHeightForFtUnit(175), "5 ft 9 in");
    EXPECT_EQ(DM::getHeightForFtUnit(182.88), "6 ft 0 in");
    EXPECT_EQ(DM::getHeightForFtUnit(165), "5 ft 5 in");
    EXPECT_EQ(DM::getHeightForFtUnit(152.4), "5 ft 0 in");
    // The digits after the point are inches in hundredths, not a fraction of a foot: 5.09 is 5 ft
    // 9 in, 69 * 2.54 = 175.26. 5.1 equals 5.10 and so means ten inches, 70 * 2.54 = 177.8; one
    // inch has to be written 5.01.
    EXPECT_DOUBLE_EQ(DM::getHeightForCMUnit(5.09), 175.26);
    EXPECT_DOUBLE_EQ(DM::getHeightForCMUnit(5.1), 177.8);
    EXPECT_DOUBLE_EQ(DM::getHeightForCMUnit(6.0), 182.88);
    // Every height from 4 ft to 7 ft 11 in comes back as itself.
    for (int feet = 4; feet <= 7; ++feet) {
        for (int inches = 0; inches < 12; ++inches) {
            // Builds the same form, 5 ft 11 in becoming 5.11. A double holds few of these values
            // exactly, so a conversion that cut the inches off instead of rounding them could lose
            // one.
            const double cm = DM::getHeightForCMUnit(feet + inches / 100.0);
            EXPECT_EQ(DM::getHeightForFtUnit(cm), std::to_string(feet) + " ft " + std::to_string(inches) + " in")
                << feet << "." << inches;
        }
    }
    // Code 3 selects feet and 0 centimetres; the weight unit is a separate setting and still reads
    // kg afterwards.
    DM::setUserHeightUnit(3);
    EXPECT_EQ(DM::currentHeightUnitStr(), "ft");
    DM::setUserHeightUnit(0);
    EXPECT_EQ(DM::currentHeightUnitStr(), "cm");
    EXPECT_EQ(DM::currentWeightUnitStr(), "kg");
}

TEST_F(VeskBodyWeightTest, OneRowPerLocalDay) {
    DM::saveWeight("165.000000", wallTime(2024, 6, 14, 8, 0, 0, 7200));
    auto first = DM::searchWeightDate(wallTime(2024, 6, 14, 23, 59, 0, 7200));
    ASSERT_TRUE(first);
    EXPECT_NE(first->ID, 0);
    // The row keeps local midnight in whole seconds, not the 08:00 it was saved with; that makes
    // every moment of the day lead to the same row.
    EXPECT_EQ(first->date, static_cast<int64_t>(wallTime(2024, 6, 14, 0, 0, 0, 7200).secondsSince1970));

    clock_->advanceWallMs(60000);
    // Still 14 June, so this replaces the weight in the existing row. The next save falls exactly
    // on midnight and opens a new day, hence two rows after three saves.
    DM::saveWeight("166.500000", wallTime(2024, 6, 14, 21, 0, 0, 7200));
    DM::saveWeight("170.000000", wallTime(2024, 6, 15, 0, 0, 0, 7200));
    EXPECT_EQ(DM::sharedInstance().globalHelper().count<KRWeightModel>(), 2);
    auto second = DM::searchWeightDate(wallTime(2024, 6, 14, 0, 0, 0, 7200));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->ID, first->ID);
    EXPECT_EQ(second->date, first->date);
    EXPECT_EQ(second->weight, "166.500000");
    // updateDate follows the clock and counts milliseconds, unlike date, which counts seconds.
    EXPECT_EQ(second->updateDate, first->updateDate + 60000);
    auto next = DM::getLastWeightModel();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->weight, "170.000000");
    EXPECT_NE(next->ID, first->ID);
    EXPECT_FALSE(DM::searchWeightDate(wallTime(2024, 6, 13, 12)));
}

TEST_F(VeskBodyWeightTest, TheUserRowKeepsOneEntryPerDay) {
    EXPECT_EQ(DM::getUserWeight(), 0);
    DM::setUserWeight(160);
    clock_->advanceWallMs(3600000);
    DM::setUserWeight(161);
    auto user = DM::getUser();
    ASSERT_TRUE(user);
    ASSERT_EQ(user->weightInfos.size(), 1u);
    // Entries in the user row date their day in milliseconds, while a KRWeightModel row uses
    // seconds; the two cannot be compared without converting.
    EXPECT_EQ(user->weightInfos[0].date, ms(wallTime(2024, 6, 15, 0, 0, 0, 7200)));
    EXPECT_EQ(user->weightInfos[0].modifyTime, clock_->wallNowMs());
    EXPECT_EQ(DM::getUserWeight(), 161);

    // 00:30 at +2 hours is still 22:30 on 15 June in GMT. Days cut in GMT would overwrite the 161
    // and leave one entry.
    setNow(wallTime(2024, 6, 16, 0, 30, 0, 7200));
    DM::setUserWeight(159);
    EXPECT_EQ(DM::getUser()->weightInfos.size(), 2u);
    EXPECT_EQ(DM::getUserWeight(), 159);
}

TEST_F(VeskBodyWeightTest, TheYearlyMapTakesEveryEntryDatedInTheLocalYear) {
    // Saved on 31 December after midnight GMT.
    setNow(wallTime(2023, 12, 31, 20, 0, 0, kCET));
    DM::saveWeight("150", wallTime(2023, 12, 31, 20, 0, 0, kCET));
    // Back-dated a year later, and on the first local hour of the year.
    setNow(wallTime(2024, 12, 20, 9, 0, 0, kCET));
    DM::saveWeight("152", wallTime(2023, 3, 5, 9, 0, 0, kCET));
    // 23:30 GMT on 31 December 2022; a year taken from GMT would lose this entry.
    DM::saveWeight("149", wallTime(2023, 1, 1, 0, 30, 0, kCET));
    // Next year's first day, and a row without a weight.
    DM::saveWeight("151", wallTime(2024, 1, 1, 0, 0, 0, kCET));
    DM::saveWeight("", wallTime(2023, 7, 1, 9, 0, 0, 7200));

    // Keys are the local day as year, month and day. The row with an empty weight is left out, and
    // the one saved for midnight of 1 January 2024 belongs to the next year although it is 23:00
    // GMT on 31 December.
    EXPECT_EQ(DM::getWeightDataWithYear("2023"),
              (std::map<std::string, std::string>{{"20230101", "149"}, {"20230305", "152"}, {"20231231", "150"}}));
    EXPECT_EQ(DM::getWeightDataWithYear("2024"), (std::map<std::string, std::string>{{"20240101", "151"}}));
    EXPECT_TRUE(DM::getWeightDataWithYear("20x3").empty());
    // The latest entry of this year.
    EXPECT_EQ(DM::getCurrentWeightModel()->weight, "151");
}

TEST_F(VeskBodyWeightTest, TheThirtyDayDifferenceInKilograms) {
    testsupport::ScopedDateEnvironment gmt("GMT");
    setNow(wallTime(2024, 6, 15, 10));
    // Without an old enough row the answer is -100000, which leaves 0 free to mean an unchanged
    // weight. Callers have to check for it before showing a number.
    EXPECT_EQ(DM::getLast30DayWeightForDaily(), -100000);
    // Exactly 30 days before today's midnight does not count; one day more does.
    DM::saveWeight("220.462262185", wallTime(2024, 5, 16, 8));
    EXPECT_EQ(DM::getLast30DayWeightForDaily(), -100000);
    // 80 kg in pounds. The saved rows do not set the user's current weight, which is still 0, so
    // the result is 0 - 80.
    DM::saveWeight("176.36981", wallTime(2024, 5, 15, 8));
    // Without a current weight: minus the old one.
    EXPECT_NEAR(DM::getLast30DayWeightForDaily(), -80, 1e-4);
    // 85 kg in pounds, so the difference is 85 - 80 = 5. Weights go in as pounds and the
    // difference comes out in kilograms.
    DM::setUserWeight(187.392923);
    EXPECT_NEAR(DM::getLast30DayWeightForDaily(), 5, 1e-4);
}

TEST_F(VeskBodyWeightTest, SavedWeightsReachTheHealthStoreOnlyWithTheSwitchOn) {
    platform::DispatchQueue::setInlineForTesting(true);
    int authorizeNotices = 0;
    // The observer's lambda refers to the local counter, so it has to be removed before this
    // function returns.
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        KMHealthMananger::kHealthAuthorizeNotification, nullptr, nullptr,
        [&](const platform::Notification&) { ++authorizeNotices; });
    auto& defaults = platform::UserDefaults::standardUserDefaults();

    // Absent reads as off for the save.
    DM::saveWeight("154.3235835", wallTime(2024, 6, 15, 7, 0, 0, 7200));
    // Drained before checking that nothing was written; otherwise a save still waiting in the
    // queue would go unnoticed.
    platform::RunLoop::main().drainMainQueue();
    EXPECT_TRUE(platform::HealthStore::savedSamples().empty());
    EXPECT_FALSE(defaults.hasKey(KMHealthMananger::kShowHealthAuthorize));

    defaults.setBool(KMHealthMananger::kHealthOn, true);
    DM::saveWeight("154.3235835", wallTime(2024, 6, 15, 7, 0, 0, 7200));
    DM::saveWeight("155.4259", wallTime(2024, 6, 1, 7, 0, 0, 7200));
    platform::RunLoop::main().drainMainQueue();
    auto samples = platform::HealthStore::savedSamples();
    ASSERT_EQ(samples.size(), 2u);
    // Today's weight is dated now, an earlier day's at the given moment.
    EXPECT_NEAR(samples[0].value, 70000, 1e-3);
    // 154.3235835 lb is 70 kg, handed over as 70000 grams.
    EXPECT_EQ(samples[0].unit, platform::HealthUnit::Gram);
    // The clock stands at 10:00 while the save named 07:00; for today the clock's time is used.
    EXPECT_EQ(samples[0].startDate, platform::Clock::now());
    EXPECT_EQ(samples[1].startDate, wallTime(2024, 6, 1, 7, 0, 0, 7200));
    EXPECT_EQ(samples[1].endDate, samples[1].startDate);
    EXPECT_EQ(authorizeNotices, 2);
    EXPECT_TRUE(defaults.boolForKey(KMHealthMananger::kShowHealthAuthorize));

    // A refused permission still notifies and writes nothing; the stored row is kept all the same.
    platform::HealthStore::resetForTesting();
    // The reset just before clears the two earlier samples but neither the counter nor the switch,
    // so the empty list speaks for this save alone and the count goes from 2 to 3.
    platform::HealthStore::setAuthorizationAnswer(false);
    DM::saveWeight("160", wallTime(2024, 6, 2, 7, 0, 0, 7200));
    platform::RunLoop::main().drainMainQueue();
    EXPECT_TRUE(platform::HealthStore::savedSamples().empty());
    EXPECT_EQ(authorizeNotices, 3);
    EXPECT_EQ(DM::searchWeightDate(wallTime(2024, 6, 2, 12, 0, 0, 7200))->weight, "160");
    platform::NotificationCenter::defaultCenter().removeObserver(token);
}

// Each field is converted to its own type: the text "7" becomes a number and the number 70.5 a
// text. An array where a number belongs gives 0, and the unknown key "x" is ignored.
TEST(VeskWeightRowTest, DeserializeTakesTextsAndNumbers) {
    auto row = KRWeightModel::deserialize(
        platform::Dict{{"id", "7"}, {"date", int64_t{1718402400}}, {"weight", 70.5}, {"uid", platform::Array{}}, {"x", 1}});
    EXPECT_EQ(row.ID, 7);
    EXPECT_EQ(row.date, 1718402400);
    EXPECT_EQ(row.weight, "70.5");
    EXPECT_EQ(row.uid, 0);
}

}  // namespace
