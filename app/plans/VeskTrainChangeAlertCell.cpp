/*
 * Builds the card's views once in setContentUI and fills them for each row in configWithTitle,
 * which sets every state-dependent colour, text and visibility again so that a reused cell keeps
 * nothing of its last row. The second line's constraints are made only in configWithTitle, so a
 * cell needs that call before its text block has a full height.
 */
#include "app/plans/VeskTrainChangeAlertCell.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

void VeskTrainChangeAlertCell::setContentUI() {
    VeskBaseTableViewCell::setContentUI();
    setBackgroundColor(platform::Color::clearColor());
    contentView()->setBackgroundColor(platform::Color::clearColor());
    auto* content = static_cast<platform::LayoutItem*>(contentView().get());
    // Read once when the views are built; both labels keep this side for the life of the cell.
    const auto alignment =
        RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right : platform::TextAlignment::Left;

    bgView_ = std::make_shared<platform::View>();
    bgView_->layer().setCornerRadius(12);
    contentView()->addSubview(bgView_);
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(content); });
    auto* card = static_cast<platform::LayoutItem*>(bgView_.get());

    containerView_ = std::make_shared<platform::View>();
    bgView_->addSubview(containerView_);
    // No height is set here: it comes from the title's top and the second line's bottom, both
    // pinned to this box. Centring the box then centres the text block in the card.
    containerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(card).offset(20);
        make.right().equalTo(card).offset(-20);
        make.centerY().equalTo(card);
    });
    auto* box = static_cast<platform::LayoutItem*>(containerView_.get());

    // The tick is white, so that it shows on the chosen card's accent colour.
    signImageView_ = std::make_shared<platform::ImageView>();
    if (auto tick = imageNamed("icon_plan_done_a")) signImageView_->setImage(tick->tinted(platform::Color::whiteColor()));
    containerView_->addSubview(signImageView_);
    signImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(box);
        make.centerY().equalTo(box);
        make.width().height().equalTo(18);
    });

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(veskFontOf(12, 16));
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setTextAlignment(alignment);
    containerView_->addSubview(titleLabel_);
    // The title stops 10 before the tick even when the tick is hidden, so choosing a card does not
    // wrap its text differently.
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().leading().equalTo(box);
        make.trailing().equalTo(signImageView_->mas_leading()).offset(-10);
    });

    subTitleLabel_ = std::make_shared<platform::Label>();
    subTitleLabel_->setFont(veskFontOf(10, 14));
    subTitleLabel_->setNumberOfLines(0);
    subTitleLabel_->setTextAlignment(alignment);
    containerView_->addSubview(subTitleLabel_);
}

void VeskTrainChangeAlertCell::configWithTitle(const std::string& title, const std::optional<std::string>& subTitle,
                                               bool isSelect) {
    const auto text = isSelect ? platform::Color::whiteColor() : platform::Color::blackColor();
    titleLabel_->setText(title);
    titleLabel_->setTextColor(text);
    signImageView_->setHidden(!isSelect);
    bgView_->setBackgroundColor(colorWithHexString(isSelect ? "#354AD8" : "#F4F4F4"));
    // Only a missing value counts as no second line; an empty string that is present still takes
    // the branch with the gap of 1.
    subTitleLabel_->setHidden(!subTitle);
    subTitleLabel_->setText(subTitle.value_or(""));
    subTitleLabel_->setTextColor(text);

    auto* box = static_cast<platform::LayoutItem*>(containerView_.get());
    // Remade, not added to, because a reused cell may hold the constraints of the other case.
    // Without a second line the label shrinks to height 0 right under the title, so the box is
    // exactly as high as the title.
    subTitleLabel_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(box);
        make.trailing().equalTo(titleLabel_->mas_trailing());
        make.bottom().equalTo(box);
        if (subTitle) {
            make.top().equalTo(titleLabel_->mas_bottom()).offset(1);
            make.height().greaterThanOrEqualTo(0);
        } else {
            make.top().equalTo(titleLabel_->mas_bottom());
            make.height().equalTo(0);
        }
    });
}
