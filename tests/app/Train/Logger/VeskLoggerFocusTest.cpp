// Where the logger's focus goes: ticks within an exercise and across exercises and supersets, unticking,
// the completion sound and the rest countdown (its rule and when it is left out), log all, log next, and the
// keypad's next key past the workout's last field.
#include <gtest/gtest.h>

#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskNotificationNumber.h"
#include "app/Train/Logger/View/VeskWorkoutActionSetItemView.h"
#include "app/Train/Rest/VeskAudioManager.h"
#include "app/Train/Rest/VeskTrainRestTimerController.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskExerciseRestTimeModel.h"
#include "app/shell/AppDelegate.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AudioPlayer.h"
#include "tests/app/Train/Logger/VeskLoggerFixture.h"


namespace {

using Logger = VeskWorkoutLoggerViewController;
using Rest = VeskTrainRestTimerController;

// Adds a recorded sound output and shorthands for focus, rest and sound to the logger fixture. Its
// helpers change the logger's working copy or tap its rows, and the tests then read back where the
// focus went.
class VeskLoggerFocus : public VeskLoggerFixture {
protected:
    void SetUp() override {
        VeskLoggerFixture::SetUp();
        platform::AudioPlayer::setOutput(nullptr);
        // Players stop before the recording is cleared, so nothing from an earlier test, nor from
        // the stopping itself, shows up in dings().
        VeskAudioManager::share().stopAllPlayers();
        platform::RecordingAudioOutput::shared()->clear();
        platform::UserDefaults::standardUserDefaults().setFloat(AppDelegate::kSoundEffectVolumeKey, 1.0f);
    }
    void TearDown() override {
        VeskAudioManager::share().stopAllPlayers();
        VeskLoggerFixture::TearDown();
    }
    // Sets the global rest only; an exercise's own row can override it. It may be called with the
    // logger already open, since the setting is looked up when a set is ticked.
    static void restOn(int64_t seconds = 60) {
        VeskDataManager::setGlobalRestTimeEnable(true);
        VeskDataManager::setGlobalRestSeconds(seconds);
    }
    // Null both when nothing is presented and when the topmost controller is something other than
    // the rest countdown.
    std::shared_ptr<Rest> rest() const { return std::dynamic_pointer_cast<Rest>(presented()); }
    static platform::IndexPath focus(Logger& logger) { return logger.currentSelectIndexPath(); }
    // Counts the exercises flagged as focused. The flag is kept apart from the index path that
    // focus() returns, so tests check both; 0 means that no exercise has the focus.
    static int focused(Logger& logger) {
        int n = 0;
        for (const auto& e : logger.lessonCopy()->exercises()) n += e->isFocus;
        return n;
    }
    static int dings() {
        int n = 0;
        // Counts plays since SetUp cleared the recording, so a test with several rings sees the
        // running total.
        for (const auto& e : platform::RecordingAudioOutput::shared()->events())
            n += e.kind == platform::AudioPlaybackEvent::Kind::Play && e.path.find("ding.mp3") != std::string::npos;
        return n;
    }
    // Marks sets of the working copy done and redraws the cards.
    static void markDone(Logger& logger, int64_t section, std::vector<int> sets) {
        auto e = logger.lessonCopy()->exercises()[size_t(section)];
        // Writes the flag directly instead of ticking, so there is no sound, no rest and no change
        // of focus. Tests that need the focus elsewhere move it themselves. The section's card
        // must exist, as it is used unchecked to redraw.
        for (int s : sets) e->roundList[size_t(s)]->isFinished = true;
        logger.cellAtSection(section)->configWithExercise(e, 0);
    }
    // Opens the card when folded and brings it to the list's top.
    void reveal(Logger& logger, int64_t section) {
        // fold() toggles, so an open card must be left alone. When it does run it also lets half a
        // second pass.
        if (!logger.lessonCopy()->exercises()[size_t(section)]->isOpening) fold(logger, section);
        // Scrolling without animation and laying out at once makes the card's rows available to
        // row() before the next statement.
        logger.listView()->scrollToRowAtIndexPath({section, 0}, platform::TableViewScrollPosition::Top, false);
        window()->layoutIfNeeded();
    }
    // Unlike tick(), no time passes after the tap, so a test can look at the moment between the
    // tick and its delayed effects.
    void tap(Logger& logger, int64_t section, int64_t set) {
        reveal(logger, section);
        auto r = row(logger, section, set);
        ASSERT_TRUE(r);
        ASSERT_TRUE(driver().tap(r->selectButton()));
    }
    // A plan of four: the three of the fixture in one superset, then a fourth on its own.
    static std::shared_ptr<VeskWorkoutModel> supersetPlan() {
        auto plan = storedPlan();
        auto exercises = plan->exercises();
        for (int64_t i = 0; i < 3; ++i) {
            exercises[size_t(i)]->setSupersetId(std::string("ss"));
            exercises[size_t(i)]->setSupersetInsideIndex(i);
            exercises[size_t(i)]->setSupersetActionCount(3);
        }
        // Copied after the loop, so the copy arrives with superset values and must be taken out to
        // stand alone. saveToDB is not called again after these changes.
        auto fourth = exercises[2]->copy();
        fourth->removeFromSuperset();
        fourth->orderIndex = 3;
        exercises.push_back(fourth);
        plan->setExercisesAndData(std::move(exercises));
        return plan;
    }
};

// ---- Ticks ----

TEST_F(VeskLoggerFocus, ATickMovesToTheNextSetAtOnceAndRestsAMomentLater) {
    restOn(60);
    auto logger = open(storedPlan());
    // Ticks the middle set while the first is still open: the focus goes to the set after the
    // ticked one, not back to the first open one.
    tap(*logger, 0, 1);
    EXPECT_EQ(focus(*logger), (platform::IndexPath{0, 2}));
    EXPECT_FALSE(rest());
    advance(0.12);
    ASSERT_TRUE(rest());
    EXPECT_EQ(rest()->action(), logger->lessonCopy()->exercises()[0]);
    // The countdown names the set to come, index 2, rather than the ticked one. No sound is
    // expected below because sets 0 and 2 are still open.
    EXPECT_EQ(rest()->setIndex(), 2);
    settle();
    // About 0.6 seconds have passed since the tick, enough for the count to go from 60 to 59.
    EXPECT_EQ(rest()->seconds(), 59);
    EXPECT_EQ(dings(), 0);
}

TEST_F(VeskLoggerFocus, TheLastOpenSetRingsAndMovesOnToTheNextExerciseWrapping) {
    auto logger = open(storedPlan());
    markDone(*logger, 1, {0, 1});
    markDone(*logger, 2, {0});
    // Leaves open only the last set of exercise 2 and all of exercise 0, then places the focus by
    // hand because markDone does not.
    logger->changeFocusToLoaction({2, 1});
    settle();
    restOn(45);
    tap(*logger, 2, 1);
    // Checked before any time passes: the sound and the loss of the old focus are immediate, while
    // the new focus is read after settling.
    EXPECT_EQ(dings(), 1);
    EXPECT_FALSE(logger->lessonCopy()->exercises()[2]->isFocus);
    settle();
    // The search runs past the end of the list and starts again at exercise 0. The rest belongs to
    // that exercise, not to the one just finished.
    EXPECT_EQ(focus(*logger), (platform::IndexPath{0, 0}));
    EXPECT_TRUE(logger->lessonCopy()->exercises()[0]->isFocus);
    ASSERT_TRUE(rest());
    EXPECT_EQ(rest()->action(), logger->lessonCopy()->exercises()[0]);
}

TEST_F(VeskLoggerFocus, TheLastSetOfTheWorkoutRingsWithoutARest) {
    auto logger = open(storedPlan());
    markDone(*logger, 0, {0, 1, 2});
    markDone(*logger, 1, {0, 1});
    markDone(*logger, 2, {0});
    logger->changeFocusToLoaction({2, 1});
    settle();
    // Rest is switched on so that its absence below can only come from there being no set left to
    // rest for.
    restOn();
    tap(*logger, 2, 1);
    settle(1);
    EXPECT_EQ(dings(), 1);
    EXPECT_FALSE(rest());
    EXPECT_EQ(focused(*logger), 0);
    // The wide button now finishes.
    EXPECT_EQ(logger->bottomActionView()->nextButton()->titleForState(platform::kControlStateNormal),
              std::optional<std::string>(platform::text::uppercase(localizedText("finish_button"))));
}

TEST_F(VeskLoggerFocus, UntickingWithNoFocusRefocusesThatExercise) {
    auto logger = open(storedPlan());
    markDone(*logger, 0, {0, 1, 2});
    markDone(*logger, 1, {0, 1});
    markDone(*logger, 2, {0, 1});
    // With every set done this leaves no exercise focused, the starting state the test needs; the
    // assertion after it confirms that.
    logger->checkIndicatorAtIndex(0);
    ASSERT_EQ(focused(*logger), 0);
    tap(*logger, 0, 1);
    settle();
    EXPECT_FALSE(logger->lessonCopy()->exercises()[0]->roundList[1]->isFinished);
    EXPECT_EQ(focus(*logger), (platform::IndexPath{0, 1}));
    EXPECT_TRUE(logger->lessonCopy()->exercises()[0]->isFocus);
}

TEST_F(VeskLoggerFocus, ASupersetGoesRoundItsMembersThenOn) {
    auto logger = open(supersetPlan());
    // Ticks one set, lets the move finish and returns the new focus, so each line below reads as
    // one step of the round.
    auto at = [&](int64_t section, int64_t set) {
        tap(*logger, section, set);
        settle();
        return focus(*logger);
    };
    EXPECT_EQ(at(0, 0), (platform::IndexPath{1, 0}));  // A → B
    EXPECT_EQ(at(1, 0), (platform::IndexPath{2, 0}));  // B → C
    EXPECT_EQ(at(2, 0), (platform::IndexPath{0, 1}));  // C → A
    // The focus stands on A's second set here. Marking the rest of A done lets the next tick land
    // on B, and the round must then go on without returning to A.
    markDone(*logger, 0, {1, 2});                        // A finished: skipped
    EXPECT_EQ(at(1, 1), (platform::IndexPath{2, 1}));  // B (now done) → C
    EXPECT_EQ(at(2, 1), (platform::IndexPath{3, 0}));  // all three done → on after C
}

// ---- The rest rule ----

struct RuleCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    bool globalOn;
    std::optional<bool> rowOn;  // none: the exercise has no row
    bool on;
    // Expected length: 90 when the exercise's row decides, 75 when the global setting does, 0 when
    // rest is off.
    int64_t seconds;
};

// Joins the fixture to the table of cases. No logger is opened, since the rule is asked through
// static functions and needs just the data manager that SetUp prepares.
class VeskLoggerRestRule : public VeskLoggerFocus, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(VeskLoggerRestRule, TheExercisesOwnRestElseTheGlobalOne) {
    const auto& c = GetParam();
    VeskDataManager::setGlobalRestTimeEnable(c.globalOn);
    // Differs from the row's 90 so that the result shows which source was used. It is set even
    // when the global switch is off, so an expected 0 proves that the switch is respected.
    VeskDataManager::setGlobalRestSeconds(75);
    if (c.rowOn) {
        VeskExerciseRestTimeModel row;
        row.exerciseId = 10030;
        row.restTime = 90;
        row.isEnable = *c.rowOn;
        ASSERT_TRUE(VeskDataManager::sharedInstance().globalHelper().save(row));
    }
    VeskActionModel bench;
    bench.actionId = 10030;
    EXPECT_EQ(Logger::isRestTimeOnWithAction(bench), c.on);
    EXPECT_EQ(Logger::restSecondsWithAction(bench), c.seconds);
}

// A row that is on wins over a global switch that is off. A row that is off does not silence the
// exercise: it falls back to the global setting, giving 75 seconds or none.
INSTANTIATE_TEST_SUITE_P(Cases, VeskLoggerRestRule,
                         ::testing::Values(RuleCase{"GlobalOffNoRow", false, std::nullopt, false, 0},
                                           RuleCase{"RowOnGlobalOff", false, true, true, 90},
                                           RuleCase{"RowOffGlobalOn", true, false, true, 75},
                                           RuleCase{"RowOffGlobalOff", false, false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Log all and next ----

TEST_F(VeskLoggerFocus, LogAllWithAnEmptyFieldTicksNothing) {
    auto plan = storedPlan();
    // Empties the middle set before the logger takes the plan; its neighbours keep 8 reps and
    // could be ticked.
    plan->exercises()[0]->roundList[1]->reps = 0;
    auto logger = open(plan);
    logger->allAction();
    // The button is blocked as soon as the action starts and must be usable again once it has
    // ended, even though nothing was ticked.
    EXPECT_FALSE(logger->bottomActionView()->allButton()->isUserInteractionEnabled());
    settle(1);
    // All or nothing: the two complete sets stay open as well.
    EXPECT_EQ(logger->lessonCopy()->finishedSetCount(), 0);
    EXPECT_FALSE(logger->bottomActionView()->isAllButtonShown());
    EXPECT_TRUE(logger->bottomActionView()->allButton()->isUserInteractionEnabled());
    EXPECT_EQ(focus(*logger), (platform::IndexPath{0, 0}));
}

TEST_F(VeskLoggerFocus, LogAllTicksTheExerciseRingsRestsAndMovesOn) {
    restOn();
    auto logger = open(storedPlan());
    ASSERT_TRUE(logger->bottomActionView()->isAllButtonShown());
    ASSERT_TRUE(driver().tap(logger->bottomActionView()->allButton()));
    // Leaves time for the ticks, the sound, the move and the countdown to follow one another.
    settle(1.5);
    EXPECT_TRUE(logger->lessonCopy()->exercises()[0]->isAllSetFinished());
    // One ring for the exercise, not one for each of its three sets.
    EXPECT_EQ(dings(), 1);
    ASSERT_TRUE(rest());
    EXPECT_EQ(rest()->action(), logger->lessonCopy()->exercises()[1]);
    EXPECT_EQ(focus(*logger), (platform::IndexPath{1, 0}));
    EXPECT_TRUE(logger->lessonCopy()->exercises()[1]->isOpening);
    EXPECT_TRUE(logger->bottomActionView()->allButton()->isUserInteractionEnabled());
    // On disk with the rest on top.
    EXPECT_EQ(VeskDataManager::getWorkoutOnGoing()->finishedSetCount(), 3);
}

TEST_F(VeskLoggerFocus, NextTicksTheFocusedSetAndFinishesOnceAllAreDone) {
    auto logger = open(storedPlan());
    ASSERT_TRUE(driver().tap(logger->bottomActionView()->nextButton()));
    // Waits until the button accepts taps again, which is checked below together with the move
    // from set 0 to set 1.
    settle(1);
    EXPECT_TRUE(logger->lessonCopy()->exercises()[0]->roundList[0]->isFinished);
    EXPECT_EQ(focus(*logger), (platform::IndexPath{0, 1}));
    EXPECT_TRUE(logger->bottomActionView()->nextButton()->isUserInteractionEnabled());
}

// ---- The next key ----

TEST_F(VeskLoggerFocus, TheNextKeyOnTheWorkoutsLastFieldEndsEditing) {
    auto logger = open(storedPlan());
    std::vector<bool> lastField;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        VeskWorkoutActionSetItemView::kKeyboardNextBtnChanged,
        [&](const platform::Notification& n) { lastField.push_back(VeskNotificationNumber::boolOf(n).value_or(false)); });
    reveal(*logger, 2);
    auto last = row(*logger, 2, 1);
    ASSERT_TRUE(last);
    // An exercise is logged by time or by reps, so the test takes whichever field is visible as
    // the row's last.
    auto field = last->timeTF()->isHidden() ? last->repsTF() : last->timeTF();
    ASSERT_TRUE(field->becomeFirstResponder());
    settle();
    ASSERT_FALSE(lastField.empty());
    // Only the latest value matters, as other notifications may have come before it.
    EXPECT_TRUE(lastField.back());
    last->becomeNextResponder();
    settle(1);
    // The callback refers to local variables, so it is removed before they go out of scope.
    platform::NotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_FALSE(field->isFirstResponder());
    // Checking the field alone would also pass if the focus had jumped to another field; the
    // window must have no first responder at all.
    EXPECT_FALSE(window()->firstResponder());
}

}  // namespace
