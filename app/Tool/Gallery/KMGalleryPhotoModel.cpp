/*
 * Converts photos to dictionaries and back, and keeps them in one nested archive that is read
 * whole and written whole on each change. Saving stamps the model, writes its picture, copies the
 * stored levels with the new entry put in, sorts years and months and stores the result. Reading
 * goes the other way: the archive is decoded, its levels are walked and a new model is filled for
 * each photo, picture included. The user defaults hold both the archive and the mark of the photo
 * added last. The time stamp's number text ties an entry to its file and to that mark.
 */
#include "app/Tool/Gallery/KMGalleryPhotoModel.h"

#include <algorithm>
#include <cmath>

#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskScreen.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/ImageCodec.h"

using platform::Array;
using platform::Dict;
using platform::Value;

namespace {

constexpr const char* kArchiveKey = "KGalleryImageData";
constexpr const char* kRecentKey = "recentAddImageName";

platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

// Keys, file names and the recent mark all go through this one conversion; a different format in
// any of them would break the match between entry, file and mark.
std::string numberText(double value) { return Value(value).stringValue(); }

std::string filePath(const std::string& stem) { return KMGalleryPhotoModel::folderPath() + "/" + stem + ".jpg"; }

// The year and month texts a key's date is filed under; months by their name in the app's language, so a
// change of language never splits a month.
std::string yearText(double seconds) { return std::to_string(VeskDate::year(platform::Date{seconds})); }

// The text carries no year, so two months may be compared by it only inside the same year entry.
// The language is read on each call, so both sides of a comparison use the current one.
std::string monthText(double seconds) {
    const std::string language = defaults().stringForKey("userLanguage").value_or("");
    platform::DateFormatter formatter("MMM", platform::Locale(language));
    return formatter.stringFromDate(platform::Date{seconds});
}

double keyValue(const std::string& key) { return Value(key).doubleValue(); }

// An entry of one level: its single key and its value.
const Dict::Entry* entryOf(const Value& value) {
    // The result points into the given value and is valid only while that value lives unchanged.
    // It is null for anything but a dictionary with at least one key.
    const Dict* dict = value.asDict();
    return dict && !dict->empty() ? &*dict->begin() : nullptr;
}

Value entry(const std::string& key, Value value) {
    Dict dict;
    dict.set(key, std::move(value));
    return dict;
}

// Larger key first; equal keys never compare as ordered, so their order is kept.
void sortByKey(Array& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const Value& a, const Value& b) {
        const auto* ea = entryOf(a);
        const auto* eb = entryOf(b);
        // Compared as numbers, because as text "999" would count as larger than "1000".
        return ea && eb && keyValue(ea->first) > keyValue(eb->first);
    });
}

void store(const Array& archive) {
    // When encoding fails nothing is set, and the archive stored before stays in place.
    if (auto data = platform::KeyedArchiver::archivedData(Value(archive))) defaults().setObject(kArchiveKey, *data);
    defaults().synchronize();
}

}  // namespace

std::string KMGalleryPhotoModel::folderPath() { return platform::Sandbox::current()->documentsPath() + "/galleryImg"; }

std::string KMGalleryPhotoModel::timeStampText() const { return numberText(timeStamp); }

// More than a conversion: it writes the picture file and may move the recent mark. The time stamp
// must be final before the call, since file name, mark and dictionary are taken from it.
Dict KMGalleryPhotoModel::modelDePaserData() const {
    Dict dict;
    const std::string stem = timeStampText();
    if (image) {
        platform::FileManager::createDirectory(folderPath());
        const std::string path = filePath(stem);
        if (auto jpeg = platform::ImageCodec::encodeJPEG(*image, 0.5)) platform::FileManager::writeData(path, *jpeg);
        dict.set("imagePath", path);
    }
    dict.set("timeStamp", timeStamp);
    dict.set("fromDeviceAlbum", fromDeviceAlbum);
    if (isAddedRecent) {
        // One mark serves the whole gallery, so a newer recent photo takes it over from the one
        // before.
        defaults().setDouble(kRecentKey, timeStamp);
        defaults().synchronize();
    }
    if (!workKey.empty()) {
        dict.set("workKey", workKey);
        dict.set("workoutCount", workoutCount);
        dict.set("exerciseTime", exerciseTime);
        dict.set("allTime", allTime);
    }
    return dict;
}

void KMGalleryPhotoModel::paserData(const Dict& dict) {
    // Read first, because the file name and the recent test below are both built from it.
    timeStamp = dict.get("timeStamp").doubleValue();
    const std::string stem = timeStampText();
    const double recent = defaults().doubleForKey(kRecentKey);
    // Compared as text, the form used for keys. A mark of 0 matches no photo, not even one whose
    // time stamp is 0.
    isAddedRecent = recent > 0 && numberText(recent) == stem;
    // The stored path is not read: the photo follows the app's folder wherever it moves.
    image = platform::Image::fromFile(filePath(stem));
    fromDeviceAlbum = dict.get("fromDeviceAlbum").boolValue();
    // Without a work key the workout fields are not touched, so a new model keeps its zeros.
    const Value& key = dict.get("workKey");
    if (key.isString() && !key.asString()->empty()) {
        workKey = *key.asString();
        workoutCount = dict.get("workoutCount").integerValue();
        exerciseTime = dict.get("exerciseTime").integerValue();
        allTime = dict.get("allTime").integerValue();
    }
}

// An archive emptied by deletion comes back as an empty array, which is different from nothing;
// callers that treat both alike must test for both.
std::optional<Array> KMGalleryPhotoModel::archive() {
    auto data = defaults().dataForKey(kArchiveKey);
    if (!data) return std::nullopt;
    auto root = platform::KeyedArchiver::unarchive(*data);
    if (!root || !root->isArray()) return std::nullopt;
    return *root->asArray();
}

std::optional<Dict> KMGalleryPhotoModel::createYeatDic(const Ptr& model) {
    if (!model) return std::nullopt;
    const std::string key = model->timeStampText();
    Value photos = Array{entry(key, model->modelDePaserData())};
    Value months = Array{entry(key, std::move(photos))};
    // The dictionary is copied out before the temporary value that owns it is destroyed at the end
    // of the statement.
    return *entry(key, std::move(months)).asDict();
}

void KMGalleryPhotoModel::saveImageData(const Ptr& model) { saveImageData(model, platform::Clock::now()); }

// The date overwrites the model's time stamp, so saving a model again under another date files a
// second photo and leaves the first entry alone. Two saves with the same time stamp give two
// entries that share one file. Example: a year and month started by key 1700000000 (November 2023)
// receive a photo stamped 1701000000, also in that November; it goes to the front of the month,
// and both levels keep the key 1700000000.
void KMGalleryPhotoModel::saveImageData(const Ptr& model, platform::Date date) {
    if (!model) return;
    model->timeStamp = date.secondsSince1970;
    const std::string year = yearText(model->timeStamp);
    const std::string month = monthText(model->timeStamp);
    const std::string key = model->timeStampText();
    const Dict photo = model->modelDePaserData();

    auto stored = archive();
    if (!stored || stored->empty()) {
        Value months = Array{entry(key, Array{entry(key, photo)})};
        store(Array{entry(key, std::move(months))});
        return;
    }
    Array years;
    bool yearFound = false;
    for (const Value& yearEntry : *stored) {
        const auto* y = entryOf(yearEntry);
        // A year that does not match, or has an unexpected shape, is carried over unchanged, so a
        // save loses nothing of it.
        if (!y || yearText(keyValue(y->first)) != year || !y->second.isArray()) {
            years.push_back(yearEntry);
            continue;
        }
        yearFound = true;
        Array months;
        bool monthFound = false;
        for (const Value& monthEntry : *y->second.asArray()) {
            const auto* m = entryOf(monthEntry);
            if (!m || monthText(keyValue(m->first)) != month) {
                months.push_back(monthEntry);
                continue;
            }
            monthFound = true;
            // The new photo goes in front and this level is not sorted, so a photo saved today
            // with an old date still comes first in its month.
            Array photos{entry(key, photo)};
            if (const Array* old = m->second.asArray()) photos.insert(photos.end(), old->begin(), old->end());
            months.push_back(entry(m->first, std::move(photos)));
        }
        if (!monthFound) months.push_back(entry(key, Array{entry(key, photo)}));
        // Needed when a past date opens a new month, which was appended at the end.
        sortByKey(months);
        years.push_back(entry(y->first, std::move(months)));
    }
    if (!yearFound) years.push_back(*createYeatDic(model));
    sortByKey(years);
    store(years);
}

namespace {

// The archive's levels with the photos read into models; entries of the wrong shape are passed over.
std::vector<KMGalleryPhotoModel::Year> yearsOf(const Array& archive) {
    std::vector<KMGalleryPhotoModel::Year> years;
    for (const Value& yearEntry : archive) {
        const auto* y = entryOf(yearEntry);
        if (!y || !y->second.isArray()) continue;
        KMGalleryPhotoModel::Year year{y->first, {}};
        for (const Value& monthEntry : *y->second.asArray()) {
            const auto* m = entryOf(monthEntry);
            if (!m || !m->second.isArray()) continue;
            KMGalleryPhotoModel::Month month{m->first, {}};
            for (const Value& photoEntry : *m->second.asArray()) {
                const auto* p = entryOf(photoEntry);
                if (!p || !p->second.isDict()) continue;
                auto model = std::make_shared<KMGalleryPhotoModel>();
                // Filling a model reads its picture from disk, so the cost of a read grows with
                // the number of photos.
                model->paserData(*p->second.asDict());
                month.photos.push_back(std::move(model));
            }
            year.months.push_back(std::move(month));
        }
        years.push_back(std::move(year));
    }
    return years;
}

}  // namespace

std::optional<std::vector<KMGalleryPhotoModel::Year>> KMGalleryPhotoModel::getImageData() {
    auto stored = archive();
    if (!stored || stored->empty()) return std::nullopt;
    return yearsOf(*stored);
}

// Nothing is returned only for an empty array; an archive with entries but no usable photo gives
// an empty list.
std::optional<std::vector<KMGalleryPhotoModel::Ptr>> KMGalleryPhotoModel::getImageModelsWithArray(const Array& archive) {
    if (archive.empty()) return std::nullopt;
    std::vector<Ptr> models;
    for (auto& year : yearsOf(archive))
        for (auto& month : year.months) models.insert(models.end(), month.photos.begin(), month.photos.end());
    return models;
}

std::optional<std::vector<KMGalleryPhotoModel::Ptr>> KMGalleryPhotoModel::getImageModels() {
    auto stored = archive();
    if (!stored) return std::nullopt;
    return getImageModelsWithArray(*stored);
}

double KMGalleryPhotoModel::rowHeight(size_t photos, double screenWidth) {
    // The count becomes a double before it is halved, so an odd photo gets its own row. Three
    // photos at width 375 make 2 rows: 2 * 270 / 2 + 10 * 1 + 20 = 300.
    const double rows = std::ceil(static_cast<double>(photos) / 2);
    return rows * (screenWidth - 105) / 2 + 10 * (rows - 1) + 20;
}

std::vector<std::pair<std::string, std::vector<std::string>>> KMGalleryPhotoModel::getRowHeight(
    const std::vector<Year>& years) {
    std::vector<std::pair<std::string, std::vector<std::string>>> heights;
    const double width = VeskScreen::width();
    for (const Year& year : years) {
        std::vector<std::string> months;
        for (const Month& month : year.months) months.push_back(numberText(rowHeight(month.photos.size(), width)));
        heights.emplace_back(year.key, std::move(months));
    }
    return heights;
}

// Rebuilds the archive without the photo's key, wherever it occurs, so entries sharing a time
// stamp go together. Unlike a save, it drops entries of an unexpected shape.
void KMGalleryPhotoModel::deletePhoto(const Ptr& model) {
    if (!model) return;
    auto stored = archive();
    if (!stored || stored->empty()) return;
    const std::string key = model->timeStampText();
    Array years;
    for (const Value& yearEntry : *stored) {
        const auto* y = entryOf(yearEntry);
        if (!y || !y->second.isArray()) continue;
        Array months;
        for (const Value& monthEntry : *y->second.asArray()) {
            const auto* m = entryOf(monthEntry);
            if (!m || !m->second.isArray()) continue;
            Array photos;
            for (const Value& photoEntry : *m->second.asArray()) {
                const auto* p = entryOf(photoEntry);
                if (p && p->first != key) photos.push_back(photoEntry);
            }
            // The month keeps its key even when the photo that gave it is the one removed, so its
            // place in the order does not change.
            if (!photos.empty()) months.push_back(entry(m->first, std::move(photos)));
        }
        if (!months.empty()) years.push_back(entry(y->first, std::move(months)));
    }
    store(years);
}

// The key stays in the defaults with an empty array, which the readers report as nothing and the
// next save treats as a first photo.
void KMGalleryPhotoModel::deleteAllPhotos() { store(Array{}); }

std::string KMGalleryPhotoModel::monthName(double seconds) { return monthText(seconds); }
