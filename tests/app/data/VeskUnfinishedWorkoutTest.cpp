#include <gtest/gtest.h>

#include "app/data/VeskDataManager.h"
#include "app/data/VeskWorkoutModel.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/data/VeskDataFixture.h"

namespace {

class VeskUnfinishedWorkout : public VeskDataFixture {
protected:
    std::string preferences() const { return sandbox_.sandbox().preferencesPath(); }

    // What a relaunch does: the defaults are written when the app leaves and read afresh from their file
    // by a new process, with a new data manager.
    void relaunch() {
        ASSERT_TRUE(platform::UserDefaults::standardUserDefaults().synchronize());
        platform::UserDefaults::resetStandardForTesting(preferences());
        VeskDataManager::resetForTesting();
    }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

    // The logger's working copy: a superset of two exercises with a finished set, an effort and a memo.
    static VeskWorkoutModel workingCopy() {
        VeskWorkoutModel plan(101);
        plan.setTitle("Full body");
        std::vector<std::shared_ptr<VeskActionModel>> entries;
        for (int64_t i = 0; i < 2; ++i) {
            auto e = std::make_shared<VeskActionModel>();
            e->actionId = 10015 + i;
            e->orderIndex = i;
            for (int n = 0; n < 2; ++n) {
                auto s = std::make_shared<VeskActionSetModel>();
                s->reps = 8;
                s->setWeight(95 + n);
                s->originWeight = 95;
                e->roundList.push_back(s);
            }
            e->setSupersetId("9C2E2B7A-3F1D-4C6B-8E2A-5D4F3B2A1C0E");
            e->setSupersetInsideIndex(i);
            e->setSupersetActionCount(2);
            entries.push_back(e);
        }
        entries[0]->roundList[0]->isFinished = true;
        entries[0]->roundList[0]->rpe = "8.5";
        entries[1]->isAddedMemo = true;
        entries[1]->memoContentStr = "pause at the bottom";
        entries[1]->isOpening = true;
        entries[1]->lastEditIndex = "1";
        plan.setExercisesAndData(entries);
        return plan;
    }

    static VeskWorkoutRecordModel recordSoFar() {
        VeskWorkoutRecordModel r;
        r.timeStamp = 1705309200000;
        r.title = "Full body";
        r.templateId = 101;
        r.startTime = 1705305600000;
        r.duration = 3'000'000;
        r.awayTime = 600'000;
        r.totalBSWeight = 5000;  // not kept
        return r;
    }
};

TEST_F(VeskUnfinishedWorkout, SavedStateSurvivesARelaunch) {
    VeskWorkoutModel plan = workingCopy();
    VeskDataManager::updateWorkoutRecordOnGoing(recordSoFar());
    VeskDataManager::updateWorkoutOnGoing(plan);
    defaults().setObject(VeskDataManager::kUserWorkoutAwayInfo, platform::Dict{{"time", 1}});

    platform::Dict keptRecord = *defaults().dictionaryForKey("UserWorkoutOnGongTime");
    EXPECT_FALSE(keptRecord.contains("totalBSWeight"));
    EXPECT_FALSE(keptRecord.contains("totalSIWeight"));
    EXPECT_FALSE(keptRecord.contains("stringBak1"));
    EXPECT_TRUE(defaults().dictionaryForKey("UserWorkoutOnGoing"));

    relaunch();
    ASSERT_TRUE(VeskDataManager::isHaveOnGoingWorkout());
    auto record = VeskDataManager::getWorkoutRecordOnGoing();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->timeStamp, 1705309200000);
    EXPECT_EQ(record->startTime, 1705305600000);
    EXPECT_EQ(record->duration, 3'000'000);
    EXPECT_EQ(record->awayTime, 600'000);
    EXPECT_EQ(record->templateId, 101);
    EXPECT_EQ(record->title, std::optional<std::string>("Full body"));
    EXPECT_EQ(record->totalBSWeight, 0);

    auto resumed = VeskDataManager::getWorkoutOnGoing();
    EXPECT_TRUE(resumed->isEqual(plan));
    const auto& entries = resumed->exercises();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0]->roundList[0]->isFinished);
    EXPECT_FALSE(entries[0]->roundList[1]->isFinished);
    EXPECT_EQ(entries[0]->roundList[0]->rpe, std::optional<std::string>("8.5"));
    EXPECT_EQ(entries[1]->memoContentStr, std::optional<std::string>("pause at the bottom"));
    EXPECT_TRUE(entries[1]->isOpening);
    EXPECT_EQ(entries[1]->lastEditIndex, std::optional<std::string>("1"));
    EXPECT_TRUE(entries[0]->isSupersetHead);
    EXPECT_FALSE(entries[0]->isSupersetFoot);
    EXPECT_TRUE(entries[1]->isSupersetFoot);
    EXPECT_EQ(entries[1]->supersetInsideIndex(), 1);
    EXPECT_EQ(entries[1]->supersetActionCount(), 2);
    EXPECT_EQ(entries[1]->supersetId(), entries[0]->supersetId());

    // Finishing or discarding clears both values and the away information.
    VeskDataManager::clearWorkoutOnGoing();
    EXPECT_TRUE(VeskDataManager::isHaveOnGoingWorkout());  // the record alone still counts
    EXPECT_FALSE(defaults().hasKey(VeskDataManager::kUserWorkoutAwayInfo));
    EXPECT_TRUE(VeskDataManager::getWorkoutOnGoing()->exercises().empty());
    VeskDataManager::clearWorkoutRecordOnGoing();
    EXPECT_FALSE(VeskDataManager::isHaveOnGoingWorkout());
    relaunch();
    EXPECT_FALSE(VeskDataManager::isHaveOnGoingWorkout());
    EXPECT_FALSE(defaults().hasKey("UserWorkoutOnGoing"));
}

TEST_F(VeskUnfinishedWorkout, OnlyTheRecordCounts) {
    EXPECT_FALSE(VeskDataManager::isHaveOnGoingWorkout());
    EXPECT_FALSE(VeskDataManager::getWorkoutRecordOnGoing());
    auto none = VeskDataManager::getWorkoutOnGoing();
    ASSERT_TRUE(none);
    EXPECT_EQ(none->workoutId, 0);
    EXPECT_FALSE(none->title().has_value());
    EXPECT_TRUE(none->exercises().empty());

    // A working copy without a record is no unfinished workout.
    VeskDataManager::updateWorkoutOnGoing(workingCopy());
    EXPECT_FALSE(VeskDataManager::isHaveOnGoingWorkout());

    // Clearing the record alone ends it; an empty or unreadable kept value is none.
    VeskDataManager::updateWorkoutRecordOnGoing(recordSoFar());
    EXPECT_TRUE(VeskDataManager::isHaveOnGoingWorkout());
    VeskDataManager::clearWorkoutRecordOnGoing();
    EXPECT_FALSE(VeskDataManager::isHaveOnGoingWorkout());
    defaults().setObject("UserWorkoutOnGongTime", platform::Dict{});
    EXPECT_FALSE(VeskDataManager::isHaveOnGoingWorkout());
    defaults().setObject("UserWorkoutOnGongTime", "1705309200000");
    EXPECT_FALSE(VeskDataManager::isHaveOnGoingWorkout());
    defaults().setObject("UserWorkoutOnGoing", platform::Array{1, 2});
    EXPECT_EQ(VeskDataManager::getWorkoutOnGoing()->workoutId, 0);
}

TEST_F(VeskUnfinishedWorkout, RecordValuesGivenAsTexts) {
    defaults().setObject("UserWorkoutOnGongTime",
                         platform::Dict{{"timeStamp", "1705309200000"}, {"templateId", "101"}, {"isDeleted", "NO"}});
    auto record = VeskDataManager::getWorkoutRecordOnGoing();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->timeStamp, 1705309200000);
    EXPECT_EQ(record->templateId, 101);
    EXPECT_FALSE(record->isDeleted);
}

}  // namespace
