#pragma once
// VeskTrainTimesChartHeaderView: the year over a year's weeks in the workouts-per-week chart, pinned to the
// header's top and leading edges. Main thread only.
#include <memory>
#include <string>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Label.h"

class VeskTrainTimesChartHeaderView : public platform::CollectionReusableView {
public:
    VeskTrainTimesChartHeaderView();
    std::string className() const override { return "VeskTrainTimesChartHeaderView"; }
    const std::shared_ptr<platform::Label>& yearLabel() const { return yearLabel_; }

private:
    std::shared_ptr<platform::Label> yearLabel_;
};
