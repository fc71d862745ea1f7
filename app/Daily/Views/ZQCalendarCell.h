#pragma once
// ZQCalendarCell: one day of the month calendar, a day number over a circle. The label is 30 × 30 and
// centred in the cell; the circle is 31 × 31, centred on the label and behind it. The month page colours
// both; the cell takes no taps of its own.
#include <memory>
#include <string>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Label.h"

class ZQCalendarCell : public platform::CollectionViewCell {
public:
    static constexpr double kCircleSide = 31;

    explicit ZQCalendarCell(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "ZQCalendarCell"; }

    const std::shared_ptr<platform::Label>& dayLabel() const { return dayLabel_; }
    const std::shared_ptr<platform::View>& dotView() const { return dotView_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<platform::Label> dayLabel_;
    std::shared_ptr<platform::View> dotView_;
};
