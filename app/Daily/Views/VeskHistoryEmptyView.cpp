/*
 * Stacks two wrapping labels and fills them once, at construction, from localized text. Nothing
 * here refreshes the texts of an existing view when the app language changes.
 */
#include "app/Daily/Views/VeskHistoryEmptyView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskFont.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

VeskHistoryEmptyView::VeskHistoryEmptyView(const platform::Rect& frame) : platform::View(frame) { setContentUI(); }

std::string VeskHistoryEmptyView::textWithEnglishFallback(const std::string& key) {
    std::string text;
    if (auto bundle = RBInternationalHandler::bundle()) text = bundle->localizedStringForKey(key, "", "Localizable");
    // A lookup that returns the key itself counts as missing, just like an empty one. The English
    // result is returned unchecked, so a key absent there too can still come back as the key or
    // empty; without an English bundle the first result stands.
    if (text.empty() || text == key) {
        if (auto english = RBInternationalHandler::enbundle()) text = english->localizedStringForKey(key, "", "Localizable");
    }
    return text;
}

void VeskHistoryEmptyView::setContentUI() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    topLabel_ = std::make_shared<platform::Label>();
    topLabel_->setFont(veskFontOf(12, 24));
    topLabel_->setTextColor(platform::Color::blackColor());
    topLabel_->setTextAlignment(platform::TextAlignment::Center);
    topLabel_->setNumberOfLines(0);
    topLabel_->setText(textWithEnglishFallback("no_workouts_history"));

    bottomLabel_ = std::make_shared<platform::Label>();
    bottomLabel_->setFont(veskFontOf(10, 16));
    bottomLabel_->setTextColor(platform::Color::blackColor().withAlphaComponent(0.5));
    bottomLabel_->setNumberOfLines(0);
    bottomLabel_->setTextAlignment(platform::TextAlignment::Center);
    bottomLabel_->setText(textWithEnglishFallback("here_shows_your_completed_workouts"));

    addSubview(topLabel_);
    addSubview(bottomLabel_);
    topLabel_->mas_makeConstraints([&](ConstraintMaker& make) { make.top().left().right().equalTo(self); });
    // Top edge, first text, 5-point gap, second text and bottom edge form one unbroken chain, from
    // which layout derives the view's height; dropping a link would leave the height undefined.
    bottomLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(topLabel_->mas_bottom()).offset(5);
        make.left().right().equalTo(topLabel_.get());
        make.bottom().equalTo(self);
    });
}
