// One-repetition-maximum arithmetic.
#include "app/data/VeskDataManager.h"

double VeskDataManager::getRMWithLiftWeight(double weight, double reps) {
    if (reps == 1) return weight;
    return weight * reps / 30 + weight;
}
