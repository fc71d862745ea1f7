#pragma once
// One departure of a finished workout from its stored plan, as the plan-update dialog lists it.
//
// A change is shared by std::shared_ptr between the dialog's list, its row and the step that writes the
// selected changes into the plan. The entries it names are the live entry objects of the two plans, never
// copies, so that step can find them again in the plan's list. Fields its kind does not name stay empty.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/Train/Finish/VeskWorkoutChangedType.h"
#include "app/data/VeskActionModel.h"

class VeskWorkoutChangedViewModel {
public:
    using Entries = std::vector<std::shared_ptr<VeskActionModel>>;

    VeskWorkoutChangedType type = VeskWorkoutChangedType::valueChanged;
    // An entry of the stored plan's list.
    std::shared_ptr<VeskActionModel> originalAction;
    // An entry of the performed workout's list.
    std::shared_ptr<VeskActionModel> action;
    // The exercise id a replacing entry stands in for.
    std::optional<int64_t> replaceActionId;
    std::optional<Entries> supersetActions;
    // Entries of the performed workout.
    std::optional<Entries> supersetNewActions;
    // Only selected changes are written into the plan; every change starts selected.
    bool isSelected = true;

    explicit VeskWorkoutChangedViewModel(VeskWorkoutChangedType type) : type(type) {}
};
