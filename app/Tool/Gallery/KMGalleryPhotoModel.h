#pragma once
// The progress-photo gallery's store: photos filed by year and month in one keyed archive in the user
// defaults ("KGalleryImageData"), each photo's picture a JPEG file Documents/galleryImg/<time stamp>.jpg.
//
// The archive's root is an array of single-key dictionaries three levels deep: years (key: the time stamp of
// the photo that started the year), each an array of months (key: the photo that started the month), each an
// array of photos (key: the photo's own time stamp, value: the photo dictionary). Keys are the number texts of
// the time stamps; every level is sorted larger key first, photos the one saved last first. Models are made
// again from the archive on every read.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Image.h"

class KMGalleryPhotoModel {
public:
    using Ptr = std::shared_ptr<KMGalleryPhotoModel>;

    platform::Image::Ptr image;
    double timeStamp = 0;  // seconds since 1970: the photo's identity, file name and key
    bool isSelect = false;
    int64_t photoType = 0;  // the album cell's border: 0 none, 1 red-orange, else the accent colour
    bool fromDeviceAlbum = false;
    bool isAddedRecent = false;  // saved last, its reveal not yet run
    std::string workKey;
    int64_t workoutCount = 0;
    int64_t exerciseTime = 0;
    int64_t allTime = 0;

    // The photo's key and file name stem: the time stamp's number text.
    std::string timeStampText() const;

    // Writes the JPEG (quality 0.5) when there is an image, and gives the photo dictionary.
    platform::Dict modelDePaserData() const;
    // Fills the model from a photo dictionary; the picture is read from the gallery folder by time stamp.
    void paserData(const platform::Dict& dict);

    // Files the photo under the date's year and month (now by default).
    static void saveImageData(const Ptr& model, platform::Date date);
    static void saveImageData(const Ptr& model);
    // Every photo, newest year and month first, the one saved last first; nothing when the archive is missing
    // or empty.
    static std::optional<std::vector<Ptr>> getImageModels();
    static std::optional<std::vector<Ptr>> getImageModelsWithArray(const platform::Array& archive);

    // The archive's three levels with models in place of photo dictionaries.
    struct Month {
        std::string key;
        std::vector<Ptr> photos;
    };
    struct Year {
        std::string key;
        std::vector<Month> months;
    };
    static std::optional<std::vector<Year>> getImageData();
    // Per year key, one row height (its number text) per month, on the screen's width.
    static std::vector<std::pair<std::string, std::vector<std::string>>> getRowHeight(const std::vector<Year>& years);
    // The height of a month of n photos in two columns on a screen of the given width.
    static double rowHeight(size_t photos, double screenWidth);

    // Removes the photo's entries; a month left empty goes, and a year left without months. Files stay.
    static void deletePhoto(const Ptr& model);
    // Stores an empty archive; files stay.
    static void deleteAllPhotos();
    // A new year entry holding one month entry holding the photo, all keyed by its time stamp.
    static std::optional<platform::Dict> createYeatDic(const Ptr& model);

    // The archive as stored; nothing when missing or unreadable.
    static std::optional<platform::Array> archive();
    // The month name a time stamp's date shows under ("MMM" in the app language).
    static std::string monthName(double seconds);
    // Documents/galleryImg.
    static std::string folderPath();
};
