#pragma once
// The photo library's contents (the platform's PHAsset, PHAssetCollection, PHFetchResult and PHFetchOptions),
// read from the library's folder (PhotoLibrary.h) at each fetch.
//
// An asset is one file: its local identifier is "<file name>/L0/001", its "filename" value the file name,
// its media type follows the extension (jpg, jpeg, png, gif, heic, heif, tif, tiff, bmp, webp: image; mov,
// mp4, m4v: video; mp3, m4a, wav, aac, caf: audio; anything else: unknown), its pixel size comes from the
// image's header (PNG, JPEG, GIF; 0 × 0 for other kinds), and its creation date is the file's creation date
// (its modification date when none is kept). Assets are equal when their identifiers are.
//
// Collections: the smart albums "Recents" (subtype 209, the user library: every asset) and "Videos" (202).
// A fetch of smart albums with subtype AlbumRegular (2) or Any gives all of them, as the platform does.
// Fetches give nothing until the library may be read.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

namespace platform {

enum class AssetMediaType : int { Unknown = 0, Image = 1, Video = 2, Audio = 3 };
enum class AssetCollectionType : int { Album = 1, SmartAlbum = 2, Moment = 3 };
enum class AssetCollectionSubtype : int64_t {
    AlbumRegular = 2,
    SmartAlbumVideos = 202,
    SmartAlbumUserLibrary = 209,
    Any = 0x7FFFFFFF,
};

// NSSortDescriptor on an asset key: "creationDate", "modificationDate" or "filename".
struct SortDescriptor {
    std::string key;
    bool ascending = true;
};

// PHFetchOptions. The predicate "mediaType == %ld" is the typed field mediaType.
struct FetchOptions {
    std::optional<AssetMediaType> mediaType;
    std::vector<SortDescriptor> sortDescriptors;
};

// PHFetchResult: a fixed list taken at the fetch.
template <class T>
class FetchResult {
public:
    using Ptr = std::shared_ptr<T>;
    FetchResult() = default;
    explicit FetchResult(std::vector<Ptr> objects) : objects_(std::move(objects)) {}

    size_t count() const { return objects_.size(); }
    // Null past the end.
    Ptr objectAtIndex(size_t i) const { return i < objects_.size() ? objects_[i] : nullptr; }
    Ptr firstObject() const { return objectAtIndex(0); }
    Ptr lastObject() const { return objects_.empty() ? nullptr : objects_.back(); }
    // enumerateObjectsUsingBlock: — set stop to end early.
    void enumerateObjects(const std::function<void(const Ptr&, size_t, bool& stop)>& block) const {
        bool stop = false;
        for (size_t i = 0; i < objects_.size() && !stop; ++i) block(objects_[i], i, stop);
    }
    auto begin() const { return objects_.begin(); }
    auto end() const { return objects_.end(); }

private:
    std::vector<Ptr> objects_;
};

class AssetCollection;

class PhotoAsset : public Object {
public:
    using Ptr = std::shared_ptr<PhotoAsset>;
    std::string className() const override { return "PHAsset"; }
    bool isEqual(const Object& other) const override;

    // fetchAssetsInAssetCollection:options:, fetchAssetsWithOptions:, fetchAssetsWithLocalIdentifiers:options:
    static FetchResult<PhotoAsset> fetchAssetsInAssetCollection(const AssetCollection& collection,
                                                                const FetchOptions& options = {});
    static FetchResult<PhotoAsset> fetchAssetsWithOptions(const FetchOptions& options = {});
    static FetchResult<PhotoAsset> fetchAssetsWithLocalIdentifiers(const std::vector<std::string>& identifiers,
                                                                   const FetchOptions& options = {});

    const std::string& localIdentifier() const { return identifier_; }
    AssetMediaType mediaType() const { return mediaType_; }
    int64_t pixelWidth() const { return pixelWidth_; }
    int64_t pixelHeight() const { return pixelHeight_; }
    Date creationDate() const { return creationDate_; }
    Date modificationDate() const { return modificationDate_; }
    // valueForKey: — "filename" (text), "localIdentifier", "mediaType", "pixelWidth", "pixelHeight"; null
    // for other keys.
    Value valueForKey(std::string_view key) const;
    const std::string& filename() const { return filename_; }
    // The stand-in: the file behind the asset.
    const std::string& path() const { return path_; }

    // Made from a file of the library's folder; null for a file that is no asset (hidden, a folder).
    static Ptr fromFile(const std::string& path);
    static AssetMediaType mediaTypeForFilename(std::string_view filename);

private:
    std::string identifier_;
    std::string filename_;
    std::string path_;
    AssetMediaType mediaType_ = AssetMediaType::Unknown;
    int64_t pixelWidth_ = 0;
    int64_t pixelHeight_ = 0;
    Date creationDate_;
    Date modificationDate_;
};

class AssetCollection : public Object {
public:
    using Ptr = std::shared_ptr<AssetCollection>;
    std::string className() const override { return "PHAssetCollection"; }

    // fetchAssetCollectionsWithType:subtype:options:
    static FetchResult<AssetCollection> fetchAssetCollectionsWithType(AssetCollectionType type,
                                                                      AssetCollectionSubtype subtype,
                                                                      const FetchOptions& options = {});

    AssetCollection(std::string identifier, std::string title, AssetCollectionType type,
                    AssetCollectionSubtype subtype)
        : identifier_(std::move(identifier)), title_(std::move(title)), type_(type), subtype_(subtype) {}

    const std::string& localIdentifier() const { return identifier_; }
    const std::string& localizedTitle() const { return title_; }
    AssetCollectionType assetCollectionType() const { return type_; }
    AssetCollectionSubtype assetCollectionSubtype() const { return subtype_; }
    // The number of its assets now (the platform's estimate is exact here).
    size_t estimatedAssetCount() const;
    // Whether the asset belongs to the collection.
    bool holds(const PhotoAsset& asset) const;

private:
    std::string identifier_;
    std::string title_;
    AssetCollectionType type_;
    AssetCollectionSubtype subtype_;
};

}  // namespace platform
