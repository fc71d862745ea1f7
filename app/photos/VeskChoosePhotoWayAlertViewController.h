#pragma once
// VeskChoosePhotoWayAlertViewController: the bottom sheet that asks where a photo comes from: the camera
// (after the camera permission, full screen on a stack of its own, then the photo editor) or the album
// picker (then the editor). The edited photo reaches editedImageBlock at most once per choice; the caller
// closes what the sheet presented, and the sheet, from inside the block. Cancel closes the sheet.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/photos/QNCameraViewController.h"
#include "app/shell/VeskCustomPresentBaseViewController.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"

class VeskChoosePhotoWayAlertViewController : public VeskCustomPresentBaseViewController,
                                              public QNCameraViewControllerDelegate {
public:
    static constexpr double kContentHeight = 190;

    VeskChoosePhotoWayAlertViewController() = default;
    std::string className() const override { return "VeskChoosePhotoWayAlertViewController"; }

    void setEditedImageBlock(std::function<void(const platform::Image::Ptr&)> block) { editedImageBlock_ = std::move(block); }

    void viewDidLoad() override;
    void beforeAnimation() override;
    void afterAnimation() override;
    void dismissAnimation() override;

    void takePhotoBtnAction();
    void choosePhotoFromAlbumBtnAction();
    void cancleBtnAction();

    // QNCameraViewControllerDelegate
    void cameraViewControllerDidEndCaptureImage(QNCameraViewController& camera, const platform::Image::Ptr& image,
                                                const std::optional<platform::Error>& error) override;

    // How far above the bottom edge the sheet rests: 54 with a home indicator, else 20.
    static double restingGap();

    const platform::ViewPtr& contentView() const { return contentView_; }
    const platform::ViewPtr& topContentView() const { return topContentView_; }
    const std::shared_ptr<platform::Button>& takePhotoBtn() const { return takePhotoBtn_; }
    const std::shared_ptr<platform::Button>& choosePhotoFromAlbumBtn() const { return choosePhotoFromAlbumBtn_; }
    const std::shared_ptr<platform::Button>& cancelBtn() const { return cancelBtn_; }

private:
    std::shared_ptr<VeskChoosePhotoWayAlertViewController> self();
    void handOn(const platform::Image::Ptr& image);

    std::function<void(const platform::Image::Ptr&)> editedImageBlock_;
    bool handedOn_ = false;
    platform::ViewPtr contentView_;
    platform::ViewPtr topContentView_;
    std::shared_ptr<platform::Button> takePhotoBtn_;
    std::shared_ptr<platform::Button> choosePhotoFromAlbumBtn_;
    std::shared_ptr<platform::Button> cancelBtn_;
};
