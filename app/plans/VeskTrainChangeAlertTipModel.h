#pragma once
// One option of the plan-change dialog: 0 regenerate this plan, 1 regenerate all built-in plans, 2 only
// update the profile (the one option with a second line). Any other type has no texts.
#include <cstdint>
#include <optional>
#include <string>

class VeskTrainChangeAlertTipModel {
public:
    std::string title;
    std::optional<std::string> subTitle;
    int64_t type = 0;
    bool isSelected = false;

    static VeskTrainChangeAlertTipModel initWithType(int64_t type);
};
