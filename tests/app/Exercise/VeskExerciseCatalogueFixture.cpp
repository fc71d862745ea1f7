/*
 * Fills the test's data store with a small catalogue, an equipment list, English strings and two
 * custom exercises before each test, and gives tests two helpers for reading row models back. The
 * files are written first, then the language is set and an empty profile made, and only then are
 * the custom exercises saved through the data manager.
 */
#include "tests/app/Exercise/VeskExerciseCatalogueFixture.h"

#include "app/data/VeskCustomExerciseModel.h"
#include "app/data/VeskDataManager.h"

namespace {

// Nests body parts, popularity and muscles under customfields. When withMuscles is false the
// muscle_major key is absent, which is not the same as an empty list, and the muscles argument is
// ignored.
platform::Dict entry(int64_t id, const std::string& name, platform::Array main, platform::Array help,
                     platform::Array all, platform::Array workPart, platform::Array muscles, int64_t popular,
                     bool withMuscles = true) {
    platform::Dict fields{{"work_part", std::move(workPart)}, {"move_popular", popular}};
    if (withMuscles) fields["muscle_major"] = std::move(muscles);
    return platform::Dict{{"id", id},           {"name", name},           {"mainqicai", std::move(main)},
                          {"helpqicai", std::move(help)}, {"qicai", std::move(all)}, {"customfields", fields}};
}

// The name key gets a prefix, so "barbell" is looked up as "equipment_barbell" and needs an entry
// under that key in the string table.
platform::Dict item(int64_t id, int64_t type, const std::string& key) {
    return platform::Dict{{"itemid", id}, {"itemvalue", key}, {"itemtype", type}, {"namekey", "equipment_" + key}};
}

}  // namespace

void VeskExerciseCatalogueFixture::SetUp() {
    writePackage({{"en",
                   {entry(101, "Bench Press", {"24"}, {"35"}, {"24", "35"}, {4}, {6, 7}, 1),
                    entry(102, "Push Up", {}, {"71"}, {"71"}, {4, 1}, {6}, 0),
                    entry(103, "Squat", {"13"}, {"24"}, {"13", "24", "999"}, {7}, {9}, 2),
                    entry(104, "Plank", {}, {}, {}, {5}, {}, 0, false),
                    entry(105, "Lat Pulldown", {"52"}, {}, {"52"}, {3}, {2}, 0)}}});
    writeEquipments({item(24, 1, "barbell"), item(13, 1, "dumbbell"), item(35, 2, "bench"), item(71, 2, "band"),
                     item(52, 1, "cable")});
    writeStrings("en", {{"equipment_barbell", "Barbell"},
                        {"equipment_dumbbell", "Dumbbell"},
                        {"equipment_bench", "Bench"},
                        {"equipment_band", "Band"},
                        {"equipment_cable", "Cable Tower"},
                        {"bodyweight", "Bodyweight"},
                        {"arm", "arm"},
                        {"leg", "LEG"},
                        {"chest", "chest"},
                        {"back", "back"},
                        {"core", "core"},
                        {"shoulders", "shoulders"},
                        {"quadriceps", "quadriceps"},
                        {"recent", "Recent"},
                        {"search_results", "Search results"}});
    setAppLanguage("en");
    writeEmptyProfile();
    // The two custom exercises differ only in id, name and the deleted flag, so a list that shows
    // one and not the other does so because of the flag. Their body parts and equipment are
    // comma-separated text, unlike the arrays of the catalogue entries.
    for (auto [id, name, deleted] : {std::tuple{900, "Hip Thrust", false}, {901, "Hidden Curl", true}}) {
        VeskCustomExerciseModel custom;
        custom.ID = id;
        custom.exerciseName = name;
        custom.bodyPart = "1,7";
        custom.equipment = "24,999";
        custom.isDeleted = deleted;
        ASSERT_TRUE(VeskDataManager::sharedInstance().globalHelper().save(custom));
    }
}

// Passes over rows that have no exercise. When nothing matches it records a failure and returns an
// empty row instead of null, so the caller can still use the result.
VeskExerciseListModelPtr VeskExerciseCatalogueFixture::rowOf(const std::vector<VeskExerciseListModelPtr>& models,
                                                           int64_t id) {
    for (const auto& model : models) {
        if (model->action() && model->action()->ID == id) return model;
    }
    ADD_FAILURE() << "no row for " << id;
    return std::make_shared<VeskExerciseListModel>();
}

std::vector<int64_t> VeskExerciseCatalogueFixture::idsOf(const std::vector<VeskExerciseListModelPtr>& models) {
    std::vector<int64_t> ids;
    // A row without an exercise becomes 0, which keeps one id per row and the positions aligned.
    for (const auto& model : models) ids.push_back(model->action() ? model->action()->ID : 0);
    return ids;
}
