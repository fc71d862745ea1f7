/*
 * Runs the account sheet from layout through edits to sign-out. Loading the view builds the panel
 * below the bottom edge, and each appearance slides it up unless the sheet is already closing.
 * Edits are written to the shared sync configuration first and announced by notifications
 * afterwards, so observers read the new values. Closing goes through one routine that starts the
 * slide once and queues follow-up work until the panel is down. Sign-out relies on that queue: it
 * resets the login type first and clears the remaining account texts after the close.
 */
#include "app/sync/VeskUserInfoEditController.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/sync/DQActionSheet.h"
#include "app/sync/VeskBottomSheet.h"
#include "app/sync/WVSyncConfig.h"
#include "app/sync/WVSyncHandeler.h"
#include "app/sync/WVSyncManager.h"
#include "app/sync/WVSyncTool.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/TextHelpers.h"
#include "platform/foundation/TextSearch.h"
#include "platform/services/CloudAuth.h"
#include "platform/services/GoogleSignIn.h"
#include "platform/services/ImageLoader.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"

using platform::Color;
using platform::Rect;

namespace {

// The panel's height is summed from plain numbers in layoutContent (88, 65 and 215), which do not
// follow these sizes. A change here needs those changed with it.
constexpr double kSheetAvatarSize = 68;
constexpr double kSheetCloseSize = 24;
constexpr double kSheetRowHeight = 55;

WVSyncHandeler& accountEngine() { return WVSyncHandeler::shareHandeler(); }
WVSyncConfig& accountConfig() { return *WVSyncConfig::config(); }

// The close button: its touch area reaches 10 points past each side.
class SheetCloseButton : public platform::Button {
public:
    // The 24-point button answers from -10 to 34 on both axes, a 44-point square. Its 23-point
    // inset from the panel's edges keeps that whole area inside the panel, where touches can reach
    // it.
    bool pointInside(platform::Point point, const platform::Event*) const override {
        const auto b = bounds();
        return point.x >= b.minX() - 10 && point.x <= b.maxX() + 10 && point.y >= b.minY() - 10 &&
               point.y <= b.maxY() + 10;
    }
};

// Call this after the edit and its update time are stored: observers of either notification may
// read the configuration straight away. The login change goes out before the sync request.
void postAccountEdit() {
    auto& center = platform::NotificationCenter::defaultCenter();
    center.post(kLoginStatusChangeNotification);
    center.post(kExecuteDataSyncNotification);
}

}  // namespace

// Returns null when there is no screen to present from. The close block is set before the
// presentation, so it is in place before the sheet can be closed.
std::shared_ptr<VeskUserInfoEditController> VeskUserInfoEditController::present(const platform::ViewControllerPtr& from,
                                                                                std::function<void()> closeBlock) {
    if (!from) return nullptr;
    auto sheet = std::make_shared<VeskUserInfoEditController>();
    sheet->setCloseBlock(std::move(closeBlock));
    VeskBottomSheet::present(from, sheet);
    return sheet;
}

// Searches the rows built by layoutContent; the result is null for an unknown tag, and for any tag
// before the view has loaded.
std::shared_ptr<platform::Label> VeskUserInfoEditController::row(int64_t tag) const {
    for (const auto& r : rows_) {
        if (r->tag() == tag) return r;
    }
    return nullptr;
}

void VeskUserInfoEditController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    setIsNavigationBarHide(true);
    view()->setBackgroundColor(Color::clearColor());
    layoutContent();
}

// Must run once per sheet: it adds new subviews and appends to rows_ without removing earlier
// ones. Two running values go down the panel together: bottom is where the last element ends, and
// userInfoViewH_ is the panel's height so far. An element added here has to advance both.
void VeskUserInfoEditController::layoutContent() {
    const auto& root = view();
    const double width = VeskScreen::width();
    const double height = root->bounds().height();
    const bool rtl = RBInternationalHandler::isNeedRTL();
    // The views own the gesture and button handlers, and the sheet owns the views. A strong
    // capture would close that circle and keep the sheet alive for good.
    std::weak_ptr<VeskUserInfoEditController> weak = platform::weakFrom(this);

    dimmingView_ = std::make_shared<platform::View>(root->bounds());
    dimmingView_->setAutoresizingMask(platform::kAutoresizingFlexibleWidth | platform::kAutoresizingFlexibleHeight);
    dimmingView_->setBackgroundColor(Color::blackColor().withAlphaComponent(0.5));
    // Starts invisible, and slideIn raises the alpha to 1. The black is itself half transparent,
    // so the screen behind ends up half dimmed, not covered.
    dimmingView_->setAlpha(0);
    dimmingView_->setAccessibilityIdentifier("account.dimming");
    dimmingView_->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>([weak](platform::GestureRecognizer&) {
        if (auto self = weak.lock()) self->closeView();
    }));
    // Added before the panel, so it lies beneath it: a tap beside the panel closes the sheet,
    // while a tap on the panel does not.
    root->addSubview(dimmingView_);

    // Starts with no height at the bottom edge; the real height is set at the end, once the
    // contents have been measured.
    userInfoView_ = std::make_shared<platform::View>(Rect(0, height, width, 0));
    userInfoView_->setBackgroundColor(Color::rgb(0.925, 0.925, 0.933));
    userInfoView_->setAccessibilityIdentifier("account.panel");
    root->addSubview(userInfoView_);

    profileImageView_ = std::make_shared<platform::ImageView>(Rect((width - kSheetAvatarSize) / 2, 24, kSheetAvatarSize, kSheetAvatarSize));
    // Half of 68 gives a radius of 34, a full circle. Clipping is needed as well, or the picture's
    // corners would show outside it.
    profileImageView_->layer().setCornerRadius(kSheetAvatarSize / 2);
    profileImageView_->setClipsToBounds(true);
    profileImageView_->setBackgroundColor(Color::rgb(0.8, 0.8, 0.808));
    profileImageView_->setContentMode(platform::ContentMode::ScaleAspectFill);
    profileImageView_->setAccessibilityIdentifier("account.avatar");
    userInfoView_->addSubview(profileImageView_);
    auto& config = accountConfig();
    const auto placeholder = imageNamed("icon_me_avatar_a");
    // The picture is chosen in order: the locally stored one, then the account's photo address,
    // then the placeholder. A local string that does not decode to an image counts as absent and
    // falls through to the address. When nobody is logged in, stored values are not looked at.
    if (config.isLoginNow()) {
        const std::string local = config.getUserLocalAvatarStr();
        const std::string photo = config.getUserAvatarURL();
        auto picked = local.empty() ? nullptr : WVSyncTool::Base64StrToUIImage(local);
        if (picked) {
            profileImageView_->setImage(picked);
        } else if (!photo.empty()) {
            platform::ImageLoader::shared().setImage(profileImageView_, photo, placeholder);
        } else {
            profileImageView_->setImage(placeholder);
        }
    } else {
        profileImageView_->setImage(placeholder);
    }

    closeButton_ = std::make_shared<SheetCloseButton>();
    // On a screen 390 wide the button's left edge is at 343, or at 23 in a right-to-left language.
    closeButton_->setFrame(Rect(rtl ? 23 : width - 23 - kSheetCloseSize, 23, kSheetCloseSize, kSheetCloseSize));
    closeButton_->setAccessibilityIdentifier("account.close");
    closeButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) self->closeView();
        },
        platform::kControlEventTouchUpInside);
    userInfoView_->addSubview(closeButton_);
    setCloseImage();

    // The height sum and the position are counted separately: the sum starts at 88, while the
    // avatar ends at 24 + 68 = 92.
    userInfoViewH_ = 88;
    double bottom = profileImageView_->frame().maxY();
    const double textWidth = width - 80;
    // Places a centred label under the previous element and advances both running values, so calls
    // must be made from top to bottom. For example, a nickname measured 30 high with a gap of 10
    // sits at y 102 below the avatar, moves bottom from 92 to 132 and the height from 88 to 128. A
    // text that is empty gets no call and takes up no room.
    auto fittedLabel = [&](const std::string& text, const platform::FontPtr& font, int64_t lines, double gap,
                           const char* id) {
        auto label = std::make_shared<platform::Label>();
        label->setFont(font);
        label->setTextColor(Color::blackColor());
        label->setTextAlignment(platform::TextAlignment::Center);
        label->setNumberOfLines(lines);
        label->setText(text);
        label->setAccessibilityIdentifier(id);
        // Font, line limit and text must be set before this, since the measured height depends on
        // all three.
        const double fitted = label->sizeThatFits(platform::Size(textWidth, 1000)).height;
        label->setFrame(Rect(40, bottom + gap, textWidth, fitted));
        userInfoView_->addSubview(label);
        userInfoViewH_ += fitted + gap;
        bottom = label->frame().maxY();
        return label;
    };
    const std::string nickName = config.getUserNickName();
    if (!nickName.empty()) {
        nickNameLabel_ = fittedLabel(nickName, veskFontOf(13, 24), 3, 10, "account.nickname");
        // The frame is measured for the name at load time and is not measured again after an edit,
        // so a longer name has to shrink to fit.
        nickNameLabel_->setAdjustsFontSizeToFitWidth(true);
    }
    const std::string email = config.getUserEmail();
    if (!email.empty()) accountNameLabel_ = fittedLabel(email, veskFontOf(10, 14), 2, 8, "account.email");
    const std::string accountName = config.getAccountName();
    if (!accountName.empty()) {
        auto font = veskFontOf(13, 12);
        // The extra 25 points leave 12.5 on each side of the text. A text 75 wide gives a tag 100
        // wide, starting at x 145 on a 390-wide screen; the radius of 11, half the height of 22,
        // rounds its ends fully.
        const double tagWidth = WVSyncTool::getWidthWithTitle(accountName, font) + 25;
        appleIdTagLabel_ = std::make_shared<platform::Label>(Rect((width - tagWidth) / 2, bottom + 8, tagWidth, 22));
        appleIdTagLabel_->setFont(font);
        appleIdTagLabel_->setText(accountName);
        appleIdTagLabel_->setTextColor(Color::blackColor());
        appleIdTagLabel_->setTextAlignment(platform::TextAlignment::Center);
        appleIdTagLabel_->setBackgroundColor(Color::blackColor().withAlphaComponent(0.1));
        appleIdTagLabel_->layer().setCornerRadius(11);
        appleIdTagLabel_->setClipsToBounds(true);
        appleIdTagLabel_->setAccessibilityIdentifier("account.tag");
        userInfoView_->addSubview(appleIdTagLabel_);
        userInfoViewH_ += 27;
        bottom = appleIdTagLabel_->frame().maxY();
    }

    struct Row {
        int64_t tag;
        const char* key;
        const char* color;
    };
    // The order here is the order on screen. Each tag is also what rowTapped switches on, so a new
    // row needs a case there too.
    const Row rows[] = {{kEditNickNameTag, "edit_nickname", "#354AD8"},
                        {kEditAvatarTag, "edit_avatar", "#354AD8"},
                        {kLogoutTag, "logout", "#C33B3B"}};
    // Rows are 55 high and 65 apart, leaving gaps of 10. With nothing under the avatar they start
    // at 122, 187 and 252, and the last one ends at 307.
    double y = bottom + 30;
    for (const auto& r : rows) {
        auto label = std::make_shared<platform::Label>(Rect(23, y, width - 46, kSheetRowHeight));
        label->setTag(r.tag);
        label->setText(platform::text::capitalized(WVSyncTool::wv_syncLocalized(r.key)));
        label->setTextColor(colorWithHexString(r.color));
        label->setFont(veskFontOf(12, 20));
        label->setTextAlignment(platform::TextAlignment::Center);
        label->setNumberOfLines(2);
        label->setAdjustsFontSizeToFitWidth(true);
        label->setBackgroundColor(Color::whiteColor());
        label->layer().setCornerRadius(12);
        label->setClipsToBounds(true);
        // Labels ignore touches by default; without this the tap recognizer below would never
        // fire.
        label->setUserInteractionEnabled(true);
        label->setAccessibilityIdentifier("account.row." + std::to_string(r.tag));
        const int64_t tag = r.tag;
        label->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>([weak, tag](platform::GestureRecognizer&) {
            if (auto self = weak.lock()) self->rowTapped(tag);
        }));
        userInfoView_->addSubview(label);
        rows_.push_back(label);
        y += 65;
    }
    userInfoViewH_ += 215;
    // This is the room beneath the last row. With no labels the height is 88 + 215 + 40 = 343
    // against a last row ending at 307, which leaves 36 points, or 46 on a screen with a notch.
    userInfoViewH_ += VeskScreen::hasNotch() ? 50 : 40;
    // The panel now has its full height but still starts at the bottom edge, out of sight. slideIn
    // reads this height to work out how far to raise it.
    userInfoView_->setFrame(Rect(0, height, width, userInfoViewH_));
    VeskAppearance::layer_roundingCorners(*userInfoView_, platform::kCornerTopLeft | platform::kCornerTopRight, platform::Size(10, 10));
}

void VeskUserInfoEditController::setCloseImage() {
    // The art is white; on the light panel it is drawn in the text's dark grey.
    auto image = WVSyncTool::scaleToSize(imageNamed("close_user_w"), platform::Size(kSheetCloseSize, kSheetCloseSize));
    if (image) image = image->withRenderingMode(platform::ImageRenderingMode::AlwaysTemplate);
    closeButton_->setImage(image, platform::kControlStateNormal);
    closeButton_->setTintColor(colorWithHexString("#333333"));
}

void VeskUserInfoEditController::traitCollectionDidChange(const platform::TraitCollection& previous) {
    VeskBaseViewController::traitCollectionDidChange(previous);
    // A trait change can arrive before the button has been built, and for reasons other than a
    // switch between light and dark; neither case redraws the image.
    if (closeButton_ && previous.userInterfaceStyle != traitCollection().userInterfaceStyle) setCloseImage();
}

void VeskUserInfoEditController::viewWillAppear(bool animated) {
    VeskBaseViewController::viewWillAppear(animated);
    if (navigationController()) navigationController()->setNavigationBarHidden(true, false);
    // The sheet can appear again while it is sliding out, for instance when a screen above it goes
    // away. Sliding in then would work against the close.
    if (closing_) return;
    VeskBottomSheet::slideIn(platform::sharedFrom(static_cast<platform::ViewController*>(this)), dimmingView_,
                             userInfoView_, kAnimation);
}

void VeskUserInfoEditController::viewWillDisappear(bool animated) {
    VeskBaseViewController::viewWillDisappear(animated);
    // The bar is hidden for this sheet alone, so a screen pushed onto the same stack gets its bar
    // back.
    if (navigationController()) navigationController()->setNavigationBarHidden(false, false);
}

void VeskUserInfoEditController::closeView() { closeThen(nullptr); }

// What happens to the block depends on how far the close has come. On an open sheet it is queued
// and the slide starts; during the slide it is only queued; after the slide it goes straight to
// the main queue. An empty block just closes the sheet, and repeated calls do not start a second
// slide.
void VeskUserInfoEditController::closeThen(std::function<void()> afterClose) {
    if (afterClose) {
        if (closed_) {
            platform::DispatchQueue::main().async(std::move(afterClose));
            return;
        }
        // Queued before the closing_ check, so that a block handed over in the middle of the slide
        // is not lost.
        afterClose_.push_back(std::move(afterClose));
    }
    if (closing_) return;
    closing_ = true;
    std::weak_ptr<VeskUserInfoEditController> weak = platform::weakFrom(this);
    VeskBottomSheet::slideOut(platform::sharedFrom(static_cast<platform::ViewController*>(this)), dimmingView_,
                              userInfoView_, kAnimation, [weak] {
                                  // Passed as the step before the dismissal, so closeBlock_ runs
                                  // while the stack is still presented.
                                  auto self = weak.lock();
                                  if (!self) return;
                                  // Set before closeBlock_ runs: if that block calls closeThen
                                  // again, its work goes directly to the main queue and not into a
                                  // list that is about to be emptied.
                                  self->closed_ = true;
                                  if (self->closeBlock_) {
                                      // Calling a copy keeps the function alive even if it
                                      // replaces closeBlock_ while it is running.
                                      auto block = self->closeBlock_;
                                      block();
                                  }
                                  auto pending = std::move(self->afterClose_);
                                  self->afterClose_.clear();
                                  // Posted, not called, so the steps run in the order they were
                                  // given, after this completion has returned.
                                  for (auto& step : pending) platform::DispatchQueue::main().async(std::move(step));
                              }, nullptr);
}

void VeskUserInfoEditController::rowTapped(int64_t tag) {
    switch (tag) {
        case kEditNickNameTag: editNickName(); return;
        case kEditAvatarTag:
            // The choice of camera or album belongs to the delegate, which receives this sheet as
            // the screen to work from. The picture comes back through _addImage or the camera
            // callback.
            WVSyncManager::shareManager().delegate()->editAvatar(platform::ViewControllerPtr(platform::sharedFrom(this)));
            return;
        case kLogoutTag: {
            std::weak_ptr<VeskUserInfoEditController> weak = platform::weakFrom(this);
            // A tap on the row only asks; the sign-out starts from the action sheet's handler, and
            // not at all if this sheet has gone by then.
            DQActionSheet::dq_actionSheetWithActionTitles({WVSyncTool::wv_syncLocalized("logout")}, [weak](int64_t) {
                if (auto self = weak.lock()) self->logout();
            });
            return;
        }
        default: return;
    }
}

void VeskUserInfoEditController::editNickName() {
    auto alert = platform::AlertController::make(platform::text::uppercaseFirst(WVSyncTool::wv_syncLocalized("edit_nickname")),
                                                 std::nullopt, platform::AlertControllerStyle::Alert);
    const std::string stored = accountConfig().getUserNickName();
    alert->addTextField([&stored](platform::TextField& field) {
        field.setPlaceholder(platform::text::uppercaseFirst(WVSyncTool::wv_syncLocalized("enter_nickname")));
        field.setFont(platform::Font::systemFontOfSize(16));
        field.setClearButtonMode(platform::TextFieldViewMode::WhileEditing);
        field.setText(stored);
        field.setAccessibilityIdentifier("account.nickname.field");
    });
    alert->addAction(platform::AlertAction::make(WVSyncTool::wv_syncLocalized("cancel"), platform::AlertActionStyle::Cancel));
    std::weak_ptr<VeskUserInfoEditController> weak = platform::weakFrom(this);
    // The alert owns its actions, so a strong reference to the alert inside one of them would keep
    // it alive after it is dismissed.
    std::weak_ptr<platform::AlertController> weakAlert = alert;
    alert->addAction(platform::AlertAction::make(
        WVSyncTool::wv_syncLocalized("OK"), platform::AlertActionStyle::Default, [weak, weakAlert](platform::AlertAction&) {
            auto self = weak.lock();
            auto shown = weakAlert.lock();
            if (!self || !shown || shown->textFields().empty()) return;
            self->changeNickName(shown->textFields().front()->text());
        }));
    presentViewController(alert, true);
}

// Trimming only decides whether the text is blank. Three spaces are ignored, while " Ann " is
// stored with its spaces and counts as different from "Ann".
void VeskUserInfoEditController::changeNickName(const std::string& typed) {
    if (platform::text::trim(typed, platform::text::CharacterSet::WhitespaceAndNewlines).empty()) return;
    auto& config = accountConfig();
    if (typed == config.getUserNickName()) return;
    config.setUserNickName(typed);
    WVSyncTool::setUpdateTimeWithName(WVSyncTool::kProfileUpdateTimeName);
    // The label exists only if there was a nickname when the view loaded. Otherwise the new name
    // is stored and announced, and appears when a sheet is next laid out.
    if (nickNameLabel_) nickNameLabel_->setText(typed);
    postAccountEdit();
}

// Needs a loaded view, since the avatar view is created in layoutContent. A null image changes
// nothing and posts nothing.
void VeskUserInfoEditController::_addImage(const platform::Image::Ptr& image, bool fromeDeviceAlbum) {
    (void)fromeDeviceAlbum;
    if (!image) return;
    profileImageView_->setImage(image);
    // layoutContent tries this string first, so from now on the chosen picture takes precedence
    // over the account's photo address.
    accountConfig().setUserLocalAvatarStr(WVSyncTool::UIImageToBase64Str(image));
    WVSyncTool::setUpdateTimeWithName(WVSyncTool::kProfileUpdateTimeName);
    postAccountEdit();
    // More than one controller means a screen such as a picker was pushed above the sheet, and it
    // is popped. A count of one is the sheet by itself, which must stay.
    if (auto stack = navigationController(); stack && stack->viewControllers().size() > 1) {
        stack->popViewControllerAnimated(true);
    }
}

void VeskUserInfoEditController::cameraViewControllerDidEndCaptureImage(QNCameraViewController& camera,
                                                                        const platform::Image::Ptr& image,
                                                                        const std::optional<platform::Error>&) {
    if (image) _addImage(image, false);
    // From the camera itself: a camera that has already gone leaves this sheet where it is.
    camera.dismissViewControllerAnimated(true);
}

// There are three routes by stored login type. The iCloud route only resets the configuration, the
// Apple route stops if the cloud sign-out fails, and the remaining types go on even then. Each
// route has to reach hideHUB, or the overlay shown here would stay up.
void VeskUserInfoEditController::logout() {
    auto& engine = accountEngine();
    engine.showHUB();
    engine.setSyncAndStateSliently();
    std::weak_ptr<VeskUserInfoEditController> weak = platform::weakFrom(this);
    // The overlay goes and the sheet closes on the main queue; the account's texts are cleared once it has closed.
    auto closeAndClear = [weak] {
        accountEngine().hideHUB();
        // clearAccountData is static and touches only shared objects, so the clearing still takes
        // place when the sheet has already gone.
        if (auto self = weak.lock()) self->closeThen(clearAccountData);
        else platform::DispatchQueue::main().async(clearAccountData);
    };
    auto& config = accountConfig();
    const int64_t type = config.getLoginType();
    if (type == static_cast<int64_t>(WVSyncConfig::kLoginICloud)) {
        // The type is reset now, before the close. When clearAccountData later posts the login
        // change, observers already find no login.
        config.setLoginType(WVSyncConfig::kLoginNone);
        config.setAccountName(std::string());
        platform::DispatchQueue::main().async(closeAndClear);
        return;
    }
    if (type == static_cast<int64_t>(WVSyncConfig::kLoginApple)) {
        platform::DispatchQueue::main().async([closeAndClear] {
            std::optional<platform::Error> error;
            // Signing out comes before any change to the configuration, so after a failure the
            // stored type and name still match the live session and the row can be tapped again.
            if (!platform::CloudAuth::auth().signOut(&error)) {
                // Still signed in: the sheet stays, with no message.
                accountEngine().hideHUB();
                return;
            }
            auto& config = accountConfig();
            config.setLoginType(WVSyncConfig::kLoginNone);
            config.setAccountName(std::string());
            closeAndClear();
        });
        return;
    }
    // Reached for every type except iCloud and Apple, including none. The Google sign-in is ended
    // in all these cases, the cloud session only for the Google type.
    platform::GoogleSignIn::shared().signOut();
    if (type == static_cast<int64_t>(WVSyncConfig::kLoginGoogle)) {
        // The Google account's cloud session goes too: left signed in, a later Google sign-in whose cloud step
        // fails would still count as signed in and sync into this account's backup.
        std::optional<platform::Error> error;
        // A failure here is logged and no more: the name and type below are reset all the same,
        // unlike on the Apple route.
        if (!platform::CloudAuth::auth().signOut(&error)) platform::Log::error("account: the cloud sign-out failed");
    }
    config.setAccountName(std::string());
    config.setLoginType(WVSyncConfig::kLoginNone);
    closeAndClear();
}

// All four texts are emptied before the notification, so observers do not read remains of the old
// account. No update time is set and no sync is requested here, so the clearing is not announced
// as a profile edit.
void VeskUserInfoEditController::clearAccountData() {
    auto& config = accountConfig();
    config.setUserEmail(std::string());
    config.setUserNickName(std::string());
    config.setUserAvatarURL(std::string());
    config.setUserLocalAvatarStr(std::string());
    platform::NotificationCenter::defaultCenter().post(kLoginStatusChangeNotification);
}

void VeskUserInfoEditController::remindOpenCamera() {
    auto alert = platform::AlertController::make(std::nullopt, WVSyncTool::wv_syncLocalized("need_camera_permission"),
                                                 platform::AlertControllerStyle::Alert);
    alert->addAction(platform::AlertAction::make(WVSyncTool::wv_syncLocalized("OK"), platform::AlertActionStyle::Default,
                                                 [](platform::AlertAction&) {
                                                     auto& application = platform::Application::shared();
                                                     // The settings page is opened only if the system
                                                     // reports that it can be; otherwise OK simply closes
                                                     // the alert.
                                                     if (application.canOpenURL(platform::UIApplicationOpenSettingsURLString))
                                                         application.openURL(platform::UIApplicationOpenSettingsURLString);
                                                 }));
    alert->addAction(platform::AlertAction::make(WVSyncTool::wv_syncLocalized("cancel"), platform::AlertActionStyle::Cancel));
    presentViewController(alert, true);
}
