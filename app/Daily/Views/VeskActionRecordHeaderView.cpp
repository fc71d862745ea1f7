#include "app/Daily/Views/VeskActionRecordHeaderView.h"

#include "app/Tool/VeskLocalizedText.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

VeskActionRecordHeaderView::VeskActionRecordHeaderView(const platform::Rect& frame) : platform::View(frame) {
    setContentUI();
}

void VeskActionRecordHeaderView::setContentUI() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    scrollView_ = std::make_shared<platform::ScrollView>();
    scrollView_->setShowsHorizontalScrollIndicator(false);
    addSubview(scrollView_);
    contentView_ = std::make_shared<platform::View>();
    scrollView_->addSubview(contentView_);
    chartView_ = std::make_shared<platform::View>();
    addSubview(chartView_);
    scrollView_->mas_makeConstraints([&](ConstraintMaker& make) { make.top().left().right().equalTo(self); });
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.edges().equalTo(scrollView_.get());
        make.height().equalTo(scrollView_.get());
    });
    chartView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(scrollView_->mas_bottom()).offset(15);
        make.left().right().bottom().equalTo(self);
        make.height().equalTo(100);
    });
}

void VeskActionRecordHeaderView::configView() {
    for (const char* key : {"best_1_rm", "max_weight", "max_volume"}) (void)localizedText(key);
}
