#pragma once
// VeskChartRecordModel: one training day of a record chart and the value of one measure on it.
//
// The day travels as "yyyyMMdd" with English digits and names the point everywhere in the chart; its short
// label is month and day without leading zeros ("20240307" gives "3-7"). The value is in the user's weight
// unit. The measures are numbered 0 best estimated one-repetition maximum, 1 heaviest set, 2 volume of the day.
//
// Points are shared: the records page keeps its lists of them, and the chart card, the bar chart and its
// cells read and mark the same objects (isBest, isSelect), so they travel as VeskChartRecordModelPtr.
#include <cstdint>
#include <memory>
#include <string>

class VeskChartRecordModel {
public:
    // The value rounded to a whole number, halves away from zero; follows setYValue.
    int64_t yShow() const { return yShow_; }
    float yValue() const { return yValue_; }
    void setYValue(float value);
    // Month and day of xValue joined by "-", without leading zeros; follows setXValue.
    const std::string& xShow() const { return xShow_; }
    const std::string& xValue() const { return xValue_; }
    // A day that is not eight digits long reads its missing month or day as 0.
    void setXValue(std::string day);

    int64_t dataType = 0;
    bool isBest = false;
    bool isSelect = false;

private:
    int64_t yShow_ = 0;
    float yValue_ = 0;
    std::string xShow_;
    std::string xValue_;
};

using VeskChartRecordModelPtr = std::shared_ptr<VeskChartRecordModel>;
