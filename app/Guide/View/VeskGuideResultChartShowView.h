#pragma once
// The result page's chart card: the chart filling it and the goal's name at its top left, ending before the
// after bubble. It draws itself on the main queue's next turn after it is made, once the page is laid out.
#include <memory>

#include "app/Guide/View/VeskGuideChartView.h"
#include "platform/ui/Label.h"

class VeskGuideResultChartShowView : public platform::View {
public:
    VeskGuideResultChartShowView() : platform::View(platform::Rect()) {}
    std::string className() const override { return "VeskGuideResultChartShowView"; }
    static std::shared_ptr<VeskGuideResultChartShowView> make();

    const std::shared_ptr<VeskGuideChartView>& chartView() const { return chartView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

private:
    void draw();
    std::shared_ptr<VeskGuideChartView> chartView_;
    std::shared_ptr<platform::Label> titleLabel_;
};
