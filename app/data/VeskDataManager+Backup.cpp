// The backup: the export of the person's data as an archive of JSON tables, and its merge with a cloud
// archive by update times.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "app/Daily/KMHealthMananger.h"
#include "app/data/KRWeightModel.h"
#include "app/data/VeskBackupPayload.h"
#include "app/data/VeskDataAccess.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskDefaultWeight.h"
#include "app/data/VeskFileManager.h"
#include "app/sync/WVSyncConfig.h"
#include "app/sync/WVSyncTool.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/UserDefaults.h"

namespace {

using platform::FileManager;

using vesk_data::db;

void logBackupFailure(const std::string& what, const std::string& why) {
    platform::Log::error("backup: " + what + ": " + why);
}

// Every row of the model's table in store order; none when the table cannot be read.
template <class T>
std::optional<std::vector<T>> allRows() {
    std::vector<T> rows;
    // A failed read drops the rows gathered so far, so that a caller can tell an unreadable table
    // from an empty one; saveLocalUserData depends on that difference.
    if (!db().eachObject<T>({}, {}, {}, [&](T&& row) { rows.push_back(std::move(row)); })) return std::nullopt;
    return rows;
}

bool isICloudAccount() {
    return WVSyncConfig::config()->getLoginType() == static_cast<int64_t>(WVSyncConfig::kLoginICloud);
}

// A path with nothing on it counts as removed, so true means the place is free for a new file or
// folder.
bool removeIfThere(const std::string& path) {
    std::string why;
    if (!FileManager::exists(path) || FileManager::removeItem(path, &why)) return true;
    logBackupFailure("cannot remove " + path, why);
    return false;
}

// The table rule: the local rows in their order; each cloud row replaces the first local row of its key when
// that row is older, or is appended when no local row has the key. The rows are taken by value, so that the
// merge of two archives moves its tables through instead of copying them.
template <class T, class KeyOf>
std::vector<T> mergeTable(std::vector<T> local, std::vector<T> cloud, KeyOf keyOf, bool& changed) {
    using Key = std::decay_t<decltype(keyOf(local.front()))>;
    using Lookup = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;
    // Every row's fate is decided before any row moves: the lookup looks into the local rows' keys.
    constexpr size_t kKept = SIZE_MAX;
    // Indexed like local: the cloud row that takes over this local row, or kKept. Example: local A
    // at time 10 and B at 20, cloud B at 20, A at 15 and C at 5. A is replaced by cloud row 1, B
    // stays because the times are equal, and C is appended whatever its time, giving A 15, B 20, C
    // 5.
    std::vector<size_t> replacement(local.size(), kKept);
    std::vector<size_t> appended;
    {
        std::unordered_map<Lookup, size_t> firstOfKey;
        firstOfKey.reserve(local.size());
        // emplace leaves an existing key alone, so the first local row of a key is the one that
        // can be replaced. For text keys the map holds views into the rows' own strings, which is
        // why it lives in an inner scope that ends before any row is moved.
        for (size_t i = 0; i < local.size(); ++i) firstOfKey.emplace(Lookup(keyOf(local[i])), i);
        for (size_t j = 0; j < cloud.size(); ++j) {
            auto found = firstOfKey.find(Lookup(keyOf(cloud[j])));
            if (found == firstOfKey.end()) {
                appended.push_back(j);
            } else if (local[found->second].updateTime < cloud[j].updateTime) {
                replacement[found->second] = j;
            }
        }
    }
    bool tableChanged = !appended.empty();
    for (size_t i = 0; i < local.size(); ++i) {
        if (replacement[i] == kKept) continue;
        // Each cloud index was either noted for one local row or put into appended, so no cloud
        // row is moved from twice.
        local[i] = std::move(cloud[replacement[i]]);
        tableChanged = true;
    }
    local.reserve(local.size() + appended.size());
    for (size_t j : appended) local.push_back(std::move(cloud[j]));
    // The flag is only ever raised, so one variable can be handed through the merges of several
    // tables and tell at the end whether any of them changed.
    changed = changed || tableChanged;
    return local;
}

// The keys of the tables.
const auto planKey = [](const VeskWorkoutModel& m) { return m.workoutId; };
const auto workoutRecordKey = [](const VeskWorkoutRecordModel& m) { return m.timeStamp; };
// The explicit reference result matters: mergeTable keeps a string_view of the key, and a key
// returned by value would leave that view pointing into a dead temporary.
const auto exerciseRecordKey = [](const VeskExerciseRecordModel& m) -> const std::string& { return m.pk; };
const auto setRecordKey = [](const VeskExerciseSetRecordModel& m) -> const std::string& { return m.pk; };
const auto customExerciseKey = [](const VeskCustomExerciseModel& m) { return m.ID; };
const auto restTimeKey = [](const VeskExerciseRestTimeModel& m) { return m.exerciseId; };
const auto noteKey = [](const VeskExerciseNoteModel& m) { return m.exerciseId; };

// The profile's lists: the local entries, each cloud entry taking the place of the local entry of its key when
// that one is older, or appended. Answers whether the list changed.
template <class T, class KeyOf, class IsOlder>
bool mergeList(std::vector<T>& merged, const std::vector<T>& local, const std::vector<T>& cloud, KeyOf keyOf,
               IsOlder isOlder) {
    merged = local;
    std::unordered_map<int64_t, size_t> byKey;
    for (size_t i = 0; i < local.size(); ++i) byKey.emplace(keyOf(local[i]), i);
    bool changed = false;
    for (const T& entry : cloud) {
        auto found = byKey.find(keyOf(entry));
        if (found == byKey.end()) {
            merged.push_back(entry);
            changed = true;
        } else if (isOlder(local[found->second], entry)) {
            // The index was taken in local but fits merged too, because merged starts as a copy of
            // local and grows only at its end.
            merged[found->second] = entry;
            changed = true;
        }
    }
    return changed;
}

// The profile rule for one field object: the local one when the cloud's is older or missing, else the cloud's
// (an absent object counts as time 0, so equal times go to the cloud). Answers whether the local one stayed.
template <class X>
bool mergeField(std::optional<X>& merged, const std::optional<X>& local, const std::optional<X>& cloud) {
    const int64_t localTime = local ? local->updateTime : 0;
    const int64_t cloudTime = cloud ? cloud->updateTime : 0;
    // The test for a missing cloud object is not covered by the times: a local value with time 0
    // against no cloud value compares 0 < 0, which is false, and the value would be lost. With
    // both present, local 5 against cloud 5 takes the cloud's and local 6 against cloud 5 stays.
    const bool keepLocal = cloudTime < localTime || !cloud;
    merged = keepLocal ? local : cloud;
    return keepLocal;
}

// A local record with empty text gives way to the cloud's even when it is the later one: local
// empty at 9 against cloud at 3 answers the cloud's. Otherwise the cloud must be strictly newer,
// so equal times keep the local record, unlike in mergeField.
VeskAvatarSyncModel mergeRecord(const VeskAvatarSyncModel& local, const VeskAvatarSyncModel& cloud) {
    if (local.avatar.empty() || local.updateTime < cloud.updateTime) return cloud;
    return local;
}

// With only one side present that side is taken without looking at its time or text; with neither,
// the merged archive gets no such record.
std::optional<VeskAvatarSyncModel> mergeRecords(const std::optional<VeskAvatarSyncModel>& local,
                                                const std::optional<VeskAvatarSyncModel>& cloud) {
    if (local && cloud) return mergeRecord(*local, *cloud);
    return local ? local : cloud;
}

// One table file is enough. VeskBackupPayload::read without requireAll accepts a folder that has
// none, so this check is what keeps a foreign archive from passing as an empty backup.
// "version.txt" is not a table file and does not count.
bool holdsAnyTable(const std::string& folder) {
    const auto& names = VeskBackupPayload::tableFiles();
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return FileManager::exists(folder + "/" + name); });
}

}  // namespace

// Both unzips in mergeWithLocalZipPath use these limits. Shifting by 20 multiplies by 1,048,576,
// so one entry may unpack to 67,108,864 bytes and the whole archive to three times that. A full
// backup has ten table files and "version.txt", eleven entries, so a new table file must also fit
// under maxEntries.
const platform::ZipArchive::Limits& VeskDataManager::backupArchiveLimits() {
    // Five years of training take well under 20 MB in the largest file.
    static const platform::ZipArchive::Limits limits{
        .maxEntrySize = uint64_t(64) << 20, .maxTotalSize = uint64_t(192) << 20, .maxEntries = 16};
    return limits;
}

// The version is that of the app now running, so a merged archive carries the version of the app
// that merged it, not the one found in either source.
platform::Dict VeskDataManager::backupVersionRecord() {
    return platform::Dict{{"versionName", platform::Bundle::main()->shortVersion()}, {"os", "iOS"}};
}

// ---- Export

std::vector<VeskWorkoutModel> VeskDataManager::getAllSyncWorkouts() {
    auto plans = allRows<VeskWorkoutModel>().value_or(std::vector<VeskWorkoutModel>{});
    // A plan whose id isInsideWorkoutWithWorkoutType accepts is left out until its updateTime is
    // above 0; other plans stay even at time 0. saveLocalUserData applies the same condition, so
    // the two must be changed together.
    std::erase_if(plans, [](const VeskWorkoutModel& plan) {
        return isInsideWorkoutWithWorkoutType(plan.workoutId) && plan.updateTime <= 0;
    });
    return plans;
}

// Like the getters beside it, this answers an unreadable table with an empty list, so an empty
// result does not prove that there are no records.
std::vector<VeskWorkoutRecordModel> VeskDataManager::getAllWorkoutRecords() {
    return allRows<VeskWorkoutRecordModel>().value_or(WorkoutRecords{});
}

std::vector<VeskExerciseRecordModel> VeskDataManager::getAllExerciseRecords() {
    return allRows<VeskExerciseRecordModel>().value_or(ExerciseRecords{});
}

std::vector<VeskExerciseSetRecordModel> VeskDataManager::getAllSetRecords() {
    return allRows<VeskExerciseSetRecordModel>().value_or(SetRecords{});
}

VeskAvatarSyncModel VeskDataManager::getUserAvatar() {
    return {WVSyncConfig::config()->getUserLocalAvatarStr(),
            WVSyncTool::getUpdateTimeWithName(WVSyncTool::kProfileUpdateTimeName)};
}

// The nickname and the avatar are dated by the same stored profile time, so a change of that time
// moves both records forward in a merge.
VeskAvatarSyncModel VeskDataManager::getUserNickName() {
    return {WVSyncConfig::config()->getUserNickName(),
            WVSyncTool::getUpdateTimeWithName(WVSyncTool::kProfileUpdateTimeName)};
}

// Gathers every table in memory before writing anything, then writes the folder, zips it and
// answers the archive's path. Each failure up to the finished archive is logged and gives no path,
// so a caller never receives one for a partial export.
std::optional<std::string> VeskDataManager::saveLocalUserData() {
    if (!removeIfThere(VeskFileManager::syncRootPath())) return std::nullopt;

    VeskBackupPayload payload;
    auto user = getUser();
    auto plans = allRows<VeskWorkoutModel>();
    auto workoutRecords = allRows<VeskWorkoutRecordModel>();
    auto exerciseRecords = allRows<VeskExerciseRecordModel>();
    auto setRecords = allRows<VeskExerciseSetRecordModel>();
    auto customExercises = allRows<VeskCustomExerciseModel>();
    auto restTimes = allRows<VeskExerciseRestTimeModel>();
    auto notes = allRows<VeskExerciseNoteModel>();
    // One unreadable table stops the export. Were it written as empty, the archive would look
    // complete while a whole table was missing from it.
    if (!user || !plans || !workoutRecords || !exerciseRecords || !setRecords || !customExercises || !restTimes ||
        !notes) {
        logBackupFailure("the export", "a table cannot be read");
        return std::nullopt;
    }
    payload.user = *user;
    payload.workouts = std::move(*plans);
    // getAllSyncWorkouts has the same filter but cannot stand in here, because it hides a failed
    // read behind an empty list.
    std::erase_if(payload.workouts, [](const VeskWorkoutModel& plan) {
        return isInsideWorkoutWithWorkoutType(plan.workoutId) && plan.updateTime <= 0;
    });
    payload.workoutRecords = std::move(*workoutRecords);
    payload.exerciseRecords = std::move(*exerciseRecords);
    payload.setRecords = std::move(*setRecords);
    payload.customExercises = std::move(*customExercises);
    payload.restTimes = std::move(*restTimes);
    payload.notes = std::move(*notes);
    payload.avatar = getUserAvatar();
    payload.nickName = getUserNickName();
    if (isICloudAccount()) payload.version = backupVersionRecord();

    const std::string folder = VeskFileManager::localUserDataPath();
    const std::string archive = VeskFileManager::localZipPath();
    std::string why;
    if (!payload.write(folder, &why)) {
        logBackupFailure("the export", why);
        return std::nullopt;
    }
    if (!platform::ZipArchive::zipFolderContents(folder, archive, &why)) {
        logBackupFailure("the export's archive", why);
        return std::nullopt;
    }
    // The result is ignored on purpose of order: the archive is already finished, so a folder left
    // behind does not spoil the export, and mergeWithLocalZipPath clears this path again before it
    // unpacks.
    removeIfThere(folder);
    return archive;
}

// ---- Merge rules

VeskUserDataModel VeskDataManager::getMergedUserWithLocal(const VeskUserDataModel& local,
                                                          const VeskUserDataModel& cloud, bool& changed) {
    using M = VeskUserDataModel;
    M merged;
    bool keptLocal = false;
    // Fields whose kept local value counts as a change, and those merged without counting.
    auto counted = [&](auto member) {
        // mergeField must stand left of the ||. The other way round, the first kept field would
        // short-circuit the later calls and leave their merged members unset.
        keptLocal = mergeField(merged.*member, local.*member, cloud.*member) || keptLocal;
    };
    // The merge is the same but its answer is dropped: a newer local birthDate reaches the merged
    // profile without marking the data as changed by itself.
    auto uncounted = [&](auto member) { mergeField(merged.*member, local.*member, cloud.*member); };
    counted(&M::benchmarkInfo);
    counted(&M::equipmentsInfo);
    counted(&M::firstGuideSettingsInfo);
    counted(&M::genderInfo);
    counted(&M::hasGuideCompleteInfo);
    counted(&M::hasGuideGenderInfo);
    counted(&M::hasShowLoggerGuideInfo);
    counted(&M::heightInfo);
    counted(&M::heightUnit);
    counted(&M::isDefaultEquipmentsInfo);
    counted(&M::isNewUserInfo);
    counted(&M::liftingWeightInfo);
    counted(&M::overAllRestTimeInfo);
    counted(&M::overAllRestTimeEnableInfo);
    counted(&M::repsInOnSetInfo);
    counted(&M::updateSettingTimeInfo);
    counted(&M::userGuideGoalInfo);
    counted(&M::userGuidePartListInfo);
    counted(&M::weightGoalInfo);
    counted(&M::firstWeek);

    // Body weights by day: the later change of a day wins, ties keep the local entry.
    bool listsChanged = mergeList(
        merged.weightInfos, local.weightInfos, cloud.weightInfos,
        [](const VeskUserWeightInfosModel& e) { return e.date; },
        [](const auto& mine, const auto& theirs) { return mine.modifyTime < theirs.modifyTime; });

    counted(&M::weightUnit);
    uncounted(&M::birthDate);
    uncounted(&M::currentBodyFat);
    uncounted(&M::targetBodyFat);
    counted(&M::name);
    counted(&M::age);
    uncounted(&M::bodyBuildPart);
    uncounted(&M::frequence);
    uncounted(&M::exerciseDuration);
    uncounted(&M::extraGoal);
    uncounted(&M::issue);
    counted(&M::equipmentType);
    counted(&M::soundMuteInfo);
    counted(&M::userGuideGoal147Info);

    // Recent exercises: the later use of an exercise wins; the ten newest stay.
    listsChanged = mergeList(
                       merged.recentExerciseList, local.recentExerciseList, cloud.recentExerciseList,
                       [](const VeskRecentExerciseModel& e) { return e.exerciseId; },
                       [](const auto& mine, const auto& theirs) { return mine.timestamp < theirs.timestamp; }) ||
                   listsChanged;
    auto& recent = merged.recentExerciseList;
    // Newest first. The sort is stable, so entries with equal times keep the order of mergeList,
    // where local places come before appended cloud entries.
    std::stable_sort(recent.begin(), recent.end(),
                     [](const auto& a, const auto& b) { return a.timestamp > b.timestamp; });
    // Cutting must follow the sort, so that the oldest uses fall away: eight local exercises and
    // five others from the cloud make thirteen, and the three oldest go.
    if (recent.size() > 10) recent.resize(10);

    changed = changed || keptLocal || listsChanged;
    return merged;
}

std::vector<VeskWorkoutModel> VeskDataManager::getMergedWorkoutsWithLocal(const std::vector<VeskWorkoutModel>& local,
                                                                          const std::vector<VeskWorkoutModel>& cloud,
                                                                          bool& changed) {
    return mergeTable(local, cloud, planKey, changed);
}

VeskDataManager::WorkoutRecords VeskDataManager::getMergedWorkoutRecordsWithLocal(const WorkoutRecords& local,
                                                                                  const WorkoutRecords& cloud,
                                                                                  bool& changed) {
    return mergeTable(local, cloud, workoutRecordKey, changed);
}

VeskDataManager::ExerciseRecords VeskDataManager::getMergedExerciseRecordsWithLocal(const ExerciseRecords& local,
                                                                                    const ExerciseRecords& cloud,
                                                                                    bool& changed) {
    return mergeTable(local, cloud, exerciseRecordKey, changed);
}

VeskDataManager::SetRecords VeskDataManager::getMergedExerciseSetRecordsWithLocal(const SetRecords& local,
                                                                                  const SetRecords& cloud,
                                                                                  bool& changed) {
    return mergeTable(local, cloud, setRecordKey, changed);
}

std::vector<VeskCustomExerciseModel> VeskDataManager::getMergedCustomExercisesWithLocal(
    const std::vector<VeskCustomExerciseModel>& local, const std::vector<VeskCustomExerciseModel>& cloud,
    bool& changed) {
    return mergeTable(local, cloud, customExerciseKey, changed);
}

std::vector<VeskExerciseRestTimeModel> VeskDataManager::getMergedExericiseRestTimesWithLocal(
    const std::vector<VeskExerciseRestTimeModel>& local, const std::vector<VeskExerciseRestTimeModel>& cloud,
    bool& changed) {
    return mergeTable(local, cloud, restTimeKey, changed);
}

std::vector<VeskExerciseNoteModel> VeskDataManager::getCompressExerciseNotes(
    const std::vector<VeskExerciseNoteModel>& notes) {
    // Holds pointers into notes, which stays untouched while the map is in use. Being ordered, the
    // map also fixes the result's order by rising exerciseId, whatever order the notes came in.
    std::map<int64_t, const VeskExerciseNoteModel*> newest;
    for (const auto& note : notes) {
        auto [at, added] = newest.emplace(note.exerciseId, &note);
        // Only a strictly later note takes the place, so the first of two equally old ones stays.
        // Notes for exercise 7 at time 10, exercise 3 at 5 and exercise 7 at 12 reduce to exercise
        // 3 at 5 and exercise 7 at 12.
        if (!added && at->second->updateTime < note.updateTime) at->second = &note;
    }
    std::vector<VeskExerciseNoteModel> reduced;
    reduced.reserve(newest.size());
    for (const auto& [id, note] : newest) reduced.push_back(*note);
    return reduced;
}

std::vector<VeskExerciseNoteModel> VeskDataManager::getMergedExerciseNotesWithLocal(
    const std::vector<VeskExerciseNoteModel>& local, const std::vector<VeskExerciseNoteModel>& cloud, bool& changed) {
    // Both sides are reduced first, so mergeTable meets each exercise at most once per side and
    // compares the newest note of one with the newest of the other.
    return mergeTable(getCompressExerciseNotes(local), getCompressExerciseNotes(cloud), noteKey, changed);
}

VeskAvatarSyncModel VeskDataManager::getMergedAvatarWithLocal(const VeskAvatarSyncModel& local,
                                                              const VeskAvatarSyncModel& cloud) {
    return mergeRecord(local, cloud);
}

VeskAvatarSyncModel VeskDataManager::getMergedNickNameWithLocal(const VeskAvatarSyncModel& local,
                                                                const VeskAvatarSyncModel& cloud) {
    return mergeRecord(local, cloud);
}

// ---- Merge of archives

std::optional<VeskDataManager::BackupMerge> VeskDataManager::mergeWithLocalDirPath(const std::string& localDir,
                                                                                   const std::string& cloudDir) {
    VeskBackupPayload local;
    VeskBackupPayload cloud;
    std::string why;
    // Missing files are allowed on both sides and read as empty tables or absent records.
    // mergeWithLocalZipPath relies on this when there is no cloud backup and it passes an empty
    // cloud folder.
    if (!VeskBackupPayload::read(localDir, local, false, &why)) {
        logBackupFailure("the local archive", why);
        return std::nullopt;
    }
    if (!VeskBackupPayload::read(cloudDir, cloud, false, &why)) {
        logBackupFailure("the cloud archive", why);
        return std::nullopt;
    }

    BackupMerge merge;
    // An alias into the result: every merge below that takes changed raises merge.dataChanged
    // directly.
    bool& changed = merge.dataChanged;
    VeskBackupPayload merged;
    merged.user = getMergedUserWithLocal(local.user.value_or(VeskUserDataModel{}),
                                         cloud.user.value_or(VeskUserDataModel{}), changed);
    // The tables move through the merge (the getMerged… operations copy theirs).
    merged.workouts = mergeTable(std::move(local.workouts), std::move(cloud.workouts), planKey, changed);
    merged.workoutRecords =
        mergeTable(std::move(local.workoutRecords), std::move(cloud.workoutRecords), workoutRecordKey, changed);
    merged.exerciseRecords =
        mergeTable(std::move(local.exerciseRecords), std::move(cloud.exerciseRecords), exerciseRecordKey, changed);
    merged.setRecords = mergeTable(std::move(local.setRecords), std::move(cloud.setRecords), setRecordKey, changed);
    merged.customExercises =
        mergeTable(std::move(local.customExercises), std::move(cloud.customExercises), customExerciseKey, changed);
    merged.restTimes = mergeTable(std::move(local.restTimes), std::move(cloud.restTimes), restTimeKey, changed);
    // The moves above emptied single members of local and cloud; their notes, avatar and nickName
    // are still whole here.
    merged.notes = getMergedExerciseNotesWithLocal(local.notes, cloud.notes, changed);
    // The avatar and nickname merges take no flag, so a difference in these two alone leaves
    // dataChanged as it was.
    merged.avatar = mergeRecords(local.avatar, cloud.avatar);
    merged.nickName = mergeRecords(local.nickName, cloud.nickName);
    if (isICloudAccount() && changed) merged.version = backupVersionRecord();

    const std::string folder = VeskFileManager::mergedUserDataPath();
    // write() adds files but skips absent records and an absent version. A file left from an
    // earlier run would therefore survive beside the new ones and end up in the merged archive.
    if (!removeIfThere(folder)) return std::nullopt;
    if (!merged.write(folder, &why)) {
        logBackupFailure("the merged archive", why);
        return std::nullopt;
    }
    // Only the flag is returned; the merged tables themselves lie in the folder, where the caller
    // picks them up for zipping.
    return merge;
}

// ---- What the restore of a merged backup writes beside its tables

std::optional<VeskDataManager::HeaderPhotos> VeskDataManager::getReplacedHeaderPhotos(
    const std::vector<VeskCustomExerciseModel>& merged) {
    // The update times the store holds at this moment. The call therefore belongs before the
    // merged rows are stored: afterwards both times would be equal and no photo would be listed.
    std::unordered_map<int64_t, int64_t> storedTimes;
    if (!db().eachObject<VeskCustomExerciseModel>(
            {}, {}, {}, [&](VeskCustomExerciseModel&& row) { storedTimes.emplace(row.ID, row.updateTime); })) {
        return std::nullopt;
    }
    HeaderPhotos photos;
    for (const auto& row : merged) {
        auto stored = storedTimes.find(row.ID);
        // Lists exercises that are in the store with an older time: stored 100 against merged 150
        // is listed, 100 against 100 is not, and an id the store does not hold is passed over.
        if (stored != storedTimes.end() && stored->second < row.updateTime) {
            photos.emplace_back(row.ID, row.headerImageBase64Str.value_or(""));
        }
    }
    return photos;
}

bool VeskDataManager::storeMergedWeights(const std::vector<VeskUserWeightInfosModel>& weights,
                                         HealthWeights& toHealth) {
    // Only an explicitly stored YES sends weights to Apple Health here.
    const platform::Value healthOn =
        platform::UserDefaults::standardUserDefaults().objectForKey(KMHealthMananger::kHealthOn);
    const bool health = !healthOn.isNull() && healthOn.boolValue();
    toHealth.clear();
    const bool stored = db().transaction([&] {
        // Cleared again inside the body, so that the list holds only what this run of it gathers,
        // even if the body should be run more than once.
        toHealth.clear();
        for (const auto& entry : weights) {
            // The division is on integers and drops the milliseconds before the conversion:
            // 1700000000999 becomes 1700000000.
            const platform::Date day{static_cast<double>(entry.date / 1000)};
            const std::string text = platform::Value(entry.weight).stringValue();
            // The day must be looked up before storeWeight writes it; afterwards the row would
            // already hold the new weight and nothing would count as new.
            auto row = searchWeightDate(day);
            // New means no row for that day or another weight. Texts are compared first and
            // numbers second, so a stored "150.0" against 150 is not new although the texts may
            // differ.
            const bool isNew =
                !row || (row->weight != text && platform::numbers::doubleValue(row->weight) != entry.weight);
            if (!storeWeight(text, day)) return false;
            // The entries are in pounds and the list for Apple Health in kilograms: 220.46 becomes
            // about 100.
            if (health && isNew) toHealth.emplace_back(entry.weight / VeskDefaultWeight::kPoundsPerKilogram, day);
        }
        return true;
    });
    if (!stored) {
        // A caller that ignored the result would still send nothing to Apple Health that was not
        // stored.
        toHealth.clear();
        logBackupFailure("the merged body weights", "cannot be stored");
    }
    return stored;
}

// Works off the lists that storeMergedWeights and getReplacedHeaderPhotos prepared. It has no
// result: a photo that cannot be written is logged and the loop goes on, and a text that yields no
// image is skipped without a log entry.
void VeskDataManager::finishMergedWeightsAndPhotos(const HealthWeights& toHealth, const HeaderPhotos& photos) {
    for (const auto& [kilograms, day] : toHealth) {
        KMHealthMananger::sharedManager().saveWeightIntoHealthStore(kilograms, day);
    }
    for (const auto& [id, base64] : photos) {
        auto image = WVSyncTool::Base64StrToUIImage(base64);
        if (image && !saveToLocalFileWithCustomExerciseHeaderImage(*image, id, false)) {
            logBackupFailure("the header photo of " + std::to_string(id), "cannot be written");
        }
    }
}

// Unpacks both sides into folders, lets mergeWithLocalDirPath write a third, zips that one and
// answers its bytes with the changed flag. Each step needs the one before, so the first failure
// ends the run with no result.
std::optional<VeskDataManager::MergedArchive> VeskDataManager::mergeWithLocalZipPath(
    const std::string& localZipPath, const std::optional<platform::Data>& cloudData) {
    const std::string localDir = VeskFileManager::localUserDataPath();
    const std::string cloudDir = VeskFileManager::cloudUserDataPath();
    const std::string cloudZip = VeskFileManager::cloudZipPath();
    const std::string mergedZip = VeskFileManager::mergedZipPath();
    // Nothing of an earlier run may take part.
    for (const std::string& stale : {localDir, cloudDir, cloudZip, VeskFileManager::mergedUserDataPath(), mergedZip}) {
        // The input archive may itself lie at one of these paths and must not be deleted before it
        // is read. The comparison is by text, so the caller has to pass the path in the same
        // spelling as VeskFileManager gives it.
        if (stale != localZipPath && !removeIfThere(stale)) return std::nullopt;
    }
    const auto& limits = backupArchiveLimits();
    std::string why;
    if (!platform::ZipArchive::unzip(localZipPath, localDir, limits, &why)) {
        logBackupFailure("the local archive", why);
        return std::nullopt;
    }
    // No data at all means there is no cloud backup, and the merge then runs against an empty
    // folder. Data that is present, even with no bytes, goes through the checks here and can be
    // refused.
    if (cloudData) {
        if (!platform::writeFileAtomically(
                cloudZip,
                std::string_view(reinterpret_cast<const char*>(cloudData->bytes.data()), cloudData->bytes.size()),
                &why)) {
            logBackupFailure("the cloud archive", why);
            return std::nullopt;
        }
        if (!platform::ZipArchive::unzip(cloudZip, cloudDir, limits, &why)) {
            logBackupFailure("the cloud archive is refused", why);
            return std::nullopt;
        }
        // A backup always holds its tables: an archive with none of them is no backup of this app.
        if (!holdsAnyTable(cloudDir)) {
            logBackupFailure("the cloud archive is refused", "it holds none of the backup's files");
            return std::nullopt;
        }
    } else if (!FileManager::createDirectory(cloudDir, &why)) {
        logBackupFailure("the cloud folder", why);
        return std::nullopt;
    }

    auto merge = mergeWithLocalDirPath(localDir, cloudDir);
    if (!merge) return std::nullopt;
    if (!platform::ZipArchive::zipFolderContents(VeskFileManager::mergedUserDataPath(), mergedZip, &why)) {
        logBackupFailure("the merged archive", why);
        return std::nullopt;
    }
    // The bytes are read back into memory for the caller; the folders and archives of this run
    // stay on disk until the next run clears them.
    auto bytes = FileManager::readData(mergedZip, &why);
    if (!bytes) {
        logBackupFailure("the merged archive", why);
        return std::nullopt;
    }
    return MergedArchive{std::move(*bytes), merge->dataChanged};
}
