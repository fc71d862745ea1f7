#pragma once
// VeskRMChartView: the record chart card of one exercise's records page: a rounded grey card that scales a
// value axis from the points of one measure, draws five dashed grid lines with their axis texts, hosts the
// scrolling bars (WVNormalBarChatView) beside the axis and shows a best-record pill at its bottom while the
// best day's bar is scrolled out of sight; a tap on the pill brings the best bar back.
//
// setAllWork works out the axis at once (axisFor) and rebuilds the card one main-queue turn later: the grid
// is redrawn, the pill and the bar chart are replaced, so a change of measure starts a new selection and
// scroll position. The bar chart sits at x 35, y 65, width − 47, height 160, placed by its leading edge so that
// it stands 35 from the right edge in right to left; the grid spans y 65 to 205, the bars' full range.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/Daily/VeskChartRecordModel.h"
#include "app/Daily/Views/WVNormalBarChatView.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MakerConstraint.h"
#include "platform/ui/View.h"

class VeskRMChartView : public platform::View, public WVNormalBarChatViewDelegate {
public:
    // The value axis of a list of points, in 32-bit float arithmetic as the chart has always drawn it.
    struct Axis {
        float yMinValue = 0;
        // The axis top: 100 for an all-zero list, else ⌊max × 1.25 / 5⌋ × 5 + 5.
        float yMaxValue = 0;
        float ySpace = 0;
        // The index of the largest value, the newest of equal ones; −1 without points.
        int64_t maxIndex = -1;
        // The five axis texts, lowest first.
        std::vector<std::string> yTickArr;
    };
    static Axis axisFor(const std::vector<VeskChartRecordModelPtr>& points, int32_t tickCount = 4);

    explicit VeskRMChartView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskRMChartView"; }

    const std::vector<VeskChartRecordModelPtr>& allWork() const { return allWork_; }
    // Takes the points (oldest day first) and rebuilds the card; the view must be held by a shared pointer.
    void setAllWork(std::vector<VeskChartRecordModelPtr> points);

    // The bar chart's report of its visible bars: shows, points or hides the pill.
    void visiblePathsAfterScroll(const std::vector<platform::IndexPath>& paths) override;
    // The pill's tap: selects the best bar and brings it to the centre.
    void gotoBestRecord();

    void drawRect(platform::Painter& painter, const platform::Rect& rect) override;

    float ymarkSpace() const { return ymarkSpace_; }
    int32_t yTickCount() const { return yTickCount_; }
    float yMinValue() const { return axis_.yMinValue; }
    float yMaxValue() const { return axis_.yMaxValue; }
    float ySpace() const { return axis_.ySpace; }
    int64_t maxIndex() const { return axis_.maxIndex; }
    const std::vector<std::string>& yTickArr() const { return axis_.yTickArr; }
    const std::vector<VeskChartRecordModelPtr>& dataArr() const { return dataArr_; }
    // The best point; none without points.
    VeskChartRecordModelPtr bestModel() const;
    const std::shared_ptr<WVNormalBarChatView>& dataView() const { return dataView_; }
    const std::shared_ptr<platform::Control>& searchBestControl() const { return searchBestControl_; }
    const std::shared_ptr<platform::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<platform::Label>& dateLabel() const { return dateLabel_; }
    const std::shared_ptr<platform::ImageView>& arrow_prev() const { return arrow_prev_; }
    const std::shared_ptr<platform::ImageView>& arrow_next() const { return arrow_next_; }

private:
    void rebuild();
    void makeSearchBestControl();
    void makeDataView();
    // Which arrow the pill shows: toward the newer bars (trailing) or toward the older ones (leading).
    void pointPill(bool towardNewer);

    float ymarkSpace_ = 35;
    int32_t yTickCount_ = 4;
    Axis axis_;
    std::vector<VeskChartRecordModelPtr> allWork_;
    std::vector<VeskChartRecordModelPtr> dataArr_;
    // The index in dataArr of each point, by identity.
    std::unordered_map<const VeskChartRecordModel*, int64_t> indexOf_;
    std::shared_ptr<WVNormalBarChatView> dataView_;
    std::shared_ptr<platform::Control> searchBestControl_;
    std::shared_ptr<platform::Label> contentLabel_;
    std::shared_ptr<platform::Label> dateLabel_;
    std::shared_ptr<platform::ImageView> arrow_prev_;
    std::shared_ptr<platform::ImageView> arrow_next_;
    std::shared_ptr<platform::MakerConstraint> prevWidth_;
    std::shared_ptr<platform::MakerConstraint> nextWidth_;
    std::shared_ptr<platform::MakerConstraint> contentLeading_;
    std::shared_ptr<platform::MakerConstraint> dateTrailing_;
};
