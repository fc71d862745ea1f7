/*
 * Builds one tappable card from three stacked labels and an arrow beneath, and recolours it when
 * the selection changes. The constructor wires the tap, lays the parts out and ends in the
 * unselected look; after that the owner drives the view through its setters. A tap is only
 * reported through tapedBlock_ and does not change the selection, so the owner has to call
 * setIsSelected itself.
 */
#include "app/Train/Time/VeskTrainTimeEditItemView.h"

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageHelpers.h"
#include "app/Tool/VeskImageNamed.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

std::shared_ptr<platform::Label> makeLabel(VeskFont style, double size, const char* identifier) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(veskFontOf(static_cast<int64_t>(style), size));
    label->setAccessibilityIdentifier(identifier);
    return label;
}

}  // namespace

VeskTrainTimeEditItemView::VeskTrainTimeEditItemView() {
    bgControl_ = std::make_shared<platform::Control>();
    bgControl_->layer().setCornerRadius(12);
    bgControl_->setAccessibilityIdentifier("timeEditItem.card");
    bgControl_->addTarget(
        [](platform::Control& sender, const platform::Event*) {
            // The card is looked up from the tapped control rather than captured, and tapedBlock_
            // is read at tap time, so the block may be set or replaced after construction; with
            // none set, a tap does nothing.
            auto item = sender.nearestAncestor<VeskTrainTimeEditItemView>();
            if (item && item->tapedBlock_) item->tapedBlock_();
        },
        platform::kControlEventTouchUpInside);
    titleLabel_ = makeLabel(VeskFont::OutfitLight, 14, "timeEditItem.title");
    timeLabel_ = makeLabel(VeskFont::OutfitBold, 20, "timeEditItem.time");
    dayLabel_ = makeLabel(VeskFont::OutfitLight, 14, "timeEditItem.day");
    auto arrow = VeskImage::rotate(imageNamed("icon_tip_arrow"), 1);
    // Without the arrow picture the image view stays empty, but the constraints below still
    // reserve its 24 by 12 space.
    indicatorImageView_ = std::make_shared<platform::ImageView>(arrow ? arrow->tinted(colorWithHexString("#354AD8")) : nullptr);
    indicatorImageView_->setAccessibilityIdentifier("timeEditItem.arrow");
    addSubview(bgControl_);
    addSubview(indicatorImageView_);
    for (const auto& label : {titleLabel_, timeLabel_, dayLabel_}) {
        // A tap that lands on a text has to reach the card's control underneath, so the labels
        // must not take touches.
        label->setUserInteractionEnabled(false);
        bgControl_->addSubview(label);
    }
    auto* card = static_cast<platform::LayoutItem*>(bgControl_.get());
    bgControl_->mas_makeConstraints([&](ConstraintMaker& make) { make.top().left().right().equalTo(*this); });
    indicatorImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(bgControl_->mas_bottom());
        make.centerX().equalTo(*this);
        make.width().equalTo(24);
        make.height().equalTo(12);
        // Ends the chain from the view's top through card and arrow to its bottom, which makes the
        // view 12 points taller than the card.
        make.bottom().equalTo(*this);
    });
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(card).offset(12);
        make.left().equalTo(card).offset(15);
        make.right().lessThanOrEqualTo(card).offset(-10);
    });
    timeLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(4.5);
        make.left().equalTo(titleLabel_.get());
        make.right().lessThanOrEqualTo(card).offset(-10);
    });
    dayLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(timeLabel_->mas_bottom()).offset(2.5);
        make.left().equalTo(titleLabel_.get());
        make.right().lessThanOrEqualTo(card).offset(-10);
        // Ends the chain inside the card, whose height thus follows from the fonts: 12 + title +
        // 4.5 + time + 2.5 + day + 13.
        make.bottom().equalTo(card).offset(-13);
    });
    // Gives the card and the labels their first colours; nothing above sets them.
    setIsSelected(false);
}

void VeskTrainTimeEditItemView::setIsSelected(bool selected) {
    isSelected_ = selected;
    bgControl_->setBackgroundColor(colorWithHexString(selected ? "#354AD8" : "#F4F4F4"));
    const platform::Color text = selected ? platform::Color::whiteColor() : platform::Color::blackColor();
    for (const auto& label : {titleLabel_, timeLabel_, dayLabel_}) label->setTextColor(text);
    indicatorImageView_->setHidden(!selected);
}

void VeskTrainTimeEditItemView::setTitle(std::string title) {
    title_ = std::move(title);
    titleLabel_->setText(title_);
}

void VeskTrainTimeEditItemView::setTimeStr(std::string text) {
    timeStr_ = std::move(text);
    timeLabel_->setText(timeStr_);
}

void VeskTrainTimeEditItemView::setDayStr(std::string text) {
    dayStr_ = std::move(text);
    dayLabel_->setText(dayStr_);
}
