#pragma once
// VeskMineHeaderView: the top of the mine tab. The avatar (the person's own picture, else their account
// photo, else the default icon), their name or a welcome, one accent button that starts the sign-in for
// backup or, signed in, a sync now, and a status line whose refresh icon spins while a sync runs. A tap on
// the avatar or the account icon opens the sign-in sheet, or the account sheet when signed in; a sheet that
// closes shows the sign-in state at once.
//
// Built in code; the mine tab binds its VeskMineHeaderViewModel to it.
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MakerConstraint.h"
#include "platform/ui/View.h"

class VeskMineHeaderView : public platform::View {
public:
    static constexpr const char* kRotationAnimationKey = "rotationAnimation";

    VeskMineHeaderView();
    std::string className() const override { return "VeskMineHeaderView"; }

    // The sign-in or account sheet, by the sign-in state.
    void showUserInfo();
    // A sync: not without a network (a warning toast), iCloud only when it is there (else its help page).
    void syncNow();
    void showSignIn();
    void updateLoginState(bool signedIn);
    // The refresh icon spins (2 s a turn) while a sync runs.
    void updateSyncing(bool syncing);
    // Collapsed: the status line takes no height.
    void updateStatusVisibility(bool collapsed);
    // Signed in: syncNow, else showSignIn.
    void syncButtonTapped();

    const std::shared_ptr<platform::ImageView>& avatarImageView() const { return avatarImageView_; }
    const std::shared_ptr<platform::ImageView>& infoImageView() const { return infoImageView_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Button>& syncButton() const { return syncButton_; }
    const platform::ViewPtr& syncStatusView() const { return syncStatusView_; }
    const std::shared_ptr<platform::ImageView>& statusImageView() const { return statusImageView_; }
    const std::shared_ptr<platform::Label>& statusLabel() const { return statusLabel_; }

private:
    void setupUI();
    void setButtonTitle(const std::string& title);
    // The sheet's close block shows the sign-in state while the header lives.
    std::function<void()> refreshLoginOnClose();

    std::shared_ptr<platform::ImageView> avatarImageView_, infoImageView_, statusImageView_;
    std::shared_ptr<platform::Label> nameLabel_, statusLabel_;
    std::shared_ptr<platform::Button> syncButton_;
    platform::ViewPtr syncStatusView_;
};
