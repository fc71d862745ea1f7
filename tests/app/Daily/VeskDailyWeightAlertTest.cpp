// The daily weight entry: what the card opens with, the two halves and their sheets, a unit change, a past
// or future day, the one-time health question and the health store's record, and closing.
#include <gtest/gtest.h>

#include "app/Daily/KMHealthMananger.h"
#include "app/Daily/VeskChartAlertManager.h"
#include "app/Daily/Views/KMChartAlertView.h"
#include "app/Daily/YRWeightDatePickerVC.h"
#include "app/Setting/Picker/YRWeightPickerVC.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskDate.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/HealthStore.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/app/Daily/VeskReportFixture.h"

namespace {

using DM = VeskDataManager;
using platform::HealthStore;

platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

// The app's screen under the entry, with the health store answering at once.
class VeskDailyWeightAlert : public VeskReportFixture {
protected:
    // The base fixture comes first because the window is taken from it. The health store is
    // emptied before the screen exists, and global-queue work runs inline, so draining and
    // advancing the clock is enough to reach a steady state.
    void SetUp() override {
        VeskReportFixture::SetUp();
        HealthStore::resetForTesting();
        platform::DispatchQueue::setInlineForTesting(true);
        screen = std::make_shared<platform::ViewController>();
        screen->view()->setBackgroundColor(platform::Color::whiteColor());
        platform::setRootViewController(window(), screen);
        settle();
    }
    void TearDown() override {
        // The manager lives for the process: an entry left open would be another test's key window.
        if (manager().isOpen()) manager().cancleAction();
        // Lets the closing run to its end while the app's screen is still the window's root, and
        // only then is the screen taken away.
        settle();
        platform::setRootViewController(window(), nullptr);
        screen.reset();
        HealthStore::resetForTesting();
        VeskReportFixture::TearDown();
    }
    static VeskChartAlertManager& manager() { return VeskChartAlertManager::shareInstance(); }
    // Runs queued work, lays out and then moves the manual clock, in that order, so that
    // animations start from finished frames. Half a second covers a sheet's slide, and 0 runs the
    // work without advancing.
    void settle(double seconds = 0.5) {
        drain();
        window()->layoutIfNeeded();
        advance(seconds);
    }
    void open() {
        manager().displayWeightAlertView();
        settle();
    }
    const std::shared_ptr<KMChartAlertView>& card() { return manager().alertView(); }
    // Sheets are presented by the root controller of the entry's own window, not by the app's
    // screen, so this may be called only while the entry is open.
    platform::ViewControllerPtr sheet() { return manager().rootViewController()->presentedViewController(); }
    // A failed tap returns from this helper only, so the test goes on and its later checks fail
    // too. The id is printed to tell which tap came first.
    void tap(const char* id) {
        ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier(id))) << id;
        settle();
    }
    // Turns the wheel without animation and then reports the choice by hand. The wheel must
    // already stand on the row when the picker handles it.
    void move(YRBasePickerVC& picker, int64_t row, int64_t component) {
        auto& wheel = *picker.pickView();
        wheel.selectRow(row, component, false);
        picker.didSelectRow(wheel, row, component);
        settle(0);
    }
    void saveSheet(YRBasePickerVC& picker) {
        ASSERT_TRUE(driver().tap(picker.ensureBtn()));
        settle();
    }
    // The health question appears on the app's screen, since the entry's window is closed by then.
    // Null means that nothing, or something other than an alert, is presented.
    std::shared_ptr<platform::AlertController> question() {
        return std::dynamic_pointer_cast<platform::AlertController>(screen->presentedViewController());
    }
    // Counts from the last reset, so the samples of several saves in one test add up.
    static std::vector<platform::HealthQuantitySample> bodyMasses() {
        std::vector<platform::HealthQuantitySample> found;
        for (const auto& s : HealthStore::savedSamples())
            if (s.type == platform::HealthQuantityType::BodyMass) found.push_back(s);
        return found;
    }

    std::shared_ptr<platform::ViewController> screen;
};

// ---- Opening

struct OpeningCase {
    const char* name;
    int64_t unit;          // the user's weight unit: 1 kg, 0 lbs
    const char* today;     // today's row in pounds, or none
    double profile;        // the profile's weight in pounds, 0 for none
    const char* shown;
};

class VeskDailyWeightAlertOpening : public VeskDailyWeightAlert, public ::testing::WithParamInterface<OpeningCase> {};

// The clock of these tests stands on 13 March 2024 in Berlin. What the case stores must be in
// place before open(), which reads today's row, the profile and the unit to fill the card and its
// first sheet.
TEST_P(VeskDailyWeightAlertOpening, ShowsTodayItsWeightAndTheWeightSheetAtOnce) {
    const auto& c = GetParam();
    DM::setUserWeightUnit(c.unit);
    if (c.today) DM::saveWeight(c.today, berlin(3, 13, 8));
    if (c.profile > 0) DM::setUserWeight(c.profile);
    open();
    EXPECT_EQ(card()->titleLabel()->text(), "Daily weight");
    EXPECT_EQ(card()->leftKeyLabel()->text(), "Date");
    EXPECT_EQ(card()->leftValueLabel()->text(), "Mar 13,2024");
    EXPECT_EQ(card()->rightValueLabel()->text(), c.shown);
    auto weights = std::dynamic_pointer_cast<YRWeightPickerVC>(sheet());
    ASSERT_TRUE(weights);
    EXPECT_EQ(weights->currentTag, VeskChartAlertManager::kWeightTag);
    EXPECT_EQ(weights->weightValue, c.shown);
    EXPECT_FALSE(weights->showBackgroundShadow);
    // The manager's unit is the row on the wheel, 0 for kilograms and 1 for pounds, which is the
    // reverse of the stored setting.
    EXPECT_EQ(manager().currentUnit(), c.unit == 1 ? 0 : 1);
    // The card's own window, in front of the app's and key.
    EXPECT_EQ(manager().alertWindow()->windowLevel(), platform::Window::kLevelStatusBar);
    EXPECT_TRUE(manager().alertWindow()->isKeyWindow());
    // Centred across a width of 375: (375 - 270) / 2 is 52.5.
    EXPECT_EQ(card()->frame(), platform::Rect(52.5, 190, 270, 215));
    EXPECT_NEAR(manager().alertWindow()->backgroundColor()->alpha(), 0.5, 1e-6);
}

// The order of choice is today's row, then the profile, then 65 kilograms. The first case gives
// 165 and 150 pounds and shows 74.8 kg, which is 165 / 2.2046, so the row wins. The last shows the
// same 65 kilograms as 143.3 pounds.
INSTANTIATE_TEST_SUITE_P(
    Weights, VeskDailyWeightAlertOpening,
    ::testing::Values(OpeningCase{"TodaysRow", 1, "165", 150, "74.8 kg"},
                      OpeningCase{"TheProfilesWeight", 1, nullptr, 165, "74.8 kg"},
                      OpeningCase{"NoneInKilograms", 1, nullptr, 0, "65.0 kg"},
                      OpeningCase{"NoneInPounds", 0, nullptr, 0, "143.3 lbs"}),
    [](const auto& info) { return info.param.name; });

// ---- Halves

TEST_F(VeskDailyWeightAlert, TheOtherHalfClosesTheOpenSheetFirstTheSelectedOneKeepsIt) {
    open();
    auto weights = sheet();
    // The pointer must be the same one, so closing the sheet and opening an equal one would fail
    // here.
    tap("weightAlert.weightHalf");
    EXPECT_EQ(sheet(), weights) << "the selected half keeps its sheet";

    // The driver is used directly because tap() would advance half a second, past the moment
    // checked next.
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("weightAlert.dateHalf")));
    advance(0.1);
    EXPECT_EQ(sheet(), weights) << "still sliding out";
    settle();
    auto dates = std::dynamic_pointer_cast<YRWeightDatePickerVC>(sheet());
    ASSERT_TRUE(dates);
    EXPECT_EQ(dates->currentTag, VeskChartAlertManager::kDateTag);
    EXPECT_EQ(manager().presentViewController, dates);
    EXPECT_EQ(dates->currentString, "Mar 13,2024");
    EXPECT_TRUE(buttonSelect(*card()->firstButton()));
    EXPECT_FALSE(buttonSelect(*card()->secondButton()));
}

TEST_F(VeskDailyWeightAlert, AKilogramUserWhoSavesInPoundsStoresPoundsAsTheUnit) {
    DM::saveWeight("165", berlin(3, 13, 8));
    open();
    auto weights = std::dynamic_pointer_cast<YRWeightPickerVC>(sheet());
    ASSERT_TRUE(weights);
    // Component 2 holds the unit and row 1 is pounds. The card's text has to follow the wheel at
    // once, before the sheet is saved.
    move(*weights, 1, 2);  // "lbs"
    EXPECT_EQ(manager().currentUnit(), 1);
    EXPECT_EQ(card()->rightValueLabel()->text(), weights->currentString);
    saveSheet(*weights);
    // Saving the sheet closes it and leaves neither half selected. The weight itself is stored
    // only by the card's own button below.
    EXPECT_FALSE(manager().presentViewController);
    EXPECT_FALSE(buttonSelect(*card()->secondButton()));
    tap("weightAlert.save");
    EXPECT_EQ(DM::getUserWeightUnit(), 0);
    // The row was saved for 8 o'clock and is looked up for 12, so the search goes by day and not
    // by exact time.
    auto row = DM::searchWeightDate(berlin(3, 13, 12));
    ASSERT_TRUE(row);
    // 74.8 kg shown as 164.9 lbs.
    EXPECT_NEAR(platform::numbers::doubleValue(row->weight), 164.9, 0.001) << "the row stays in pounds";
}

// ---- Days

TEST_F(VeskDailyWeightAlert, APastDayBringsItsWeightAFutureDayTakesTheSheetBack) {
    // 176.4 pounds are 80.0 kg and the profile's 165 are 74.8 kg, so the text on the card tells
    // which of the two was used.
    DM::saveWeight("176.4", berlin(3, 1, 8));
    DM::setUserWeight(165);
    open();
    tap("weightAlert.dateHalf");
    auto dates = std::dynamic_pointer_cast<YRWeightDatePickerVC>(sheet());
    ASSERT_TRUE(dates);
    // Component 1 is the day and row 0 the first of the month. Component 0, used further down, is
    // the month.
    move(*dates, 0, 1);  // the 1st
    EXPECT_EQ(card()->leftValueLabel()->text(), "Mar 01,2024");
    saveSheet(*dates);
    EXPECT_EQ(card()->rightValueLabel()->text(), "80.0 kg");
    // The manager keeps the weight in kilograms without rounding it to the decimal shown on the
    // card.
    EXPECT_NEAR(manager().userWeight, 176.4 / 2.20462262185, 1e-9);
    EXPECT_EQ(platform::numbers::roundToInteger(manager().weightDate.secondsSince1970),
              platform::numbers::roundToInteger(berlin(3, 1).secondsSince1970));

    tap("weightAlert.dateHalf");
    dates = std::dynamic_pointer_cast<YRWeightDatePickerVC>(sheet());
    ASSERT_TRUE(dates);
    EXPECT_EQ(dates->currentString, "Mar 01,2024") << "it opens on the chosen day";
    // Row 11 is December, which with the first as the day lies after 13 March 2024. The sheet
    // returns to the last valid day, and month index 2 is March, counted from zero.
    move(*dates, 11, 0);  // December: after today
    EXPECT_EQ(dates->currentString, "Mar 01,2024");
    EXPECT_EQ(dates->monthIndex, 2);
    EXPECT_EQ(dates->currentDay, "01");
}

// ---- Saving and the health store

struct AnswerCase {
    const char* name;
    const char* button;
    bool healthOn;
    // Samples written by one save after this answer. The second save in the test must bring the
    // total to twice as many.
    size_t samples;
};

class VeskDailyWeightAlertQuestion : public VeskDailyWeightAlert, public ::testing::WithParamInterface<AnswerCase> {};

// Follows one save through in order: the card closes and the notification is posted, half a second
// later the question comes, and only its answer sets the switch and decides on the sample. A
// second save then has to pass without a question.
TEST_P(VeskDailyWeightAlertQuestion, IsAskedOnceHalfASecondAfterTheCardClosed) {
    const auto& c = GetParam();
    int posted = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        VeskChartAlertManager::kWorkoutUpdateNotification, [&](const platform::Notification&) { ++posted; });
    open();
    // Not tap(), which would advance the clock by the half second after which the question is due.
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("weightAlert.save")));
    drain();
    EXPECT_FALSE(manager().isOpen());
    EXPECT_EQ(posted, 1);
    // The question is marked as asked when the entry is saved, before it is on the screen and
    // whatever the answer will be.
    EXPECT_TRUE(defaults().boolForKey(VeskChartAlertManager::kHealthAlertKey));
    // 0.4 seconds is too early. The 0.2 after it makes 0.6, past the half second.
    advance(0.4);
    EXPECT_FALSE(question());
    advance(0.2);
    ASSERT_TRUE(question());
    EXPECT_EQ(question()->alertTitle(), "Tip");
    EXPECT_TRUE(bodyMasses().empty()) << "nothing before the answer";
    settle();
    ASSERT_TRUE(driver().tap(platform::ViewQuery::withText(c.button)));
    settle();
    EXPECT_EQ(defaults().boolForKey(KMHealthMananger::kHealthOn), c.healthOn);
    // A missing switch also reads as false, so after Cancel only this line shows that the answer
    // was stored.
    ASSERT_TRUE(defaults().hasKey(KMHealthMananger::kHealthOn));
    ASSERT_EQ(bodyMasses().size(), c.samples);
    if (c.samples) {
        // The sample is in grams: 65,000 are the 65 kilograms the card opens with when no weight
        // is stored.
        EXPECT_NEAR(bodyMasses()[0].value, 65000, 0.5);
    }

    // Asked once: the next save only writes (or not) as the switch says.
    open();
    tap("weightAlert.save");
    // Together with the half second in tap() this waits well beyond the time at which a question
    // would have come.
    advance(1);
    EXPECT_FALSE(question());
    EXPECT_EQ(bodyMasses().size(), c.samples * 2);
    // The observer refers to the local counter, so it has to go before the counter does.
    platform::NotificationCenter::defaultCenter().removeObserver(token);
}

INSTANTIATE_TEST_SUITE_P(Answers, VeskDailyWeightAlertQuestion,
                         ::testing::Values(AnswerCase{"Ok", "OK", true, 1}, AnswerCase{"Cancel", "CANCEL", false, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(VeskDailyWeightAlert, WithTheSwitchOnEachSaveWritesOneSample) {
    // Only the switch is set, not the mark that the question was asked. The switch alone is enough
    // to skip the question.
    defaults().setBool(KMHealthMananger::kHealthOn, true);
    for (int save = 1; save <= 2; ++save) {
        open();
        tap("weightAlert.save");
        advance(1);
        EXPECT_FALSE(question());
        EXPECT_EQ(bodyMasses().size(), static_cast<size_t>(save));
    }
}

TEST_F(VeskDailyWeightAlert, WithoutHealthDataOnlyTheAppsOwnDataIsWritten) {
    HealthStore::setHealthDataAvailable(false);
    open();
    tap("weightAlert.save");
    advance(1);
    EXPECT_FALSE(question());
    // The mark stays unset when there is no health store, since the question was not put.
    EXPECT_FALSE(defaults().hasKey(VeskChartAlertManager::kHealthAlertKey));
    EXPECT_TRUE(DM::searchWeightDate(berlin(3, 13)));
}

// ---- Closing

TEST_F(VeskDailyWeightAlert, ClosingGivesTheKeyBackAndTheNextOpeningBuildsAnew) {
    open();
    // Weak pointers watch the objects without keeping them alive, so an empty one after closing
    // means that the manager let go of its window and card.
    std::weak_ptr<platform::Window> firstWindow = manager().alertWindow();
    std::weak_ptr<KMChartAlertView> firstCard = card();
    std::weak_ptr<KMChartAlertRootViewController> firstRoot = manager().rootViewController();
    tap("weightAlert.cancel");
    EXPECT_FALSE(manager().isOpen());
    EXPECT_TRUE(window()->isKeyWindow());
    EXPECT_FALSE(firstWindow.lock());
    EXPECT_FALSE(firstCard.lock());
    EXPECT_FALSE(DM::searchWeightDate(berlin(3, 13))) << "cancel saves nothing";

    open();
    EXPECT_TRUE(sheet());
    // The first window is gone and its weak pointer gives null, so this checks that a new one was
    // built.
    EXPECT_NE(manager().alertWindow(), firstWindow.lock());
    // The first root controller is checked only here, after the second opening has put another in
    // its place.
    EXPECT_FALSE(firstRoot.lock());
    EXPECT_TRUE(manager().alertWindow()->isKeyWindow());
}

// ---- Texts and pictures

TEST_F(VeskDailyWeightAlert, DatesReadInTheAppLanguage) {
    // The arguments are month, day, hour, minute and year. The day has no leading zero here,
    // unlike in the date sheet's "Mar 01,2024".
    EXPECT_EQ(VeskChartAlertManager::date2ShowStr(berlin(1, 5, 12, 0, 2025)), "Jan 5,2025");
    setAppLanguage("ar");
    EXPECT_EQ(VeskChartAlertManager::date2ShowStr(berlin(1, 5, 12, 0, 2025)),
              VeskDate::getFormatDateYMD(berlin(1, 5, 12, 0, 2025)));
}

class VeskDailyWeightAlertPictures : public VeskDailyWeightAlert, public ::testing::WithParamInterface<const char*> {};

TEST_P(VeskDailyWeightAlertPictures, OfTheCardWithEachSheetAndOfTheQuestion) {
    const std::string language = GetParam();
    setAppLanguage(language);
    DM::setUserWeight(165);
    open();
    keepPNG("daily_weight_alert_weight_" + language);
    tap("weightAlert.dateHalf");
    keepPNG("daily_weight_alert_date_" + language);
    // Saves with the date sheet still open, so the card has to close together with its sheet
    // before the question can appear.
    tap("weightAlert.save");
    advance(0.6);
    ASSERT_TRUE(question());
    // Lets the question finish appearing, so that the picture does not catch it halfway.
    settle();
    keepPNG("daily_weight_alert_health_" + language);
}

INSTANTIATE_TEST_SUITE_P(Languages, VeskDailyWeightAlertPictures, ::testing::Values("en", "ar"));

}  // namespace
