#pragma once
// VeskTrainTimesChartCell: one week of the workouts-per-week chart: its bar (accent while selected, with the
// count over it), the week's first day and month under it. Main thread only.
#include <memory>
#include <string>

#include "app/Daily/Views/VeskWorkoutWeedDataModel.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/MakerConstraint.h"

class VeskTrainTimesChartCell : public platform::CollectionViewCell {
public:
    VeskTrainTimesChartCell();
    std::string className() const override { return "VeskTrainTimesChartCell"; }

    // Shows the week: colour, count, day and month, and the bar's height yLevelViewSpace × times /
    // yLevelCountSpace.
    void configWithWeek(const VeskWorkoutWeedDataModel& week);

    const std::shared_ptr<platform::Label>& numLabel() const { return numLabel_; }
    const std::shared_ptr<platform::View>& barView() const { return barView_; }
    const std::shared_ptr<platform::Label>& dayLabel() const { return dayLabel_; }
    const std::shared_ptr<platform::Label>& monthLabel() const { return monthLabel_; }

private:
    std::shared_ptr<platform::Label> numLabel_;
    std::shared_ptr<platform::View> barView_;
    std::shared_ptr<platform::Label> dayLabel_;
    std::shared_ptr<platform::Label> monthLabel_;
    std::shared_ptr<platform::MakerConstraint> barHeight_;
    std::optional<platform::Date> shownDate_;
};
