/*
 * Gives the shared choices page what is particular to this question: a table that turns a stored
 * number into an option's emoji, title and sign, and the stored list to read and write.
 */
#include "app/Guide/View/VeskExtraGoalView.h"

#include "app/Tool/VeskLocalizedText.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/TextCase.h"

VeskExtraGoalTypeModel VeskExtraGoalTypeModel::initWithType(VeskExtraGoal type) {
    struct Row {
        const char* emoji;
        const char* titleKey;
        const char* sign;
    };
    static constexpr Row kRows[] = {
        {"\U0001F951", "vesk_get_healthier", "healthier"},
        {"\U0001F3C3", "vesk_make_exercise_a_habit", "exercise"},
        {"\U0001F9D8\u200D\u2640\uFE0F", "relieve_stress", "relive"},
        {"\U0001F44D", "vesk_boost_confidence", "confidence"},
        {"\U0001F6CF\uFE0F", "better_sleep", "sleep"},
    };
    VeskExtraGoalTypeModel model;
    model.type = type;
    // Rows are found by type - 1, so 5 reads the last row; 0, 6 or a negative number must not
    // reach the array.
    if (type < 1 || type > 5) return model;
    const Row& row = kRows[type - 1];
    model.emoji = row.emoji;
    model.title = localizedText(row.titleKey);
    // Sleep's title alone is recased: lowered first, so that "Better Sleep" ends as "Better
    // sleep".
    if (type == 5) model.title = platform::text::uppercaseFirst(platform::text::lowercase(model.title));
    model.dataSign = row.sign;
    return model;
}

VeskExtraGoalView::VeskExtraGoalView()
    : VeskIconTitleChoicesView("guide.exgoal", "vesk_have_extra_goals", 30, {0.1, 0.05}, 0, 1, 5) {}

platform::Value VeskExtraGoalView::storedList() const { return VeskDataManager::getUserExtraGoals(); }

void VeskExtraGoalView::store(const platform::Value& list) const { VeskDataManager::setUserExtraGoals(list); }
