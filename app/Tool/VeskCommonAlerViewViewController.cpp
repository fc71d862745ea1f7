#include "app/Tool/VeskCommonAlerViewViewController.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {
constexpr double kCardScale = 1.3;
}  // namespace

void VeskCommonAlerViewViewController::setContentStr(std::string text) {
    contentStr_ = std::move(text);
    if (messageLabel_) messageLabel_->setText(contentStr_);
}

void VeskCommonAlerViewViewController::setCancelTitle(std::string title) {
    cancelTitle_ = std::move(title);
    if (cancelButton_) setNormalTitle(*cancelButton_, cancelTitle_);
}

void VeskCommonAlerViewViewController::setCertainTitle(std::string title) {
    certainTitle_ = std::move(title);
    if (sureButton_) setNormalTitle(*sureButton_, certainTitle_);
}

std::shared_ptr<platform::Button> VeskCommonAlerViewViewController::makeButton(const std::string& title,
                                                                               const char* identifier) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    setNormalTitle(*button, title);
    setNormalTitleColor(*button, colorWithHexString("#354AD8"));
    setTitleFont(*button, veskFontOf(13, 14));
    button->setAccessibilityIdentifier(identifier);
    return button;
}

void VeskCommonAlerViewViewController::viewDidLoad() {
    VeskCustomPresentBaseViewController::viewDidLoad();
    const auto& root = view();
    root->setBackgroundColor(std::nullopt);

    bgView_ = std::make_shared<platform::Control>(root->bounds());
    bgView_->setBackgroundColor(platform::Color::blackColor());
    bgView_->setAutoresizingMask(platform::kAutoresizingFlexibleWidth | platform::kAutoresizingFlexibleHeight);
    bgView_->setAccessibilityIdentifier("commonAlert.dim");
    root->addSubview(bgView_);

    contentView_ = std::make_shared<platform::View>();
    contentView_->setBackgroundColor(platform::Color::whiteColor());
    VeskAppearance::setCornerRadius(*contentView_, 12);
    root->addSubview(contentView_);

    messageLabel_ = std::make_shared<platform::Label>();
    messageLabel_->setTextColor(platform::Color::blackColor());
    messageLabel_->setFont(veskFontOf(10, 15));
    messageLabel_->setNumberOfLines(0);
    messageLabel_->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                                         : platform::TextAlignment::Left);
    messageLabel_->setText(contentStr_);
    messageLabel_->setAccessibilityIdentifier("commonAlert.message");
    contentView_->addSubview(messageLabel_);

    std::weak_ptr<VeskCommonAlerViewViewController> weak = platform::sharedFrom(this);
    sureButton_ = makeButton(certainTitle_, "commonAlert.sure");
    sureButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) self->sureAction();
        },
        platform::kControlEventTouchUpInside);
    contentView_->addSubview(sureButton_);
    cancelButton_ = makeButton(cancelTitle_, "commonAlert.cancel");
    cancelButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) self->cancelAction();
        },
        platform::kControlEventTouchUpInside);
    contentView_->addSubview(cancelButton_);

    auto* card = contentView_.get();
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(root.get()).offset(37);
        make.right().equalTo(root.get()).offset(-37);
        make.centerY().equalTo(root.get());
    });
    messageLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(card).offset(15);
        make.left().equalTo(card).offset(15);
        make.right().equalTo(card).offset(-15);
    });
    sureButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(messageLabel_->mas_bottom()).offset(4);
        make.trailing().equalTo(card).offset(-30);
        make.bottom().equalTo(card).offset(-7);
        make.height().equalTo(40);
    });
    cancelButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(sureButton_->mas_leading()).offset(-50);
        make.centerY().equalTo(sureButton_.get());
        make.height().equalTo(40);
    });
}

void VeskCommonAlerViewViewController::viewDidAppear(bool animated) {
    VeskCustomPresentBaseViewController::viewDidAppear(animated);
    closing_ = false;
}

void VeskCommonAlerViewViewController::beforeAnimation() {
    bgView_->setAlpha(0);
    contentView_->setAlpha(0);
    contentView_->setTransform(platform::AffineTransform::makeScale(kCardScale, kCardScale));
}

void VeskCommonAlerViewViewController::afterAnimation() {
    bgView_->setAlpha(0.5);
    contentView_->setAlpha(1);
    contentView_->setTransform(platform::AffineTransform());
}

void VeskCommonAlerViewViewController::dismissAnimation() {
    bgView_->setAlpha(0);
    contentView_->setAlpha(0);
}

void VeskCommonAlerViewViewController::cancelAction() {
    if (closing_) return;
    closing_ = true;
    dismissViewControllerAnimated(true);
}

void VeskCommonAlerViewViewController::sureAction() {
    if (closing_) return;
    closing_ = true;
    auto block = sureBlock_;
    dismissViewControllerAnimated(true, [block] {
        if (block) block();
    });
}
