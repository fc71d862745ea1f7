#pragma once
// ImageManager: pictures of the photo library's assets (the platform's PHImageManager).
//
// requestImageForAsset() answers on the main queue, as the platform answers asynchronous requests: with the
// default opportunistic delivery first a degraded picture (an eighth of the size, flagged degraded), then the
// final one; with the high-quality or fast delivery only one. The picture is the asset's image scaled, never
// enlarged, to fit (aspect fit) or fill (aspect fill) the target size in pixels; the exact resize mode also
// crops a filled picture to the target; resize mode none and PHImageManagerMaximumSize give the full picture.
// A synchronous request answers once, on the calling thread, before it returns.
//
// An asset whose picture is in iCloud (PhotoLibrary::setInCloud) answers without a picture and with the
// in-cloud flag unless the network is allowed; then it downloads as scripted, telling the progress handler
// on a background queue, and answers with the picture, or without one and with the script's error. A
// cancelled request answers once more, without a picture and with the cancelled flag, and then no more;
// setting the progress handler's stop flag cancels too. requestImageDataForAsset() answers the same way with
// the file's bytes, its type identifier and its orientation.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"
#include "platform/services/Error.h"
#include "platform/services/PhotoAsset.h"

namespace platform {

// PHImageRequestID; 0 is PHInvalidImageRequestID.
using ImageRequestID = int32_t;
inline constexpr ImageRequestID PHInvalidImageRequestID = 0;
inline constexpr Size PHImageManagerMaximumSize{-1, -1};
inline constexpr const char* PHPhotosErrorDomain = "PHPhotosErrorDomain";
inline constexpr int64_t PHPhotosErrorInvalid = -1;

enum class ImageContentMode : int { AspectFit = 0, AspectFill = 1 };
enum class ImageRequestDeliveryMode : int { Opportunistic = 0, HighQualityFormat = 1, FastFormat = 2 };
enum class ImageRequestResizeMode : int { None = 0, Fast = 1, Exact = 2 };

// The info dictionary of a result: PHImageCancelledKey, PHImageResultIsDegradedKey, PHImageResultIsInCloudKey,
// PHImageErrorKey and PHImageResultRequestIDKey.
struct ImageRequestInfo {
    bool cancelled = false;
    bool degraded = false;
    bool inCloud = false;
    std::optional<Error> error;
    ImageRequestID requestID = PHInvalidImageRequestID;
};

// progress 0 … 1, an error, the stop flag, the info.
using ImageRequestProgressHandler =
    std::function<void(double progress, const std::optional<Error>& error, bool& stop, const ImageRequestInfo& info)>;

// PHImageRequestOptions.
struct ImageRequestOptions {
    ImageRequestDeliveryMode deliveryMode = ImageRequestDeliveryMode::Opportunistic;
    ImageRequestResizeMode resizeMode = ImageRequestResizeMode::Fast;
    bool networkAccessAllowed = false;
    bool synchronous = false;
    ImageRequestProgressHandler progressHandler;
};

class ImageManager {
public:
    using ImageHandler = std::function<void(Image::Ptr image, const ImageRequestInfo& info)>;
    using DataHandler = std::function<void(std::optional<Data> data, const std::string& dataUTI,
                                           ImageOrientation orientation, const ImageRequestInfo& info)>;

    static ImageManager& defaultManager();

    ImageRequestID requestImageForAsset(const PhotoAsset::Ptr& asset, Size targetSize, ImageContentMode contentMode,
                                        const ImageRequestOptions& options, ImageHandler handler);
    ImageRequestID requestImageDataForAsset(const PhotoAsset::Ptr& asset, const ImageRequestOptions& options,
                                            DataHandler handler);
    void cancelImageRequest(ImageRequestID requestID);

    // The picture a request gives for an image (what the manager does with a decoded asset).
    static Image::Ptr resized(const Image::Ptr& image, Size targetSize, ImageContentMode contentMode,
                              ImageRequestResizeMode resizeMode);
    // "public.jpeg", "public.png" … by the file's extension.
    static std::string typeIdentifierForFilename(std::string_view filename);

private:
    ImageManager() = default;
};

}  // namespace platform
