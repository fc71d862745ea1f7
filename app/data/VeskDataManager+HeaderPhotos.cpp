// The header photos of custom exercises, one JPEG file per exercise id. The file name comes from the integer
// id alone, so no outside text ever becomes part of the path.
#include <filesystem>

#include "app/data/VeskDataManager.h"
#include "app/data/VeskFileManager.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/graphics/ImageCodec.h"

std::string VeskDataManager::getCustomExerciseHeaderImageFilePathWithActionID(int64_t actionID) {
    std::string folder = VeskFileManager::customExerciseHeaderImagesPath();
    if (!VeskFileManager::isDirectoryExsitWithPath(folder)) VeskFileManager::createFileDirectoryWithPath(folder);
    return (std::filesystem::path(folder) / (std::to_string(actionID) + ".jpg")).string();
}

bool VeskDataManager::saveToLocalFileWithCustomExerciseHeaderImage(const platform::Image& image, int64_t actionID,
                                                                   bool isCompression) {
    auto jpeg = platform::ImageCodec::encodeJPEG(image, isCompression ? 0.5 : 1.0);
    if (!jpeg) {
        platform::Log::error("VeskDataManager: the header photo of exercise " + std::to_string(actionID) +
                             " cannot be encoded");
        return false;
    }
    std::string error;
    if (!platform::FileManager::writeData(getCustomExerciseHeaderImageFilePathWithActionID(actionID), *jpeg, &error)) {
        platform::Log::error("VeskDataManager: cannot write the header photo of exercise " + std::to_string(actionID) +
                             ": " + error);
        return false;
    }
    return true;
}

platform::Image::Ptr VeskDataManager::getCustomExerciseHeaderImageWithActionID(int64_t actionID) {
    std::string path = getCustomExerciseHeaderImageFilePathWithActionID(actionID);
    if (!VeskFileManager::isFileExsitWithPath(path)) return nullptr;
    return platform::Image::fromFile(path);
}
