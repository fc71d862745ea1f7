#pragma once
// VeskActionHistorySetItem: one distinct set of a past workout on an exercise's records page: the weight (or
// "bodyweight") × the repetitions or time at the leading end, and the set count, a thin separator and the
// estimated 1RM at the trailing end. Repetitions-only and time-only sets and sets without an estimate show
// neither separator nor 1RM, so the count ends 6 before the line's end.
#include <memory>
#include <optional>
#include <string>

#include "app/Daily/VeskHistoryItemModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskActionHistorySetItem : public platform::View {
public:
    explicit VeskActionHistorySetItem(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskActionHistorySetItem"; }

    void configWithModel(const VeskHistoryItemModel& set);
    // The leading text of a set row by its type; none for an unknown type.
    static std::optional<std::string> skuTextOf(const VeskHistoryItemModel& set);

    const std::shared_ptr<platform::Label>& skuLabel() const { return skuLabel_; }
    const std::shared_ptr<platform::Label>& repsLabel() const { return repsLabel_; }
    const platform::ViewPtr& lineView() const { return lineView_; }
    const std::shared_ptr<platform::Label>& rmLabel() const { return rmLabel_; }

private:
    void setContentUI();

    std::shared_ptr<platform::Label> skuLabel_, repsLabel_, rmLabel_;
    platform::ViewPtr lineView_;
};
