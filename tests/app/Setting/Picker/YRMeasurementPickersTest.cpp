/*
 * Checks the height and weight sheets: the rows they start at, the conversion when the unit column
 * moves, and what Save writes to the data manager, the health store or the body-weight entry
 * alert. The helpers store the unit, and a height where one is given, before they present the
 * sheet, because its first rows depend on them. In the data manager a weight unit of 1 means
 * kilograms and centimetres, 0 means pounds and feet; on the wheel the metric unit is row 0 and
 * the other row 1. Weights are stored in pounds whatever unit is shown, so the tests divide by
 * kFactor to compare kilograms.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <cstdlib>

#include "app/Daily/KMHealthMananger.h"
#include "app/Setting/Picker/YRHeightPickerVC.h"
#include "app/Setting/Picker/YRWeightPickerVC.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Clock.h"
#include "platform/services/HealthStore.h"
#include "tests/app/Setting/Picker/YRPickerFixture.h"

namespace {

using Rows = std::vector<std::string>;
// About 2.2046; used to turn stored pounds into kilograms and back.
constexpr double kFactor = YRWeightPickerVC::kPoundsPerKilogram;

class YRMeasurementPickersTest : public YRPickerFixture {
protected:
    // The health store is shared by the whole process, so it is emptied before and after each
    // test.
    void SetUp() override {
        YRPickerFixture::SetUp();
        platform::HealthStore::resetForTesting();
    }
    void TearDown() override {
        // One test turns inline dispatch on; turning it off here keeps that from reaching later
        // tests, also when the test stops at a failed ASSERT.
        platform::DispatchQueue::setInlineForTesting(false);
        platform::HealthStore::resetForTesting();
        YRPickerFixture::TearDown();
    }
    // Presents a height sheet over the given state. A height of 0 is not stored, so the sheet has
    // to find its own start.
    std::shared_ptr<YRHeightPickerVC> heightSheet(double centimetres, int64_t weightUnit) {
        VeskDataManager::setUserWeightUnit(weightUnit);
        if (centimetres > 0) VeskDataManager::setUserHeight(centimetres);
        auto sheet = std::make_shared<YRHeightPickerVC>();
        sheet->pickerSelectionKey = "height";
        sheet->setPickerTitle(localizedText("height"));
        present(sheet);
        return sheet;
    }
    // Presents a weight sheet of either type that starts from the text in value. The key tells the
    // sheet which weight it edits; the default is the current weight.
    template <class Sheet>
    std::shared_ptr<Sheet> weightSheet(const std::string& value, int64_t weightUnit, const std::string& key = "current_weight") {
        VeskDataManager::setUserWeightUnit(weightUnit);
        auto sheet = std::make_shared<Sheet>();
        sheet->pickerSelectionKey = key;
        sheet->weightValue = value;
        sheet->setPickerTitle(localizedText("weight"));
        present(sheet);
        return sheet;
    }
    // Calls Save directly and waits until the sheet has slid out, so the presenter is free for
    // another one.
    void save(YRBasePickerVC& sheet) {
        sheet.ensureAction();
        advance(0.3);
        settle();
    }
    // The wheel shows the unit in lower case, so the localized text is lowered before it is
    // compared.
    static std::string kg() { return platform::text::lowercase(localizedText("kg")); }
};

// ---- Height

TEST_F(YRMeasurementPickersTest, AHeightInPoundsStartsInFeetAndSavesWhatTheRowsShow) {
    // 175 cm is 68.9 inches, shown as 69, which is 5 ft 9. Save stores the row shown, 69 * 2.54 =
    // 175.26 cm, and not the 175 it began with.
    auto sheet = heightSheet(175, 0);
    EXPECT_EQ(shownRows(*sheet), (Rows{"5", "9", "ft"}));
    EXPECT_FALSE(sheet->middleFitLab()->isHidden());
    save(*sheet);
    EXPECT_NEAR(VeskDataManager::getUserHeight(), 175.26, 1e-3);
    EXPECT_EQ(VeskDataManager::getUserWeightUnit(), 0);
}

// Follows one sheet through both units. 170.2 cm is 67.01 inches, so the rows show 5 ft 7; 67
// inches are 170.18 cm, which a tenth rounds back to 170.2.
TEST_F(YRMeasurementPickersTest, HeightsConvertBetweenCentimetresAndFeet) {
    auto sheet = heightSheet(170.2, 1);
    EXPECT_EQ(shownRows(*sheet), (Rows{"170", ".2", "cm"}));
    EXPECT_EQ(sheet->currentString, "170.2cm");
    move(*sheet, 1, 2);
    EXPECT_EQ(shownRows(*sheet), (Rows{"5", "7", "ft"}));
    move(*sheet, 0, 2);
    EXPECT_EQ(shownRows(*sheet), (Rows{"170", ".2", "cm"}));
    EXPECT_TRUE(sheet->middleFitLab()->isHidden());

    // 3 ft 3 in is 99.1 cm, below the rows: the sheet shows and stores the lowest, 100.0.
    move(*sheet, 1, 2);
    // From 5 ft 7 the inch column stands on row 7. At 3 ft the list begins with 3 inches, so row 7
    // now reads 10.
    move(*sheet, 0, 0);  // 3 ft: the inch column keeps its row in the shorter list
    EXPECT_EQ(shownRows(*sheet), (Rows{"3", "10", "ft"}));
    move(*sheet, 0, 1);
    EXPECT_EQ(shownRows(*sheet), (Rows{"3", "3", "ft"}));
    EXPECT_EQ(sheet->pickView()->numberOfRowsInComponent(1), 9);  // 3 … 11 inches at 3 ft
    // 39 inches are 99.06 cm; the centimetre rows begin at 100, so the value is raised to 100.0,
    // and Save stores that.
    move(*sheet, 0, 2);
    EXPECT_EQ(shownRows(*sheet), (Rows{"100", ".0", "cm"}));
    save(*sheet);
    EXPECT_DOUBLE_EQ(VeskDataManager::getUserHeight(), 100.0);
    EXPECT_EQ(VeskDataManager::getUserWeightUnit(), 1);
}

TEST_F(YRMeasurementPickersTest, WithoutAStoredHeightAManStartsAt180AndOthersAt166) {
    for (int64_t gender : {1, 2}) {
        // Starts every round without a stored height or the gender of the round before.
        VeskDataManager::resetForTesting();
        VeskDataManager::updateUserGender(gender);
        VeskDataManager::setHasGuiderUserGender();
        auto sheet = heightSheet(0, 1);
        EXPECT_EQ(shownRows(*sheet)[0], gender == 1 ? "180" : "166");
        sheet->cancleAction();
        advance(0.3);
        settle();
    }
}

// A missing key counts as off, like a stored false; with true exactly one sample is saved. The
// data manager keeps centimetres but the health store gets metres: 181 becomes 1.81.
TEST_F(YRMeasurementPickersTest, TheHealthSwitchDecidesWhetherTheHeightReachesTheHealthStore) {
    // With inline dispatch the sample is already there when savedSamples() is read straight after
    // the save.
    platform::DispatchQueue::setInlineForTesting(true);
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    for (std::optional<bool> on : {std::optional<bool>(), std::optional<bool>(false), std::optional<bool>(true)}) {
        // Empties the store for each round, so the count below belongs to this save alone.
        platform::HealthStore::resetForTesting();
        if (on) defaults.setBool(KMHealthMananger::kHealthOn, *on);
        else defaults.removeObjectForKey(KMHealthMananger::kHealthOn);
        auto sheet = heightSheet(181, 1);
        save(*sheet);
        auto saved = platform::HealthStore::savedSamples();
        ASSERT_EQ(saved.size(), on.value_or(false) ? 1u : 0u);
        if (!saved.empty()) {
            EXPECT_NEAR(saved[0].value, 1.81, 1e-9);
        }
    }
}

// ---- Weight

struct WeightCase {
    const char* label;
    // True for the sheet with a tenths column, false for the one with whole numbers, which is
    // opened here for the target weight.
    bool tenths;
    int64_t weightUnit;  // 1 kilograms, 0 pounds
    std::string value;
    int switches;  // moves of the unit column to the other row
    Rows rows;     // the number columns shown after them
};

class YRWeightPickerTable : public YRMeasurementPickersTest, public ::testing::WithParamInterface<WeightCase> {};

// Opens the sheet, flips the unit column as often as the case says and compares the number
// columns. The unit's text is dropped from the rows first.
TEST_P(YRWeightPickerTable, StartsAndConvertsAsTheRowsShow) {
    const auto& c = GetParam();
    std::shared_ptr<YRWeightPickerVC> sheet;
    if (c.tenths) sheet = weightSheet<YRWeightPickerVC>(c.value, c.weightUnit);
    else sheet = weightSheet<YRWeightIntPickerVC>(c.value, c.weightUnit, YRWeightPickerVC::kTargetWeightKey);
    // Without a tenths column the unit moves from column 2 to column 1.
    int64_t unitColumn = c.tenths ? 2 : 1;
    // The row runs opposite to the stored unit: kilograms are stored as 1 but stand in row 0.
    int64_t unit = c.weightUnit == 1 ? 0 : 1;
    for (int i = 0; i < c.switches; ++i) {
        unit = 1 - unit;
        move(*sheet, unit, unitColumn);
    }
    auto rows = shownRows(*sheet);
    rows.pop_back();
    EXPECT_EQ(rows, c.rows);
    if (c.tenths) {
        // The largest whole number, 250 kg or 550 lb, has one tenths row, ".0", so no value above
        // the limit can be chosen; other numbers have ten.
        EXPECT_EQ(sheet->pickView()->numberOfRowsInComponent(1), rows[0] == "250" || rows[0] == "550" ? 1 : 10);
    }
}

// 65.5 kg is 144.40 lb, and 144.4 lb is 65.5 kg again. 250 kg would be 551.2 lb and is held at
// 550.0. An empty text starts at 65.0 kg or its 143.3 lb, while "0.0" counts as a value and is
// raised to the lowest row, 30.0. In whole numbers 72 kg is 158.7 lb, shown as 159, and comes back
// as 72.
INSTANTIATE_TEST_SUITE_P(
    Weights, YRWeightPickerTable,
    ::testing::Values(WeightCase{"ProfileTextWithoutUnit", true, 1, "65.3", 0, {"65", ".3"}},
                      WeightCase{"AlertTextInPounds", true, 0, "143.3 lbs", 0, {"143", ".3"}},
                      WeightCase{"KilogramsToPounds", true, 1, "65.5", 1, {"144", ".4"}},
                      WeightCase{"AndBack", true, 1, "65.5", 2, {"65", ".5"}},
                      WeightCase{"OnlyZeroTenthsAt250", true, 1, "250.0", 0, {"250", ".0"}},
                      WeightCase{"OnlyZeroTenthsAt550", true, 1, "250.0", 1, {"550", ".0"}},
                      WeightCase{"NothingKnownInKilograms", true, 1, "", 0, {"65", ".0"}},
                      WeightCase{"NothingKnownInPounds", true, 0, "", 0, {"143", ".3"}},
                      WeightCase{"NoStoredWeightHeldToTheRows", true, 1, "0.0", 0, {"30", ".0"}},
                      WeightCase{"WholeKilogramsToPounds", false, 1, "72", 1, {"159"}},
                      WeightCase{"WholeAndBack", false, 1, "72", 2, {"72"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(YRMeasurementPickersTest, SaveStoresTheUnitAndTheWeightInPounds) {
    // A target of 72 kg, to a tenth of a pound.
    auto target = weightSheet<YRWeightIntPickerVC>("72", 1, YRWeightPickerVC::kTargetWeightKey);
    save(*target);
    // 72 * 2.2046 is 158.73; the tolerance is tight enough to tell the rounded 158.7 from it.
    EXPECT_NEAR(VeskDataManager::getUserTargetWeight(), 158.7, 1e-4);

    // The profile's 65.3 stays 65.3 kg (not 65), as today's entry and the profile's weight.
    auto current = weightSheet<YRWeightPickerVC>("65.3", 1);
    save(*current);
    // The current weight is stored without rounding to a tenth of a pound: 144.0 lb would come
    // back as 65.317 kg and fail here.
    EXPECT_NEAR(VeskDataManager::getUserWeight() / kFactor, 65.3, 1e-4);
    auto today = VeskDataManager::searchWeightDate(platform::Clock::now());
    ASSERT_TRUE(today);
    EXPECT_NEAR(std::strtod(today->weight.c_str(), nullptr) / kFactor, 65.3, 1e-4);

    // Pounds switched on the sheet are stored as the unit; no stored weight saves the lowest row, never 0.
    VeskDataManager::resetForTesting();
    auto empty = weightSheet<YRWeightPickerVC>("0.0", 1);
    move(*empty, 1, 2);
    save(*empty);
    EXPECT_EQ(VeskDataManager::getUserWeightUnit(), 0);
    EXPECT_NEAR(VeskDataManager::getUserWeight(), 66.1, 1e-4);  // 30.0 kg is 66.1 lb, the row shown
}

// saveDate, set to three days ago, decides the day of the entry. Without an entry there the sheet
// starts at 65.0 kg, and today must still have none after the save.
TEST_F(YRMeasurementPickersTest, AWeightOfADayIsStoredForThatDay) {
    auto sheet = std::make_shared<YRWeightPickerVC>();
    sheet->pickerSelectionKey = "DailyWeight";
    sheet->saveDate = platform::Clock::now().addingSeconds(-3 * 86400);
    VeskDataManager::setUserWeightUnit(1);
    present(sheet);
    EXPECT_EQ(shownRows(*sheet), (Rows{"65", ".0", kg()}));  // no entry that day
    // The whole numbers begin at 30, so row 10 is 40 kg.
    move(*sheet, 10, 0);
    save(*sheet);
    auto entry = VeskDataManager::searchWeightDate(*sheet->saveDate);
    ASSERT_TRUE(entry);
    EXPECT_NEAR(std::strtod(entry->weight.c_str(), nullptr), 40.0 * kFactor, 1e-4);
    EXPECT_FALSE(VeskDataManager::searchWeightDate(platform::Clock::now()));
}

struct AlertHeightCase {
    double alertHeight;
    double stored;  // 0: none
    const char* shown;
};

class YRHeightFromTheEntryAlert : public YRMeasurementPickersTest,
                                  public ::testing::WithParamInterface<AlertHeightCase> {};

// The sheet reaches the alert through its delegate. A height above 0 from the alert wins;
// otherwise the stored height is used, and without one the 180 for a man.
TEST_P(YRHeightFromTheEntryAlert, StartsAtTheAlertsHeightElseTheStoredOneElseTheDefault) {
    const auto& c = GetParam();
    VeskDataManager::updateUserGender(1);
    VeskDataManager::setUserWeightUnit(1);
    if (c.stored > 0) VeskDataManager::setUserHeight(c.stored);
    auto alert = std::make_shared<YREntryAlertRecorder>();
    alert->height = c.alertHeight;
    auto sheet = std::make_shared<YRHeightPickerVC>();
    sheet->pickerSelectionKey = "height";
    sheet->delegate = alert;
    present(sheet);
    EXPECT_EQ(sheet->currentString, c.shown);
}

// NaN has its own case because each comparison with it is false: a test for "0 or less" would let
// it through as a height.
INSTANTIATE_TEST_SUITE_P(Heights, YRHeightFromTheEntryAlert,
                         ::testing::Values(AlertHeightCase{172, 160, "172.0cm"}, AlertHeightCase{0, 160, "160.0cm"},
                                           AlertHeightCase{std::nan(""), 160, "160.0cm"},
                                           AlertHeightCase{-5, 0, "180.0cm"}));

// With the alert as delegate the sheet starts in pounds although the data manager is set to
// kilograms. Save hands the unit and the value to the alert; the data manager keeps its unit and
// gets no entry for today.
TEST_F(YRMeasurementPickersTest, TheEntryAlertGetsTheUnitAndNothingIsStored) {
    auto alert = std::make_shared<YREntryAlertRecorder>();
    alert->unit = 1;
    VeskDataManager::setUserWeightUnit(1);
    auto sheet = std::make_shared<YRWeightPickerVC>();
    sheet->pickerSelectionKey = "DailyWeight";
    sheet->weightValue = "143.3 lbs";
    sheet->delegate = alert;
    present(sheet);
    EXPECT_EQ(shownRows(*sheet), (Rows{"143", ".3", "lbs"}));
    // Row 0 is kilograms: 143.3 lb becomes 65.0 kg. The alert then holds 0 for kilograms, the
    // number of the row, where the data manager uses 1.
    move(*sheet, 0, 2);
    save(*sheet);
    EXPECT_EQ(alert->unit, 0);
    EXPECT_EQ(VeskDataManager::getUserWeightUnit(), 1);
    EXPECT_FALSE(VeskDataManager::searchWeightDate(platform::Clock::now()));
    EXPECT_EQ(alert->log.back(), "value 65.0 " + kg());
}

// Each movement of the unit column posts one notice, even when it ends on the row it came from,
// and posts it after didSelectRow() has returned.
TEST_F(YRMeasurementPickersTest, AMoveOfTheUnitColumnPostsOnTheNextTurnAndCancelStoresNothing) {
    int notices = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kHealthUnitUpdateNotification, [&](const platform::Notification&) { ++notices; });
    auto sheet = weightSheet<YRWeightPickerVC>("70.0", 1);
    auto& wheel = *sheet->pickView();
    for (int64_t row : {1, 1, 0}) {  // to pounds, the same row again, back
        int before = notices;
        // Does by hand what move() does, without its settle(): that would run the queue and hide
        // that the notice comes a turn later.
        wheel.selectRow(row, 2, false);
        sheet->didSelectRow(wheel, row, 2);
        EXPECT_EQ(notices, before);
        drain();
        EXPECT_EQ(notices, before + 1);
    }
    // Leaves the sheet on pounds, so that a unit stored before Save would show as 0 below.
    move(*sheet, 1, 2);
    sheet->cancleAction();
    advance(0.3);
    settle();
    EXPECT_EQ(VeskDataManager::getUserWeightUnit(), 1);
    EXPECT_FALSE(VeskDataManager::searchWeightDate(platform::Clock::now()));
    // The observer writes to a local variable by reference, so it has to go before the test
    // returns.
    platform::NotificationCenter::defaultCenter().removeObserver(token);
}

// Right to left the number columns keep their reading order: 175 .0 cm, never .0 175.
TEST_F(YRMeasurementPickersTest, RightToLeftTheWheelStillReadsWholeNumberTenthsUnit) {
    setAppLanguage("ar");
    // Compares the left edges of the three selected cells and then cancels the sheet, which frees
    // the presenter for the next one.
    auto expectReadingOrder = [&](YRBasePickerVC& sheet) {
        auto& wheel = *sheet.pickView();
        std::vector<double> lefts;
        for (int64_t component = 0; component < 3; ++component) {
            auto cell = wheel.viewForRow(wheel.selectedRowInComponent(component), component);
            ASSERT_TRUE(cell) << component;
            // The edges are converted to the wheel's coordinates, as positions taken in different
            // parent views could not be compared.
            lefts.push_back(cell->convertRectToView(cell->bounds(), &wheel).minX());
        }
        EXPECT_LT(lefts[0], lefts[1]) << sheet.className();
        EXPECT_LT(lefts[1], lefts[2]) << sheet.className();
        sheet.cancleAction();
        advance(0.3);
        settle();
    };
    auto height = heightSheet(175, 1);
    EXPECT_EQ(shownRows(*height), (Rows{"175", ".0", "cm"}));
    expectReadingOrder(*height);
    // The weight sheet is built and presented here, after the height sheet has been cancelled by
    // the call above.
    expectReadingOrder(*weightSheet<YRWeightPickerVC>("72.5", 1));
}

TEST_F(YRMeasurementPickersTest, PicturesOfTheHeightAndWeightSheets) {
    for (const char* language : {"en", "ar"}) {
        // Set before the helpers run, as they look up the titles and present at once.
        setAppLanguage(language);
        auto height = heightSheet(175, 0);
        keepPNG(std::string("picker_height_") + language);
        height->cancleAction();
        advance(0.3);
        settle();
        auto weight = weightSheet<YRWeightPickerVC>("72.5", 1);
        keepPNG(std::string("picker_weight_") + language);
        weight->cancleAction();
        advance(0.3);
        settle();
        auto whole = weightSheet<YRWeightIntPickerVC>("72", 1, YRWeightPickerVC::kTargetWeightKey);
        keepPNG(std::string("picker_weight_whole_") + language);
        whole->cancleAction();
        advance(0.3);
        settle();
    }
}

}  // namespace
