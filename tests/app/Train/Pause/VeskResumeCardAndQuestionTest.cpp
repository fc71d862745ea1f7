// The resume card (its texts from the open workout's record, the scrolling name, the right-to-left layout,
// continue's order) and the open-workout question (yes after the dismissal, cancel and the backdrop leaving
// everything, a long name growing the card, the buttons' cases), with pictures of both.
#include <gtest/gtest.h>

#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Train/Pause/VeskTrainPauseCardView.h"
#include "app/Train/Pause/VeskWorkoutOnAlertController.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskWorkoutModel.h"
#include "platform/foundation/MemoryLogSink.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"
#include "tests/app/Train/Logger/VeskLoggerFixture.h"

namespace {

using platform::ConstraintMaker;

// Stores just the record of an open workout, which is what the card's texts come from. The
// duration is in milliseconds. Call it before placeCard(), whose reloadData() reads the record.
void keepRecord(int64_t templateId, const std::string& title, int64_t durationMs) {
    VeskWorkoutRecordModel record;
    record.templateId = templateId;
    record.title = title;
    record.timeStamp = 1700000000000;
    record.duration = durationMs;
    VeskDataManager::updateWorkoutRecordOnGoing(record);
}

// Places the card on its own in the window, with no page around it. The question tests below
// derive from this fixture for onScreen() and the shared set-up.
class VeskResumeCard : public VeskLoggerFixture {
protected:
    // The card along the bottom of the window, as a page places it.
    // Made and laid out without breaking a constraint on the way.
    std::shared_ptr<VeskTrainPauseCardView> placeCard() {
        // Attached before the card exists, so that constraint warnings from its construction,
        // placing and first layout are all caught; it is detached again before the test goes on.
        auto log = platform::MemoryLogSink::attach();
        auto card = std::make_shared<VeskTrainPauseCardView>();
        root()->addSubview(card);
        // Pins the sides and the bottom and gives no height, so the height has to come from the
        // card's own content. The bottom edge stands 49 points above the safe area.
        card->mas_makeConstraints([&](ConstraintMaker& make) {
            make.left().right().equalTo(root().get());
            make.bottom().equalTo(root().get()).offset(-(49 + VeskScreen::bottomSafeHeight()));
        });
        card->reloadData();
        settle();
        EXPECT_FALSE(log->contains("Unable to simultaneously satisfy constraints", platform::LogLevel::Warning));
        log->detach();
        return card;
    }
    // Converting to a null view gives window coordinates, so frames from different parents can be
    // compared with the screen's size.
    static platform::Rect onScreen(const platform::View& view) { return view.convertRectToView(view.bounds(), nullptr); }
};

TEST_F(VeskResumeCard, ShowsTheStoredNameAndTimeWithoutTicking) {
    // 125999 ms is 125 whole seconds and a remainder of 999 ms. The expected text is that of 125,
    // so the remainder is dropped and not rounded up to 126.
    keepRecord(kPlanId, "Leg day", 125999);
    auto card = placeCard();
    EXPECT_EQ(card->nameLabel()->text(), "Leg day");
    EXPECT_EQ(card->timeLabel()->text(), VeskDate::minStringWithSecond(125));
    // Three seconds pass and the time must stay the same: the card shows the stored duration and
    // does not count on.
    settle(3);
    EXPECT_EQ(card->timeLabel()->text(), VeskDate::minStringWithSecond(125));
    EXPECT_FALSE(card->nameLabel()->isScrolling());
    const double nameLine = card->nameLabel()->frame().height();
    // From top to bottom: 12 points of padding, the name's line, a lower row at least 27 points
    // high that grows with the time label, and 12 points again.
    EXPECT_NEAR(card->frame().height(), 12 + nameLine + std::max(27.0, card->timeLabel()->frame().height()) + 12, 0.5);
    EXPECT_NEAR(onScreen(*card).maxY(), VeskScreen::height() - 49 - VeskScreen::bottomSafeHeight(), 0.5);

    // A built-in plan's record shows the plan's display title, whatever title the record holds.
    keepRecord(101, "stored title", 0);
    card->reloadData();
    EXPECT_EQ(card->nameLabel()->text(), VeskWorkoutModel(101).showTitle());

    // With no open workout, a reload empties the name and shows zero time, so nothing of the
    // previous record lingers.
    VeskDataManager::clearWorkoutRecordOnGoing();
    card->reloadData();
    EXPECT_EQ(card->nameLabel()->text(), "");
    EXPECT_EQ(card->timeLabel()->text(), VeskDate::minStringWithSecond(0));
}

// longName picks between a name that fits beside the button and one that has to scroll.
struct CardLanguage {
    const char* language;
    bool longName;
};

class VeskResumeCardLanguages : public VeskResumeCard, public ::testing::WithParamInterface<CardLanguage> {};

TEST_P(VeskResumeCardLanguages, TheButtonStandsAtTheTrailingEdgeAndALongNameScrolls) {
    const CardLanguage& c = GetParam();
    setAppLanguage(c.language);
    const bool rtl = std::string(c.language) == "ar";
    keepRecord(kPlanId, c.longName ? "Upper body strength and conditioning with the long accessories" : "Legs", 3723000);
    auto card = placeCard();
    const platform::Rect button = card->continueButton()->frame();
    const platform::Rect name = card->nameLabel()->frame();
    EXPECT_EQ(card->continueButton()->titleForState(platform::kControlStateNormal).value_or(""), localizedText("action_continue"));
    // The name gets what the button leaves over: 15 points of margin on each side and a gap of 16
    // between the two. A 90-point button on a 375-point screen would leave 375 - 30 - 90 - 16 =
    // 239.
    EXPECT_NEAR(name.width(), VeskScreen::width() - 30 - button.width() - 16, 0.5);
    if (rtl) {
        EXPECT_NEAR(button.minX(), 15, 0.5);
        // Mirrored, the name begins after the 15-point margin, the button and the 16-point gap,
        // hence the button's width plus 31.
        EXPECT_NEAR(name.minX(), button.width() + 31, 0.5);
        EXPECT_EQ(card->nameLabel()->scrollDirection(), platform::MarqueeScrollDirection::Right);
        EXPECT_EQ(card->timeLabel()->textAlignment(), platform::TextAlignment::Right);
    } else {
        EXPECT_NEAR(button.maxX(), VeskScreen::width() - 15, 0.5);
        EXPECT_NEAR(name.minX(), 15, 0.5);
        EXPECT_EQ(card->nameLabel()->scrollDirection(), platform::MarqueeScrollDirection::Left);
    }
    EXPECT_EQ(card->nameLabel()->isScrolling(), c.longName);
    // The text was set half a second ago (placeCard settles).
    const double start = card->nameLabel()->scrollContent()->layer().presentationState().position.x;
    // This brings the time since the text was set to about 1.5 seconds, and the name must still
    // stand still. The next second, up to about 2.5, must include the start of the movement.
    settle(1);
    EXPECT_EQ(card->nameLabel()->scrollContent()->layer().presentationState().position.x, start) << "still in its pause";
    settle(1);
    // Compares "has moved" with longName, so one line checks both cases: a long name must have
    // left its start and a short one must not.
    EXPECT_EQ(card->nameLabel()->scrollContent()->layer().presentationState().position.x != start, c.longName);
    keepPNG(std::string("resume-card-") + c.language + (c.longName ? "-long" : "-short"));
}

INSTANTIATE_TEST_SUITE_P(Cards, VeskResumeCardLanguages,
                         ::testing::Values(CardLanguage{"en", false}, CardLanguage{"en", true}, CardLanguage{"ar", false},
                                           CardLanguage{"ar", true}),
                         [](const auto& info) {
                             // Gives names such as "enLong" and "arShort", which keep to the
                             // letters GoogleTest allows.
                             return std::string(info.param.language) + (info.param.longName ? "Long" : "Short");
                         });

// One recorder serves both the card and the question; the static casts at the call sites pick the
// interface. The calls pointer starts null and is used without a check, so it must be set before a
// callback can arrive, and the vector must outlive the recorder's use.
struct Recorder : VeskTrainPauseCardViewDelegate, VeskWorkoutOnAlertControllerDelegate {
    std::vector<std::string>* calls = nullptr;
    std::function<void()> onSure;
    void continueAction() override { calls->push_back("delegate"); }
    void sure() override {
        // Recorded before onSure runs, so the hook can look at the state of the screen at the very
        // moment the answer arrives.
        calls->push_back("sure");
        if (onSure) onSure();
    }
};

// Both ways of listening are set at once and write to the same vector, so its contents show that
// each was called once and in which order.
TEST_F(VeskResumeCard, ContinueCallsTheDelegateFirstThenTheBlock) {
    keepRecord(kPlanId, "Leg day", 0);
    auto card = placeCard();
    std::vector<std::string> calls;
    auto delegate = std::make_shared<Recorder>();
    delegate->calls = &calls;
    card->setDelegate(std::static_pointer_cast<VeskTrainPauseCardViewDelegate>(delegate));
    card->setContinueBlock([&] { calls.push_back("block"); });
    ASSERT_TRUE(driver().tap(card->continueButton()));
    EXPECT_EQ(calls, (std::vector<std::string>{"delegate", "block"}));
}

// ---- The question

class VeskOpenWorkoutQuestion : public VeskResumeCard {
protected:
    // Connects the recorder before presenting and settles afterwards, so the question is fully on
    // screen and ready for taps when it is returned.
    std::shared_ptr<VeskWorkoutOnAlertController> ask(const std::string& name) {
        delegate->calls = &calls;
        auto alert = VeskWorkoutOnAlertController::presentOver(
            *navigation_, std::static_pointer_cast<VeskWorkoutOnAlertControllerDelegate>(delegate), name);
        settle();
        return alert;
    }
    std::vector<std::string> calls;
    std::shared_ptr<Recorder> delegate = std::make_shared<Recorder>();
};

TEST_F(VeskOpenWorkoutQuestion, YesArrivesOnceTheQuestionIsGone) {
    auto alert = ask("Leg day");
    EXPECT_EQ(alert->nameLabel()->text(), "Leg day");
    EXPECT_EQ(alert->titleLabel()->text(), localizedText("you_have_an_ongoing_workout"));
    // Starts as true, so the final check for false passes only if the hook ran and found the
    // question gone.
    bool shownAtSure = true;
    delegate->onSure = [&] { shownAtSure = alert->isPresented(); };
    ASSERT_TRUE(driver().tap(alert->sureButton()));
    // Checked before time moves on: the tap by itself must not deliver the answer. It comes during
    // settle(), once the dismissal has run.
    EXPECT_TRUE(calls.empty());
    settle();
    EXPECT_EQ(calls, (std::vector<std::string>{"sure"}));
    EXPECT_FALSE(shownAtSure);
}

TEST_F(VeskOpenWorkoutQuestion, CancelAndTheBackdropOnlyClose) {
    keepRecord(kPlanId, "Leg day", 1000);
    // The same checks run for both ways out, and one recorder spans the two rounds, so the empty
    // call list afterwards covers both.
    for (bool backdrop : {false, true}) {
        auto alert = ask("Leg day");
        // The point lies 10 points below the top of the screen, well above the vertically centred
        // card, so the tap lands on the backdrop.
        if (backdrop)
            ASSERT_TRUE(driver().tap(platform::Point{VeskScreen::width() / 2, 10}));
        else
            ASSERT_TRUE(driver().tap(alert->cancelButton()));
        settle();
        EXPECT_FALSE(alert->isPresented());
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(VeskDataManager::getWorkoutRecordOnGoing());
}

TEST_F(VeskOpenWorkoutQuestion, ALongNameWrapsAndGrowsTheCard) {
    auto shortAlert = ask("Legs");
    const double shortHeight = shortAlert->contentView()->frame().height();
    // The first question is taken away before the second is asked, so that the two are not
    // presented at the same time; its height was noted beforehand.
    shortAlert->dismissViewControllerAnimated(false);
    settle();
    auto alert = ask("Upper body strength and conditioning with all the long accessories of the week");
    // More than two line heights less one point means that the name takes at least two lines, with
    // the one point allowing for rounding.
    EXPECT_GT(alert->nameLabel()->frame().height(), 2 * alert->nameLabel()->font()->lineHeight() - 1);
    EXPECT_GT(alert->contentView()->frame().height(), shortHeight);
    const platform::Rect card = onScreen(*alert->contentView());
    // The card keeps 25 points from the screen's side and stays centred however tall the name
    // makes it.
    EXPECT_NEAR(card.minX(), 25, 0.5);
    EXPECT_NEAR(card.midY(), VeskScreen::height() / 2, 0.5);
    keepPNG("open-workout-question-en");
}

TEST_F(VeskOpenWorkoutQuestion, CancelIsUpperCasedFromTheFallbackAndYesIsNot) {
    setAppLanguage("ar");
    auto alert = ask("Leg day");
    EXPECT_EQ(alert->cancelButton()->titleForState(platform::kControlStateNormal).value_or(""),
              platform::text::uppercase(localizedText("action_cancel")));
    EXPECT_EQ(alert->sureButton()->titleForState(platform::kControlStateNormal).value_or(""), localizedText("yes"));
    EXPECT_EQ(alert->nameLabel()->textAlignment(), platform::TextAlignment::Right);
    keepPNG("open-workout-question-ar");

    // An English text missing from the app language's table: the fallback, still upper-cased.
    setAppLanguage("de");
    // The open question was made while the language was Arabic, so it is dismissed and a new one
    // asked under the new language.
    alert->dismissViewControllerAnimated(false);
    settle();
    alert = ask("Leg day");
    const std::string cancel = alert->cancelButton()->titleForState(platform::kControlStateNormal).value_or("");
    // Upper-casing a text that is already in capitals changes nothing, so this holds without
    // knowing which language the text came from. An empty text would pass as well, hence the check
    // that follows.
    EXPECT_EQ(cancel, platform::text::uppercase(cancel));
    EXPECT_FALSE(cancel.empty());
    // The counterpart for yes: its text must differ from its own upper-cased form, which shows
    // that the capitals are applied to cancel alone.
    EXPECT_NE(alert->sureButton()->titleForState(platform::kControlStateNormal).value_or(""),
              platform::text::uppercase(localizedText("yes")));
}

}  // namespace
