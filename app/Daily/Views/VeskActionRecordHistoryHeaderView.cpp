#include "app/Daily/Views/VeskActionRecordHistoryHeaderView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

VeskActionRecordHistoryHeaderView::VeskActionRecordHistoryHeaderView(const platform::Rect& frame)
    : platform::View(frame) {
    setContentUI();
}

void VeskActionRecordHistoryHeaderView::setContentUI() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setText(platform::text::uppercase(localizedText("history")));
    titleLabel_->setFont(veskFontOf(13, 18));
    titleLabel_->setTextColor(platform::Color::blackColor());
    if (RBInternationalHandler::isNeedRTL()) titleLabel_->setTextAlignment(platform::TextAlignment::Right);
    addSubview(titleLabel_);
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().equalTo(self);
        make.leading().equalTo(self).offset(15);
        make.height().equalTo(22).priority(900);
    });
}
