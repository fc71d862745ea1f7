/*
 * Lays out a centred title and a Next button, and passes a tap on to the page's delegate. The
 * constructor does all the building, so the button can't be given a shared or weak pointer to the
 * page yet. The tap handler finds the page through the button's superview instead and calls
 * nextAction, which asks the delegate to go on.
 */
#include "app/Guide/View/VeskGuideInterimPageView.h"

#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "platform/foundation/Format.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

VeskGuideInterimPageView::VeskGuideInterimPageView(int64_t type, const std::string& titleKey)
    : platform::View(platform::Rect()) {
    auto* self = static_cast<platform::LayoutItem*>(this);
    const std::string id = platform::format("guide.interim.%ld", {type});
    setBackgroundColor(platform::Color::whiteColor());

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setText(localizedText(titleKey));
    titleLabel_->setFont(veskFontOf(13, 26));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setAccessibilityIdentifier(id + ".title");
    addSubview(titleLabel_);
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(12);
        make.leading().equalTo(self).offset(30);
        make.trailing().equalTo(self).offset(-30);
    });

    nextButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    setNormalTitle(*nextButton_, localizedText("km_next"));
    setNormalTitleColor(*nextButton_, platform::Color::whiteColor());
    setHighlightTitleColor(*nextButton_, platform::Color::white(1, 0.3));
    setTitleFont(*nextButton_, veskFontOf(13, 20));
    nextButton_->setBackgroundColor(colorWithHexString("#354AD8"));
    nextButton_->layer().setCornerRadius(12);
    nextButton_->setTimeInterval(2);
    nextButton_->setAccessibilityIdentifier(id + ".next");
    // This works only while the button is a direct subview of the page: with another view in
    // between, the cast gives null and the tap does nothing. Capturing nothing also keeps the
    // button from owning the page that owns it.
    nextButton_->addTarget(
        [](platform::Control& sender, const platform::Event*) {
            if (auto page = std::dynamic_pointer_cast<VeskGuideInterimPageView>(sender.superview()))
                page->nextAction();
        },
        platform::kControlEventTouchUpInside);
    addSubview(nextButton_);
    nextButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(self).offset(37);
        make.trailing().equalTo(self).offset(-37);
        make.height().equalTo(60);
        // The gap grows with the safe area: a bottom inset of 34 puts the button's lower edge 49
        // above the page's.
        make.bottom().equalTo(self).offset(-(VeskScreen::bottomSafeHeight() + 15));
    });
}

void VeskGuideInterimPageView::nextAction() {
    // The locked pointer keeps the delegate alive during the call. When it is gone, or doesn't
    // answer to next, the tap has no effect.
    auto d = delegate_.lock();
    if (d && d->respondsToNext()) d->next();
}
