#pragma once
// VeskActionRecordHeaderView: a scrolling strip over a chart area, for the three record titles of an
// exercise; no screen makes it (the records page builds its own header).
#include <memory>
#include <string>

#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class VeskActionRecordHeaderView : public platform::View {
public:
    explicit VeskActionRecordHeaderView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskActionRecordHeaderView"; }
    // Looks the three record titles up; shows nothing with them.
    void configView();

    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    const platform::ViewPtr& contentView() const { return contentView_; }
    const platform::ViewPtr& chartView() const { return chartView_; }

private:
    void setContentUI();
    std::shared_ptr<platform::ScrollView> scrollView_;
    platform::ViewPtr contentView_, chartView_;
};
