/*
 * Takes a snapshot of an exercise at the start of a field edit. The change type picks which group
 * of flags is copied, and the other groups keep their false defaults.
 */
#include "app/Train/Logger/View/VeskActionSetValueChangeModel.h"

#include "app/data/VeskActionModel.h"

VeskActionSetValueChangeModel VeskActionSetValueChangeModel::withAction(const VeskActionModel& action, int64_t index,
                                                                        int64_t changeType) {
    VeskActionSetValueChangeModel record;
    record.setChangeType(changeType);
    record.setIndex(index);
    // With no sets this is null, and the null test in each case below then turns the first-set
    // flag into false instead of reading through it.
    const auto& first = action.roundList.empty() ? nullptr : action.roundList.front();
    switch (changeType) {
        case 0:
            record.setIsAllWeightSame(action.isAllWeightSame());
            record.setIsAllWeightDefault(action.isAllWeightDefault());
            record.setIsFirstValueChange(first && first->isWeightChanged);
            break;
        case 1:
            record.setIsAllRepsSame(action.isAllRepsSame());
            record.setIsAllRepsDefault(action.isAllRepsDefault());
            record.setIsFirstValueChange(first && first->isRepsChanged);
            break;
        case 2:
            record.setIsAllDurationSame(action.isAllTimeSame());
            record.setIsAllDurationDefault(action.isAllTimeDefault());
            record.setIsFirstValueChange(first && first->isRepsChanged);
            break;
        // An unknown type still yields a record with its type and index, but with no flag set.
        default:
            break;
    }
    return record;
}
