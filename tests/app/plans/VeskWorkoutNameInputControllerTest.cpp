// The rename sheet headless: the length rule with input-method composition and whole characters at the cut,
// emoji refused, blank names, the duplicate notice (the plan being renamed included), and which of its two
// callbacks runs after it has gone.
#include <gtest/gtest.h>

#include "app/Tool/VeskLocalizedText.h"
#include "app/plans/VeskWorkoutNameInputController.h"
#include "platform/foundation/Utf16.h"
#include "tests/app/plans/VeskWorkoutEditFixture.h"


namespace {

// Plays scripted typing into a presented rename sheet and checks what the sheet shows and reports.
// One test body serves the whole table: it stores the row's plans, presents the sheet with its
// opening name, plays the steps, and reads the field, the counter and the save button before any
// closing tap. Only then does it tap and compare the callbacks, which write into locals of the
// test body. A row therefore describes two moments, the state after typing and the outcome after
// closing.
enum class Op { Type, Mark, Unmark };
struct Step {
    Op op;
    std::string text;
};
enum class Close { None, Save, Cancel, Backdrop };
// Nothing covers two outcomes: a sheet left open by Close::None, and a save that closes it with
// neither callback run. Notice means the sheet stays up with the duplicate message.
enum class Heard { Nothing, Saved, Disappeared, Notice };

struct InputNameCase {
    const char* name;
    std::string opening;
    std::vector<std::string> stored;
    std::vector<Step> steps;
    std::string text;
    std::string counter;
    bool saveEnabled;
    Close close;
    Heard heard;
};

class VeskWorkoutNameInput : public VeskWorkoutEditFixture, public ::testing::WithParamInterface<InputNameCase> {};

TEST_P(VeskWorkoutNameInput, FollowsTheNameRules) {
    const auto& c = GetParam();
    // Counts up so that plans stored by one row get different ids.
    int64_t id = 1700000000100;
    for (const auto& title : c.stored) {
        VeskWorkoutModel plan(id++);
        plan.setTitle(title);
        ASSERT_TRUE(plan.saveToDB());
    }
    auto sheet = platform::ViewController::make<VeskWorkoutNameInputController>();
    sheet->workoutName = c.opening;
    std::vector<std::string> saved;
    int disappeared = 0;
    sheet->saveNameBlock = [&](const std::string& name) { saved.push_back(name); };
    sheet->disappearBlock = [&] { ++disappeared; };
    navigation_->presentViewController(sheet, true);
    settle(1);
    ASSERT_TRUE(sheet->inputTF()->isFirstResponder());
    auto& field = *sheet->inputTF();
    for (const auto& s : c.steps) {
        if (s.op == Op::Type) driver().typeText(s.text);
        // The selection is in UTF-16 units, so {length, 0} puts an empty caret after the marked
        // text. For "bcd" that is {3, 0}.
        if (s.op == Op::Mark) field.setMarkedText(s.text, {platform::utf16::length(s.text), 0});
        if (s.op == Op::Unmark) field.unmarkText();
        settle(0.1);
    }
    EXPECT_EQ(field.text(), c.text) << c.name;
    EXPECT_EQ(sheet->countLabel()->text(), c.counter) << c.name;
    EXPECT_EQ(sheet->saveButton()->isEnabled(), c.saveEnabled) << c.name;

    // Starts true so that a row with Close::None, which taps nothing, passes the assertion below.
    bool tapped = true;
    if (c.close == Close::Save) tapped = driver().tap(sheet->saveButton());
    if (c.close == Close::Cancel) tapped = driver().tap(sheet->cancelButton());
    if (c.close == Close::Backdrop) tapped = driver().tap(platform::Point{100, 100});
    ASSERT_TRUE(tapped) << c.name;
    settle(1);
    const bool open = sheet->isPresented();
    EXPECT_EQ(open, c.heard == Heard::Notice || c.close == Close::None) << c.name;
    EXPECT_EQ(bool(driver().byText(localizedText("workout_name_already_exists"))), c.heard == Heard::Notice) << c.name;
    // Comparing the whole list also catches a second call, and c.text shows that the name arrives
    // with its outer spaces.
    EXPECT_EQ(saved, c.heard == Heard::Saved ? std::vector<std::string>{c.text} : std::vector<std::string>{}) << c.name;
    EXPECT_EQ(disappeared, c.heard == Heard::Disappeared ? 1 : 0) << c.name;
    // Both blocks hold references to locals, so a sheet still open is closed before they go out of
    // scope. This comes after the count is compared, because cancelling runs disappearBlock.
    if (open) {
        sheet->cancelAction();
        settle(1);
    }
}

// Lengths around the limit of 30: five over, exactly full, one short and two short.
const std::string k35(35, 'a'), k30(30, 'a'), k29(29, 'a'), k28(28, 'a');

// With 28 letters, marking "bcd" shows 31/30 because composition is not cut; once it is unmarked
// and "e" typed, the first 30 units remain, ending in "bc". With 29 letters, a character of two
// UTF-16 units would make 31, and a cut at 30 would split it, so it is dropped whole and the count
// stays 29. The emoji row loses its plain "a" too, as the insertion is refused as one piece.
INSTANTIATE_TEST_SUITE_P(
    Cases, VeskWorkoutNameInput,
    ::testing::Values(
        InputNameCase{"ALongOpeningNameShowsWhole", k35, {}, {}, k35, "35/30", true, Close::None, Heard::Nothing},
        InputNameCase{"TheFirstChangeCutsIt", k35, {}, {{Op::Type, "b"}}, k30, "30/30", true, Close::None, Heard::Nothing},
        InputNameCase{"CompositionRunsPastTheLimit", k28, {}, {{Op::Mark, "bcd"}}, k28 + "bcd", "31/30", true, Close::None,
                 Heard::Nothing},
        InputNameCase{"TheCutFollowsTheComposition", k28, {}, {{Op::Mark, "bcd"}, {Op::Unmark, ""}, {Op::Type, "e"}},
                 k28 + "bc", "30/30", true, Close::None, Heard::Nothing},
        InputNameCase{"ACharacterOfTwoUnitsAtTheCutStaysWhole", k29, {}, {{Op::Type, "\xF0\x9D\x84\x9E"}}, k29, "29/30",
                 true, Close::None, Heard::Nothing},
        InputNameCase{"AnEmojiPasteInsertsNothing", "Leg", {}, {{Op::Type, "a\xF0\x9F\x98\x80"}}, "Leg", "3/30", true,
                 Close::None, Heard::Nothing},
        InputNameCase{"OnlySpacesDisableSave", "  ", {}, {{Op::Type, " "}}, "   ", "3/30", false, Close::None,
                 Heard::Nothing},
        InputNameCase{"SpacesAreKeptAndReported", " Leg day", {}, {{Op::Type, " "}}, " Leg day ", "9/30", true, Close::Save,
                 Heard::Saved},
        InputNameCase{"TheUnchangedStoredNameIsTaken", "Leg day", {"Leg day"}, {}, "Leg day", "7/30", true, Close::Save,
                 Heard::Notice},
        InputNameCase{"AnotherLetterCaseIsAccepted", "Leg da", {"Leg day"}, {{Op::Type, "Y"}}, "Leg daY", "7/30", true,
                 Close::Save, Heard::Saved},
        InputNameCase{"AnUnchangedNameNoPlanHasTellsNothing", "Fresh", {"Leg day"}, {}, "Fresh", "5/30", true, Close::Save,
                 Heard::Nothing},
        InputNameCase{"CancelIsHeard", "Fresh", {}, {{Op::Type, "er"}}, "Fresher", "7/30", true, Close::Cancel,
                 Heard::Disappeared},
        InputNameCase{"TheBackdropIsHeard", "Fresh", {}, {}, "Fresh", "5/30", true, Close::Backdrop, Heard::Disappeared}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
