// The profile page and the pages it opens, on a navigation stack in a headless window on the manual clock:
// the values the rows show in each unit and direction, the gender choice, the goal and focus pages in their
// profile mode, and the benchmark-lift page's two ways of updating the plans.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "app/Setting/Picker/YRWeightPickerVC.h"
#include "app/Setting/VeskProfilePages.h"
#include "app/Setting/VeskSettingMyProfileViewController.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskWorkoutModel.h"
#include "app/plans/VeskRegenerateProcessController.h"
#include "app/plans/VeskTrainChangeAlertController.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "tests/app/Train/Logger/VeskLoggerFixture.h"

namespace {

using DM = VeskDataManager;
using Profile = VeskSettingMyProfileViewController;
constexpr double kPoundsPerKg = 2.20462262185;

// Counts the notices a page posts and finds rows, plans and tracked events again by name, id or
// text, so the tests can compare state before and after a tap. The base fixture supplies the
// navigation stack, the driver and the tracker.
class ProfilePages : public VeskLoggerFixture {
protected:
    // The base fixture is set up first. Dispatch work is switched to inline, so a test can check
    // results straight after a call; the switch is static and has to be undone in TearDown.
    void SetUp() override {
        VeskLoggerFixture::SetUp();
        platform::DispatchQueue::setInlineForTesting(true);
        // Each observer captures its own name by value and raises that entry in the counts, so the
        // three notices are told apart.
        for (const char* name : {Profile::kRefreshReportVC, VeskRMSettingViewController::kWorkoutEdited,
                                 VeskRMSettingViewController::kHealthUnitUpdateNotification})
            tokens_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                name, [this, name](const platform::Notification&) { ++notices[name]; }));
    }
    // The observers hold a pointer to this fixture, so they must go before it is destroyed; a
    // later post would otherwise write into a dead map.
    void TearDown() override {
        for (const auto& t : tokens_) platform::NotificationCenter::defaultCenter().removeObserver(t);
        platform::DispatchQueue::setInlineForTesting(false);
        VeskLoggerFixture::TearDown();
    }
    // The language and view direction are set before the page is made, because its texts and
    // layout are built from them. Tests store their values before calling this; a value changed
    // afterwards needs a reload.
    std::shared_ptr<Profile> openProfile(const std::string& language = "en") {
        setAppLanguage(language);
        RBInternationalHandler::applyViewDirection();
        auto page = platform::ViewController::make<Profile>();
        navigation_->pushViewController(page, false);
        settle();
        return page;
    }
    // The type and the optional hook are applied before the push, so the page already has them
    // when its view appears. In these tests type 1 is the page opened from the profile and type 2
    // the one opened from a plan's settings.
    template <class Page>
    std::shared_ptr<Page> push(uint64_t type, std::function<void(Page&)> setUp = {}) {
        auto page = platform::ViewController::make<Page>();
        page->setType(type);
        if (setUp) setUp(*page);
        navigation_->pushViewController(page, false);
        settle(1.5);
        return page;
    }
    static std::string detail(const Profile& page, const std::string& name) {
        for (const auto& section : page.dataArray())
            for (const auto& row : section)
                if (row.name == name) return row.detail;
        return "<none>";
    }
    // Returns a copy of the plan, so a result taken before a change can be compared with a second
    // call after it. An unknown id gives an empty optional; check it before dereferencing.
    static std::optional<VeskWorkoutModel> storedPlan(int64_t id) {
        for (auto& plan : DM::getInsideWorkouts())
            if (plan.workoutId == id) return plan;
        return std::nullopt;
    }
    // A failed assertion leaves only this helper: the test is marked failed but carries on with
    // its next line.
    void tap(const std::string& id) {
        ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier(id))) << id;
        settle();
    }
    std::string sent(const char* name) const {
        for (auto it = tracker_->events.rbegin(); it != tracker_->events.rend(); ++it)
            if (it->first == name) return it->second;
        return "<none>";
    }

    // Posts counted by notice name over the whole test. Reading a name that was never posted gives
    // 0.
    std::map<std::string, int> notices;

private:
    std::vector<platform::NotificationToken> tokens_;
};

// ---- The rows

struct DetailCase {
    const char* name;
    // 0 shows pounds and feet, 1 shows kilograms and centimetres.
    int64_t unit;
    // Weights are in pounds whatever the unit shown, and the height is in centimetres. A zero
    // weight, target or height is not stored at all, which is how the cases without an entry are
    // made.
    double liftPounds, weightPounds, targetPounds, height;
    const char* language;
    const char* row;
    const char* number;  // the value, with its unit unless it has none
    // False for feet and inches, whose marks already are the unit, and for the "-" of a missing
    // target.
    bool withUnit;
};

class ProfileDetails : public ProfilePages, public ::testing::WithParamInterface<DetailCase> {};

TEST_P(ProfileDetails, EachRowShowsItsStoredValueInTheUsersUnit) {
    const DetailCase c = GetParam();
    DM::setUserWeightUnit(c.unit);
    DM::setUserLiftWeigth(c.liftPounds);
    DM::setUserLiftReps(5);
    // Zeros are skipped instead of stored, so the row meets a missing entry and not an entry of 0.
    if (c.weightPounds) DM::setUserWeight(c.weightPounds);
    if (c.targetPounds) DM::setUserTargetWeight(c.targetPounds);
    if (c.height) DM::setUserHeight(c.height);
    auto page = openProfile(c.language);
    std::string expected = c.number;
    if (c.withUnit) {
        // The unit text is read after the unit was stored, so it follows the case. Arabic puts it
        // before the number.
        const std::string unit = std::string(c.row) == "height" ? DM::currentHeightUnitStr() : DM::currentWeightUnitStr();
        expected = std::string(c.language) == "ar" ? unit + " " + expected : expected + " " + unit;
    }
    EXPECT_EQ(detail(*page, c.row), expected);
}

// The lift rows fit weight × (1 + reps / 30) with the fraction cut off: 100 lb for 5 reps gives
// 116.67, shown as 116, and 45.36 kg gives 52.9, shown as 52. Heights round instead: 175 cm is
// 68.9 inches, so 69, which is 5 feet 9. A body weight keeps one decimal in kilograms, 165 lb
// being 74.8.
INSTANTIATE_TEST_SUITE_P(
    Rows, ProfileDetails,
    ::testing::Values(DetailCase{"LiftInPounds", 0, 100, 0, 0, 0, "en", "vesk_my_1rm", "116", true},
                      DetailCase{"LiftInKilograms", 1, 100, 0, 0, 0, "en", "vesk_my_1rm", "52", true},
                      DetailCase{"FeetAndInches", 0, 0, 0, 0, 175, "en", "height", "5\u20199\u2019\u2019", false},
                      DetailCase{"Centimetres", 1, 0, 0, 0, 175, "en", "height", "175.0", true},
                      DetailCase{"NoWeight", 1, 0, 0, 0, 0, "en", "current_weight", "0.0", true},
                      DetailCase{"NoTarget", 1, 0, 165, 0, 0, "en", "target_weight", "-", false},
                      DetailCase{"TargetInPounds", 0, 0, 165, 150, 0, "en", "target_weight", "150", true},
                      DetailCase{"RightToLeft", 1, 0, 165, 0, 0, "ar", "current_weight", "74.8", true},
                      DetailCase{"RightToLeftFeet", 0, 0, 0, 0, 175, "ar", "height", "5\u20199\u2019\u2019", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfilePages, TheWeightPickersStartFromTheShownWeights) {
    DM::setUserWeightUnit(1);
    auto page = openProfile();
    for (const char* row : {"current_weight", "target_weight"}) {
        // The row has to be scrolled in and laid out before the tap, or the driver may find no
        // view with its identifier.
        page->tableView()->scrollToRowAtIndexPath({4, 1}, platform::TableViewScrollPosition::None, false);
        window()->layoutIfNeeded();
        tap(std::string("profile.") + row);
        auto picker = std::dynamic_pointer_cast<YRWeightPickerVC>(presented());
        ASSERT_TRUE(picker) << row;
        EXPECT_EQ(picker->weightValue, std::string(row) == "current_weight" ? "0.0" : "0") << "no entry yet";
        // The picker is closed before the next turn, so that presented() can't return the previous
        // row's picker.
        navigation_->dismissViewControllerAnimated(false);
        settle();
    }
    // 165 lb is 74.84 kg. The target picker starts at the whole number 75, although the current
    // weight row shows 74.8.
    DM::setUserWeight(165);
    page->reloadData();
    window()->layoutIfNeeded();
    tap("profile.target_weight");
    auto picker = std::dynamic_pointer_cast<YRWeightPickerVC>(presented());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->weightValue, "75") << "from the current weight without a target";
}

TEST_F(ProfilePages, EveryGenderChoiceClearsTheFocusAreasAndReloads) {
    DM::updateUserGender(0);
    DM::setUserSelectBodyParts({VeskUserBodyPartModel::initWithPart(1)});
    auto page = openProfile();
    // The picker's callback is called directly with a fresh picker, so no sheet is opened. The
    // event holds the old and the new gender, in that order.
    page->genderPickerSelectedGernder(*platform::ViewController::make<YRGenderPickerVC>(), localizedText("male"));
    EXPECT_EQ(sent("profile_gender_save"), "F|M") << "an unanswered gender reads F";
    EXPECT_EQ(DM::getUserGender(), 1);
    EXPECT_TRUE(DM::getUserSelectBodyParts().empty());
    EXPECT_EQ(notices[Profile::kRefreshReportVC], 1);

    // Areas are stored again so the second choice has something to clear; otherwise the check
    // would pass even if choosing the same gender did nothing.
    DM::setUserSelectBodyParts({VeskUserBodyPartModel::initWithPart(4)});
    page->genderPickerSelectedGernder(*platform::ViewController::make<YRGenderPickerVC>(), localizedText("male"));
    EXPECT_EQ(sent("profile_gender_save"), "M|M");
    EXPECT_TRUE(DM::getUserSelectBodyParts().empty()) << "the same gender again";
    EXPECT_EQ(detail(*page, "focus_area"), platform::formatRuntime(localizedText("x_selected"), {std::string("0")}));

    // The count stays at the 2 reached by the two valid choices.
    page->genderPickerSelectedGernder(*platform::ViewController::make<YRGenderPickerVC>(), "neither");
    EXPECT_EQ(notices[Profile::kRefreshReportVC], 2) << "an unknown text changes nothing";
}

TEST_F(ProfilePages, DrawsInEnglishAndArabic) {
    DM::updateUserGender(2);
    DM::setUserSelectGoal(1);
    DM::setUserLiftWeigth(100);
    DM::setUserLiftReps(5);
    DM::setUserWeightUnit(1);
    DM::setUserWeight(150);
    DM::setUserHeight(168);
    DM::setUserSelectBodyParts({VeskUserBodyPartModel::initWithPart(1), VeskUserBodyPartModel::initWithPart(5)});
    for (const char* language : {"en", "ar"}) {
        // A new page is needed for each language, and it is popped afterwards so the next one
        // doesn't pile up on top of it.
        openProfile(language);
        keepPNG(std::string("profile-") + language);
        navigation_->popViewControllerAnimated(false);
        settle();
    }
}

// ---- Goal and focus areas

TEST_F(ProfilePages, SavingTheSameGoalSendsEqualCodesResetsTheRestTimeAndReturns) {
    DM::updateUserGender(1);
    DM::setUserSelectGoal(0);
    // 100 differs from the 60 that goal 0 brings, so the check below proves that saving an
    // unchanged goal still overwrites a rest time the user had set.
    DM::setGlobalRestSeconds(100);
    openProfile();
    auto page = push<VeskGoalViewController>(1);
    tap("guide.goal.next");
    settle();
    EXPECT_EQ(sent("profile_goal_save"), "muscle|muscle");
    EXPECT_EQ(DM::getGlobalRestSeconds(), 60);
    EXPECT_EQ(notices[Profile::kRefreshReportVC], 1);
    EXPECT_NE(topController(), page) << "popped";
}

TEST_F(ProfilePages, AnotherGoalSetsItsRestTimeAndLeavesTheStoredPlans) {
    DM::updateUserGender(1);
    DM::setUserSelectGoal(0);
    DM::generateWorkout();
    // Taken after the plans are generated and before the goal changes from 0 to 2; the rest time
    // moves to 180 while this plan's data must stay equal.
    const auto before = storedPlan(101);
    openProfile();
    push<VeskGoalViewController>(1);
    tap("guide.goal.card.2");
    tap("guide.goal.next");
    settle();
    EXPECT_EQ(DM::getUserSelectGoal(), 2);
    EXPECT_EQ(DM::getGlobalRestSeconds(), 180);
    ASSERT_TRUE(before);
    EXPECT_EQ(storedPlan(101)->data, before->data);
}

TEST_F(ProfilePages, TheFocusPageStoresAndReturnsAndBackStoresNothingOnEither) {
    DM::updateUserGender(1);
    DM::setUserSelectGoal(1);
    openProfile();
    // The first turn opens the focus page, the second the goal page. Each picks something before
    // going back, so a page that stored on tap instead of on its button would be caught.
    for (int i = 0; i < 2; ++i) {
        auto page = i ? std::static_pointer_cast<VeskProfileAnswerPage>(push<VeskGoalViewController>(1))
                      : std::static_pointer_cast<VeskProfileAnswerPage>(push<VeskFocusPartViewController>(1));
        tap(i ? "guide.goal.card.3" : "guide.area.part.5");
        tap("profilePage.back");
        EXPECT_NE(topController(), page);
    }
    EXPECT_TRUE(DM::getUserSelectBodyParts().empty());
    EXPECT_EQ(DM::getUserSelectGoal(), 1);
    EXPECT_EQ(notices[Profile::kRefreshReportVC], 0);

    push<VeskFocusPartViewController>(1);
    tap("guide.area.part.5");
    tap("guide.area.next");
    EXPECT_EQ(DM::getUserSelectBodyParts().size(), 1u);
    EXPECT_EQ(notices[Profile::kRefreshReportVC], 1);
    // The part before the bar is empty because no area was stored earlier, which also confirms
    // that going back left nothing behind.
    EXPECT_EQ(sent("profile_area_save"), "|abs");
}

// ---- The benchmark lift

TEST_F(ProfilePages, UpdatingWithoutAllStampsTheTimePostsAndReturns) {
    DM::setUserSelectBenchmark(0);
    openProfile();
    auto page = push<VeskRMSettingViewController>(1);
    tap("guide.rm.benchmark");
    // The clock moves only when the test moves it, so the time read before the tap can be compared
    // exactly with the stored stamp.
    const int64_t at = VeskDate::nowTimeinterval();
    tap("guide.rm.next");
    EXPECT_EQ(DM::getUserSelectBenchmark(), 1);
    EXPECT_EQ(DM::getUserUpdateSettingTime(), at);
    EXPECT_EQ(notices[VeskRMSettingViewController::kWorkoutEdited], 1);
    EXPECT_EQ(notices[VeskRMSettingViewController::kHealthUnitUpdateNotification], 0);
    EXPECT_EQ(notices[Profile::kRefreshReportVC], 1);
    EXPECT_NE(topController(), page);
    EXPECT_EQ(sent("profile_rm_update"), "");
}

TEST_F(ProfilePages, UpdatingAllRegeneratesTheBuiltInPlansAfterTheStamp) {
    DM::updateUserGender(1);
    DM::generateWorkout();
    const auto fiveByFive = storedPlan(112), fiveByFiveB = storedPlan(113);
    ASSERT_TRUE(fiveByFive && fiveByFiveB);
    // Puts the coming stamp later than the first generation. Without the gap, a plan that was
    // never regenerated could still pass the comparison with the stamp.
    advance(5);
    openProfile();
    auto page = push<VeskRMSettingViewController>(1);
    tap("guide.rm.sub");
    tap("guide.rm.next");
    EXPECT_TRUE(std::dynamic_pointer_cast<VeskRegenerateProcessController>(presented())) << "the progress page";
    const int64_t stamp = DM::getUserUpdateSettingTime();
    EXPECT_GT(stamp, 0);
    // Checked while the progress page is still up, so the plans are already rewritten by then. Ids
    // from 112 on are left out, as the five-by-five plans must keep their old time and data.
    for (int64_t id : DM::getDefaultWorkoutTypes()) {
        if (id >= 112) continue;
        auto plan = storedPlan(id);
        ASSERT_TRUE(plan) << id;
        EXPECT_GE(plan->regeneratedTime, stamp) << id;
    }
    for (const auto& kept : {*fiveByFive, *fiveByFiveB}) {
        EXPECT_EQ(storedPlan(kept.workoutId)->regeneratedTime, kept.regeneratedTime) << "five-by-five kept";
        EXPECT_EQ(storedPlan(kept.workoutId)->data, kept.data);
    }
    EXPECT_EQ(notices[VeskRMSettingViewController::kWorkoutEdited], 1);
    // Lets the progress page run to its end; only then is it dismissed, the lift page left and the
    // profile told to reload.
    settle(12);
    EXPECT_FALSE(presented());
    EXPECT_NE(topController(), page);
    EXPECT_EQ(notices[Profile::kRefreshReportVC], 1);
}

TEST_F(ProfilePages, APlansSettingsHandTheChosenOptionOnAfterStoring) {
    for (bool withBlock : {true, false}) {
        // Reset on each turn, because the first turn leaves 1 stored and the check before the
        // question expects 0.
        DM::setUserSelectBenchmark(0);
        std::vector<int64_t> chosen;
        auto page = push<VeskRMSettingViewController>(2, [&](VeskRMSettingViewController& p) {
            // Without this block the save must still store and return, with nothing handed on.
            if (withBlock) p.saveTypeBlock = [&chosen](int64_t option) { chosen.push_back(option); };
        });
        tap("guide.rm.benchmark");
        tap("guide.rm.next");
        EXPECT_EQ(DM::getUserSelectBenchmark(), 0) << "nothing stored before the question";
        ASSERT_TRUE(std::dynamic_pointer_cast<VeskTrainChangeAlertController>(presented()));
        tap("planChange.save");
        settle();
        EXPECT_EQ(sent("workout_rm_save"), "1");
        EXPECT_EQ(DM::getUserSelectBenchmark(), 1);
        // The 0 is the option left selected in the question, not the benchmark, which is 1 by now.
        EXPECT_EQ(chosen, withBlock ? std::vector<int64_t>{0} : std::vector<int64_t>{});
        EXPECT_NE(topController(), page);
    }
    // One post for each turn, so it doesn't depend on the block being set.
    EXPECT_EQ(notices[VeskRMSettingViewController::kHealthUnitUpdateNotification], 2);
}

TEST_F(ProfilePages, BackFromTheLiftPageStoresNothingInEitherType) {
    DM::setUserSelectBenchmark(0);
    openProfile();
    for (uint64_t type : {1, 2}) {
        push<VeskRMSettingViewController>(type);
        tap("guide.rm.benchmark");
        tap("profilePage.back");
        EXPECT_EQ(DM::getUserSelectBenchmark(), 0) << type;
    }
    // One for each type. This differs from the goal and focus pages, where going back posts
    // nothing.
    EXPECT_EQ(notices[Profile::kRefreshReportVC], 2) << "back still reloads the profile";
    EXPECT_EQ(notices[VeskRMSettingViewController::kWorkoutEdited], 0);
}

}  // namespace
