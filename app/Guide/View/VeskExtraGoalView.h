#pragma once
// The question of further goals besides training: five options, any number chosen, kept in the order chosen.
// Stored as a list of the options' numbers (decimal texts) when the user goes on or back with something
// chosen; the next event "guide_exgoal_next" carries the chosen signs joined by "_".
#include <string>

#include "app/Guide/View/VeskIconTitleListView.h"

// 1 get healthier, 2 make exercise a habit, 3 relieve stress, 4 boost confidence, 5 better sleep.
using VeskExtraGoal = int64_t;

class VeskExtraGoalTypeModel {
public:
    bool isSelected = false;
    std::string emoji;
    std::string title;
    VeskExtraGoal type = 0;
    bool isAnimateFinished = false;
    std::string dataSign;

    // Another value leaves the emoji, title and sign empty.
    static VeskExtraGoalTypeModel initWithType(VeskExtraGoal type);
};

class VeskExtraGoalView : public VeskIconTitleChoicesView<VeskExtraGoalTypeModel, &VeskExtraGoalTypeModel::isAnimateFinished> {
public:
    VeskExtraGoalView();
    std::string className() const override { return "VeskExtraGoalView"; }

protected:
    platform::Value storedList() const override;
    void store(const platform::Value& list) const override;
    std::string nextEventName() const override { return "guide_exgoal_next"; }
};
