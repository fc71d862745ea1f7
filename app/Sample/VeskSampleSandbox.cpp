#include "app/Sample/VeskSampleSandbox.h"

#include <algorithm>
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

int64_t VeskSampleSandbox::Report::count(const std::string& table) const {
    auto it = std::find_if(tables.begin(), tables.end(), [&](const auto& t) { return t.first == table; });
    return it == tables.end() ? 0 : it->second;
}

const std::vector<std::string>& VeskSampleSandbox::profileNames() {
    static const std::vector<std::string> names{"heavy", "month", "fresh-complete"};
    return names;
}

bool VeskSampleSandbox::isProfile(const std::string& name) {
    const auto& names = profileNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool VeskSampleSandbox::isEmptyFolder(const std::string& path) {
    std::error_code ec;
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
        sandboxOnly = name == "Documents" || name == "Library" || name == "tmp";
    }
    if (!replace || !sandboxOnly || ec) {
        if (error) {
            *error = path + " is not empty" +
                     (replace ? std::string(" and holds more than a sandbox") : std::string(" (--force replaces a sandbox)"));
        }
        return false;
    }
    for (const char* name : {"Documents", "Library", "tmp"}) fs::remove_all(fs::path(path) / name, ec);
    if (ec && error) *error = "cannot empty " + path + ": " + ec.message();
    return !ec;
}

std::optional<VeskSampleSandbox::Report> VeskSampleSandbox::fill(const Options& options, const Progress& progress,
                                                                 std::string* error) {
    if (!isProfile(options.profile)) {
        if (error) *error = "unknown sample '" + options.profile + "' (heavy, month or fresh-complete)";
        return std::nullopt;
    }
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
    return tableCounts();
}

VeskSampleSandbox::Report VeskSampleSandbox::tableCounts() {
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
        if (!text.empty()) text += ", ";
        text += table + " " + std::to_string(rows);
    }
    return text;
}
