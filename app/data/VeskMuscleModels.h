#pragma once
// The primary (VeskMuscleMajorModel) and secondary (VeskMuscleMinorModel) muscles of a catalogue entry. Both
// number the same twelve muscles 1–12; from 13 on the two lists differ, so a muscle id means something only
// together with the list it came from. `name` is the muscle's string-table key, "" for an id outside its list.
#include <cstdint>
#include <string>

class VeskMuscleMajorModel {
public:
    int64_t muscleId = 0;
    std::string name;

    // 1–17.
    static VeskMuscleMajorModel initWithMuscleId(int64_t muscleId);
    // The name in the app language, looked up on each call ("" for an id outside the list).
    std::string showName() const;
};

class VeskMuscleMinorModel {
public:
    int64_t muscleId = 0;
    std::string name;

    // 1–15.
    static VeskMuscleMinorModel initWithMuscleId(int64_t muscleId);
    std::string showName() const;
};
