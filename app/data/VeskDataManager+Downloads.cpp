// Exercise media from the resource server: large covers, demonstration videos and the exercise index map.
//
// Every download is one plain GET through a new HTTP client, into a working file under Caches named by the
// server's suggested name. The client completes on a serial background queue of its own, where the file work
// runs (decoding, unpacking, writing); each completion and progress report is then handed to the main queue,
// so callers update their views directly. Names from outside (the suggested name, the exercise id and the
// parts of its index-map entry) become paths only as plain tokens, and archives are unpacked with limits fit
// for what they hold.
#include <algorithm>
#include <atomic>
#include <filesystem>

#include "app/Tool/VeskProtectedData.h"
#include "app/data/VeskDataAccess.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskFileManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/ZipArchive.h"
#include "platform/services/HttpClient.h"

namespace {

namespace fs = std::filesystem;
using platform::FileManager;

constexpr const char* kIndexMapPath = "/indexdata/v1/indexmap/com.oskelvane.vesk/veskindex";
constexpr const char* kIndexMapFileName = "indexMap.json";
constexpr const char* kIndexMapTempFolder = "temp";

// A video archive holds the clip and a few small files beside it.
const platform::ZipArchive::Limits kVideoArchiveLimits{uint64_t(200) << 20, uint64_t(300) << 20, 64};
// An index-map archive holds one JSON file (a few hundred kilobytes today).
const platform::ZipArchive::Limits kIndexMapArchiveLimits{uint64_t(8) << 20, uint64_t(16) << 20, 8};

const std::vector<std::string> kNoVideoIds = {"10027", "10133", "10135", "10140", "10319",
                                              "10320", "10354", "10374", "10422", "10492"};
const std::vector<std::string> kNoCoverIds = {"10362", "10498", "10489", "10364", "10474"};

using vesk_data::join;

const platform::DispatchQueue& workQueue() {
    static const std::shared_ptr<platform::DispatchQueue> queue =
        platform::DispatchQueue::create("vesk.media.downloads", platform::DispatchQueue::Kind::Serial);
    return *queue;
}

platform::HttpClient newClient() {
    platform::HttpClient client;
    client.setCompletionQueue(workQueue());
    return client;
}

void answerOnMain(const VeskDataManager::PathCompletion& complete, std::optional<std::string> path) {
    if (!complete) return;
    platform::DispatchQueue::main().async([complete, path = std::move(path)] { complete(path); });
}

// The working file of a download: folder/<the server's name>. The platform's suggested name is always a plain
// name; it is checked again here because it becomes a path.
std::string workingPath(const std::string& folder, const platform::HttpResponse& response) {
    std::string name = response.suggestedFilename();
    if (!FileManager::isSafePathComponent(name)) name = "Unknown";
    return join(folder, name);
}

// Creates the folder when missing.
bool ensureFolder(const std::string& folder) {
    return VeskFileManager::isDirectoryExsitWithPath(folder) || VeskFileManager::createFileDirectoryWithPath(folder);
}

// An empty file at path when none is there, then the bytes written over it atomically.
bool storeFile(const std::string& path, const platform::Data& bytes) {
    if (!ensureFolder(fs::path(path).parent_path().string())) return false;
    if (!VeskFileManager::isFileExsitWithPath(path) && !VeskFileManager::createFileWithPath(path)) return false;
    return FileManager::writeData(path, bytes);
}

bool unzipRefusingHostile(const std::string& archive, const std::string& destination,
                          const platform::ZipArchive::Limits& limits) {
    std::string error;
    if (platform::ZipArchive::unzip(archive, destination, limits, &error)) return true;
    platform::Log::error("VeskDataManager: refused the downloaded archive " + fs::path(archive).filename().string() +
                         ": " + error);
    return false;
}

// The first regular file of folder in name order.
std::optional<std::string> firstFileIn(const std::string& folder) {
    auto names = FileManager::contentsOfDirectory(folder);
    if (!names) return std::nullopt;
    std::sort(names->begin(), names->end());
    for (const auto& name : *names) {
        std::string path = join(folder, name);
        if (FileManager::isFile(path)) return path;
    }
    return std::nullopt;
}

// The image engine's work once the download is in: decoded, stored, the working file removed.
std::optional<std::string> storeImage(const std::string& working, const std::string& storedPath) {
    std::optional<std::string> result;
    if (auto file = FileManager::readData(working)) {
        auto plain = VeskProtectedData::decoded(*file);
        if (plain && storeFile(storedPath, *plain)) result = storedPath;
    }
    VeskFileManager::removeFileWithPath(working);
    return result;
}

// The video's work once the archive is in: unpacked beside the stored clip, its "videos/video" decoded and
// stored, the working folder and the unpacked clip removed whatever the outcome.
std::optional<std::string> storeVideo(const std::string& archive, const std::string& workFolder,
                                      const std::string& actionId, const std::string& storedPath) {
    std::string unpackFolder = join(VeskFileManager::videoRootPath(), actionId);
    std::string unpackedClip = join(join(unpackFolder, "videos"), "video");
    std::optional<std::string> result;
    if (unzipRefusingHostile(archive, unpackFolder, kVideoArchiveLimits)) {
        if (auto file = FileManager::readData(unpackedClip)) {
            auto plain = VeskProtectedData::decoded(*file);
            if (plain && storeFile(storedPath, *plain)) result = storedPath;
        }
    }
    VeskFileManager::removeFileWithPath(workFolder);
    if (FileManager::exists(unpackedClip)) VeskFileManager::removeFileWithPath(unpackedClip);
    return result;
}

// The index map's work once the download is in. The working files stay when the map cannot be stored.
std::optional<std::string> storeIndexMap(const std::string& downloaded) {
    std::string root = VeskFileManager::mapListRootDirPath();
    std::string archive = downloaded + ".zip";
    std::string temp = join(root, kIndexMapTempFolder);
    std::string stored = join(root, kIndexMapFileName);
    auto file = FileManager::readData(downloaded);
    if (!file) return std::nullopt;
    auto plain = VeskProtectedData::decoded(*file);
    if (!plain || !FileManager::writeData(archive, *plain)) return std::nullopt;
    // A folder left by an earlier failed run must not give its first file.
    if (FileManager::exists(temp)) VeskFileManager::removeFileWithPath(temp);
    if (!unzipRefusingHostile(archive, temp, kIndexMapArchiveLimits)) return std::nullopt;
    auto first = firstFileIn(temp);
    if (!first) return std::nullopt;
    auto text = FileManager::readText(*first);
    // The stored map is replaced only by a readable one: a damaged download keeps the map of the last launch.
    if (!text || !platform::Json::arrayFromText(*text)) {
        platform::Log::error("VeskDataManager: the downloaded index map is no JSON array");
        return std::nullopt;
    }
    if (!FileManager::writeText(stored, *text)) return std::nullopt;
    VeskFileManager::removeFileWithPath(downloaded);
    VeskFileManager::removeFileWithPath(archive);
    VeskFileManager::removeFileWithPath(temp);
    return stored;
}

}  // namespace

bool VeskDataManager::containVideos(const std::string& actionId) {
    return std::find(kNoVideoIds.begin(), kNoVideoIds.end(), actionId) == kNoVideoIds.end();
}

bool VeskDataManager::containCovers(const std::string& actionId) {
    return std::find(kNoCoverIds.begin(), kNoCoverIds.end(), actionId) == kNoCoverIds.end();
}

const std::vector<std::string>& VeskDataManager::thumbImageNoneExerciseIds() { return kNoCoverIds; }

void VeskDataManager::downLoadImageWithUrl(const std::string& url, const std::optional<std::string>& actionId,
                                           const std::string& targetPath, PathCompletion complete) {
    // With an id the stored place comes from its index-map entry; without one (or with parts that are no
    // plain names) there is nowhere to put it, and nothing is fetched.
    std::optional<std::string> storedPath;
    if (actionId) {
        storedPath = VeskFileManager::mediaPathWithId(targetPath, *actionId);
        if (!storedPath) {
            answerOnMain(complete, std::nullopt);
            return;
        }
    }
    std::string workFolder = join(VeskFileManager::cachePath(), "ImageTemp");
    if (!ensureFolder(workFolder)) {
        answerOnMain(complete, std::nullopt);
        return;
    }
    auto stored = std::make_shared<std::optional<std::string>>(storedPath);
    newClient().downloadTask(
        platform::HttpRequest(url),
        [workFolder, stored, targetPath](const std::string&, const platform::HttpResponse& response) {
            std::string working = workingPath(workFolder, response);
            if (!*stored) *stored = join(targetPath, fs::path(working).filename().string());
            return working;
        },
        [stored, complete](const platform::HttpDownloadResult& result) {
            if (!result.succeeded() || result.filePath.empty()) {
                answerOnMain(complete, std::nullopt);
                return;
            }
            answerOnMain(complete, storeImage(result.filePath, stored->value_or("")));
        });
}

void VeskDataManager::downLoadHDImageWithUrl(const std::string& url, const std::string& actionId,
                                             PathCompletion complete) {
    downLoadImageWithUrl(url, actionId, VeskFileManager::imageHDRootPath(), std::move(complete));
}

void VeskDataManager::downLoadImageWithUrl(const std::string& url, PathCompletion complete) {
    downLoadImageWithUrl(url, std::nullopt, VeskFileManager::imageRootPath(), std::move(complete));
}

void VeskDataManager::downloadImv(const std::string& actionId, DownloadProgress downloadProgress,
                                  PathCompletion complete) {
    if (!containVideos(actionId) || !containCovers(actionId)) return;
    auto storedPath = VeskFileManager::downLoadVideoPathWithId(actionId);
    auto id = platform::numbers::parseInt64(actionId);
    auto url = id ? VeskFileManager::videoUrlWithId(*id) : std::nullopt;
    if (!storedPath || !url) {
        answerOnMain(complete, std::nullopt);
        return;
    }
    VeskFileManager::removeFileWithPath(*storedPath);
    std::string workFolder = join(join(VeskFileManager::cachePath(), "VideoTemp"), actionId);
    if (FileManager::exists(workFolder)) VeskFileManager::removeFileWithPath(workFolder);
    if (!VeskFileManager::createFileDirectoryWithPath(workFolder)) {
        answerOnMain(complete, std::nullopt);
        return;
    }
    // Reports queued before the end must not reach the caller after its completion.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    auto finish = [finished, complete](std::optional<std::string> path) {
        platform::DispatchQueue::main().async([finished, complete, path = std::move(path)] {
            finished->store(true);
            if (complete) complete(path);
        });
    };
    platform::HttpClient::Progress progress;
    if (downloadProgress) {
        progress = [finished, downloadProgress](const platform::HttpProgress& p) {
            if (!p.isTotalKnown()) return;
            double fraction = p.fractionCompleted();
            platform::DispatchQueue::main().async([finished, downloadProgress, fraction] {
                if (!finished->load()) downloadProgress(fraction);
            });
        };
    }
    newClient().downloadTask(
        platform::HttpRequest(*url),
        [workFolder](const std::string&, const platform::HttpResponse& response) {
            return workingPath(workFolder, response);
        },
        [workFolder, actionId, stored = *storedPath, finish](const platform::HttpDownloadResult& result) {
            // A failed request answers none, once, so the caller can offer the download again.
            if (!result.succeeded() || result.filePath.empty()) {
                VeskFileManager::removeFileWithPath(workFolder);
                finish(std::nullopt);
                return;
            }
            finish(storeVideo(result.filePath, workFolder, actionId, stored));
        },
        std::move(progress));
}

void VeskDataManager::downloadMappingFileComplete(PathCompletion complete) {
    std::string root = VeskFileManager::mapListRootDirPath();
    if (!ensureFolder(root)) return;
    newClient().downloadTask(
        platform::HttpRequest(VeskFileManager::resourceHost() + kIndexMapPath),
        [root](const std::string&, const platform::HttpResponse& response) {
            std::string working = workingPath(root, response);
            // The stored map and the unpacking folder keep their names whatever the server calls its file.
            std::string name = fs::path(working).filename().string();
            if (name == kIndexMapFileName || name == kIndexMapTempFolder) working = join(root, "veskindex");
            return working;
        },
        [complete](const platform::HttpDownloadResult& result) {
            // A failed download keeps the mapping the data manager has; nothing waits for it.
            if (!result.succeeded() || result.filePath.empty()) return;
            answerOnMain(complete, storeIndexMap(result.filePath));
        });
}
