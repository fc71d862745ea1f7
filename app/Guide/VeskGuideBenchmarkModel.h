#pragma once
// One benchmark lift as the questionnaire and the profile show it: 0 bench press, 1 deadlift, 2 squat, with
// its name in the app language (English fallback) and its picture. Another type leaves both empty.
#include <cstdint>
#include <string>

class VeskGuideBenchmarkModel {
public:
    std::string name;
    std::string imageName;
    int64_t type = 0;

    static VeskGuideBenchmarkModel initWithType(int64_t type);
};
