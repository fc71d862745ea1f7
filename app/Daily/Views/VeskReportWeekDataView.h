#pragma once
// VeskReportWeekDataView: one figure of the this-week strip, its title over its value ("0" until set).
// Main thread only.
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskReportWeekDataView : public platform::View {
public:
    explicit VeskReportWeekDataView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskReportWeekDataView"; }

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& valueLabel() const { return valueLabel_; }

private:
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> valueLabel_;
};
