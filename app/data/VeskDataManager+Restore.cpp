// The restore of a merged backup into the app, and the backup's version record.
#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include "app/data/VeskBackupPayload.h"
#include "app/data/VeskDataAccess.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskFileManager.h"
#include "app/data/VeskRecordMath.h"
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


namespace {

using platform::FileManager;

using vesk_data::db;

void logRestoreFailure(const std::string& what, const std::string& why) {
    platform::Log::error("restore: " + what + ": " + why);
}

void step(const char* name) {
    if (auto& hook = VeskDataManager::restoreStepHookForTesting()) hook(name);
}

template <class T>
bool saveAll(std::vector<T>& rows) {
    return std::all_of(rows.begin(), rows.end(), [](T& row) { return db().save(row); });
}

// The key in a stored row's column: a text (valid while the row is) or an integer.
template <class Key>
Key keyIn(const platform::Database::Row& row, int column) {
    if constexpr (std::is_same_v<Key, std::string_view>) {
        return row.text(column);
    } else {
        return row.integer(column);
    }
}

// A backup's rows of T against the stored ones, worked out from one read before anything is written. Each key
// is written once, in the place its first row has among the rows, with its last row: a changed row at the
// stored row's id (so that the table keeps the order the rows came in) and only in the columns that differ,
// a new one after the stored rows; a row equal to the stored one is left alone.
template <class T>
class Changes {
public:
    // keyOf(row) gives the row's primary key (a std::string_view or an int64_t), keyList selects the rows
    // whose key is in a list; adjust(stored, row), when given, first takes over from the stored row what the
    // backup does not carry. False when the stored rows could not be read.
    template <class KeyOf, class Adjust = std::nullptr_t>
    bool read(std::vector<T>& rows, KeyOf keyOf, platform::SqlText keyList, Adjust adjust = nullptr) {
        if (auto read = readInOrder(rows, keyOf, keyList, adjust)) return *read;
        slots_.clear();
        return readByKey(rows, keyOf, adjust);
    }

    // Calls fn(stored row or null, row) for each row to be written, in order.
    template <class Fn>
    void eachWritten(Fn&& fn) const {
        for (const Slot& slot : slots_) {
            if (writes(slot)) fn(slot.stored ? &*slot.stored : nullptr, *slot.row);
        }
    }

    bool write() const {
        const auto& table = T::dbTable();
        const auto& schema = table.schema();
        for (const Slot& slot : slots_) {
            if (!writes(slot)) continue;
            if (!slot.rowid) {
                if (!db().insertRow(schema, table.toRow(*slot.row), std::nullopt, true)) return false;
                continue;
            }
            const auto values = table.toRow(*slot.row);
            platform::Dict changed;
            for (size_t i : slot.columns) changed.set(schema.columns[i].name, values[i]);
            if (!db().update<T>(changed, {"rowid = ?", {*slot.rowid}})) return false;
        }
        return true;
    }

private:
    struct Slot {
        T* row;
        std::optional<int64_t> rowid;
        // Set for a stored row that differs, in these columns.
        std::optional<T> stored;
        std::vector<size_t> columns;
    };

    // The stored row's column of the key (after its row id).
    static int keyColumn() {
        const auto& schema = T::dbTable().schema();
        return schema.columnIndex(schema.primaryKey) + 1;
    }

    // Compares the slot's row with the stored row of its key, column by column where it is stored; the stored
    // row is made only when it differs.
    template <class Adjust>
    static void compare(Slot& slot, int64_t rowid, const platform::Database::Row& stored, Adjust& adjust) {
        const auto& table = T::dbTable();
        const size_t count = table.schema().columns.size();
        slot.rowid = rowid;
        auto storedRow = [&]() -> T& {
            if (!slot.stored) {
                std::vector<platform::Value> values(count);
                for (size_t i = 0; i < count; ++i) values[i] = stored.value(static_cast<int>(i) + 1);
                table.fromRow(slot.stored.emplace(), rowid, values);
            }
            return *slot.stored;
        };
        if constexpr (!std::is_same_v<Adjust, std::nullptr_t>) adjust(storedRow(), *slot.row);
        const auto mine = table.toRow(*slot.row);
        for (size_t i = 0; i < mine.size(); ++i) {
            if (i < count && stored.holds(static_cast<int>(i) + 1, mine[i])) continue;
            slot.columns.push_back(i);
        }
        if (slot.columns.empty()) {
            slot.stored.reset();
        } else {
            storedRow();
        }
    }

    // The common case, read without an index of the keys: the rows hold every stored row in the stored order,
    // then new rows of keys of their own. None when they do not.
    template <class KeyOf, class Adjust>
    std::optional<bool> readInOrder(std::vector<T>& rows, KeyOf keyOf, platform::SqlText keyList, Adjust& adjust) {
        using Key = decltype(keyOf(rows.front()));
        slots_.reserve(rows.size());
        for (T& row : rows) slots_.push_back(Slot{&row, std::nullopt, std::nullopt, {}});
        const int key = keyColumn();
        size_t next = 0;
        bool inOrder = true;
        const bool read = db().eachStoredRow(T::dbTable().schema(), [&](int64_t rowid, const platform::Database::Row& row) {
            if (!inOrder) return;
            if (next == rows.size() || keyOf(rows[next]) != keyIn<Key>(row, key)) {
                inOrder = false;
                return;
            }
            compare(slots_[next++], rowid, row, adjust);
        });
        if (!read) return false;
        if (!inOrder) return std::nullopt;
        std::unordered_set<Key> added;
        std::vector<Key> keys;
        for (size_t i = next; i < rows.size(); ++i) {
            if (!added.insert(keyOf(rows[i])).second) return std::nullopt;
            keys.push_back(keyOf(rows[i]));
        }
        int64_t stored = 0;
        vesk_records::forChunks(keys, [&](platform::Value list) {
            stored += db().count<T>(platform::DatabaseWhere(keyList, {std::move(list)}));
        });
        if (stored > 0) return std::nullopt;
        return true;
    }

    // Any rows: each key's stored row found through an index of the keys.
    template <class KeyOf, class Adjust>
    bool readByKey(std::vector<T>& rows, KeyOf keyOf, Adjust& adjust) {
        using Key = decltype(keyOf(rows.front()));
        std::unordered_map<Key, size_t> slotOf;
        slotOf.reserve(rows.size());
        for (T& row : rows) {
            auto [at, added] = slotOf.try_emplace(keyOf(row), slots_.size());
            if (added) {
                slots_.push_back(Slot{&row, std::nullopt, std::nullopt, {}});
            } else {
                slots_[at->second].row = &row;
            }
        }
        const int key = keyColumn();
        return db().eachStoredRow(T::dbTable().schema(), [&](int64_t rowid, const platform::Database::Row& row) {
            auto found = slotOf.find(keyIn<Key>(row, key));
            if (found != slotOf.end()) compare(slots_[found->second], rowid, row, adjust);
        });
    }

    static bool writes(const Slot& slot) { return !slot.rowid || !slot.columns.empty(); }

    std::vector<Slot> slots_;
};

// The records, then their exercises and sets, written where they differ from the stored ones, and the kept
// totals of what they changed worked out again. A row changed only in what the totals do not read (update
// times, efforts, memos) is updated in those columns alone, which leaves its record's kept totals.
bool saveRecords(VeskBackupPayload& merged) {
    using ExerciseRecord = VeskExerciseRecordModel;
    using SetRecord = VeskExerciseSetRecordModel;
    using WorkoutRecord = VeskWorkoutRecordModel;
    std::set<int64_t> workouts;
    std::unordered_set<std::string> recompute;

    // The backup carries no volumes: a workout keeps its stored ones, worked out again when there were none.
    Changes<WorkoutRecord> workoutChanges;
    Changes<ExerciseRecord> exerciseChanges;
    Changes<SetRecord> setChanges;
    const bool read =
        workoutChanges.read(
            merged.workoutRecords, [](const WorkoutRecord& w) { return w.timeStamp; }, "timeStamp IN ?",
            [&](const WorkoutRecord& stored, WorkoutRecord& row) {
                row.totalSIWeight = stored.totalSIWeight;
                row.totalBSWeight = stored.totalBSWeight;
                if (stored.totalSIWeight == 0 && stored.totalBSWeight == 0) workouts.insert(row.timeStamp);
            }) &&
        exerciseChanges.read(
            merged.exerciseRecords, [](const ExerciseRecord& e) { return std::string_view(e.pk); }, "pk IN ?") &&
        setChanges.read(merged.setRecords, [](const SetRecord& s) { return std::string_view(s.pk); }, "pk IN ?");
    if (!read) return false;
    workoutChanges.eachWritten([&](const WorkoutRecord* stored, const WorkoutRecord& row) {
        if (!stored) workouts.insert(row.timeStamp);
    });
    exerciseChanges.eachWritten([&](const ExerciseRecord* stored, const ExerciseRecord& row) {
        const bool same = stored && stored->exerciseId == row.exerciseId &&
                          stored->workoutTimeStamp == row.workoutTimeStamp && stored->orderIndex == row.orderIndex &&
                          stored->isDeleted == row.isDeleted;
        if (same) return;
        recompute.insert(row.pk);
        workouts.insert(row.workoutTimeStamp);
        if (stored) workouts.insert(stored->workoutTimeStamp);
    });
    setChanges.eachWritten([&](const SetRecord* stored, const SetRecord& row) {
        const bool same = stored && stored->exercisePk == row.exercisePk && stored->weight == row.weight &&
                          stored->reps == row.reps && stored->originWeight == row.originWeight &&
                          stored->isDeleted == row.isDeleted;
        if (same) return;
        recompute.insert(row.exercisePk);
        if (stored) recompute.insert(stored->exercisePk);
    });

    if (!workoutChanges.write() || !exerciseChanges.write()) return false;
    step("records");
    if (!setChanges.write()) return false;
    step("sets");
    // Every record left without totals (new, changed or with changed sets), and the volumes of its workout,
    // of the workouts its records moved from and of those new or without volumes. A record whose totals a
    // write dropped all the same (a column stored empty where the backup has a value) is found by the rebuild.
    if (!VeskDataManager::keepRecordTotalsOfRecords(std::vector<std::string>(recompute.begin(), recompute.end()),
                                                    std::vector<int64_t>(workouts.begin(), workouts.end()))) {
        return false;
    }
    return VeskDataManager::rebuildRecordTotals();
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
        logRestoreFailure("the merged backup is refused", why);
        return false;
    }
    auto storedPlans = [] {
        std::vector<VeskWorkoutModel> plans;
        bool read = db().eachObject<VeskWorkoutModel>(
            {}, {}, {}, [&](VeskWorkoutModel&& plan) { plans.push_back(std::move(plan)); });
        return read ? std::optional(std::move(plans)) : std::nullopt;
    }();
    if (!storedPlans) {
        logRestoreFailure("the stored plans", "cannot be read");
        return false;
    }
    auto photos = getReplacedHeaderPhotos(merged.customExercises);
    if (!photos) {
        logRestoreFailure("the stored custom exercises", "cannot be read");
        return false;
    }
    HealthWeights toHealth;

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

        if (!saveAll(merged.customExercises) || !saveRecords(merged)) return false;
        return saveAll(merged.restTimes) && saveAll(merged.notes) &&
               storeMergedWeights(merged.user->weightInfos, toHealth);
    });
    if (!restored) {
        logRestoreFailure("the merged backup", "could not be written: " + platform::Database::lastError());
        return false;
    }
    auto& config = *WVSyncConfig::config();
    config.setUserLocalAvatarStr(merged.avatar->avatar);
    WVSyncTool::setUpdateTimeWithName(WVSyncTool::kProfileUpdateTimeName, platform::Value(merged.avatar->updateTime));
    config.setUserNickName(merged.nickName->avatar);
    WVSyncTool::setUpdateTimeWithName(WVSyncTool::kProfileUpdateTimeName, platform::Value(merged.nickName->updateTime));
    finishMergedWeightsAndPhotos(toHealth, *photos);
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
        logRestoreFailure("the version's folder", why);
        return std::nullopt;
    }
    if (!platform::writeFileAtomically(archive, data.toString(), &why) ||
        !platform::ZipArchive::unzip(archive, folder, backupArchiveLimits(), &why)) {
        logRestoreFailure("the version of the cloud archive", why);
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
