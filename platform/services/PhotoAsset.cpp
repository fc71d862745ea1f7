#include "platform/services/PhotoAsset.h"

#include <algorithm>
#include <fstream>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/TextCase.h"
#include "platform/services/PhotoLibrary.h"

namespace platform {

namespace {

constexpr size_t kHeaderBytes = 256 * 1024;

std::vector<uint8_t> readHead(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(kHeaderBytes);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

uint32_t bigEndian(const std::vector<uint8_t>& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | b[at + static_cast<size_t>(i)];
    return v;
}

// The pixel size in a PNG, JPEG or GIF header; 0 × 0 when it cannot be read.
std::pair<int64_t, int64_t> pixelSizeOf(const std::vector<uint8_t>& b) {
    static constexpr uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() >= 24 && std::equal(std::begin(kPng), std::end(kPng), b.begin())) {
        return {bigEndian(b, 16, 4), bigEndian(b, 20, 4)};
    }
    if (b.size() >= 10 && b[0] == 'G' && b[1] == 'I' && b[2] == 'F') {
        return {b[6] | (b[7] << 8), b[8] | (b[9] << 8)};
    }
    if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
        size_t i = 2;
        while (i + 9 < b.size()) {
            if (b[i] != 0xFF) return {0, 0};
            uint8_t marker = b[i + 1];
            if (marker == 0xFF) {
                ++i;
                continue;
            }
            uint32_t length = bigEndian(b, i + 2, 2);
            bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (startOfFrame) return {bigEndian(b, i + 7, 2), bigEndian(b, i + 5, 2)};
            if (length < 2) return {0, 0};
            i += 2 + length;
        }
    }
    return {0, 0};
}

std::vector<PhotoAsset::Ptr> allAssets() {
    if (!PhotoLibrary::canRead()) return {};
    std::string folder = PhotoLibrary::folder();
    auto names = FileManager::contentsOfDirectory(folder);
    if (!names) return {};
    std::sort(names->begin(), names->end());
    std::vector<PhotoAsset::Ptr> assets;
    for (auto& name : *names) {
        if (auto asset = PhotoAsset::fromFile(folder + "/" + name)) assets.push_back(std::move(asset));
    }
    return assets;
}

FetchResult<PhotoAsset> filtered(std::vector<PhotoAsset::Ptr> assets, const FetchOptions& options) {
    if (options.mediaType) {
        std::erase_if(assets, [&](const PhotoAsset::Ptr& a) { return a->mediaType() != *options.mediaType; });
    }
    auto before = [&](const PhotoAsset::Ptr& a, const PhotoAsset::Ptr& b) {
        for (auto& d : options.sortDescriptors) {
            int order = 0;
            if (d.key == "creationDate") {
                order = a->creationDate() < b->creationDate() ? -1 : b->creationDate() < a->creationDate() ? 1 : 0;
            } else if (d.key == "modificationDate") {
                order = a->modificationDate() < b->modificationDate()   ? -1
                        : b->modificationDate() < a->modificationDate() ? 1
                                                                        : 0;
            } else if (d.key == "filename") {
                order = a->filename().compare(b->filename());
                order = order < 0 ? -1 : order > 0 ? 1 : 0;
            }
            if (order != 0) return d.ascending ? order < 0 : order > 0;
        }
        return false;
    };
    std::stable_sort(assets.begin(), assets.end(), before);
    return FetchResult<PhotoAsset>(std::move(assets));
}

}  // namespace

AssetMediaType PhotoAsset::mediaTypeForFilename(std::string_view filename) {
    auto dot = filename.rfind('.');
    std::string ext = text::lowercase(dot == std::string_view::npos ? "" : filename.substr(dot + 1));
    for (auto e : {"jpg", "jpeg", "png", "gif", "heic", "heif", "tif", "tiff", "bmp", "webp"}) {
        if (ext == e) return AssetMediaType::Image;
    }
    for (auto e : {"mov", "mp4", "m4v"}) {
        if (ext == e) return AssetMediaType::Video;
    }
    for (auto e : {"mp3", "m4a", "wav", "aac", "caf"}) {
        if (ext == e) return AssetMediaType::Audio;
    }
    return AssetMediaType::Unknown;
}

PhotoAsset::Ptr PhotoAsset::fromFile(const std::string& path) {
    auto slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name[0] == '.' || !FileManager::isFile(path)) return nullptr;
    auto asset = std::make_shared<PhotoAsset>();
    asset->filename_ = name;
    asset->path_ = path;
    asset->identifier_ = name + "/L0/001";
    asset->mediaType_ = mediaTypeForFilename(name);
    if (asset->mediaType_ == AssetMediaType::Image) {
        auto [w, h] = pixelSizeOf(readHead(path));
        asset->pixelWidth_ = w;
        asset->pixelHeight_ = h;
    }
    asset->modificationDate_ = FileManager::modificationDate(path).value_or(Date{});
    asset->creationDate_ = FileManager::creationDate(path).value_or(asset->modificationDate_);
    return asset;
}

bool PhotoAsset::isEqual(const Object& other) const {
    auto* asset = dynamic_cast<const PhotoAsset*>(&other);
    return asset && asset->identifier_ == identifier_;
}

Value PhotoAsset::valueForKey(std::string_view key) const {
    if (key == "filename") return filename_;
    if (key == "localIdentifier") return identifier_;
    if (key == "mediaType") return static_cast<int64_t>(mediaType_);
    if (key == "pixelWidth") return pixelWidth_;
    if (key == "pixelHeight") return pixelHeight_;
    return {};
}

FetchResult<PhotoAsset> PhotoAsset::fetchAssetsInAssetCollection(const AssetCollection& collection,
                                                                 const FetchOptions& options) {
    auto assets = allAssets();
    std::erase_if(assets, [&](const Ptr& a) { return !collection.holds(*a); });
    return filtered(std::move(assets), options);
}

FetchResult<PhotoAsset> PhotoAsset::fetchAssetsWithOptions(const FetchOptions& options) {
    return filtered(allAssets(), options);
}

FetchResult<PhotoAsset> PhotoAsset::fetchAssetsWithLocalIdentifiers(const std::vector<std::string>& identifiers,
                                                                    const FetchOptions& options) {
    auto assets = allAssets();
    std::erase_if(assets, [&](const Ptr& a) {
        return std::find(identifiers.begin(), identifiers.end(), a->localIdentifier()) == identifiers.end();
    });
    return filtered(std::move(assets), options);
}

FetchResult<AssetCollection> AssetCollection::fetchAssetCollectionsWithType(AssetCollectionType type,
                                                                            AssetCollectionSubtype subtype,
                                                                            const FetchOptions&) {
    if (type != AssetCollectionType::SmartAlbum || !PhotoLibrary::canRead()) return {};
    static const std::vector<std::pair<AssetCollectionSubtype, const char*>> kSmartAlbums = {
        {AssetCollectionSubtype::SmartAlbumUserLibrary, "Recents"},
        {AssetCollectionSubtype::SmartAlbumVideos, "Videos"},
    };
    bool all = subtype == AssetCollectionSubtype::Any || subtype == AssetCollectionSubtype::AlbumRegular;
    std::vector<Ptr> collections;
    for (auto& [s, title] : kSmartAlbums) {
        if (!all && s != subtype) continue;
        collections.push_back(std::make_shared<AssetCollection>(
            "smartalbum/" + std::to_string(static_cast<int64_t>(s)), title, AssetCollectionType::SmartAlbum, s));
    }
    return FetchResult<AssetCollection>(std::move(collections));
}

bool AssetCollection::holds(const PhotoAsset& asset) const {
    if (subtype_ == AssetCollectionSubtype::SmartAlbumVideos) return asset.mediaType() == AssetMediaType::Video;
    return true;
}

size_t AssetCollection::estimatedAssetCount() const {
    return PhotoAsset::fetchAssetsInAssetCollection(*this).count();
}

}  // namespace platform
