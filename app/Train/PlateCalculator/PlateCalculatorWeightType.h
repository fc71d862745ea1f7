#pragma once
// The role of a weight row of the plate calculator: the weight to load, or the weight of the empty bar.
#include <cstdint>

enum class PlateCalculatorWeightType : int64_t { target = 0, bar = 1 };
