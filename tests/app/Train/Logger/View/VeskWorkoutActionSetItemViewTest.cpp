// The set row: its layout by row kind, set type and screen width, what it shows of a set, ticking and the
// missing-value warning, the next key, values set from outside and the recent-set write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Tool/VeskNotificationNumber.h"
#include "app/Tool/VeskScreen.h"
#include "app/data/VeskActionSetType.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskDefaultWeight.h"
#include "platform/foundation/Clock.h"
#include "platform/services/Analytics.h"
#include "platform/ui/KeyboardHost.h"
#include "platform/ui/Layer.h"
#include "tests/app/Train/Logger/View/VeskSetRowFixture.h"

namespace {

using Row = VeskWorkoutActionSetItemView;
using Type = VeskActionSetType;
using platform::Color;

// The parse result is dereferenced without a check, so pass only literals that are known to parse.
// A translucent colour is made by the caller, as with the warning red at 0.2.
Color hex(const char* text) { return *Color::fromHex(text); }

// Both the colour and the shake animation must be attached. A field that has lost just one of them
// already counts as not warned, so the tests that watch the red disappear look up the colour key
// directly.
bool isWarned(const VeskActionSetTF& field) {
    return field.layer().animationForKey(Row::kWarningColorKey) && field.layer().animationForKey(Row::kWarningShakeKey);
}

// Keeps the order of recording and drops everything but the name, so a comparison also catches an
// extra or repeated event.
std::vector<std::string> eventNames() {
    std::vector<std::string> names;
    for (const auto& event : platform::Analytics::recordedEvents()) names.push_back(event.name);
    return names;
}

class VeskSetRowTest : public VeskSetRowFixture {};

// ---- Ticking

TEST_F(VeskSetRowTest, TickingWithAMissingValueWarnsItAndKeepsTheKeypad) {
    // The repetitions are the missing value here: 60 pounds is complete and 0 repetitions is not.
    auto set = makeSet(60, 0);
    auto row = makeRow(set, Row::kLoggerRow, Type::kWeightAndReps);
    ASSERT_TRUE(row->weightTF()->becomeFirstResponder());
    advance(0.3);
    host_->calls.clear();

    ASSERT_TRUE(driver().tap(row->selectButton()));
    // The click is logged even though the tick is refused.
    EXPECT_EQ(eventNames(), std::vector<std::string>{"log_checkbox_click"});
    EXPECT_TRUE(row->repsTF()->isFirstResponder());
    EXPECT_TRUE(platform::KeyboardHost::shared().isVisible());
    EXPECT_TRUE(isWarned(*row->repsTF()));
    EXPECT_FALSE(isWarned(*row->weightTF()));
    // A refused tick still reaches the host, as false, although the set was never ticked before.
    EXPECT_EQ(host_->selects, std::vector<bool>{false});
    EXPECT_FALSE(set->isFinished);
    EXPECT_FALSE(row->selectButton()->isSelected());
    // The red stays after the flashes until a style change removes it.
    advance(2);
    EXPECT_EQ(row->repsTF()->layer().presentationState().backgroundColor, hex("#C84040").withAlphaComponent(0.2));
    // The 8 goes to the repetitions field because the refused tick moved the focus there, and
    // typing is the style change that takes the held red away.
    pressKeys(*row, "8");
    EXPECT_FALSE(row->repsTF()->layer().animationForKey(Row::kWarningColorKey));
}

TEST_F(VeskSetRowTest, TickingAFullSetTurnsItGreenAndBack) {
    auto set = makeSet(60, 8);
    auto row = makeRow(set, Row::kLoggerRow, Type::kWeightAndReps);
    ASSERT_TRUE(row->repsTF()->becomeFirstResponder());
    advance(0.3);

    // Nothing is missing at 60 by 8, so this tap takes the other path from the test above: the
    // focus is given up instead of moved, and the host hears true.
    ASSERT_TRUE(driver().tap(row->selectButton()));
    EXPECT_FALSE(row->repsTF()->isFirstResponder()) << "the keypad goes down";
    EXPECT_EQ(host_->selects, std::vector<bool>{true});
    EXPECT_TRUE(set->isFinished);
    EXPECT_TRUE(row->selectButton()->isSelected());
    // At 0.075 seconds the colour must be neither the start nor the end one, which proves a
    // gradual fade. By 0.175 seconds in total it must have arrived, so a longer fade would fail
    // the next check.
    advance(0.075);
    auto halfway = row->bgView()->layer().presentationState().backgroundColor;
    EXPECT_NE(halfway, hex("#F4F4F4"));
    EXPECT_NE(halfway, hex("#388E3C"));
    advance(0.1);
    EXPECT_EQ(row->bgView()->layer().presentationState().backgroundColor, hex("#388E3C"));
    EXPECT_EQ(row->indexLabel()->textColor(), Color::whiteColor());
    EXPECT_EQ(row->weightTF()->textColor(), Color::whiteColor());
    EXPECT_EQ(row->weightTF()->backgroundColor(), Color::white(1, 0.2));

    advance(1.1);
    ASSERT_TRUE(driver().tap(row->selectButton()));
    // The host's list is not cleared between the taps, so the untick is the second entry.
    EXPECT_EQ(host_->selects, (std::vector<bool>{true, false}));
    advance(0.2);
    EXPECT_EQ(row->bgView()->layer().presentationState().backgroundColor, hex("#F4F4F4"));
    EXPECT_EQ(row->indexLabel()->textColor(), Color::blackColor());
}

// One refused tick. For the timed set types reps holds seconds. The entries of warned must be in
// the order weight, reps, time, because the test collects them in that order and compares whole
// lists.
struct WarnCase {
    const char* name;
    int64_t setType;
    double pounds;
    int64_t reps;
    const char* focused;
    std::vector<const char*> warned;
};
// Lets GoogleTest print a failing case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const WarnCase& c) { return os << c.name; }

class VeskSetRowWarning : public VeskSetRowFixture, public ::testing::WithParamInterface<WarnCase> {};

TEST_P(VeskSetRowWarning, FocusesAndFlashesTheMissingFields) {
    const auto& c = GetParam();
    auto row = makeRow(makeSet(c.pounds, c.reps), Row::kLoggerRow, c.setType);
    // Called directly rather than through a tap, and no time is advanced, so the animations are
    // looked up as soon as they have been attached.
    row->select();
    EXPECT_EQ(host_->selects, std::vector<bool>{false});
    std::vector<std::string> warned;
    std::string focused;
    for (const auto& field : {row->weightTF(), row->repsTF(), row->timeTF()}) {
        // An identifier shorter than the seven-character prefix would make substr throw, so each
        // of the three fields has to keep that prefix.
        const std::string name = field->accessibilityIdentifier().substr(7);  // after "setRow."
        if (isWarned(*field)) warned.push_back(name);
        // If no field holds the focus the string stays empty and the comparison below fails, since
        // each case names a field.
        if (field->isFirstResponder()) focused = name;
    }
    EXPECT_EQ(focused, c.focused);
    EXPECT_EQ(warned, std::vector<std::string>(c.warned.begin(), c.warned.end()));
}

// Focus goes to the first missing field, while each missing field is warned: no weight and no time
// focuses weight but flashes both. A field the set type doesn't use is never warned, so RepsOnly
// with 0 pounds flashes only reps. The lambda turns the names into test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, VeskSetRowWarning,
    ::testing::Values(
        // A weight below 1 counts as missing here, and both fields flash.
        WarnCase{"HalfAPoundAndNoReps", Type::kWeightAndReps, 0.5, 0, "weight", {"weight", "reps"}},
        WarnCase{"NoReps", Type::kWeightAndReps, 60, 0, "reps", {"reps"}},
        WarnCase{"NoWeight", Type::kWeightAndReps, 0, 8, "weight", {"weight"}},
        WarnCase{"NoWeightNoTime", Type::kWeightAndTime, 0, 0, "weight", {"weight", "time"}},
        WarnCase{"NoTimeWithWeight", Type::kWeightAndTime, 60, 0, "time", {"time"}},
        WarnCase{"RepsOnly", Type::kRepsOnly, 0, 0, "reps", {"reps"}},
        WarnCase{"TimeOnly", Type::kTimeOnly, 0, 0, "time", {"time"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The weight is still 0 when the keyboard leaves, so it is the loss of focus, not a corrected
// value, that removes the red. The check waits 0.35 seconds after the focus is given up.
TEST_F(VeskSetRowTest, TheWarningGoesWhenTheKeyboardLeavesAnUnfinishedRow) {
    auto row = makeRow(makeSet(0, 8), Row::kLoggerRow, Type::kWeightAndReps);
    row->select();
    ASSERT_TRUE(isWarned(*row->weightTF()));
    ASSERT_TRUE(row->weightTF()->resignFirstResponder());
    advance(0.35);
    EXPECT_FALSE(row->weightTF()->layer().animationForKey(Row::kWarningColorKey));
}

// ---- Next key

TEST_F(VeskSetRowTest, TheNextKeyWalksTheFieldsThenTicksACompleteLoggerRow) {
    auto set = makeSet(60, 8);
    auto row = makeRow(set, Row::kLoggerRow, Type::kWeightAndReps);
    ASSERT_TRUE(row->weightTF()->becomeFirstResponder());
    // Drops the calls made by the first focus, so that the lists below hold only what each key
    // press causes.
    host_->calls.clear();
    pressKeys(*row, "N");
    EXPECT_TRUE(row->repsTF()->isFirstResponder());
    // The field being left reports its end before the next one begins. Index 1 is the repetitions
    // field, flagged as the last of this row.
    EXPECT_EQ(host_->calls, (std::vector<std::string>{"end 0", "begin 1 last"}));
    host_->calls.clear();
    pressKeys(*row, "N");
    EXPECT_EQ(keyboardNexts(), (std::vector<bool>{false, false, true}));
    // The tick comes before the request to move on, so the host already knows the set is done when
    // it is asked for the next one.
    EXPECT_EQ(host_->calls, (std::vector<std::string>{"select YES", "next"}));
    EXPECT_TRUE(set->isFinished);
}

// The set is complete, so a logger row would tick it at this point. Here the host gets just the
// request to move on, with no select call before it.
TEST_F(VeskSetRowTest, TheNextKeyOfAPlanEditorRowTicksNothing) {
    auto set = makeSet(60, 8);
    auto row = makeRow(set, Row::kPlanEditorRow, Type::kRepsOnly);
    ASSERT_TRUE(row->repsTF()->becomeFirstResponder());
    host_->calls.clear();
    EXPECT_TRUE(row->becomeNextResponder());
    EXPECT_EQ(keyboardNexts(), std::vector<bool>{true});
    EXPECT_EQ(host_->calls, std::vector<std::string>{"next"});
    EXPECT_FALSE(set->isFinished);
}

TEST_F(VeskSetRowTest, TheNextKeyReadsDoneOnTheWorkoutsLastField) {
    auto row = makeRow(makeSet(60, 8), Row::kLoggerRow, Type::kWeightAndReps);
    auto& center = platform::NotificationCenter::defaultCenter();
    // The post names no row, so the title depends only on the flag it carries. The row must exist
    // before the post in order to hear it.
    center.post(Row::kKeyboardNextBtnChanged, VeskNotificationNumber::withBool(true));
    EXPECT_EQ(row->inputBoard()->nextButton()->currentTitle(), "Done");
    center.post(Row::kKeyboardNextBtnChanged, VeskNotificationNumber::withBool(false));
    EXPECT_EQ(row->inputBoard()->nextButton()->currentTitle(), "Next");
}

// ---- Values from outside

TEST_F(VeskSetRowTest, ZeroFromOutsideUnticksADoneSet) {
    auto set = makeSet(60, 8);
    set->isFinished = true;
    auto row = makeRow(set, Row::kLoggerRow, Type::kWeightAndReps);
    // Going from 60 to 0 leaves the done set without a weight, so the tick is withdrawn through
    // the host as well as on the set, and the edit is announced once.
    row->changeWeight("0");
    EXPECT_EQ(host_->selects, std::vector<bool>{false});
    EXPECT_FALSE(set->isFinished);
    EXPECT_EQ(set->weight(), 0);
    EXPECT_TRUE(set->isWeightChanged);
    EXPECT_EQ(count(Row::kActionSetEdited), 1);

    // For a timed set the second number is seconds, so this is a minute and a half that "00:00"
    // brings down to 0.
    auto timed = makeSet(0, 90);
    timed->isFinished = true;
    auto timeRow = makeRow(timed, Row::kLoggerRow, Type::kTimeOnly, 200);
    timeRow->changeTime("00:00");
    // Both rows report to the same host, so the first entry is left from the weight row above and
    // the second is the new one.
    EXPECT_EQ(host_->selects, (std::vector<bool>{false, false}));
    EXPECT_EQ(timed->reps, 0);
    EXPECT_FALSE(timed->isRepsChanged) << "a time from outside marks only its colour";
    EXPECT_TRUE(timed->isRepsColorChange);
}

TEST_F(VeskSetRowTest, ValuesFromOutsideAreStoredInPounds) {
    setKilograms(true);
    auto set = makeSet(0, 0);
    auto row = makeRow(set, Row::kLoggerRow, Type::kWeightAndReps);
    // The text is in the user's unit, kilograms here, and is multiplied up to pounds on its way
    // into the set.
    row->changeWeight("22.5");
    row->changeReps("8");
    EXPECT_NEAR(set->weight(), 22.5 * VeskDefaultWeight::kPoundsPerKilogram, 1e-9);
    EXPECT_EQ(set->reps, 8);
    EXPECT_EQ(row->weightTF()->text(), "22.5");
    EXPECT_EQ(row->weightTF()->textColor(), Color::blackColor()) << "an edited value leaves the plan's grey";
    // This changes only the displayed text: the field reads 30 while the set keeps the pounds of
    // 22.5 kilograms. A caller that doesn't store the weight itself would leave the two out of
    // step.
    row->useRecentWeight("30");
    EXPECT_EQ(row->weightTF()->text(), "30");
    EXPECT_NEAR(set->weight(), 22.5 * VeskDefaultWeight::kPoundsPerKilogram, 1e-9) << "the caller stored it";
    row->changeRPE("8.5");
    EXPECT_FALSE(row->rpeLabel()->isHidden());
    EXPECT_EQ(row->rpeLabel()->text(), "8.5");
    row->changeRPE(std::nullopt);
    EXPECT_TRUE(row->rpeLabel()->isHidden());
}

// ---- Configure

struct ShowCase {
    const char* name;
    bool kilograms;
    // Both are in pounds even when kilograms is true. Whether they are equal decides the rounding:
    // an equal pair is an untouched default.
    double pounds, originPounds;
    // Seconds when setType is one of the timed types, otherwise repetitions.
    int64_t reps;
    int64_t setType;
    const char* weightText;
    const char* otherText;  // repetitions or time
};
// Gives failures a readable case name, as for the warning cases.
std::ostream& operator<<(std::ostream& os, const ShowCase& c) { return os << c.name; }

class VeskSetRowShows : public VeskSetRowFixture, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(VeskSetRowShows, TheSetInTheUsersUnit) {
    const auto& c = GetParam();
    setKilograms(c.kilograms);
    auto set = makeSet(c.pounds, c.reps);
    // Has to be set before the row is built, because building it fills in the weight text that is
    // compared below.
    set->originWeight = c.originPounds;
    auto row = makeRow(set, Row::kLoggerRow, c.setType);
    EXPECT_EQ(row->weightTF()->text(), c.weightText);
    // Picks which of the two fields carries the second value, since a set type uses either time or
    // repetitions.
    const bool timed = c.setType == Type::kWeightAndTime || c.setType == Type::kTimeOnly;
    EXPECT_EQ((timed ? row->timeTF() : row->repsTF())->text(), c.otherText);
    EXPECT_EQ(row->weightUnitLabel()->text(), c.kilograms ? "KG" : "LBS");
}

// An untouched 50 pounds is about 22.7 kilograms and shows as 23, while an edited 22.5 keeps its
// decimal. 102.5 takes five characters and becomes 103. Negative zero equals zero but can print
// with a minus sign, hence its own case. 90 seconds reads 01:30.
INSTANTIATE_TEST_SUITE_P(
    Cases, VeskSetRowShows,
    ::testing::Values(ShowCase{"DefaultWeightRoundedInKilograms", true, 50, 50, 8, Type::kWeightAndReps, "23", "8"},
                      ShowCase{"EditedWeightKeepsADecimal", true, 22.5 * VeskDefaultWeight::kPoundsPerKilogram, 50,
                               8, Type::kWeightAndReps, "22.5", "8"},
                      ShowCase{"FiveCharactersRounded", false, 102.5, 0, 8, Type::kWeightAndReps, "103", "8"},
                      ShowCase{"NothingShowsEmpty", false, 0, 0, 0, Type::kWeightAndReps, "", ""},
                      ShowCase{"NegativeZeroShowsEmpty", false, -0.0, 0, 0, Type::kWeightAndReps, "", ""},
                      ShowCase{"TimeText", false, 0, 0, 90, Type::kTimeOnly, "", "01:30"},
                      ShowCase{"NoTime", false, 20, 0, 0, Type::kWeightAndTime, "20", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VeskSetRowTest, PlanValuesStandInGreyUntilEditedInTheLogger) {
    auto logger = makeRow(makeSet(60, 8), Row::kLoggerRow, Type::kWeightAndReps);
    EXPECT_EQ(logger->weightTF()->textColor(), Color::white(0, 0.3));
    EXPECT_EQ(logger->repsTF()->textColor(), Color::white(0, 0.3));
    EXPECT_FALSE(logger->selectButton()->isHidden());
    auto edited = makeSet(60, 8);
    // The colour flag belongs to one value: marking the repetitions turns only that field black
    // and leaves the weight grey.
    edited->isRepsColorChange = true;
    auto editedRow = makeRow(edited, Row::kLoggerRow, Type::kWeightAndReps, 200);
    EXPECT_EQ(editedRow->repsTF()->textColor(), Color::blackColor());
    EXPECT_EQ(editedRow->weightTF()->textColor(), Color::white(0, 0.3));
    auto plan = makeRow(makeSet(60, 8), Row::kPlanEditorRow, Type::kWeightAndReps, 300);
    EXPECT_EQ(plan->weightTF()->textColor(), Color::blackColor());
    EXPECT_TRUE(plan->selectButton()->isHidden());
}

TEST_F(VeskSetRowTest, TheEffortBadgeShowsOnlyAPositiveValue) {
    auto set = makeSet(60, 8);
    set->rpe = "9.0";
    auto row = makeRow(set, Row::kLoggerRow, Type::kWeightAndReps);
    EXPECT_FALSE(row->rpeLabel()->isHidden());
    EXPECT_EQ(row->rpeLabel()->text(), "9");
    EXPECT_NEAR(row->rpeLabel()->frame().maxX(), row->bgView()->frame().maxX() - 5, 0.01);
    EXPECT_EQ(row->rpeLabel()->frame().minY(), 0);
    set->rpe = "0";
    // The same row is configured a second time, so this also proves that a badge left visible by
    // an earlier set is hidden again.
    row->configWithRound(set, 1, Row::kLoggerRow, Type::kWeightAndReps);
    EXPECT_TRUE(row->rpeLabel()->isHidden());
}

// Only the left edge moves, from 16 to 26, while the right edge stays 16 from the screen's side.
// The background therefore gets 10 narrower rather than sliding across.
TEST_F(VeskSetRowTest, TheCurrentSetPositionMovesTheBackground) {
    auto row = makeRow(makeSet(60, 8), Row::kLoggerRow, Type::kWeightAndReps);
    EXPECT_EQ(row->bgView()->frame().minX(), 16);
    row->indicatorSelectWithAnimate(true, true);
    advance(0.2);
    row->layoutIfNeeded();
    EXPECT_EQ(row->bgView()->frame().minX(), 26);
    EXPECT_EQ(row->bgView()->frame().maxX(), VeskScreen::width() - 16);
    row->indicatorSelectWithAnimate(false, false);
    row->layoutIfNeeded();
    EXPECT_EQ(row->bgView()->frame().minX(), 16);
}

TEST_F(VeskSetRowTest, TappingTheBackgroundFocusesTheFirstField) {
    auto row = makeRow(makeSet(0, 0), Row::kLoggerRow, Type::kWeightAndTime);
    const auto& bg = *row->bgView();
    // The point lies 8 inside the right edge of the background. It is converted out of the
    // background's own coordinates because the driver is given a point here, not a view.
    driver().tap(bg.convertPointToView({bg.bounds().width() - 8, 50}, nullptr));
    EXPECT_TRUE(row->weightTF()->isFirstResponder());
}

}  // namespace
