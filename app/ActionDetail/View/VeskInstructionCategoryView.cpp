/*
 * Lays out a row of two wrapping labels once, in the constructor, and from then on only swaps
 * their texts. No height is ever set by hand: the constraints between the labels and the row let
 * the layout pass derive it after each configWithTitle.
 */
#include "app/ActionDetail/View/VeskInstructionCategoryView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskFont.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

VeskInstructionCategoryView::VeskInstructionCategoryView(const platform::Rect& frame) : platform::View(frame) {
    setContentUI();
}

void VeskInstructionCategoryView::setContentUI() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    const auto alignment =
        RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right : platform::TextAlignment::Left;

    titleLabel_ = std::make_shared<platform::Label>();
    // The font has to be set before the content label's constraints are made, because they read
    // its line height.
    titleLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitSemiBold), 15));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setTextAlignment(alignment);
    addSubview(titleLabel_);
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self);
        make.leading().equalTo(self).offset(15);
        // A cap, not a fixed width: a short title takes only what it needs and the content moves
        // up beside it. In a row 360 wide the title wraps at 180.
        make.width().lessThanOrEqualTo(self).multipliedBy(0.5);
        make.bottom().lessThanOrEqualTo(self);
    });

    contentLabel_ = std::make_shared<platform::Label>();
    const auto contentFont = veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), 15);
    contentLabel_->setFont(contentFont);
    contentLabel_->setTextColor(platform::Color::blackColor());
    contentLabel_->setNumberOfLines(0);
    contentLabel_->setTextAlignment(alignment);
    addSubview(contentLabel_);
    contentLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_.get());
        make.leading().equalTo(titleLabel_->mas_trailing()).offset(12);
        make.trailing().lessThanOrEqualTo(self).offset(-15);
        make.bottom().lessThanOrEqualTo(self);
        // Read once, while the constraints are built. It keeps the row one title line high even
        // when the content is empty.
        make.height().greaterThanOrEqualTo(titleLabel_->font()->lineHeight());
    });
    // The row hugs the taller label.
    mas_makeConstraints([&](ConstraintMaker& make) { make.height().equalTo(0).priorityLow(); });
}

void VeskInstructionCategoryView::configWithTitle(const std::string& title, const std::string& content) {
    titleLabel_->setText(title);
    contentLabel_->setText(content);
}
