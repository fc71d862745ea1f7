/*
 * Runs the common part of the rest-time sheets: backdrop, content view, overall row, buttons,
 * keyboard handling and saving. viewDidLoad makes the shared views, then lets setContentUI arrange
 * them and dealData fill them. Save and a tap on the backdrop both end in save(), which dismisses
 * the sheet first and stores in the completion; Cancel dismisses without storing. The app-wide
 * keyboard manager is switched off while the sheet shows and gets its earlier settings back
 * afterwards.
 */
#include "app/Train/Rest/VeskRestTimeSheetController.h"

#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskKeyboardChange.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/KeyboardManager.h"

using platform::ConstraintMaker;

namespace {

std::shared_ptr<platform::Button> sheetButton(const char* key, const platform::Color& title,
                                              const platform::Color& back, double titleSize, double cornerRadius,
                                              const char* identifier) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    button->setTitle(platform::text::uppercase(localizedText(key)), platform::kControlStateNormal);
    button->setTitleColor(title, platform::kControlStateNormal);
    setTitleFont(*button, veskFontOf(13, titleSize));
    // A long translation shrinks to as little as half the size before it is cut, so 18 points can
    // fall to 9.
    button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    button->titleLabel()->setMinimumScaleFactor(0.5);
    button->setBackgroundColor(back);
    button->layer().setCornerRadius(cornerRadius);
    button->setAccessibilityIdentifier(identifier);
    return button;
}

}  // namespace

// Also covers a sheet that is destroyed without having disappeared; after an earlier removal the
// list is empty and this does nothing.
VeskRestTimeSheetController::~VeskRestTimeSheetController() { stopObservingKeyboard(); }

void VeskRestTimeSheetController::viewDidLoad() {
    VeskCustomPresentBaseViewController::viewDidLoad();
    const auto& root = view();
    root->setBackgroundColor(platform::Color::clearColor());
    // The handlers hold the controller weakly, since it owns the views that keep them; a strong
    // reference would keep both alive for good.
    std::weak_ptr<VeskRestTimeSheetController> weak = platform::weakFrom(this);

    bgView_ = addBackdrop("restSheet.backdrop", [weak] {
        if (auto self = weak.lock()) self->bgClicked();
    });

    contentView_ = std::make_shared<platform::View>();
    contentView_->setBackgroundColor(platform::Color::whiteColor());
    contentView_->setAccessibilityIdentifier("restSheet.content");
    root->addSubview(contentView_);

    globalItemView_ = std::make_shared<VeskExerciseRestTimeSettingItemView>();
    globalItemView_->setAccessibilityIdentifier("restSheet.overall");
    contentView_->addSubview(globalItemView_);

    // The content view and the overall row must exist by now because setContentUI places its views
    // against them, and dealData needs the rows that setContentUI adds. Keyboard notices come
    // last, when there is a finished layout to move.
    setContentUI();
    dealData();
    observeKeyboard();
}

// Creates the buttons and adds them to the content view without constraints; the caller, such as a
// setContentUI, has to place them.
void VeskRestTimeSheetController::makeButtons(double titleSize, double cornerRadius) {
    std::weak_ptr<VeskRestTimeSheetController> weak = platform::weakFrom(this);
    cancelButton_ = sheetButton("action_cancel", platform::Color::blackColor(), colorWithHexString("#F4F4F4"),
                                titleSize, cornerRadius, "restSheet.cancel");
    cancelButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) self->cancelAction();
        },
        platform::kControlEventTouchUpInside);
    saveButton_ = sheetButton("save", platform::Color::whiteColor(), colorWithHexString("#354AD8"), titleSize,
                              cornerRadius, "restSheet.save");
    saveButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) self->saveAction();
        },
        platform::kControlEventTouchUpInside);
    contentView_->addSubview(cancelButton_);
    contentView_->addSubview(saveButton_);
}

void VeskRestTimeSheetController::dealData() {
    globalItemView_->configWithSeconds(VeskDataManager::getGlobalRestSeconds(), VeskDataManager::isGlobalRestTimeEnable(),
                                       localizedText("overall_rest_timer"), localizedText("for_unspecified_rest_timer"),
                                       localizedText("no_timer"));
}

void VeskRestTimeSheetController::viewWillAppear(bool animated) {
    VeskCustomPresentBaseViewController::viewWillAppear(animated);
    // The sheet moves its own content over the keyboard.
    auto& keyboard = platform::KeyboardManager::sharedManager();
    // The earlier settings are recorded once per change. If the sheet appears again without having
    // disappeared, a second reading would record the disabled state and later restore that.
    if (!changedKeyboardManager_) {
        keyboardManagerWasEnabled_ = keyboard.enable();
        keyboardToolbarWasEnabled_ = keyboard.enableAutoToolbar();
        changedKeyboardManager_ = true;
    }
    keyboard.setEnable(false);
    keyboard.setEnableAutoToolbar(false);
}

void VeskRestTimeSheetController::viewDidDisappear(bool animated) {
    VeskCustomPresentBaseViewController::viewDidDisappear(animated);
    stopObservingKeyboard();
    // Restores only what this sheet changed, and clears the flag so that the next appearance
    // records the settings afresh.
    if (changedKeyboardManager_) {
        auto& keyboard = platform::KeyboardManager::sharedManager();
        keyboard.setEnable(keyboardManagerWasEnabled_);
        keyboard.setEnableAutoToolbar(keyboardToolbarWasEnabled_);
        changedKeyboardManager_ = false;
    }
}

void VeskRestTimeSheetController::observeKeyboard() {
    std::weak_ptr<VeskRestTimeSheetController> weak = platform::weakFrom(this);
    auto& center = platform::NotificationCenter::defaultCenter();
    keyboardObservers_.push_back(
        center.addObserver(platform::UIKeyboardWillShowNotification, [weak](const platform::Notification& n) {
            if (auto self = weak.lock()) self->keyboadWillShow(keyboardChangeOf(n));
        }));
    keyboardObservers_.push_back(
        center.addObserver(platform::UIKeyboardWillHideNotification, [weak](const platform::Notification&) {
            if (auto self = weak.lock()) self->keyboardWillHide();
        }));
}

void VeskRestTimeSheetController::stopObservingKeyboard() {
    auto& center = platform::NotificationCenter::defaultCenter();
    // The tokens are dropped after removal, so calling this again is harmless.
    for (const auto& token : keyboardObservers_) center.removeObserver(token);
    keyboardObservers_.clear();
}

// Start state of the fade: both views are transparent, and afterAnimation brings the backdrop to
// half opacity and the content to full.
void VeskRestTimeSheetController::beforeAnimation() {
    bgView_->setAlpha(0);
    contentView_->setAlpha(0);
}

void VeskRestTimeSheetController::afterAnimation() {
    bgView_->setAlpha(0.5);
    contentView_->setAlpha(1);
}

void VeskRestTimeSheetController::dismissAnimation() {
    bgView_->setAlpha(0);
    contentView_->setAlpha(0);
}

void VeskRestTimeSheetController::saveAction() {
    // Editing ends before anything is read, so the event and the store see the normalised fields.
    view()->endEditing(true);
    trackSave();
    save();
}

// A tap beside the content saves as the Save button does, but sends no tracking event.
void VeskRestTimeSheetController::bgClicked() {
    view()->endEditing(true);
    save();
}

// Nothing is written and no change is posted, so edits made in the fields are lost with the sheet.
void VeskRestTimeSheetController::cancelAction() {
    view()->endEditing(true);
    dismissViewControllerAnimated(true);
}

void VeskRestTimeSheetController::save() {
    view()->endEditing(true);
    // The completion keeps the sheet for the store.
    auto keep = platform::sharedFrom(this);
    // The switches and fields are read only after the dismissal, from views the kept sheet still
    // owns. The notification follows the store, so observers that read the settings then find the
    // new values.
    dismissViewControllerAnimated(true, [keep] {
        keep->store();
        platform::NotificationCenter::defaultCenter().post(kExerciseRestTimeChanged);
    });
}

// Each overall value is written only if it differs from the stored one. The seconds are compared
// even while the switch is off, because the hidden fields keep their texts.
void VeskRestTimeSheetController::store() {
    const bool enable = globalItemView_->switcherStatus();
    if (enable != VeskDataManager::isGlobalRestTimeEnable()) VeskDataManager::setGlobalRestTimeEnable(enable);
    const int64_t seconds = globalItemView_->seconds();
    if (seconds != VeskDataManager::getGlobalRestSeconds()) VeskDataManager::setGlobalRestSeconds(seconds);
}
