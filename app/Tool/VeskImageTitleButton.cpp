#include "app/Tool/VeskImageTitleButton.h"

#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {
// The edge constraints along the stacking direction give way before the required ones.
constexpr double kEdgePriority = 900;
}  // namespace

VeskImageTitleButton::VeskImageTitleButton(const platform::Rect& frame) : platform::Control(frame) {
    containerView_ = std::make_shared<platform::View>();
    containerView_->setUserInteractionEnabled(false);
    addSubview(containerView_);
    iconImageView_ = std::make_shared<platform::ImageView>();
    iconImageView_->setContentMode(platform::ContentMode::ScaleAspectFit);
    containerView_->addSubview(iconImageView_);
    titleLabel_ = std::make_shared<platform::Label>();
    containerView_->addSubview(titleLabel_);
}

void VeskImageTitleButton::showLook() {
    titleLabel_->setText((isSelected_ ? selectedTitle_ : normalTitle_).value_or(""));
    if (auto color = isSelected_ ? selectedTitleColor_ : normalTitleColor_) titleLabel_->setTextColor(*color);
    iconImageView_->setImage(isSelected_ ? selectedImage_ : normalImage_);
}

void VeskImageTitleButton::setNormalTitle(std::optional<std::string> title) {
    normalTitle_ = std::move(title);
    if (!isSelected_) showLook();
}

void VeskImageTitleButton::setNormalTitleColor(std::optional<platform::Color> color) {
    normalTitleColor_ = color;
    if (!isSelected_) showLook();
}

void VeskImageTitleButton::setNormalImage(platform::Image::Ptr image) {
    normalImage_ = std::move(image);
    if (!isSelected_) showLook();
}

void VeskImageTitleButton::setSelectedTitle(std::optional<std::string> title) {
    selectedTitle_ = std::move(title);
    if (isSelected_) showLook();
}

void VeskImageTitleButton::setSelectedTitleColor(std::optional<platform::Color> color) {
    selectedTitleColor_ = color;
    if (isSelected_) showLook();
}

void VeskImageTitleButton::setSelectedImage(platform::Image::Ptr image) {
    selectedImage_ = std::move(image);
    if (isSelected_) showLook();
}

void VeskImageTitleButton::setIsSelected(bool selected) {
    isSelected_ = selected;
    showLook();
}

void VeskImageTitleButton::setTitleFont(platform::FontPtr font) {
    titleFont_ = std::move(font);
    titleLabel_->setFont(titleFont_);
}

void VeskImageTitleButton::setAdjustsFontSizeToFitWidth(bool adjusts) {
    adjustsFontSizeToFitWidth_ = adjusts;
    titleLabel_->setAdjustsFontSizeToFitWidth(adjusts);
}

void VeskImageTitleButton::setImageDirection(int64_t direction) {
    imageDirection_ = direction;
    configWithImageDirection(imageDirection_, imageSize_, imageTextSpace_);
}

void VeskImageTitleButton::setImageSize(platform::Size size) {
    imageSize_ = size;
    configWithImageDirection(imageDirection_, imageSize_, imageTextSpace_);
}

void VeskImageTitleButton::setImageTextSpace(double space) {
    imageTextSpace_ = space;
    configWithImageDirection(imageDirection_, imageSize_, imageTextSpace_);
}

void VeskImageTitleButton::configWithImageDirection(int64_t direction, platform::Size imageSize, double space) {
    if (direction < 0 || direction > 3) return;
    auto* self = static_cast<platform::LayoutItem*>(this);
    auto* container = containerView_.get();
    auto* icon = iconImageView_.get();
    auto* title = titleLabel_.get();
    bool vertical = direction == 0 || direction == 2;
    // Stacked one above the other, the title keeps its height, so that content taller than the control spills
    // over its edges (which give way) instead of squeezing the title away; side by side, a long title gives
    // way first (and shrinks when it adjusts its font size to the width).
    titleLabel_->setContentCompressionResistancePriority(
        vertical ? platform::LayoutPriority::Required : platform::LayoutPriority::DefaultHigh,
        platform::LayoutAxis::Vertical);
    containerView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        if (vertical) {
            make.centerY().equalTo(self);
            make.left().right().equalTo(self);
            make.top().greaterThanOrEqualTo(self).priority(kEdgePriority);
            make.bottom().lessThanOrEqualTo(self).priority(kEdgePriority);
        } else {
            make.centerX().equalTo(self);
            make.top().bottom().equalTo(self);
            make.leading().greaterThanOrEqualTo(self).priority(kEdgePriority);
            make.trailing().lessThanOrEqualTo(self).priority(kEdgePriority);
        }
    });
    iconImageView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.size().equalTo(imageSize);
        switch (direction) {
            case 0:
                make.top().equalTo(container);
                make.centerX().equalTo(container);
                break;
            case 1:
                make.leading().equalTo(container);
                make.centerY().equalTo(container);
                break;
            case 2:
                make.top().equalTo(title->mas_bottom()).offset(space);
                make.bottom().equalTo(container);
                make.centerX().equalTo(container);
                break;
            default:
                make.leading().equalTo(title->mas_trailing()).offset(space);
                make.centerY().equalTo(container);
                make.trailing().equalTo(container);
                break;
        }
    });
    titleLabel_->mas_remakeConstraints([&](ConstraintMaker& make) {
        switch (direction) {
            case 0:
                make.top().equalTo(icon->mas_bottom()).offset(space);
                make.centerX().equalTo(container);
                make.bottom().equalTo(container);
                make.width().lessThanOrEqualTo(container);
                break;
            case 1:
                make.leading().equalTo(icon->mas_trailing()).offset(space);
                make.centerY().equalTo(container);
                make.trailing().equalTo(container);
                make.height().lessThanOrEqualTo(container);
                break;
            case 2:
                make.top().equalTo(container);
                make.centerX().equalTo(container);
                make.width().lessThanOrEqualTo(container);
                break;
            default:
                make.leading().equalTo(container);
                make.centerY().equalTo(container);
                make.height().lessThanOrEqualTo(container);
                break;
        }
    });
}
