#pragma once
// VeskReportHistoryEmptyCoverView: the history card's state without any workout: "no workout performed"
// over a button that posts "kGoTrainingVC" (the tab bar then shows the training tab). Main thread only.
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskReportHistoryEmptyCoverView : public platform::View {
public:
    explicit VeskReportHistoryEmptyCoverView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskReportHistoryEmptyCoverView"; }

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Button>& startButton() const { return startButton_; }

private:
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Button> startButton_;
};
