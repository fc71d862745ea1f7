// The questionnaire's screen from the launch screen on: its two ends, the skip answers and the generation
// of the built-in plans in the background.
#include <gtest/gtest.h>

#include <atomic>

#include "app/Guide/VeskGuideCompleteController.h"
#include "app/Guide/VeskGuideRMExplainController.h"
#include "app/Guide/View/VeskGuideRMConfigView.h"
#include "app/Guide/VeskGuideResultController.h"
#include "app/Guide/VeskGuideViewController.h"
#include "app/data/VeskDataManager.h"
#include "app/Guide/VeskUserBodyPartModel.h"
#include "app/data/VeskWorkoutModel.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Semaphore.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/NavigationController.h"
#include "tests/app/shell/AppShellFixture.h"

namespace {

// Launches the app as far as the questionnaire and keeps hold of the navigation stack and the
// guide on top of it. Plans are generated on another thread, so tests wait on a semaphore for the
// notice and step the manual clock separately for transitions.
class GuideHost : public AppShellFixture {
protected:
    void SetUp() override {
        AppShellFixture::SetUp();
        // The observer is registered before launch so that no notice can be missed.
        token_ = platform::NotificationCenter::defaultCenter().addObserver(
            VeskGuideViewController::kGenerateDataFinishedAfterGuide, [this](const platform::Notification&) {
                // The flag records the thread the observer is called on. The signal comes last, so
                // the flag and the count are already set when a waiting test goes on.
                offMain_ = !platform::DispatchQueue::isMain();
                ++generated_;
                done_.signal();
            });
        launch();
        passLaunchAnimation();
        stack_ = std::dynamic_pointer_cast<platform::NavigationController>(root());
        ASSERT_TRUE(stack_);
        guide_ = std::dynamic_pointer_cast<VeskGuideViewController>(stack_->topViewController());
        ASSERT_TRUE(guide_);
    }
    void TearDown() override {
        // The observer's block captures this fixture, so it has to be removed before the fixture
        // is destroyed.
        platform::NotificationCenter::defaultCenter().removeObserver(token_);
        // The fixture's own references go before the base teardown, so they do not keep the
        // screens alive through it.
        guide_.reset();
        stack_.reset();
        AppShellFixture::TearDown();
    }
    // Waits for the background generation's notice.
    bool generationDone() { return done_.wait(60); }
    // Counts over the whole stack and not just its top, so a screen pushed twice or left
    // underneath is noticed.
    size_t screensOf(const std::string& className) const {
        size_t n = 0;
        for (auto& c : stack_->viewControllers()) n += c->className() == className;
        return n;
    }

    std::shared_ptr<platform::NavigationController> stack_;
    std::shared_ptr<VeskGuideViewController> guide_;
    platform::NotificationToken token_;
    platform::Semaphore done_{0};
    // Written on the background thread and read by the test, hence atomic.
    std::atomic<int> generated_{0};
    std::atomic<bool> offMain_{false};
};

TEST_F(GuideHost, TheScreenRefusesTheBackSwipeAndKeepsTheKeyboardManagerOnWhileShown) {
    EXPECT_FALSE(guide_->backGestureShouldRespond());
    EXPECT_TRUE(platform::KeyboardManager::sharedManager().enable());
    EXPECT_TRUE(stack_->isNavigationBarHidden());
    EXPECT_TRUE(guide_->guideView());
}

TEST_F(GuideHost, TheLastPagesEndMarksTheQuestionnaireCompleteAndGenerates) {
    VeskDataManager::updateUserGender(1);
    VeskDataManager::setUserSelectGoal(2);
    // Switched on beforehand, so the check below proves that finishing turns it off.
    VeskDataManager::setGlobalRestTimeEnable(true);
    guide_->finishWithIsExsit(false);
    // These values are read before the wait, so finishWithIsExsit has to store them before it
    // returns, not when generation ends.
    EXPECT_TRUE(VeskDataManager::hasGuideComplete());
    EXPECT_FALSE(VeskDataManager::isGlobalRestTimeEnable());
    EXPECT_EQ(VeskDataManager::getUserFirstSelectGoal(), 2) << "the first-questionnaire snapshot";
    ASSERT_TRUE(generationDone());
    EXPECT_TRUE(offMain_) << "posted from the background queue";
    // Waiting on the semaphore does not move the manual clock; this step lets the generating
    // screen come in.
    advance(0.5);
    EXPECT_EQ(generated_, 1);
    EXPECT_EQ(screensOf("VeskGuideCompleteController"), 1u);
    auto generating = std::dynamic_pointer_cast<VeskGuideCompleteController>(stack_->topViewController());
    ASSERT_TRUE(generating);
    EXPECT_FALSE(generating->backGestureShouldRespond());
    EXPECT_FALSE(platform::KeyboardManager::sharedManager().enable()) << "off once the questionnaire has gone";
    EXPECT_FALSE(VeskDataManager::getInsideWorkouts().empty());
    // The generating screen gives way to the result page by itself, with no tap, within these 9
    // seconds.
    advance(9);
    auto result = std::dynamic_pointer_cast<VeskGuideResultController>(stack_->topViewController());
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->backGestureShouldRespond());
}

TEST_F(GuideHost, AnExistingAccountGoesToTheTabsAfterASecondStoringNothing) {
    guide_->finishWithIsExsit(true);
    ASSERT_TRUE(generationDone());
    // The two steps lie either side of one second: there are no tabs at 0.9 and they are there at
    // 1.1.
    advance(0.9);
    EXPECT_FALSE(AppDelegate::tabVC());
    advance(0.2);
    EXPECT_TRUE(AppDelegate::tabVC());
    // Plans are generated on this path too, but the questionnaire is not marked complete and no
    // generating screen is pushed.
    EXPECT_FALSE(VeskDataManager::hasGuideComplete());
    EXPECT_EQ(screensOf("VeskGuideCompleteController"), 0u);
    EXPECT_EQ(generated_, 1);
}

TEST_F(GuideHost, SkippingStoresTheFixedAnswersAndFinishes) {
    // The answers are read straight after the post, so the observer has to store them before post
    // returns.
    platform::NotificationCenter::defaultCenter().post("jump_guide");
    EXPECT_EQ(VeskDataManager::getUserGender(), 1);
    auto parts = VeskDataManager::getUserSelectBodyParts();
    ASSERT_EQ(parts.size(), 1u);
    // 8 is the full-body part, stored alone and not beside the parts it covers.
    EXPECT_EQ(parts[0].part, 8);
    EXPECT_FLOAT_EQ(VeskDataManager::getUserHeight(), 175);
    EXPECT_DOUBLE_EQ(VeskDataManager::getUserWeight(), 165.34669663875);
    // Narrowed to float, so only float precision is asked for; the body weight above is compared
    // as a double.
    EXPECT_FLOAT_EQ(static_cast<float>(VeskDataManager::getUserTargetWeight()), 158.7328287732f);
    EXPECT_EQ(VeskDataManager::getUserSelectBenchmark(), 0);
    EXPECT_FLOAT_EQ(static_cast<float>(VeskDataManager::getUserLiftWeight()), 66.1386786555f);
    EXPECT_EQ(VeskDataManager::getUserLiftReps(), 5);
    EXPECT_EQ(VeskDataManager::getUserSelectGoal(), 0);
    EXPECT_TRUE(VeskDataManager::hasGuideComplete());
    ASSERT_TRUE(generationDone());
    EXPECT_FALSE(VeskDataManager::isDefaultWorkoutsMissing()) << "the built-in plans of a male user";
    advance(0.5);
    EXPECT_EQ(screensOf("VeskGuideCompleteController"), 1u);
}

TEST_F(GuideHost, TheBenchmarkPagesExplainPresentsANewSheetEachTime) {
    // Builds the page directly, without walking through the twelve pages before it.
    guide_->guideView()->configPageWithType(12);
    auto page = std::dynamic_pointer_cast<VeskGuideRMConfigView>(guide_->guideView()->pageView(12));
    ASSERT_TRUE(page) << "the benchmark-lift page serves type 12";
    std::shared_ptr<platform::ViewController> first;
    for (int i = 0; i < 2; ++i) {
        page->explain();
        drain();
        advance(0.3);
        // The sheet may be presented by the guide or by the stack around it, and either will do.
        auto shown = guide_->presentedViewController() ? guide_->presentedViewController() : stack_->presentedViewController();
        auto sheet = std::dynamic_pointer_cast<VeskGuideRMExplainController>(shown);
        ASSERT_TRUE(sheet) << i;
        EXPECT_NE(sheet, first);
        // Keeping the first sheet alive means its address cannot be reused, so the pointer
        // comparison in the second pass is reliable.
        first = sheet;
        ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("rmExplain.done")));
        drain();
        advance(0.3);
        // Both presenters must be free again, or the next pass would find the old sheet.
        EXPECT_FALSE(guide_->presentedViewController() || stack_->presentedViewController());
    }
}

}  // namespace
