#pragma once
// One body area of the exercise library: the numbering of the catalogue's `work_part` values and of custom
// exercises' body parts (1 arm, 2 shoulder, 3 back, 4 chest, 5 core, 6 glutes, 7 leg, 8 full body, 9 cardio,
// 10 olympic, 20 upper body), its string-table key and its display name.
#include <cstdint>
#include <string>

class VeskBodyPartModel {
public:
    int64_t part = 0;
    bool isSelected = false;

    static VeskBodyPartModel initWithPart(int64_t part) { return VeskBodyPartModel{part, false}; }

    // The string-table key; "" for 11–19 and numbers outside 1–20.
    std::string name() const;
    // The key's text in the app language, English where that has none; "" for an empty key.
    std::string showName() const;
};
