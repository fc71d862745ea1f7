#include "app/Guide/VeskGuideViewController.h"

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/shell/AppDelegate.h"
#include "platform/ui/ConstraintMaker.h"

void VeskGuideViewController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    setIsNavigationBarHide(true);
    using platform::ConstraintMaker;
    const double k = VeskScreen::aspect375();
    view()->setBackgroundColor(platform::Color::whiteColor());

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setText(localizedText("what_your_gender"));
    titleLabel_->setFont(veskFontOf(13, 24));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setAccessibilityIdentifier("guide.title");
    view()->addSubview(titleLabel_);
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(*view()).offset(VeskScreen::statusBarHeight() + 80 * k);
        make.leading().equalTo(*view()).offset(24);
        make.trailing().equalTo(*view()).offset(-24);
    });

    continueButton_ = std::make_shared<platform::Button>();
    continueButton_->setTitle(localizedText("btn_continue"), platform::kControlStateNormal);
    continueButton_->setTitleColor(platform::Color::whiteColor(), platform::kControlStateNormal);
    continueButton_->titleLabel()->setFont(veskFontOf(12, 16));
    continueButton_->setBackgroundColor(colorWithHexString("#354AD8"));
    continueButton_->layer().setCornerRadius(26);
    continueButton_->setAccessibilityIdentifier("guide.continue");
    view()->addSubview(continueButton_);
    continueButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(*view()).offset(24);
        make.trailing().equalTo(*view()).offset(-24);
        make.height().equalTo(52);
        make.bottom().equalTo(*view()).offset(-(VeskScreen::bottomSafeHeight() + 30 * k));
    });
    continueButton_->addTarget(
        [](platform::Control&, const platform::Event*) {
            if (auto delegate = AppDelegate::getDelegate()) delegate->setTabBarEntrance();
        },
        platform::kControlEventTouchUpInside);
}
