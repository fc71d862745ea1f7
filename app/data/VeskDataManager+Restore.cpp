// The restore of a merged backup into the app, and the backup's version record.
#include <algorithm>
#include <filesystem>

#include "app/data/VeskBackupPayload.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskFileManager.h"
#include "app/data/VeskUserProfileTables.h"
#include "app/sync/WVSyncConfig.h"
#include "app/sync/WVSyncTool.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/TextSearch.h"
#include "platform/foundation/Uuid.h"
#include "platform/services/CloudAuth.h"

// own-unit: other files of this folder have file-local names like its db().

namespace {

using platform::FileManager;

platform::Database& db() { return VeskDataManager::sharedInstance().globalHelper(); }

void logFailure(const std::string& what, const std::string& why) {
    platform::Log::error("restore: " + what + ": " + why);
}

void step(const char* name) {
    if (auto& hook = VeskDataManager::restoreStepHookForTesting()) hook(name);
}

template <class T>
bool saveAll(std::vector<T>& rows) {
    return std::all_of(rows.begin(), rows.end(), [](T& row) { return db().save(row); });
}

// A plan's entries from its data in index order, else the built-in plan's defaults, with their supersets
// rebuilt: a head opens a group, a later member joins the group opened last, a member before any head is
// left as it is. A group of one leaves the superset; a larger one gets a new id shared by its entries, their
// positions and its size.
VeskDataManager::Exercises rebuiltEntries(const VeskWorkoutModel& plan) {
    auto entries = VeskDataManager::getActionsWithWorkoutData(plan.data);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a->orderIndex < b->orderIndex; });
    if (entries.empty()) entries = VeskDataManager::getWorkoutActionsWithWorkoutType(plan.workoutId);
    std::vector<VeskDataManager::Exercises> groups;
    for (const auto& entry : entries) {
        if (!entry->inSuperset) continue;
        if (entry->isSupersetHead) {
            groups.push_back({entry});
        } else if (!groups.empty()) {
            groups.back().push_back(entry);
        }
    }
    for (auto& group : groups) {
        if (group.size() < 2) {
            group.front()->removeFromSuperset();
            continue;
        }
        const std::string id = platform::Uuid::random().string();
        for (size_t i = 0; i < group.size(); ++i) {
            group[i]->setSupersetId(id);
            group[i]->setSupersetInsideIndex(static_cast<int64_t>(i));
            group[i]->setSupersetActionCount(static_cast<int64_t>(group.size()));
        }
    }
    return entries;
}

// The stored plans in their order, each merged plan in the place of the first stored plan of its id or
// appended.
std::vector<VeskWorkoutModel> plansAfterMerge(std::vector<VeskWorkoutModel> stored,
                                              std::vector<VeskWorkoutModel> merged) {
    for (auto& plan : merged) {
        auto found = std::find_if(stored.begin(), stored.end(),
                                  [&](const VeskWorkoutModel& s) { return s.workoutId == plan.workoutId; });
        if (found != stored.end()) {
            *found = std::move(plan);
        } else {
            stored.push_back(std::move(plan));
        }
    }
    return stored;
}

std::string cloudUserAccount() {
    auto user = platform::CloudAuth::auth().currentUser();
    return user ? user->uid : std::string();
}

platform::CloudStorageReference accountReference() {
    return platform::CloudStorage::storage()
        .reference()
        .child(WVSyncConfig::config()->storagePath)
        .child(cloudUserAccount());
}

std::string documentsVersionPath() { return VeskFileManager::documentPath() + "/" + VeskBackupPayload::kVersion; }

// The "versionName" of a version record's text; none for anything else.
std::optional<std::string> versionNameOf(const std::string& text) {
    auto json = platform::Json::parse(text);
    const platform::Dict* record = json ? json->asDict() : nullptr;
    const std::string* name = record ? record->get("versionName").asString() : nullptr;
    if (!name) return std::nullopt;
    return *name;
}

}  // namespace

std::function<void(const char*)>& VeskDataManager::restoreStepHookForTesting() {
    static std::function<void(const char*)> hook;
    return hook;
}

bool VeskDataManager::saveMergedDataToApp() {
    VeskBackupPayload merged;
    std::string why;
    if (!VeskBackupPayload::read(VeskFileManager::mergedUserDataPath(), merged, true, &why)) {
        logFailure("the merged backup is refused", why);
        return false;
    }
    auto storedPlans = [] {
        std::vector<VeskWorkoutModel> plans;
        bool read = db().eachObject<VeskWorkoutModel>(
            {}, {}, {}, [&](VeskWorkoutModel&& plan) { plans.push_back(std::move(plan)); });
        return read ? std::optional(std::move(plans)) : std::nullopt;
    }();
    if (!storedPlans) {
        logFailure("the stored plans", "cannot be read");
        return false;
    }

    std::vector<int64_t> workouts;
    workouts.reserve(merged.workoutRecords.size());
    for (const auto& record : merged.workoutRecords) workouts.push_back(record.timeStamp);
    const bool restored = db().transaction([&] {
        // The profile, its recent exercises and the notes are rebuilt from the backup alone.
        if (!dropUserProfileTables() || !db().dropTable<VeskExerciseNoteModel>()) return false;
        step("dropped");
        merged.user->rowid = 1;
        if (!updateUseInfo(*merged.user)) return false;
        step("profile");

        if (!db().dropTable<VeskWorkoutModel>()) return false;
        for (auto& plan : plansAfterMerge(std::move(*storedPlans), std::move(merged.workouts))) {
            plan.setExercisesAndData(rebuiltEntries(plan));
            if (!plan.saveToDB()) return false;
        }
        sortInsideWorkouts();
        sortCustomWorkouts();
        step("plans");

        if (!saveAll(merged.customExercises)) return false;
        // The records, then their exercises and sets; the totals are worked out from the sets written here.
        if (!saveAll(merged.workoutRecords) || !saveAll(merged.exerciseRecords)) return false;
        step("records");
        if (!saveAll(merged.setRecords)) return false;
        step("sets");
        if (!keepRecordTotalsOfWorkouts(workouts)) return false;
        return saveAll(merged.restTimes) && saveAll(merged.notes);
    });
    if (!restored) {
        logFailure("the merged backup", "could not be written: " + platform::Database::lastError());
        return false;
    }
    auto& config = *WVSyncConfig::config();
    config.setUserLocalAvatarStr(merged.avatar->avatar);
    WVSyncTool::setUpdateTimeWithName(WVSyncTool::kProfileUpdateTimeName, platform::Value(merged.avatar->updateTime));
    config.setUserNickName(merged.nickName->avatar);
    WVSyncTool::setUpdateTimeWithName(WVSyncTool::kProfileUpdateTimeName, platform::Value(merged.nickName->updateTime));
    clearCache();
    FileManager::removeItem(VeskFileManager::syncRootPath());
    return true;
}

// ---- The version record

bool VeskDataManager::isBackupVersionNewer(const std::string& stored) {
    return platform::text::compareNumeric(stored, platform::Bundle::main()->shortVersion()) > 0;
}

std::optional<std::string> VeskDataManager::getVersionFromCloudData(const platform::Data& data) {
    const std::string archive = VeskFileManager::cachePath() + "/cloudUserData.zip";
    const std::string folder = VeskFileManager::cachePath() + "/CloudUserData";
    std::string why;
    // Emptied first, so that a record of an earlier archive is never read for this one.
    if (FileManager::exists(folder) && !FileManager::removeItem(folder, &why)) {
        logFailure("the version's folder", why);
        return std::nullopt;
    }
    if (!platform::writeFileAtomically(archive, data.toString(), &why) ||
        !platform::ZipArchive::unzip(archive, folder, backupArchiveLimits(), &why)) {
        logFailure("the version of the cloud archive", why);
        return std::nullopt;
    }
    auto text = FileManager::readText(folder + "/" + VeskBackupPayload::kVersion);
    return text ? versionNameOf(*text) : std::nullopt;
}

platform::CloudStorageReference VeskDataManager::getVersionFileStorageRefrence() {
    return accountReference().child(VeskBackupPayload::kVersion);
}

platform::CloudStorageReference VeskDataManager::customExerciseHeaderImagesFirebaseStorageReferenceWithImageName(
    const std::string& imageName) {
    return accountReference().child(WVSyncConfig::config()->customExerciseHeaderImagesStoragePath + "/" + imageName);
}

void VeskDataManager::downloadVersionFileResult(platform::CloudStorageReference::FileCompletion completion) {
    getVersionFileStorageRefrence().writeToFile(
        documentsVersionPath(), [completion = std::move(completion)](const std::optional<std::string>& path,
                                                                     const std::optional<platform::Error>& error) {
            if (completion) completion(error ? std::nullopt : path, error);
        });
}

void VeskDataManager::checkRemoteDataVersion(std::function<void(bool)> completion) {
    downloadVersionFileResult([completion = std::move(completion)](const std::optional<std::string>& path,
                                                                   const std::optional<platform::Error>&) {
        auto text = path ? FileManager::readText(*path) : std::nullopt;
        auto name = text ? versionNameOf(*text) : std::nullopt;
        if (completion) completion(name && isBackupVersionNewer(*name));
    });
}

void VeskDataManager::uploadVersionFile() {
    const std::string path = documentsVersionPath();
    if (!platform::writeFileAtomically(path, platform::Json::toText(platform::Value(backupVersionRecord())))) return;
    // Whether it arrives is not reported: the next upload writes it again.
    getVersionFileStorageRefrence().putFile(path, std::nullopt, [](const auto&, const auto&) {});
}
