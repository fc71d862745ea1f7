/*
 * Sums the record weights of each stored training day into one chart point, in the order the data
 * manager lists the days.
 */
#include "app/Sample/VeskSampleChartPoints.h"

#include <memory>

#include "app/data/VeskDataManager.h"

std::vector<VeskChartRecordModelPtr> sampleTrainingDayVolumes() {
    std::vector<VeskChartRecordModelPtr> points;
    for (const auto& [day, records] : VeskDataManager::searchAllWorkoutDay()) {
        // Added up in double; only the finished total is narrowed to float.
        double volume = 0;
        for (const auto& record : records) volume += record.totalSIWeight;
        auto point = std::make_shared<VeskChartRecordModel>();
        point->setXValue(day);
        point->setYValue(static_cast<float>(volume));
        point->dataType = 2;
        points.push_back(point);
    }
    return points;
}
