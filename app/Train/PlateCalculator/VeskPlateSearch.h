#pragma once
// Which plates go on each end of the bar for a target weight. All arithmetic is single precision, in the
// user's current weight unit; the plates come heaviest first (the grid's available plates), and both searches
// depend on that order. Neither search loads more than target − bar, nor more than kPlateMaxCount per side.
#include <string>

#include "app/Train/PlateCalculator/VeskPlateModel.h"
#include "platform/reactive/Subjects.h"

class VeskPlateSearch {
public:
    static constexpr size_t kPlateMaxCount = 7;

    // The sum of the plates' weights, added in list order.
    static float total(const VeskPlateList& plates);

    // Exact search over repeated subsets: each subset (by size, then positions in lexicographic order) loaded
    // the largest whole number of times that fits. The exact loading whose first plate is heaviest wins
    // (earliest on a tie); without one, the heaviest approximation, fewest plates on a tie.
    static VeskPlateList plateCombinations(const VeskPlateList& plates, float bar, float target);
    // Greedy fill: as many pairs of each plate as still fit, heaviest first.
    static VeskPlateList closestPlates(const VeskPlateList& plates, float bar, float target);

    // The sheet's evaluation: reads both texts (a number only when the whole text is one, else 0), runs both
    // searches and keeps the heavier result (fewer plates on a tie, then the greedy one). Publishes tipWeight
    // first, then resultPlates: with a bar above 0 the tip is −1 when bar + both sides equal the target exactly,
    // else that loaded total; without a bar the tip is 0 and no plate is loaded.
    static void calculatePlates(const std::string& targetText, const std::string& barText,
                                const VeskPlateList& plates, const platform::rx::BehaviorRelay<float>& tipWeight,
                                const platform::rx::BehaviorRelay<VeskPlateList>& resultPlates);
};
