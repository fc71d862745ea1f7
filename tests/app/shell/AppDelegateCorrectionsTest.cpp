/*
 * Tests the one-time corrections that the app delegate makes to data left by earlier installs:
 * outdated images, two replaced videos, the sound switch and the default weights of built-in
 * plans. Most corrections set a flag in user defaults and do nothing on later calls, so the tests
 * call them more than once and change the data in between. They differ in when the flag is set:
 * some set it at once, others wait for the video or the questionnaire. The second fixture stores a
 * plan in the database and reads it back after the correction.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/data/VeskActionModel.h"
#include "app/data/VeskActionSetModel.h"
#include "app/data/VeskActionSetType.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskFileManager.h"
#include "app/data/VeskWorkoutModel.h"
#include "platform/foundation/FileManager.h"
#include "tests/app/shell/AppShellFixture.h"

namespace {

namespace fs = std::filesystem;

class AppCorrections : public AppShellFixture {
protected:
    static void touch(const fs::path& path) {
        fs::create_directories(path.parent_path());
        // A failed ASSERT here leaves the helper and marks the test as failed, but the test body
        // goes on.
        ASSERT_TRUE(platform::FileManager::writeText(path.string(), "x"));
    }
    static fs::path images() { return VeskFileManager::exerciseImageFolderPath(); }
    static fs::path videos() { return VeskFileManager::videoRootPath(); }

    AppDelegate app;
};

TEST_F(AppCorrections, TheImageFolderGoesOnlyWhenItHoldsOldJpegImages) {
    app.clearExerciseImageFolder();  // no folder at all: nothing to do

    touch(images() / "Thumb" / "10015_thumb");
    // Neither a PNG nor a file without an extension marks the folder as old.
    touch(images() / "HD" / "10015_hd.png");
    app.clearExerciseImageFolder();
    EXPECT_TRUE(fs::exists(images() / "Thumb" / "10015_thumb"));

    // One JPEG is enough, and the whole folder goes with it, including the thumbnail and the PNG
    // kept a moment ago.
    touch(images() / "HD" / "10016_hd.jpg");
    app.clearExerciseImageFolder();
    EXPECT_FALSE(fs::exists(images()));
}

TEST_F(AppCorrections, TheReplacedVideo10445IsLookedForUntilItIsFound) {
    // This name has no JPEG extension, so when the folder goes below, the reason is the video that
    // was found.
    touch(images() / "Thumb" / "10015_thumb");
    app.correctActionPicAndVideoOf10445();
    // Without the video the flag stays unset, so the next call looks again and the images are left
    // alone meanwhile.
    EXPECT_FALSE(defaults().hasKey(AppDelegate::kCorrectVideo10445Key));
    EXPECT_TRUE(fs::exists(images()));

    touch(videos() / "10445.mp4");
    app.correctActionPicAndVideoOf10445();
    EXPECT_FALSE(fs::exists(videos() / "10445.mp4"));
    EXPECT_FALSE(fs::exists(images())) << "the images downloaded with it go too";
    EXPECT_TRUE(defaults().boolForKey(AppDelegate::kCorrectVideo10445Key));

    touch(videos() / "10445.mp4");  // downloaded again afterwards: kept
    app.correctActionPicAndVideoOf10445();
    EXPECT_TRUE(fs::exists(videos() / "10445.mp4"));
}

TEST_F(AppCorrections, TheVideo10288IsDeletedOnceAndItsFlagSetEvenWithoutIt) {
    app.correctActionVideoOf10288();
    // Unlike the correction of 10445, this one is done after its first call even if there was
    // nothing to delete.
    EXPECT_TRUE(defaults().boolForKey(AppDelegate::kCorrectVideo10288Key));

    touch(videos() / "10288.mp4");
    app.correctActionVideoOf10288();
    EXPECT_TRUE(fs::exists(videos() / "10288.mp4"));

    // With the flag gone the same file is deleted, which shows that the flag alone had kept it.
    defaults().removeObjectForKey(AppDelegate::kCorrectVideo10288Key);
    app.correctActionVideoOf10288();
    EXPECT_FALSE(fs::exists(videos() / "10288.mp4"));
}

TEST_F(AppCorrections, AFreshInstallKeepsTheSoundOn) {
    ASSERT_TRUE(VeskDataManager::getUserSoundEffect());
    // There is no stored switch from an old install, and its absence must not be taken for "off".
    app.correctSoundEffectSwitchData();
    EXPECT_TRUE(VeskDataManager::getUserSoundEffect());
    EXPECT_TRUE(defaults().boolForKey(AppDelegate::kCorrectSoundEffectKey));
}

TEST_F(AppCorrections, AnOldInstallsStoredSwitchIsCopiedOnce) {
    // Only a stored value makes this an old install; here the user had switched the sound off.
    defaults().setBool(AppDelegate::kOldSoundEffectKey, false);
    app.correctSoundEffectSwitchData();
    EXPECT_FALSE(VeskDataManager::getUserSoundEffect());
    EXPECT_TRUE(defaults().boolForKey(AppDelegate::kCorrectSoundEffectKey));

    VeskDataManager::setUserSoundEffect(true);  // switched on again in the settings: stays on
    app.correctSoundEffectSwitchData();
    EXPECT_TRUE(VeskDataManager::getUserSoundEffect());
}

TEST_F(AppCorrections, TheLiftWeightCorrectionWaitsForTheQuestionnaire) {
    ASSERT_FALSE(VeskDataManager::hasGuideComplete());
    app.correctSetDefaultLiftWeight();
    // Without the flag the correction can still run once the questionnaire has been completed.
    EXPECT_FALSE(defaults().hasKey(AppDelegate::kCorrectLiftWeightKey));
}

// ---- Default set weights of the built-in plans ----

class AppCorrectionsLiftWeight : public AppCorrections {
protected:
    // Exercises of each set type in the packaged catalogue.
    static constexpr int64_t kWeightAndReps = 10064;  // barbell back squat
    static constexpr int64_t kWeightAndTime = 10103;  // farmer's walk
    static constexpr int64_t kRepsOnly = 10085;       // band curl
    static constexpr int64_t kTimeOnly = 10113;       // plank

    void SetUp() override {
        AppCorrections::SetUp();
        VeskDataManager::updateUserGender(1);
        VeskDataManager::setUserSelectGoal(1);
        VeskDataManager::setUserLiftWeigth(135);
        VeskDataManager::setUserLiftReps(5);
        // The order matters: 135 is the lift saved with the first guide setting, and 185 is set
        // only afterwards. The corrected weights must come from 185.
        VeskDataManager::saveFirstGuideSetting();
        VeskDataManager::setUserLiftWeigth(185);  // a later change of the lift
        VeskDataManager::setHasGuideComplete();

        VeskDataManager::Exercises exercises;
        for (int64_t id : {kWeightAndReps, kWeightAndTime, kRepsOnly, kTimeOnly}) {
            auto e = std::make_shared<VeskActionModel>();
            e->actionId = id;
            e->orderIndex = static_cast<int64_t>(exercises.size());
            // A set counts as untouched while its weight equals originWeight. Both sets get an
            // origin of 40, so 40 is a default and 55 is the user's own choice.
            for (double weight : {40.0, 55.0}) {  // the first still at its default, the second changed
                auto s = std::make_shared<VeskActionSetModel>();
                s->reps = 8;
                s->setWeight(weight);
                s->originWeight = 40;
                e->roundList.push_back(s);
            }
            exercises.push_back(e);
        }
        VeskWorkoutModel plan(101);
        plan.setExercisesAndData(exercises);
        ASSERT_TRUE(plan.saveToDB());
    }

    // Loads the plans again on every call, so the result is what was saved and not the objects
    // built in SetUp. Returns null when no plan holds the exercise.
    static std::shared_ptr<VeskActionModel> stored(int64_t actionId) {
        for (const auto& plan : VeskDataManager::getInsideWorkouts()) {
            for (const auto& e : plan.exercises()) {
                if (e->actionId == actionId) return e;
            }
        }
        return nullptr;
    }
    static double expectedWeight(int64_t actionId) {
        // The numbers repeat those of SetUp: goal 1, plan 101 and a lift of 185 for 5. They are
        // fixed on purpose, so a later change of the stored lift does not move the expected
        // weight.
        double reps = static_cast<double>(VeskDataManager::getPerSetRepsByUserGoal(1, 101));
        return VeskDataManager::getSetWeightWithLiftWeight(185, 5, actionId, reps);
    }
};

TEST_F(AppCorrectionsLiftWeight, WeightedSetsAtTheirDefaultTakeTheNewWeight) {
    // The constants above rest on the packaged catalogue. If an exercise changed its set type
    // there, the test stops here instead of failing on a weight.
    ASSERT_EQ(VeskActionSetType::withActionId(kWeightAndReps), VeskActionSetType::kWeightAndReps);
    ASSERT_EQ(VeskActionSetType::withActionId(kWeightAndTime), VeskActionSetType::kWeightAndTime);
    ASSERT_EQ(VeskActionSetType::withActionId(kRepsOnly), VeskActionSetType::kRepsOnly);
    ASSERT_EQ(VeskActionSetType::withActionId(kTimeOnly), VeskActionSetType::kTimeOnly);

    app.correctSetDefaultLiftWeight();
    for (int64_t id : {kWeightAndReps, kWeightAndTime}) {
        auto e = stored(id);
        ASSERT_TRUE(e);
        double w = expectedWeight(id);
        // A weight of zero would make the comparisons below worthless.
        ASSERT_GT(w, 0);
        EXPECT_DOUBLE_EQ(e->roundList[0]->weight(), w) << id;
        EXPECT_DOUBLE_EQ(e->roundList[1]->weight(), 55) << id << ": the user's weight stays";
        EXPECT_DOUBLE_EQ(e->roundList[0]->originWeight, w);
        // The origin moves even for the set that keeps its 55, so the new default is recorded
        // there as well.
        EXPECT_DOUBLE_EQ(e->roundList[1]->originWeight, w);
    }
    // Exercises without a weight stay exactly as stored, both the weight and the origin.
    for (int64_t id : {kRepsOnly, kTimeOnly}) {
        auto e = stored(id);
        ASSERT_TRUE(e);
        EXPECT_DOUBLE_EQ(e->roundList[0]->weight(), 40) << id;
        EXPECT_DOUBLE_EQ(e->roundList[1]->originWeight, 40) << id;
    }
    // The repetition maximum from the first choice is renewed from 185 for 5, replacing the one
    // based on 135.
    EXPECT_DOUBLE_EQ(VeskDataManager::getUserFirstSelectRM(), VeskDataManager::getRMWithLiftWeight(185, 5));
    EXPECT_TRUE(defaults().boolForKey(AppDelegate::kCorrectLiftWeightKey));
}

TEST_F(AppCorrectionsLiftWeight, RunsOncePerInstallAndWaitsForTheQuestionnaire) {
    app.correctSetDefaultLiftWeight();
    // A second pass would now work from 95. The origin must still match the weight for 185, which
    // proves that the flag stopped it.
    VeskDataManager::setUserLiftWeigth(95);
    app.correctSetDefaultLiftWeight();
    EXPECT_DOUBLE_EQ(stored(kWeightAndReps)->roundList[1]->originWeight, expectedWeight(kWeightAndReps));
}

}  // namespace
