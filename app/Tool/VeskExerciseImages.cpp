/*
 * Loads an exercise picture by turning its id into a path, unpacking the folder if needed, then
 * reading and decoding the file and building the image.
 */
#include "app/Tool/VeskExerciseImages.h"

#include "app/Tool/VeskProtectedData.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskFileManager.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Format.h"

namespace VeskExerciseImage {

namespace {

std::string inFolder(std::string name) { return VeskFileManager::exerciseImageFolderPath() + "/" + name; }

platform::Image::Ptr pictureAt(const std::string& path) {
    // The test is on the folder alone: a single file absent from an existing folder does not start
    // the unzip and gives null. If the folder is still missing afterwards, the read below fails
    // and the result is null too.
    if (!VeskFileManager::isDirectoryExsitWithPath(VeskFileManager::exerciseImageFolderPath())) {
        VeskDataManager::unzipExerciseImage();
    }
    auto data = getDecodeDataFromPath(path);
    return data ? platform::Image::fromData(*data) : nullptr;
}

}  // namespace

std::string thumbImagePathWithActionId(int64_t actionId) {
    // Id 12 gives "Thumb/12_thumb", without a file extension.
    return inFolder(platform::format("Thumb/%ld_thumb", {actionId}));
}

std::string hdImagePathWithActionId(int64_t actionId) { return inFolder(platform::format("HD/%ld_hd", {actionId})); }

std::optional<platform::Data> getDecodeDataFromPath(const std::string& path) {
    auto data = platform::FileManager::readData(path);
    if (!data) return std::nullopt;
    return VeskProtectedData::decoded(*data);
}

platform::Image::Ptr getExerciseThumbImageWithActionId(int64_t actionId) {
    return pictureAt(thumbImagePathWithActionId(actionId));
}

platform::Image::Ptr getExerciseHDImageWithActionId(int64_t actionId) {
    return pictureAt(hdImagePathWithActionId(actionId));
}

}  // namespace VeskExerciseImage
