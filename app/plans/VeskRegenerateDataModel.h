#pragma once
// The search terms of one built-in plan (101–113), one per position of the plan, from which the plan
// generator draws the plan's exercises. Setting the plan id builds the list: plans 112 and 113 (five by five)
// have no terms, and an id outside 101–113 leaves the list unset.
#include <cstdint>
#include <optional>
#include <vector>

#include "app/plans/VeskSearchTerm.h"

class VeskRegenerateDataModel {
public:
    using Tags = std::vector<std::string>;

    int64_t workoutId() const { return workoutId_; }
    // Stores the id and builds its terms, each with its position as index.
    void setWorkoutId(int64_t workoutId);

    // Unset for an id outside 101–113; termListOrEmpty reads an unset list as empty.
    const std::optional<std::vector<VeskSearchTerm>>& termList() const { return termList_; }
    const std::vector<VeskSearchTerm>& termListOrEmpty() const;
    void setTermList(std::vector<VeskSearchTerm> terms) { termList_ = std::move(terms); }

    // A new term with these lists; needEqual exactly when the index argument is not 3 and the plan is 104.
    // The term's own index is left at 0.
    VeskSearchTerm getDataWithMuscleTags(Tags muscleTags, Tags typeTags, Tags bodyPart, int64_t index) const;
    // The short forms: the full form with the other lists empty and the index argument 0.
    VeskSearchTerm getDataWithMuscleTags(Tags muscleTags) const;
    VeskSearchTerm getDataWithMuscleTags(Tags muscleTags, Tags typeTags) const;
    VeskSearchTerm getDataWithTypeTags(Tags typeTags) const;
    VeskSearchTerm getDataWithTypeTags(Tags typeTags, Tags bodyPart) const;
    VeskSearchTerm getDataWithBodyPart(Tags bodyPart) const;

private:
    std::vector<VeskSearchTerm> termsOf(int64_t workoutId) const;

    int64_t workoutId_ = 0;
    std::optional<std::vector<VeskSearchTerm>> termList_;
};
