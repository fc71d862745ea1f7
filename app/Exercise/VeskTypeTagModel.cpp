/*
 * Looks up the English name of a movement-type tag in a fixed table and returns a model that keeps
 * the tag even when there is no name for it.
 */
#include "app/Exercise/VeskTypeTagModel.h"

#include <array>

VeskTypeTagModel VeskTypeTagModel::initWithTag(int64_t tag) {
    // Tag 27 has no name.
    static constexpr std::array<const char*, 49> kNames = {
        "",             "Abduction",     "Adduction",   "BackExtension", "Bend",          "BicepCurl",
        "CalfPress",    "CalfRaise",     "Carry",       "ChestFly",      "ChestPress",    "Crunch",
        "Deadlift",     "DeltRow",       "Dip",         "DragCurl",      "FacePull",      "FrontRaise",
        "HammerCurl",   "HamstringCurl", "HipExtension", "HipFlexion",   "LateralRaise",  "LegExtension",
        "LegPress",     "Lunge",         "PalmDownCurl", nullptr,        "Plank",         "Plyometrics",
        "PullDown",     "PullUp",        "Pullover",    "PushDown",      "PushUp",        "ReverseCurl",
        "ReverseFly",   "Rotation",      "Row",         "ShoulderPress", "Shrug",         "Squat",
        "TricepExtension", "Twist",      "UprightRow",  "WarmUp",        "WeightLift",    "WideCurl",
        "RenegadeRow"};
    VeskTypeTagModel model;
    model.typeTag = tag;
    // Tags index the table directly: 1 gives "Abduction", 48 the last entry. The range test must
    // come first, so that the null test never reads outside the array; the null test keeps the
    // entry at 27 from being turned into a std::string, which is undefined for a null pointer.
    if (tag >= 0 && tag < static_cast<int64_t>(kNames.size()) && kNames[static_cast<size_t>(tag)]) {
        model.name = kNames[static_cast<size_t>(tag)];
    }
    return model;
}
