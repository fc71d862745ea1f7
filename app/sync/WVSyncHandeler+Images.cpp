// The custom-exercise photos beside the backup: one cloud object per photo file, with the local file's
// creation time as its "file_create_time"; the newer side wins. Each phase hands its requests out from a
// global-queue thread and keeps at most four in flight; the cloud's answers arrive on the main queue.
#include <algorithm>
#include <cmath>
#include <mutex>

#include "app/Tool/VeskImageHelpers.h"
#include "app/data/VeskCustomExerciseModel.h"
#include "app/data/VeskDataManager.h"
#include "app/sync/WVSyncConfig.h"
#include "app/sync/WVSyncHandeler.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Group.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/Semaphore.h"
#include "platform/graphics/Image.h"
#include "platform/services/CloudAuth.h"

namespace {

// Written by the upload and read by the merge. Under another name the time of objects already
// stored would read as 0, and every photo present locally would be uploaded again.
constexpr const char* kCreateTimeKey = "file_create_time";
constexpr size_t kMaxInFlight = 4;

std::string fileNameOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The exercise id a photo file is named by: the name before its first ".".
std::optional<int64_t> exerciseIdOf(const std::string& path) {
    const std::string name = fileNameOf(path);
    const std::string id = name.substr(0, name.find('.'));
    if (id.empty() || !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return platform::numbers::parseInt64(id);
}

// A limit of n requests at once over one phase: n = the list's length, at most four.
struct Phase {
    // Two photos get 2 slots, ten get 4. A count of 0 would make a semaphore on which the first
    // wait never returns, so the phases leave early on an empty list. Phase is copied into the
    // blocks, which relies on the copies sharing one group and one semaphore.
    explicit Phase(size_t count) : slots(static_cast<long>(std::min(count, kMaxInFlight))) {}
    platform::Group group;
    platform::Semaphore slots;
};

// Copies a downloaded file into its exercise's row as base64 text. A file name without an id, or
// an id without a row, is passed over silently; a file that is no picture is logged and the row
// keeps what it had.
void storeDownloadedPhoto(const std::string& path) {
    auto id = exerciseIdOf(path);
    if (!id) return;
    auto& db = VeskDataManager::sharedInstance().globalHelper();
    auto row = db.searchSingle<VeskCustomExerciseModel>(platform::Dict{{"ID", *id}});
    if (!row) return;
    auto image = platform::Image::fromFile(path);
    if (!image) {
        platform::Log::error("sync: the downloaded photo of custom exercise " + std::to_string(*id) + " is no picture");
        return;
    }
    row->headerImageBase64Str = VeskImage::getBase64Str(image);
    if (!db.save(*row)) platform::Log::error("sync: the photo of custom exercise " + std::to_string(*id) + " was not saved");
}

}  // namespace

int64_t WVSyncHandeler::getCustomExerciseHeaderImageTimestamp(const std::string& path) {
    if (!platform::FileManager::isFile(path)) return 0;
    auto created = platform::FileManager::creationDate(path);
    if (!created) return 0;
    // Rounded to whole seconds first and then given in milliseconds, so 12.6 s becomes 13000. The
    // result 0 stands for no usable local file, which the merge relies on.
    return static_cast<int64_t>(std::round(created->secondsSince1970)) * 1000;
}

// The object sits under the storage path, then the user's id, then the photo folder. It bears the
// local file's own name, which is how the two sides are matched, and the id keeps the photos of
// different accounts apart.
platform::CloudStorageReference WVSyncHandeler::customExerciseHeaderImagesFirebaseStorageReferenceWithImageName(
    const std::string& imageName) const {
    const auto& names = *WVSyncConfig::config();
    auto user = platform::CloudAuth::auth().currentUser();
    return platform::CloudStorage::storage()
        .reference()
        .child(names.storagePath)
        .child(user ? user->uid : std::string())
        .child(names.customExerciseHeaderImagesStoragePath + "/" + imageName);
}

// Sorts the photos of the exercises not deleted into uploads and downloads by comparing times,
// then starts both phases. It must not run on the main queue: slots.wait blocks from the fifth
// photo on until an answer frees a slot, and the answers arrive on that very queue.
void WVSyncHandeler::mergedCutomeExerciseHeaderImage() {
    auto rows = VeskDataManager::sharedInstance().globalHelper().search<VeskCustomExerciseModel>("isDeleted = 0",
                                                                                                "ID ASC");
    if (rows.empty()) return;
    std::vector<std::string> paths;
    paths.reserve(rows.size());
    for (const auto& row : rows) paths.push_back(VeskDataManager::getCustomExerciseHeaderImageFilePathWithActionID(row.ID));

    struct Lists {
        std::mutex mutex;
        std::vector<std::string> uploads;
        std::vector<std::string> downloads;
    };
    // Shared ownership, because this method can return while answers are still to come; the
    // callbacks and the notify block keep the lists alive.
    auto lists = std::make_shared<Lists>();
    Phase phase(paths.size());
    for (const auto& path : paths) {
        auto ref = customExerciseHeaderImagesFirebaseStorageReferenceWithImageName(fileNameOf(path));
        phase.slots.wait();
        phase.group.enter();
        platform::DispatchQueue::global().async([ref, path, lists, phase = phase] {
            ref.metadata([path, lists, phase](const std::optional<platform::CloudStorageMetadata>& metadata,
                                              const std::optional<platform::Error>&) {
                const int64_t local = getCustomExerciseHeaderImageTimestamp(path);
                {
                    std::lock_guard lock(lists->mutex);
                    if (metadata) {
                        int64_t cloud = 0;
                        auto found = metadata->customMetadata.find(kCreateTimeKey);
                        if (found != metadata->customMetadata.end()) cloud = platform::numbers::integerValue(found->second);
                        // Local 0 and cloud 5000 means download, local 9000 and cloud 5000 means
                        // upload, and equal times need neither. An object without the time entry
                        // counts as 0, so an existing local file goes up.
                        if (local < cloud) lists->downloads.push_back(path);
                        else if (cloud < local) lists->uploads.push_back(path);
                    } else if (local > 0) {
                        lists->uploads.push_back(path);
                    }
                }
                phase.slots.signal();
                // Leaving comes after the lists were filled. The notify block runs once every
                // photo has left, so it can read the lists without the mutex.
                phase.group.leave();
            });
        });
    }
    // Runs on a global queue because the two phases block on their slots as well. The upload call
    // returns once its last request is handed out, so downloads may begin while uploads are still
    // in flight; a path is put in only one of the lists.
    phase.group.notify(platform::DispatchQueue::global(), [self = sharePointer(), lists] {
        self->startUploadCustomExerciseHeaderImages(lists->uploads);
        self->startDownloadCustomExerciseHeaderImages(lists->downloads);
    });
}

void WVSyncHandeler::startUploadCustomExerciseHeaderImages(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    Phase phase(paths.size());
    for (const auto& path : paths) {
        auto ref = customExerciseHeaderImagesFirebaseStorageReferenceWithImageName(fileNameOf(path));
        platform::CloudStorageMetadata metadata;
        // The object carries the local file's time, so after a successful upload the next merge
        // finds both sides equal and leaves the photo alone.
        metadata.customMetadata[kCreateTimeKey] = std::to_string(getCustomExerciseHeaderImageTimestamp(path));
        phase.slots.wait();
        phase.group.enter();
        platform::DispatchQueue::global().async([ref, path, metadata, phase = phase] {
            ref.putFile(path, metadata, [phase](const auto&, const auto&) {
                // The slot is given back whether or not the upload succeeded; otherwise four
                // failures would leave the loop waiting forever.
                phase.slots.signal();
                phase.group.leave();
            });
        });
    }
}

void WVSyncHandeler::startDownloadCustomExerciseHeaderImages(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    Phase phase(paths.size());
    for (const auto& path : paths) {
        auto ref = customExerciseHeaderImagesFirebaseStorageReferenceWithImageName(fileNameOf(path));
        phase.slots.wait();
        phase.group.enter();
        platform::DispatchQueue::global().async([ref, path, phase = phase] {
            ref.writeToFile(path, [path, phase](const std::optional<std::string>&,
                                                const std::optional<platform::Error>& error) {
                // The slot is freed before the photo is decoded and stored, so work on the
                // database does not hold back the next download. After an error the row stays
                // untouched.
                phase.slots.signal();
                phase.group.leave();
                if (error) return;
                // The row is read and written off the main thread, as the rest of the photo sync.
                platform::DispatchQueue::global().async([path] { storeDownloadedPhoto(path); });
            });
        });
    }
}
