/*
 * Sets up, entirely in the constructor, a centred message over a start button and ties both to the
 * view's edges, so that the constraints alone give the view its height. A touch-up-inside on the
 * button posts through the default notification center, so the view holds no reference to whatever
 * reacts. The bottom tie is weaker than required, which lets a container force the height to 0.
 */
#include "app/Daily/Views/VeskReportHistoryEmptyCoverView.h"

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

VeskReportHistoryEmptyCoverView::VeskReportHistoryEmptyCoverView(const platform::Rect& frame)
    : platform::View(frame),
      titleLabel_(std::make_shared<platform::Label>()),
      startButton_(platform::Button::buttonWithType(platform::ButtonType::Custom)) {
    titleLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitMedium), 16));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    titleLabel_->setText(localizedText("no_workout_performed"));
    startButton_->setTitle(platform::text::uppercase(localizedText("start_my_first_workout")), platform::kControlStateNormal);
    startButton_->setTitleColor(platform::Color::whiteColor(), platform::kControlStateNormal);
    startButton_->titleLabel()->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitBold), 16));
    // Shrinks a long translation, as the button's width is set by its margins and not by its text.
    startButton_->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    startButton_->setBackgroundColor(colorWithHexString("#354AD8"));
    VeskAppearance::setCornerRadius(*startButton_, 6);
    startButton_->setContentEdgeInsets(platform::EdgeInsets{0, 10, 0, 10});
    startButton_->setAccessibilityIdentifier("report.history.start");
    // The button belongs to the cover, so its action ends with it.
    startButton_->addTarget(
        [](platform::Control&, const platform::Event*) {
            platform::NotificationCenter::defaultCenter().post("kGoTrainingVC");
        },
        platform::kControlEventTouchUpInside);
    addSubview(titleLabel_);
    addSubview(startButton_);
    auto* self = static_cast<platform::LayoutItem*>(this);
    // The trailing edge yields in a view narrower than 48 points, where margins of 24 on both
    // sides would ask for a negative title width.
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(32);
        make.leading().equalTo(self).offset(24);
        make.trailing().equalTo(self).offset(-24).priority(900);
        make.height().equalTo(titleLabel_->font()->lineHeight());
    });
    // The fixed parts add up to 32 + 11 + 46 + 41 = 130 points, so the cover's natural height is
    // 130 plus the title's line height.
    startButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(11);
        make.leading().equalTo(self).offset(50);
        make.trailing().equalTo(self).offset(-50);
        make.height().equalTo(46);
        // Gives way while the card holds the hidden cover at height 0.
        make.bottom().equalTo(self).offset(-41).priority(750);
    });
}
