/*
 * Turns a numeric muscle tag into a model that keeps the tag as given and carries an English name
 * only when the table has one.
 */
#include "app/Exercise/VeskMuscleTagModel.h"

#include <array>

VeskMuscleTagModel VeskMuscleTagModel::initWithTag(int64_t tag) {
    static constexpr std::array<const char*, 29> kNames = {
        "GluteusMaximus", "GluteusMedius",   "Quadriceps",     "Calves",           "Hamstrings",  "Adductors",
        "Abductors",      "MidrangeAbs",     "Obliques",       "UpperAbs",         "LowerAbs",    "UpperChest",
        "MiddleChest",    "LowerChest",      "ChestMidline",   "UpperBack",        "MiddleBack",  "LowerBack",
        "Biceps",         "Triceps",         "Forearms",       "UpperTraps",       "MiddleTraps", "LowerTraps",
        "DeltoidAnterior", "DeltoidLateral", "DeltoidPosterior", "TeresMajor",     "FullBody"};
    VeskMuscleTagModel model;
    model.muscleTag = tag;
    // Tags count from 1 and the array from 0, so tag 1 reads index 0 and tag 29 index 28. Zero,
    // negative and larger tags keep their number but get no name.
    if (tag >= 1 && tag <= static_cast<int64_t>(kNames.size())) model.name = kNames[static_cast<size_t>(tag - 1)];
    return model;
}
