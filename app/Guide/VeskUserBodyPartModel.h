#pragma once
// One body part of the questionnaire's focus choice: its number, the built-in plan that trains it, on which
// drawing it shows, its display name in the app language and its front and back highlight images.
//
// Part numbers: 1 arm, 2 shoulder, 3 back, 4 chest, 5 abs, 6 butt, 7 leg, 8 full body, 9 cardio, 10 olympic
// lifting, 20 upper body. Image names carry the user's gender ("img_man_arm_a", "img_woman_back"), or the
// word "gender" while it is not answered.
#include <cstdint>
#include <optional>
#include <string>

class VeskUserBodyPartModel {
public:
    int64_t part = 0;
    // Id of the built-in plan of the part; 0 where it has none.
    int64_t workoutType = 0;
    // 0 front drawing only, 1 back only, 2 both, −10 neither (an unknown part).
    int64_t partProperty = 0;
    // "" for an unknown part.
    std::string name;
    // None where the part has no highlight on that drawing.
    std::optional<std::string> positiveIconName;
    std::optional<std::string> backIconName;
    // Kept by the pickers.
    bool isSelected = false;

    // Everything from the part number, with the stored gender (VeskDataManager::getUserGender).
    static VeskUserBodyPartModel initWithPart(int64_t part);
    // The same with a gender already read (1 male, 2 female, else not answered).
    static VeskUserBodyPartModel initWithPart(int64_t part, int64_t gender);

    bool operator==(const VeskUserBodyPartModel&) const = default;
};
