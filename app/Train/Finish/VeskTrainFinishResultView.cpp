/*
 * Shows a workout's name over a row of value and label pairs that is rebuilt on every configure
 * call. itemTexts turns the raw numbers into text pairs, and configWithTotalWeight makes one item
 * view for each pair, measures it and places it at a computed offset. The name is set on its own
 * and does not depend on the row. The static height function repeats the layout's arithmetic
 * without an instance, so a change to the constraints or fonts has to be carried over to it by
 * hand.
 */
#include "app/Train/Finish/VeskTrainFinishResultView.h"

#include <algorithm>
#include <limits>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskStringHelpers.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Format.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {
// Shared by the constructor and layoutSubviews, which sets the radius again on each layout pass.
constexpr double kCorner = 12;
}

VeskTrainFinishResultView::VeskTrainFinishResultView() {
    bgView_ = std::make_shared<platform::View>();
    bgView_->setBackgroundColor(platform::Color::whiteColor());
    bgView_->layer().setCornerRadius(kCorner);
    bgView_->layer().setMaskedCorners(platform::kCornerTopLeft | platform::kCornerTopRight);
    addSubview(bgView_);
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(*this); });

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(veskFontOf(13, 24));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setNumberOfLines(2);
    titleLabel_->setAccessibilityIdentifier("finish.result.title");
    addSubview(titleLabel_);

    resutlContainerView_ = std::make_shared<platform::View>();
    addSubview(resutlContainerView_);

    lineView_ = std::make_shared<platform::View>();
    lineView_->setBackgroundColor(colorWithHexString("#979797").withAlphaComponent(0.2));
    addSubview(lineView_);

    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(*this).offset(20);
        make.leading().equalTo(*this).offset(18);
        // Below required priority, so it can give way: while the block still has width 0, insets
        // of 18 on both sides would ask for a title -36 wide.
        make.trailing().equalTo(*this).offset(-18).priority(900);
    });
    // No height is set here: the items are pinned to the container's top and bottom and so give it
    // one.
    resutlContainerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(10);
        make.leading().trailing().equalTo(*titleLabel_);
    });
    lineView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(resutlContainerView_->mas_bottom()).offset(14);
        make.leading().trailing().equalTo(*titleLabel_);
        // One physical pixel: at a scale of 3 this is a third of a point.
        make.height().equalTo(1 / VeskScreen::scale());
        make.bottom().equalTo(*this);
    });
}

void VeskTrainFinishResultView::layoutSubviews() {
    platform::View::layoutSubviews();
    bgView_->layer().setCornerRadius(kCorner);
}

void VeskTrainFinishResultView::setWorkoutName(std::string name) {
    workoutName_ = std::move(name);
    titleLabel_->setText(workoutName_);
    titleLabel_->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                                      : platform::TextAlignment::Left);
}

// Returns three pairs with the volume and two without it, so the list is never empty and the
// caller can divide by its size.
std::vector<std::pair<std::string, std::string>> VeskTrainFinishResultView::itemTexts(double totalWeight,
                                                                                      int64_t duration, int64_t time,
                                                                                      bool isShowWeight) {
    std::vector<std::pair<std::string, std::string>> texts;
    if (isShowWeight) {
        std::string volume = localizedText("bodyweight");
        // A total of exactly 0 shows the bodyweight text in place of a number with a unit.
        if (totalWeight != 0) {
            const std::string number = getShortNumStringWith(totalWeight);
            const std::string unit = VeskDataManager::currentWeightUnitStr();
            volume = RBInternationalHandler::isNeedRTL() ? platform::format("%@ %@", {unit, number})
                                                         : platform::format("%@ %@", {number, unit});
        }
        texts.emplace_back(volume, localizedText("vesk_volume"));
    }
    // Whole seconds only, as the integer division drops the rest: 3725999 ms becomes 3725 s.
    texts.emplace_back(VeskDate::hourStringWithSecond(duration / 1000), localizedText("duration"));
    const platform::Date start = VeskDate::dateWithMSTimestamp(time);
    // The year is added to the time label only when the workout did not start in the current year.
    if (VeskDate::isThisYear(start)) {
        texts.emplace_back(VeskDate::enStringWithFormat(start, "MMM d"), VeskDate::enStringWithFormat(start, "HH:mm"));
    } else {
        texts.emplace_back(VeskDate::enStringWithFormat(start, "MMM d"),
                           VeskDate::enStringWithFormat(start, "HH:mm,yyyy"));
    }
    return texts;
}

void VeskTrainFinishResultView::configWithTotalWeight(double totalWeight, int64_t duration, int64_t time,
                                                      bool isShowWeight) {
    // The old items must leave the view tree as well as the list, or a second call would draw the
    // new row over the old one.
    for (const auto& item : items_) item->removeFromSuperview();
    items_.clear();
    const auto texts = itemTexts(totalWeight, duration, time, isShowWeight);
    // Taken from the screen and not from this view's bounds, so the row can be laid out before the
    // view has a size.
    const double available = VeskScreen::width() - 46;
    const double share = available / static_cast<double>(texts.size());
    std::vector<double> widths;
    double sum = 0;
    for (const auto& [value, label] : texts) {
        auto item = std::make_shared<VeskTrainFinishWorkoutResultItemView>();
        item->setTopValue(value);
        item->setBottomValue(label);
        item->setAccessibilityIdentifier("finish.result.item");
        // Capping each item at an equal share keeps the sum within the available width, so the gap
        // below cannot turn negative.
        widths.push_back(std::min(item->widthForView(), share));
        sum += widths.back();
        items_.push_back(item);
    }
    // Spreads the unused width between the items. On a 375 wide screen 329 is available; widths
    // 60, 80 and 70 leave 119, so the gap is 59.5 and the items start at 0, 119.5 and 259, the
    // last ending at 329.
    const double gap = items_.size() > 1 ? (available - sum) / static_cast<double>(items_.size() - 1) : 0;
    double leading = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        const auto& item = items_[i];
        resutlContainerView_->addSubview(item);
        item->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().bottom().equalTo(*resutlContainerView_);
            make.leading().equalTo(*resutlContainerView_).offset(leading);
            make.width().equalTo(widths[i]);
        });
        leading += widths[i] + gap;
    }
}

// The title is measured at size 26 and screen width - 30, while it is drawn at 24 with insets of
// 36 in total. The fixed parts add up to 48, against 20 + 10 + 14 = 44 in the constraints.
double VeskTrainFinishResultView::heightForViewWithTitle(const std::string& title) {
    platform::TextAttributes attributes;
    attributes.font = veskFontOf(13, 26);
    const double titleHeight =
        platform::AttributedString(title, attributes)
            .boundingRect({VeskScreen::width() - 30, std::numeric_limits<double>::max()},
                          platform::kStringDrawingUsesLineFragmentOrigin)
            .size.height;
    return VeskTrainFinishWorkoutResultItemView::heightForView() + titleHeight + 1 + 16 + 17.5 + 13.5 +
           1 / VeskScreen::scale();
}
