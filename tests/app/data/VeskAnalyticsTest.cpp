#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Guide/VeskUserBodyPartModel.h"
#include "app/Tool/VeskEventTracker.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/Analytics.h"
#include "tests/app/data/VeskDataFixture.h"

namespace {

using DM = VeskDataManager;

std::vector<VeskUserBodyPartModel> parts(std::initializer_list<int64_t> numbers) {
    std::vector<VeskUserBodyPartModel> list;
    for (int64_t n : numbers) {
        VeskUserBodyPartModel model;
        model.part = n;
        list.push_back(model);
    }
    return list;
}

class VeskAnalyticsTest : public VeskDataFixture {
protected:
    void SetUp() override {
        writeEmptyProfile();
        platform::Analytics::resetForTesting();
        platform::Analytics::setFileOutputEnabled(false);
    }
    void TearDown() override {
        VeskEventTracker::install(nullptr);
        platform::Analytics::resetForTesting();
    }
};

TEST_F(VeskAnalyticsTest, EventsReachTheAnalyticsServiceWithTheirParameterAsItem) {
    DM::addTrackerWithEventName("plan_start", "fb|3");
    DM::addTrackerWithEventName("plan_list_show", std::nullopt);
    DM::addTrackerWithEventName("", "dropped");

    auto events = platform::Analytics::recordedEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].channel, platform::Analytics::kChannelAnalytics);
    EXPECT_EQ(events[0].name, "plan_start");
    EXPECT_EQ(events[0].parameters.get("item_id").stringValue(), "fb|3");
    EXPECT_EQ(events[1].name, "plan_list_show");
    EXPECT_EQ(events[1].parameters.get("item_id").stringValue(), "");
}

TEST_F(VeskAnalyticsTest, AnInstalledTrackerReceivesTheEventUnchanged) {
    struct Recorder : VeskEventTracker {
        std::vector<std::pair<std::string, std::optional<std::string>>> calls;
        void addEventTracker(std::string_view name, const std::optional<std::string>& params) override {
            calls.emplace_back(std::string(name), params);
        }
    };
    auto recorder = std::make_shared<Recorder>();
    VeskEventTracker::install(recorder);
    DM::addTrackerWithEventName("", std::nullopt);
    DM::addTrackerWithEventName("guide_done", "M|");
    ASSERT_EQ(recorder->calls.size(), 2u);
    EXPECT_EQ(recorder->calls[1], (std::pair<std::string, std::optional<std::string>>{"guide_done", "M|"}));
    EXPECT_TRUE(platform::Analytics::recordedEvents().empty());
}

TEST_F(VeskAnalyticsTest, TestEventsCarryOnlyWhatIsPresentOnTheMainQueue) {
    auto tracker = VeskEventTracker::current();
    tracker->addTestEventTracker(std::nullopt, "ignored");
    tracker->addTestEventTracker("q_age", std::nullopt);
    tracker->addTestEventTracker("q_goal", "2");
    EXPECT_TRUE(platform::Analytics::recordedEvents().empty());
    platform::RunLoop::main().drainMainQueue();

    auto events = platform::Analytics::recordedEvents(VeskEventTracker::kTestEventName);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].parameters, (platform::Dict{{"content_type", "q_age"}}));
    EXPECT_EQ(events[1].parameters, (platform::Dict{{"content_type", "q_goal"}, {"item_id", "2"}}));
}

TEST(VeskAnalyticsCodesTest, CodesOfAnswersPlansAndSources) {
    EXPECT_EQ(DM::getUserGenderDataSignWith(1), "M");
    EXPECT_EQ(DM::getUserGenderDataSignWith(2), "F");
    EXPECT_EQ(DM::getUserGenderDataSignWith(0), "F");

    const std::vector<std::string> goals = {"muscle", "endu", "maxstr", "toned", ""};
    for (int64_t goal = 0; goal < 5; ++goal) EXPECT_EQ(DM::getUserSelectGoalDataSignWith(goal), goals[goal]);
    EXPECT_EQ(DM::getUserSelectGoalDataSignWith(-1), "");

    const std::vector<std::string> equipment = {"", "none", "basic", "all", ""};
    for (int64_t type = 0; type < 5; ++type) EXPECT_EQ(DM::getEquipmentTypeSeletedWith(type), equipment[type]);

    const std::vector<std::string> plans = {"fb", "chest", "back", "abs",  "arm",  "shou", "ub",
                                            "vtaper", "butt", "lb", "lb", "5*5a", "5*5b"};
    for (int64_t id = 101; id <= 113; ++id) EXPECT_EQ(DM::getDataCollectWorkoutId(id), plans[id - 101]);
    EXPECT_EQ(DM::getDataCollectWorkoutId(100), "0");
    EXPECT_EQ(DM::getDataCollectWorkoutId(1705309200000), "0");

    const std::vector<std::string> sources = {"training", "log", "select", "select", "list", "hs", "edit", ""};
    for (uint64_t from = 0; from < 8; ++from) EXPECT_EQ(DM::getActionDetailFromWith(from), sources[from]);
}

TEST(VeskAnalyticsCodesTest, BodyPartsJoinWithUnderscores) {
    EXPECT_EQ(DM::getUserBodyPartDataSignWith(parts({4, 7, 1})), "chest_leg_arm");
    EXPECT_EQ(DM::getUserBodyPartDataSignWith(parts({9, 1})), "_arm");
    EXPECT_EQ(DM::getUserBodyPartDataSignWith(parts({20})), "ub");
    EXPECT_EQ(DM::getUserBodyPartDataSignWith(parts({2, 3, 5, 6, 8})), "shou_back_abs_butt_fb");
    EXPECT_EQ(DM::getUserBodyPartDataSignWith({}), "");
}

TEST_F(VeskAnalyticsTest, TheProfileTextOfTheStoredAnswers) {
    DM::updateUserGender(2);
    DM::setUserSelectGoal(2);
    DM::setUserSelectBodyParts(parts({1, 2}));
    DM::setUserEquipmentType(2);
    EXPECT_EQ(DM::getDataCollectUserProfile(), "F|maxstr|arm_shou|basic");

    DM::updateUserGender(0);
    DM::setUserSelectGoal(7);
    EXPECT_EQ(DM::getDataCollectUserProfile(), "F||arm_shou|basic");
}

}  // namespace
