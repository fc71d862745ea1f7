#pragma once
// One section of the exercise list: its rows (shared with the other groups by identity), its title and
// whether it shows. A group with no rows shows no header, so empty groups take no room.
#include <optional>
#include <string>
#include <vector>

#include "app/Exercise/VeskExerciseListModel.h"

class VeskExerciseGroupModel {
public:
    std::vector<VeskExerciseListModelPtr> exercises;
    std::optional<std::string> title;
    bool isShow = false;

    bool isShowHeader() const { return isShow && !exercises.empty(); }
};
