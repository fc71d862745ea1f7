#pragma once
// VeskActionRecordHistoryHeaderView: the "history" title over an exercise's past workouts, centred in its
// 52 points.
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskActionRecordHistoryHeaderView : public platform::View {
public:
    explicit VeskActionRecordHistoryHeaderView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskActionRecordHistoryHeaderView"; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

private:
    void setContentUI();
    std::shared_ptr<platform::Label> titleLabel_;
};
