#pragma once
// One week of the workouts-per-week chart: how many workouts started in it, its first day, and the scale its
// bar is drawn at (workouts per level line and points per level line).
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/foundation/Date.h"

struct VeskWorkoutWeedDataModel {
    int64_t times = 0;
    std::optional<platform::Date> date;
    int64_t yLevelCountSpace = 1;
    double yLevelViewSpace = 34;
    bool isSelected = false;
};
using VeskWorkoutWeedDataModelPtr = std::shared_ptr<VeskWorkoutWeedDataModel>;
