// Repairs of data left by earlier versions, run at every start before the launch screen. Four are guarded by
// a flag in the user defaults so that they do their work once per install (a reset wipes the flags, so they
// run again); the image-folder check runs every time and finds nothing once the old files are gone. Missing
// folders and files are no error: a folder that cannot be listed counts as empty, failed deletions are
// ignored.
#include <memory>

#include "app/data/VeskActionModel.h"
#include "app/data/VeskActionSetModel.h"
#include "app/data/VeskBenchmarkRMRatioModel.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskFileManager.h"
#include "app/data/VeskUserDataModel.h"
#include "app/data/VeskWorkoutModel.h"
#include "app/shell/AppDelegate.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/ObjectMapper.h"
#include "platform/foundation/TextSearch.h"
#include "platform/foundation/UserDefaults.h"

namespace {

platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

std::string join(const std::string& folder, const std::string& name) { return folder + "/" + name; }

std::vector<std::string> entriesOf(const std::string& folder) {
    return platform::FileManager::contentsOfDirectory(folder).value_or(std::vector<std::string>{});
}

}  // namespace

// Exercise images of the old format (JPEG files in the per-exercise folders): the whole folder goes, and
// the pictures are fetched again later.
void AppDelegate::clearExerciseImageFolder() {
    const std::string folder = VeskFileManager::exerciseImageFolderPath();
    for (const auto& entry : entriesOf(folder)) {
        for (const auto& name : entriesOf(join(folder, entry))) {
            if (platform::text::hasSuffix(name, "jpg")) {
                VeskFileManager::removeFileWithPath(folder);
                return;
            }
        }
    }
}

// The built-in plans' default set weights and the questionnaire's stored maximum, computed again with the
// current one-repetition-maximum rules. Waits until the questionnaire is complete.
void AppDelegate::correctSetDefaultLiftWeight() {
    if (!VeskDataManager::hasGuideComplete() || defaults().boolForKey(kCorrectLiftWeightKey)) return;
    // Seeded again from the packaged ratio list on its next use.
    VeskDataManager::sharedInstance().globalHelper().dropTable<VeskBenchmarkRMRatioModel>();

    const int64_t goal = VeskDataManager::getUserSelectGoal();
    const double liftWeight = VeskDataManager::getUserLiftWeight();
    const int64_t liftReps = VeskDataManager::getUserLiftReps();
    for (auto plan : VeskDataManager::getInsideWorkouts()) {
        VeskDataManager::Exercises exercises = plan.exercises();
        for (const auto& exercise : exercises) {
            // Sets by repetitions or time only (types 2 and 3) carry no weight.
            if (!exercise || exercise->actionSetType() >= 2) continue;
            const int64_t setReps = VeskDataManager::getPerSetRepsByUserGoal(goal, plan.workoutId);
            const double weight = VeskDataManager::getSetWeightWithLiftWeight(
                liftWeight, static_cast<double>(liftReps), exercise->actionId, static_cast<double>(setReps));
            for (const auto& set : exercise->roundList) {
                if (!set) continue;
                // Weights the user changed stay; every set gets the new starting weight.
                if (set->isDefaultWeight()) set->setWeight(weight);
                set->originWeight = weight;
            }
        }
        plan.setExercisesAndData(std::move(exercises));
        plan.saveToDB();
    }

    if (auto user = VeskDataManager::getUser()) {
        if (user->firstGuideSettingsInfo) {
            if (auto item = user->firstGuideSettingsInfo->valueModel()) {
                item->rm = VeskDataManager::getRMWithLiftWeight(static_cast<double>(static_cast<float>(liftWeight)),
                                                                static_cast<double>(liftReps));
                user->firstGuideSettingsInfo->value = platform::ObjectMapper::toJsonText(*item);
                VeskDataManager::updateUseInfo(*user);
            }
        }
    }
    defaults().setBool(kCorrectLiftWeightKey, true);
}

// A replaced video, and the images downloaded with it. Looked for at every start until it is found.
void AppDelegate::correctActionPicAndVideoOf10445() {
    const std::string video = join(VeskFileManager::videoRootPath(), "10445.mp4");
    if (!VeskFileManager::isFileExsitWithPath(video) || defaults().boolForKey(kCorrectVideo10445Key)) return;
    VeskFileManager::removeFileWithPath(video);
    const std::string images = VeskFileManager::exerciseImageFolderPath();
    if (VeskFileManager::isDirectoryExsitWithPath(images)) VeskFileManager::removeFileWithPath(images);
    defaults().setBool(kCorrectVideo10445Key, true);
}

// Another replaced video: the flag is set whether or not the video was ever downloaded.
void AppDelegate::correctActionVideoOf10288() {
    if (defaults().boolForKey(kCorrectVideo10288Key)) return;
    const std::string video = join(VeskFileManager::videoRootPath(), "10288.mp4");
    if (VeskFileManager::isFileExsitWithPath(video)) VeskFileManager::removeFileWithPath(video);
    defaults().setBool(kCorrectVideo10288Key, true);
}

// The sound switch moved from the defaults into the profile. Only a stored old value is copied: a fresh
// install has none, and reading it as "off" would start every new user muted against the profile's own
// default.
void AppDelegate::correctSoundEffectSwitchData() {
    auto& d = defaults();
    if (d.boolForKey(kCorrectSoundEffectKey)) return;
    if (d.hasKey(kOldSoundEffectKey)) VeskDataManager::setUserSoundEffect(d.boolForKey(kOldSoundEffectKey));
    d.setBool(kCorrectSoundEffectKey, true);
}
