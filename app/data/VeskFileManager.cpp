#include "app/data/VeskFileManager.h"

#include <filesystem>
#include <mutex>

#include "app/data/VeskDataAccess.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/TextSearch.h"

namespace {

using vesk_data::join;

// The id, version and variant of an exercise's media, each checked as a path token; none (logged) when the
// index map lacks the id or a part is no plain token.
struct MediaParts {
    std::string id;
    std::string actionId;
    std::string version;
    std::string variant;
};

std::optional<std::string> token(const std::string& what, const std::string& id, const std::string& text) {
    if (platform::FileManager::isSafePathComponent(text)) return text;
    platform::Log::error("VeskFileManager: the " + what + " of exercise " + id + " in the index map is no plain name");
    return std::nullopt;
}

std::optional<MediaParts> mediaParts(const std::string& id) {
    if (!platform::FileManager::isSafePathComponent(id)) {
        platform::Log::error("VeskFileManager: refused the exercise id \"" + id + "\" as a path part");
        return std::nullopt;
    }
    auto entry = VeskDataManager::sharedInstance().getActionMappingModelWithId(id);
    if (!entry) {
        platform::Log::error("VeskFileManager: exercise " + id + " is not in the index map");
        return std::nullopt;
    }
    const platform::Value& men = entry->vesk.get("men_white");
    auto version = token("version", id, entry->version.value_or(""));
    auto variant = token("men_white text", id, men.isString() || men.isNumber() ? men.stringValue() : "");
    if (!version || !variant) return std::nullopt;
    return MediaParts{id, entry->action_id.value_or(id), *version, *variant};
}

std::mutex gHostMutex;
std::string gHost;  // set by the program or a test; else the deployment's

}  // namespace

std::string VeskFileManager::documentPath() { return platform::Sandbox::current()->documentsPath(); }
std::string VeskFileManager::libraryPath() { return platform::Sandbox::current()->libraryPath(); }
std::string VeskFileManager::cachePath() { return platform::Sandbox::current()->cachesPath(); }
std::string VeskFileManager::tmpPath() { return platform::Sandbox::current()->tmpPath(); }

std::string VeskFileManager::customExerciseHeaderImagesPath() {
    return join(documentPath(), "customExerciseHeaderImages");
}
std::string VeskFileManager::imageRootPath() { return join(cachePath(), "Images"); }
std::string VeskFileManager::imageHDRootPath() { return join(imageRootPath(), "hd"); }
std::string VeskFileManager::videoRootPath() { return join(cachePath(), "Videos"); }
std::string VeskFileManager::fileRootPath() { return join(cachePath(), "Files"); }
std::string VeskFileManager::syncRootPath() { return join(fileRootPath(), "Sync"); }
std::string VeskFileManager::localUserDataPath() { return join(syncRootPath(), "LocalUserData"); }
std::string VeskFileManager::localZipPath() { return join(syncRootPath(), "localUserData.zip"); }
std::string VeskFileManager::cloudUserDataPath() { return join(syncRootPath(), "CloudUserData"); }
std::string VeskFileManager::cloudZipPath() { return join(syncRootPath(), "cloudUserData.zip"); }
std::string VeskFileManager::mergedUserDataPath() { return join(syncRootPath(), "mergedUserData"); }
std::string VeskFileManager::mergedZipPath() { return join(syncRootPath(), "mergedUserData.zip"); }
std::string VeskFileManager::exerciseImageFolderPath() { return join(cachePath(), "ExerciseImage"); }
std::string VeskFileManager::exerciseDataFileFolderPath() { return join(cachePath(), "ios vesk_v1.4.9"); }
std::string VeskFileManager::recipeDataFolderPath() { return join(cachePath(), "RecipeData_2023.11.1"); }
std::string VeskFileManager::mapListRootDirPath() { return join(cachePath(), "IndexMap"); }

std::string VeskFileManager::thumbImageLocalPathWithActionId(int64_t actionId) {
    return join(imageRootPath(), std::to_string(actionId));
}

std::optional<std::string> VeskFileManager::mediaPathWithId(const std::string& root, const std::string& actionId,
                                                         const std::string& extension) {
    auto parts = mediaParts(actionId);
    if (!parts) return std::nullopt;
    return join(join(join(root, parts->id), parts->version), parts->variant + extension);
}

std::optional<std::string> VeskFileManager::downLoadHDImagePathWithId(const std::string& actionId) {
    return mediaPathWithId(imageHDRootPath(), actionId);
}

std::optional<std::string> VeskFileManager::downLoadVideoPathWithId(const std::string& actionId) {
    return mediaPathWithId(videoRootPath(), actionId, ".mp4");
}

std::string VeskFileManager::resourceHost() {
    {
        std::lock_guard lock(gHostMutex);
        if (!gHost.empty()) return gHost;
    }
    std::string deployed = platform::Bundle::main()->infoValue(kResourceServerKey).stringValue();
    while (!deployed.empty() && deployed.back() == '/') deployed.pop_back();
    return deployed.empty() ? kDefaultResourceHost : deployed;
}

void VeskFileManager::setResourceHost(std::string host) {
    std::lock_guard lock(gHostMutex);
    gHost = std::move(host);
}

std::string VeskFileManager::thumbImageUrlWithId(int64_t actionId) {
    return resourceHost() + "/kvsaction/thumb/" + std::to_string(actionId);
}

std::optional<std::string> VeskFileManager::hdImageUrlWithId(int64_t actionId) {
    auto parts = mediaParts(std::to_string(actionId));
    if (!parts) return std::nullopt;
    return resourceHost() + "/indexdata/v1/action/" + parts->id + "/vesk/men_white/" + parts->variant +
           "/images/cover";
}

std::optional<std::string> VeskFileManager::videoUrlWithId(int64_t actionId) {
    auto parts = mediaParts(std::to_string(actionId));
    if (!parts || !token("action_id", parts->id, parts->actionId)) return std::nullopt;
    return resourceHost() + "/indexdata/v1/action/" + parts->actionId + "/vesk/men_white/" + parts->variant +
           "/data.zip";
}

bool VeskFileManager::isFileExsitWithPath(const std::string& path) { return platform::FileManager::isFile(path); }

bool VeskFileManager::isDirectoryExsitWithPath(const std::string& path) {
    return platform::FileManager::isDirectory(path);
}

bool VeskFileManager::createFileDirectoryWithPath(const std::string& path) {
    return platform::FileManager::createDirectory(path);
}

bool VeskFileManager::createFileWithPath(const std::string& path) { return platform::FileManager::createFile(path); }

bool VeskFileManager::removeFileWithPath(const std::string& path) { return platform::FileManager::removeItem(path); }

bool VeskFileManager::removeFileAtURL(const std::string& url) {
    constexpr std::string_view kScheme = "file://";
    return removeFileWithPath(platform::text::hasPrefix(url, kScheme) ? url.substr(kScheme.size()) : url);
}

bool VeskFileManager::removeFileAt(const std::string& folder, const std::string& text) {
    auto names = platform::FileManager::contentsOfDirectory(folder);
    if (!names) return false;
    bool outcome = false;
    for (const auto& name : *names) {
        if (name.find(text) != std::string::npos) outcome = removeFileWithPath(join(folder, name));
    }
    return outcome;
}
