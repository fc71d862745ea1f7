// A plan's detail page headless on the manual clock: opened from both tabs' cards over the tab bar; its
// three kinds of plan; start with no unfinished workout, with this plan's and with another plan's; the
// re-read on "kWorkoutEdited" (and a plan the store no longer has); the page's events; and the weight of a
// custom plan's finished workouts from one read against the per-workout sum.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ActionDetail/VeskActionDetailViewController.h"
#include "app/data/VeskActionDetailModel.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskWorkoutRecordModel.h"
#include "app/plans/VeskCustomWorkoutListController.h"
#include "app/plans/VeskWorkoutDetailViewController.h"
#include "app/plans/VeskWorkoutExerciseCell.h"
#include "app/plans/VeskWorkoutListViewController.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/Analytics.h"
#include "tests/app/plans/VeskPlansFixture.h"


namespace {

using Page = VeskWorkoutDetailViewController;

// The page with the logger, the question and the exercise sheet recorded.
class DetailPage : public VeskWorkoutDetailViewController {
public:
    // One call to open the logger, kept with its arguments, so a test can compare both the plan
    // and the way it was opened.
    struct Opened {
        std::shared_ptr<VeskWorkoutModel> workout;
        // True when an unfinished workout is resumed, false when a new one is begun.
        bool isContinue;
    };
    // The three lists stay empty until the page asks for the matching screen, so an empty list
    // proves that the page did not ask.
    std::vector<Opened> loggers;
    std::vector<std::string> questions;
    std::vector<std::shared_ptr<VeskActionModel>> sheets;

protected:
    // Recording in place of opening keeps the page on top of the stack, so the test can go on
    // using it after the tap.
    void openLogger(const std::shared_ptr<VeskWorkoutModel>& workout, bool isContinue) override {
        loggers.push_back({workout, isContinue});
    }
    // No question appears on screen; a test that wants it confirmed calls sure() on the page
    // itself.
    void presentWorkoutOnAlert(const std::string& workoutName) override { questions.push_back(workoutName); }
    void showExerciseDetail(const std::shared_ptr<VeskActionModel>& exercise) override { sheets.push_back(exercise); }
};

// Works on real stored plans and a real page in the window; what stands outside the page is
// recorded by DetailPage or read from the analytics events.
class VeskWorkoutDetailTest : public VeskPlansFixture {
protected:
    void SetUp() override {
        VeskPlansFixture::SetUp();
        // After the base has set up its store, so that stored(101) and stored(112) find their
        // plans in every test.
        storeDefaultPlans();
        VeskDataManager::setUserWeightUnit(1);
    }
    void TearDown() override {
        // The switch is static and outlives the test. It is put back here and not at the end of
        // the tests that set it, so a failed assert cannot carry it over to the next one.
        platform::DispatchQueue::setInlineForTesting(false);
        VeskPlansFixture::TearDown();
    }

    static std::shared_ptr<VeskWorkoutModel> stored(int64_t workoutId) {
        // Each call builds a new object from the row, so comparing identities tells a plan the
        // page read itself from one a test handed over. A plan the store lacks gives null.
        auto row = VeskDataManager::sharedInstance().globalHelper().searchSingle<VeskWorkoutModel>(
            platform::Dict{{"workoutId", workoutId}});
        return row ? std::make_shared<VeskWorkoutModel>(std::move(*row)) : nullptr;
    }
    // The page of the plan as the root of a stack in the window, on screen.
    std::shared_ptr<DetailPage> showPage(const std::shared_ptr<VeskWorkoutModel>& lesson) {
        auto page = platform::ViewController::make<DetailPage>();
        // The plan has to be in place before the page goes into the window, where its view is
        // loaded and filled from it.
        page->lesson = lesson;
        stack_ = platform::NavigationController::make<platform::NavigationController>(page);
        platform::setRootViewController(window(), stack_);
        // Lets pending work run before the layout, so that the list and labels hold their final
        // content when a test reads them.
        drain();
        window()->layoutIfNeeded();
        return page;
    }
    static std::string startTitle(DetailPage& page) {
        // A button without a title reads as an empty text and fails the comparison instead of
        // breaking the test.
        return page.bottomView()->startButton()->titleForState(platform::kControlStateNormal).value_or("");
    }
    static std::string parameterOf(const platform::AnalyticsEvent& event) {
        return event.parameters.get("item_id").stringValue();
    }
    void tapStart() {
        // A failed assert leaves this helper and not the test; the caller then notices that no
        // logger or question was recorded.
        ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("detail.start")));
        drain();
    }
};

TEST_F(VeskWorkoutDetailTest, TheTrainingTabsCardPushesTheStoredPlansPageOverTheTabBar) {
    auto tab = host<VeskWorkoutListViewController>();
    // Queue work now runs within the call, so the tab's list is filled by the time its first card
    // is looked at.
    platform::DispatchQueue::setInlineForTesting(true);
    drain();
    window()->layoutIfNeeded();
    ASSERT_FALSE(tab->lessons().empty());
    // Kept before the tap, because the check below is about identity: the page must get the very
    // object the tab holds, not a second read.
    const auto plan = tab->lessons()[0]->workout;
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("training.card.0")));
    advance(0.5);
    auto page = std::dynamic_pointer_cast<Page>(stack_->topViewController());
    ASSERT_TRUE(page);
    EXPECT_TRUE(platform::same(page->lesson, plan));
    EXPECT_TRUE(page->hidesBottomBarWhenPushed());
    window()->layoutIfNeeded();
    // The list has a section for each exercise, so the number of sections stands for the number of
    // exercises in these tests.
    EXPECT_EQ(page->contentView()->numberOfSections(), static_cast<int64_t>(plan->exercises().size()));
    EXPECT_TRUE(page->contentView()->tableHeaderView() == page->headerView()) << "a built-in plan's profile header";
    EXPECT_EQ(page->titleView()->titleLabel()->text().empty(), false);
    keepPNG("plans-detail-built-in");
    // Once for the opening, even though the page was laid out again in between.
    EXPECT_EQ(events("workout_show"), 1u);

    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("detail.back")));
    advance(0.5);
    // Back must uncover the same tab controller, not a new one.
    EXPECT_TRUE(stack_->topViewController() == tab);
}

TEST_F(VeskWorkoutDetailTest, TheCustomTabsCardPushesTheCustomPlansBluePage) {
    storeCustomPlan(1700000000000, "push day");
    auto tab = host<VeskCustomWorkoutListController>();
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("custom.card.0")));
    advance(0.5);
    auto page = std::dynamic_pointer_cast<Page>(stack_->topViewController());
    ASSERT_TRUE(page);
    // The plan was stored under this id, so the card led to the right plan and not just to some
    // page.
    EXPECT_EQ(page->lesson->workoutId, 1700000000000);
    EXPECT_TRUE(page->hidesBottomBarWhenPushed());
    EXPECT_EQ(page->titleView()->titleLabel()->text(), "PUSH DAY");
    // The custom page is blue at the top, so it asks for a light status bar.
    EXPECT_TRUE(page->isStatusLight());
    // The profile header belongs to built-in plans; a custom plan's list starts with its
    // exercises.
    EXPECT_FALSE(page->contentView()->tableHeaderView());
    EXPECT_FALSE(page->navigationView()->moreButton()->isHidden()) << "custom plans always offer their menu";
    EXPECT_TRUE(page->bottomView()->regenerateButton()->isHidden());
    keepPNG("plans-detail-custom");
}

TEST_F(VeskWorkoutDetailTest, TheFiveByFivePlanShowsItsBadgeAndHelpButtonWithoutProfileOrMenu) {
    auto page = showPage(stored(112));
    // Short name and icon exclude one another here: this plan shows the badge and hides the icon.
    EXPECT_EQ(page->titleView()->abbreviatedNameLabel()->isHidden(), false);
    EXPECT_TRUE(page->titleView()->iconImageView()->isHidden());
    EXPECT_FALSE(page->navigationView()->askButton()->isHidden());
    EXPECT_TRUE(page->navigationView()->moreButton()->isHidden());
    // The hidden more button takes no room: the help button sits at the bar's trailing edge.
    const auto bar = frameOf(*page->navigationView());
    // Five points from the bar's end is where the last visible button belongs. If the hidden more
    // button kept its width, the help button would end further in.
    EXPECT_NEAR(frameOf(*page->navigationView()->askButton()).maxX(), bar.maxX() - 5, 0.5);
    EXPECT_FALSE(page->contentView()->tableHeaderView());
    EXPECT_TRUE(page->bottomView()->regenerateButton()->isHidden());
    EXPECT_EQ(page->titleView()->timeLabel()->text(), "") << "never finished";
    keepPNG("plans-detail-five-by-five");
}

TEST_F(VeskWorkoutDetailTest, StartWithNoUnfinishedWorkoutOpensTheLoggerOnThePlanAfterTheEvent) {
    auto page = showPage(stored(101));
    EXPECT_EQ(startTitle(*page), "START");
    EXPECT_FALSE(page->bottomView()->regenerateButton()->isHidden());
    tapStart();
    ASSERT_EQ(page->loggers.size(), 1u);
    // The logger gets the page's own plan object, in contrast to a continued workout, which runs
    // on a separate copy.
    EXPECT_TRUE(platform::same(page->loggers[0].workout, page->lesson));
    EXPECT_FALSE(page->loggers[0].isContinue);
    EXPECT_TRUE(page->questions.empty());
    auto starts = platform::Analytics::recordedEvents("workout_start");
    ASSERT_EQ(starts.size(), 1u);
    // The parameter joins four parts with bars, and the third is the user's profile, taken from
    // the same function the page's events are compared with.
    EXPECT_EQ(parameterOf(starts[0]), "fb|tr|" + VeskDataManager::getDataCollectUserProfile() + "|0");
    auto shows = platform::Analytics::recordedEvents("workout_show");
    ASSERT_EQ(shows.size(), 1u);
    // Showing and starting must report the same text, so that the two events of a visit can be
    // matched.
    EXPECT_EQ(parameterOf(shows[0]), parameterOf(starts[0]));
}

TEST_F(VeskWorkoutDetailTest, ThisPlansUnfinishedWorkoutContinuesOnTheKeptCopyWithoutAQuestion) {
    keepUnfinishedWorkout();
    VeskWorkoutRecordModel record;
    record.timeStamp = 1700000000000;
    record.title = "Full body";
    // The template id ties the unfinished workout to plan 101. It is what makes the button read
    // "CONTINUE" and removes regenerate; in the next test the kept workout belongs to another plan
    // and the button stays at "START".
    record.templateId = 101;
    VeskDataManager::updateWorkoutRecordOnGoing(record);
    auto page = showPage(stored(101));
    EXPECT_EQ(startTitle(*page), "CONTINUE");
    EXPECT_TRUE(page->bottomView()->regenerateButton()->isHidden());
    // The edit button spans the start button's width under it.
    window()->layoutIfNeeded();
    EXPECT_NEAR(frameOf(*page->bottomView()->editButton()).size.width,
                frameOf(*page->bottomView()->startButton()).size.width, 0.5);
    tapStart();
    ASSERT_EQ(page->loggers.size(), 1u);
    // The logger must not get the stored plan here: the progress made so far is in the kept copy,
    // which has an id of its own.
    EXPECT_FALSE(platform::same(page->loggers[0].workout, page->lesson));
    EXPECT_EQ(page->loggers[0].workout->workoutId, 1700000000000) << "the kept working copy";
    EXPECT_TRUE(page->loggers[0].isContinue);
    EXPECT_TRUE(page->questions.empty());
    keepPNG("plans-detail-continue");
}

TEST_F(VeskWorkoutDetailTest, AnotherPlansUnfinishedWorkoutIsNamedAndGivenUpOnlyOnConfirmation) {
    // The confirmation sets off a new read of the plan; with the queue inline it is done when the
    // checks run.
    platform::DispatchQueue::setInlineForTesting(true);
    keepUnfinishedWorkout();
    auto page = showPage(stored(101));
    EXPECT_EQ(startTitle(*page), "START");
    int away = 0;
    // The observer writes to a local counter, so it is removed before the test returns; a later
    // notice would otherwise write to a variable that is gone.
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        "kWorkoutAwayStatusChanged", [&](const platform::Notification&) { ++away; });

    tapStart();
    // The tap asks and does nothing more: the question names the other workout, no logger opens
    // and the unfinished workout is still there.
    ASSERT_EQ(page->questions, std::vector<std::string>{"Push day"});
    EXPECT_TRUE(page->loggers.empty()) << "cancel changes nothing";
    EXPECT_TRUE(VeskDataManager::isHaveOnGoingWorkout());

    // The notice of the confirmation has the page read its plan again, maybe before the next check.
    const auto shown = page->lesson;
    // Stands for the user's confirmation, because the question was recorded and never shown.
    page->sure();
    drain();
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    // The three entries describe the same unfinished workout and have to go together; one left
    // behind would keep part of it alive.
    for (const char* key : {VeskDataManager::kUserWorkoutOnGoing, VeskDataManager::kUserWorkoutOnGongTime,
                            VeskDataManager::kUserWorkoutAwayInfo}) {
        EXPECT_TRUE(defaults.objectForKey(key).isNull()) << key;
    }
    EXPECT_EQ(away, 1);
    ASSERT_EQ(page->loggers.size(), 1u);
    // Compared with the plan held before the confirmation, because page->lesson may already be the
    // copy that was read again.
    EXPECT_TRUE(platform::same(page->loggers[0].workout, shown));
    EXPECT_FALSE(page->loggers[0].isContinue);
    EXPECT_EQ(platform::Analytics::recordedEvents("workout_start").size(), 1u);
    platform::NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(VeskWorkoutDetailTest, AnEditedPlanIsReadAgainAndAPlanTheStoreLacksKeepsShowing) {
    platform::DispatchQueue::setInlineForTesting(true);
    auto plan = stored(101);
    const size_t before = plan->exercises().size();
    // At least two, so that the plan still has an exercise after one is dropped.
    ASSERT_GT(before, 1u);
    auto page = showPage(plan);
    EXPECT_EQ(page->contentView()->numberOfSections(), static_cast<int64_t>(before));

    // A second object for the same plan. The page holds the first one, so it cannot see this edit
    // until it reads the store again.
    auto edited = stored(101);
    auto entries = edited->exercises();
    entries.pop_back();
    edited->setExercisesAndData(entries);
    edited->editedByUser = true;
    ASSERT_TRUE(edited->saveToDB());
    platform::NotificationCenter::defaultCenter().post("kWorkoutEdited");
    drain();
    window()->layoutIfNeeded();
    // Identity is what is checked: a page that merely refreshed its list from the old object would
    // keep the old plan.
    EXPECT_FALSE(platform::same(page->lesson, plan)) << "a fresh copy from the store";
    EXPECT_EQ(page->contentView()->numberOfSections(), static_cast<int64_t>(before - 1));
    EXPECT_FALSE(page->navigationView()->moreButton()->isHidden()) << "an edited plan offers its reset";
    EXPECT_EQ(page->sectionHeaderView()->subTitleLabel()->text(), "Edited by you");

    // The row itself is removed here, so the read that follows the notice finds nothing.
    ASSERT_TRUE(edited->deleteToDB());
    platform::NotificationCenter::defaultCenter().post("kWorkoutEdited");
    drain();
    // A failed read must leave the last good plan in place; clearing it would leave the open page
    // without content. The list therefore still has before - 1 sections.
    ASSERT_TRUE(page->lesson);
    EXPECT_EQ(page->lesson->workoutId, 101);
    EXPECT_EQ(page->contentView()->numberOfSections(), static_cast<int64_t>(before - 1));
}

TEST_F(VeskWorkoutDetailTest, ARowTapAsksForTheExercisesSheetAndSupersetMembersSitWithoutAGap) {
    auto plan = stored(101);
    auto entries = plan->exercises();
    // Two exercises form the superset and a third stands alone, so the three kinds of gap can be
    // compared.
    ASSERT_GE(entries.size(), 3u);
    // The flags are set on the object in memory and not saved; the page shows the plan it was
    // given, so no store is needed.
    entries[0]->inSuperset = entries[1]->inSuperset = true;
    entries[0]->isSupersetHead = true;
    entries[1]->isSupersetFoot = true;
    plan->setExercises(entries);
    auto page = showPage(plan);
    auto& list = *page->contentView();
    // Below 1 and not exactly 0, so a hairline height still counts as no gap. The result is
    // optional, hence the star.
    EXPECT_LT(*page->heightForFooterInSection(list, 0), 1) << "inside the superset";
    EXPECT_EQ(*page->heightForFooterInSection(list, 1), 10) << "after its last member";
    EXPECT_EQ(*page->heightForFooterInSection(list, 2), 10) << "after a standalone exercise";
    EXPECT_GT(*page->heightForHeaderInSection(list, 0), 1);
    // The head carries the superset's header, and the second member must not repeat it.
    EXPECT_LT(*page->heightForHeaderInSection(list, 1), 1);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("detail.row.1")));
    ASSERT_EQ(page->sheets.size(), 1u);
    EXPECT_TRUE(platform::same(page->sheets[0], page->showActions[1]));
    // The rows work on copies of the exercises, so changes made for showing them do not reach the
    // plan itself.
    EXPECT_FALSE(platform::same(page->showActions[1], plan->exercises()[1])) << "the list shows copies";
    keepPNG("plans-detail-superset");
}

TEST_F(VeskWorkoutDetailTest, ARowOpensTheExercisesDetailSheetAsTheWorkoutDetail) {
    platform::DispatchQueue::setInlineForTesting(true);
    // The plain page is used here and not DetailPage, whose override would record the request and
    // open no sheet.
    auto page = platform::ViewController::make<Page>();
    page->lesson = stored(101);
    stack_ = platform::NavigationController::make<platform::NavigationController>(page);
    platform::setRootViewController(window(), stack_);
    drain();
    window()->layoutIfNeeded();
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("detail.row.1")));
    advance(0.5);
    auto sheet = std::dynamic_pointer_cast<VeskActionDetailViewController>(stack_->presentedViewController());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->pageSoureType(), 0u);
    ASSERT_TRUE(sheet->action());
    // The second row was tapped, so the sheet must carry the id of the second exercise in the
    // list.
    EXPECT_EQ(sheet->action()->ID, page->showActions[1]->actionId);
    EXPECT_EQ(events("instruction_show"), 1u);
}

TEST_F(VeskWorkoutDetailTest, ACustomPlansWeightFromOneReadEqualsThePerWorkoutSumInBothUnits) {
    storeCustomPlan(1700000000000, "push day");
    // The full equipment's plan file: weighted exercises.
    const auto ids = VeskDataManager::workoutFileActionIds(101, 3);
    ASSERT_GE(ids.size(), 3u);
    for (int64_t w = 0; w < 12; ++w) {
        // Twelve workouts, one day (86,400,000 ms) apart. The middle exercise alternates: an even
        // w takes ids[1], an odd one ids[2], which then occurs twice in that workout. The weight
        // rises from 45 to 45 + 11 × 1.7 = 63.7, so no two workouts weigh the same.
        addFinishedWorkout(1700000000000, 1700100000000 + w * 86'400'000, {ids[0], ids[1 + w % 2], ids[2]},
                           45 + static_cast<double>(w) * 1.7);
    }
    // Must be left out of both the weight and the count, which shows that the read is limited to
    // the plan asked for.
    addFinishedWorkout(1800000000000, 1700000000000, {ids[0]}, 100);  // another plan's
    // Both units are tried because converted weights are rounded, and the sum depends on where
    // that happens.
    for (int64_t unit : {1, 0}) {
        VeskDataManager::setUserWeightUnit(unit);
        double perWorkout = 0;
        for (const auto& record : VeskDataManager::sharedInstance().globalHelper().search<VeskWorkoutRecordModel>(
                 platform::Dict{{"templateId", 1700000000000}, {"isDeleted", 0}})) {
            perWorkout += VeskDataManager::getTotalWeightWithWorkoutRecord(record);
        }
        EXPECT_GT(perWorkout, 0) << unit;
        // Compared for exact equality and not within a tolerance, so the single read has to
        // convert, round and add in a way that gives the very same number as the sum per workout.
        EXPECT_EQ(Page::liftedWeightOf(1700000000000), perWorkout) << unit;
    }
    // Twelve and not thirteen: the workout of the other plan is not counted.
    EXPECT_EQ(Page::finishedCountOf(1700000000000), 12);
}

}  // namespace
