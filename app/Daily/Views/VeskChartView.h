#pragma once
// The yearly body-weight chart: one column of 10 points per day of a calendar year on a canvas that scrolls
// sideways behind a fixed value axis of six grid lines. The canvas (VeskChartDataView) draws the weights as a
// smoothed line over a gradient fill with a dot per weighed day, and the day numbers along its bottom
// (VeskDateView); the cover (KRChartCover) over the scroll view keeps the month names readable and shows the
// selected day's value in a bubble. A tap selects the day under the finger; pulling more than 40 points past
// either end when the canvas starts to decelerate pages to the previous or the next year.
//
// Values are shown in kilograms for a user of the weight unit 1, else in pounds as stored. A load
// (generateData) computes its data at once, lays out and redraws one main-queue turn later and half a second
// after that selects the last weighed day. The canvas and its day numbers are moved by the scroll view and
// keep backings only around the part in view (a year is 3,750 points wide), drawn once per load and again
// only when scrolling leaves the drawn part; the cover redraws while scrolling. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/graphics/Path.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/View.h"
#include "platform/ui/VisiblePartDrawingView.h"

class VeskChartDelegate {
public:
    virtual ~VeskChartDelegate() = default;
    // Once per load, just before the chart redraws.
    virtual void refreshView() = 0;
};

class VeskChartDataDelegate {
public:
    virtual ~VeskChartDataDelegate() = default;
    virtual void setDidplayMonth() {}
};

class DateViewDelegate {
public:
    virtual ~DateViewDelegate() = default;
    virtual void setDidplayMonth() {}
};

// Month label → the canvas x of its first and of its last day.
using VeskMonthPositions = std::map<std::string, std::vector<double>>;

// Day numbers along the bottom of the canvas and the x range of each month.
class VeskDateView : public platform::VisiblePartDrawingView {
public:
    static constexpr double kHeight = 20;
    VeskDateView();
    std::string className() const override { return "VeskDateView"; }

    std::vector<std::string> xTickArr;
    std::shared_ptr<VeskMonthPositions> displayMonthDic;
    double xmarkSpace = 10;
    platform::Date startDate;
    double year = 0;
    std::weak_ptr<DateViewDelegate> delegate;

    // "MMMM" (Gregorian) for a date of the current year, else "yyyy MMM" in the device calendar, in the app
    // language.
    std::string getMonthStringWithDate(platform::Date date);
    void drawRect(platform::Painter& painter, const platform::Rect& rect) override;

private:
    std::optional<platform::DateFormatter> currentYearFormat_, otherYearFormat_;
    // The dictionary the month positions were last taken into.
    std::weak_ptr<VeskMonthPositions> positionsOf_;
};

// The line, the fill and the dots of the year's weights.
class VeskChartDataView : public platform::VisiblePartDrawingView, public DateViewDelegate {
public:
    // One weighed day: its index in the year (0 = 1 January) and the shown value.
    using Point = std::pair<int64_t, double>;

    VeskChartDataView(const platform::Rect& frame);
    std::string className() const override { return "VeskChartDataView"; }
    // Adds the date view; call once after construction.
    void setUp();

    std::vector<std::string> xTickArr;
    std::vector<std::string> yTickArr;
    std::vector<Point> dataArr;
    platform::Date startDate;
    int64_t year = 0;
    double xmarkSpace = 10, ymarkSpace = 0, ySpace = 0, yMinValue = 0, yMaxValue = 0;
    std::weak_ptr<VeskChartDataDelegate> delegate;

    const std::shared_ptr<VeskDateView>& dateView() const { return dateView_; }
    const std::shared_ptr<platform::GradientLayer>& colorLayer() const { return colorLayer_; }
    const std::shared_ptr<platform::ShapeLayer>& fillMask() const { return fillMask_; }
    // The points in the view (y from the top), in day order.
    std::vector<platform::Point> points() const;
    // The line through the points: the smoothed curve for three or more, else none.
    std::optional<platform::Path> curvePath(const std::vector<platform::Point>& points) const;
    // The outline the fill is shown through (none with fewer than two points).
    std::optional<platform::Path> fillPath(const std::vector<platform::Point>& points) const;
    // One cubic segment from p1 to p2 with the neighbours p0 and p3, smoothing 0.6; gives the two control
    // points and appends the segment to the path.
    static std::pair<platform::Point, platform::Point> getControlPoint(platform::Point p0, platform::Point p1,
                                                                       platform::Point p2, platform::Point p3,
                                                                       platform::Path& path);

    void drawValueLine(platform::Painter& painter, const std::vector<platform::Point>& pointArr);
    void drawRect(platform::Painter& painter, const platform::Rect& rect) override;
    void setDidplayMonth() override;

private:
    std::shared_ptr<VeskDateView> dateView_;
    std::shared_ptr<platform::GradientLayer> colorLayer_;
    std::shared_ptr<platform::ShapeLayer> fillMask_;
};

// The month names that stick to the left edge and the selection bubble, over the scroll view.
class KRChartCover : public platform::View {
public:
    KRChartCover(const platform::Rect& frame);
    std::string className() const override { return "KRChartCover"; }

    double contentOffsetX = 0;
    double offsetY = 0;
    int64_t selectIndex = -1;
    std::string weighStr;
    std::shared_ptr<VeskMonthPositions> displayMonthDic = std::make_shared<VeskMonthPositions>();

    // Where a month's label is drawn (its x), for the current offset; none for an entry without two numbers.
    std::optional<double> monthLabelX(const std::string& label, const std::vector<double>& range) const;
    // The bubble's box around the selected day's value, in the cover; none without a selection.
    std::optional<platform::Rect> bubbleRect() const;
    void drawRect(platform::Painter& painter, const platform::Rect& rect) override;
};

class VeskChartView : public platform::View, public platform::ScrollViewDelegate, public VeskChartDataDelegate {
public:
    static constexpr double kPoundsPerKilogram = 2.20462262185;

    explicit VeskChartView(const platform::Rect& frame);
    std::string className() const override { return "VeskChartView"; }
    // Builds the scroll view, its tap and the cover; call once after construction (needs a shared owner).
    void setUp();

    int64_t year = 0;
    std::optional<platform::Date> showDate;
    std::weak_ptr<VeskChartDelegate> delegate;

    // Loads `year` and redraws everything (dropped while the axis draws).
    void generateData();
    void previousYear();
    void nextYear();
    void genXYSpace();
    void initDataView();
    // The selection for a tap at this x of the canvas.
    void tapResponse(double canvasX);

    // ScrollViewDelegate
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewWillBeginDecelerating(platform::ScrollView& scrollView) override;
    // VeskChartDataDelegate
    void setDidplayMonth() override;

    void drawRect(platform::Painter& painter, const platform::Rect& rect) override;

    platform::Date startDate() const { return startDate_; }
    bool unitW() const { return unitW_; }
    float yMinValue() const { return yMinValue_; }
    float yMaxValue() const { return yMaxValue_; }
    float ySpace() const { return ySpace_; }
    float ymarkSpace() const { return ymarkSpace_; }
    int32_t maxWidth() const { return maxWidth_; }
    const std::vector<std::string>& xTickArr() const { return xTickArr_; }
    const std::vector<std::string>& IDArray() const { return IDArray_; }
    const std::vector<VeskChartDataView::Point>& dataArr() const { return dataArr_; }
    const std::map<int64_t, double>& plotData() const { return plotData_; }
    const std::vector<std::string>& yTickArr() const { return yTickArr_; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<KRChartCover>& coverView() const { return coverView_; }
    const std::shared_ptr<VeskChartDataView>& dataView() const { return dataView_; }

private:
    void placeScrollAndSelection();
    // Selects the day when it holds a value (its text and height on the cover), else clears the selection.
    void selectDay(int64_t index);

    platform::Date startDate_;
    bool unitW_ = false;
    float yMinValue_ = 0, yMaxValue_ = 0, ySpace_ = 0;
    float xmarkSpace_ = 10, ymarkSpace_ = 0;
    int32_t yTickCount_ = 5;
    int32_t maxWidth_ = 0;
    std::vector<std::string> xTickArr_, IDArray_, yTickArr_;
    std::vector<VeskChartDataView::Point> dataArr_;
    std::map<int64_t, double> plotData_;
    bool drawing_ = false;
    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<KRChartCover> coverView_;
    std::shared_ptr<VeskChartDataView> dataView_;
};
