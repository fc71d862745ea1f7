/*
 * Builds the week header once and then changes its texts through config. The constructor creates
 * the labels and pins them to the content view, with the week and count in the upper row and the
 * year and unit in the lower one. layoutSubviews adds the rounding after the base layout, once the
 * content view has its new size.
 */
#include "app/Daily/Views/VeskHistorySectionHeaderView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {
std::shared_ptr<platform::Label> headerLabel(int64_t style, double size, bool leading) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(veskFontOf(style, size));
    label->setTextColor(platform::Color::blackColor());
    const bool rtl = RBInternationalHandler::isNeedRTL();
    // Comparing the two flags flips the side for right-to-left languages: a leading label is
    // left-aligned when rtl is false and right-aligned when it is true, and a non-leading label
    // does the reverse.
    label->setTextAlignment(leading == !rtl ? platform::TextAlignment::Left : platform::TextAlignment::Right);
    return label;
}
// Gives the labels a fixed line height, so an empty year or unit text doesn't collapse its line;
// without a font the height is 0.
double lineHeightOf(const platform::Label& label) { return label.font() ? label.font()->lineHeight() : 0; }
}  // namespace

VeskHistorySectionHeaderView::VeskHistorySectionHeaderView(const std::string& reuseIdentifier)
    : platform::TableViewHeaderFooterView(reuseIdentifier) {
    contentView()->setBackgroundColor(platform::Color::whiteColor());
    setupSubviews();
}

void VeskHistorySectionHeaderView::setupSubviews() {
    auto* content = static_cast<platform::LayoutItem*>(contentView().get());
    weekLabel_ = headerLabel(13, 16, true);
    yearLabel_ = headerLabel(10, 14, true);
    countLabel_ = headerLabel(13, 22, false);
    workoutLabel_ = headerLabel(10, 14, true);
    weekLabel_->setAccessibilityIdentifier("history.week");
    countLabel_->setAccessibilityIdentifier("history.count");
    lineView_ = std::make_shared<platform::View>();
    lineView_->setBackgroundColor(colorWithHexString("#DDDDDD"));
    for (const auto& view : std::initializer_list<platform::ViewPtr>{weekLabel_, yearLabel_, countLabel_,
                                                                      workoutLabel_, lineView_})
        contentView()->addSubview(view);

    weekLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(content).offset(20);
        make.leading().equalTo(content).offset(15);
        make.trailing().lessThanOrEqualTo(countLabel_->mas_leading()).offset(-20);
        make.height().equalTo(lineHeightOf(*weekLabel_));
    });
    yearLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(weekLabel_->mas_bottom()).offset(3);
        make.leading().equalTo(weekLabel_->mas_leading());
        // The lowered priority lets this bottom pin give way when the table imposes another
        // height, rather than conflict with the required constraints. With lines of 20 and 17
        // points the height comes to 20 + 20 + 3 + 17 + 16 = 76.
        make.bottom().equalTo(content).offset(-16).priority(900);
        make.height().equalTo(lineHeightOf(*yearLabel_));
    });
    countLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(content).offset(13);
        make.trailing().equalTo(content).offset(-15).priority(900);
        make.height().equalTo(lineHeightOf(*countLabel_));
    });
    workoutLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().greaterThanOrEqualTo(yearLabel_->mas_trailing()).offset(20);
        make.trailing().equalTo(countLabel_->mas_trailing());
        make.centerY().equalTo(yearLabel_->mas_centerY());
        make.height().equalTo(lineHeightOf(*workoutLabel_));
    });
    lineView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.bottom().equalTo(content);
        make.left().equalTo(content).offset(15);
        make.right().equalTo(content).offset(-15);
        // One physical pixel: a third of a point on a 3x screen.
        make.height().equalTo(1 / VeskScreen::scale());
    });
}

void VeskHistorySectionHeaderView::layoutSubviews() {
    platform::TableViewHeaderFooterView::layoutSubviews();
    VeskAppearance::layer_roundingCorners(*contentView(), platform::kCornerTopLeft | platform::kCornerTopRight, {12, 12});
}

void VeskHistorySectionHeaderView::config(const std::string& week, const std::optional<std::string>& year,
                                          int64_t count, const std::optional<std::string>& unit) {
    // All four texts are written on every call, so a reused header can't keep a year or unit from
    // its previous week.
    weekLabel_->setText(week);
    yearLabel_->setText(year.value_or(""));
    countLabel_->setText(std::to_string(count));
    workoutLabel_->setText(unit.value_or(""));
}
