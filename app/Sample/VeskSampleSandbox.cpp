/*
 * Checks the request for a sample, fills the current sandbox and reports what it now holds. fill
 * validates the options before anything is written, hands the rows to Writer, adds the library
 * photos and returns tableCounts, which describe can turn into one line. prepareFolder is a
 * separate step for the caller to take beforehand: fill does not itself test whether the sandbox
 * is empty.
 */
#include "app/Sample/VeskSampleSandbox.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/Sample/VeskSampleWriter.h"
#include "app/data/KRWeightModel.h"
#include "app/data/VeskActionRMRatioModel.h"
#include "app/data/VeskBenchmarkRMRatioModel.h"
#include "app/data/VeskCustomExerciseModel.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskExerciseNoteModel.h"
#include "app/data/VeskExerciseRestTimeModel.h"
#include "app/data/VeskLanguageModel.h"
#include "app/data/VeskUserDataModel.h"
#include "app/data/VeskWorkoutModel.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/FileManager.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/services/PhotoLibrary.h"

// An unknown table name gives 0, the same as a table without rows.
int64_t VeskSampleSandbox::Report::count(const std::string& table) const {
    auto it = std::find_if(tables.begin(), tables.end(), [&](const auto& t) { return t.first == table; });
    return it == tables.end() ? 0 : it->second;
}

const std::vector<std::string>& VeskSampleSandbox::profileNames() {
    // Built on the first call and kept, so the returned reference stays valid. The error text in
    // fill spells the names out by hand and has to change with this list.
    static const std::vector<std::string> names{"heavy", "month", "fresh-complete"};
    return names;
}

bool VeskSampleSandbox::isProfile(const std::string& name) {
    const auto& names = profileNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool VeskSampleSandbox::isEmptyFolder(const std::string& path) {
    std::error_code ec;
    // A path that cannot be examined counts as not empty, so a failed check never passes for a
    // missing folder.
    if (!std::filesystem::exists(path, ec)) return !ec;
    return std::filesystem::is_directory(path, ec) && std::filesystem::is_empty(path, ec) && !ec;
}

bool VeskSampleSandbox::prepareFolder(const std::string& path, bool replace, std::string* error) {
    if (isEmptyFolder(path)) return true;
    namespace fs = std::filesystem;
    std::error_code ec;
    bool sandboxOnly = fs::is_directory(path, ec);
    for (auto it = fs::directory_iterator(path, ec); sandboxOnly && !ec && it != fs::directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        // The scan stops at the first foreign name: a single notes.txt beside Documents is enough
        // to have the folder refused, even with replace.
        sandboxOnly = name == "Documents" || name == "Library" || name == "tmp" || name == "PhotoLibrary";
    }
    if (!replace || !sandboxOnly || ec) {
        if (error) {
            *error = path + " is not empty" +
                     (replace ? std::string(" and holds more than a sandbox") : std::string(" (--force replaces a sandbox)"));
        }
        return false;
    }
    // Only the four known names are deleted; the folder itself stays.
    for (const char* name : {"Documents", "Library", "tmp", "PhotoLibrary"}) fs::remove_all(fs::path(path) / name, ec);
    if (ec && error) *error = "cannot empty " + path + ": " + ec.message();
    return !ec;
}

bool VeskSampleSandbox::writeLibraryPhotos(std::string* error) {
    const std::string folder = platform::PhotoLibrary::folder();
    if (!platform::FileManager::createDirectory(folder, error)) return false;
    const platform::Date now = platform::Clock::now();
    // Progress pictures of a sort: a warm or cool backdrop falling to dark, with a light band across.
    for (int i = 0; i < kLibraryPhotos; ++i) {
        // Pictures 1 and 4 are landscape, the others portrait, so both shapes occur in the
        // library.
        const int w = i % 3 == 1 ? 1200 : 900;
        const int h = i % 3 == 1 ? 900 : 1200;
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
        // Over six pictures red climbs from 60 to 185 while blue falls from 200 to 100. Blue is
        // unsigned and would wrap at an index above 10, which limits how far kLibraryPhotos can
        // grow.
        const uint32_t r0 = 60 + 25 * static_cast<uint32_t>(i), g0 = 90 + 15 * static_cast<uint32_t>(i % 4),
                       b0 = 200 - 20 * static_cast<uint32_t>(i);
        for (int y = 0; y < h; ++y) {
            const double fall = 1.0 - 0.6 * y / h;
            // The band is centred lower in each picture and reaches a fourteenth of the height
            // either way. In the first, 1200 high, the centre is row 360 and the band covers rows
            // 275 to 445.
            const bool band = std::abs(y - h * (0.3 + 0.05 * i)) < h / 14.0;
            for (int x = 0; x < w; ++x) {
                const double shade = band ? 1.0 : fall * (0.85 + 0.15 * x / w);
                // The cap matters inside the band: blue 200 plus 60 would be 260, which no longer
                // fits in its eight bits and would spill into green.
                auto channel = [&](uint32_t c) { return std::min<uint32_t>(255, static_cast<uint32_t>(c * shade + (band ? 60 : 0))); };
                pixels[static_cast<size_t>(y) * w + x] = 0xFF000000u | channel(r0) << 16 | channel(g0) << 8 | channel(b0);
            }
        }
        auto image = platform::Image::fromPixels(w, h, std::move(pixels));
        auto data = platform::ImageCodec::encodeJPEG(*image, 0.8);
        const std::string path = folder + "/IMG_" + std::to_string(1001 + i) + ".JPG";
        if (!data || !platform::FileManager::writeData(path, *data, error)) return false;
        // One day apart going back from the clock's present: IMG_1001 is a day old and the newest,
        // IMG_1006 six days old.
        platform::FileManager::setCreationDate(path, now.addingSeconds(-86400.0 * (i + 1)));
    }
    return true;
}

std::optional<VeskSampleSandbox::Report> VeskSampleSandbox::fill(const Options& options, const Progress& progress,
                                                                 std::string* error) {
    if (!isProfile(options.profile)) {
        if (error) *error = "unknown sample '" + options.profile + "' (heavy, month or fresh-complete)";
        return std::nullopt;
    }
    // An id of 1 for a code other than "en" is taken as unknown, so "en" itself has to be let
    // through by name.
    if (options.language != "en" && VeskLanguageModel::languageIdWithCode(options.language) == 1) {
        if (error) *error = "unknown language '" + options.language + "'";
        return std::nullopt;
    }
    if (options.weightUnit != 0 && options.weightUnit != 1) {
        if (error) *error = "the weight unit is 1 (kilograms) or 0 (pounds)";
        return std::nullopt;
    }
    Writer writer(options, progress);
    if (!writer.run(error)) return std::nullopt;
    // A failure here comes after the rows were written, so no report does not mean an untouched
    // sandbox.
    if (!writeLibraryPhotos(error)) return std::nullopt;
    return tableCounts();
}

VeskSampleSandbox::Report VeskSampleSandbox::tableCounts() {
    // Counts whatever the open database holds, so rows that were there before the fill are
    // included.
    platform::Database& db = VeskDataManager::sharedInstance().globalHelper();
    Report report;
    auto add = [&](const std::string& name, int64_t rows) { report.tables.emplace_back(name, rows); };
    add("user", db.count<VeskUserDataModel>());
    add("workout", db.count<VeskWorkoutModel>());
    add("workout_record", db.count<VeskWorkoutRecordModel>());
    add("exercise_record", db.count<VeskExerciseRecordModel>());
    add("set_record", db.count<VeskExerciseSetRecordModel>());
    add("recent_action_set_data", db.count<VeskRecentActionSetDataModel>());
    add("weight", db.count<KRWeightModel>());
    add("custom_exercise", db.count<VeskCustomExerciseModel>());
    add("exercise_rest_time", db.count<VeskExerciseRestTimeModel>());
    add("exercise_note", db.count<VeskExerciseNoteModel>());
    add("action_rm_ratio", db.count<VeskActionRMRatioModel>());
    add("benchmark_rm_ratio", db.count<VeskBenchmarkRMRatioModel>());
    return report;
}

std::string VeskSampleSandbox::describe(const Report& report) {
    std::string text;
    for (const auto& [table, rows] : report.tables) {
        // The separator goes before every entry but the first: user 1 and workout 3 give "user 1,
        // workout 3", and an empty report gives empty text.
        if (!text.empty()) text += ", ";
        text += table + " " + std::to_string(rows);
    }
    return text;
}
