// The training tab headless on the manual clock: the cards under the generation HUD and after the
// questionnaire's notice from a background thread, no HUD without a gender, the resume card and its inset,
// the notices it rebuilds on, the events of an appearance and a tap, and the consent and tracking steps.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "app/data/VeskCustomExerciseModel.h"
#include "app/ads/WVPopupBaseView.h"
#include "app/data/VeskDataManager.h"
#include "app/plans/VeskWorkoutListCell.h"
#include "app/plans/VeskWorkoutListViewController.h"
#include "app/remote/WVRemoteManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/Analytics.h"
#include "platform/services/ConsentInformation.h"
#include "platform/services/TrackingManager.h"
#include "platform/ui/ProgressHud.h"
#include "tests/app/plans/VeskPlansFixture.h"

namespace {

// The training tab with the hand-offs of the screens beyond recorded and a resume card of fixed height.
class TrainingTab : public VeskWorkoutListViewController {
public:
    // Holds the very objects handed over, so a test can compare identity with the lessons of the
    // tab.
    std::vector<std::shared_ptr<VeskWorkoutModel>> opened;

protected:
    void openWorkoutDetail(const std::shared_ptr<VeskWorkoutModel>& lesson) override { opened.push_back(lesson); }
    platform::ViewPtr makePauseCardView() override { return std::make_shared<FixedHeightCard>(); }
    void reloadPauseCard() override { ++std::static_pointer_cast<FixedHeightCard>(pauseCardView())->reloads; }
};

class VeskTrainingTab : public VeskPlansFixture {
protected:
    // The cards reach the tab through the main queue, so it is drained before a test looks at
    // them.
    std::shared_ptr<TrainingTab> showTab() {
        auto tab = host<TrainingTab>();
        drain();
        return tab;
    }
    static size_t huds(const TrainingTab& tab) {
        return platform::ProgressHud::allHUDsForView(const_cast<TrainingTab&>(tab).view()).size();
    }

    std::shared_ptr<TrainingTab> tab_;
};

TEST_F(VeskTrainingTab, TenOfTwelveListUnderTheHudUntilTheNoticeFromTheBackgroundFindsAllTwelve) {
    // Leaves out plans 108 and 109, so the tab meets ten stored plans of twelve and shows the HUD
    // over them.
    storeDefaultPlans({108, 109});
    tab_ = showTab();
    EXPECT_EQ(tab_->lessons().size(), 10u);
    EXPECT_EQ(huds(*tab_), 1u);
    auto hud = platform::ProgressHud::HUDForView(tab_->view());
    EXPECT_FALSE(hud->isUserInteractionEnabled()) << "touches reach the cards beneath";
    EXPECT_EQ(tab_->contentView()->numberOfSections(), 10);
    advance(0.3);
    keepPNG("plans-training-hud");

    // Under the HUD a card still opens.
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("training.card.0")));
    ASSERT_EQ(tab_->opened.size(), 1u);
    EXPECT_TRUE(platform::same(tab_->opened[0], tab_->lessons()[0]->workout)) << "the stored plan itself";

    // Asking again while it shows keeps one HUD.
    tab_->changeHudStateWithIsShow(true);
    drain();
    EXPECT_EQ(huds(*tab_), 1u);

    // Joined before the checks, so the generation and its notice are over while the list still has
    // ten cards: what is missing is the main queue's turn, not time.
    std::thread generation([] {
        VeskDataManager::generateWorkout();
        platform::NotificationCenter::defaultCenter().post("kGenerateDataFinishedAfterGuide");
    });
    generation.join();
    EXPECT_EQ(tab_->lessons().size(), 10u) << "published on the main queue only";
    drain();
    EXPECT_EQ(tab_->lessons().size(), 12u);
    // The cards come with the drained queue, while the HUD gets half a second on the clock to go
    // before it is counted.
    advance(0.5);
    EXPECT_EQ(huds(*tab_), 0u);
    window()->layoutIfNeeded();
    EXPECT_EQ(tab_->contentView()->numberOfSections(), 12);
    auto first = std::dynamic_pointer_cast<VeskWorkoutListCell>(tab_->contentView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(first && !first->rows().empty());
    EXPECT_GT(first->rows()[0].nameLabel->frame().width(), 0) << "a reused card lays its new rows out";
    keepPNG("plans-training-en");
}

TEST_F(VeskTrainingTab, AUserWithoutAGenderSeesNoHud) {
    // No plan is stored either, so missing plans alone do not bring up the HUD; a gender has to be
    // set.
    tab_ = showTab();
    advance(0.5);
    EXPECT_EQ(huds(*tab_), 0u);
    EXPECT_TRUE(tab_->lessons().empty());
}

TEST_F(VeskTrainingTab, TheCardsFollowTheStoredOrderAndTheHeaderAndFootersSpaceThem) {
    storeDefaultPlans();
    tab_ = showTab();
    const auto expected = VeskDataManager::getInsideWorkouts();
    ASSERT_EQ(tab_->lessons().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(tab_->lessons()[i]->workout->workoutId, expected[i].workoutId);
    EXPECT_EQ(tab_->navigationView()->titleLabel()->text(), "TRAINING");
    auto first = tab_->contentView()->cellForRowAtIndexPath({0, 0});
    auto second = tab_->contentView()->cellForRowAtIndexPath({1, 0});
    ASSERT_TRUE(first && second);
    EXPECT_NEAR(frameOf(*first).minY() - frameOf(*tab_->navigationView()).maxY(), 10, 0.5);
    EXPECT_NEAR(frameOf(*second).minY() - frameOf(*first).maxY(), 14, 0.5);
    // The list ends at 729 of 812 points, the same line the resume card ends at in its own test.
    EXPECT_NEAR(frameOf(*tab_->contentView()).maxY(), 812 - 49 - 34, 0.5);

    // Using the third plan moves it first at the next rebuild.
    auto third = VeskDataManager::sharedInstance().globalHelper().searchSingle<VeskWorkoutModel>(
        platform::Dict{{"workoutId", expected[2].workoutId}});
    third->orderTime = 1700000000000;
    VeskDataManager::sharedInstance().globalHelper().save(*third);
    // The order is stored before the notice goes out, since the rebuild takes the plans as they
    // are stored then.
    VeskDataManager::sortInsideWorkouts();
    platform::NotificationCenter::defaultCenter().post("kWorkoutEdited");
    drain();
    EXPECT_EQ(tab_->lessons()[0]->workout->workoutId, expected[2].workoutId);
}

TEST_F(VeskTrainingTab, AnUnfinishedWorkoutShowsTheCardAndATenthOfASecondLaterTheInset) {
    storeDefaultPlans();
    // Set before the tab appears, so the card comes with the first load and not from a notice.
    keepUnfinishedWorkout();
    tab_ = showTab();
    auto card = std::static_pointer_cast<FixedHeightCard>(tab_->pauseCardView());
    EXPECT_FALSE(card->isHidden());
    EXPECT_GE(card->reloads, 1);
    // Still 0 here: the inset follows the card by 0.1 seconds, so a test that reads it without
    // moving the clock sees the old value. The clock is moved by the same step after the card
    // goes.
    EXPECT_EQ(tab_->contentView()->contentInset().bottom, 0);
    advance(0.1);
    EXPECT_EQ(tab_->contentView()->contentInset().bottom, FixedHeightCard::kHeight);
    EXPECT_NEAR(frameOf(*card).maxY(), 812 - 49 - 34, 0.5);
    EXPECT_NEAR(frameOf(*card).height(), FixedHeightCard::kHeight, 0.5);

    clearUnfinishedWorkout();
    platform::NotificationCenter::defaultCenter().post("kWorkoutAwayStatusChanged");
    // Checked without draining the queue, so the card has to be hidden by the time post returns.
    EXPECT_TRUE(card->isHidden());
    advance(0.1);
    EXPECT_EQ(tab_->contentView()->contentInset().bottom, 0);
}

TEST_F(VeskTrainingTab, OnlyAHiddenCustomExerciseRebuildsTheCards) {
    storeDefaultPlans();
    tab_ = showTab();
    const size_t before = tab_->lessons().size();
    auto& db = VeskDataManager::sharedInstance().globalHelper();
    auto plan = db.searchSingle<VeskWorkoutModel>(platform::Dict{{"workoutId", tab_->lessons()[0]->workout->workoutId}});
    // Marked as deleted straight in the store, without a notice. A rebuild would now drop one
    // card, so the count shows whether one took place.
    plan->isDeleted = true;
    db.save(*plan);

    auto& center = platform::NotificationCenter::defaultCenter();
    center.post("kCustomExerciseChanged");
    drain();
    EXPECT_EQ(tab_->lessons().size(), before) << "a created or edited exercise changes nothing";
    // The notice tells its cases apart by the object it carries: none and a plan are ignored, a
    // VeskCustomExerciseModel rebuilds the cards.
    center.post("kCustomExerciseChanged", std::make_shared<VeskWorkoutModel>(101));
    drain();
    EXPECT_EQ(tab_->lessons().size(), before);
    center.post("kCustomExerciseChanged", std::make_shared<VeskCustomExerciseModel>());
    drain();
    EXPECT_EQ(tab_->lessons().size(), before - 1);
}

TEST_F(VeskTrainingTab, EachAppearanceSendsTheShowEventAndATapSendsThePlansCode) {
    storeDefaultPlans();
    tab_ = showTab();
    EXPECT_EQ(events("tr_home_show"), 2u) << "the analytics event and the core event";
    // The order matters as well: the analytics channel first, then the core channel.
    auto shows = platform::Analytics::recordedEvents("tr_home_show");
    EXPECT_EQ(shows[0].channel, platform::Analytics::kChannelAnalytics);
    EXPECT_EQ(shows[1].channel, platform::Analytics::kChannelCore);

    // The section depends on the stored order, so plan 113 is looked up; -1 stays when it is
    // missing and stops the test before the tap.
    int64_t section = -1;
    for (size_t i = 0; i < tab_->lessons().size(); ++i) {
        if (tab_->lessons()[i]->workout->workoutId == 113) section = static_cast<int64_t>(i);
    }
    ASSERT_GE(section, 0);
    tab_->didSelectRowAtIndexPath(*tab_->contentView(), {section, 0});
    auto clicks = platform::Analytics::recordedEvents("tr_workout_click");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].parameters.get("item_id").stringValue(), "5*5b");
    ASSERT_EQ(tab_->opened.size(), 1u);
    EXPECT_EQ(tab_->opened[0]->workoutId, 113);

    // A tap beyond the list opens nothing.
    tab_->didSelectRowAtIndexPath(*tab_->contentView(), {99, 0});
    EXPECT_EQ(tab_->opened.size(), 1u);
    EXPECT_EQ(platform::Analytics::recordedEvents("tr_workout_click").size(), 1u);
}

TEST_F(VeskTrainingTab, WithoutAConsentFormThePrePromptShowsAtOnceAndItsAllowAsksTheSystemOnce) {
    // A global switch, so it is set before the tab loads and turned off at the end.
    platform::DispatchQueue::setInlineForTesting(true);
    // The answer has to be in place before the system prompt, which comes with the tap on allow
    // below.
    platform::TrackingManager::setScriptedAnswer(platform::TrackingAuthorizationStatus::Denied);
    WVRemoteManager::shareRemoteManger().initRemoteConfig({});  // the packaged defaults: "att_switch_ios" 1
    // A new first launch is one way to be due for the pre-prompt; the next test gets there through
    // att_app_launch_time instead.
    VeskDataManager::sharedInstance().setNewFirstLaunch(true);
    tab_ = showTab();
    drain();
    EXPECT_EQ(platform::ConsentInformation::sharedInstance().updateCalls().size(), 1u);
    EXPECT_TRUE(tab_->isATTShowed());
    advance(0.4);
    // The lookup goes by the shared popup tag, so the class name is checked to tell which popup it
    // is.
    auto sheet = window()->viewWithTag(WVPopupBaseView::kPopupTag);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->className(), "RBReduceInappropriateAdsView");
    EXPECT_EQ(platform::TrackingManager::promptCount(), 0u) << "the system asks only after the pre-prompt";
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("att.allow")));
    advance(0.4);
    drain();
    EXPECT_EQ(platform::TrackingManager::promptCount(), 1u);
    // The scripted answer is Denied, for which the item ends in _2.
    EXPECT_EQ(platform::Analytics::recordedEvents("ATT").back().parameters.get("item_id").stringValue(),
              "授权后选择_2");
    EXPECT_FALSE(window()->viewWithTag(WVPopupBaseView::kPopupTag));
    // In the next test this notice brings up the sheet; here it has been shown already, so the
    // same trigger does nothing.
    platform::NotificationCenter::defaultCenter().post("wvads_gdpr_hidden");
    advance(0.4);
    EXPECT_FALSE(window()->viewWithTag(WVPopupBaseView::kPopupTag)) << "at most once per screen";
    platform::DispatchQueue::setInlineForTesting(false);
}

TEST_F(VeskTrainingTab, AShownConsentFormHoldsThePrePromptUntilTheNextTriggerOnADueLaunch) {
    WVRemoteManager::shareRemoteManger().initRemoteConfig({});
    platform::ConsentInformation::Script script;
    script.consentRequired = true;
    // Set before the tab appears, as the consent step starts with it.
    platform::ConsentInformation::sharedInstance().setScript(script);
    defaults().setInteger("att_app_launch_time", 1);
    tab_ = showTab();
    advance(0.5);
    EXPECT_EQ(platform::ConsentInformation::sharedInstance().lastChoice(), platform::ConsentChoice::Consent)
        << "the form was shown";
    // The launch is due, so the shown form is what holds the sheet back.
    EXPECT_FALSE(tab_->isATTShowed());
    EXPECT_FALSE(window()->viewWithTag(WVPopupBaseView::kPopupTag));
    platform::NotificationCenter::defaultCenter().post("wvads_gdpr_hidden");
    // No drain or clock step comes between: the notice brings the sheet up before post returns.
    EXPECT_TRUE(tab_->isATTShowed());
    EXPECT_TRUE(window()->viewWithTag(WVPopupBaseView::kPopupTag));
}

TEST_F(VeskTrainingTab, WithoutANewFirstLaunchOrAnEarlierLaunchNoPrePromptShows) {
    WVRemoteManager::shareRemoteManger().initRemoteConfig({});
    // Neither setNewFirstLaunch nor att_app_launch_time is set, the two things the tests above use
    // to make the sheet due, and the half second below gives a late one time to show.
    tab_ = showTab();
    advance(0.5);
    EXPECT_FALSE(tab_->isATTShowed());
    EXPECT_FALSE(window()->viewWithTag(WVPopupBaseView::kPopupTag));
}

}  // namespace
