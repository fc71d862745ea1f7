#pragma once
// VeskActionRecordHistoryCell: a past workout of an exercise as a light grey card, 15 in from the list's
// edges, its height following the workout's view.
#include <memory>
#include <string>

#include "app/Daily/Views/VeskActionHistoryItemView.h"
#include "app/Tool/VeskBaseTableViewCell.h"

class VeskActionRecordHistoryCell : public VeskBaseTableViewCell {
public:
    using VeskBaseTableViewCell::VeskBaseTableViewCell;
    std::string className() const override { return "VeskActionRecordHistoryCell"; }
    void setContentUI() override;

    void configWithModel(const VeskHistoryItemModel::Ptr& model);

    const platform::ViewPtr& bgView() const { return bgView_; }
    const std::shared_ptr<VeskActionHistoryItemView>& itemView() const { return itemView_; }

private:
    platform::ViewPtr bgView_;
    std::shared_ptr<VeskActionHistoryItemView> itemView_;
};
