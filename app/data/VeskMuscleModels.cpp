#include "app/data/VeskMuscleModels.h"

#include <array>

#include "app/Tool/VeskLocalizedText.h"

namespace {

constexpr std::array<const char*, 17> kPrimary = {
    "abs",        "back",   "triceps",    "biceps",    "forearms",  "chest",     "shoulders", "glutes", "quadriceps",
    "hamstrings", "calves", "traps",      "lower_back", "full_body", "abductors", "adductors", "neck"};
constexpr std::array<const char*, 15> kSecondary = {
    "abs",        "back",   "triceps", "biceps",    "forearms",  "chest", "shoulders", "glutes", "quadriceps",
    "hamstrings", "calves", "traps",   "abductors", "adductors", "neck"};

template <size_t N>
std::string keyOf(const std::array<const char*, N>& list, int64_t id) {
    if (id < 1 || id > static_cast<int64_t>(N)) return {};
    return list[static_cast<size_t>(id - 1)];
}

std::string shown(const std::string& key) { return key.empty() ? std::string() : localizedText(key); }

}  // namespace

VeskMuscleMajorModel VeskMuscleMajorModel::initWithMuscleId(int64_t muscleId) {
    return VeskMuscleMajorModel{muscleId, keyOf(kPrimary, muscleId)};
}

std::string VeskMuscleMajorModel::showName() const { return shown(name); }

VeskMuscleMinorModel VeskMuscleMinorModel::initWithMuscleId(int64_t muscleId) {
    return VeskMuscleMinorModel{muscleId, keyOf(kSecondary, muscleId)};
}

std::string VeskMuscleMinorModel::showName() const { return shown(name); }
