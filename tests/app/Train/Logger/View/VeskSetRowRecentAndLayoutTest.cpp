// The set row's recent-set write against the store, its spacings on narrow and wide screens, and pictures of
// the four set types in their three looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Tool/VeskScreen.h"
#include "app/data/VeskActionSetType.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskDefaultWeight.h"
#include "app/data/VeskRecentActionSetDataModel.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/KeyboardManager.h"
#include "tests/app/Train/Logger/View/VeskSetRowFixture.h"

namespace {

using Row = VeskWorkoutActionSetItemView;
using Type = VeskActionSetType;
using DM = VeskDataManager;

// A weight-and-repetitions exercise of the packaged catalogue.
constexpr int64_t kSetRowSquat = 10064;

// Tests what saveSetData leaves in the recent-set store, for one exercise.
class VeskSetRowRecentSets : public VeskSetRowFixture {
protected:
    void SetUp() override {
        VeskSetRowFixture::SetUp();
        // The tests write weight and repetitions pairs, so the exercise has to be of that type. A
        // failure here skips the test body.
        ASSERT_EQ(Type::withActionId(kSetRowSquat), Type::kWeightAndReps);
    }
    // Writes straight to the store with a chosen stamp, so the age of each pair is known without
    // going through a row.
    static void store(double pounds, int64_t reps, int64_t stamp) {
        VeskRecentActionSetDataModel row;
        row.exerciseId = kSetRowSquat;
        row.weight = pounds;
        row.reps = reps;
        row.timeStamp = stamp;
        ASSERT_TRUE(row.saveToDB());
    }
    // Keeps the store's order, newest first, and drops the stamps, so contents can be compared
    // without the time.
    static std::vector<std::pair<double, int64_t>> pairs() {
        std::vector<std::pair<double, int64_t>> list;
        for (const auto& row : DM::getRecentActionSetDataWithActionId(kSetRowSquat))
            list.emplace_back(row.weight, row.reps);
        return list;
    }
};

TEST_F(VeskSetRowRecentSets, AChangedStoredPairIsStampedAgain) {
    store(60, 8, 1000);
    store(65, 8, 2000);
    auto set = makeSet(60, 8, kSetRowSquat);
    // Set by hand in place of an edit; without a changed flag saveSetData writes nothing.
    set->isWeightChanged = true;
    auto row = makeRow(set, Row::kLoggerRow, Type::kWeightAndReps);
    row->saveSetData();
    auto rows = DM::getRecentActionSetDataWithActionId(kSetRowSquat);
    // Still two rows: the pair 60 x 8 was the older one and is moved to the front, not added a
    // second time.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.front().weight, 60) << "newest first";
    EXPECT_EQ(rows.front().timeStamp, platform::Clock::nowMs());
    EXPECT_FALSE(set->isWeightChanged);
    EXPECT_FALSE(set->isRepsChanged);
}

TEST_F(VeskSetRowRecentSets, ASixthPairPushesOutTheOldest) {
    // Weights 50, 55, 60, 65 and 70 with stamps 1000 to 5000, so 50 x 8 is the oldest of a full
    // list of five.
    for (int64_t i = 0; i < 5; ++i) store(50 + 5.0 * static_cast<double>(i), 8, 1000 * (i + 1));
    auto set = makeSet(80, 10, kSetRowSquat);
    set->isRepsChanged = true;
    auto row = makeRow(set, Row::kLoggerRow, Type::kWeightAndReps);
    row->saveSetData();
    auto list = pairs();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list.front(), (std::pair<double, int64_t>{80, 10}));
    EXPECT_EQ(std::count(list.begin(), list.end(), std::pair<double, int64_t>{50, 8}), 0) << "the oldest went";
}

TEST_F(VeskSetRowRecentSets, NothingIsWrittenWithoutAChangeOrAValue) {
    store(60, 8, 1000);
    auto unchanged = makeSet(70, 8, kSetRowSquat);
    auto row = makeRow(unchanged, Row::kLoggerRow, Type::kWeightAndReps);
    row->saveSetData();
    // Here the weight counts as changed but the repetitions are 0, so the missing value alone has
    // to stop the write.
    auto noReps = makeSet(70, 0, kSetRowSquat);
    noReps->isWeightChanged = true;
    auto second = makeRow(noReps, Row::kLoggerRow, Type::kWeightAndReps, 200);
    second->saveSetData();
    EXPECT_EQ(pairs(), (std::vector<std::pair<double, int64_t>>{{60, 8}}));
    EXPECT_FALSE(noReps->isWeightChanged) << "the flags end cleared in every case";
}

TEST_F(VeskSetRowRecentSets, ADefaultWeightIsWrittenRoundedInTheUsersUnit) {
    setKilograms(true);
    auto set = makeSet(50.3, 8, kSetRowSquat);
    // An origin weight equal to the weight marks it as a default that the user hasn't altered.
    set->originWeight = 50.3;
    set->isRepsChanged = true;
    auto row = makeRow(set, Row::kLoggerRow, Type::kWeightAndReps);
    row->saveSetData();
    auto list = pairs();
    ASSERT_EQ(list.size(), 1u);
    // 50.3 lb is about 22.8 kg, which rounds to 23 kg and goes back into the store as about 50.7
    // lb. The tight tolerance would catch the unrounded 50.3.
    EXPECT_NEAR(list.front().first, 23 * VeskDefaultWeight::kPoundsPerKilogram, 1e-9);
}

TEST_F(VeskSetRowRecentSets, KeysThenTheEndOfTheEditDecideTheWrite) {
    auto set = makeSet(60, 8, kSetRowSquat);
    auto row = makeRow(set, Row::kLoggerRow, Type::kWeightAndReps);
    ASSERT_TRUE(row->repsTF()->becomeFirstResponder());
    // The 8 is deleted before 10 is typed, or the field would read 810. No flag is set by hand in
    // this test: the edit itself has to mark the change.
    pressKeys(*row, "<10");
    ASSERT_TRUE(row->repsTF()->resignFirstResponder());
    row->saveSetData();
    EXPECT_EQ(pairs(), (std::vector<std::pair<double, int64_t>>{{60, 10}}));
}

// ---- Spacings

struct SpacingCase {
    const char* profile;
    int64_t kind;
    // The four gaps in reading order: index to weight, weight to its unit, unit to repetitions,
    // repetitions to their unit.
    double a, b, c, d;
};
std::ostream& operator<<(std::ostream& os, const SpacingCase& c) { return os << c.profile << " " << c.kind; }

class VeskSetRowSpacing : public VeskSetRowFixture, public ::testing::WithParamInterface<SpacingCase> {
protected:
    // Set in the constructor, before SetUp and before any row takes its width from the screen.
    VeskSetRowSpacing() { useProfile(GetParam().profile); }
};

TEST_P(VeskSetRowSpacing, BetweenTheFieldsAndTheirUnits) {
    const auto& c = GetParam();
    auto row = makeRow(makeSet(60, 8), c.kind, Type::kWeightAndReps);
    const auto index = row->indexLabel()->frame(), weight = row->weightTF()->frame(),
               weightUnit = row->weightUnitLabel()->frame(), reps = row->repsTF()->frame(),
               repsUnit = row->repsUnitLabel()->frame();
    EXPECT_NEAR(weight.minX() - index.maxX(), c.a, 0.01);
    EXPECT_NEAR(weightUnit.minX() - weight.maxX(), c.b, 0.01);
    EXPECT_NEAR(reps.minX() - weightUnit.maxX(), c.c, 0.01);
    EXPECT_NEAR(repsUnit.minX() - reps.maxX(), c.d, 0.01);
    // The last unit has to end at least 3 points before the edge of the row's background, which is
    // what forces the smaller gaps on a narrow screen.
    EXPECT_LE(repsUnit.maxX(), row->bgView()->bounds().width() - 3 + 0.01);
    EXPECT_EQ(weight.width(), 60);
    EXPECT_EQ(weight.height(), 40);
    // A field 40 high with its middle at 29 runs from 9 to 49.
    EXPECT_NEAR(weight.midY(), 29, 0.01);
    const auto check = row->selectButton()->frame();
    // In the logger the tick button covers 5 to 45 and the index starts at 55. In the plan editor
    // the button has no width and stands at 15, so the index starts at 20.
    EXPECT_EQ(check.minX(), c.kind == Row::kLoggerRow ? 5 : 15);
    EXPECT_EQ(check.width(), c.kind == Row::kLoggerRow ? 40 : 0);
    EXPECT_EQ(index.minX() - check.maxX(), c.kind == Row::kLoggerRow ? 10 : 5);
    EXPECT_GE(index.width(), 25);
}

// From 375 to 320 points the logger's gaps shrink from 76 to 39 in total, and the plan editor's
// from 94 to 48.
INSTANTIATE_TEST_SUITE_P(Screens, VeskSetRowSpacing,
                         ::testing::Values(SpacingCase{"phone-375", Row::kLoggerRow, 25, 13, 25, 13},
                                           SpacingCase{"phone-320x568", Row::kLoggerRow, 10, 8, 13, 8},
                                           SpacingCase{"phone-375", Row::kPlanEditorRow, 26, 20, 28, 20},
                                           SpacingCase{"phone-320x568", Row::kPlanEditorRow, 15, 10, 15, 8}),
                         [](const auto& info) {
                             // Built from row kind and width, because the profile's dashes aren't
                             // allowed in a test name.
                             return std::string(info.param.kind == Row::kLoggerRow ? "Logger" : "PlanEditor") +
                                    (std::string(info.param.profile) == "phone-375" ? "375" : "320");
                         });

class VeskSetRowMirrored : public VeskSetRowFixture {};

TEST_F(VeskSetRowMirrored, ArabicLaysTheRowOutFromTheRight) {
    // The language is set before the row is made, so the row is laid out from the right from the
    // start.
    setAppLanguage("ar");
    auto row = makeRow(makeSet(60, 8), Row::kLoggerRow, Type::kWeightAndReps);
    const auto check = row->selectButton()->frame(), index = row->indexLabel()->frame(),
               weight = row->weightTF()->frame();
    // The same distances as in the left-to-right logger row, 5, 10 and 25, but measured from the
    // right edge inwards.
    EXPECT_EQ(row->bgView()->bounds().width() - check.maxX(), 5);
    EXPECT_NEAR(check.minX() - index.maxX(), 10, 0.01);
    EXPECT_NEAR(index.minX() - weight.maxX(), 25, 0.01);
    row->indicatorSelectWithAnimate(false, true);
    row->layoutIfNeeded();
    EXPECT_EQ(VeskScreen::width() - row->bgView()->frame().maxX(), 26) << "the offset is from the leading side";
}

// ---- Pictures: the four set types not done, done and warned, in English and Arabic, on 375 and 320 points

struct SetRowPictureCase {
    const char* profile;
    const char* language;
};
std::ostream& operator<<(std::ostream& os, const SetRowPictureCase& c) { return os << c.profile << " " << c.language; }

class VeskSetRowPictures : public VeskSetRowFixture, public ::testing::WithParamInterface<SetRowPictureCase> {
protected:
    VeskSetRowPictures() { useProfile(GetParam().profile); }
};

TEST_P(VeskSetRowPictures, FourSetTypesInEachLook) {
    const auto& c = GetParam();
    setAppLanguage(c.language);
    // As in the logger, which switches the keyboard-avoidance manager off: the keypad comes up alone.
    platform::KeyboardManager::sharedManager().setEnable(false);
    platform::KeyboardManager::sharedManager().setEnableAutoToolbar(false);
    const std::string suffix = std::string(c.language) + "-" + std::to_string(static_cast<int>(VeskScreen::width()));
    // Not done, done, then each set type warned in turn (the warning leaves a row that loses the focus).
    for (int look = 0; look < 6; ++look) {
        // The rows of the look before have to go, or they would lie under the new ones in the
        // picture.
        root()->removeAllSubviews();
        const bool done = look == 1;
        // -2 and -1 for the first two looks, which match no type, so nothing is warned there;
        // looks 2 to 5 give types 0 to 3.
        const int64_t warnedType = look - 2;
        std::vector<std::shared_ptr<Row>> rows;
        for (int64_t type = 0; type < 4; ++type) {
            const bool weighted = type == Type::kWeightAndReps || type == Type::kWeightAndTime;
            const bool timed = type == Type::kWeightAndTime || type == Type::kTimeOnly;
            // The warned set lacks a value: its repetitions are 0, and a weight of 60 is left only
            // in the weight-and-repetitions type. The others are complete, with the time of the
            // timed types held in the repetitions field.
            auto set = type == warnedType ? makeSet(type == Type::kWeightAndReps ? 60 : 0, 0)
                                          : makeSet(weighted ? 102.5 : 0, timed ? 95 : 12);
            set->isFinished = done;
            if (type == Type::kWeightAndReps) set->rpe = "8.5";
            if (type == Type::kRepsOnly) set->isRepsColorChange = true;
            // In the first two looks the repetitions-only row is drawn as a plan editor row, so
            // the pictures show both kinds side by side.
            const int64_t kind = type == Type::kRepsOnly && look < 2 ? Row::kPlanEditorRow : Row::kLoggerRow;
            // Tops of 70, 136, 202 and 268; the rows are added in type order, so a type can serve
            // as the index into the list below.
            rows.push_back(makeRow(set, kind, type, 70 + 66.0 * static_cast<double>(type), type + 1));
        }
        if (warnedType >= 0) {
            rows[static_cast<size_t>(warnedType)]->select();
            advance(1.3);  // the red after both flashes, and the keypad up
        }
        // In the warned looks this also proves that selecting an incomplete set does not tick it.
        for (const auto& row : rows) EXPECT_EQ(row->selectButton()->isSelected(), done);
        const std::string name = look == 0 ? "not-done" : look == 1 ? "done" : "warned-type" + std::to_string(warnedType);
        keepPNG("set-row-" + name + "-" + suffix);
        // Done only after the picture, since the warning goes with the focus. The wait lets the
        // keypad leave before the next look is built.
        for (const auto& row : rows) row->endEditing(true);
        advance(0.3);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, VeskSetRowPictures,
                         ::testing::Values(SetRowPictureCase{"phone-375", "en"}, SetRowPictureCase{"phone-375", "ar"},
                                           SetRowPictureCase{"phone-320x568", "en"},
                                           SetRowPictureCase{"phone-320x568", "ar"}),
                         [](const auto& info) {
                             // Gives names such as en375 and ar320, unique for each pair of
                             // language and width.
                             return std::string(info.param.language) +
                                    (std::string(info.param.profile) == "phone-375" ? "375" : "320");
                         });

}  // namespace
