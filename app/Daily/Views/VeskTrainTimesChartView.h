#pragma once
// VeskTrainTimesChartView: the workouts-per-week chart of the totals card: one bar per calendar week (by the
// user's first day of the week) from the first week that starts in 2018 to the current week, one section per
// year under a pinned year label, over dashed level lines labelled at their leading side. The newest week with
// workouts is selected (accent bar with its count); a tap on another week with workouts moves the selection.
//
// Each list accepted into `workouts` (on the main thread) rebuilds the weeks, the scale, the lines and the
// selection; "ShowLatestWeekTrainTimes" selects the latest week with workouts again and, 0.1 s later, scrolls
// the newest week to the trailing edge. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Daily/Views/VeskDashLineView.h"
#include "app/Daily/Views/VeskWorkoutWeedDataModel.h"
#include "app/data/VeskWorkoutRecordModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Subjects.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskTrainTimesChartView : public platform::View {
public:
    using Records = std::vector<VeskWorkoutRecordModel>;
    using Weeks = std::vector<std::vector<VeskWorkoutWeedDataModelPtr>>;

    // The scale the largest weekly count m gives: ⌈m / 4⌉ workouts per level, ⌈m / that⌉ levels, 136 points
    // shared out between the levels.
    struct Scale {
        int64_t yLevelSpace = 1;
        int64_t levelCount = 5;
        double lineVerticalSpace = 34;
    };
    static Scale scaleForLargestWeek(int64_t m);

    // The height the host gives the chart: the title's line height + 10 + 251.
    static double heightForView();

    explicit VeskTrainTimesChartView(const platform::Rect& frame = platform::Rect());
    ~VeskTrainTimesChartView() override;
    std::string className() const override { return "VeskTrainTimesChartView"; }

    // The records behind the chart (only their starts are read).
    platform::rx::BehaviorRelay<Records> workouts{Records{}};
    // Runs the update with the list at once.
    void configWith(const Records& records);
    // Selects the latest week with workouts again and schedules the scroll to the newest week.
    void showLatestWeekData();

    // What the collection view asks and tells.
    int64_t numberOfSections() const { return static_cast<int64_t>(dataSource_.size()); }
    int64_t numberOfItemsInSection(int64_t section) const;
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(const platform::IndexPath& indexPath);
    std::shared_ptr<platform::CollectionReusableView> viewForHeaderAtIndexPath(const platform::IndexPath& indexPath);
    platform::Size sizeForItem() const;
    platform::Size referenceSizeForHeaderInSection(int64_t section) const;
    platform::EdgeInsets insetForSectionAtIndex(int64_t section) const;
    void didSelectItemAtIndexPath(const platform::IndexPath& indexPath);

    const Weeks& dataSource() const { return dataSource_; }
    const std::optional<platform::IndexPath>& currentSelectIndexPath() const { return currentSelectIndexPath_; }
    const std::optional<platform::IndexPath>& latestIndexPath() const { return latestIndexPath_; }
    int64_t levelCount() const { return scale_.levelCount; }
    int64_t yLevelSpace() const { return scale_.yLevelSpace; }
    double lineVerticalSpace() const { return scale_.lineVerticalSpace; }
    const std::vector<std::shared_ptr<platform::Label>>& horizontalValues() const { return horizontalValues_; }
    const std::vector<std::shared_ptr<VeskDashLineView>>& dashLines() const { return dashLines_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::CollectionView>& listView() const { return listView_; }

    static constexpr double dashLineLeft = 40;
    static constexpr double dashLineRight = 20;
    static constexpr double yLabelDashLineSpace = 12;
    static constexpr double yearTopSpace = 12;
    static constexpr double yearHeight = 15;
    static constexpr double dashLineStartY = 63;
    static constexpr double dashLineShowAreaHeight = 136;
    // The list's height, fixed from the creation scale: 34 × 4 + (63 − 12) + 10 + 14 + 11.
    static constexpr double kListHeight = 222;

private:
    class Adapter;
    void update(const Records& records);
    void makeWeekData(const Records& records);
    void drawLevelLines();
    void selectLatestWeek();
    void updateWeekSelection(const platform::IndexPath& indexPath, bool selected);
    void scrollToNewestWeek();
    VeskWorkoutWeedDataModelPtr weekAt(const platform::IndexPath& indexPath) const;

    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<platform::CollectionView> listView_;
    std::vector<std::shared_ptr<platform::Label>> horizontalValues_;
    std::vector<std::shared_ptr<VeskDashLineView>> dashLines_;
    Scale scale_;
    Weeks dataSource_;
    std::optional<platform::IndexPath> currentSelectIndexPath_;
    std::optional<platform::IndexPath> latestIndexPath_;
    std::shared_ptr<Adapter> adapter_;
    platform::rx::DisposeBag disposeBag_;
    platform::NotificationToken latestWeekToken_;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};
