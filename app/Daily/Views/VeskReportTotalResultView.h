#pragma once
// VeskReportTotalResultView: the report tab's totals card: "totals" over a white panel with three equal
// columns (workouts, training minutes, volume in the user's unit) split by pixel lines, and the
// workouts-per-week chart under them while there are records. A tap on a column runs tapClosure.
//
// The four relays take values on any thread; the card applies them on the main thread: the three texts to
// the columns (the volume column's title made again with the current unit on each new volume), the records to
// the chart, whose height is 0 without records. Main thread only, but for the relays.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Daily/Views/VeskReportTotalResultItemView.h"
#include "app/Daily/Views/VeskTrainTimesChartView.h"
#include "app/data/VeskWorkoutRecordModel.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Subjects.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskReportTotalResultView : public platform::View {
public:
    explicit VeskReportTotalResultView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskReportTotalResultView"; }

    platform::rx::BehaviorRelay<std::string> totalCount{"0"};
    platform::rx::BehaviorRelay<std::string> duration{"0"};
    platform::rx::BehaviorRelay<std::string> weight{"0"};
    platform::rx::BehaviorRelay<std::vector<VeskWorkoutRecordModel>> workouts{std::vector<VeskWorkoutRecordModel>{}};
    std::function<void()> tapClosure;

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
    const std::shared_ptr<VeskReportTotalResultItemView>& workoutTotalView() const { return workoutTotalView_; }
    const std::shared_ptr<VeskReportTotalResultItemView>& durationTotalView() const { return durationTotalView_; }
    const std::shared_ptr<VeskReportTotalResultItemView>& weightTotalView() const { return weightTotalView_; }
    const std::shared_ptr<platform::View>& leftLine() const { return leftLine_; }
    const std::shared_ptr<platform::View>& rightLine() const { return rightLine_; }
    const std::shared_ptr<VeskTrainTimesChartView>& chartView() const { return chartView_; }

private:
    void layout();
    void layoutChart(bool empty);
    void showVolumeTitle();

    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<VeskReportTotalResultItemView> workoutTotalView_;
    std::shared_ptr<VeskReportTotalResultItemView> durationTotalView_;
    std::shared_ptr<VeskReportTotalResultItemView> weightTotalView_;
    std::shared_ptr<platform::View> leftLine_;
    std::shared_ptr<platform::View> rightLine_;
    std::shared_ptr<VeskTrainTimesChartView> chartView_;
    platform::rx::DisposeBag disposeBag_;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};
