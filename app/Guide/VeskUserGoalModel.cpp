#include "app/Guide/VeskUserGoalModel.h"

#include "app/Guide/VeskGuideDisplayText.h"
#include "app/Tool/VeskLocalizedText.h"

VeskUserGoalModel VeskUserGoalModel::initWithGoal(int64_t goal) {
    struct Row {
        const char* name;
        const char* explain;
        const char* icon;
    };
    static constexpr Row kRows[] = {
        {"muscle_gain", "muscle_gain_des", "icon_emoji_arm"},
        {"endurance", "endurance_des", "icon_emoji_battery"},
        {"max_strength", "max_strength_des", "icon_emoji_fire"},
        {"get_toned", "get_toned_des", "icon_emoji_smile"},
    };
    VeskUserGoalModel model;
    model.goal = goal;
    if (goal < 0 || goal > 3) return model;
    const Row& row = kRows[goal];
    model.goalName = capitalizedWhenTranslated(row.name);
    model.explain = localizedText(row.explain);
    model.iconName = row.icon;
    return model;
}
