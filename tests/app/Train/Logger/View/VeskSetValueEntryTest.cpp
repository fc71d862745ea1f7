// The field rules of the set row: each key of the keypad (and each character typed on a keyboard) on the
// weight, repetitions and time fields, against the field's text and the set's values.
#include <gtest/gtest.h>

#include <string>

#include "app/data/VeskActionSetType.h"
#include "app/data/VeskDefaultWeight.h"
#include "platform/ui/EditMenu.h"
#include "platform/ui/KeyboardHost.h"
#include "tests/app/Train/Logger/View/VeskSetRowFixture.h"

namespace {

using Row = VeskWorkoutActionSetItemView;
using Type = VeskActionSetType;

// Drives the weight, repetitions and time fields of a set row key by key, then checks the text,
// the stored set values, the calls to the host and the edit notices. One table checks the state
// after a run of keys, sent through the keypad and again through the keyboard; a second checks
// what is left once the field gives up focus. Single tests cover refused keys, the done tick, the
// change flags, the keys on show and the edit menu. A field has to be first responder before keys
// are sent to it.
enum class Field { Weight, Reps, Time };
enum class Path { Keypad, Keyboard };

// One run of keys on a field that starts empty unless storedSeconds is set. For the time field
// reps carries the expected seconds, because a timed set keeps them in the same member: 12:34 is
// 12 * 60 + 34 = 754.
struct KeyCase {
    const char* name;
    Field field;
    // One character per key: digits and the point stand for themselves, D is double zero and < is
    // delete. The length of this string is also the number of key events the test expects.
    const char* keys;
    const char* text;
    double pounds;
    int64_t reps;
    // The typed number is then in kilograms, while pounds still holds what the set stores: 20
    // typed gives 20 * kPoundsPerKilogram.
    bool kilograms = false;
    // A time already stored before the keys (seconds).
    int64_t storedSeconds = 0;
};

// Gtest prints a failing parameter through this operator; it is found because it stands in the
// same namespace as the struct.
std::ostream& operator<<(std::ostream& os, const KeyCase& c) { return os << c.name; }

// Double zero fills just the places left: 123D gives 1230, shown as 12:30 or 750 seconds, and
// 1234D changes nothing. A stored 3700 seconds shows as 01:01:40, more digits than can be typed,
// so a further digit is refused, but delete still shifts to the right: 010140 becomes 01014, shown
// as 10:14 or 614 seconds.
const KeyCase kKeyCases[] = {
    // Time: digits shift in from the right as minutes and seconds.
    {"TimeOne", Field::Time, "1", "00:01", 0, 1},
    {"TimeTwo", Field::Time, "12", "00:12", 0, 12},
    {"TimeThree", Field::Time, "123", "01:23", 0, 83},
    {"TimeFour", Field::Time, "1234", "12:34", 0, 754},
    {"TimeFifthDigitRefused", Field::Time, "12345", "12:34", 0, 754},
    {"TimeZeroOnEmptyRefused", Field::Time, "0", "", 0, 0},
    {"TimeZeroAfterADigit", Field::Time, "10", "00:10", 0, 10},
    {"TimeDeleteShiftsOut", Field::Time, "1234<", "01:23", 0, 83},
    {"TimeDeleteToEmpty", Field::Time, "1234<<<<", "", 0, 0},
    {"TimeDoubleZeroOnFiveSeconds", Field::Time, "5D", "05:00", 0, 300},
    {"TimeDoubleZeroOnThreeDigits", Field::Time, "123D", "12:30", 0, 750},
    {"TimeDoubleZeroOnFourDigits", Field::Time, "1234D", "12:34", 0, 754},
    {"TimeDoubleZeroOnEmpty", Field::Time, "D", "", 0, 0},
    {"TimeSecondsBeyondFiftyNine", Field::Time, "99", "00:99", 0, 99},
    {"TimeStoredHourKeepsOnDoubleZero", Field::Time, "D", "01:01:40", 0, 3700, false, 3700},
    {"TimeStoredHourRefusesADigit", Field::Time, "5", "01:01:40", 0, 3700, false, 3700},
    {"TimeStoredHourDelete", Field::Time, "<", "10:14", 0, 614, false, 3700},
    // Weight: four characters, one decimal.
    {"WeightOneDecimal", Field::Weight, "12.5", "12.5", 12.5, 0},
    {"WeightSecondDecimalRefused", Field::Weight, "12.55", "12.5", 12.5, 0},
    {"WeightFourDigits", Field::Weight, "1234", "1234", 1234, 0},
    {"WeightFifthCharacterRefused", Field::Weight, "12345", "1234", 1234, 0},
    {"WeightPointOnEmpty", Field::Weight, ".", "", 0, 0},
    {"WeightSecondPointRefused", Field::Weight, "1..", "1.", 1, 0},
    {"WeightNoZeroPointZero", Field::Weight, "0.0", "0.", 0, 0},
    {"WeightZeroPointFive", Field::Weight, "0.5", "0.5", 0.5, 0},
    {"WeightLeadingZeroKept", Field::Weight, "05", "05", 5, 0},
    {"WeightDoubleZeroOnEmpty", Field::Weight, "D", "0", 0, 0},
    {"WeightDoubleZeroOnOne", Field::Weight, "5D", "500", 500, 0},
    {"WeightDoubleZeroOnTwo", Field::Weight, "50D", "5000", 5000, 0},
    {"WeightDoubleZeroOnThree", Field::Weight, "500D", "5000", 5000, 0},
    {"WeightDoubleZeroOnFour", Field::Weight, "5000D", "5000", 5000, 0},
    {"WeightDoubleZeroAfterPoint", Field::Weight, "2.5D", "2.50", 2.5, 0},
    {"WeightDelete", Field::Weight, "12.5<<", "12", 12, 0},
    {"WeightKilogramsStoredAsPounds", Field::Weight, "20", "20", 20 * VeskDefaultWeight::kPoundsPerKilogram, 0,
     true},
    // Repetitions: four digits, no leading zero.
    {"RepsZeroOnEmptyRefused", Field::Reps, "0", "", 0, 0},
    {"RepsDoubleZeroOnEmpty", Field::Reps, "D", "", 0, 0},
    {"RepsDoubleZeroAfterEight", Field::Reps, "8D", "800", 0, 800},
    {"RepsFifthDigitRefused", Field::Reps, "12345", "1234", 0, 1234},
    {"RepsPointRefused", Field::Reps, "1.", "1", 0, 1},
    {"RepsDelete", Field::Reps, "8<", "", 0, 0},
};

// Each parameter pairs a case with the way its keys arrive, so keypad and keyboard are held to one
// expected result.
class VeskSetValueEntryKeys : public VeskSetRowFixture,
                              public ::testing::WithParamInterface<std::tuple<KeyCase, Path>> {};

TEST_P(VeskSetValueEntryKeys, GiveTheTextAndTheSetValues) {
    const auto& [c, path] = GetParam();
    setKilograms(c.kilograms);
    // The set type decides which fields the row shows. A time-only row hides the weight field, so
    // the type has to suit the field that is to take focus.
    const int64_t setType = c.field == Field::Time ? Type::kTimeOnly : Type::kWeightAndReps;
    auto set = makeSet(0, c.storedSeconds);
    auto row = makeRow(set, Row::kLoggerRow, setType);
    auto& field = c.field == Field::Weight ? *row->weightTF() : c.field == Field::Reps ? *row->repsTF() : *row->timeTF();
    ASSERT_TRUE(field.becomeFirstResponder());
    // Read after the field has taken focus, so that the difference further down counts what the
    // keys post and nothing earlier.
    const auto editedBefore = count(Row::kActionSetEdited);

    if (path == Path::Keypad) {
        pressKeys(*row, c.keys);
    } else {
        typeKeys(*row, c.keys);
    }

    EXPECT_EQ(field.text(), c.text);
    // The tolerance is for the kilogram case, where the pounds come from a multiplication and need
    // not agree to the last bit.
    EXPECT_NEAR(set->weight(), c.pounds, 1e-7);
    EXPECT_EQ(set->reps, c.reps);
    // Every key, refused or not, first says that the keypad was not left through the next key.
    EXPECT_EQ(keyboardNexts(), std::vector<bool>(std::string(c.keys).size(), false));
    // An upper bound, because a refused key posts no edit notice: the count may fall below the
    // number of keys but not rise above it.
    EXPECT_LE(count(Row::kActionSetEdited) - editedBefore, static_cast<int64_t>(std::string(c.keys).size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, VeskSetValueEntryKeys,
                         ::testing::Combine(::testing::ValuesIn(kKeyCases),
                                            ::testing::Values(Path::Keypad, Path::Keyboard)),
                         [](const auto& info) {
                             // Gtest needs unique names made of letters, digits and underscores,
                             // so TimeOne runs as TimeOne_Keypad and TimeOne_Keyboard.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Path::Keypad ? "_Keypad" : "_Keyboard");
                         });

class VeskSetValueEntry : public VeskSetRowFixture {};

TEST_F(VeskSetValueEntry, ARefusedKeyTellsNoOneAndDeleteOnEmptyStillReports) {
    auto set = makeSet(0, 0);
    auto row = makeRow(set, Row::kLoggerRow, Type::kTimeOnly);
    ASSERT_TRUE(row->timeTF()->becomeFirstResponder());
    pressKeys(*row, "1234");
    // Taking focus and the first four digits leave entries too, so both logs are emptied to judge
    // the fifth digit alone.
    host_->calls.clear();
    notices_.clear();
    pressKeys(*row, "5");
    EXPECT_TRUE(host_->calls.empty());
    EXPECT_EQ(count(Row::kActionSetEdited), 0);

    // This row has no weight field on show, so the delete on an empty weight field needs a row of
    // its own.
    ASSERT_TRUE(row->weightTF()->isHidden());
    auto weightRow = makeRow(makeSet(0, 0), Row::kLoggerRow, Type::kWeightAndReps, 200);
    ASSERT_TRUE(weightRow->weightTF()->becomeFirstResponder());
    host_->calls.clear();
    notices_.clear();
    pressKeys(*weightRow, "<");
    // The entry holds the field number, 0 for weight, and then the new text, which is empty here;
    // hence the space at the end.
    EXPECT_EQ(host_->calls, std::vector<std::string>{"changed 0 "});
    EXPECT_EQ(count(Row::kActionSetEdited), 1);
}

TEST_F(VeskSetValueEntry, TypedCharactersTakeTheKeypadsRules) {
    auto set = makeSet(0, 0);
    auto row = makeRow(set, Row::kLoggerRow, Type::kWeightAndReps);
    ASSERT_TRUE(row->weightTF()->becomeFirstResponder());
    driver().typeText("2,5x-");
    EXPECT_EQ(row->weightTF()->text(), "2.5") << "a comma is the point; other characters are refused";
    EXPECT_EQ(set->weight(), 2.5);
    // The text already has its one decimal, so both digits are refused although only three of the
    // four characters are used.
    driver().typeText("25");
    EXPECT_EQ(row->weightTF()->text(), "2.5");
    ASSERT_TRUE(row->repsTF()->becomeFirstResponder());
    // The zero is refused on the empty field, so the 8 becomes the first digit.
    driver().typeText("08");
    EXPECT_EQ(row->repsTF()->text(), "8");
    EXPECT_EQ(set->reps, 8);
}

TEST_F(VeskSetValueEntry, ReportsEachChangeWithTheFieldTypeAndText) {
    auto row = makeRow(makeSet(0, 0), Row::kLoggerRow, Type::kWeightAndReps);
    ASSERT_TRUE(row->repsTF()->becomeFirstResponder());
    host_->calls.clear();
    pressKeys(*row, "12");
    // One call per key, each with the whole text so far and not just the new character.
    EXPECT_EQ(host_->calls, (std::vector<std::string>{"changed 1 1", "changed 1 12"}));
}

TEST_F(VeskSetValueEntry, EmptyingARequiredFieldOfADoneSetUnticksItWithoutTellingTheHost) {
    auto set = makeSet(60, 8);
    set->isFinished = true;
    auto row = makeRow(set, Row::kLoggerRow, Type::kWeightAndReps);
    ASSERT_TRUE(row->selectButton()->isSelected());
    ASSERT_TRUE(row->repsTF()->becomeFirstResponder());
    host_->calls.clear();
    pressKeys(*row, "<");
    EXPECT_FALSE(set->isFinished);
    EXPECT_FALSE(row->selectButton()->isSelected());
    // The untick follows from the edit, so the host hears of the emptied text and gets no select
    // call. The tick and the set change at once; the background is read after a short wait.
    EXPECT_EQ(host_->calls, std::vector<std::string>{"changed 1 "});
    advance(0.2);
    EXPECT_EQ(row->bgView()->backgroundColor(), platform::Color::fromHex("#F4F4F4"));
}

// shown is the text after the field gives up focus. Tidying changes the text but not the stored
// value: 99 seconds go from 00:99 to 01:39 and stay 99.
struct EndCase {
    const char* name;
    Field field;
    const char* keys;
    const char* shown;
    double pounds;
    int64_t reps;
};
std::ostream& operator<<(std::ostream& os, const EndCase& c) { return os << c.name; }

class VeskSetValueEntryEnd : public VeskSetRowFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(VeskSetValueEntryEnd, TidiesTheText) {
    const auto& c = GetParam();
    const int64_t setType = c.field == Field::Time ? Type::kTimeOnly : Type::kWeightAndReps;
    auto set = makeSet(0, 0);
    auto row = makeRow(set, Row::kLoggerRow, setType);
    auto& field = c.field == Field::Weight ? *row->weightTF() : c.field == Field::Reps ? *row->repsTF() : *row->timeTF();
    ASSERT_TRUE(field.becomeFirstResponder());
    pressKeys(*row, c.keys);
    host_->calls.clear();
    ASSERT_TRUE(field.resignFirstResponder());
    EXPECT_EQ(field.text(), c.shown);
    EXPECT_NEAR(set->weight(), c.pounds, 1e-9);
    EXPECT_EQ(set->reps, c.reps);
    // The end call comes last and carries the field number: 0 weight, 1 repetitions, 2 time.
    EXPECT_EQ(host_->calls.back(), "end " + std::to_string(c.field == Field::Weight ? 0 : c.field == Field::Reps ? 1 : 2));
}

INSTANTIATE_TEST_SUITE_P(Cases, VeskSetValueEntryEnd,
                         ::testing::Values(EndCase{"LeadingZero", Field::Weight, "05", "5", 5, 0},
                                           EndCase{"Zero", Field::Weight, "0", "", 0, 0},
                                           EndCase{"TrailingPoint", Field::Weight, "12.", "12", 12, 0},
                                           EndCase{"TrailingZero", Field::Weight, "2.5D", "2.5", 2.5, 0},
                                           EndCase{"Repetitions", Field::Reps, "80", "80", 0, 80},
                                           EndCase{"TimeBeyondFiftyNine", Field::Time, "99", "01:39", 0, 99}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VeskSetValueEntry, ChangeFlagsAreDecidedAtTheEndOfEachEdit) {
    auto set = makeSet(60, 8);
    auto row = makeRow(set, Row::kLoggerRow, Type::kWeightAndReps);
    ASSERT_TRUE(row->weightTF()->becomeFirstResponder());
    // The colour flag is already on while the field is edited; whether the weight counts as
    // changed is settled when the focus moves on and ends the edit.
    EXPECT_TRUE(set->isWeightColorChange);
    ASSERT_TRUE(row->repsTF()->becomeFirstResponder());
    EXPECT_FALSE(set->isWeightChanged) << "an edit without a change";
    // The field holds 8, so a delete and a 9 give 9. Moving the focus back to the weight field
    // ends this edit, which is the second end in the count of four.
    pressKeys(*row, "<9");
    ASSERT_TRUE(row->weightTF()->becomeFirstResponder());
    EXPECT_TRUE(set->isRepsChanged);
    EXPECT_TRUE(set->isRepsColorChange);
    EXPECT_EQ(set->reps, 9);
    EXPECT_EQ(count(Row::kActionSetEdited), 4) << "two keys and two ends of editing";
}

TEST_F(VeskSetValueEntry, TheKeypadsKeysFollowTheFieldAndTheRowKind) {
    // 10064 is a barbell exercise, 10030 a dumbbell one.
    auto barbell = makeRow(makeSet(60, 8, 10064), Row::kLoggerRow, Type::kWeightAndReps);
    auto& keypad = *barbell->inputBoard();
    ASSERT_TRUE(barbell->weightTF()->becomeFirstResponder());
    EXPECT_FALSE(keypad.pointButton()->isHidden());
    EXPECT_FALSE(keypad.plateButton()->isHidden());
    // Plate and double zero do not show together: the barbell's weight field has the plate key,
    // and the dumbbell row below, without one, has double zero.
    EXPECT_TRUE(keypad.doubleZeroBtn()->isHidden());
    pressKeys(*barbell, "P");
    EXPECT_EQ(host_->calls.back(), "plate 60");
    ASSERT_TRUE(barbell->repsTF()->becomeFirstResponder());
    EXPECT_TRUE(keypad.pointButton()->isHidden());
    EXPECT_FALSE(keypad.rpeButton()->isHidden());
    EXPECT_TRUE(keypad.plateButton()->isHidden());
    pressKeys(*barbell, "R");
    EXPECT_EQ(host_->calls.back(), "rpe none");

    auto dumbbell = makeRow(makeSet(60, 8, 10030), Row::kPlanEditorRow, Type::kWeightAndReps, 200);
    ASSERT_TRUE(dumbbell->weightTF()->becomeFirstResponder());
    EXPECT_FALSE(dumbbell->inputBoard()->doubleZeroBtn()->isHidden());
    EXPECT_TRUE(dumbbell->inputBoard()->plateButton()->isHidden());
    ASSERT_TRUE(dumbbell->repsTF()->becomeFirstResponder());
    EXPECT_FALSE(dumbbell->inputBoard()->doubleZeroBtn()->isHidden()) << "the plan editor has no effort key";

    auto timed = makeRow(makeSet(0, 30), Row::kLoggerRow, Type::kTimeOnly, 300);
    ASSERT_TRUE(timed->timeTF()->becomeFirstResponder());
    EXPECT_TRUE(timed->inputBoard()->pointButton()->isHidden());
    EXPECT_FALSE(timed->inputBoard()->doubleZeroBtn()->isHidden());
    // The entry ends in last because the time field is the final field of a timed row.
    EXPECT_EQ(host_->calls.back(), "begin 2 last");
}

TEST_F(VeskSetValueEntry, TheHideKeyLowersTheKeypad) {
    auto row = makeRow(makeSet(60, 8), Row::kLoggerRow, Type::kWeightAndReps);
    ASSERT_TRUE(row->weightTF()->becomeFirstResponder());
    advance(0.3);
    EXPECT_TRUE(platform::KeyboardHost::shared().isVisible());
    EXPECT_EQ(platform::KeyboardHost::shared().shownInputView(), row->inputBoard());
    pressKeys(*row, "H");
    EXPECT_FALSE(row->weightTF()->isFirstResponder());
    EXPECT_FALSE(platform::KeyboardHost::shared().isVisible());
}

TEST_F(VeskSetValueEntry, KeysTappedOnTheShownKeypad) {
    auto set = makeSet(0, 0);
    auto row = makeRow(set, Row::kLoggerRow, Type::kWeightAndReps);
    ASSERT_TRUE(driver().tap(row->weightTF()));
    advance(0.3);
    // Taps need the keys' frames, so the keypad's window is laid out before the first one.
    platform::KeyboardHost::shared().keyboardWindow()->layoutIfNeeded();
    for (char symbol : std::string("12.5")) ASSERT_TRUE(driver().tap(key(*row, symbol))) << symbol;
    EXPECT_EQ(row->weightTF()->text(), "12.5");
    EXPECT_EQ(set->weight(), 12.5);
    ASSERT_TRUE(driver().tap(key(*row, 'N')));
    EXPECT_TRUE(row->repsTF()->isFirstResponder());
}

TEST_F(VeskSetValueEntry, SetFieldsOfferNoEditMenu) {
    auto row = makeRow(makeSet(60, 8), Row::kLoggerRow, Type::kWeightAndReps);
    ASSERT_TRUE(row->weightTF()->becomeFirstResponder());
    for (const char* action : {"cut:", "copy:", "paste:", "selectAll:"})
        EXPECT_FALSE(row->weightTF()->canPerformAction(action, nullptr)) << action;
    // The point is given in the field's own coordinates; nullptr as the target turns it into
    // window coordinates for the long press.
    driver().longPress(row->weightTF()->convertPointToView({30, 20}, nullptr));
    EXPECT_FALSE(platform::EditMenu::shared().isMenuVisible());
}

}  // namespace
