/*
 * Adds a title to the shared two-button confirmation and rearranges its card around it. The texts
 * are handed over before the base class's viewDidLoad, and its card, message and buttons are
 * touched only after that call.
 */
#include "app/Exercise/Custom/VeskActionExplainHideConfirmController.h"

#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

void VeskActionExplainHideConfirmController::viewDidLoad() {
    setContentStr(localizedText("hide_exercise_tip"));
    setCancelTitle(platform::text::uppercase(localizedText("action_cancel")));
    setCertainTitle(platform::text::uppercase(localizedText("yes")));
    VeskCommonAlerViewViewController::viewDidLoad();

    auto* card = contentView().get();
    VeskAppearance::setCornerRadius(*contentView(), 15);
    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setText(localizedText("vesk_confirm_hiding_ask"));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setFont(veskFontOf(13, 16));
    // Zero sets no line limit, so a long translation wraps and pushes the message down.
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setTextAlignment(messageLabel()->textAlignment());
    titleLabel_->setAccessibilityIdentifier("hideConfirm.title");
    contentView()->addSubview(titleLabel_);
    messageLabel()->setFont(veskFontOf(10, 14));

    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(card).offset(20);
        make.left().equalTo(card).offset(20);
        make.right().equalTo(card).offset(-20);
    });
    // Remaking drops the message's earlier constraints, which could otherwise conflict with its
    // new place under the title. Its sides follow the title's, so the 20-point margins are set in
    // one place.
    messageLabel()->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(7);
        make.left().right().equalTo(titleLabel_.get());
    });
    // The sure button keeps its own constraints and cancel is placed from it. Leading and trailing
    // edges let the pair swap sides in a right-to-left layout.
    cancelButton()->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(sureButton()->mas_leading()).offset(-37);
        make.centerY().equalTo(sureButton().get());
        make.height().equalTo(40);
    });
}
