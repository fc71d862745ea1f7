#pragma once
// VeskBackupSignInVC: the bottom sheet on which the person chooses where the backup lives: Sign in with Apple,
// iCloud or Google. A choice stores the login type and the account's texts, signs in to the cloud account
// service where needed and runs the first sync; the sheet closes when that sync ends, or with its close button
// or a tap on the backdrop (isCloseBtnClicked). Present it with present(): wrapped in a clear navigation
// controller, over the full screen, not animated; the sheet slides itself in (0.3 s) and out.
//
// While a sign-in waits for its sync, the sync's start ("kDataSyncActionStart") shows the engine's overlay.
// A cloud sign-in that fails puts the login type back to what it was before the tap.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/VeskBaseViewController.h"
#include "platform/services/CloudAuth.h"
#include "platform/services/Error.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class WVAppleSignInManager;
class WVSignButton;

class VeskBackupSignInVC : public VeskBaseViewController {
public:
    static constexpr int64_t kAppleTag = 11;
    static constexpr int64_t kICloudTag = 12;
    static constexpr int64_t kGoogleTag = 13;
    static constexpr const char* kSyncSuccessNotification = "syncSuccess";

    std::string className() const override { return "VeskBackupSignInVC"; }

    // Presents a new sheet over the screen; closeBlock runs once after it was dismissed.
    static std::shared_ptr<VeskBackupSignInVC> present(const platform::ViewControllerPtr& from,
                                                      std::function<void()> closeBlock);

    void setCloseBlock(std::function<void()> block) { closeBlock_ = std::move(block); }
    bool fromSplash() const { return fromSplash_; }
    void setFromSplash(bool fromSplash) { fromSplash_ = fromSplash; }
    bool isCloseBtnClicked() const { return isCloseBtnClicked_; }
    bool isLogin() const { return isLogin_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // Slides the sheet out, dismisses it and runs closeBlock.
    void closeView();
    // The three buttons' action, by tag.
    void buttonClick(int64_t tag);
    // Signs in to the cloud account service and runs the first cloud-storage sync.
    void siginWithCredential(const platform::CloudAuthCredential& credential, int64_t loginType);
    // The failure toast on this sheet.
    void showLoginError(const std::optional<platform::Error>& error);

    const std::shared_ptr<platform::View>& dimmingView() const { return dimmingView_; }
    const std::shared_ptr<platform::View>& signInView() const { return signInView_; }
    const std::shared_ptr<platform::Button>& closeBtn() const { return closeBtn_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    std::shared_ptr<WVSignButton> button(int64_t tag) const;

private:
    void dataSyncActionStartNoti();
    void close(bool byPerson);
    void signInWithGoogle();
    void signInWithApple();
    void signInWithICloud();

    std::shared_ptr<platform::View> dimmingView_;
    std::shared_ptr<platform::View> signInView_;
    std::shared_ptr<platform::Button> closeBtn_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::vector<std::shared_ptr<WVSignButton>> buttons_;
    std::shared_ptr<WVAppleSignInManager> appleSignIn_;
    std::function<void()> closeBlock_;
    bool showed_ = false;
    bool isLogin_ = false;
    bool fromSplash_ = false;
    bool isCloseBtnClicked_ = false;
    bool closing_ = false;
    // The login type before a Google tap stored its own, put back when the cloud sign-in fails.
    std::optional<int64_t> loginTypeBeforeTap_;
};
