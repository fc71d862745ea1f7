/*
 * Lays out two buttons side by side and forwards their presses to blocks set by the owner. The
 * look changes through two methods, one that shows or collapses the all-sets button and one that
 * swaps the wide button's title. The owner can call them directly or post the matching
 * notification, whose observer calls the same method. The constructor builds the buttons, then the
 * constraints, then the handlers, and the destructor takes the observers off again.
 */
#include "app/Train/Logger/View/VeskLoggerActionView.h"

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskNotificationNumber.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

VeskLoggerActionView::VeskLoggerActionView(const platform::Rect& frame) : platform::View(frame) { setContentUI(); }

VeskLoggerActionView::~VeskLoggerActionView() {
    auto& center = platform::NotificationCenter::defaultCenter();
    center.removeObserver(logAllBtnObs_);
    center.removeObserver(logNextBtnObs_);
}

void VeskLoggerActionView::setContentUI() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    allButton_ = std::make_shared<VeskImageTitleButton>();
    allButton_->setBackgroundColor(platform::Color::whiteColor());
    VeskAppearance::setCornerRadius(*allButton_, 10);
    allButton_->setNormalTitle(platform::text::uppercase(localizedText("exe_all")));
    allButton_->setNormalTitleColor(platform::Color::blackColor());
    allButton_->setTitleFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitBold), 10));
    allButton_->setAdjustsFontSizeToFitWidth(true);
    allButton_->setNormalImage(imageNamed("icon_plan_check"));
    allButton_->configWithImageDirection(0, platform::Size{24, 24}, 1.5);
    allButton_->setClipsToBounds(true);
    allButton_->setAccessibilityIdentifier("logger.all");
    addSubview(allButton_);

    nextButton_ = std::make_shared<platform::Button>();
    nextButton_->setTitleColor(platform::Color::whiteColor(), platform::kControlStateNormal);
    nextButton_->setTitleColor(platform::Color::whiteColor().withAlphaComponent(0.3),
                               platform::kControlStateHighlighted);
    nextButton_->titleLabel()->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitBold), 18));
    nextButton_->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    nextButton_->titleLabel()->setMinimumScaleFactor(0.5);
    nextButton_->setBackgroundColor(colorWithHexString("#354AD8"));
    VeskAppearance::setCornerRadius(*nextButton_, 10);
    nextButton_->setContentEdgeInsets(platform::EdgeInsets{0, 10, 0, 10});
    nextButton_->setAccessibilityIdentifier("logger.next");
    addSubview(nextButton_);
    changeNextButtonWithIsFinish(false);

    allButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(10);
        make.leading().equalTo(self).offset(15);
        make.height().equalTo(50);
        // This width and the gap below are kept as handles, so that changeAllButtonWithIsShow can
        // alter them later without rebuilding the constraints.
        allWidth_ = make.width().equalTo(50);
    });
    nextButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        allGap_ = make.leading().equalTo(allButton_->mas_trailing()).offset(10);
        make.top().equalTo(allButton_->mas_top());
        make.height().equalTo(allButton_.get());
        // Below required priority, so this edge gives way, instead of conflicting, when the bar is
        // too narrow for the required constraints.
        make.trailing().equalTo(self).offset(-15).priority(900);
        // In a bar of heightForView the buttons fit exactly: 10 above plus 50 high ends at 60,
        // which is 70 − 10.
        make.bottom().lessThanOrEqualTo(self).offset(-10);
    });

    allButton_->addTarget(
        [this](platform::Control&, const platform::Event*) {
            // The block is looked up at each press, so one set or replaced after construction
            // takes effect without adding the target again.
            if (allBlock_) allBlock_();
        },
        platform::kControlEventTouchUpInside);
    nextButton_->addTarget(
        [this](platform::Control&, const platform::Event*) {
            if (nextBlock_) nextBlock_();
        },
        platform::kControlEventTouchUpInside);

    // Removed by the destructor, so the blocks never outlive the bar.
    auto& center = platform::NotificationCenter::defaultCenter();
    logAllBtnObs_ = center.addObserver(kLoggerAllBtnShowAllHide, [this](const platform::Notification& n) {
        if (auto show = VeskNotificationNumber::boolOf(n)) changeAllButtonWithIsShow(*show);
    });
    logNextBtnObs_ = center.addObserver(kLoggerNextBtnOrFinish, [this](const platform::Notification& n) {
        if (auto finish = VeskNotificationNumber::boolOf(n)) changeNextButtonWithIsFinish(*finish);
    });
}

void VeskLoggerActionView::changeAllButtonWithIsShow(bool isShow) {
    allShown_ = isShow;
    // Hiding alone would leave an empty space, because a hidden view still takes part in layout.
    // With width and gap both at 0, the wide button's leading edge moves from 15 + 50 + 10 = 75 to
    // 15, and it grows by 60 points.
    allWidth_->offset(isShow ? 50 : 0);
    allGap_->offset(isShow ? 10 : 0);
    allButton_->setHidden(!isShow);
    setNeedsLayout();
}

void VeskLoggerActionView::changeNextButtonWithIsFinish(bool isFinish) {
    // The text is localized first and uppercased afterwards, so the lookup uses the key as
    // written.
    nextButton_->setTitle(platform::text::uppercase(localizedText(isFinish ? "finish_button" : "log_next_set")),
                          platform::kControlStateNormal);
}
