#pragma once
// Record chart points over a sample's history, for the tests and benchmarks of the chart card: one point per
// training day (oldest first), valued by the day's volume in kilograms, as the volume measure.
#include <vector>

#include "app/Daily/VeskChartRecordModel.h"

std::vector<VeskChartRecordModelPtr> sampleTrainingDayVolumes();
