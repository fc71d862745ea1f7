#pragma once
// A built-in plan (101–113) and the base name of its packaged plan file. Plans 101–111 have one file per
// equipment type: "_no_equipment" for type 1, "_basic_equipment" for type 2, no suffix for the full set;
// the two five-by-five plans have one file each. Any other id has no file ("").
#include <cstdint>
#include <string>

class VeskWorkoutNameIDModel {
public:
    int64_t workoutType = 0;
    std::string fileName;

    // With the user's equipment type.
    static VeskWorkoutNameIDModel initWithId(int64_t workoutId);
    static VeskWorkoutNameIDModel initWithId(int64_t workoutId, int64_t equipmentType);
};
