#include "app/data/VeskFileManager.h"

#include <filesystem>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"

namespace {

std::string join(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / name).string();
}

}  // namespace

std::string VeskFileManager::documentPath() { return platform::Sandbox::current()->documentsPath(); }

std::string VeskFileManager::cachePath() { return platform::Sandbox::current()->cachesPath(); }

std::string VeskFileManager::exerciseDataFileFolderPath() { return join(cachePath(), "ios vesk_v1.4.9"); }

std::string VeskFileManager::recipeDataFolderPath() { return join(cachePath(), "RecipeData_2023.11.1"); }

std::string VeskFileManager::exerciseImageFolderPath() { return join(cachePath(), "ExerciseImage"); }

std::string VeskFileManager::mapListRootDirPath() { return join(cachePath(), "IndexMap"); }

std::string VeskFileManager::customExerciseHeaderImagesPath() {
    return join(documentPath(), "customExerciseHeaderImages");
}

bool VeskFileManager::isFileExsitWithPath(const std::string& path) { return platform::FileManager::isFile(path); }

bool VeskFileManager::isDirectoryExsitWithPath(const std::string& path) {
    return platform::FileManager::isDirectory(path);
}

bool VeskFileManager::createFileDirectoryWithPath(const std::string& path) {
    return platform::FileManager::createDirectory(path);
}

bool VeskFileManager::removeFileWithPath(const std::string& path) { return platform::FileManager::removeItem(path); }

bool VeskFileManager::removeFileAt(const std::string& folder, const std::string& text) {
    auto names = platform::FileManager::contentsOfDirectory(folder);
    if (!names) return false;
    bool outcome = false;
    for (const auto& name : *names) {
        if (name.find(text) != std::string::npos) outcome = removeFileWithPath(join(folder, name));
    }
    return outcome;
}
