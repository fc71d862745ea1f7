#include "app/Daily/Views/VeskBubbleView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskScreen.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

const char* const kBubbleAccent = "#354AD8";
const char* const kIdle = "#F2F2F4";

// The parts both bubbles share; the owner lays them out.
struct BubbleParts {
    platform::ViewPtr card;
    std::shared_ptr<platform::Label> title, value, unit;
    std::shared_ptr<platform::ImageView> arrow;
};

std::shared_ptr<platform::Label> label(int64_t style, double size) {
    auto made = std::make_shared<platform::Label>();
    made->setFont(veskFontOf(style, size));
    made->setTextColor(platform::Color::blackColor());
    return made;
}

BubbleParts makeParts(platform::Control& control, double cornerRadius, double titleSize, int64_t titleStyle,
                      double valueSize, double unitSize) {
    BubbleParts parts;
    parts.card = std::make_shared<platform::View>();
    parts.card->layer().setCornerRadius(cornerRadius);
    parts.card->setUserInteractionEnabled(false);
    control.addSubview(parts.card);
    parts.title = label(titleStyle, titleSize);
    parts.value = label(13, valueSize);
    parts.unit = label(10, unitSize);
    parts.card->addSubview(parts.title);
    parts.card->addSubview(parts.value);
    parts.card->addSubview(parts.unit);
    parts.arrow = std::make_shared<platform::ImageView>();
    auto arrow = imageNamed("icon_report_down");
    parts.arrow->setImage(arrow ? arrow->tinted(colorWithHexString(kBubbleAccent)) : nullptr);
    parts.arrow->setHidden(true);
    control.addSubview(parts.arrow);
    return parts;
}

void showSelected(const BubbleParts& parts, bool selected) {
    parts.card->setBackgroundColor(colorWithHexString(selected ? kBubbleAccent : kIdle));
    const platform::Color text = selected ? platform::Color::whiteColor() : platform::Color::blackColor();
    parts.title->setTextColor(text);
    parts.value->setTextColor(text);
    parts.unit->setTextColor(text);
    parts.arrow->setHidden(!selected);
}

void showTexts(const BubbleParts& parts, const VeskBubbleTexts& texts) {
    parts.title->setText(texts.title);
    parts.value->setText(texts.value);
    parts.unit->setText(texts.unit);
}

}  // namespace

// ---- VeskBubbleView

VeskBubbleView::VeskBubbleView() {
    auto parts = makeParts(*this, 10, 16, 12, 20, 12);
    bubbleView_ = parts.card;
    titleLabel_ = parts.title;
    valueLabel_ = parts.value;
    unitLabel_ = parts.unit;
    arrowImv_ = parts.arrow;
    if (RBInternationalHandler::isNeedRTL()) titleLabel_->setTextAlignment(platform::TextAlignment::Right);
    showSelected(parts, false);

    auto* self = static_cast<platform::LayoutItem*>(this);
    bubbleView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().leading().equalTo(self);
        make.width().equalTo(self);
        make.height().equalTo(self).offset(-10);
    });
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(bubbleView_.get()).offset(12);
        make.top().equalTo(bubbleView_.get()).offset(15);
        make.trailing().equalTo(bubbleView_.get()).offset(-12);
        make.trailing().greaterThanOrEqualTo(unitLabel_->mas_trailing());
    });
    valueLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(2);
        make.leading().equalTo(titleLabel_->mas_leading());
        make.bottom().equalTo(bubbleView_.get()).offset(-15);
    });
    unitLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(valueLabel_->mas_trailing()).offset(4);
        make.bottom().equalTo(valueLabel_->mas_bottom()).offset(-3);
    });
    arrowImv_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.width().height().equalTo(10);
        make.centerX().equalTo(self);
        make.bottom().equalTo(self).offset(-3);
    });

    addTarget(
        [](platform::Control& sender, const platform::Event*) {
            if (auto* bubble = dynamic_cast<VeskBubbleView*>(&sender)) bubble->bubbleSelect();
        },
        platform::kControlEventTouchUpInside);
}

void VeskBubbleView::setDataDict(VeskBubbleTexts texts) {
    dataDict_ = std::move(texts);
    showTexts({bubbleView_, titleLabel_, valueLabel_, unitLabel_, arrowImv_}, dataDict_);
    layoutIfNeeded();
}

void VeskBubbleView::setSelected(bool selected) {
    platform::Control::setSelected(selected);
    showSelected({bubbleView_, titleLabel_, valueLabel_, unitLabel_, arrowImv_}, selected);
}

void VeskBubbleView::bubbleSelect() {
    if (isSelected()) return;
    setSelected(true);
    if (auto d = delegate()) d->didSelectBubbleView(*this);
}

// ---- VeskSmallBubbleView

VeskSmallBubbleView::VeskSmallBubbleView() {
    const double s = VeskScreen::aspect375();
    auto parts = makeParts(*this, 10 * s, 9, 13, 12, 7);
    bubbleView_ = parts.card;
    titleLabel_ = parts.title;
    valueLabel_ = parts.value;
    unitLabel_ = parts.unit;
    arrowImv_ = parts.arrow;
    if (RBInternationalHandler::isNeedRTL()) {
        valueLabel_->setTextAlignment(platform::TextAlignment::Right);
        unitLabel_->setTextAlignment(platform::TextAlignment::Right);
    }
    showSelected(parts, false);

    auto* self = static_cast<platform::LayoutItem*>(this);
    bubbleView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().equalTo(self);
        make.width().equalTo(self);
        make.height().equalTo(self).offset(-8 * s);
    });
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(bubbleView_.get()).offset(8 * s);
        make.top().equalTo(bubbleView_.get()).offset(8 * s);
        make.right().equalTo(bubbleView_.get()).offset(-8 * s);
    });
    valueLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(2 * s);
        make.left().equalTo(titleLabel_->mas_left());
        make.bottom().equalTo(bubbleView_.get()).offset(-8 * s);
    });
    unitLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(valueLabel_->mas_right()).offset(2 * s);
        make.bottom().equalTo(valueLabel_->mas_bottom());
        make.right().lessThanOrEqualTo(bubbleView_->mas_right()).offset(-7 * s);
    });
    arrowImv_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.width().height().equalTo(8 * s);
        make.centerX().equalTo(self);
        make.bottom().equalTo(self).offset(-2 * s);
    });
}

void VeskSmallBubbleView::setDataDict(VeskBubbleTexts texts) {
    dataDict_ = std::move(texts);
    showTexts({bubbleView_, titleLabel_, valueLabel_, unitLabel_, arrowImv_}, dataDict_);
    // The title keeps the width it needs for its text.
    const double width = titleLabel_->sizeThatFits({1e6, 1e6}).width;
    titleLabel_->mas_updateConstraints([&](ConstraintMaker& make) { make.width().equalTo(width); });
    layoutIfNeeded();
}

void VeskSmallBubbleView::setSelected(bool selected) {
    platform::Control::setSelected(selected);
    showSelected({bubbleView_, titleLabel_, valueLabel_, unitLabel_, arrowImv_}, selected);
}
