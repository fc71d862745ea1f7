#pragma once
// One chip of an active filter of the exercise list: the text shown and the body area or the equipment item
// it stands for (decimal texts; the other one is none).
#include <optional>
#include <string>

class VeskExerciseFilterSelectedModel {
public:
    std::string name;
    std::optional<std::string> equipmentId;
    std::optional<std::string> bodyPartId;
};
