#include "platform/services/AssetsLibrary.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/TextCase.h"
#include "platform/graphics/ImageCodec.h"

namespace platform {

namespace {

constexpr double kJpegQuality = 0.92;

struct WriteLog {
    std::mutex mutex;  // also keeps two writes from taking one file name
    std::vector<AlbumWrite> writes;
};

WriteLog& log() {
    static auto* l = new WriteLog;
    return *l;
}

std::string extensionOf(const std::string& path) {
    auto slash = path.rfind('/');
    auto dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return text::lowercase(path.substr(dot + 1));
}

std::optional<Error> accessError() {
    switch (PhotoLibrary::authorizationStatus()) {
        case PhotoAuthorizationStatus::Denied:
            return Error(ALAssetsLibraryErrorDomain, ALAssetsLibraryAccessUserDeniedError, "User denied access");
        case PhotoAuthorizationStatus::Restricted:
            return Error(ALAssetsLibraryErrorDomain, ALAssetsLibraryAccessGloballyDeniedError, "Global denied access");
        default:
            return std::nullopt;
    }
}

// "IMG_<n>.<EXT>" with n one above every number the folder's IMG_ files carry, whatever their kind.
std::string nextName(const std::string& folder, const std::string& ext) {
    long highest = 0;
    for (auto& name : FileManager::contentsOfDirectory(folder).value_or(std::vector<std::string>{})) {
        if (name.rfind("IMG_", 0) != 0) continue;
        long n = std::strtol(name.c_str() + 4, nullptr, 10);
        highest = std::max(highest, n);
    }
    char name[48];
    std::snprintf(name, sizeof name, "IMG_%04ld.%s", highest + 1, ext.c_str());
    return name;
}

// Writes the file under the next "IMG_nnnn.<EXT>" name with `write(path)`, records the write and answers
// on the main queue.
void store(AlbumWrite::Kind kind, const std::string& ext, const std::function<bool(const std::string&, std::string*)>& write,
           const AssetsLibrary::Completion& completion) {
    AlbumWrite record;
    record.kind = kind;
    record.error = accessError();
    std::string upper = text::uppercase(ext);
    {
        std::lock_guard lock(log().mutex);
        std::string folder = PhotoLibrary::folder();
        std::string failure;
        if (record.error) {
            // refused: nothing is written
        } else if (!FileManager::createDirectory(folder, &failure)) {
            record.error = Error(ALAssetsLibraryErrorDomain, ALAssetsLibraryWriteFailedError, "Write failed: " + failure);
        } else {
            record.filename = nextName(folder, upper);
            if (record.filename.empty() || !write(folder + "/" + record.filename, &failure)) {
                record.filename.clear();
                record.error =
                    Error(ALAssetsLibraryErrorDomain, ALAssetsLibraryWriteFailedError, "Write failed: " + failure);
            } else {
                record.assetURL = "assets-library://asset/asset." + upper + "?id=" + record.filename +
                                  "/L0/001&ext=" + upper;
            }
        }
        log().writes.push_back(record);
    }
    if (!record.filename.empty()) PhotoLibrary::sharedPhotoLibrary().notifyChanged({{record.filename}});
    DispatchQueue::main().async([completion, record] {
        if (completion) completion(record.assetURL, record.error);
    });
}

}  // namespace

void AssetsLibrary::writeImageToSavedPhotosAlbum(const Image::Ptr& image, ImageOrientation orientation,
                                                 Completion completion) {
    Image::Ptr shown = image ? image->withOrientation(orientation, image->scale()) : nullptr;
    DispatchQueue::global().async([shown, completion] {
        store(
            AlbumWrite::Kind::Image, "jpg",
            [&](const std::string& path, std::string* error) {
                auto jpeg = shown ? ImageCodec::encodeJPEG(*shown, kJpegQuality) : std::nullopt;
                if (!jpeg) {
                    *error = "no picture";
                    return false;
                }
                return FileManager::writeData(path, *jpeg, error);
            },
            completion);
    });
}

bool AssetsLibrary::videoAtPathIsCompatibleWithSavedPhotosAlbum(const std::string& path) const {
    std::string ext = extensionOf(path);
    return (ext == "mov" || ext == "mp4" || ext == "m4v") && FileManager::isFile(path);
}

void AssetsLibrary::writeVideoAtPathToSavedPhotosAlbum(const std::string& path, Completion completion) {
    std::string ext = extensionOf(path);
    DispatchQueue::global().async([path, ext, completion] {
        store(
            AlbumWrite::Kind::Video, ext.empty() ? "mov" : ext,
            [&](const std::string& to, std::string* error) { return FileManager::copyItem(path, to, error); },
            completion);
    });
}

std::vector<AlbumWrite> AssetsLibrary::writes() {
    std::lock_guard lock(log().mutex);
    return log().writes;
}

void AssetsLibrary::resetForTesting() {
    std::lock_guard lock(log().mutex);
    log().writes.clear();
}

}  // namespace platform
