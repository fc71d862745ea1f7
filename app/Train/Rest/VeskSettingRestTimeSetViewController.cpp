/*
 * Builds the sheet's layout and moves its panel as the keyboard comes and goes, leaving fading,
 * dismissal and storing to the base class. setContentUI sets the panel's first position through
 * placePanel, and the two keyboard callbacks use it again with a new offset before they animate
 * the layout pass. The panel has no fixed height: the row, the buttons and the margins between
 * them stretch it from the inside.
 */
#include "app/Train/Rest/VeskSettingRestTimeSetViewController.h"

#include "app/Tool/VeskKeyboardChange.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/data/VeskDataManager.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

void VeskSettingRestTimeSetViewController::setContentUI() {
    auto* panel = contentView_.get();
    contentView_->setAccessibilityIdentifier("restSheet.panel");
    placePanel(0);
    globalItemView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(panel).offset(27);
        make.leading().equalTo(panel).offset(20);
        make.trailing().equalTo(panel).offset(-20);
    });
    makeButtons(18, 25);
    // The panel reaches the very bottom of the view, so a screen with a bottom safe area needs the
    // larger margin to keep the buttons clear of it.
    const double bottom = VeskScreen::bottomSafeHeight() > 0 ? 54 : 20;
    cancelButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(globalItemView_->mas_bottom()).offset(15);
        make.leading().equalTo(panel).offset(15);
        make.height().equalTo(50);
        make.bottom().equalTo(panel).offset(-bottom);
    });
    // With Cancel's width copied, both share what the three 15 pt gaps leave: 165 pt each on a 375
    // pt panel.
    saveButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().width().equalTo(cancelButton_.get());
        make.leading().equalTo(cancelButton_->mas_trailing()).offset(15);
        make.trailing().equalTo(panel).offset(-15);
    });
}

void VeskSettingRestTimeSetViewController::placePanel(double keyboardHeight) {
    auto* rootItem = static_cast<platform::LayoutItem*>(view().get());
    // Remaking drops the previous constraints first; adding a second bottom offset beside the old
    // one would conflict.
    contentView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.leading().trailing().equalTo(rootItem);
        make.bottom().equalTo(rootItem).offset(-keyboardHeight);
    });
}

void VeskSettingRestTimeSetViewController::viewDidLayoutSubviews() {
    VeskRestTimeSheetController::viewDidLayoutSubviews();
    // The rounding follows the panel's current bounds.
    VeskAppearance::layer_roundingCorners(*contentView_, platform::kCornerTopLeft | platform::kCornerTopRight,
                                          platform::Size{22, 22});
}

void VeskSettingRestTimeSetViewController::viewDidAppear(bool animated) {
    VeskRestTimeSheetController::viewDidAppear(animated);
    VeskDataManager::addTrackerWithEventName("gset_resttime_show", std::nullopt);
}

void VeskSettingRestTimeSetViewController::trackSave() {
    // A switched-off timer is reported as 0 on either side, so turning off a stored 90 sends
    // "90|0".
    const int64_t stored = VeskDataManager::isGlobalRestTimeEnable() ? VeskDataManager::getGlobalRestSeconds() : 0;
    const int64_t shown = globalItemView_->switcherStatus() ? globalItemView_->seconds() : 0;
    VeskDataManager::addTrackerWithEventName("gset_resttime_save", std::to_string(stored) + "|" + std::to_string(shown));
}

void VeskSettingRestTimeSetViewController::keyboadWillShow(const VeskKeyboardChange& change) {
    placePanel(change.height);
    platform::View::animateWithDuration(change.duration, 0, change.animationOptions(), [this] { view()->layoutIfNeeded(); });
}

void VeskSettingRestTimeSetViewController::keyboardWillHide() {
    placePanel(0);
    platform::View::animateWithDuration(0.2, [this] { view()->layoutIfNeeded(); });
}
