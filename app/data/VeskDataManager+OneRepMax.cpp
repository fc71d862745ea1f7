// One-repetition-maximum arithmetic, the two ratio tables and the starting weights of sets.
//
// The ratio tables start empty. A lookup that finds no row copies the whole packaged list into its table
// (every element under its own key, so two seedings at once leave the same rows) and answers from what it
// copied. A key the packaged list lacks is remembered for the life of the data manager and answered as no
// ratio without touching the database again: the record queries look ratios up once per exercise, and a
// lookup must never turn a read into a write. The list is copied again only when it has the key or the table
// is empty (after it was dropped).
#include <vector>

#include "app/data/VeskActionRMRatioModel.h"
#include "app/data/VeskBenchmarkRMRatioModel.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/ObjectMapper.h"
#include "platform/foundation/PropertyList.h"

namespace {

// Saves every element of the packaged list into its table (all of them, or none when one cannot be saved, so
// that the next lookup seeds again) when the list has the wanted key or the table is empty; the last element
// whose key is wanted, or none, saved or not. missing tells whether the list (read and valid) lacks the key.
template <class Model, class KeyOf>
std::optional<Model> seedFromPackage(const char* resource, int64_t wanted, KeyOf keyOf, bool& missing) {
    missing = false;
    auto path = platform::Bundle::main()->pathForResource(resource, "plist");
    if (!path) {
        platform::Log::error(std::string("VeskDataManager: the app package has no ") + resource + ".plist");
        return std::nullopt;
    }
    std::string error;
    auto list = platform::PropertyList::readArrayFile(*path, &error);
    if (!list) {
        platform::Log::error(std::string("VeskDataManager: ") + resource + ".plist is unreadable: " + error);
        return std::nullopt;
    }
    std::optional<Model> found;
    std::vector<Model> models;
    for (const auto& element : *list) {
        const platform::Dict* d = element.asDict();
        if (!d) continue;
        models.push_back(platform::ObjectMapper::fromDict<Model>(*d));
        if (keyOf(*d) == wanted) found = models.back();
    }
    platform::Database& db = VeskDataManager::sharedInstance().globalHelper();
    missing = !found;
    if (!found && db.count<Model>() > 0) return found;
    db.transaction([&] {
        for (auto& model : models) {
            if (!db.save(model)) return false;
        }
        return true;
    });
    return found;
}

double byGender(double male, double female) {
    int64_t gender = VeskDataManager::getUserGender();
    return gender == 2 ? female : gender == 1 ? male : 0;
}

}  // namespace

double VeskDataManager::getRMWithLiftWeight(double weight, double reps) {
    if (reps == 1) return weight;
    return weight * reps / 30 + weight;
}

bool VeskDataManager::RatioMisses::contains(int64_t key) {
    std::lock_guard lock(mutex);
    return keys.count(key) > 0;
}

void VeskDataManager::RatioMisses::add(int64_t key) {
    std::lock_guard lock(mutex);
    keys.insert(key);
}

double VeskDataManager::rmRatioWithBenchmarkType(int64_t benchmarkType) {
    using M = VeskBenchmarkRMRatioModel;
    RatioMisses& misses = sharedInstance().benchmarkRatioMisses_;
    if (misses.contains(benchmarkType)) return 0;
    auto row = sharedInstance().globalHelper().searchSingle<M>(platform::Dict{{"benchmarkType", benchmarkType}});
    if (!row) {
        bool missing = false;
        row = seedFromPackage<M>(
            "BenchmarkRMRatio", benchmarkType,
            [](const platform::Dict& d) { return d.get("benchmarkType").integerValue(); }, missing);
        if (missing) misses.add(benchmarkType);
    }
    return row ? byGender(row->maleRMRatio, row->femaleRMRatio) : 0;
}

double VeskDataManager::rmRatioWithActionTypeTag(const std::string& typeTag) {
    using M = VeskActionRMRatioModel;
    // Tags are whole numbers; an empty tag is an exercise without one, and other texts name no type.
    auto tag = platform::numbers::parseInt64(typeTag);
    if (!tag) return 0;
    RatioMisses& misses = sharedInstance().actionRatioMisses_;
    if (misses.contains(*tag)) return 0;
    auto row = sharedInstance().globalHelper().searchSingle<M>(platform::Dict{{"actionTypeTag", *tag}});
    if (!row) {
        bool missing = false;
        row = seedFromPackage<M>(
            "RMRatio", *tag, [](const platform::Dict& d) { return d.get("actionTypeTag").integerValue(); }, missing);
        if (missing) misses.add(*tag);
    }
    return row ? byGender(row->maleRatio, row->femaleRatio) : 0;
}

double VeskDataManager::getStandartRMWithRM(double rm) {
    double ratio = rmRatioWithBenchmarkType(getUserSelectBenchmark());
    return ratio == 0 ? 0 : rm / ratio;
}

double VeskDataManager::getSetWeightWithRM(double rm, int64_t actionId, double setReps) {
    auto english = sharedInstance().getEnActionDetailModelWithID(std::to_string(actionId));
    if (!english) return 0;
    double standard = getStandartRMWithRM(rm);
    double ratio = english->customfields ? rmRatioWithActionTypeTag(english->customfields->type_tag) : 0;
    if (ratio == 0) return 0;
    return standard * ratio / (setReps / 30 + 1);
}

double VeskDataManager::getSetWeightWithLiftWeight(double liftWeight, double liftReps, int64_t actionId,
                                                   double setReps) {
    return getSetWeightWithRM(getRMWithLiftWeight(liftWeight, liftReps), actionId, setReps);
}

int64_t VeskDataManager::caculteDiffFirstDayOfWeekWithCurrentWeekday(int64_t weekday) {
    int64_t first = getFirstDayOfWeek();
    if (first == 2) return weekday == 1 ? 6 : weekday - 2;
    if (first == 7) return weekday == 7 ? 0 : weekday;
    return weekday - 1;
}
