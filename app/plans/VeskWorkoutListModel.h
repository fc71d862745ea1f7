#pragma once
// VeskWorkoutListModel: one plan row of the two plan lists. It holds the stored plan itself (not a copy) and
// the exercise entries its card lists: set by whoever wants another list, otherwise the plan's own
// exercises, read at the first ask and kept from then on.
#include <memory>
#include <optional>

#include "app/data/VeskWorkoutModel.h"

class VeskWorkoutListModel {
public:
    using Exercises = VeskWorkoutModel::Exercises;

    VeskWorkoutListModel() = default;
    explicit VeskWorkoutListModel(std::shared_ptr<VeskWorkoutModel> workout) : workout(std::move(workout)) {}

    std::shared_ptr<VeskWorkoutModel> workout;

    const Exercises& showActions() const;
    void setShowActions(Exercises actions) { showActions_ = std::move(actions); }

private:
    mutable std::optional<Exercises> showActions_;
};
