/*
 * Creates the card's title label and panel on first use and ties them together with constraints.
 * Because the getters build lazily, setTitle works whether or not initWithFrame has run.
 * initWithFrame then adds both views, forces a layout and hands over to setContent.
 */
#include "app/Daily/Views/VeskDailyBoardView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskFont.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

VeskDailyBoardView::VeskDailyBoardView(const platform::Rect& frame) : platform::View(frame) {}

const std::shared_ptr<platform::Label>& VeskDailyBoardView::titleLabel() {
    if (!titleLabel_) {
        titleLabel_ = std::make_shared<platform::Label>();
        titleLabel_->setFont(veskFontOf(13, 20));
        titleLabel_->setTextColor(platform::Color::blackColor());
        titleLabel_->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                                          : platform::TextAlignment::Left);
        titleLabel_->setAccessibilityIdentifier("board.title");
    }
    return titleLabel_;
}

const platform::ViewPtr& VeskDailyBoardView::contentView() {
    if (!contentView_) {
        contentView_ = std::make_shared<platform::View>();
        contentView_->setBackgroundColor(platform::Color::whiteColor());
        contentView_->layer().setCornerRadius(12);
        contentView_->setAccessibilityIdentifier("board.panel");
    }
    return contentView_;
}

void VeskDailyBoardView::setTitle(std::optional<std::string> title) {
    title_ = std::move(title);
    // An absent title shows as empty text, while title() still reports it as absent.
    titleLabel()->setText(title_.value_or(""));
}

void VeskDailyBoardView::initWithFrame() {
    addSubview(titleLabel());
    addSubview(contentView());
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(*this).offset(18);
        make.trailing().equalTo(*this).offset(-18);
        make.top().equalTo(*this).offset(27).priority(900);
        // The height is read from the font once, so a later font change would need a new
        // constraint.
        make.height().equalTo(titleLabel_->font()->lineHeight());
    });
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(10);
        make.left().right().bottom().equalTo(*this);
        // Keeps the panel from needing a negative height, which is what makes the title's top
        // inset (priority 900) yield in a short frame.
        make.height().greaterThanOrEqualTo(0);
    });
    // Must come before setContent, where a subclass may read the panel's width from its bounds.
    layoutIfNeeded();
    setContent();
}
