/*
 * Checks that the default bar weight is stored in pounds whichever unit is shown, and how it is
 * converted on the way in and out. A case may seed a record, opens once through
 * defaultBarWeight(), may pass typed text to barTextChanged(), and then compares the stored record
 * and a second opening, possibly in the other unit. The opening has to come first, because it
 * creates the record and barTextChanged() writes nothing without a valid one. The user defaults
 * and the data manager's unit are the state these steps share.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/Train/PlateCalculator/VeskBarbellDefaultWeightModel.h"
#include "app/Train/PlateCalculator/VeskPlateModel.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/data/VeskDataFixture.h"

namespace {

using Bar = VeskBarbellDefaultWeightModel;
// Pounds in one kilogram: a bar typed as 20 in kilograms is stored as 20 * 2.20462262185, about
// 44.0925.
constexpr double kFactor = 2.20462262185;

class BarWeightFixture : public VeskDataFixture {
protected:
    void SetUp() override {
        writeEmptyProfile();
        VeskDataManager::resetForTesting();
    }
    static void setKilograms(bool kilograms) { VeskDataManager::setUserWeightUnit(kilograms ? 1 : 0); }
    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }
    // The stored record as it stands: a dictionary of numbers, not a JSON text.
    static std::optional<std::pair<double, double>> stored() {
        // Kept in a local variable because the dictionary pointer below is read from it; the two
        // numbers are copied out before it goes.
        const platform::Value value = defaults().objectForKey(Bar::kDefaultsKey);
        const platform::Dict* d = value.asDict();
        // A record with a key too few or too many counts as none here, so the tests also notice
        // stray entries.
        if (!d || d->size() != 2) return std::nullopt;
        const platform::Value& original = d->get("originalWeight");
        const platform::Value& weight = d->get("weight");
        if (!original.isNumber() || !weight.isNumber()) return std::nullopt;
        return std::make_pair(original.doubleValue(), weight.doubleValue());
    }
};

struct BarCase {
    const char* name;
    std::optional<platform::Value> before;  // stored before the first opening
    bool kilogramsFirst;
    std::optional<std::string> typed;       // bar text entered after the first opening
    bool kilogramsSecond;
    float firstShown;
    double storedWeight;  // after the typing (originalWeight stays 45)
    float secondShown;
};

class BarWeightCases : public BarWeightFixture, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BarWeightCases, TheBarIsRememberedInPounds) {
    const auto& c = GetParam();
    if (c.before) defaults().setObject(Bar::kDefaultsKey, *c.before);
    setKilograms(c.kilogramsFirst);
    EXPECT_EQ(Bar::defaultBarWeight(), c.firstShown);
    // The opening sets the bar text, which the observer stores.
    if (c.typed) Bar::barTextChanged(*c.typed);
    auto record = stored();
    // The checks below read through the optional, which must not be done when it is empty, so a
    // missing record ends the test here.
    ASSERT_TRUE(record);
    EXPECT_EQ(record->first, 45);
    EXPECT_NEAR(record->second, c.storedWeight, 1e-9);
    setKilograms(c.kilogramsSecond);
    // Compared with a tolerance, as this value may have gone through the factor twice, once when
    // stored and once when shown.
    EXPECT_FLOAT_EQ(Bar::defaultBarWeight(), c.secondShown);
    EXPECT_EQ(stored()->first, 45);
}

// Takes whole values rather than numbers, so a test can put a text or a flag where a number
// belongs.
platform::Value record(platform::Value original, platform::Value weight) {
    return platform::Value(platform::Dict{{"originalWeight", std::move(original)}, {"weight", std::move(weight)}});
}

// Text that is not a plain number ("", "12a", " 50") is stored as 0, and the next opening answers
// with 45 again. In KilogramsThenPounds the 20 kg bar comes back as 44.0924524 lb, not as 45.
// StoredRecordKept turns 100.5 lb into about 45.586 kg, without rounding.
INSTANTIATE_TEST_SUITE_P(
    Bar, BarWeightCases,
    ::testing::Values(
        BarCase{"FirstOpeningInPounds", std::nullopt, false, "45", false, 45, 45, 45},
        // 45 lb is 20.41 kg, shown round while untouched; once stored back as 20 kg the rounding stops.
        BarCase{"FirstOpeningInKilograms", std::nullopt, true, "20", true, 20, 20 * kFactor, 20},
        BarCase{"KilogramsComeBackUnrounded", std::nullopt, true, "20.3", true, 20, 20.3 * kFactor, 20.3f},
        BarCase{"UntouchedInKilogramsNextOpening", std::nullopt, true, std::nullopt, true, 20, 45, 20},
        BarCase{"ClearedBarResets", std::nullopt, false, "", false, 45, 0, 45},
        BarCase{"NonNumericBarResets", std::nullopt, false, "12a", false, 45, 0, 45},
        BarCase{"LeadingBlankIsNoNumber", std::nullopt, false, " 50", false, 45, 0, 45},
        BarCase{"KilogramsThenPounds", std::nullopt, true, "20", false, 20, 20 * kFactor, 44.0924524f},
        BarCase{"StoredRecordKept", record(platform::Value(45), platform::Value(100.5)), false, std::nullopt,
                true, 100.5f, 100.5, static_cast<float>(100.5 / kFactor)},
        BarCase{"TextValueCountsAsNone", record(platform::Value(45), platform::Value("100")), false,
                std::nullopt, false, 45, 45, 45},
        BarCase{"MissingKeyCountsAsNone", platform::Value(platform::Dict{{"weight", platform::Value(100)}}),
                false, std::nullopt, false, 45, 45, 45},
        BarCase{"JsonTextCountsAsNone", platform::Value("{\"originalWeight\":45,\"weight\":100}"), false,
                std::nullopt, false, 45, 45, 45},
        BarCase{"ZeroWeightResets", record(platform::Value(45), platform::Value(0)), true, std::nullopt, true,
                20, 45, 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BarWeightFixture, TheObserverStoresNothingWithoutARecord) {
    setKilograms(false);
    Bar::barTextChanged("60");
    EXPECT_TRUE(defaults().objectForKey(Bar::kDefaultsKey).isNull());
    // The record has both keys, but a flag as its weight makes it invalid. Had the observer
    // accepted it, the weight would now be 60 and loadBarWeight() would find a bar.
    defaults().setObject(Bar::kDefaultsKey, record(platform::Value(45), platform::Value(true)));
    Bar::barTextChanged("60");
    EXPECT_FALSE(Bar::loadBarWeight()) << "a flag is no number";
}

TEST_F(BarWeightFixture, APlateTakesItsColoursFromTheCurrentUnit) {
    setKilograms(true);
    EXPECT_EQ(VeskPlateModel(10).bgColor, platform::Color::fromRGB24(0x388E3C));
    setKilograms(false);
    // The same weight is green in kilograms and grey in pounds. No unit is passed, so the model
    // takes the current one when it is made, and the unit must be set before that.
    EXPECT_EQ(VeskPlateModel::make(10)->bgColor, platform::Color::fromRGB24(0x474747));
}

}  // namespace
