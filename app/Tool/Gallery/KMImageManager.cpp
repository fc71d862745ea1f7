/*
 * Turns the photo library's albums and assets into the picker's models and fetches their pictures.
 * One shared manager keeps the screen width, the request scale and the thumbnail size, from which
 * each picture request gets its size. An album is wrapped with its fetch result first, and its
 * photo models are made only on demand. A picture is first asked for without network access; a
 * second request downloads it when it lies only in iCloud and the caller allows it. The thumbnail
 * size starts at zero, so it has to be set before narrow pictures are requested.
 */
#include "app/Tool/Gallery/KMImageManager.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "app/Tool/VeskScreen.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/services/PhotoLibrary.h"

using namespace platform;

namespace {

// Guards the making and dropping of the shared manager, not the manager's own fields.
std::mutex managerMutex;
std::unique_ptr<KMImageManager> shared;

bool endsWith(const std::string& text, const std::string& end) {
    // The length test comes first, because the sizes are unsigned and the subtraction would wrap
    // for a text shorter than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A download's progress handed to the caller on the main queue. The caller sets the stop flag there, after
// the download has moved on, so a stop it asks for is passed to the download at its next report.
ImageRequestProgressHandler onMainQueue(ImageRequestProgressHandler handler) {
    if (!handler) return {};
    // Shared by the download's reports and the main-queue blocks, which may run on different
    // threads, hence atomic and owned jointly.
    auto stopAsked = std::make_shared<std::atomic<bool>>(false);
    return [handler, stopAsked](double progress, const std::optional<Error>& error, bool& stop,
                                const ImageRequestInfo& info) {
        // From here on the handler gets no new reports, though blocks already queued on the main
        // queue still reach it.
        if (stopAsked->load()) {
            stop = true;
            return;
        }
        DispatchQueue::main().async([handler, stopAsked, progress, error, info] {
            // The download's own stop reference belongs to a call that may be over when this block
            // runs, so the answer is collected in a local flag.
            bool asked = false;
            handler(progress, error, asked, info);
            if (asked) stopAsked->store(true);
        });
    };
}

}  // namespace

// The models can be captured by reference because the manager calls the block before it returns.
// Without needFetchAssets the models held so far stay as they are.
void KMAlbumModel::setResult(FetchResult<PhotoAsset> fetched, bool needFetchAssets) {
    result = std::move(fetched);
    if (needFetchAssets)
        KMImageManager::manager().getAssetsFromFetchResult(result, [&](std::vector<KMAssetModel::Ptr> made) {
            models = std::move(made);
        });
}

// Renews the result and the count only; the models are rebuilt by setResult. An album without a
// collection is left unchanged.
void KMAlbumModel::refreshFetchResult() {
    if (!collection) return;
    result = PhotoAsset::fetchAssetsInAssetCollection(*collection, options);
    count = static_cast<int64_t>(result.count());
}

KMImageManager& KMImageManager::manager() {
    std::lock_guard lock(managerMutex);
    if (!shared) shared.reset(new KMImageManager());
    return *shared;
}

// References got from manager() are invalid after this. The next call to manager() makes a new
// one, with the thumbnail size back at zero.
void KMImageManager::deallocManager() {
    std::lock_guard lock(managerMutex);
    shared.reset();
}

KMImageManager::KMImageManager() { configKMScreenWidth(); }

void KMImageManager::configKMScreenWidth() {
    screenWidth_ = VeskScreen::width();
    scale_ = screenWidth_ > 700 ? 1.5 : 2;
}

bool KMImageManager::isCameraRollAlbum(const AssetCollection& collection) {
    return collection.assetCollectionSubtype() == AssetCollectionSubtype::SmartAlbumUserLibrary;
}

void KMImageManager::getCameraRollAlbumCompletion(const std::function<void(KMAlbumModel::Ptr)>& completion) const {
    FetchOptions options;
    options.mediaType = AssetMediaType::Image;
    options.sortDescriptors = {{"creationDate", false}};
    const auto albums =
        AssetCollection::fetchAssetCollectionsWithType(AssetCollectionType::SmartAlbum, AssetCollectionSubtype::AlbumRegular);
    for (const auto& collection : albums) {
        if (!collection || collection->estimatedAssetCount() == 0 || !isCameraRollAlbum(*collection)) continue;
        auto fetched = PhotoAsset::fetchAssetsInAssetCollection(*collection, options);
        // The block runs before this method returns. The album arrives with its count and result
        // but without models, which spares making one for each photo of a large library.
        if (completion) completion(modelWithResult(std::move(fetched), collection, true, false, options));
        return;
    }
}

void KMImageManager::getAssetsFromFetchResult(const FetchResult<PhotoAsset>& result,
                                              const std::function<void(std::vector<KMAssetModel::Ptr>)>& completion) const {
    std::vector<KMAssetModel::Ptr> models;
    for (const auto& asset : result)
        if (auto model = assetModelWithAsset(asset)) models.push_back(std::move(model));
    if (completion) completion(std::move(models));
}

KMAssetModel::Ptr KMImageManager::assetModelWithAsset(const PhotoAsset::Ptr& asset) {
    if (!asset) return nullptr;
    if (asset->mediaType() == AssetMediaType::Video || asset->mediaType() == AssetMediaType::Audio) return nullptr;
    if (endsWith(asset->valueForKey("filename").stringValue(), "GIF")) return nullptr;
    auto model = std::make_shared<KMAssetModel>();
    model->asset = asset;
    return model;
}

KMAlbumModel::Ptr KMImageManager::modelWithResult(FetchResult<PhotoAsset> result, const AssetCollection::Ptr& collection,
                                                  bool isCameraRoll, bool needFetchAssets, const FetchOptions& options) {
    auto model = std::make_shared<KMAlbumModel>();
    model->collection = collection;
    model->options = options;
    model->isCameraRoll = isCameraRoll;
    // Taken before the result is moved into the model below.
    model->count = static_cast<int64_t>(result.count());
    if (collection) model->setName(collection->localizedTitle());
    model->setResult(std::move(result), needFetchAssets);
    return model;
}

// A picture narrower than both the screen and photoPreviewMaxWidth gets the thumbnail size.
// Otherwise, on a 375 point screen with scale 2, a 3000 x 4000 photo shown 375 wide is asked for
// at 750 x 1000. Panoramas are widened so that their height stays usable: 4000 x 1000 gives 3000 x
// 750. Very tall pictures are halved: 100 x 1000 gives 375 x 3750. A pixel height of 0 counts as
// square.
Size KMImageManager::requestSize(int64_t pixelWidth, int64_t pixelHeight, double photoWidth) const {
    if (photoWidth < screenWidth_ && photoWidth < photoPreviewMaxWidth) return gridThumbnailSize_;
    const double aspect = pixelHeight > 0 ? static_cast<double>(pixelWidth) / static_cast<double>(pixelHeight) : 1;
    double width = scale_ * photoWidth;
    if (aspect > 1.8) width *= aspect;
    if (aspect < 0.2) width *= 0.5;
    return {width, aspect > 0 ? width / aspect : width};
}

// The completion can run more than once, its last argument telling a degraded picture from a final
// one. The id returned is that of the first request; the download started later has its own.
ImageRequestID KMImageManager::getPhotoWithAsset(const PhotoAsset::Ptr& asset, double photoWidth,
                                                 PhotoCompletion completion, ImageRequestProgressHandler progressHandler,
                                                 bool networkAccessAllowed) {
    if (!asset) return PHInvalidImageRequestID;
    const Size size = requestSize(asset->pixelWidth(), asset->pixelHeight(), photoWidth);
    ImageRequestOptions options;
    options.resizeMode = ImageRequestResizeMode::Fast;
    return ImageManager::defaultManager().requestImageForAsset(
        asset, size, ImageContentMode::AspectFill, options,
        [asset, size, completion, progressHandler, networkAccessAllowed](Image::Ptr image, const ImageRequestInfo& info) {
            if (image && !info.cancelled) {
                if (completion) completion(fixOrientation(image), info, info.degraded);
                return;
            }
            // Without a picture the completion is called only by way of the download, so a
            // cancelled request that brought none and is not in iCloud ends silently.
            if (image || !info.inCloud || !networkAccessAllowed) return;
            ImageRequestOptions full;
            full.networkAccessAllowed = true;
            full.resizeMode = ImageRequestResizeMode::Fast;
            full.progressHandler = onMainQueue(progressHandler);
            ImageManager::defaultManager().requestImageDataForAsset(
                asset, full,
                [size, completion](std::optional<Data> data, const std::string&, ImageOrientation, const ImageRequestInfo& got) {
                    Image::Ptr picture = data ? Image::fromData(*data) : nullptr;
                    // The download is not bound to the request size, so it is scaled here, and
                    // before the upright redraw, which then has fewer pixels to draw. Data that
                    // cannot be read as a picture is reported as a null image.
                    if (picture) picture = fixOrientation(scaleImage(picture, size));
                    if (completion) completion(picture, got, false);
                });
        });
}

ImageRequestID KMImageManager::requestImageDataForAsset(const PhotoAsset::Ptr& asset, ImageManager::DataHandler completion,
                                                        ImageRequestProgressHandler progressHandler) {
    ImageRequestOptions options;
    options.networkAccessAllowed = true;
    options.progressHandler = onMainQueue(std::move(progressHandler));
    return ImageManager::defaultManager().requestImageDataForAsset(asset, options, std::move(completion));
}

Image::Ptr KMImageManager::scaleImage(const Image::Ptr& image, Size size) {
    // Only the widths are compared, so a picture is never enlarged in width.
    if (!image || size.width >= image->size().width) return image;
    return image->scaledToSize(size, 1);
}

Image::Ptr KMImageManager::fixOrientation(const Image::Ptr& image) {
    if (!image || image->orientation() == ImageOrientation::Up) return image;
    // Read before the redraw, so the upright copy is brought to the size at which the original was
    // shown.
    const Size shown = image->size();
    return image->upright()->scaledToSize(shown, 1);
}

void KMImageManager::isCanVisitPhotoLibrary(const std::function<void(bool)>& block) {
    switch (PhotoLibrary::authorizationStatus()) {
        case PhotoAuthorizationStatus::Authorized:
            if (block) block(true);
            return;
        case PhotoAuthorizationStatus::Restricted:
        case PhotoAuthorizationStatus::Denied:
            if (block) block(false);
            return;
        case PhotoAuthorizationStatus::NotDetermined:
            // The block is captured by copy, since the caller's reference may be gone when the
            // user answers. In the decided cases above it runs at once, on the calling thread.
            PhotoLibrary::requestAuthorization([block](PhotoAuthorizationStatus status) {
                DispatchQueue::main().async([block, status] {
                    if (block) block(status == PhotoAuthorizationStatus::Authorized);
                });
            });
            return;
        default:
            return;
    }
}
