#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Train/PlateCalculator/VeskPlateModel.h"
#include "app/Train/PlateCalculator/VeskPlateSearch.h"
#include "tests/app/Train/PlateCalculator/VeskPlateWeights.h"


namespace {

using Search = VeskPlateSearch;
constexpr int64_t kKgUnit = 1;
constexpr int64_t kLbUnit = 0;
const std::vector<float> kKilogramPlates = {25, 20, 15, 10, 5, 2.5f, 2, 1.5f, 1, 0.5f};
const std::vector<float> kPoundPlates = {45, 35, 25, 10, 5, 2.5f};

VeskPlateList platesOf(const std::vector<float>& weights, int64_t unit) {
    VeskPlateList plates;
    for (float w : weights) plates.push_back(std::make_shared<VeskPlateModel>(w, unit));
    return plates;
}
struct Outcome {
    float tip;
    VeskPlateList plates;
    std::vector<std::string> order;  // which value was published when
};

Outcome calculate(const std::string& target, const std::string& bar, const VeskPlateList& plates) {
    platform::rx::BehaviorRelay<float> tip(-2.f);
    platform::rx::BehaviorRelay<VeskPlateList> result({});
    Outcome out{};
    bool primed = false;
    auto a = tip.asObservable().subscribe([&](float) {
        if (primed) out.order.push_back("tip");
    });
    auto b = result.asObservable().subscribe([&](const VeskPlateList&) {
        if (primed) out.order.push_back("plates");
    });
    primed = true;
    Search::calculatePlates(target, bar, plates, tip, result);
    a.dispose();
    b.dispose();
    out.tip = tip.value();
    out.plates = result.value();
    return out;
}

struct SearchCase {
    const char* name;
    int64_t unit;
    std::vector<float> available;  // heaviest first
    const char* bar;
    const char* target;
    std::vector<float> side;
    float tip;
};

class PlateSearchCases : public ::testing::TestWithParam<SearchCase> {};

TEST_P(PlateSearchCases, LoadsOneSideAndPublishesTheTipBeforeThePlates) {
    const auto& c = GetParam();
    auto plates = platesOf(c.available, c.unit);
    Outcome out = calculate(c.target, c.bar, plates);
    EXPECT_EQ(weightsOf(out.plates), c.side);
    EXPECT_EQ(out.tip, c.tip);
    EXPECT_EQ(out.order, (std::vector<std::string>{"tip", "plates"}));
    // A result holds the grid's own plate objects, once for every physical plate.
    for (const auto& p : out.plates)
        EXPECT_NE(std::find(plates.begin(), plates.end(), p), plates.end()) << "a plate the grid does not hold";
}

INSTANTIATE_TEST_SUITE_P(
    Plates, PlateSearchCases,
    ::testing::Values(
        SearchCase{"KilogramsExact", kKgUnit, kKilogramPlates, "20", "100", {25, 15}, -1},
        // The exact 35, 35 (70) beats the greedy 45, 10, 10 (65).
        SearchCase{"ExactBeatsGreedy", kLbUnit, {45, 35, 10}, "45", "185", {35, 35}, -1},
        // Nine pairs needed: both searches stop at seven plates, and the tip shows what is loaded.
        SearchCase{"SevenPlateLimit", kLbUnit, {10}, "45", "225", {10, 10, 10, 10, 10, 10, 10}, 185},
        SearchCase{"TargetIsTheBar", kKgUnit, kKilogramPlates, "20", "20", {}, -1},
        SearchCase{"TargetBelowTheBar", kKgUnit, kKilogramPlates, "20", "15", {}, 20},
        SearchCase{"EmptyTarget", kKgUnit, kKilogramPlates, "20", "", {}, 20},
        SearchCase{"NonNumericTarget", kKgUnit, kKilogramPlates, "20", "abc", {}, 20},
        SearchCase{"TargetWithLeadingBlank", kKgUnit, kKilogramPlates, "20", " 100", {}, 20},
        SearchCase{"TargetWithTrailingText", kKgUnit, kKilogramPlates, "20", "100kg", {}, 20},
        SearchCase{"EmptyBar", kKgUnit, kKilogramPlates, "", "100", {}, 0},
        SearchCase{"ZeroBar", kKgUnit, kKilogramPlates, "0", "100", {}, 0},
        SearchCase{"NonNumericBar", kKgUnit, kKilogramPlates, "x", "100", {}, 0},
        SearchCase{"NegativeBar", kKgUnit, kKilogramPlates, "-20", "100", {}, 0},
        SearchCase{"NoPlateOn", kKgUnit, {}, "20", "100", {}, 20},
        SearchCase{"NoPlateOnTargetIsTheBar", kKgUnit, {}, "20", "20", {}, -1},
        SearchCase{"PoundsAllPlates", kLbUnit, kPoundPlates, "45", "100", {25, 2.5f}, -1},
        SearchCase{"KilogramsClosest", kKgUnit, kKilogramPlates, "20", "62.5", {20, 1}, 62},
        // Far beyond seven plates' worth: the heaviest seven, and the lighter total that is loaded.
        SearchCase{"HugeTarget", kKgUnit, kKilogramPlates, "20", "1e30", {25, 25, 25, 25, 25, 25, 25}, 370}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlateSearch, ExactSearchPrefersTheHeaviestFirstPlateThenTheEarliestSubset) {
    // Load 40 over 20, 10, 5: {20} once, {10} twice and {5} four times are all exact; 20 leads.
    auto plates = platesOf({20, 10, 5}, kKgUnit);
    EXPECT_EQ(weightsOf(Search::plateCombinations(plates, 20, 60)), (std::vector<float>{20}));
    // Load 30 over 10, 5: {10} alone is not exact, {5} three times and {10, 5} once are; 10 leads.
    plates = platesOf({10, 5}, kKgUnit);
    EXPECT_EQ(weightsOf(Search::plateCombinations(plates, 0, 30)), (std::vector<float>{10, 5}));
    // Repeats keep the subset's order: {45, 10} twice is 45, 45, 10, 10.
    plates = platesOf({45, 10}, kLbUnit);
    EXPECT_EQ(weightsOf(Search::plateCombinations(plates, 45, 265)), (std::vector<float>{45, 45, 10, 10}));
}

TEST(PlateSearch, WithoutAnExactLoadingTheHeaviestThenFewestPlatesWins) {
    // Load 23 over 10, 1: no exact subset; {10} once (10) and {10, 1} once (11) and {1} eleven times cut to
    // seven (7); 11 is the heaviest.
    auto plates = platesOf({10, 1}, kKgUnit);
    EXPECT_EQ(weightsOf(Search::plateCombinations(plates, 0, 23)), (std::vector<float>{10, 1}));
    // The greedy fill takes the whole count off even when the limit stopped it, and then ends.
    plates = platesOf({10, 5}, kKgUnit);
    EXPECT_EQ(weightsOf(Search::closestPlates(plates, 0, 170)), (std::vector<float>(7, 10)));
    EXPECT_TRUE(Search::closestPlates({}, 0, 100).empty());
    EXPECT_TRUE(Search::plateCombinations({}, 0, 100).empty());
}

// Every target from 0 to 300 in steps of 2.5 over every subset of the pound plates, and over a spread of
// kilogram subsets: no result loads more than the target or more than seven plates per side, the result is
// at least as heavy as the greedy fill, and a shown tip is what is actually on the bar.
TEST(PlateSearch, NoResultExceedsTheLoadOrSevenPlatesAndTheTipIsWhatIsLoaded) {
    struct Set {
        std::vector<float> weights;
        int64_t unit;
        unsigned step;
    };
    for (const Set& set : {Set{kPoundPlates, kLbUnit, 1}, Set{kKilogramPlates, kKgUnit, 37}}) {
        const auto all = platesOf(set.weights, set.unit);
        const unsigned subsets = 1u << all.size();
        for (unsigned mask = 1; mask < subsets; mask += set.step) {
            VeskPlateList on;
            for (size_t i = 0; i < all.size(); ++i)
                if (mask & (1u << i)) on.push_back(all[i]);
            for (float target = 0; target <= 300; target += 2.5f) {
                const std::string bar = set.unit == kKgUnit ? "20" : "45";
                const float barWeight = set.unit == kKgUnit ? 20.f : 45.f;
                Outcome out = calculate(std::to_string(target), bar, on);
                const float side = Search::total(out.plates);
                SCOPED_TRACE(::testing::Message() << "mask " << mask << " target " << target);
                ASSERT_LE(out.plates.size(), Search::kPlateMaxCount);
                ASSERT_LE(barWeight + 2 * side, std::max(target, barWeight));
                ASSERT_GE(side, Search::total(Search::closestPlates(on, barWeight, target)));
                const float loaded = barWeight + 2 * side;
                if (out.tip == -1) {
                    ASSERT_EQ(loaded, target);
                } else {
                    ASSERT_EQ(out.tip, loaded);
                    ASSERT_NE(loaded, target);
                }
                for (size_t i = 1; i < out.plates.size(); ++i)
                    ASSERT_GE(out.plates[i - 1]->weightValue, out.plates[i]->weightValue) << "heaviest first";
            }
        }
    }
}

struct LookCase {
    const char* name;
    int64_t unit;
    float weight;
    std::optional<uint32_t> face;  // none: no colours at all
    std::optional<uint32_t> dark;  // none with a face: black
    bool blackText;
    float height;
};

class PlateLookCases : public ::testing::TestWithParam<LookCase> {};

TEST_P(PlateLookCases, ColoursAndHeightFollowTheTable) {
    const auto& c = GetParam();
    VeskPlateModel plate(c.weight, c.unit);
    EXPECT_TRUE(plate.isAvailable);
    EXPECT_EQ(plate.weightValue, c.weight);
    EXPECT_EQ(plate.pieceHeight, c.height);
    if (!c.face) {
        EXPECT_FALSE(plate.bgColor);
        EXPECT_FALSE(plate.darkBgColor);
        EXPECT_FALSE(plate.textColor);
        return;
    }
    using platform::Color;
    EXPECT_EQ(plate.bgColor, Color::fromRGB24(*c.face));
    EXPECT_EQ(plate.darkBgColor, c.dark ? Color::fromRGB24(*c.dark) : Color::blackColor());
    EXPECT_EQ(plate.textColor, c.blackText ? Color::blackColor() : Color::whiteColor());
}

constexpr uint32_t kGrey = 0x474747, kGreen = 0x388E3C, kGreenDark = 0x327F36, kYellow = 0xFFD800,
                   kYellowDark = 0xFFC900, kBlue = 0x354AD8, kBlueDark = 0x1C30BB, kRed = 0xC84040,
                   kRedDark = 0xB51E1E;

INSTANTIATE_TEST_SUITE_P(
    Plates, PlateLookCases,
    ::testing::Values(LookCase{"Kg0_5", kKgUnit, 0.5f, kGrey, std::nullopt, false, 30},
                      LookCase{"Kg1", kKgUnit, 1, kGreen, kGreenDark, false, 40},
                      LookCase{"Kg1_5", kKgUnit, 1.5f, kYellow, kYellowDark, true, 50},
                      LookCase{"Kg2", kKgUnit, 2, kBlue, kBlueDark, false, 60},
                      LookCase{"Kg2_5", kKgUnit, 2.5f, kRed, kRedDark, false, 70},
                      LookCase{"Kg5", kKgUnit, 5, kGrey, std::nullopt, false, 80},
                      LookCase{"Kg10", kKgUnit, 10, kGreen, kGreenDark, false, 90},
                      LookCase{"Kg15", kKgUnit, 15, kYellow, kYellowDark, true, 100},
                      LookCase{"Kg20", kKgUnit, 20, kBlue, kBlueDark, false, 110},
                      LookCase{"Kg25", kKgUnit, 25, kRed, kRedDark, false, 120},
                      LookCase{"Lb2_5", kLbUnit, 2.5f, kGreen, kGreenDark, false, 70},
                      LookCase{"Lb5", kLbUnit, 5, kRed, kRedDark, false, 80},
                      LookCase{"Lb10", kLbUnit, 10, kGrey, std::nullopt, false, 90},
                      LookCase{"Lb25", kLbUnit, 25, kGreen, kGreenDark, false, 120},
                      LookCase{"Lb35", kLbUnit, 35, kYellow, kYellowDark, true, 130},
                      LookCase{"Lb45", kLbUnit, 45, kBlue, kBlueDark, false, 140},
                      // Weights the unit's table does not list: no colours, the height rule still applies.
                      LookCase{"Kg45Unlisted", kKgUnit, 45, std::nullopt, std::nullopt, false, 140},
                      LookCase{"Lb20Unlisted", kLbUnit, 20, std::nullopt, std::nullopt, false, 110},
                      LookCase{"Lb3Unlisted", kLbUnit, 3, std::nullopt, std::nullopt, false, 0},
                      LookCase{"Kg0_25Unlisted", kKgUnit, 0.25f, std::nullopt, std::nullopt, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
