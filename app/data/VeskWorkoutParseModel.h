#pragma once
// One element of a plan's data JSON: `name` (written as 1, or 0 for a plan saved from a workout; ignored on
// reading) and `exercise`, the entries in their JSON form. A plan's `data` is a JSON array of exactly one such element; readers use the first.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/VeskActionModel.h"
#include "platform/foundation/FieldTable.h"

class VeskWorkoutParseModel {
public:
    using Exercises = std::vector<std::shared_ptr<VeskActionModel>>;

    int64_t name = 0;
    Exercises exercise;

    static const platform::FieldTable<VeskWorkoutParseModel>& fields();

    // The data text of these entries: a one-element array with that name.
    static std::string dataTextWithExercises(const Exercises& exercises, int64_t name = 1);
    // The entries of the first element of a data text; empty when the text is empty or holds none.
    static Exercises exercisesWithDataText(std::string_view data);
};
