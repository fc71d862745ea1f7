#pragma once
// The photo library under the album picker: the camera-roll album, its photos as models, pictures sized for
// where they are shown (fetched from iCloud when the caller allows), pictures redrawn upright, and whether
// the library may be read.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"
#include "platform/services/ImageManager.h"
#include "platform/services/PhotoAsset.h"

// One photo of an album.
struct KMAssetModel {
    using Ptr = std::shared_ptr<KMAssetModel>;
    platform::PhotoAsset::Ptr asset;
    bool isSelect = false;
    bool iCloudFailed = false;
};

// One album.
class KMAlbumModel {
public:
    using Ptr = std::shared_ptr<KMAlbumModel>;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int64_t count = 0;
    platform::FetchResult<platform::PhotoAsset> result;
    platform::AssetCollection::Ptr collection;
    platform::FetchOptions options;
    std::vector<KMAssetModel::Ptr> models;
    std::vector<KMAssetModel::Ptr> selectedModels;
    uint64_t selectedCount = 0;
    bool isCameraRoll = false;

    // Stores the result; with needFetchAssets also its models.
    void setResult(platform::FetchResult<platform::PhotoAsset> fetched, bool needFetchAssets);
    // Fetches the collection's assets again with the options.
    void refreshFetchResult();

private:
    std::string name_;
};

class KMImageManager {
public:
    // (image, info, degraded)
    using PhotoCompletion = std::function<void(platform::Image::Ptr, const platform::ImageRequestInfo&, bool)>;

    static KMImageManager& manager();
    static void deallocManager();

    double photoPreviewMaxWidth = 600;

    // Reads the screen's width and sets the request scale (2; 1.5 on screens wider than 700 points).
    void configKMScreenWidth();
    void assetGridThumbnailSizeValue(platform::Size size) { gridThumbnailSize_ = size; }
    double screenWidth() const { return screenWidth_; }
    double requestScale() const { return scale_; }

    // The user library among the smart albums, newest photo first, photos only; the block is not called when
    // there is none or it is empty.
    void getCameraRollAlbumCompletion(const std::function<void(KMAlbumModel::Ptr)>& completion) const;
    void getAssetsFromFetchResult(const platform::FetchResult<platform::PhotoAsset>& result,
                                  const std::function<void(std::vector<KMAssetModel::Ptr>)>& completion) const;
    // Null for videos, audio and file names ending in "GIF".
    static KMAssetModel::Ptr assetModelWithAsset(const platform::PhotoAsset::Ptr& asset);
    static KMAlbumModel::Ptr modelWithResult(platform::FetchResult<platform::PhotoAsset> result,
                                             const platform::AssetCollection::Ptr& collection, bool isCameraRoll,
                                             bool needFetchAssets, const platform::FetchOptions& options);
    static bool isCameraRollAlbum(const platform::AssetCollection& collection);

    // The pixel size asked for a picture shown photoWidth points wide.
    platform::Size requestSize(int64_t pixelWidth, int64_t pixelHeight, double photoWidth) const;
    // Asks for the picture at its request size; results come upright on the main queue, a picture only in
    // iCloud downloaded in full when networkAccessAllowed. The request's id, 0 for none.
    platform::ImageRequestID getPhotoWithAsset(const platform::PhotoAsset::Ptr& asset, double photoWidth,
                                               PhotoCompletion completion,
                                               platform::ImageRequestProgressHandler progressHandler,
                                               bool networkAccessAllowed);
    platform::ImageRequestID requestImageDataForAsset(const platform::PhotoAsset::Ptr& asset,
                                                      platform::ImageManager::DataHandler completion,
                                                      platform::ImageRequestProgressHandler progressHandler);
    void cancelImageRequest(platform::ImageRequestID id) { platform::ImageManager::defaultManager().cancelImageRequest(id); }

    // Redrawn at the size (scale 1) when that is narrower than the image; else the image itself.
    static platform::Image::Ptr scaleImage(const platform::Image::Ptr& image, platform::Size size);
    // Redrawn upright at one pixel per point; an upright image is returned itself.
    static platform::Image::Ptr fixOrientation(const platform::Image::Ptr& image);

    // Whether the library may be read, asking first when that is not decided (the answer on the main queue).
    static void isCanVisitPhotoLibrary(const std::function<void(bool)>& block);

private:
    KMImageManager();
    double screenWidth_ = 0;
    double scale_ = 2;
    platform::Size gridThumbnailSize_{0, 0};
};
