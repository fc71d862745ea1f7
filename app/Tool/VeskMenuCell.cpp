#include "app/Tool/VeskMenuCell.h"

#include "app/Tool/VeskFont.h"
#include "platform/ui/ConstraintMaker.h"
#include "app/Tool/VeskScreen.h"

using namespace platform;

namespace {

std::shared_ptr<Label> whiteLabel(FontPtr font) {
    auto label = std::make_shared<Label>();
    label->setTextColor(Color::whiteColor());
    label->setFont(std::move(font));
    return label;
}

}  // namespace

FontPtr VeskMenuCell::titleFont() {
    return veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), VeskScreen::isWidthLessThan375() ? 13 : 15);
}

FontPtr VeskMenuCell::subTitleFont() {
    return veskFontOf(static_cast<int64_t>(VeskFont::OutfitBold), VeskScreen::isWidthLessThan375() ? 13 : 16);
}

void VeskMenuCell::setContentUI() {
    VeskBaseTableViewCell::setContentUI();
    setBackgroundColor(Color::clearColor());
    contentView()->setBackgroundColor(Color::clearColor());

    titleLabel_ = whiteLabel(titleFont());
    contentView()->addSubview(titleLabel_);
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(contentView()).offset(15);
        make.centerY().equalTo(contentView());
    });

    subTitleLabel_ = whiteLabel(subTitleFont());
    contentView()->addSubview(subTitleLabel_);
    subTitleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(contentView()).offset(-15);
        make.centerY().equalTo(contentView());
    });
}

void VeskMenuCell::configWithMenu(const VeskMenuModel& menu) {
    titleLabel_->setText(menu.title.value_or(""));
    subTitleLabel_->setText(menu.subTitle.value_or(""));
    subTitleLabel_->setHidden(!menu.subTitle.has_value());
}

void VeskMenuLineCell::setContentUI() {
    VeskBaseTableViewCell::setContentUI();
    setBackgroundColor(Color::clearColor());
    contentView()->setBackgroundColor(Color::clearColor());

    lineView_ = std::make_shared<View>();
    lineView_->setBackgroundColor(Color::white(1, 0.16));
    contentView()->addSubview(lineView_);
    lineView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(contentView()).offset(15);  // left and right: the line is the same either way
        make.right().equalTo(contentView()).offset(-15);
        make.centerY().equalTo(contentView());
        make.height().equalTo(1 / VeskScreen::scale());
    });
}
