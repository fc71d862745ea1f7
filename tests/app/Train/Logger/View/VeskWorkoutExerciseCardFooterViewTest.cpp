// The recent-set chips: texts and accent colours against the set being edited, the default weight's rounding,
// the right-to-left forms, and tap sequences through a host that applies the values as the card does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskScreen.h"
#include "app/Train/Logger/View/VeskWorkoutExerciseCardFooterView.h"
#include "app/Train/Logger/View/VeskWorkoutExerciseCardFooterViewCell.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskDefaultWeight.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Utf16.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

namespace {

using Model = VeskWorkoutExerciseCardFooterViewDataModel;
// Weights in these tests are held in pounds, so 50 * kLb stands for 50 kg, about 110.23 lb. The
// chips turn it back into "50 kg" because SetUp picks weight unit 1.
constexpr double kLb = VeskDefaultWeight::kPoundsPerKilogram;
const char* const kAccent = "#354AD8";

// Chips are tested in two ways: chip() builds a bare model and reads its text, while strip() puts
// a real footer in the window over rows written by store(). Both work against a set made by set(),
// whose values decide what a chip accents.
class VeskRecentChips : public VeskAppUiFixture {
protected:
    // The gender, unit and language are written after the reset, so each test starts from the same
    // values whatever the one before it stored. The expected texts, such as "50 kg" and "Reps",
    // depend on them.
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        VeskDataManager::resetForTesting();
        VeskDataManager::updateUserGender(1);
        VeskDataManager::setUserWeightUnit(1);
        setAppLanguage("en");
    }
    // Undoes SetUp in reverse: the views go first, while the data and the window they use are
    // still there, then the stored data, then the base fixture.
    void TearDown() override {
        root()->removeAllSubviews();
        VeskDataManager::resetForTesting();
        VeskAppUiFixture::TearDown();
    }
    // The exercise id 10030 is the one store() writes into its rows, so the edited set and the
    // stored history belong to the same exercise.
    static std::shared_ptr<VeskActionSetModel> set(double pounds, int64_t reps) {
        auto s = std::make_shared<VeskActionSetModel>();
        s->setWeight(pounds);
        s->reps = reps;
        s->actionId = 10030;
        return s;
    }
    // A chip without a view. The type picks the form of the text: 0 shows weight and repetitions,
    // 1 weight and time, 2 repetitions alone, 3 time alone. For the timed forms the reps argument
    // carries seconds.
    static Model chip(const std::shared_ptr<VeskActionSetModel>& s, double pounds, int64_t reps, int64_t type = 0) {
        Model m;
        m.set = s;
        m.type = type;
        m.setData.weight = pounds;
        m.setData.reps = reps;
        m.setData.exerciseId = s->actionId;
        // Comes last because the text is built from the set, type and values given above; the
        // tests then read attString and isAllSame.
        m.updateAttString();
        return m;
    }
    // The accented text of a chip, as ranges' texts in order.
    static std::vector<std::string> accented(const Model& m) {
        // Walks the text one attribute run at a time. Each lookup fills r with the run around i,
        // and i then jumps to that run's end, so a stretch in one style yields one entry. Indices
        // count UTF-16 units, hence the utf16 substring.
        std::vector<std::string> parts;
        const auto accent = colorWithHexString(kAccent);
        size_t i = 0;
        while (i < m.attString.length()) {
            platform::Range r;
            const auto& a = m.attString.attributesAtIndex(i, &r);
            // A run without a foreground colour is skipped, as is one in another colour, so an
            // empty result means that nothing is accented.
            if (a.foregroundColor && *a.foregroundColor == accent)
                parts.push_back(platform::utf16::substring(m.attString.string(), r));
            i = r.location + r.length;
        }
        return parts;
    }
    // Stores recent sets, the first given the newest.
    static void store(const std::vector<std::pair<double, int64_t>>& rows) {
        // Rows are written back to front with rising stamps, so the first one given ends up the
        // newest. For {{60, 8}, {65, 5}} the 65 lb row gets 1000 and the 60 lb row 1001, which
        // puts 60 x 8 at index 0 of the strip.
        int64_t stamp = 1000;
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            VeskRecentActionSetDataModel row;
            row.exerciseId = 10030;
            row.weight = it->first;
            row.reps = it->second;
            row.timeStamp = stamp++;
            // A failed assertion returns from store() alone, not from the calling test; ASSERT
            // macros also need the function to return void.
            ASSERT_TRUE(row.saveToDB());
        }
    }
    // The strip with a host that applies a chip as the card does: the same values clear the set.
    std::shared_ptr<VeskWorkoutExerciseCardFooterView> strip(const std::shared_ptr<VeskActionSetModel>& s) {
        auto footer = std::make_shared<VeskWorkoutExerciseCardFooterView>(
            platform::Rect(0, 200, VeskScreen::width(), VeskWorkoutExerciseCardFooterView::heightForFooter()));
        root()->addSubview(footer);
        // The footer keeps the closure, so a shared pointer captured in it would hold the footer
        // alive in a cycle.
        std::weak_ptr<VeskWorkoutExerciseCardFooterView> weak = footer;
        footer->setUseRecentDataClosure([this, s, weak](int64_t reps, double weight) {
            // Logged before the set changes, as repetitions and then pounds with two decimals, for
            // example "5 x 65.00".
            applied_.push_back(platform::format("%ld x %@", {reps, platform::numbers::fixed(weight, 2)}));
            VeskRecentActionSetDataModel row;
            row.weight = weight;
            row.reps = reps;
            // Compared before anything is written. With the set at 65 x 5, a chip sending 65 x 5
            // again clears both values to 0; other values overwrite the set.
            if (Model::holdsValuesOf(row, *s)) {
                s->setWeight(0);
                s->reps = 0;
            } else {
                s->setWeight(weight);
                s->reps = reps;
            }
            // The edited set has just changed, so the strip is configured again; the tests read
            // isSelected and isAllSame from the data source right after a tap.
            if (auto f = weak.lock()) f->configWith(s);
        });
        footer->configWith(s);
        root()->layoutIfNeeded();
        return footer;
    }
    // One entry for each time the footer handed values to the host. A tap that merely moves the
    // choice leaves it unchanged.
    std::vector<std::string> applied_;
};

// The edited set stays at 50 kg x 10 while the chip varies in repetitions, in both values, in
// weight and in neither. When both differ, the separator is accented too, so the whole text comes
// back as a single run.
TEST_F(VeskRecentChips, OnlyTheDifferingPartIsInTheAccentColour) {
    auto edited = set(50 * kLb, 10);
    const auto reps = chip(edited, 50 * kLb, 8);
    EXPECT_EQ(reps.attString.string(), "50 kg \u00D7 8 Reps");
    EXPECT_EQ(accented(reps), std::vector<std::string>{"8 Reps"});
    EXPECT_FALSE(reps.isAllSame);
    const auto both = chip(edited, 55 * kLb, 8);
    EXPECT_EQ(accented(both), std::vector<std::string>{"55 kg \u00D7 8 Reps"});
    const auto weight = chip(edited, 55 * kLb, 10);
    EXPECT_EQ(accented(weight), std::vector<std::string>{"55 kg"});
    const auto same = chip(edited, 50 * kLb, 10);
    EXPECT_TRUE(same.isAllSame);
    EXPECT_TRUE(accented(same).empty());
}

// Types 2 and 3 show no weight. Type 3 reads the number as seconds: 95 is one minute and 35
// seconds, "01:35". A type outside the known forms, here 7, gives an empty text.
TEST_F(VeskRecentChips, ZeroAndOneRepetitionTakeTheSingularKey) {
    auto edited = set(0, 0);
    EXPECT_EQ(chip(edited, 0, 0, 2).attString.string(), "0 Rep");
    EXPECT_EQ(chip(edited, 0, 1, 2).attString.string(), "1 Rep");
    EXPECT_EQ(chip(edited, 0, 2, 2).attString.string(), "2 Reps");
    EXPECT_EQ(chip(edited, 0, 95, 3).attString.string(), "01:35");
    EXPECT_EQ(accented(chip(edited, 0, 95, 3)), std::vector<std::string>{"01:35"});
    EXPECT_EQ(chip(edited, 0, 95, 7).attString.string(), "");
}

// 110.2 lb is about 49.99 kg. Rounded to 50 kg and turned back into pounds it becomes 110.23113,
// so a 50 kg chip counts as the same although the stored number differs.
TEST_F(VeskRecentChips, AKilogramUsersDefaultWeightIsComparedRounded) {
    auto edited = set(110.2, 8);
    // An origin weight equal to the current weight is what makes this set count as holding its
    // default; the next line checks that before the rounding is tested.
    edited->originWeight = 110.2;
    ASSERT_TRUE(edited->isDefaultWeight());
    EXPECT_EQ(platform::numbers::fixed(Model::normalizedWeight(*edited), 5), "110.23113");
    EXPECT_TRUE(chip(edited, 50 * kLb, 8).isAllSame);
}

TEST_F(VeskRecentChips, RightToLeftPutsTheRepetitionsOrTimeFirst) {
    setAppLanguage("ar");
    auto edited = set(50 * kLb, 10);
    const auto reps = chip(edited, 50 * kLb, 8);
    const std::string unit = VeskDataManager::currentWeightUnitStr();
    // rfind from position 0 is a starts-with check. The repetitions part opens with U+202A, the
    // left-to-right embedding mark, whereas the timed text below starts directly with its digits.
    EXPECT_EQ(reps.attString.string().rfind("\u202A", 0), 0u);
    EXPECT_TRUE(reps.attString.string().ends_with(" \u00D7 " + unit + " 50"));
    const auto timed = chip(edited, 50 * kLb, 95, 1);
    EXPECT_EQ(timed.attString.string(), "01:35 \u00D7 " + unit + " 50");
}

// The footer sends the same values on both taps, which is why applied_ grows to two entries. The
// clearing happens in the host's closure, and the reload that follows leaves no chosen chip.
TEST_F(VeskRecentChips, TheFirstTapFillsTheSetAndTheSecondClearsIt) {
    store({{60, 8}, {65, 5}});
    auto edited = set(0, 0);
    auto footer = strip(edited);
    ASSERT_EQ(footer->dataSource().size(), 2u);
    EXPECT_EQ(VeskWorkoutExerciseCardFooterView::heightForFooter(), 81);
    footer->didSelectItemAtIndex(1);
    EXPECT_EQ(applied_, std::vector<std::string>{"5 x 65.00"});
    EXPECT_EQ(edited->weight(), 65);
    EXPECT_EQ(edited->reps, 5);
    ASSERT_EQ(footer->currentSelectIndex(), 1);
    EXPECT_TRUE(footer->dataSource()[1]->isSelected);
    EXPECT_TRUE(footer->dataSource()[1]->isAllSame);
    footer->didSelectItemAtIndex(1);
    EXPECT_EQ(applied_.size(), 2u);
    EXPECT_EQ(edited->weight(), 0);
    EXPECT_EQ(edited->reps, 0);
    EXPECT_FALSE(footer->currentSelectData());
}

// The set already holds 60 x 8 but no chip is chosen yet, so the first tap must not reach the
// host, which would take equal values as a request to clear the set.
TEST_F(VeskRecentChips, AChipThatAlreadyEqualsTheSetOnlyBecomesTheChosenOne) {
    store({{60, 8}});
    auto edited = set(60, 8);
    auto footer = strip(edited);
    footer->didSelectItemAtIndex(0);
    EXPECT_TRUE(applied_.empty());
    EXPECT_EQ(edited->weight(), 60);
    EXPECT_TRUE(footer->dataSource()[0]->isSelected);
    footer->configWith(edited);
    EXPECT_TRUE(footer->dataSource()[0]->isSelected) << "the choice survives a reload";
    edited->reps = 9;
    footer->configWith(edited);
    EXPECT_FALSE(footer->dataSource()[0]->isSelected) << "chosen only while the set holds its values";
    // The chosen index outlives the mismatch: changing the repetitions to 9 takes away the chip's
    // selected mark, not the footer's memory of which chip was chosen.
    EXPECT_EQ(footer->currentSelectIndex(), 0);
}

// The second chip's values differ from those the first tap filled in, so the host overwrites the
// set and does not clear it.
TEST_F(VeskRecentChips, ATapOnAnotherChipMovesTheChoice) {
    store({{60, 8}, {65, 5}});
    auto edited = set(0, 0);
    auto footer = strip(edited);
    footer->didSelectItemAtIndex(0);
    footer->didSelectItemAtIndex(1);
    EXPECT_EQ(applied_, (std::vector<std::string>{"8 x 60.00", "5 x 65.00"}));
    EXPECT_FALSE(footer->dataSource()[0]->isSelected);
    EXPECT_TRUE(footer->dataSource()[1]->isSelected);
}

struct ChipPicture {
    const char* profile;
    const char* language;
};

class VeskRecentChipPictures : public VeskRecentChips, public ::testing::WithParamInterface<ChipPicture> {
protected:
    // The profile is chosen in the constructor because GoogleTest runs it before SetUp, so the
    // screen size is settled when the base fixture sets up.
    VeskRecentChipPictures() { useProfile(GetParam().profile); }
};

TEST_P(VeskRecentChipPictures, AStripOfChips) {
    setAppLanguage(GetParam().language);
    store({{50 * kLb, 8}, {55 * kLb, 8}, {50 * kLb, 10}, {45 * kLb, 12}});
    auto edited = set(50 * kLb, 10);
    auto footer = strip(edited);
    // Index 2 is the 50 kg x 10 chip, equal to the edited set, so this tap chooses it without
    // changing any values; the picture then shows a chosen chip among differing ones.
    footer->didSelectItemAtIndex(2);
    root()->layoutIfNeeded();
    keepPNG("recent-chips-" + std::string(GetParam().language) + "-" +
            std::to_string(static_cast<int>(VeskScreen::width())));
    auto first = footer->listView()->cellForItemAtIndexPath(platform::IndexPath{0, 0});
    ASSERT_TRUE(first);
    const auto onScreen = first->convertRectToView(first->bounds(), nullptr);
    // The first chip keeps 16 points from the leading edge, which is the right-hand side of the
    // screen in Arabic.
    if (std::string(GetParam().language) == "ar") EXPECT_NEAR(onScreen.maxX(), VeskScreen::width() - 16, 0.01);
    else EXPECT_NEAR(onScreen.minX(), 16, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Screens, VeskRecentChipPictures,
                         ::testing::Values(ChipPicture{"phone-375", "en"}, ChipPicture{"phone-375", "ar"},
                                           ChipPicture{"phone-320x568", "en"}, ChipPicture{"phone-320x568", "ar"}),
                         [](const auto& info) {
                             // GoogleTest accepts letters, digits and underscores in these names
                             // and needs them unique, so the dashed profile becomes a plain
                             // suffix, as in "en375". A further profile would need its own suffix,
                             // since all but phone-375 map to "320".
                             return std::string(info.param.language) +
                                    (std::string(info.param.profile) == "phone-375" ? "375" : "320");
                         });

}  // namespace
