// The app from a fresh start to the tab bar, headless on the manual clock, as a user sees it.
#include <gtest/gtest.h>

#include <map>

#include "app/Guide/VeskGuideCompleteController.h"
#include "app/Guide/VeskGuideResultController.h"
#include "app/Guide/VeskGuideViewController.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskWorkoutModel.h"
#include "app/plans/VeskWorkoutListViewController.h"
#include "app/shell/VeskLaunchViewController.h"
#include "app/shell/VeskTabBarController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Semaphore.h"
#include "platform/services/Analytics.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "tests/app/shell/AppShellFixture.h"

namespace {

// Adds two lookups to the shared shell fixture: the navigation stack at the window's root during
// the launch phase, and the number of analytics events recorded under a name.
class AppLaunchFlow : public AppShellFixture {
protected:
    // Gives null when the root is something other than a navigation stack, so a test asserts on
    // the result or relies on the launch screens still being up.
    std::shared_ptr<platform::NavigationController> launchStack() const {
        return std::dynamic_pointer_cast<platform::NavigationController>(root());
    }
    static size_t events(const char* name) { return platform::Analytics::recordedEvents(name).size(); }
};

TEST_F(AppLaunchFlow, AFreshInstallGoesFromTheSplashThroughTheQuestionnaireToTheTabs) {
    launch();
    drain();
    auto stack = launchStack();
    ASSERT_TRUE(stack);
    auto splash = std::dynamic_pointer_cast<VeskLaunchViewController>(stack->topViewController());
    ASSERT_TRUE(splash);
    EXPECT_TRUE(stack->isNavigationBarHidden());
    EXPECT_FALSE(splash->backGestureShouldRespond());
    EXPECT_EQ(events("splash_show"), 1u);
    EXPECT_EQ(events("splash_show_first"), 1u);
    // The dots swing from the first turn on; the logo is still fading in.
    EXPECT_FALSE(splash->launchView()->animateContainerView()->isHidden());
    // One second is still inside the launch animation, so no part of the questionnaire may be on
    // screen yet.
    advance(1.0);
    EXPECT_FALSE(driver().byId("guide.strip"));

    passLaunchAnimation();
    auto guide = std::dynamic_pointer_cast<VeskGuideViewController>(stack->topViewController());
    ASSERT_TRUE(guide) << "the questionnaire is shown";
    // The launch screen stays at the bottom of the stack, which makes two controllers: the splash
    // and the questionnaire.
    EXPECT_EQ(stack->viewControllers().size(), 2u) << "pushed above the launch screen";
    EXPECT_FALSE(guide->backGestureShouldRespond());
    EXPECT_TRUE(driver().byText("What is your gender?"));
    EXPECT_EQ(events("guide_gender_show"), 1u);

    // The questions that take a choice before their Next: the choice's id and the Next's.
    const std::map<int, std::pair<std::string, std::string>> choices = {
        {0, {"guide.gender.man", "guide.gender.next"}},   {1, {"guide.goal.card.0", "guide.goal.next"}},
        {2, {"guide.area.part.1", "guide.area.next"}},
        {9, {"guide.bpart.row.0", "guide.bpart.next"}},   {11, {"guide.length.row.0", "guide.length.next"}},
        {13, {"guide.exgoal.row.0", "guide.exgoal.next"}}, {14, {"guide.issue.row.0", "guide.issue.next"}},
        {15, {"guide.equipment.row.0", "guide.equipment.next"}}};
    // Walks the 16 question types in order. Each type is either in `own`, where Next can be tapped
    // at once, or in `choices`, where an answer comes first. Type 3 takes "guide.cfat.next"
    // straight from `own`; type 0 is missing there, so `next` starts empty and the choice branch
    // fills it with "guide.gender.next". A type added to neither map would reach the tap with an
    // empty identifier.
    for (int type = 0; type < 16; ++type) {
        const std::map<int, std::string> own = {
            {3, "guide.cfat.next"},   {4, "guide.dfat.next"},   {5, "guide.name.next"},   {6, "guide.age.next"},
            {7, "guide.height.next"}, {8, "guide.weight.next"}, {10, "guide.often.next"}, {12, "guide.rm.next"}};
        std::string next = own.contains(type) ? own.at(type) : "";
        // The typed questions take their text once the keyboard is up.
        if (type == 5 || type == 6) {
            advance(0.4);
            ASSERT_TRUE(driver().typeText(type == 5 ? "Amira" : "29"));
        }
        if (auto choice = choices.find(type); choice != choices.end()) {
            // Lays the freshly shown page out first, so that its rows have their frames when the
            // tap looks for one.
            window()->layoutIfNeeded();
            ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier(choice->second.first))) << choice->second.first;
            advance(0.4);
            next = choice->second.second;
        }
        ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier(next))) << next;
        // Lets the move to the following question finish before the next round taps on it. After
        // type 15 this half second already counts towards the generating page's time.
        advance(0.5);
    }
    EXPECT_EQ(events("guide_equipment_show"), 1u);
    EXPECT_TRUE(VeskDataManager::hasGuideComplete());
    auto generating = std::dynamic_pointer_cast<VeskGuideCompleteController>(stack->topViewController());
    ASSERT_TRUE(generating);
    EXPECT_EQ(events("guide_generating_show"), 1u);
    // With the 0.5 s from the last round this makes 8.5 s since the final Next, just short of the
    // roughly 8.6 s the page takes. The further second below brings it to 9.5 s, past the end.
    // Changing the pause in the loop shifts both checks.
    advance(8.0);
    EXPECT_EQ(stack->topViewController(), generating) << "the ring still runs";
    advance(1.0);
    auto result = std::dynamic_pointer_cast<VeskGuideResultController>(stack->topViewController());
    ASSERT_TRUE(result) << "about 8.6 s after the generating page appeared";
    EXPECT_EQ(events("guide_result_show"), 2u) << "the analytics event and the core event";

    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("guide.result.start")));
    drain();
    auto tabs = AppDelegate::tabVC();
    ASSERT_TRUE(tabs);
    for (const char* title : {"Training", "Custom", "Exercises", "Report", "Me"}) {
        EXPECT_TRUE(driver().byText(title)) << title;
    }
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_TRUE(driver().byId("tab.header"));
    EXPECT_EQ(events("guide_startnow_click"), 1u);
    keepPNG("shell-tabs-en");
}

TEST_F(AppLaunchFlow, SkippedAnswersGiveTheTrainingTabItsGeneratedPlans) {
    // The observer captures a copy of the semaphore, so the copy and this one have to share a
    // single count; otherwise the wait below would run into its limit.
    platform::Semaphore generated(0);
    // Registered before the launch, so the notification cannot be posted before somebody listens
    // for it.
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        VeskGuideViewController::kGenerateDataFinishedAfterGuide,
        [generated](const platform::Notification&) { generated.signal(); });
    launch();
    passLaunchAnimation();
    // Stands in for the user skipping the questions: the notification is posted directly once the
    // questionnaire is up, and the plans are then made without any answers typed or tapped.
    platform::NotificationCenter::defaultCenter().post("jump_guide");
    // The wait is bounded, so a generation that never reports its end fails the test instead of
    // hanging it.
    ASSERT_TRUE(generated.wait(60));
    platform::NotificationCenter::defaultCenter().removeObserver(token);
    // Ten seconds on the manual clock outlast the generating page's roughly 8.6 s, which leaves
    // the result page on top.
    advance(10);
    ASSERT_TRUE(std::dynamic_pointer_cast<VeskGuideResultController>(launchStack()->topViewController()));
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("guide.result.start")));
    drain();
    advance(0.5);
    auto tabs = AppDelegate::tabVC();
    ASSERT_TRUE(tabs);
    // The tab holds a navigation stack, and the workout list is the bottom controller of that
    // stack, hence the two casts.
    auto stack = std::dynamic_pointer_cast<platform::NavigationController>(tabs->viewControllers().at(0));
    ASSERT_TRUE(stack);
    auto training = std::dynamic_pointer_cast<VeskWorkoutListViewController>(stack->viewControllers().at(0));
    ASSERT_TRUE(training);
    const auto plans = VeskDataManager::getInsideWorkouts();
    // Without this check the comparison below would also pass with no plans and no lessons, 0
    // against 0.
    ASSERT_FALSE(plans.empty()) << "made from the skip answers";
    EXPECT_EQ(training->lessons().size(), plans.size());
}

TEST_F(AppLaunchFlow, ACompletedQuestionnaireGoesStraightToTheTabs) {
    // Both values are stored before the launch, because the launch decides from them whether the
    // questionnaire is needed.
    VeskDataManager::updateUserGender(1);
    VeskDataManager::setHasGuideComplete();
    launch();
    passLaunchAnimation();
    EXPECT_FALSE(driver().byId("guide.strip"));
    ASSERT_TRUE(AppDelegate::tabVC());
    EXPECT_FALSE(VeskDataManager::isDefaultWorkoutsMissing()) << "the missing built-in plans were generated";
    EXPECT_FALSE(VeskDataManager::getInsideWorkouts().empty());
}

TEST_F(AppLaunchFlow, TheSecondLaunchSendsOnlyTheEverySplashEvent) {
    launch();
    drain();
    // Starts the app anew between the two launches. The single "splash_show" expected afterwards
    // means that events from before the relaunch are no longer counted, while the missing
    // "splash_show_first" shows that the first launch is remembered.
    relaunch();
    launch();
    drain();
    EXPECT_EQ(events("splash_show"), 1u);
    EXPECT_EQ(events("splash_show_first"), 0u);
}

TEST_F(AppLaunchFlow, InArabicTheTabBarIsMirrored) {
    // The language is set before the launch, so the tab bar is built with Arabic titles and
    // direction from the start.
    setAppLanguage("ar");
    VeskDataManager::updateUserGender(1);
    VeskDataManager::setHasGuideComplete();
    launch();
    passLaunchAnimation();
    auto tabs = AppDelegate::tabVC();
    ASSERT_TRUE(tabs);
    auto training = driver().byText("التدريب");
    auto mine = driver().byText("أنا");
    ASSERT_TRUE(training && mine);
    // Converting to a null view gives window coordinates. The two labels sit in different parent
    // views, so their own frames could not be compared.
    auto frameOf = [](const platform::ViewPtr& v) { return v->convertRectToView(v->bounds(), nullptr); };
    EXPECT_GT(frameOf(training).minX(), frameOf(mine).minX()) << "the first tab is at the right";
    // The comparison above only proves the order of the two tabs; this one also places the first
    // tab in the right half of the screen.
    EXPECT_GT(frameOf(training).minX(), platform::Screen::main()->bounds().width() / 2);
    keepPNG("shell-tabs-ar");
}

}  // namespace
