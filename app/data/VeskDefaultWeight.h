#pragma once
// Weights are kept in pounds everywhere; the user's weight unit 1 means kilograms and 0 pounds. A set that
// still holds the starting weight computed for it (its default weight) is shown and recorded rounded to a
// whole unit of the user's unit, halves away from zero.
#include <cstdint>

#include "platform/foundation/Numbers.h"

class VeskDefaultWeight {
public:
    static constexpr double kPoundsPerKilogram = 2.20462262185;
    static constexpr int64_t kKilograms = 1;
    static constexpr int64_t kPounds = 0;

    // The weight rounded to whole kilograms, in pounds.
    static double kilogramRounding(double pounds) {
        return platform::numbers::roundHalfAwayFromZero(pounds / kPoundsPerKilogram) * kPoundsPerKilogram;
    }
    // The weight rounded to whole pounds.
    static double poundRounding(double pounds) { return platform::numbers::roundHalfAwayFromZero(pounds); }
    // The rounding of the user's unit, in pounds.
    static double rounded(double pounds, int64_t weightUnit) {
        return weightUnit == kKilograms ? kilogramRounding(pounds) : poundRounding(pounds);
    }
    // The weight in the user's unit.
    static double inUnit(double pounds, int64_t weightUnit) {
        return weightUnit == kKilograms ? pounds / kPoundsPerKilogram : pounds;
    }
};
