// The plan-update dialog headless on the manual clock: the update button's title and state as changes are
// ticked, the three ways out (what is saved, what is sent, when doneClosure runs), a dialog set up but never
// shown, the scroll area's limit on two screen sizes, and the hand-off from the logger's finish through the
// finish page's button to the report tab.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Train/Finish/VeskTrainFinishViewController.h"
#include "app/Train/Finish/VeskWorkoutUpdateAlertController.h"
#include "app/rating/VeskSettingStarRateViewController.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "tests/app/Train/Finish/VeskLoggedWorkout.h"
#include "tests/app/Train/Logger/VeskLoggerFixture.h"

namespace {

using Dialog = VeskWorkoutUpdateAlertController;
// The id for the plans built in the dialog tests. The hand-off tests at the end work on the
// fixture's own plan under `kPlanId`.
constexpr int64_t kUpdatedPlanId = 1700000000009;

// Shared ground for the dialog tests: it stores a plan, presents the dialog, and counts the runs
// of doneClosure and the notifications that lead to the report tab.
class VeskWorkoutUpdateDialog : public VeskLoggerFixture {
protected:
    void SetUp() override {
        VeskLoggerFixture::SetUp();
        // The callback captures `this`, so the token is kept and the observer removed in TearDown.
        // The notification center is shared and would otherwise go on calling a fixture that no
        // longer exists.
        token_ = platform::NotificationCenter::defaultCenter().addObserver(
            VeskTrainFinishViewController::kGoToHistory, [this](const platform::Notification&) { ++goToHistory_; });
    }
    void TearDown() override {
        platform::NotificationCenter::defaultCenter().removeObserver(token_);
        VeskLoggerFixture::TearDown();
    }

    static auto& db() { return VeskDataManager::sharedInstance().globalHelper(); }
    // Reads the plan back from the store and not from the object in memory, so a change shows only
    // once it has been saved. It returns -1 when the plan, its first exercise or that exercise's
    // first set is missing; no test expects -1, so a lost plan fails the comparison.
    static int64_t storedFirstReps(int64_t workoutId) {
        auto plan = db().searchSingle<VeskWorkoutModel>(platform::Dict{{"workoutId", workoutId}});
        if (!plan || plan->exercises().empty() || plan->exercises()[0]->roundList.empty()) return -1;
        return plan->exercises()[0]->roundList[0]->reps;
    }

    // The plan stored and the dialog presented over the stack; doneClosure counts its runs and whether the
    // dialog was still up at the time.
    std::shared_ptr<Dialog> present(VeskLoggedWorkout& logged) {
        // Saved first, so that the store holds the planned values and a later read can tell an
        // update from a plan left alone.
        EXPECT_TRUE(logged.plan->saveToDB());
        auto dialog = platform::ViewController::make<Dialog>();
        dialog->setOriginalWorkout(logged.plan);
        dialog->setWorkout(logged.workout);
        dialog->setDoneClosure([this] {
            ++done_;
            // Adds one for each run that still finds a presented controller, so the sum must stay
            // at zero.
            doneWhilePresented_ += navigation_->presentedViewController() != nullptr;
        });
        navigation_->presentViewController(dialog, true);
        settle();
        return dialog;
    }
    // A tap on the dimmed screen beside the card.
    void tapBackdrop() { ASSERT_TRUE(driver().tap(platform::Point{6, VeskScreen::height() - 24})); }
    // Returns the parameters of the events with this name in the order they were tracked. The size
    // of the result therefore also tells how often the event was sent.
    std::vector<std::string> events(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& [n, p] : tracker_->events)
            if (n == name) out.push_back(p);
        return out;
    }

    // All three start at zero for each test, because gtest builds a new fixture object every time.
    int done_ = 0, doneWhilePresented_ = 0, goToHistory_ = 0;
    platform::NotificationToken token_;
};

// Plan A B C done with A's and B's reps changed and D added: three changes.
VeskLoggedWorkout threeChanges() {
    VeskLoggedWorkout w(VeskLoggedWorkout::makePlan(kUpdatedPlanId, "A B C"));
    w.perform(0, 12);
    w.perform(1, 12);
    w.add('D');
    return w;
}

// Just the first exercise differs from the plan, which gives one row. Its 12 repetitions are the
// value the store must hold after an update.
VeskLoggedWorkout oneChange() {
    VeskLoggedWorkout w(VeskLoggedWorkout::makePlan(kUpdatedPlanId, "A B"));
    w.perform(0, 12);
    return w;
}

// ---- The update button

struct ButtonCase {
    // One state of the button: which rows are unticked by their index, which text the title then
    // uses, and whether it can be tapped.
    const char* name;
    bool three;
    std::set<size_t> untick;
    const char* key;
    const char* count;  // the format's argument, or none
    bool enabled;
};

class VeskUpdateButton : public VeskWorkoutUpdateDialog, public ::testing::WithParamInterface<ButtonCase> {};

// Real taps untick the rows, and then the row, its view model and the button must agree. Rows that
// are not listed in the case must still be ticked, which also checks that every row starts that
// way.
TEST_P(VeskUpdateButton, CountsTheTickedChanges) {
    const ButtonCase& c = GetParam();
    auto logged = c.three ? threeChanges() : oneChange();
    auto dialog = present(logged);
    ASSERT_EQ(dialog->rows().size(), c.three ? 3u : 1u);
    for (size_t i : c.untick) ASSERT_TRUE(driver().tap(dialog->rows()[i]));
    settle();
    for (size_t i = 0; i < dialog->rows().size(); ++i) {
        EXPECT_EQ(dialog->rows()[i]->isSelected(), !c.untick.count(i)) << i;
        EXPECT_EQ(dialog->viewModels()[i]->isSelected, !c.untick.count(i)) << i;
    }
    // With no count the text is compared as it stands; otherwise the count is put into the format
    // first.
    const std::string expected =
        c.count ? platform::formatRuntime(localizedText(c.key), {std::string(c.count)}) : localizedText(c.key);
    const auto& button = *dialog->updateBtn();
    EXPECT_EQ(button.isEnabled(), c.enabled);
    // The label is what is shown, whichever state the button is in, so this check covers the
    // disabled title too.
    EXPECT_EQ(button.titleLabel()->text(), expected);
    // The title kept for the normal state is held to the expected text just while the button is
    // enabled. For a disabled button the title is compared with itself.
    EXPECT_EQ(button.titleForState(platform::kControlStateNormal).value_or(""),
              c.enabled ? expected : button.titleForState(platform::kControlStateNormal).value_or(""));
}

// "All" wins whenever nothing is unticked, even with a single change, so one of one reads
// differently from one of three. With nothing ticked the title counts 0 and the button is
// disabled.
INSTANTIATE_TEST_SUITE_P(
    Ticks, VeskUpdateButton,
    ::testing::Values(ButtonCase{"OneTicked", false, {}, "update_all_changes", nullptr, true},
                      ButtonCase{"OneUnticked", false, {0}, "update_x_changes", "0", false},
                      ButtonCase{"TwoOfThree", true, {1}, "update_x_changes", "2", true},
                      ButtonCase{"OneOfThree", true, {0, 2}, "update_one_changes", nullptr, true},
                      ButtonCase{"AllThree", true, {}, "update_all_changes", nullptr, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The ways out

struct CloseCase {
    // A way to close the dialog, the choice it reports, and its two possible effects: running
    // doneClosure and writing the plan.
    const char* name;
    const char* target;  // none: the backdrop
    const char* choice;
    bool runsDone;
    bool updatesPlan;
};

class VeskUpdateDialogClosing : public VeskWorkoutUpdateDialog, public ::testing::WithParamInterface<CloseCase> {};

// The order matters here. Right after the tap and before any settling, the plan must already be
// stored while doneClosure has not run; settling then completes the dismissal, and the closure may
// run only after it.
TEST_P(VeskUpdateDialogClosing, SendsTheChoiceAndRunsDoneOnlyOnceClosed) {
    const CloseCase& c = GetParam();
    auto logged = oneChange();
    auto dialog = present(logged);
    ASSERT_EQ(events("fin_update_show").size(), 1u);
    if (c.target)
        ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier(c.target)));
    else
        tapBackdrop();
    EXPECT_EQ(storedFirstReps(kUpdatedPlanId), c.updatesPlan ? 12 : VeskLoggedWorkout::kPlanReps)
        << "the plan is written before the dialog goes";
    EXPECT_EQ(done_, 0) << "not before the dismissal";
    // Lets the dismissal finish; what follows describes the state after closing.
    settle();
    EXPECT_FALSE(navigation_->presentedViewController());
    EXPECT_EQ(done_, c.runsDone ? 1 : 0);
    // Had the closure run while the dialog was still presented, this would be 1 although `done_`
    // is correct.
    EXPECT_EQ(doneWhilePresented_, 0);
    EXPECT_EQ(events("fin_update_click"), std::vector<std::string>{c.choice});
    // Read a second time, so that nothing during the dismissal or in the closure changes the
    // stored plan.
    EXPECT_EQ(storedFirstReps(kUpdatedPlanId), c.updatesPlan ? 12 : VeskLoggedWorkout::kPlanReps);
}

// The backdrop and the keep button both send "2" and leave the plan alone. They differ in
// doneClosure: the backdrop only closes the dialog, while keep goes on. Update alone sends "1" and
// writes the 12 repetitions.
INSTANTIATE_TEST_SUITE_P(Ways, VeskUpdateDialogClosing,
                         ::testing::Values(CloseCase{"Backdrop", nullptr, "2", false, false},
                                           CloseCase{"Keep", "planUpdate.keep", "2", true, false},
                                           CloseCase{"Update", "planUpdate.update", "1", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VeskWorkoutUpdateDialog, ADialogAfterTheBackdropListsEveryChangeTickedAgain) {
    auto logged = threeChanges();
    auto first = present(logged);
    // Unticks the middle row, so that a tick state carried over to the next dialog would be seen.
    ASSERT_TRUE(driver().tap(first->rows()[1]));
    tapBackdrop();
    settle();
    // Once the test drops its own reference the weak pointer must be empty. Anything that still
    // held the closed dialog, such as a closure capturing it, would keep it alive and fail the
    // check.
    std::weak_ptr<Dialog> gone = first;
    first.reset();
    EXPECT_FALSE(gone.lock()) << "the closed dialog is let go";
    // Built from the same plan and workout, so a difference from the first dialog could come only
    // from state left behind.
    auto second = present(logged);
    ASSERT_EQ(second->rows().size(), 3u);
    for (const auto& row : second->rows()) EXPECT_TRUE(row->isSelected());
    EXPECT_EQ(second->updateBtn()->titleLabel()->text(), localizedText("update_all_changes"));
}

// The answer must be ready once the view is loaded, without a presentation, so that a caller can
// decide whether to show the dialog at all.
TEST_F(VeskWorkoutUpdateDialog, ASetUpDialogKnowsWhetherThereAreChangesWithoutShowing) {
    struct Case {
        const char* name;
        bool changed;
        bool plans;
        bool expected;
    };
    // The last case has the same changed set as the first but no plan to compare it with, and must
    // report no changes.
    for (const Case& c : {Case{"changed", true, true, true}, Case{"as planned", false, true, false},
                          Case{"without the plan", true, false, false}}) {
        VeskLoggedWorkout logged(VeskLoggedWorkout::makePlan(kUpdatedPlanId, "A B"));
        if (c.changed) logged.perform(1, 3);
        auto dialog = platform::ViewController::make<Dialog>();
        if (c.plans) dialog->setOriginalWorkout(logged.plan);
        dialog->setWorkout(logged.workout);
        // Loading the view is enough to fill the rows. No show event may be sent, which the final
        // check confirms over all three cases.
        dialog->loadViewIfNeeded();
        EXPECT_EQ(dialog->isHaveChanges(), c.expected) << c.name;
        EXPECT_EQ(dialog->rows().size(), c.expected ? 1u : 0u) << c.name;
    }
    EXPECT_TRUE(events("fin_update_show").empty()) << "never shown";
}

// ---- The scroll area

class VeskUpdateDialogScroll : public VeskWorkoutUpdateDialog, public ::testing::WithParamInterface<const char*> {
protected:
    // The profile is chosen in the constructor because that runs before SetUp, so the screen is
    // set up in the right size from the start. The test parameter is already available at this
    // point.
    VeskUpdateDialogScroll() { useProfile(GetParam()); }
};

TEST_P(VeskUpdateDialogScroll, GrowsWithItsRowsUpToTheLimitAndKeepsTheButtonsInView) {
    // Plan A B:S1 C:S1 D … performed with a change of every kind.
    VeskLoggedWorkout many(VeskLoggedWorkout::makePlan(kUpdatedPlanId, "A B:S1 C:S1 D:S1 E:S2 F:S2 G H L:S3 M:S3 I J"));
    // Positions follow the plan's text, counted from 0: 3 is D, 5 is F, 6 and 7 are G and H, and
    // 10 is I. The removal and the move come after the other edits by position, as they shift the
    // entries behind them.
    many.perform(0, 12);
    many.perform(3, 12);
    many.replace(5, 'K');
    many.dissolve("S3");
    many.join({6, 7}, "S4");
    many.remove(10);
    many.add('Y');
    many.move(0, 9);
    auto small = oneChange();
    // Both plans are stored in the same test, so the small one needs an id of its own.
    small.plan->workoutId = kUpdatedPlanId + 1;

    // One dialog stays below the limit and the other goes over it, on the same screen. Each is
    // closed at the end of its round, so the next can be presented.
    for (auto* logged : {&small, &many}) {
        auto dialog = present(*logged);
        window()->layoutIfNeeded();
        const auto& scroll = *dialog->containerView();
        const double content = scroll.contentSize().height;
        const double limit = dialog->contentMaxHeight();
        // The limit is worked out from the screen and is not one fixed height, so the two profiles
        // give different values.
        EXPECT_DOUBLE_EQ(limit, VeskScreen::height() - VeskScreen::statusBarAndNavigationBarHeight() -
                                    VeskScreen::bottomSafeHeight() - 163);
        const bool scrolls = logged == &many;
        EXPECT_EQ(content > limit, scrolls) << dialog->rows().size() << " rows";
        // Below the limit the area is as high as its content, and above it the height stops at the
        // limit and the content scrolls inside.
        EXPECT_NEAR(scroll.bounds().height(), scrolls ? limit : content, 0.5);
        const platform::Rect card = dialog->cornerView()->frame();
        // The buttons and the scroll area have different parents, so their bounds are converted to
        // a common space before they are compared.
        const platform::Rect keep = dialog->keepBtn()->convertRectToView(dialog->keepBtn()->bounds(), nullptr);
        const platform::Rect update = dialog->updateBtn()->convertRectToView(dialog->updateBtn()->bounds(), nullptr);
        const platform::Rect area = dialog->containerView()->convertRectToView(dialog->containerView()->bounds(), nullptr);
        EXPECT_GE(card.minY(), 0);
        EXPECT_LE(card.maxY(), VeskScreen::height());
        EXPECT_GE(update.minY(), area.maxY() + 19.5) << "the buttons below the rows";
        EXPECT_LE(keep.maxY(), VeskScreen::height() - VeskScreen::bottomSafeHeight());
        if (scrolls) {
            keepPNG(std::string("plan-update-many-") + GetParam());
            const platform::Point from = platform::TestDriver::centerOf(scroll);
            // The finger moves up by 200, which must bring lower rows into view and so make the
            // offset positive.
            driver().drag(from, {from.x, from.y - 200});
            settle(2);
            EXPECT_GT(scroll.contentOffset().y, 0) << "the rows scroll under a drag";
        } else {
            keepPNG(std::string("plan-update-one-") + GetParam());
        }
        ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("planUpdate.keep")));
        settle();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, VeskUpdateDialogScroll, ::testing::Values("phone-375", "phone-320x568"),
                         [](const auto& info) {
                             // gtest allows only letters, digits and underscores in these names,
                             // so "phone-320x568" becomes "phone_320x568".
                             std::string name = info.param;
                             // The cast in the loop is needed because `isalnum` is undefined for
                             // negative values, which a plain char can hold.
                             for (auto& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// ---- From the logger's finish to the report tab

class VeskUpdateHandOff : public VeskWorkoutUpdateDialog {
protected:
    void SetUp() override {
        VeskWorkoutUpdateDialog::SetUp();
        // A setting shared by the whole process, so TearDown has to switch it off again or later
        // tests would run with it.
        platform::DispatchQueue::setInlineForTesting(true);
    }
    void TearDown() override {
        platform::DispatchQueue::setInlineForTesting(false);
        VeskWorkoutUpdateDialog::TearDown();
    }
    // Every set done, the first one with the reps given; then the finish and the page's button.
    std::shared_ptr<VeskTrainFinishViewController> finish(bool temp, int64_t firstReps) {
        auto logger = platform::ViewController::make<VeskWorkoutLoggerViewController>();
        logger->setLesson(storedPlan());
        logger->setIsTemp(temp);
        navigation_->pushViewController(logger, false);
        settle(1);
        // The flags and the repetitions are set on the logger's working copy. The stored plan
        // keeps its 8 repetitions, so a first value of 8 means done as planned and 5 means
        // changed.
        for (const auto& e : logger->lessonCopy()->exercises())
            for (const auto& s : e->roundList) s->isFinished = true;
        logger->lessonCopy()->exercises()[0]->roundList[0]->reps = firstReps;
        logger->goFinishVC();
        settle(1);
        auto page = std::dynamic_pointer_cast<VeskTrainFinishViewController>(topController());
        // The caller must assert on the result: null means that the finish page did not come to
        // the top.
        if (!page) return nullptr;
        // Gives the rating prompt time to appear, since it would lie over the button that is
        // tapped further down.
        settle(1);
        // The first finished workout asks whether the person is satisfied: not now.
        if (std::dynamic_pointer_cast<VeskSettingStarRateViewController>(presented())) {
            EXPECT_TRUE(driver().tap(platform::ViewQuery::identifier("rateUs.notGood")));
            // The second button belongs to the prompt's next step, so the first answer needs a
            // moment to take effect.
            settle(0.3);
            EXPECT_TRUE(driver().tap(platform::ViewQuery::identifier("rateUs.notNow")));
            settle(3);
        }
        EXPECT_TRUE(driver().tap(page->finishButton()));
        settle();
        return page;
    }
};

TEST_F(VeskUpdateHandOff, AChangedSetAsksAndKeepGoesOnToTheReportTab) {
    auto page = finish(false, 5);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isWorkoutChanged());
    auto dialog = std::dynamic_pointer_cast<Dialog>(presented());
    ASSERT_TRUE(dialog) << "the changes are shown";
    ASSERT_EQ(dialog->rows().size(), 1u);
    // As long as the question is open, nothing may have moved on to the report tab.
    EXPECT_EQ(goToHistory_, 0);
    ASSERT_TRUE(driver().tap(dialog->keepBtn()));
    settle();
    EXPECT_EQ(goToHistory_, 1);
    EXPECT_EQ(navigation_->viewControllers().size(), 1u) << "back to the root";
    // Read from the store: the 5 repetitions of the workout must not have reached the plan.
    EXPECT_EQ(storedFirstReps(kPlanId), 8) << "kept as it was";
}

// The second round has a changed set as well, 5 in place of 8, but it runs as a temporary workout,
// and that alone must suppress the question.
TEST_F(VeskUpdateHandOff, AWorkoutDoneAsPlannedOrRepeatedFromTheHistoryGoesStraightOn) {
    for (bool temp : {false, true}) {
        auto page = finish(temp, temp ? 5 : 8);
        ASSERT_TRUE(page) << temp;
        EXPECT_FALSE(page->isWorkoutChanged()) << temp;
        EXPECT_FALSE(presented()) << temp;
        EXPECT_EQ(navigation_->viewControllers().size(), 1u) << temp;
    }
    // One notification from each round; the counter is not reset between them.
    EXPECT_EQ(goToHistory_, 2);
}

}  // namespace
