/*
 * Builds a bottom panel with three sign-in buttons and carries the chosen sign-in through to the
 * first sync. A tap goes through buttonClick to one of three paths: iCloud syncs directly, while
 * Apple and Google first obtain a credential and meet in siginWithCredential. The paths share the
 * stored login type in WVSyncConfig and the sync engine's overlay, which has to be hidden again on
 * each way out. Asynchronous callbacks hold the sheet weakly, because it can be gone before they
 * run. Closing goes through closeView, which works once per sheet.
 */
#include "app/sync/VeskBackupSignInVC.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewFrame.h"
#include "app/data/VeskDataManager.h"
#include "app/shell/WVWorkoutLibCore/WVSignButton.h"
#include "app/shell/WVWorkoutLibCore/WVWorkoutUtil.h"
#include "app/sync/VeskBottomSheet.h"
#include "app/sync/WVAppleSignInManager.h"
#include "app/sync/WVSyncConfig.h"
#include "app/sync/WVSyncHandeler.h"
#include "app/sync/WVSyncManager.h"
#include "app/sync/WVSyncTool.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/GoogleSignIn.h"

namespace {

constexpr double kCloseSize = 54;
constexpr double kButtonHeight = 54;
constexpr double kAnimation = 0.3;

WVSyncHandeler& syncEngine() { return WVSyncHandeler::shareHandeler(); }

// The close button: its touch area reaches 15 points past each side.
class WideButton : public platform::Button {
public:
    bool pointInside(platform::Point point, const platform::Event* event) const override {
        (void)event;
        // Measured in the button's own coordinates: being 54 wide, it accepts x from -15 to 69.
        const auto b = bounds();
        return point.x >= b.minX() - 15 && point.x <= b.maxX() + 15 && point.y >= b.minY() - 15 &&
               point.y <= b.maxY() + 15;
    }
};

// Decided here by the bottom inset, since it is used for the space under the last button.
bool hasNotch() { return VeskScreen::bottomSafeHeight() > 0; }

}  // namespace

std::shared_ptr<VeskBackupSignInVC> VeskBackupSignInVC::present(const platform::ViewControllerPtr& from,
                                                                std::function<void()> closeBlock) {
    // Without a presenting screen no sheet is made, and closeBlock is dropped without being run.
    if (!from) return nullptr;
    auto sheet = std::make_shared<VeskBackupSignInVC>();
    sheet->setCloseBlock(std::move(closeBlock));
    VeskBottomSheet::present(from, sheet);
    return sheet;
}

// Gives null for an unknown tag, and for every tag before viewDidLoad has filled the list.
std::shared_ptr<WVSignButton> VeskBackupSignInVC::button(int64_t tag) const {
    for (const auto& b : buttons_) {
        if (b->tag() == tag) return b;
    }
    return nullptr;
}

void VeskBackupSignInVC::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    setIsNavigationBarHide(true);
    const auto& root = view();
    root->setBackgroundColor(platform::Color::clearColor());
    const double width = VeskScreen::width();
    const bool rtl = RBInternationalHandler::isNeedRTL();
    // The sheet owns the views and the views own their handlers, so a strong capture in them would
    // keep the sheet alive for ever.
    std::weak_ptr<VeskBackupSignInVC> weak = platform::weakFrom(this);

    // Added before the panel and therefore beneath it, so that a touch on the panel does not count
    // as a tap on the backdrop.
    auto backdrop = std::make_shared<platform::Control>();
    backdrop->setFrame(root->bounds());
    backdrop->setAutoresizingMask(platform::kAutoresizingFlexibleWidth | platform::kAutoresizingFlexibleHeight);
    backdrop->setBackgroundColor(platform::Color::blackColor().withAlphaComponent(0.5));
    // Invisible at first; viewWillAppear hands it to slideIn together with the panel.
    backdrop->setAlpha(0);
    backdrop->setAccessibilityIdentifier("signIn.backdrop");
    backdrop->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) self->close(true);
        },
        platform::kControlEventTouchUpInside);
    root->addSubview(backdrop);
    dimmingView_ = backdrop;

    // This height is provisional. The real one is worked out from the last button further down.
    signInView_ = std::make_shared<platform::View>(platform::Rect(0, 0, width, hasNotch() ? 297 : 263));
    signInView_->setBackgroundColor(platform::Color::whiteColor());
    signInView_->setAccessibilityIdentifier("signIn.panel");
    root->addSubview(signInView_);

    closeBtn_ = std::make_shared<WideButton>();
    closeBtn_->setFrame(platform::Rect(0, 5, kCloseSize, kCloseSize));
    // The art is white; on the white panel it is drawn in the text's dark grey.
    auto closeImage = WVSyncTool::scaleToSize(imageNamed("close_user_w"), platform::Size(25, 25));
    if (closeImage) closeImage = closeImage->withRenderingMode(platform::ImageRenderingMode::AlwaysTemplate);
    closeBtn_->setImage(closeImage, platform::kControlStateNormal);
    closeBtn_->setTintColor(colorWithHexString("#333333"));
    closeBtn_->setAccessibilityIdentifier("signIn.close");
    closeBtn_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) self->close(true);
        },
        platform::kControlEventTouchUpInside);
    signInView_->addSubview(closeBtn_);
    VeskFrame::setLeading(*closeBtn_, width - kCloseSize);

    // The width keeps the title clear of the close button: at a screen width of 375 it is 375 - 30
    // - 54 - 10 = 281.
    titleLabel_ = std::make_shared<platform::Label>(platform::Rect(20, 25, width - 30 - kCloseSize - 10, 30));
    titleLabel_->setNumberOfLines(1);
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setFont(veskFontOf(13, 24));
    titleLabel_->setText(WVSyncTool::wv_syncLocalized("continue_with"));
    titleLabel_->setAdjustsFontSizeToFitWidth(true);
    titleLabel_->setTextAlignment(rtl ? platform::TextAlignment::Right : platform::TextAlignment::Left);
    signInView_->addSubview(titleLabel_);
    VeskFrame::setLeading(*titleLabel_, 15);

    struct Kind {
        int64_t tag;
        const char* title;
        const char* image;
        const char* background;
    };
    // The rows appear from top to bottom in this order. Each tag must have a case in buttonClick,
    // or its button starts no sign-in.
    const Kind kinds[] = {{kAppleTag, "sign_in_with_apple", "icon_signin_apple", "#000000"},
                          {kICloudTag, "iCloud", "icon_signin_icloud", "#0062FF"},
                          {kGoogleTag, "Google", "icon_signin_google", "#26BA30"}};
    // The title ends at 55, so the buttons start at 70, 139 and 208, each 54 high with 15 between
    // them.
    double y = titleLabel_->frame().maxY() + 15;
    const double buttonWidth = width - 30;
    for (const auto& kind : kinds) {
        auto b = std::make_shared<WVSignButton>(platform::Rect(15, y, buttonWidth, kButtonHeight));
        b->setTag(kind.tag);
        b->setBackgroundColor(colorWithHexString(kind.background));
        b->setTitle(localizedText(kind.title), platform::kControlStateNormal);
        b->setTitleColor(platform::Color::whiteColor(), platform::kControlStateNormal);
        b->setTitleColor(platform::Color::whiteColor().withAlphaComponent(0.3), platform::kControlStateHighlighted);
        setTitleFont(*b, veskFontOf(12, 16));
        b->setImage(imageNamed(kind.image), platform::kControlStateNormal);
        // Image and title swap sides. At a screen width of 375 the button is 345 wide: left to
        // right the image spans 15 to 55 and the title 70 to 330; mirrored, the title spans 15 to
        // 275 and the image 290 to 330.
        if (rtl) {
            b->setImageFrame(platform::Rect(buttonWidth - 55, 7, 40, 40));
            b->setTitleFrame(platform::Rect(15, 0, buttonWidth - 85, kButtonHeight));
        } else {
            b->setImageFrame(platform::Rect(15, 7, 40, 40));
            b->setTitleFrame(platform::Rect(70, 0, buttonWidth - 85, kButtonHeight));
        }
        b->titleLabel()->setAdjustsFontSizeToFitWidth(true);
        b->titleLabel()->setTextAlignment(rtl ? platform::TextAlignment::Right : platform::TextAlignment::Left);
        b->layer().setCornerRadius(kButtonHeight / 2);
        b->setAccessibilityIdentifier("signIn.button." + std::to_string(kind.tag));
        // Copied to a local, because the handler outlives the table that kind refers to.
        const int64_t tag = kind.tag;
        b->addTarget(
            [weak, tag](platform::Control&, const platform::Event*) {
                if (auto self = weak.lock()) self->buttonClick(tag);
            },
            platform::kControlEventTouchUpInside);
        signInView_->addSubview(b);
        buttons_.push_back(b);
        y += kButtonHeight + 15;
    }
    // The last button ends at 262, so the panel is 277 high, or 311 with the extra 34 points at
    // the bottom.
    const double height = buttons_.back()->frame().maxY() + 15 + (hasNotch() ? 34 : 0);
    // This is the resting place at the bottom edge; the first viewWillAppear moves the panel below
    // it before sliding in.
    signInView_->setFrame(platform::Rect(0, root->bounds().height() - height, width, height));
    WVWorkoutUtil::setCornerWithView(*signInView_, platform::kCornerTopLeft | platform::kCornerTopRight);

    platform::NotificationCenter::defaultCenter().addObserver<VeskBackupSignInVC>(
        std::static_pointer_cast<VeskBackupSignInVC>(weak.lock()), kDataSyncActionStartNotification, nullptr,
        [](VeskBackupSignInVC& sheet, const platform::Notification&) { sheet.dataSyncActionStartNoti(); });
}

void VeskBackupSignInVC::viewWillAppear(bool animated) {
    VeskBaseViewController::viewWillAppear(animated);
    if (navigationController()) navigationController()->setNavigationBarHidden(true, false);
    // Runs on the first appearance only, so coming back from another screen does not replay the
    // slide. The panel keeps its size and is put just under the bottom edge as the starting point.
    if (!showed_) {
        const double bottom = view()->bounds().height();
        auto frame = signInView_->frame();
        signInView_->setFrame(platform::Rect(frame.minX(), bottom, frame.width(), frame.height()));
        VeskBottomSheet::slideIn(platform::sharedFrom(static_cast<platform::ViewController*>(this)), dimmingView_,
                                 signInView_, kAnimation);
        showed_ = true;
    }
    // Each appearance drops a waiting tap: a sync start that is announced afterwards shows no
    // overlay from here until a button is tapped again.
    isLogin_ = false;
}

void VeskBackupSignInVC::viewDidAppear(bool animated) {
    VeskBaseViewController::viewDidAppear(animated);
    VeskDataManager::addTrackerWithEventName("account_syncchoice_show", std::nullopt);
}

void VeskBackupSignInVC::close(bool byPerson) {
    // Marked before closeView can return early, so a tap during the closing slide still counts as
    // the person's. A close that follows a sync leaves the flag alone.
    if (byPerson) isCloseBtnClicked_ = true;
    closeView();
}

void VeskBackupSignInVC::closeView() {
    // closing_ is never cleared, so the tap, the sync's end and any later call together give one
    // slide-out and at most one closeBlock. A closed sheet cannot be used again.
    if (closing_) return;
    closing_ = true;
    std::weak_ptr<VeskBackupSignInVC> weak = platform::weakFrom(this);
    VeskBottomSheet::slideOut(platform::sharedFrom(static_cast<platform::ViewController*>(this)), dimmingView_,
                              signInView_, kAnimation, nullptr, [weak] {
                                  auto self = weak.lock();
                                  if (self && self->closeBlock_) {
                                      // A copy is run, so the block may replace the stored one
                                      // while it is running.
                                      auto block = self->closeBlock_;
                                      block();
                                  }
                              });
}

void VeskBackupSignInVC::dataSyncActionStartNoti() {
    // Syncs that this sheet did not ask for are ignored. Clearing the flag afterwards makes one
    // tap answer one start.
    if (!isLogin_) return;
    syncEngine().showHUB();
    isLogin_ = false;
}

void VeskBackupSignInVC::buttonClick(int64_t tag) {
    // Set before the sign-in begins, because the iCloud path starts its sync within this call and
    // the start notification looks at the flag.
    isLogin_ = true;
    switch (tag) {
        case kAppleTag: signInWithApple(); return;
        case kICloudTag: signInWithICloud(); return;
        case kGoogleTag: signInWithGoogle(); return;
        default: return;
    }
}

void VeskBackupSignInVC::signInWithApple() {
    auto& config = *WVSyncConfig::config();
    // Signed in with Apple and its cloud session still there: nothing to do. Without the session the
    // header shows signed out, so this signs in again.
    if (config.getLoginType() == static_cast<int64_t>(WVSyncConfig::kLoginApple) && config.isLoginNow()) {
        closeView();
        return;
    }
    // Kept in a member so that the manager lives on while its request is open; a further tap
    // replaces it.
    appleSignIn_ = std::make_shared<WVAppleSignInManager>();
    std::weak_ptr<VeskBackupSignInVC> weak = platform::weakFrom(this);
    // The sheet owns the manager that is given this handler, so the handler holds the sheet weakly
    // to avoid a cycle.
    appleSignIn_->signInWithAppleWithBlock([weak](const std::optional<platform::CloudAuthCredential>& credential,
                                                  const std::optional<platform::AppleIDCredential>&) {
        // The credential is captured by value, since the reference may no longer be valid when the
        // main queue gets to it.
        platform::runOnMain([weak, credential] {
            auto self = weak.lock();
            if (credential) {
                syncEngine().showHUB();
                if (self) self->siginWithCredential(*credential, WVSyncConfig::kLoginApple);
                return;
            }
            // No credential came, so no sync will follow: the engine's state is put back and the
            // overlay hidden. No toast is shown, and the sheet stays open for another choice.
            syncEngine().setSyncSuccess(false);
            syncEngine().setIsSyncing(false);
            syncEngine().hideHUB();
        });
    });
}

void VeskBackupSignInVC::signInWithICloud() {
    auto& config = *WVSyncConfig::config();
    // Compares just the stored type; unlike the Apple path, no cloud session is asked for.
    if (config.getLoginType() == static_cast<int64_t>(WVSyncConfig::kLoginICloud)) {
        closeView();
        return;
    }
    // Checked before anything is stored, so that an unavailable iCloud leaves the earlier login
    // type and account name as they were.
    if (!syncEngine().checkiCloudisAvailable()) {
        WVSyncManager::shareManager().delegate()->iCloudNotAvailable();
        return;
    }
    syncEngine().showHUB();
    // Stored ahead of the sync, as this path has no credential step that could still turn the
    // choice down.
    config.setLoginType(WVSyncConfig::kLoginICloud);
    config.setAccountName(std::string("iCloud"));
    config.setCacheUserNickName(WVProposedNickName("iCloudUser"));
    std::weak_ptr<VeskBackupSignInVC> weak = platform::weakFrom(this);
    // The handler is given no result, so the sheet closes however the sync ended. The overlay is
    // hidden outside the check on the sheet, because it belongs to the engine and must go even
    // when the sheet is gone.
    syncEngine().syncWithiCloudWithcompletionHandler([weak] {
        platform::runOnMain([weak] {
            if (auto self = weak.lock()) self->closeView();
            syncEngine().hideHUB();
        });
    });
}

void VeskBackupSignInVC::signInWithGoogle() {
    syncEngine().showHUB();
    auto& google = platform::GoogleSignIn::shared();
    // The client ID has to be in place before the sign-in call that uses it.
    google.configureWithClientID(WVSyncManager::shareManager().delegate()->getSyncConfig()->GoogleClientID);
    std::weak_ptr<VeskBackupSignInVC> weak = platform::weakFrom(this);
    // Read now, because the handler below stores the Google type before siginWithCredential runs,
    // and by then the earlier value would be lost.
    const int64_t before = WVSyncConfig::config()->getLoginType();
    google.signInWithPresentingViewController(
        platform::ViewControllerPtr(weak.lock()),
        [weak, before](const std::optional<platform::GoogleUser>& user, const std::optional<platform::Error>& error) {
            auto self = weak.lock();
            if (error || !user) {
                // A cancelled sign-in ends quietly. Any other error, or an answer with neither
                // user nor error, shows the toast.
                if (self && (!error || error->code != platform::kGoogleSignInErrorCanceled)) self->showLoginError(error);
                syncEngine().hideHUB();
                return;
            }
            auto& config = *WVSyncConfig::config();
            if (self && self->fromSplash_) {
                // From the splash screen, the account that is already in use needs no new sync, so
                // the sheet just closes. This must come before setCurrentUserID below, after which
                // the two IDs would always match.
                if (config.getLoginType() != 0 && user->userID == syncEngine().currentUserID()) {
                    self->closeView();
                    syncEngine().hideHUB();
                    return;
                }
                syncEngine().setHideSyncToast(true);
            }
            syncEngine().setCurrentUserID(user->userID);
            if (user->hasImage) {
                const std::string url = user->imageURLWithDimension(150);
                // Empty values are skipped here and below, so a profile without an address, email
                // or name does not wipe what is stored.
                if (!url.empty()) config.setUserAvatarURL(url);
            }
            if (!user->email.empty()) config.setUserEmail(user->email);
            if (!user->name.empty()) config.setUserNickName(user->name);
            config.setLoginType(WVSyncConfig::kLoginGoogle);
            config.setAccountName(std::string("Google"));
            if (!self) return;
            // Hands the earlier type to siginWithCredential, which uses it once and clears it.
            self->loginTypeBeforeTap_ = before;
            self->siginWithCredential(platform::CloudAuth::googleCredential(user->idToken, user->accessToken),
                                      WVSyncConfig::kLoginGoogle);
        });
}

void VeskBackupSignInVC::siginWithCredential(const platform::CloudAuthCredential& credential, int64_t loginType) {
    std::weak_ptr<VeskBackupSignInVC> weak = platform::weakFrom(this);
    // With iCloud stored and Google tapped, the stored type already says Google here, so the value
    // kept from before the tap is used. The Apple path has stored nothing yet, so the current type
    // is still the earlier one.
    const int64_t before = loginType == static_cast<int64_t>(WVSyncConfig::kLoginGoogle)
                               ? loginTypeBeforeTap_.value_or(WVSyncConfig::config()->getLoginType())
                               : WVSyncConfig::config()->getLoginType();
    // Cleared at once, so a later sign-in cannot pick up an old value.
    loginTypeBeforeTap_.reset();
    platform::CloudAuth::auth().signInWithCredential(
        credential, [weak, loginType, before](const std::optional<platform::CloudUser>& user,
                                               const std::optional<platform::Error>& error) {
            auto self = weak.lock();
            auto& config = *WVSyncConfig::config();
            if (error) {
                // Not signed in: the login type is what it was before the tap, so no earlier session counts.
                config.setLoginType(static_cast<uint64_t>(before));
                syncEngine().hideHUB();
                if (self) self->showLoginError(error);
                return;
            }
            if (!user) {
                // An answer with neither error nor user ends signed out, whereas the error branch
                // above goes back to the earlier type.
                config.setLoginType(WVSyncConfig::kLoginNone);
                syncEngine().setSyncSuccess(false);
                syncEngine().setIsSyncing(false);
                syncEngine().hideHUB();
                return;
            }
            // New for Apple, a repeat for Google. It is set before the sync starts, so the sync
            // already runs under the chosen type.
            config.setLoginType(static_cast<uint64_t>(loginType));
            syncEngine().syncWithFirebaseStorageWithcompletionHandler([weak, loginType](int64_t result) {
                // For this result the callback leaves both the overlay and the sheet untouched.
                if (result == WVSyncHandeler::kResultNoticeAnswered) return;
                syncEngine().hideHUB();
                if (auto sheet = weak.lock()) sheet->closeView();
                // The account name and the success notification belong to an upload alone; other
                // results that get this far just hide the overlay and close the sheet.
                if (result == WVSyncHandeler::kResultUploaded) {
                    WVSyncConfig::config()->setAccountName(
                        std::string(loginType == static_cast<int64_t>(WVSyncConfig::kLoginApple)
                                        ? WVAppleSignInManager::kAccountName
                                        : "Google"));
                    platform::NotificationCenter::defaultCenter().post(kSyncSuccessNotification);
                }
            });
        });
}

// The error itself is not looked at, so each failure gives the same text. The overlay goes first,
// before the toast is shown.
void VeskBackupSignInVC::showLoginError(const std::optional<platform::Error>&) {
    syncEngine().hideHUB();
    std::string format = WVSyncTool::wv_syncLocalized("login_error");
    // A text equal to its own key counts as missing, and the general network error takes its
    // place.
    if (format == "login_error") format = WVSyncTool::wv_syncLocalized("toast_network_error");
    std::string text = format;
    const std::string emoji = WVSyncTool::getEmojiText("\U0001F610");
    // Replaces the first placeholder with the emoji; a translation without one is shown unchanged.
    if (auto at = text.find("%@"); at != std::string::npos) text.replace(at, 2, emoji);
    WVSyncManager::shareManager().delegate()->showToastWithType(text, 1, platform::ViewControllerPtr(platform::sharedFrom(this)));
}
