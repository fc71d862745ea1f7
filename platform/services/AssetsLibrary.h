#pragma once
// AssetsLibrary: writing photos and videos to the saved-photos album (the platform's ALAssetsLibrary).
//
// A write adds a file to the photo library's folder ("IMG_0001.JPG", "IMG_0002.MOV" …, numbered on from the highest IMG_ number there),
// tells the library's change observers, and is recorded (writes()). The completion comes on the main queue
// with the asset's URL ("assets-library://asset/asset.JPG?id=<identifier>&ext=JPG"), or with no URL and an
// error: ALAssetsLibraryAccessUserDeniedError (-3311) while the photo permission is denied,
// ALAssetsLibraryAccessGloballyDeniedError (-3312) while it is restricted, ALAssetsLibraryWriteFailedError
// (-3300) when the file cannot be written. A not-yet-decided permission lets the write through, as the
// platform asks and then writes. Videos are taken when their file exists with a movie extension (mov, mp4,
// m4v); writeVideoAtPathToSavedPhotosAlbum() does not check that itself: callers ask
// videoAtPathIsCompatibleWithSavedPhotosAlbum() first.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/Image.h"
#include "platform/services/Error.h"
#include "platform/services/PhotoLibrary.h"

namespace platform {

inline constexpr const char* ALAssetsLibraryErrorDomain = "ALAssetsLibraryErrorDomain";
inline constexpr int64_t ALAssetsLibraryWriteFailedError = -3300;
inline constexpr int64_t ALAssetsLibraryAccessUserDeniedError = -3311;
inline constexpr int64_t ALAssetsLibraryAccessGloballyDeniedError = -3312;

// One write to the album, as recorded.
struct AlbumWrite {
    enum class Kind { Image, Video };
    Kind kind = Kind::Image;
    std::string filename;  // the file in the library's folder; empty when the write failed
    std::string assetURL;
    std::optional<Error> error;
};

class AssetsLibrary {
public:
    using Completion = std::function<void(const std::string& assetURL, const std::optional<Error>& error)>;

    // authorizationStatus (ALAuthorizationStatus numbers as the photo permission's first four).
    static PhotoAuthorizationStatus authorizationStatus() { return PhotoLibrary::authorizationStatus(); }

    // writeImageToSavedPhotosAlbum:orientation:completionBlock: — the picture as shown under `orientation`,
    // written as JPEG.
    void writeImageToSavedPhotosAlbum(const Image::Ptr& image, ImageOrientation orientation, Completion completion);
    bool videoAtPathIsCompatibleWithSavedPhotosAlbum(const std::string& path) const;
    // writeVideoAtPathToSavedPhotosAlbum:completionBlock: — copies the file.
    void writeVideoAtPathToSavedPhotosAlbum(const std::string& path, Completion completion);

    static std::vector<AlbumWrite> writes();
    static void resetForTesting();
};

}  // namespace platform
