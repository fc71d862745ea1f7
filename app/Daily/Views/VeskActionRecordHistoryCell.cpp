#include "app/Daily/Views/VeskActionRecordHistoryCell.h"

#include "app/Tool/VeskColor.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

void VeskActionRecordHistoryCell::setContentUI() {
    VeskBaseTableViewCell::setContentUI();
    const auto& content = contentView();
    bgView_ = std::make_shared<platform::View>();
    bgView_->setBackgroundColor(colorWithHexString("#F2F2F4"));
    bgView_->layer().setCornerRadius(12);
    content->addSubview(bgView_);
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().equalTo(*content);
        make.left().equalTo(*content).offset(15);
        make.right().equalTo(*content).offset(-15);
    });
    itemView_ = std::make_shared<VeskActionHistoryItemView>();
    itemView_->setAccessibilityIdentifier("records.card");
    content->addSubview(itemView_);
    itemView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(*content).offset(12);
        make.bottom().equalTo(*content).offset(-12);
        make.left().equalTo(bgView_.get()).offset(15);
        make.right().equalTo(bgView_.get()).offset(-15);
    });
}

void VeskActionRecordHistoryCell::configWithModel(const VeskHistoryItemModel::Ptr& model) {
    itemView_->configWithModel(model);
}
