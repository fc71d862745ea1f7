#pragma once
// WVNormalBarChatView: the horizontally scrolling bars of a record chart, one bar per point and one section per
// calendar year (years ascending, each headed by its year, the header held at the visible leading edge while
// its bars scroll by). The layout mirrors in right to left: the oldest year stands at the right.
//
// One bar is selected at a time. Building the chart marks the best point's bar and selects it when it and the
// newest bar fit on one screen, else the newest bar, scrolled to the centre. A selected ordinary bar shows its
// value; the selected best bar shows its callout (measure, value, unit). While the best bar sits at an edge of
// the strip, the callout moves inward to stay on the card, and an overlay copy of it is drawn outside the
// scrolling area so that it is not cut off. When scrolling stops the delegate hears which bars are visible.
//
// The collection view reaches 55 points above the chart (room for callouts over the top grid line of the
// card): frame x 5, y −55, width − 10, height + 55. The card makes a new chart for every list of points.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/Daily/VeskChartRecordModel.h"
#include "app/Daily/Views/WVNormalBarChartCell.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/View.h"

class WVNormalBarChatViewDelegate {
public:
    virtual ~WVNormalBarChatViewDelegate() = default;
    virtual void visiblePathsAfterScroll(const std::vector<platform::IndexPath>& paths) = 0;
};

class WVNormalBarChatView : public platform::View {
public:
    static constexpr double kItemWidth = 20;
    static constexpr double kBarSpacing = 10;
    static constexpr double kSectionTop = 16;
    static constexpr double kReachAbove = 55;

    explicit WVNormalBarChatView(const platform::Rect& frame = platform::Rect());
    ~WVNormalBarChatView() override;
    std::string className() const override { return "WVNormalBarChatView"; }

    void setDelegate(std::weak_ptr<WVNormalBarChatViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const VeskChartRecordModelPtr& maxModel() const { return maxModel_; }
    void setMaxModel(VeskChartRecordModelPtr model) { maxModel_ = std::move(model); }
    double maxValue() const { return maxValue_; }
    void setMaxValue(double value) { maxValue_ = value; }
    double minValue() const { return minValue_; }
    void setMinValue(double value) { minValue_ = value; }
    // The points, oldest day first; setting them builds the chart.
    const std::vector<VeskChartRecordModelPtr>& dataSource() const { return dataSource_; }
    void setDataSource(std::vector<VeskChartRecordModelPtr> points);

    // The point of a bar; none for no path or one outside the chart.
    VeskChartRecordModelPtr recordModelWith(const std::optional<platform::IndexPath>& indexPath) const;
    // Selects the bar of the point's day (the first bar when no bar has it) and scrolls the best bar to the
    // centre, always animated.
    void scrollToModel(const VeskChartRecordModelPtr& model, bool animation);
    // Tells the delegate the visible bars.
    void refreshBestBar();

    const std::shared_ptr<platform::CollectionView>& collectionView() const { return collectionView_; }
    double itemWidth() const { return kItemWidth; }
    const std::vector<std::vector<VeskChartRecordModelPtr>>& datas() const { return datas_; }
    const std::optional<platform::IndexPath>& currentSelect() const { return currentSelect_; }
    const std::optional<platform::IndexPath>& bestIndexPath() const { return bestIndexPath_; }
    // The overlay copy of the best callout; null until first needed.
    const std::shared_ptr<WVNormalBarChartCell>& fullBestCell() const { return fullBestCell_; }
    // The best callout's width, measured once; 0 without a best bar.
    double bestViewWidth();
    // The best bar's cell while it is on screen.
    std::shared_ptr<WVNormalBarChartCell> bestCell() const;

    // What the collection view asks and tells (its data source, layout delegate and scroll delegate).
    int64_t numberOfSections() const { return static_cast<int64_t>(datas_.size()); }
    int64_t numberOfItemsInSection(int64_t section) const;
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(const platform::IndexPath& indexPath);
    std::shared_ptr<platform::CollectionReusableView> viewForHeaderAtIndexPath(const platform::IndexPath& indexPath);
    // A tap on a bar: selects it unless it is the selected one.
    void didSelectItemAtIndexPath(const platform::IndexPath& indexPath);
    void scrollViewDidScroll();
    void scrollViewDidEndScrolling();
    // Places the best callout and its overlay for the current scroll position.
    void resetBestViewShow();

private:
    class Adapter;
    void checkBest();
    void scrollToLatest();
    void select(const platform::IndexPath& indexPath);
    void configLeftBestCellWith(const VeskChartRecordModelPtr& model, double bestCenterX, double indicatorX);

    std::weak_ptr<WVNormalBarChatViewDelegate> delegate_;
    std::vector<VeskChartRecordModelPtr> dataSource_;
    double maxValue_ = 0;
    double minValue_ = 0;
    VeskChartRecordModelPtr maxModel_;
    std::shared_ptr<platform::CollectionView> collectionView_;
    std::vector<std::vector<VeskChartRecordModelPtr>> datas_;
    std::optional<platform::IndexPath> currentSelect_;
    std::optional<platform::IndexPath> bestIndexPath_;
    std::shared_ptr<WVNormalBarChartCell> fullBestCell_;
    std::optional<double> bestViewWidth_;
    // The best cell's callout offset (points of the cell) from the last placement.
    double bestOffset_ = 0;
    std::shared_ptr<Adapter> adapter_;
};
