#pragma once
// One training goal as the questionnaire and the profile show it: 0 muscle gain, 1 endurance, 2 maximum
// strength, 3 getting toned. The name is the app language's text capitalised word by word when that table
// has the key, else the English text as it stands; the explanation is looked up with the English fallback.
// Another goal number leaves the texts and the icon empty.
#include <cstdint>
#include <string>

class VeskUserGoalModel {
public:
    int64_t goal = 0;
    std::string goalName;
    std::string explain;
    std::string iconName;

    static VeskUserGoalModel initWithGoal(int64_t goal);
};
