// The start and end time editor headless on the manual clock in a pinned time zone: the cards, the panel, the
// tip and the wheels as a state table; the away line and the duration; what Save, the backdrop and Cancel
// hand back; the analytics; pictures of the start card (automatic) and the end card (manual) in English and
// Arabic.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Train/Time/VeskWorkoutTimeEditController.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/TextCase.h"
#include "tests/app/Train/Logger/VeskLoggerFixture.h"
#include "tests/support/DateEnvironment.h"

namespace {

using Editor = VeskWorkoutTimeEditController;

// One call of the save delegate, its four arguments kept in the order they arrived. The defaulted
// equality lets a test compare a whole call at once, so a wrong kind cannot hide behind a right
// time.
struct Handed {
    int64_t start, end, startType, endType;
    bool operator==(const Handed&) const = default;
};

// Saves and cancels are recorded apart, so a test can show that leaving took one way out and not
// the other.
struct TimeEditRecorder : VeskTrainTimeEditControllerDelegate {
    std::vector<Handed> saves;
    int cancels = 0;
    void selectWithStartTime(int64_t s, int64_t e, int64_t cs, int64_t ce) override { saves.push_back({s, e, cs, ce}); }
    void cancelSelect() override { ++cancels; }
};

// Holds the times, the delegate and the taps the tests share. now_ and start_ are taken once in
// SetUp and do not move with the manual clock, so a test that advances the clock has to read it
// again instead of using now_.
class VeskTimeEditor : public VeskLoggerFixture {
protected:
    void SetUp() override {
        VeskLoggerFixture::SetUp();
        now_ = platform::Clock::nowMs();
        // The odd half second gives start_ and now_ different millisecond parts, so at least one
        // of them is not on a whole second, and cutting to seconds can show in the results.
        start_ = now_ - 1'800'500;  // half an hour and half a second ago
    }
    // Presented over the stack and configured as the logger does.
    std::shared_ptr<Editor> open(int64_t away, int64_t start = 0, int64_t end = 0, int64_t startType = 0,
                                 int64_t endType = 0, int64_t workoutId = 1700000000000) {
        auto editor = platform::ViewController::make<Editor>();
        editor->setDelegate(recorder_);
        editor->setWorkoutId(workoutId);
        navigation_->presentViewController(editor, true);
        // start_ goes in twice: first as the record's own start, which an automatic start returns
        // to, then as the start being edited unless the caller gives another. A start of 0
        // therefore means "the record's", while an end of 0 is passed on as it is.
        editor->configWithAwayTime(away, start_, start ? start : start_, end, startType, endType);
        settle();
        return editor;
    }
    // A failed ASSERT in a helper ends only the helper and the test goes on after it, so the
    // identifier is printed to show which control was not hit.
    void tap(const char* id) {
        ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier(id))) << id;
        settle();
    }
    // For the cards and the panel's buttons, which the tests reach through the editor's accessors
    // instead of an identifier.
    void tapInside(const std::shared_ptr<platform::View>& view) {
        ASSERT_TRUE(driver().tap(view));
        settle();
    }

    // Lives as long as the fixture, since the clock texts and the words for today and yesterday
    // depend on the zone.
    testsupport::ScopedDateEnvironment environment_{"GMT"};
    std::shared_ptr<TimeEditRecorder> recorder_ = std::make_shared<TimeEditRecorder>();
    int64_t now_ = 0, start_ = 0;
};

// ---- Cards, panel, tip and wheels

struct StateCase {
    const char* name;
    // s / e: a tap on the start or end card; a / m: a tap on the panel's automatic or manual button.
    const char* steps;
    bool startSelected;
    // 0 is automatic and 1 is manual. The panel shows the kind of the selected card only, while
    // the two types are kept for each card.
    int64_t panel, startType, endType;
};

class VeskTimeEditorStates : public VeskTimeEditor, public ::testing::WithParamInterface<StateCase> {};

// Every expectation below is derived from the four values of the row, so a new row needs only its
// taps and the state they end in.
TEST_P(VeskTimeEditorStates, FollowTheTaps) {
    const StateCase& c = GetParam();
    // An away time of 90 seconds gives the away line a text; without one it would be empty and its
    // collapse would prove little.
    auto editor = open(90'000);
    // The empty string of the opening case runs no step, so the state right after configuration is
    // checked. A letter without a case would be passed over silently.
    for (const char* step = c.steps; *step; ++step) {
        switch (*step) {
            case 's': tapInside(editor->startItemView()->backgroundControl()); break;
            case 'e': tapInside(editor->endItemView()->backgroundControl()); break;
            case 'a': tapInside(editor->switchView()->autoButton()); break;
            case 'm': tapInside(editor->switchView()->manualButton()); break;
        }
    }
    EXPECT_EQ(editor->isStartSelected(), c.startSelected);
    EXPECT_EQ(editor->startItemView()->isSelected(), c.startSelected);
    EXPECT_EQ(editor->endItemView()->isSelected(), !c.startSelected);
    EXPECT_EQ(editor->switchView()->type(), c.panel);
    EXPECT_EQ(editor->switchView()->title(),
              platform::text::capitalized(localizedText(c.startSelected ? "start_time" : "end_time")));
    EXPECT_EQ(editor->startControlType(), c.startType);
    EXPECT_EQ(editor->endControlType(), c.endType);
    EXPECT_EQ(editor->startPickerView()->isHidden(), !c.startSelected);
    EXPECT_EQ(editor->endPickerView()->isHidden(), c.startSelected);
    // The tip belongs to the automatic state: it goes as soon as the selected card is manual and
    // returns when the other, automatic card is chosen.
    EXPECT_EQ(editor->tipLabel()->isHidden(), c.panel == 1);
    const auto& shown = c.startSelected ? editor->startPickerView() : editor->endPickerView();
    // The wheels of an automatic time stay visible but dimmed to 0.1; only a manual time shows
    // them at full strength.
    EXPECT_DOUBLE_EQ(shown->alpha(), c.panel == 1 ? 1 : 0.1);
    // Either manual time collapses the line, whichever card is selected. After "me" the panel is
    // back at 0 for the end card, yet the start's kind is still 1 and the line stays collapsed.
    EXPECT_EQ(editor->isAwayLineCollapsed(), c.startType == 1 || c.endType == 1);
    // The height is read from the frame, which follows the collapse only after a layout pass.
    editor->view()->layoutIfNeeded();
    EXPECT_EQ(editor->subTitleLabel()->frame().height() == 0, c.startType == 1 || c.endType == 1);
}

// The panel's buttons act on the selected card, so the order of taps matters: "me" makes the start
// manual and "em" the end. In "mm" the second tap on the manual button turns the start automatic
// again, so that button works as a toggle.
INSTANTIATE_TEST_SUITE_P(Taps, VeskTimeEditorStates,
                         ::testing::Values(StateCase{"Opening", "", true, 0, 0, 0},
                                           StateCase{"StartAgain", "s", true, 0, 0, 0},
                                           StateCase{"EndCard", "e", false, 0, 0, 0},
                                           StateCase{"ManualStart", "m", true, 1, 1, 0},
                                           StateCase{"ManualStartThenEndCard", "me", false, 0, 1, 0},
                                           StateCase{"ManualEnd", "em", false, 1, 0, 1},
                                           StateCase{"ManualEndBackToStart", "ems", true, 0, 0, 1},
                                           StateCase{"ManualEndToggledBack", "ema", false, 0, 0, 0},
                                           StateCase{"ManualTwiceOnTheSameButton", "mm", true, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VeskTimeEditor, AnAutomaticStartAfterAManualEndMakesTheEndFollowNowAgain) {
    // The end set by hand to 10 minutes after the start; the user had moved the start to after it.
    const int64_t end = start_ + 600'000;
    // The edited start lies 5 minutes after the manual end. Making it automatic takes it back to
    // start_, 10 minutes before the end, so the pair is in order again and the end keeps its kind
    // and its value.
    auto editor = open(0, start_ + 900'000, end, 1, 1);
    ASSERT_EQ(editor->endTimeNow(), end);
    tapInside(editor->switchView()->autoButton());
    EXPECT_EQ(editor->startControlType(), 0);
    EXPECT_EQ(editor->startTimeNow(), start_);
    EXPECT_EQ(editor->endControlType(), 1) << "the manual end is after the automatic start";
    // The first editor leaves before the second is presented over the same stack.
    tap("timeEdit.cancel");

    // Here the end is 5 minutes before the record's own start, so even the automatic start cannot
    // put the pair in order. The end gives way: it turns automatic and rests on start_ until the
    // next tick.
    auto later = open(0, start_, start_ - 300'000, 1, 1);
    tapInside(later->switchView()->autoButton());
    EXPECT_EQ(later->endControlType(), 0) << "an end before the start turns automatic";
    EXPECT_EQ(later->endTimeNow(), start_);
    advance(1);
    later->reloadWithTimeInterval(platform::Clock::now().secondsSince1970);
    EXPECT_EQ(later->endTimeNow() / 1000, platform::Clock::nowMs() / 1000) << "and follows now from the next tick";
}

// ---- Away line and duration

TEST_F(VeskTimeEditor, TheAwayTimeCountsOnlyWhileBothTimesAreAutomatic) {
    // Each time is cut to whole seconds before the subtraction, which is not the same as cutting
    // the difference: 10.200 and 8.700 give 10 - 8 = 2, while 1500 ms would give 1. The clock is
    // read on each call, so the span grows with it.
    const auto span = [&] { return platform::Clock::nowMs() / 1000 - start_ / 1000; };
    // Hands the editor the manual clock's present second directly, so the tests decide when a tick
    // happens.
    const auto tick = [](Editor& editor) { editor.reloadWithTimeInterval(platform::Clock::now().secondsSince1970); };
    auto editor = open(90'000);
    tick(*editor);
    const std::string line = localizedText("away_from_workout") + ": " + VeskDate::minStringWithSecond(90);
    EXPECT_EQ(editor->subTitleLabel()->text(), line);
    EXPECT_FALSE(editor->isAwayLineCollapsed());
    // With the start about half an hour back, the span is 1800 or 1801 seconds and the duration 90
    // less, so 1710 or 1711.
    EXPECT_EQ(editor->duration(), span() - 90);
    EXPECT_EQ(editor->timeLabel()->text(), VeskDate::hourStringWithSecond(span() - 90));
    // One second more raises span() by one; an end that stood still would now be a second short.
    advance(1);
    tick(*editor);
    EXPECT_EQ(editor->duration(), span() - 90) << "the automatic end follows now";

    tapInside(editor->endItemView()->backgroundControl());
    tapInside(editor->switchView()->manualButton());
    tick(*editor);
    EXPECT_TRUE(editor->isAwayLineCollapsed());
    // The 90 seconds are no longer taken off once the end is manual, and the end is the editor's
    // own value instead of the clock.
    EXPECT_EQ(editor->duration(), editor->endTimeNow() / 1000 - start_ / 1000) << "no away time with a manual end";
    // The end card is still selected, so this turns the end automatic, and the away time counts
    // again from the next tick.
    tapInside(editor->switchView()->autoButton());
    advance(1);
    tick(*editor);
    EXPECT_FALSE(editor->isAwayLineCollapsed());
    EXPECT_EQ(editor->duration(), span() - 90) << "both automatic again";
    tap("timeEdit.cancel");

    auto none = open(0);
    EXPECT_EQ(none->subTitleLabel()->text(), "");
    tick(*none);
    EXPECT_EQ(none->duration(), span());
}

TEST_F(VeskTimeEditor, CardsShowTheTimeAndTheDay) {
    // Exactly 24 hours back is the previous calendar day at the same time, because the pinned zone
    // has no clock changes. The start is manual so that the given time is the one shown.
    auto editor = open(0, now_ - 86'400'000, 0, 1, 0);
    EXPECT_EQ(editor->startItemView()->timeStr(), VeskDate::enStringWithFormat(platform::Date::fromMilliseconds(now_ - 86'400'000), "HH:mm:ss"));
    EXPECT_EQ(editor->startItemView()->dayStr(), platform::text::capitalized(localizedText("yesterday")));
    EXPECT_EQ(editor->endItemView()->dayStr(), platform::text::capitalized(localizedText("today")));
    // The two dates pin the two formats: the 2022 one keeps its year in the text, the 2024 one
    // goes without.
    EXPECT_EQ(Editor::dateStringFromDate(VeskDate::dateWithYear(2022, 3, 4)),
              VeskDate::stringWithFormat(VeskDate::dateWithYear(2022, 3, 4), "MMM dd,yyyy"));
    EXPECT_EQ(Editor::dateStringFromDate(VeskDate::dateWithYear(2024, 1, 2)),
              VeskDate::stringWithFormat(VeskDate::dateWithYear(2024, 1, 2), "MMM dd"));
}

// ---- Leaving

TEST_F(VeskTimeEditor, SaveWithBothAutomaticHandsBackTheRecordsStartAndNoEnd) {
    auto editor = open(0);
    tap("timeEdit.save");
    ASSERT_EQ(recorder_->saves.size(), 1u);
    // An automatic start comes back as the record's start to the millisecond, not cut to seconds.
    // The end of 0 tells the receiver that no end was fixed.
    EXPECT_EQ(recorder_->saves[0], (Handed{start_, 0, 0, 0}));
    EXPECT_FALSE(navigation_->presentedViewController());
}

TEST_F(VeskTimeEditor, AManualStartComesBackInWholeSecondsAndTheBackdropSaves) {
    auto editor = open(0);
    tapInside(editor->switchView()->manualButton());
    settle();
    // The wheels moved a minute earlier.
    auto& wheels = *editor->startPickerView();
    // One row up on the minute wheel alone; the hour and second wheels keep what the manual start
    // put there.
    wheels.selectRowInComponent(wheels.minuteIndexSelected() - 1, wheels.minuteLocationIndex());
    // The backdrop is hit by position, at a point beside the card near the left edge of the
    // window.
    ASSERT_TRUE(driver().tap(platform::Point{5, 760}));
    settle();
    ASSERT_EQ(recorder_->saves.size(), 1u) << "the dimmed background saves";
    const Handed& handed = recorder_->saves[0];
    EXPECT_EQ(handed.startType, 1);
    EXPECT_EQ(handed.start % 1000, 0);
    // The part below a second is dropped first, then the minute is taken off: a start of 1'000'500
    // would give (1000 - 60) * 1000 = 940'000.
    EXPECT_EQ(handed.start, (start_ / 1000 - 60) * 1000);
    EXPECT_EQ(handed.end, 0);
    EXPECT_EQ(recorder_->cancels, 0);
}

TEST_F(VeskTimeEditor, CancelHandsNothingBack) {
    auto editor = open(0);
    // A change is made first, so there is something that Cancel has to drop.
    tapInside(editor->switchView()->manualButton());
    tap("timeEdit.cancel");
    EXPECT_TRUE(recorder_->saves.empty());
    EXPECT_EQ(recorder_->cancels, 1);
    EXPECT_FALSE(navigation_->presentedViewController());
}

TEST_F(VeskTimeEditor, SaveNamesThePlanAndBothPairsOfKinds) {
    // The workout id 101 is reported as "fb" in both events.
    auto editor = open(0, 0, 0, 0, 0, 101);
    tapInside(editor->endItemView()->backgroundControl());
    tapInside(editor->switchView()->manualButton());
    tap("timeEdit.save");
    std::vector<std::string> shows, saves;
    // Other events the tracker holds are passed over; the order within each of the two lists is
    // kept.
    for (const auto& [name, parameter] : tracker_->events) {
        if (name == "workouttime_show") shows.push_back(parameter);
        if (name == "workouttime_save_click") saves.push_back(parameter);
    }
    EXPECT_EQ(shows, std::vector<std::string>{"fb"});
    // After the plan come the kinds at opening and then the kinds at saving, each as start.end:
    // A.A was both automatic, A.M has the end made manual in between.
    EXPECT_EQ(saves, std::vector<std::string>{"fb|A.A|A.M"});
    ASSERT_EQ(recorder_->saves.size(), 1u);
    EXPECT_EQ(recorder_->saves[0].endType, 1);
    EXPECT_LE(recorder_->saves[0].end, platform::Clock::nowMs()) << "never in the future";
}

// ---- Pictures

class VeskTimeEditorShots : public VeskTimeEditor, public ::testing::WithParamInterface<const char*> {};

TEST_P(VeskTimeEditorShots, StartAutomaticAndEndManual) {
    // Set before the editor is made, so its texts are built in that language.
    setAppLanguage(GetParam());
    auto editor = open(90'000);
    keepPNG(std::string("time-editor-start-auto-") + GetParam());
    tapInside(editor->endItemView()->backgroundControl());
    tapInside(editor->switchView()->manualButton());
    settle();
    keepPNG(std::string("time-editor-end-manual-") + GetParam());
    // The card has to fit the window's height in both languages, with the end's wheels active.
    const auto card = editor->contentView()->frame();
    EXPECT_GE(card.minY(), 0);
    EXPECT_LE(card.maxY(), window()->bounds().height());
}

INSTANTIATE_TEST_SUITE_P(Languages, VeskTimeEditorShots, ::testing::Values("en", "ar"));

}  // namespace
