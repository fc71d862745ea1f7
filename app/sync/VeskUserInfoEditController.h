#pragma once
// VeskUserInfoEditController: the account sheet of a signed-in person. Over a dimmed screen a panel slides up
// (0.3 s) with the avatar, the nickname, the e-mail and a tag naming the account kind, and three rows: edit the
// nickname, change the avatar, sign out. The content is laid out once, when the view loads, and the panel's
// height is summed on the way; later edits change only the nickname's text or the avatar's picture.
//
// A nickname or avatar edit is stored in the sync configuration with the profile's update time, then
// "LOGINSTATUS_CHANGE_NOTIFICATION" and "kExecuteDataSyncNotification" are posted. The avatar comes from the
// host's camera-or-album choice: a photo taken returns through the camera delegate (the camera is dismissed
// whether or not it brought one), a picture picked through _addImage. Signing out ends the sign-in of the
// current login type and then, once the sheet has closed, clears the account's texts and posts the login
// change; the backup and the local data stay.
//
// Present it with present(): wrapped in a clear navigation controller, over the full screen, not animated.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/photos/QNCameraViewController.h"
#include "app/shell/VeskBaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

inline constexpr const char* kLoginStatusChangeNotification = "LOGINSTATUS_CHANGE_NOTIFICATION";
inline constexpr const char* kExecuteDataSyncNotification = "kExecuteDataSyncNotification";

class VeskUserInfoEditController : public VeskBaseViewController, public QNCameraViewControllerDelegate {
public:
    static constexpr int64_t kEditNickNameTag = 202101;
    static constexpr int64_t kEditAvatarTag = 202102;
    static constexpr int64_t kLogoutTag = 202103;
    static constexpr double kAnimation = 0.3;

    std::string className() const override { return "VeskUserInfoEditController"; }

    // Presents a new sheet over the screen; closeBlock runs once when the sheet has slid out.
    static std::shared_ptr<VeskUserInfoEditController> present(const platform::ViewControllerPtr& from,
                                                              std::function<void()> closeBlock);

    void setCloseBlock(std::function<void()> block) { closeBlock_ = std::move(block); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void traitCollectionDidChange(const platform::TraitCollection& previous) override;

    // Slides the panel out, runs closeBlock, then dismisses the sheet's stack.
    void closeView();
    // The rows' action, by tag.
    void rowTapped(int64_t tag);
    // The nickname alert's answer: blank or unchanged text does nothing, else it is stored as typed.
    void changeNickName(const std::string& typed);
    // A new avatar picture; fromeDeviceAlbum is not looked at.
    void _addImage(const platform::Image::Ptr& image, bool fromeDeviceAlbum);
    // The chosen sign-out, by the stored login type.
    void logout();
    // The camera-permission alert; the host's own reminder is the one in use.
    void remindOpenCamera();

    // QNCameraViewControllerDelegate
    void cameraViewControllerDidEndCaptureImage(QNCameraViewController& camera, const platform::Image::Ptr& image,
                                                const std::optional<platform::Error>& error) override;

    const platform::ViewPtr& dimmingView() const { return dimmingView_; }
    const platform::ViewPtr& userInfoView() const { return userInfoView_; }
    const std::shared_ptr<platform::ImageView>& profileImageView() const { return profileImageView_; }
    const std::shared_ptr<platform::Label>& nickNameLabel() const { return nickNameLabel_; }
    const std::shared_ptr<platform::Label>& accountNameLabel() const { return accountNameLabel_; }
    const std::shared_ptr<platform::Label>& appleIdTagLabel() const { return appleIdTagLabel_; }
    const std::shared_ptr<platform::Button>& closeButton() const { return closeButton_; }
    double userInfoViewH() const { return userInfoViewH_; }
    std::shared_ptr<platform::Label> row(int64_t tag) const;

private:
    void layoutContent();
    void setCloseImage();
    void editNickName();
    // Closes the sheet, then runs the block on the main queue.
    void closeThen(std::function<void()> afterClose);
    static void clearAccountData();

    platform::ViewPtr dimmingView_;
    platform::ViewPtr userInfoView_;
    std::shared_ptr<platform::ImageView> profileImageView_;
    std::shared_ptr<platform::Label> nickNameLabel_, accountNameLabel_, appleIdTagLabel_;
    std::vector<std::shared_ptr<platform::Label>> rows_;
    std::shared_ptr<platform::Button> closeButton_;
    double userInfoViewH_ = 0;
    std::function<void()> closeBlock_;
    bool closing_ = false;
    bool closed_ = false;
    std::vector<std::function<void()>> afterClose_;
};
