/*
 * Builds and fills one row of the answers table. setContentUI() creates the labels and their
 * constraints, and configWithModel() only swaps texts and the answer's font, so it must run after
 * the set-up. The hidden caption label takes part in the layout and anchors the answer below it,
 * while the marquee has no constraints and gets its frame from that label in a delayed step.
 */
#include "app/Guide/View/VeskGuideResultDateCell.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTextMeasure.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

// The 45 is the icon's 28 plus the 17 gap before the text, so the answer column is aspect × 125:
// with an aspect of 1 the row is 170 wide and the answer has 125. The static keeps the first
// result for the life of the program.
double VeskGuideResultDateCell::rowWidth() {
    static const double width = VeskScreen::aspect375() * 125 + 45;
    return width;
}

void VeskGuideResultDateCell::setContentUI() {
    VeskBaseTableViewCell::setContentUI();
    setBackgroundColor(platform::Color::clearColor());
    auto content = contentView();
    content->setBackgroundColor(platform::Color::clearColor());
    const bool rtl = RBInternationalHandler::isNeedRTL();
    const auto alignment = rtl ? platform::TextAlignment::Right : platform::TextAlignment::Left;

    iconLabel_ = std::make_shared<platform::Label>();
    iconLabel_->setFont(platform::Font::systemFontOfSize(28));
    iconLabel_->setAdjustsFontSizeToFitWidth(true);
    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(veskFontOf(10, 15));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setTextAlignment(alignment);
    titleLabel_->setHidden(true);
    titleShowLabel_ = std::make_shared<platform::MarqueeLabel>();
    titleShowLabel_->setFont(titleLabel_->font());
    titleShowLabel_->setTextColor(platform::Color::blackColor());
    titleShowLabel_->setTextAlignment(alignment);
    titleShowLabel_->setScrollDirection(rtl ? platform::MarqueeScrollDirection::Right
                                            : platform::MarqueeScrollDirection::Left);
    titleShowLabel_->observeApplicationNotifications();
    contentLabel_ = std::make_shared<platform::Label>();
    contentLabel_->setFont(veskFontOf(12, 18));
    contentLabel_->setTextColor(platform::Color::blackColor());
    contentLabel_->setNumberOfLines(0);
    contentLabel_->setTextAlignment(alignment);
    // The labels join the content before any constraint is made, because constraints need their
    // views to share an ancestor.
    for (const platform::ViewPtr& v : std::initializer_list<platform::ViewPtr>{iconLabel_, titleLabel_, titleShowLabel_,
                                                                            contentLabel_})
        content->addSubview(v);

    iconLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(content.get());
        make.top().equalTo(content.get()).offset(5);
        make.width().equalTo(28);
    });
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(content.get());
        make.leading().equalTo(iconLabel_->mas_trailing()).offset(17);
        make.trailing().equalTo(content.get());
        // One line of the caption's font, which must therefore be set by now; the height holds
        // even for an empty caption.
        make.height().equalTo(titleLabel_->font()->lineHeight());
    });
    contentLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(2);
        make.leading().trailing().equalTo(titleLabel_.get());
        // Tying the answer to the content's bottom lets the row's height follow the wrapped text;
        // the least is the caption's line height + 2 + 21.
        make.bottom().equalTo(content.get());
        make.height().greaterThanOrEqualTo(21);
    });

    // The block holds a strong reference, so the cell lives until it has run. The layout is forced
    // first because the hidden label's frame is only right once its constraints are solved.
    auto cell = platform::sharedFrom(this);
    platform::DispatchQueue::main().after(0.05, [cell] {
        cell->layoutIfNeeded();
        cell->titleShowLabel_->setFrame(cell->titleLabel_->frame());
    });
}

void VeskGuideResultDateCell::configWithModel(const VeskGuideResultDateModel& model) {
    iconLabel_->setText(model.emoji);
    titleLabel_->setText(model.title);
    titleShowLabel_->setText(model.title);
    contentLabel_->setFont(getMaxFontWithWidth(model.result, rowWidth() - 45, contentLabel_->font()));
    contentLabel_->setText(model.result);
}
