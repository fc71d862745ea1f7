#pragma once
// The English name of a numeric muscle tag of the exercise data (1 GluteusMaximus … 29 FullBody).
#include <cstdint>
#include <optional>
#include <string>

class VeskMuscleTagModel {
public:
    int64_t muscleTag = 0;
    // None for a tag outside 1–29.
    std::optional<std::string> name;

    static VeskMuscleTagModel initWithTag(int64_t tag);
};
