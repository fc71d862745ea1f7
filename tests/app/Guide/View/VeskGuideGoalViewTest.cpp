// The goal question headless on the manual clock: the cards of the stored goal, choosing another card, going
// on in the questionnaire and in the profile, and the page without a gender.
#include <gtest/gtest.h>

#include "app/Guide/View/VeskGuideGoalView.h"
#include "app/Tool/VeskViewFrame.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/Analytics.h"
#include "app/Tool/RBInternationalHandler.h"
#include "tests/app/shell/AppShellFixture.h"

namespace {

using DM = VeskDataManager;

// Drives the goal page inside the app shell and reads its state back through frames, alphas,
// stored values and recorded events. Each test first writes the gender and goal it needs, then
// calls show(), which builds and configures the page and lets its animations run out, so later
// checks start from a settled page. Taps go through the UI driver by identifier, and guideNexts_
// counts the "guideNext" notifications sent meanwhile.
class GuideGoal : public AppShellFixture {
protected:
    void SetUp() override {
        AppShellFixture::SetUp();
        // The callback captures this, so the observer has to be removed before the fixture is
        // destroyed; TearDown does so with token_.
        token_ = platform::NotificationCenter::defaultCenter().addObserver(
            "guideNext", [this](const platform::Notification&) { ++guideNexts_; });
    }
    void TearDown() override {
        platform::NotificationCenter::defaultCenter().removeObserver(token_);
        page_.reset();
        AppShellFixture::TearDown();
    }
    void show(uint64_t type = 0, const std::string& language = "en") {
        setAppLanguage(language);
        // Language and direction are set before the page is made, so its views are built under
        // them.
        RBInternationalHandler::applyViewDirection();
        page_ = VeskGuideGoalView::make();
        testsupport::UiDriverFixture::root()->addSubview(page_);
        if (type == 0) {
            // As the pager does; the entrance itself plays only under the questionnaire's screen.
            page_->reInitUI();
            // The qualified name switches off virtual dispatch, so the base class's animation runs
            // here and not the goal page's own override, which depends on the screen on top.
            page_->KMGuideCoverViewNew::startAnimation();
        }
        page_->configWithType(type);
        drain();
        advance(1.0);
    }
    // at() throws for a card that does not exist, as on the page without a gender.
    platform::View& card(size_t i) const { return *page_->tapViewArr.at(i); }
    double alphaOf(size_t i, int64_t tag) const { return card(i).viewWithTag(tag)->alpha(); }
    // alpha() is the value set on the view, not the one currently drawn, so this changes at once
    // after a tap, without advancing the clock.
    bool expanded(size_t i) const { return alphaOf(i, VeskGuideGoalView::kExplainTag) == 1; }
    // The explanation's distance below the name.
    double explainGap(size_t i) const {
        return VeskFrame::top(*card(i).viewWithTag(VeskGuideGoalView::kExplainTag)) -
               VeskFrame::bottom(*card(i).viewWithTag(VeskGuideGoalView::kNameTag));
    }
    // A failed ASSERT leaves only this helper; the calling test runs on.
    void tapCard(size_t i) {
        ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("guide.goal.card." + std::to_string(i))));
        drain();
    }
    size_t events(const char* name) const { return platform::Analytics::recordedEvents(name).size(); }

    std::shared_ptr<VeskGuideGoalView> page_;
    platform::NotificationToken token_;
    int guideNexts_ = 0;
};

TEST_F(GuideGoal, WithNoGoalEveryCardIsCollapsedAndTheButtonDisabled) {
    DM::updateUserGender(1);
    show();
    // Has to stop the test on a mismatch, because the loop indexes all four cards.
    ASSERT_EQ(page_->tapViewArr.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(expanded(i)) << i;
        EXPECT_EQ(alphaOf(i, VeskGuideGoalView::kCheckTag), 0) << i;
        EXPECT_EQ(card(i).tag(), VeskGuideGoalView::kCardTag + static_cast<int64_t>(i));
    }
    EXPECT_FALSE(page_->finishButton()->isEnabled());
    keepPNG("guide-goal-none-en");
}

TEST_F(GuideGoal, AStoredGoalOpensExpandedAndItsCardTakesNoTap) {
    DM::updateUserGender(2);
    DM::setUserSelectGoal(1);
    show();
    EXPECT_TRUE(expanded(1));
    EXPECT_NEAR(explainGap(1), 9, 1e-9) << "first shown 9 below the name";
    EXPECT_TRUE(page_->finishButton()->isEnabled());
    const auto tops = VeskFrame::top(card(2));
    tapCard(1);
    // Longer than the quarter second in which moved cards settle, so a late shift would be
    // noticed.
    advance(0.3);
    EXPECT_EQ(page_->goal(), 1);
    EXPECT_EQ(VeskFrame::top(card(2)), tops);
    EXPECT_EQ(events("guide_goal_next"), 0u);
}

TEST_F(GuideGoal, AnotherCardExpandsAndTheCardsSettleAfterAQuarterSecond) {
    DM::updateUserGender(1);
    DM::setUserSelectGoal(0);
    show();
    // Card 1 is not the stored goal, so its height stands for a collapsed card; card 0 must shrink
    // to it after losing the choice.
    const double collapsed = VeskFrame::height(card(1));
    tapCard(2);
    EXPECT_EQ(page_->goal(), 2);
    EXPECT_TRUE(expanded(2));
    EXPECT_FALSE(expanded(0));
    // The gap is 2 after a tap, but 9 when a stored goal is expanded as the page opens.
    EXPECT_NEAR(explainGap(2), 2, 1e-9);
    // Each card's top is the one above's bottom + 12, from 10.
    double y = 10;
    // These frames are already final although the clock has not moved. With card heights of 60,
    // for example, the tops would be 10, 82 and 154.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(VeskFrame::top(card(i)), y, 1e-9) << i;
        y = VeskFrame::bottom(card(i)) + 12;
    }
    EXPECT_NEAR(VeskFrame::height(card(0)), collapsed, 1e-9);
    advance(0.1);
    // The presentation state is what is drawn during the animation, the layer's position its
    // target. They differ at 0.1 s and agree at 0.3 s.
    EXPECT_NE(card(3).layer().presentationState().position.y, card(3).layer().position().y) << "still moving";
    advance(0.2);
    EXPECT_EQ(card(3).layer().presentationState().position.y, card(3).layer().position().y);
    keepPNG("guide-goal-expanded-en");
}

TEST_F(GuideGoal, GoingOnStoresTheGoalAndItsRestTimeAndPostsOnce) {
    DM::updateUserGender(1);
    show();
    tapCard(2);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("guide.goal.next")));
    drain();
    EXPECT_EQ(DM::getUserSelectGoal(), 2);
    EXPECT_EQ(DM::getGlobalRestSeconds(), 180);
    auto sent = platform::Analytics::recordedEvents("guide_goal_next");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].parameters.get("item_id"), platform::Value("maxstr"));
    EXPECT_EQ(guideNexts_, 1);
}

TEST_F(GuideGoal, TheProfileSavesWithItsOwnEventAndNoTitle) {
    DM::updateUserGender(1);
    DM::setUserSelectGoal(0);
    show(1);
    EXPECT_TRUE(page_->titleLabel->isHidden());
    EXPECT_TRUE(page_->desLabel()->isHidden());
    EXPECT_EQ(page_->finishButton()->titleForState(platform::kControlStateNormal), "Save");
    EXPECT_TRUE(expanded(0));
    tapCard(1);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("guide.goal.next")));
    // Stored goal, rest time and event are read only after the queue has drained.
    drain();
    auto sent = platform::Analytics::recordedEvents("profile_goal_save");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].parameters.get("item_id"), platform::Value("muscle|endu"));
    EXPECT_EQ(events("guide_goal_next"), 0u);
    EXPECT_EQ(DM::getUserSelectGoal(), 1);
}

TEST_F(GuideGoal, TheEntrancePlaysOnlyUnderTheQuestionnairesScreen) {
    DM::updateUserGender(1);
    page_ = VeskGuideGoalView::make();
    testsupport::UiDriverFixture::root()->addSubview(page_);
    page_->reInitUI();
    const double left = VeskFrame::left(*page_->finishButton());
    page_->startAnimation();
    advance(1.0);
    EXPECT_EQ(VeskFrame::left(*page_->finishButton()), left) << "another screen is on top";
    // Shows that reInitUI() had really moved the button out; otherwise the comparison above would
    // also hold for a button already in place.
    EXPECT_GT(left, 375);
}

TEST_F(GuideGoal, NoGenderShowsNoCards) {
    show();
    EXPECT_TRUE(page_->tapViewArr.empty());
    EXPECT_TRUE(page_->goals().empty());
}

TEST_F(GuideGoal, AStoredGoalWithoutACardLeavesTheCardsAsTheyAre) {
    DM::updateUserGender(1);
    for (int64_t stored : {-1, 7}) {
        DM::setUserSelectGoal(stored);
        show(0);
        // Configuring a second time must not expand a card either.
        page_->configWithType(0);
        for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(expanded(i)) << stored << " card " << i;
        EXPECT_EQ(page_->goal(), stored);
        // The root still holds the page after page_ is reassigned, so it is taken out before the
        // next round adds another with the same identifiers.
        page_->removeFromSuperview();
    }
}

TEST_F(GuideGoal, GoingBackSavesTheChosenGoalOnly) {
    DM::updateUserGender(1);
    show();
    page_->saveData();
    // -1 is what the getter returns while no goal is stored.
    EXPECT_EQ(DM::getUserSelectGoal(), -1) << "nothing chosen, nothing stored";
    tapCard(3);
    page_->saveData();
    EXPECT_EQ(DM::getUserSelectGoal(), 3);
}

TEST_F(GuideGoal, InArabicTheCardsMirror) {
    DM::updateUserGender(2);
    DM::setUserSelectGoal(3);
    show(0, "ar");
    auto icon = card(0).viewWithTag(VeskGuideGoalView::kIconTag);
    EXPECT_GT(VeskFrame::left(*icon), VeskFrame::width(card(0)) / 2) << "the icon at the right";
    keepPNG("guide-goal-expanded-ar");
}

}  // namespace
