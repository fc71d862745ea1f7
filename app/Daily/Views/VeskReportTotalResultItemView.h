#pragma once
// VeskReportTotalResultItemView: one column of the totals card, a control with its title over its value.
// Main thread only.
#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Label.h"

class VeskReportTotalResultItemView : public platform::Control {
public:
    explicit VeskReportTotalResultItemView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskReportTotalResultItemView"; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& valueLabel() const { return valueLabel_; }

private:
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> valueLabel_;
};
