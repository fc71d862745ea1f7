/*
 * Fills the list a card shows on demand, empty without a plan.
 */
#include "app/plans/VeskWorkoutListModel.h"

const VeskWorkoutListModel::Exercises& VeskWorkoutListModel::showActions() const {
    if (!showActions_) showActions_ = workout ? workout->exercises() : Exercises{};
    return *showActions_;
}
