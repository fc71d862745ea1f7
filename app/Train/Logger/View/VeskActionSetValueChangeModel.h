#pragma once
// The edit in progress of one field of one set in an exercise card: which field (0 weight, 1 repetitions,
// 2 time), which set (its index in the exercise's roundList), and what the exercise's sets looked like when
// the edit began. The card makes one when a set field begins editing and reads it on every change of that
// field, so that a retyped first-set value can follow into the other sets. A plain record; all flags start NO.
#include <cstdint>

class VeskActionModel;

class VeskActionSetValueChangeModel {
public:
    // The record of an edit of field changeType of set index beginning now: only the three flags of that
    // field type are filled, from the exercise entry as it stands (the first set's change flag, and whether
    // every set holds the first set's value and its default value).
    static VeskActionSetValueChangeModel withAction(const VeskActionModel& action, int64_t index,
                                                    int64_t changeType);

    int64_t changeType() const { return changeType_; }
    void setChangeType(int64_t type) { changeType_ = type; }
    int64_t index() const { return index_; }
    void setIndex(int64_t index) { index_ = index; }
    // Every set had exactly the first set's weight.
    bool isAllWeightSame() const { return isAllWeightSame_; }
    void setIsAllWeightSame(bool same) { isAllWeightSame_ = same; }
    // Every set still held its default (plan starting) weight.
    bool isAllWeightDefault() const { return isAllWeightDefault_; }
    void setIsAllWeightDefault(bool isDefault) { isAllWeightDefault_ = isDefault; }
    // The first set's change flag when the edit began: isWeightChanged for a weight edit, isRepsChanged for a
    // repetitions or time edit.
    bool isFirstValueChange() const { return isFirstValueChange_; }
    void setIsFirstValueChange(bool changed) { isFirstValueChange_ = changed; }
    bool isAllRepsSame() const { return isAllRepsSame_; }
    void setIsAllRepsSame(bool same) { isAllRepsSame_ = same; }
    // Every set's repetitions equal the plan's default repetitions for the exercise.
    bool isAllRepsDefault() const { return isAllRepsDefault_; }
    void setIsAllRepsDefault(bool isDefault) { isAllRepsDefault_ = isDefault; }
    bool isAllDurationSame() const { return isAllDurationSame_; }
    void setIsAllDurationSame(bool same) { isAllDurationSame_ = same; }
    // Every set's time equals the plan's default duration for the exercise.
    bool isAllDurationDefault() const { return isAllDurationDefault_; }
    void setIsAllDurationDefault(bool isDefault) { isAllDurationDefault_ = isDefault; }

private:
    int64_t changeType_ = 0;
    int64_t index_ = 0;
    bool isAllWeightSame_ = false;
    bool isAllWeightDefault_ = false;
    bool isFirstValueChange_ = false;
    bool isAllRepsSame_ = false;
    bool isAllRepsDefault_ = false;
    bool isAllDurationSame_ = false;
    bool isAllDurationDefault_ = false;
};
