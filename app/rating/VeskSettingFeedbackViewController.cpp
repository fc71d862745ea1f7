/*
 * Takes a feedback text and hands it, with diagnostic facts and the notification settings, to a
 * mail composer. The views have fixed frames: setContent makes the panel, setupTextView fills it,
 * and placeSaveButton then moves the button and resizes the text together whenever the keyboard
 * comes or goes. Sending is asynchronous: sendAction waits for the settings text, the composer
 * opens, and its delegate callback closes both composer and screen.
 */
#include "app/rating/VeskSettingFeedbackViewController.h"

#include <algorithm>

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFeedbackDiagnostics.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskKeyboardChange.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTopController.h"
#include "app/Tool/VeskWorkoutLibApi.h"
#include "app/data/VeskDataManager.h"
#include "app/sync/WVSyncConfig.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/graphics/GeneratedImage.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewAnimation.h"

using namespace platform;

// The shared notification center keeps block observers until they are removed, so each token
// stored in viewDidLoad is handed back here. The blocks hold the screen weakly; a strong hold
// would keep this destructor from ever running.
VeskSettingFeedbackViewController::~VeskSettingFeedbackViewController() {
    auto& center = NotificationCenter::defaultCenter();
    for (const auto& token : keyboardObservers_) center.removeObserver(token);
}

void VeskSettingFeedbackViewController::viewDidLoad() {
    VeskSettingBaseViewController::viewDidLoad();
    // The screen never turns, so there is no orientation to force.
    std::weak_ptr<VeskSettingFeedbackViewController> weak = weakFrom(this);
    auto& center = NotificationCenter::defaultCenter();
    keyboardObservers_.push_back(center.addObserver(UIKeyboardWillShowNotification, [weak](const Notification& n) {
        if (auto self = weak.lock()) self->keyboardShowAction(keyboardChangeOf(n));
    }));
    keyboardObservers_.push_back(center.addObserver(UIKeyboardWillHideNotification, [weak](const Notification& n) {
        if (auto self = weak.lock()) self->keyboardHidAction(keyboardChangeOf(n));
    }));
    setTitleName(localizedText("feedback"));
    setContent();
    setupTextView();
}

// The panel begins 10 points below the bars and reaches the bottom of the view. With a view 812
// high and bars of 88 it starts at 98 and is 714 high.
void VeskSettingFeedbackViewController::setContent() {
    const Rect bounds = view()->bounds();
    const double bar = VeskScreen::statusBarAndNavigationBarHeight();
    contentView_ = std::make_shared<View>(Rect(0, bar + 10, bounds.width(), bounds.height() - bar - 10));
    contentView_->setBackgroundColor(Color::whiteColor());
    contentView_->setAccessibilityIdentifier("feedback.panel");
    view()->addSubview(contentView_);
}

void VeskSettingFeedbackViewController::setupTextView() {
    const Rect panel = contentView_->bounds();
    // The height of 0 is provisional: placeSaveButton at the end of this method works out the real
    // one from the button's position.
    textView_ = std::make_shared<TextView>(Rect(15, 12, panel.width() - 30, 0));
    textView_->setBackgroundColor(Color::clearColor());
    textView_->layer().setCornerRadius(8);
    textView_->setClipsToBounds(true);
    textView_->setTintColor(colorWithHexString("#354AD8"));
    textView_->setTextColor(Color::blackColor());
    textView_->setFont(veskFontOf(10, 18));
    textView_->setDelegate(std::static_pointer_cast<TextViewDelegate>(sharedFrom(this)));
    textView_->setAccessibilityIdentifier("feedback.text");
    const auto& placeholder = textView_->placeholderLabel();
    placeholder->setText(format(" %@", {localizedText("feedback_or_suggestion")}));
    placeholder->setTextColor(Color::blackColor().withAlphaComponent(0.5));
    placeholder->setFont(textView_->font());
    // No line limit, so a long translation of the hint wraps instead of being cut off.
    placeholder->setNumberOfLines(0);
    contentView_->addSubview(textView_);

    saveBtn_ = std::make_shared<Button>(Rect(15, 0, VeskScreen::width() - 30, 50));
    saveBtn_->layer().setCornerRadius(25);
    saveBtn_->setBackgroundColor(colorWithHexString("#354AD8"));
    saveBtn_->setTitle(localizedText("send"), kControlStateNormal);
    saveBtn_->titleLabel()->setFont(veskFontOf(12, 18));
    saveBtn_->setTitleColor(Color::whiteColor(), kControlStateNormal);
    saveBtn_->setTitleColor(Color::whiteColor().withAlphaComponent(0.3), kControlStateHighlighted);
    saveBtn_->setTitleColor(Color::whiteColor().withAlphaComponent(0.5), kControlStateDisabled);
    // The field starts empty, so sending is off until textViewDidChange sees some text.
    saveBtn_->setEnabled(false);
    saveBtn_->setAccessibilityIdentifier("feedback.send");
    std::weak_ptr<VeskSettingFeedbackViewController> weak = weakFrom(this);
    saveBtn_->addTarget([weak](Control&, const Event*) { if (auto self = weak.lock()) self->saveClick(); },
                        kControlEventTouchUpInside);
    contentView_->addSubview(saveBtn_);
    // Needs both the text view and the button, since it reads and sets the frames of both.
    placeSaveButton(restingBottom());
}

void VeskSettingFeedbackViewController::viewDidAppear(bool animated) {
    VeskSettingBaseViewController::viewDidAppear(animated);
    // The screen can appear more than once, for instance after something that covered it has gone.
    // The show event and the automatic keyboard belong to the first time only.
    if (appeared_) return;
    appeared_ = true;
    VeskDataManager::addTrackerWithEventName(kShowEvent, from_);
    textView_->becomeFirstResponder();
}

// The button's lower edge while no keyboard is up, in the panel's coordinates. In a panel 714 high
// it is 670 with a bottom safe area and 694 without one.
double VeskSettingFeedbackViewController::restingBottom() const {
    return contentView_->bounds().height() - (VeskScreen::bottomSafeHeight() > 0 ? 44 : 20);
}

// The button keeps its height and the text view takes what is left above it, less a gap of 15. A
// bottom of 670 puts the top of the 50-point button at 620, so the text, starting at 12, becomes
// 593 high. When little room remains the height stops at 0 and does not turn negative.
void VeskSettingFeedbackViewController::placeSaveButton(double bottom) {
    Rect button = saveBtn_->frame();
    button.origin.y = bottom - button.height();
    saveBtn_->setFrame(button);
    Rect text = textView_->frame();
    text.size.height = std::max(0.0, button.minY() - 15 - text.minY());
    textView_->setFrame(text);
}

// In a view 812 high with a keyboard of 336 and the panel at 98, the keyboard's top is at 378 in
// the panel. The animation block captures that local by reference, so it has to run before this
// method returns.
void VeskSettingFeedbackViewController::keyboardShowAction(const VeskKeyboardChange& change) {
    // The keyboard's top in the panel's coordinates.
    const double keyboardTop = view()->bounds().height() - change.height - contentView_->frame().minY();
    View::animateWithDuration(change.duration, 0, change.animationOptions(),
                              [&] { placeSaveButton(keyboardTop - kKeyboardGap); });
}

void VeskSettingFeedbackViewController::keyboardHidAction(const VeskKeyboardChange& change) {
    View::animateWithDuration(change.duration, 0, change.animationOptions(), [&] { placeSaveButton(restingBottom()); });
}

// Only an empty text disables the button; spaces alone count as text.
void VeskSettingFeedbackViewController::textViewDidChange(TextView& view) { saveBtn_->setEnabled(!view.text().empty()); }

void VeskSettingFeedbackViewController::saveClick() {
    // Recorded before the checks, so a tap that sendAction ignores because a mail is already being
    // prepared is counted too.
    VeskDataManager::addTrackerWithEventName(kSendEvent, std::nullopt);
    if (!textView_->text().empty()) sendAction();
}

void VeskSettingFeedbackViewController::sendAction() {
    // A second tap while the settings are still being asked for makes no second mail.
    if (sending_) return;
    sending_ = true;
    // The text and the facts are taken at the moment of the tap, so typing during the wait does
    // not change this mail.
    const std::string body = textView_->text();
    const auto facts = VeskFeedbackDiagnostics::gather();
    std::weak_ptr<VeskSettingFeedbackViewController> weak = weakFrom(this);
    whenFeedbackNotificationText(kSettingsTimeOut, [weak, body, facts](const std::string& text) {
        // If the screen was closed during the wait, no composer opens. The flag covers the wait
        // alone and is cleared before the composer is presented.
        auto self = weak.lock();
        if (!self) return;
        self->sending_ = false;
        VeskWorkoutLibApi::presentFeedbackMail(feedbackMailBody(body, facts, "Notification:" + text, true),
                                               std::static_pointer_cast<MailComposeControllerDelegate>(self), self);
    });
}

void VeskSettingFeedbackViewController::mailComposeControllerDidFinish(MailComposeController& controller,
                                                                       MailComposeResult result,
                                                                       const std::optional<Error>&) {
    // Only a sent mail brings the thank-you toast, with the user's nickname put into the localized
    // text. Cancelled, saved and failed mails skip it but leave the screen in the same way.
    if (result == MailComposeResult::Sent) {
        auto& api = VeskWorkoutLibApi::share();
        api.showToast(formatRuntime(localizedText("toast_feedback_text"), {api.getSyncConfig()->getUserNickName()}),
                      VeskWorkoutLibApi::kToastSuccess, currentTopViewController());
        textView_->endEditing(true);
    }
    std::weak_ptr<VeskSettingFeedbackViewController> weak = weakFrom(this);
    // Going back waits for the composer to be gone. While a controller still presents another,
    // dismissing it takes down only the one on top, so an earlier call could leave this screen
    // standing.
    controller.dismissViewControllerAnimated(true, [weak] {
        if (auto self = weak.lock()) self->back();
    });
}

void VeskSettingFeedbackViewController::back() {
    // A screen presented on its own, outside a navigation stack, has nothing to pop and is
    // dismissed; in the other cases the base class decides.
    if (isPresented() && !navigationController()) {
        dismissViewControllerAnimated(true);
        return;
    }
    VeskSettingBaseViewController::back();
}

Image::Ptr VeskSettingFeedbackViewController::backImageFromColor(const Color& color, double width, double height) {
    return GeneratedImage::solidColor(color, Size(width, height), 1);
}
