/*
 * Maps a body part number to its string-table key and that key to display text, so both depend on
 * `part` alone.
 */
#include "app/Exercise/VeskBodyPartModel.h"

#include "app/Tool/VeskLocalizedText.h"

std::string VeskBodyPartModel::name() const {
    static const char* const kKeys[] = {"arm",       "shoulder_singular", "back",   "chest",  "core",
                                        "glutes",    "leg",               "full_body", "cardio", "olympic"};
    // Keys follow the numbering from 1: part 8 reads kKeys[7], "full_body".
    if (part >= 1 && part <= 10) return kKeys[part - 1];
    if (part == 20) return "Upper Body";
    return {};
}

std::string VeskBodyPartModel::showName() const {
    std::string key = name();
    return key.empty() ? std::string() : localizedText(key);
}
