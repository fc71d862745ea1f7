#pragma once
// VeskWorkoutExerciseCardFooterViewDataModel: one chip of the recent-set strip, a set the exercise was lately
// done with, compared with the set being edited. Its text puts in the accent colour the values that differ
// from the set (all of it for a whole difference); a chosen chip holding the set's very values is drawn in
// the accent colour with white text.
#include <cstdint>
#include <memory>
#include <string>

#include "app/data/VeskActionSetModel.h"
#include "app/data/VeskRecentActionSetDataModel.h"
#include "platform/foundation/Object.h"
#include "platform/graphics/AttributedString.h"

class VeskWorkoutExerciseCardFooterViewDataModel : public platform::Object {
public:
    static constexpr const char* kAccent = "#354AD8";
    // The joiner of weight and repetitions (or time): a blank, the multiplication sign and a blank.
    static constexpr const char* kJoiner = " \u00D7 ";

    std::string className() const override { return "VeskWorkoutExerciseCardFooterViewDataModel"; }

    std::shared_ptr<VeskActionSetModel> set;
    int64_t type = 0;
    VeskRecentActionSetDataModel setData;
    platform::AttributedString attString;
    bool isAllSame = false;
    bool isSelected = false;

    // The set's weight, a default weight rounded to a whole unit of the user's unit (in pounds).
    static double normalizedWeight(const VeskActionSetModel& set);
    // The row holds the set's values: weights equal as "%.5f" texts and the same repetitions.
    static bool holdsValuesOf(const VeskRecentActionSetDataModel& row, const VeskActionSetModel& set);

    // Rebuilds the text, its colours and isAllSame from the set, the row and the selection.
    void updateAttString();
};
