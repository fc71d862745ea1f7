/*
 * Builds the bar once, in the constructor, and pins it from the bottom edge up, so whatever height
 * the frame has beyond the buttons stays free above them. A tap goes through back or menu to the
 * callback the owner has set by then; the bar itself neither navigates nor opens a menu.
 */
#include "app/Daily/VeskRecordDetailNavigationView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskBarButton.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

VeskRecordDetailNavigationView::VeskRecordDetailNavigationView(const platform::Rect& frame) : platform::View(frame) {
    setContentUI();
}

void VeskRecordDetailNavigationView::setContentUI() {
    auto* self = static_cast<platform::LayoutItem*>(this);

    backButton_ = veskBarButton("recordDetail.back", &VeskRecordDetailNavigationView::back);
    auto arrow = imageNamed("icon_general_back");
    // Leading and trailing constraints swap sides in right-to-left by themselves, but the picture
    // does not turn with them, so the arrow is flipped here. A missing image stays null and is not
    // flipped.
    if (arrow && RBInternationalHandler::isNeedRTL()) arrow = arrow->withHorizontallyFlippedOrientation();
    setNormalImage(*backButton_, arrow);
    addSubview(backButton_);

    menuBtn_ = veskBarButton("recordDetail.more", &VeskRecordDetailNavigationView::menu);
    auto more = imageNamed("icon_general_more");
    setNormalImage(*menuBtn_, more ? more->tinted(platform::Color::blackColor()) : nullptr);
    addSubview(menuBtn_);

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(veskFontOf(13, 20));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setText(localizedText("detail"));
    titleLabel_->setAccessibilityIdentifier("recordDetail.title");
    addSubview(titleLabel_);

    backButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(self).offset(2);
        // The one vertical anchor of the bar: the more button and the title take their centre from
        // this button, so moving it moves the whole row.
        make.bottom().equalTo(self);
        make.size().equalTo(platform::Size{44, 44});
    });
    menuBtn_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(self).offset(-2);
        make.centerY().equalTo(backButton_->mas_centerY());
        make.size().equalTo(platform::Size{44, 44});
    });
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.centerX().equalTo(self);
        make.centerY().equalTo(backButton_->mas_centerY());
    });
}

void VeskRecordDetailNavigationView::back() {
    // The callback is looked up at the tap, so the owner may set or replace it after the bar is
    // built.
    if (backBlock) backBlock();
}

void VeskRecordDetailNavigationView::menu() {
    if (menuBlock) menuBlock();
}
