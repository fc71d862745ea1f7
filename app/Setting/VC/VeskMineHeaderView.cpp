/*
 * Builds the header's views once in the constructor and then changes them through three update
 * methods: sign-in state, spinning icon and collapsed status line. Taps do not rely on what is
 * drawn; they ask WVSyncConfig for the sign-in state at that moment and hand over to
 * VeskGuideAccountSync. A sheet opened from here gets a close block that draws the sign-in state
 * again. The views form one vertical chain from the top edge to the bottom edge, which gives the
 * header its height.
 */
#include "app/Setting/VC/VeskMineHeaderView.h"

#include <numbers>

#include "app/Guide/VeskGuideAccountSync.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTopController.h"
#include "app/Tool/VeskWorkoutLibApi.h"
#include "app/shell/WVWorkoutLibCore/WVWorkoutLibCoreManager.h"
#include "app/sync/WVSyncConfig.h"
#include "app/sync/WVSyncTool.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/TextCase.h"
#include "platform/services/ImageLoader.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"

using namespace platform;

namespace {

constexpr int64_t kNotReachable = 1;

}  // namespace

VeskMineHeaderView::VeskMineHeaderView() { setupUI(); }

void VeskMineHeaderView::setupUI() {
    auto* self = static_cast<LayoutItem*>(this);
    // The recognisers live in the header's own tree, so the header outlives every tap they report.
    auto tapInfo = [this](GestureRecognizer&) { showUserInfo(); };

    auto info = imageNamed("icon_me_avatar_b");
    // Without the icon the view is made with no image, so a missing asset leaves an empty but
    // tappable area.
    infoImageView_ = std::make_shared<ImageView>(info ? info->tinted(Color::blackColor()) : nullptr);
    infoImageView_->setContentMode(ContentMode::ScaleAspectFill);
    infoImageView_->setUserInteractionEnabled(true);
    infoImageView_->addGestureRecognizer(std::make_shared<TapGestureRecognizer>(tapInfo));
    infoImageView_->setAccessibilityIdentifier("mine.header.info");
    addSubview(infoImageView_);
    infoImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(self).offset(-18);
        // The centre is tied to the header's top edge, not its middle, so the 32-point icon stays
        // between 7 and 39 points down however tall the name or status text makes the header.
        make.centerY().equalTo(self->mas_top()).offset(23);
        make.width().height().equalTo(32);
    });

    avatarImageView_ = std::make_shared<ImageView>();
    // Half of the 60-point side makes a circle, and the clipping below cuts the picture to it.
    // Change the radius together with the size.
    avatarImageView_->layer().setCornerRadius(30);
    avatarImageView_->setClipsToBounds(true);
    avatarImageView_->setContentMode(ContentMode::ScaleAspectFill);
    avatarImageView_->setBackgroundColor(colorWithRGB24(0xCCCCCE));
    avatarImageView_->setUserInteractionEnabled(true);
    avatarImageView_->addGestureRecognizer(std::make_shared<TapGestureRecognizer>(tapInfo));
    avatarImageView_->setAccessibilityIdentifier("mine.header.avatar");
    addSubview(avatarImageView_);
    avatarImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(25);
        make.centerX().equalTo(self);
        make.width().height().equalTo(60);
    });

    nameLabel_ = std::make_shared<Label>();
    nameLabel_->setFont(veskFontOf(13, 20));
    nameLabel_->setTextColor(Color::blackColor());
    nameLabel_->setTextAlignment(TextAlignment::Center);
    nameLabel_->setNumberOfLines(3);
    nameLabel_->setAdjustsFontSizeToFitWidth(true);
    nameLabel_->setAccessibilityIdentifier("mine.header.name");
    addSubview(nameLabel_);
    nameLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(avatarImageView_->mas_bottom()).offset(10);
        make.centerX().equalTo(self);
        // The label is centred, so the 80 points leave at least 40 free on each side. Longer names
        // wrap to three lines and then shrink.
        make.width().lessThanOrEqualTo(self).offset(-80);
    });

    syncButton_ = Button::buttonWithType(ButtonType::Custom);
    // Half of the 48-point height, which gives fully rounded ends.
    syncButton_->layer().setCornerRadius(24);
    syncButton_->setBackgroundColor(colorWithHexString("#354AD8"));
    syncButton_->setTitleColor(Color::whiteColor(), kControlStateNormal);
    syncButton_->titleLabel()->setFont(veskFontOf(13, 16));
    syncButton_->titleLabel()->setNumberOfLines(2);
    syncButton_->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    syncButton_->setImage(WVSyncTool::scaleToSize(imageNamed("icon_me_backup"), Size(20, 16)), kControlStateNormal);
    syncButton_->setAccessibilityIdentifier("mine.header.sync");
    syncButton_->addTarget([this](Control&, const Event*) { syncButtonTapped(); }, kControlEventTouchUpInside);
    addSubview(syncButton_);
    syncButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(nameLabel_->mas_bottom()).offset(20);
        make.centerX().equalTo(self);
        // Taken from the screen and not from the header: on a screen 390 points wide the button is
        // 273.
        make.width().equalTo(0.7 * VeskScreen::width());
        make.height().equalTo(48);
    });

    syncStatusView_ = std::make_shared<View>();
    syncStatusView_->setClipsToBounds(true);
    syncStatusView_->setAccessibilityIdentifier("mine.header.status");
    addSubview(syncStatusView_);
    auto* status = syncStatusView_.get();
    auto refresh = imageNamed("icon_general_refresh_pblue");
    statusImageView_ = std::make_shared<ImageView>(refresh ? refresh->tinted(colorWithHexString("#354AD8")) : nullptr);
    syncStatusView_->addSubview(statusImageView_);
    statusImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(status);
        make.centerY().equalTo(status);
        make.width().height().equalTo(15);
    });
    statusLabel_ = std::make_shared<Label>();
    statusLabel_->setFont(veskFontOf(10, 14));
    statusLabel_->setTextColor(Color::blackColor().withAlphaComponent(0.7));
    statusLabel_->setNumberOfLines(2);
    statusLabel_->setAdjustsFontSizeToFitWidth(true);
    statusLabel_->setLineBreakMode(LineBreakMode::WordWrapping);
    statusLabel_->setAccessibilityIdentifier("mine.header.statusText");
    syncStatusView_->addSubview(statusLabel_);
    statusLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(statusImageView_->mas_trailing()).offset(8);
        make.top().bottom().trailing().equalTo(status);
    });
    // Sets the first constraints of the status line. It has to come after the button exists, since
    // the line hangs from it.
    updateStatusVisibility(false);
}

void VeskMineHeaderView::updateStatusVisibility(bool collapsed) {
    auto* self = static_cast<LayoutItem*>(this);
    // Remaking drops the earlier constraints, so the zero height of one state cannot clash with
    // the open height of the other. Both states keep the bottom constraint, without which the
    // header would have no height. With a 24-point name the button ends at 25 + 60 + 10 + 24 + 20
    // + 48 = 187, so a collapsed header is 207 high and an open one is 222 plus the text.
    syncStatusView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(syncButton_->mas_bottom()).offset(collapsed ? 0 : 15);
        make.centerX().equalTo(self);
        make.width().lessThanOrEqualTo(VeskScreen::width() - 40);
        if (collapsed) make.height().equalTo(0);
        else make.height().greaterThanOrEqualTo(0);
        make.bottom().equalTo(self).offset(-20);
    });
}

void VeskMineHeaderView::setButtonTitle(const std::string& title) {
    syncButton_->setTitle(text::uppercaseFirstOfEachWord(title), kControlStateNormal);
    // The image on the leading side of the title, 8 points between them.
    syncButton_->setImageEdgeInsets(EdgeInsets(0, -4, 0, 4));
    // Image and title move apart by 4 points each. Each pair of insets sums to zero, so the shift
    // does not change the space either one is given.
    syncButton_->setTitleEdgeInsets(EdgeInsets(0, 4, 0, -4));
    syncButton_->setContentEdgeInsets(EdgeInsets(0, 20, 0, 20));
}

void VeskMineHeaderView::updateLoginState(bool signedIn) {
    infoImageView_->setHidden(!signedIn);
    auto config = WVSyncConfig::config();
    if (signedIn) {
        // A photo still loading from an earlier call could arrive late and cover the picture
        // chosen below, so it is cancelled first. The signed-out branch does so for the same
        // reason.
        ImageLoader::shared().cancel(*avatarImageView_);
        const std::string local = config->getUserLocalAvatarStr();
        const std::string photo = config->getUserAvatarURL();
        if (!local.empty()) {
            // A text that does not decode leaves only the grey background.
            avatarImageView_->setImage(WVSyncTool::Base64StrToUIImage(local));
        } else if (!photo.empty()) {
            ImageLoader::shared().setImage(avatarImageView_, photo, imageNamed("icon_me_avatar_a"));
        } else {
            avatarImageView_->setImage(imageNamed("icon_me_avatar_a"));
        }
        nameLabel_->setText(config->getUserNickName());
        setButtonTitle(WVSyncTool::wv_syncLocalized("sync_data"));
    } else {
        ImageLoader::shared().cancel(*avatarImageView_);
        avatarImageView_->setImage(imageNamed("icon_me_avatar_a"));
        nameLabel_->setText(WVSyncTool::wv_syncLocalized("welcome_my_friend"));
        setButtonTitle(localizedText("set_backup"));
    }
}

void VeskMineHeaderView::updateSyncing(bool syncing) {
    auto& layer = statusImageView_->layer();
    if (!syncing) {
        layer.removeAnimationForKey(kRotationAnimationKey);
        return;
    }
    auto spin = BasicAnimation::animationWithKeyPath("transform.rotation.z");
    // A full turn ends at the angle it began with, so one repeat runs into the next without a
    // jump. 1000 turns of 2 seconds last about 33 minutes.
    spin->toValue = AnimationValue(2 * std::numbers::pi);
    spin->duration = 2;
    spin->cumulative = true;
    spin->repeatCount = 1000;
    spin->removedOnCompletion = false;
    // The key links start and stop: the removal above finds the animation only under this same
    // name.
    layer.addAnimation(spin, kRotationAnimationKey);
}

void VeskMineHeaderView::syncButtonTapped() {
    // Asks for the state at the tap, so a button that still carries the old title does what fits
    // the real state.
    if (WVSyncConfig::config()->isLoginNow()) syncNow();
    else showSignIn();
}

void VeskMineHeaderView::syncNow() {
    if (WVWorkoutLibCoreManager::share().networkStatus() == kNotReachable) {
        // Shown in a later turn of the main queue, and the top controller is looked up then, so
        // the toast goes to whatever screen is in front at that time.
        DispatchQueue::main().async([] {
            VeskWorkoutLibApi::share().showToast(localizedText("sync_failed_network_error"),
                                                 VeskWorkoutLibApi::kToastWarning, currentTopViewController());
        });
        return;
    }
    auto sync = VeskGuideAccountSync::current();
    // Only the iCloud login needs a check that the service is there; other login types go straight
    // to the sync.
    if (WVSyncConfig::config()->getLoginType() == static_cast<int64_t>(WVSyncConfig::kLoginICloud)) {
        if (sync->checkiCloudisAvailable()) sync->dataSyncAction();
        else sync->iCloudNotAvailable();
        return;
    }
    sync->dataSyncAction();
}

std::function<void()> VeskMineHeaderView::refreshLoginOnClose() {
    // The sheet may outlive the header, so the block holds it weakly and does nothing once it is
    // gone. shared_from_this needs a header owned by a shared_ptr, so this cannot be called from
    // the constructor.
    std::weak_ptr<VeskMineHeaderView> weak = std::static_pointer_cast<VeskMineHeaderView>(shared_from_this());
    return [weak] {
        if (auto header = weak.lock()) header->updateLoginState(WVSyncConfig::config()->isLoginNow());
    };
}

void VeskMineHeaderView::showSignIn() {
    auto close = refreshLoginOnClose();
    // The reported result is ignored. The block reads the stored sign-in state instead, so a
    // cancelled sign-in simply draws the signed-out header again.
    VeskGuideAccountSync::current()->presentSignIn(currentTopViewController(), [close](bool) { close(); });
}

void VeskMineHeaderView::showUserInfo() {
    if (!WVSyncConfig::config()->isLoginNow()) {
        showSignIn();
        return;
    }
    VeskGuideAccountSync::current()->presentUserInfo(currentTopViewController(), refreshLoginOnClose());
}
