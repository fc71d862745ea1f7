#pragma once
// Helpers of the plate tests: the weights of a list of plates, in order, and the user defaults the plate
// screens keep their choices in.
#include <vector>

#include "app/Train/PlateCalculator/VeskPlateModel.h"
#include "platform/foundation/UserDefaults.h"

inline std::vector<float> weightsOf(const VeskPlateList& plates) {
    std::vector<float> out;
    for (const auto& p : plates) out.push_back(p->weightValue);
    return out;
}

inline platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }
