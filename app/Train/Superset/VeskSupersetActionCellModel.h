#pragma once
// VeskSupersetActionCellModel: one row of the superset sheet's list, for one exercise entry of the workout.
// Its fields are relays that the row cell binds to: whether the row is picked and can be picked, the
// exercise's catalogue name, the set-count text and the exercise id as decimal text.
//
// The count text depends on the sheet's caller: the logger (0) shows "x_done" with finished/total sets, the
// plan editor (1) "xx_set" or "xx_sets" with the number of sets; any other caller none.
#include <cstdint>
#include <memory>
#include <string>

#include "app/data/VeskActionModel.h"
#include "platform/foundation/Object.h"
#include "platform/reactive/Subjects.h"

class VeskSupersetActionCellModel : public platform::Object {
public:
    VeskSupersetActionCellModel(std::shared_ptr<VeskActionModel> action, uint64_t source);

    platform::rx::BehaviorRelay<bool> isSelected{false};
    platform::rx::BehaviorRelay<bool> isCanBeSelected{true};
    platform::rx::BehaviorRelay<std::string> title{""};
    platform::rx::BehaviorRelay<std::string> count{""};
    platform::rx::BehaviorRelay<std::string> actionId{""};
    std::shared_ptr<VeskActionModel> action;

    // The count text of an entry for a caller.
    static std::string countTextFor(const VeskActionModel& action, uint64_t source);
};
